#include "app/SingleCopy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kRaiseTimeoutMs = 5000;

class ControllerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.qtx57.Controller")
public:
    explicit ControllerAdaptor(TSingleCopy *parent) : QDBusAbstractAdaptor(parent), m_copy(parent) {}

public slots:
    void Raise() { m_copy->Raise(); }

private:
    TSingleCopy *m_copy;
};

QString CanonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

} // namespace

TSingleCopy::TSingleCopy(const QString &folder, QObject *parent)
    : TSingleCopy(folder, QDBusConnection::sessionBus(), parent)
{
}

TSingleCopy::TSingleCopy(const QString &folder, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_folder(CanonicalFolder(folder)), m_bus(bus)
{
}

TSingleCopy::~TSingleCopy()
{
    if (m_serving) {
        m_bus.unregisterService(BusName(m_folder));
        m_bus.unregisterObject(QLatin1String(kObjectPath));
    }
}

QString TSingleCopy::BusName(const QString &folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(CanonicalFolder(folder).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("org.qtx57.Controller.h") + QLatin1String(hash);
}

TSingleCopy::TClaim TSingleCopy::Claim()
{
    m_lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + QLatin1String(kLockName));
    m_lock->setStaleLockTime(0); // stale only when its process is gone, never by age
    if (m_lock->tryLock(0)) {
        Serve();
        return TClaim::First;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock can be made here (a folder that cannot be written): nothing
        // to guard, as nothing will be saved either.
        std::fprintf(stderr, "%s: no lock file in %s; another copy would not be noticed\n",
            qPrintable(QCoreApplication::applicationName()), qPrintable(m_folder));
        return TClaim::First;
    }
    return AskOtherToRaise() ? TClaim::RaisedOther : TClaim::OtherRunning;
}

QString TSingleCopy::RunningMessage() const
{
    return QStringLiteral("同じ設定フォルダ（%1）を使うQTX57 CONTROLLERがすでに動いています。").arg(m_folder);
}

void TSingleCopy::Raise()
{
    emit RaiseRequested();
}

bool TSingleCopy::AskOtherToRaise()
{
    if (!m_bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        BusName(m_folder), QLatin1String(kObjectPath), QLatin1String(kInterface), QStringLiteral("Raise"));
    return m_bus.call(call, QDBus::Block, kRaiseTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void TSingleCopy::Serve()
{
    if (!m_bus.isConnected())
        return;
    new ControllerAdaptor(this);
    if (!m_bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAdaptors))
        return;
    if (!m_bus.registerService(BusName(m_folder))) {
        m_bus.unregisterObject(QLatin1String(kObjectPath));
        return;
    }
    m_serving = true;
}

#include "SingleCopy.moc"
