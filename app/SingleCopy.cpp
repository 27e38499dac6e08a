// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleCopy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDir>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <utility>

namespace {

// A start that lost the race asks again for this long at most: the winner owns
// its bus name once its window is on the screen (a start on a busy machine,
// many copies at once, may take seconds) and answers Raise from then on; a
// holder that is ending lets the lock go a moment after its name. A holder
// that does not answer at all is given kRaiseTimeoutMs.
constexpr int kNameWithinMs = 10000;
constexpr int kRaiseTimeoutMs = 5000;
constexpr int kRetryAfterMs = 25;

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

TSingleCopy::TSingleCopy(const QString &folder, QObject *parent) : QObject(parent), m_folder(CanonicalFolder(folder)) {}

TSingleCopy::TSingleCopy(const QString &folder, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_folder(CanonicalFolder(folder)), m_bus(bus)
{
}

TSingleCopy::~TSingleCopy()
{
    if (m_serving) {
        m_bus->unregisterService(BusName(m_folder));
        m_bus->unregisterObject(QLatin1String(kObjectPath));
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
    const QString path = m_folder + QLatin1Char('/') + QLatin1String(kLockName);
    const QDeadlineTimer deadline(kNameWithinMs);
    for (;;) {
        m_lock = std::make_unique<TFolderLock>();
        switch (m_lock->Take(path)) {
        case TFolderLock::TResult::Taken:
            m_lockTaken = true;
            return TClaim::First;
        case TFolderLock::TResult::Unavailable:
            // No lock can be made here (a folder that cannot be written): nothing
            // to guard, as nothing will be saved either.
            std::fprintf(stderr, "%s: %s: %s; another copy would not be noticed\n",
                qPrintable(QCoreApplication::applicationName()), qPrintable(path), qPrintable(m_lock->Reason()));
            return TClaim::First;
        case TFolderLock::TResult::Blocked:
            m_refused = path + QStringLiteral(": ") + m_lock->Reason();
            m_lock.reset();
            return TClaim::Refused;
        case TFolderLock::TResult::Held:
            break;
        }
        m_lock.reset();
        // The holder may still be starting (its bus name not yet there) or
        // ending (the lock about to go): ask again until one of them answers.
        switch (AskOtherToRaise()) {
        case TAnswer::Raised:
            return TClaim::RaisedOther;
        case TAnswer::NoBus:
            return TClaim::OtherRunning;
        case TAnswer::NotRaised:
            break;
        }
        if (deadline.hasExpired())
            return TClaim::OtherRunning;
        QThread::msleep(kRetryAfterMs);
    }
}

QString TSingleCopy::RunningMessage() const
{
    return QCoreApplication::translate("TSingleCopy", "同じ設定フォルダ（%1）を使うQTX57 CONTROLLERがすでに動いています。").arg(m_folder);
}

void TSingleCopy::Raise()
{
    emit RaiseRequested();
}

TSingleCopy::TAnswer TSingleCopy::AskOtherToRaise()
{
    if (!Bus().isConnected())
        return TAnswer::NoBus;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        BusName(m_folder), QLatin1String(kObjectPath), QLatin1String(kInterface), QStringLiteral("Raise"));
    return Bus().call(call, QDBus::Block, kRaiseTimeoutMs).type() == QDBusMessage::ReplyMessage ? TAnswer::Raised
                                                                                               : TAnswer::NotRaised;
}

QDBusConnection &TSingleCopy::Bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

void TSingleCopy::Serve()
{
    if (!m_lockTaken || std::exchange(m_serveTried, true) || !Bus().isConnected())
        return;
    new ControllerAdaptor(this);
    if (!m_bus->registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAdaptors))
        return;
    if (!m_bus->registerService(BusName(m_folder))) {
        m_bus->unregisterObject(QLatin1String(kObjectPath));
        return;
    }
    m_serving = true;
}

#include "SingleCopy.moc"
