// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemoteCertificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <memory>

namespace {

// Makes a self-signed TLS certificate with its private key, and loads the pair.
// LoadOrMakeCertificate looks for two PEM files in a folder; when either is absent, MakePem builds
// a new pair in memory and Write stores both. The pair is then read back from disk, so a new one
// passes the same checks as an old one. A failure ends the work early and leaves its reason in the
// result's Error.
constexpr long kValidSeconds = 10L * 365 * 24 * 3600;
constexpr qint64 kMaxPemBytes = 64 * 1024;

// Makes the free function part of the pointer's type, so each early return in MakePem frees what
// was made so far.
template <typename T, void (*Free)(T *)>
using Owned = std::unique_ptr<T, decltype([](T *p) { Free(p); })>;

// The BIO owns the buffer, so the bytes are copied out before it is freed.
QByteArray BioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(size));
}

struct TPem {
    QByteArray Certificate;
    QByteArray Key;
};

std::optional<TPem> MakePem()
{
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Owned<X509, X509_free> cert(X509_new());
    if (!key || !cert)
        return std::nullopt;
    // The field counts from zero: 2 means X.509 version 3.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        return std::nullopt;
    // Keeps the serial positive within its 16 bytes: a first byte of 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    Owned<BIGNUM, BN_free> number(BN_bin2bn(serial, sizeof serial, nullptr));
    // Fills the certificate's own serial in place, so asnSerial is not freed here.
    ASN1_INTEGER *asnSerial = BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(cert.get()));
    if (!asnSerial)
        return std::nullopt;
    // An hour back, for clients whose clock runs a little late.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("QTX57 Controller"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // The signature covers the fields set above, so it comes last.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return std::nullopt;

    Owned<BIO, BIO_free_all> certBio(BIO_new(BIO_s_mem()));
    Owned<BIO, BIO_free_all> keyBio(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_X509(certBio.get(), cert.get()) != 1
        || PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return std::nullopt;
    return TPem{BioBytes(certBio.get()), BioBytes(keyBio.get())};
}

// The owner-only mode is set before a byte is written.
bool Write(const QString &path, const QByteArray &bytes, bool secret, QString *error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && secret)
        ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile writes to a temporary file that only commit puts in place, so a failed write
    // leaves an existing file as it was.
    ok = ok && file.write(bytes) == bytes.size() && file.commit();
    if (!ok)
        *error = path + QStringLiteral(": ") + file.errorString();
    return ok;
}


} // namespace

QString TRemoteCertificate::Fingerprint() const
{
    const QByteArray digest = Certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    // The 32 digest bytes give 64 hex digits, so 32 pairs.
    for (qsizetype i = 0; i + 1 < digest.size(); i += 2)
        pairs.append(QString::fromLatin1(digest.mid(i, 2)));
    return pairs.join(QLatin1Char(':'));
}

TRemoteCertificate LoadOrMakeCertificate(const QString &folder)
{
    TRemoteCertificate result;
    const QDir dir(folder);
    const QString certPath = dir.filePath(QLatin1String(kRemoteCertificateFile));
    const QString keyPath = dir.filePath(QLatin1String(kRemoteKeyFile));
    if (!QFile::exists(certPath) || !QFile::exists(keyPath)) {
        const std::optional<TPem> pem = MakePem();
        if (!pem) {
            result.Error = QStringLiteral("OpenSSL: the certificate could not be made");
            return result;
        }
        if (!Write(keyPath, pem->Key, true, &result.Error) || !Write(certPath, pem->Certificate, false, &result.Error))
            return result;
    }
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!QFileInfo(certPath).isFile() || !QFileInfo(keyPath).isFile()) {
        result.Error = certPath + QStringLiteral(": not a regular file");
        return result;
    }
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        result.Error = certPath + QStringLiteral(": ") + certFile.errorString();
        return result;
    }
    // At most 64 KiB is read, whatever the file's size.
    result.Certificate = QSslCertificate(certFile.read(kMaxPemBytes), QSsl::Pem);
    result.Key = QSslKey(keyFile.read(kMaxPemBytes), QSsl::Ec, QSsl::Pem);
    if (result.IsNull())
        result.Error = certPath + QStringLiteral(": not a certificate and key");
    return result;
}
