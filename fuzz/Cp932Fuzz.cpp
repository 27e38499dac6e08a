// SPDX-License-Identifier: GPL-3.0-or-later
// cp932 decoding and encoding. The input is read both as cp932 bytes and as
// UTF-16 text. Rules: bytes that decode (no U+FFFD) encode again, to text that
// decodes the same, and to the very bytes unless they use one of the
// duplicated codes (NEC row 13 and the two IBM extension blocks, which encode
// to their standard twins); text encodes exactly when no character is
// unencodable, and its encoding is a fixed point of decode and encode;
// equality ignoring case holds between a text and itself.
#include "common/Cp932.h"
#include "fuzz/FuzzCheck.h"

#include <QString>

#include <cstring>

namespace {

bool IsLead(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True when bytes hold a double-byte code whose lead byte opens a block with
// twins elsewhere: 0x87 (NEC row 13), 0xED-0xEE (NEC-selected IBM), 0xFA-0xFC (IBM).
bool UsesDuplicatedCodes(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        if (!IsLead(b) || i + 1 == bytes.size())
            continue;
        if (b == 0x87 || b == 0xED || b == 0xEE || b >= 0xFA)
            return true;
        ++i;
    }
    return false;
}

void CheckBytes(QByteArrayView bytes)
{
    const QString text = cp932::toUnicode(bytes);
    FUZZ_CHECK(cp932::equalsIgnoreCase(bytes, bytes));
    if (text.contains(QChar::ReplacementCharacter))
        return;
    const auto encoded = cp932::fromUnicode(text);
    FUZZ_CHECK(encoded.has_value());
    FUZZ_CHECK(cp932::toUnicode(*encoded) == text);
    if (!UsesDuplicatedCodes(bytes))
        FUZZ_CHECK(*encoded == bytes);
    FUZZ_CHECK(cp932::equalsIgnoreCase(*encoded, bytes));
}

void CheckText(const QString &text)
{
    const auto encoded = cp932::fromUnicode(text);
    FUZZ_CHECK(encoded.has_value() == cp932::firstUnencodable(text).isEmpty());
    if (!encoded)
        return;
    const QString decoded = cp932::toUnicode(*encoded);
    FUZZ_CHECK(!decoded.contains(QChar::ReplacementCharacter));
    FUZZ_CHECK(decoded.size() <= text.size());
    FUZZ_CHECK(cp932::fromUnicode(decoded) == encoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CheckBytes(fuzz::Bytes(data, size));
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size_t(text.size()) * sizeof(QChar)); // the input may be unaligned
    CheckText(text);
    return 0;
}
