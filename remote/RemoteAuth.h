// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who may use the remote page: a browser pairs once with a six-digit code
// the panel shows (valid for one minute, used once), and is given a random
// token that it sends back as a cookie. Only the SHA-256 of each token is
// kept, in memory and in the token file, so the file lets nobody in.
//
// Wrong codes are limited per address: after five, that address waits a
// minute before it may try again. Twenty wrong codes in all void the code
// shown, so a code cannot be guessed from many addresses either.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TRemoteAuth : public QObject {
    Q_OBJECT
public:
    static constexpr int kCodeDigits = 6;
    static constexpr qint64 kCodeLifeMs = 60'000;
    static constexpr int kWrongPerAddress = 5;
    static constexpr qint64 kWaitMs = 60'000;
    static constexpr int kWrongPerCode = 20;
    static constexpr int kMaxTokens = 64;
    static constexpr int kTokenBytes = 32;

    // Milliseconds of a steady clock; tests put their own.
    using Clock = std::function<qint64()>;

    // tokenFile: where the token hashes are kept (empty: in memory only).
    explicit TRemoteAuth(QString tokenFile = {}, QObject *parent = nullptr);
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Makes a new code (the old one ends) and returns it.
    QString NewCode();
    // The code while it is valid.
    std::optional<QString> Code() const;
    qint64 CodeMsLeft() const;

    enum class TPairResult { Paired, Wrong, NoCode, Waiting };
    struct TPairing {
        TPairResult Result = TPairResult::Wrong;
        QByteArray Token;   // Paired: the token for the cookie
        int TriesLeft = 0;  // Wrong: before the address must wait
        qint64 WaitMs = 0;  // Waiting: how long
    };
    // A browser at address sends a code; name is what the list of paired
    // browsers shows (its user agent, shortened).
    TPairing Pair(const QString &address, const QByteArray &code, const QString &name);

    // A token a browser sent: true when it was given and is not revoked.
    bool Valid(QByteArrayView token) const;

    struct TPaired {
        QByteArray Hash; // hex SHA-256 of the token
        QDateTime Since;
        QString Name;
    };
    const QList<TPaired> &Paired() const { return m_paired; }
    // Ends the token with this hash; its browsers are cut off (Revoked).
    void Revoke(const QByteArray &hash);
    void RevokeAll();
    // The token file could not be read or written: why, else empty.
    const QString &FileProblem() const { return m_fileProblem; }

    static QByteArray HashOf(QByteArrayView token);

signals:
    void CodeChanged();
    void PairedChanged();
    // The browsers holding these token hashes must go.
    void Revoked(const QList<QByteArray> &hashes);

private:
    qint64 Now() const { return m_clock(); }
    void Load();
    void Save();

    struct TAttempts {
        int Wrong = 0;
        qint64 WaitUntil = 0;
    };
    QString m_tokenFile;
    Clock m_clock;
    QString m_code;
    qint64 m_codeUntil = 0;
    int m_codeWrong = 0;
    QHash<QString, TAttempts> m_attempts;
    QList<TPaired> m_paired;
    QString m_fileProblem;
};
