// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's own TLS certificate for a LAN address: made once with OpenSSL
// (an EC P-256 key, self-signed, ten years), kept as two PEM files in the
// panel's folder, the private key readable by its owner only (0600). The
// user compares its SHA-256 fingerprint, which the panel shows, with the
// one the browser shows before trusting it.
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct TRemoteCertificate {
    QSslCertificate Certificate;
    QSslKey Key;
    QString Error; // why there is none

    bool IsNull() const { return Certificate.isNull() || Key.isNull(); }
    // "AB:CD:..." of the certificate's SHA-256.
    QString Fingerprint() const;
};

// Reads the certificate of folder, making it first when there is none.
TRemoteCertificate LoadOrMakeCertificate(const QString &folder);

inline constexpr char kRemoteCertificateFile[] = "RemoteCertificate.pem";
inline constexpr char kRemoteKeyFile[] = "RemoteKey.pem";
