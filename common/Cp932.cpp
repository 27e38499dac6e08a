// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Cp932.h"

#include <QByteArrayView>
#include <cerrno>
#include <iconv.h>

namespace {

// One iconv descriptor per thread and direction, opened on first use.
class Converter {
public:
    // iconv_open reports failure as -1 cast to iconv_t, which valid() tests; convert then returns
    // nullopt on every call.
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts input; each byte sequence that cannot be converted is replaced
    // by `replacement` when given, otherwise the conversion fails.
    std::optional<QByteArray> convert(QByteArrayView input, const QByteArray *replacement, bool *hadErrors = nullptr)
    {
        if (hadErrors)
            *hadErrors = false;
        if (!valid())
            return std::nullopt;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // reset shift state
        // A first guess that may be too small: 100 half-width katakana bytes get 216 bytes but
        // need 300 in UTF-8, so the E2BIG branch doubles the buffer to 432.
        QByteArray out(input.size() * 2 + 16, Qt::Uninitialized);
        char *in = const_cast<char *>(input.data());
        size_t inLeft = size_t(input.size());
        size_t used = 0;
        while (inLeft > 0) {
            // Worked out anew each turn, because a resize may move the buffer; only the offset in
            // used stays good.
            char *dst = out.data() + used;
            size_t outLeft = size_t(out.size()) - used;
            const size_t rc = iconv(m_cd, &in, &inLeft, &dst, &outLeft);
            used = size_t(dst - out.data());
            if (rc != size_t(-1))
                break;
            // iconv has already moved in and inLeft past what it converted, so the next turn goes
            // on from there and nothing is converted twice.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ (invalid or unmappable) or EINVAL (cut short at the end).
            if (!replacement)
                return std::nullopt;
            if (hadErrors)
                *hadErrors = true;
            // Makes room for the replacement and some spare bytes; qMax keeps the buffer from
            // shrinking.
            out.resize(qMax<qsizetype>(out.size(), qsizetype(used) + replacement->size() + 16));
            memcpy(out.data() + used, replacement->constData(), size_t(replacement->size()));
            used += size_t(replacement->size());
            // Only one byte is skipped, so a good byte after a broken lead byte survives: 0x81
            // 0x20 gives U+FFFD and a space.
            ++in;
            --inLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.truncate(qsizetype(used));
        return out;
    }

private:
    iconv_t m_cd;
};

Converter &decoder()
{
    // A descriptor carries conversion state and must not be used by two threads at once, so each
    // thread has its own.
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter &encoder()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

bool hasUnpairedSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair is stepped over whole; any surrogate left after that stands alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

QString decode(QByteArrayView bytes, bool *hadErrors)
{
    static const QByteArray replacement = QStringLiteral("\uFFFD").toUtf8();
    const auto utf8 = decoder().convert(bytes, &replacement, hadErrors);
    if (!utf8) { // iconv without CP932: show nothing wrongly decoded
        if (hadErrors)
            *hadErrors = true;
        // One U+FFFD per input byte, as character borders are unknown without a decoder.
        return QString(bytes.size(), QChar::ReplacementCharacter);
    }
    return QString::fromUtf8(*utf8);
}

} // namespace

namespace cp932 {

QString toUnicode(QByteArrayView bytes)
{
    // ASCII bytes mean the same in both encodings here, so this path works even when iconv offers
    // no CP932.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decode(bytes, nullptr);
}

std::optional<QByteArray> fromUnicode(const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text.toLatin1(); // the same bytes in cp932
    if (hasUnpairedSurrogate(text)) // toUtf8 would turn it into a "?"
        return std::nullopt;
    // No replacement is passed, so a single unencodable character fails the whole text.
    return encoder().convert(text.toUtf8(), nullptr);
}

QString firstUnencodable(const QString &text)
{
    if (fromUnicode(text))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate gets length 1 and is refused by fromUnicode, so it can be the character
        // returned.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size()
                && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString one = text.mid(i, len);
        if (!fromUnicode(one))
            return one;
        // The loop adds the other step, so a pair moves i by two in all.
        i += len - 1;
    }
    return {};
}

bool equalsIgnoreCase(QByteArrayView a, QByteArrayView b)
{
    if (a == b)
        return true;
    // If just one side is ASCII, both are decoded, since the comparison needs them in the same
    // form.
    if (isAscii(a) && isAscii(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    bool badA = false;
    bool badB = false;
    const QString ua = decode(a, &badA);
    const QString ub = decode(b, &badB);
    // Undecodable bytes would all look alike as U+FFFD; such texts match only
    // byte for byte (checked above).
    if (badA || badB)
        return false;
    return ua.compare(ub, Qt::CaseInsensitive) == 0;
}

} // namespace cp932
