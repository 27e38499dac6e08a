// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteAuth.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Pairs remote devices by a short-lived code and then knows them by a token. NewCode makes the
// code, Pair trades it for a random token, and Valid checks a token by its hash; the token itself
// is handed out once, and only the hash is kept in m_paired and the token file. Load fills that
// list in the constructor; Pair, Revoke and RevokeAll change it, save it and then signal. Wrong
// guesses are counted both per address and per code.
constexpr qint64 kMaxTokenFileBytes = 64 * 1024;

// The default clock. It is monotonic, so a change of the system's time does not move its readings;
// only the difference between two of them means anything.
qint64 SteadyMs()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

// Equal without telling by its time where two texts first differ.
bool SameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

QString CleanName(const QString &name)
{
    QString clean;
    for (const QChar c : name) {
        // Tab and line feed separate the token file's fields and lines; a name holding one would
        // be split by Load.
        if (c.isPrint() && c != QLatin1Char('\t'))
            clean.append(c);
    }
    return clean.left(80);
}

} // namespace

TRemoteAuth::TRemoteAuth(QString tokenFile, QObject *parent)
    : QObject(parent), m_tokenFile(std::move(tokenFile)), m_clock(&SteadyMs)
{
    Load();
}

QByteArray TRemoteAuth::HashOf(QByteArrayView token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

QString TRemoteAuth::NewCode()
{
    // 0 to 999999, then filled with zeros on the left, so that 42 keeps the full width.
    const quint32 value = QRandomGenerator::system()->bounded(1'000'000u);
    m_code = QStringLiteral("%1").arg(value, kCodeDigits, 10, QLatin1Char('0'));
    m_codeUntil = Now() + kCodeLifeMs;
    m_codeWrong = 0;
    emit CodeChanged();
    return m_code;
}

std::optional<QString> TRemoteAuth::Code() const
{
    if (m_code.isEmpty() || Now() >= m_codeUntil)
        return std::nullopt;
    return m_code;
}

qint64 TRemoteAuth::CodeMsLeft() const
{
    return Code() ? m_codeUntil - Now() : 0;
}

TRemoteAuth::TPairing TRemoteAuth::Pair(const QString &address, const QByteArray &code, const QString &name)
{
    TAttempts &attempts = m_attempts[address];
    const qint64 now = Now();
    // Asked before the code is looked at, so even the right code is turned down during the wait.
    if (attempts.WaitUntil > now)
        return {TPairResult::Waiting, {}, 0, attempts.WaitUntil - now};
    if (!Code())
        return {TPairResult::NoCode, {}, 0, 0};
    if (SameBytes(code.trimmed(), m_code.toLatin1())) {
        // attempts refers to the entry removed here, so it must not be used past this line.
        m_attempts.remove(address);
        m_code.clear();
        emit CodeChanged();
        QByteArray token(kTokenBytes, Qt::Uninitialized);
        // Filled as 32-bit words, so kTokenBytes must be a multiple of 4.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(token.data()), kTokenBytes / 4);
        token = token.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        m_paired.append({HashOf(token), QDateTime::currentDateTimeUtc(), CleanName(name)});
        while (m_paired.size() > kMaxTokens)
            m_paired.removeFirst();
        Save();
        emit PairedChanged();
        return {TPairResult::Paired, token, 0, 0};
    }
    ++attempts.Wrong;
    // Counted over all addresses, so guesses spread over many of them still use up the code.
    if (++m_codeWrong >= kWrongPerCode) {
        m_code.clear();
        emit CodeChanged();
    }
    if (attempts.Wrong >= kWrongPerAddress) {
        // The count goes back to 0, so the address has its full number of tries after the wait.
        attempts = {0, now + kWaitMs};
        return {TPairResult::Waiting, {}, 0, kWaitMs};
    }
    return {TPairResult::Wrong, {}, kWrongPerAddress - attempts.Wrong, 0};
}

bool TRemoteAuth::Valid(QByteArrayView token) const
{
    if (token.isEmpty() || token.size() > 128)
        return false;
    const QByteArray hash = HashOf(token);
    bool found = false;
    // Goes through the whole list without stopping at a match, so the time does not tell which
    // pairing it was.
    for (const TPaired &paired : m_paired)
        found |= SameBytes(paired.Hash, hash);
    return found;
}

void TRemoteAuth::Revoke(const QByteArray &hash)
{
    const qsizetype before = m_paired.size();
    m_paired.removeIf([&](const TPaired &p) { return p.Hash == hash; });
    if (m_paired.size() == before)
        return;
    Save();
    emit PairedChanged();
    emit Revoked({hash});
}

void TRemoteAuth::RevokeAll()
{
    QList<QByteArray> hashes;
    // Collected before the list is emptied, since Revoked has to name them.
    for (const TPaired &paired : m_paired)
        hashes.append(paired.Hash);
    m_paired.clear();
    Save();
    emit PairedChanged();
    emit Revoked(hashes);
}

// Lines of "hash<TAB>since<TAB>name"; a line of another form is skipped.
void TRemoteAuth::Load()
{
    if (m_tokenFile.isEmpty() || !QFileInfo::exists(m_tokenFile))
        return;
    QFile file(m_tokenFile);
    if (!QFileInfo(m_tokenFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_fileProblem = m_tokenFile + QStringLiteral(": ") + file.errorString();
        return;
    }
    const QByteArray text = file.read(kMaxTokenFileBytes);
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        // A SHA-256 hash is 32 bytes, so 64 hex digits; the name may be missing.
        if (fields.size() < 2 || fields[0].size() != 64)
            continue;
        const QDateTime since = QDateTime::fromString(QString::fromLatin1(fields[1]), Qt::ISODate);
        const QString name = fields.size() > 2 ? QString::fromUtf8(fields[2]) : QString();
        m_paired.append({fields[0].toLower(), since, CleanName(name)});
    }
    while (m_paired.size() > kMaxTokens)
        m_paired.removeFirst();
}

void TRemoteAuth::Save()
{
    if (m_tokenFile.isEmpty())
        return;
    QSaveFile file(m_tokenFile);
    bool ok = file.open(QIODevice::WriteOnly);
    // Set before the first hash is written, so the contents are never open to other users.
    ok = ok && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const TPaired &p : m_paired) {
        if (!ok)
            break;
        ok = file.write(p.Hash + '\t' + p.Since.toString(Qt::ISODate).toLatin1() + '\t' + p.Name.toUtf8() + '\n')
             >= 0;
    }
    // QSaveFile writes to a temporary file that takes the old one's place only here, so a failure
    // before this leaves the former list on disk.
    ok = ok && file.commit();
    m_fileProblem = ok ? QString() : m_tokenFile + QStringLiteral(": ") + file.errorString();
}
