// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SiblingListener.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusError>

namespace {

// Puts a listener on a D-Bus connection and turns each CopyData call into a Received signal. The
// constructor attaches the adaptor that takes the calls, and Start then exports the object and
// claims the service name. The destructor withdraws both, but only after a successful Start.
constexpr char ObjectPath[] = "/";

class CopyDataAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.qtx57.CopyData")
public:
    explicit CopyDataAdaptor(TSiblingListener *listener) : QDBusAbstractAdaptor(listener), m_listener(listener) {}

public slots:
    uint CopyData(qulonglong sender, uint dwData, const QByteArray &data)
    {
        emit m_listener->Received(sender, dwData, data);
        return 0;
    }

private:
    TSiblingListener *m_listener;
};

} // namespace

TSiblingListener::TSiblingListener(const QDBusConnection &bus, const QString &windowClass, QObject *parent)
    : QObject(parent), m_bus(bus), m_name(QStringLiteral("org.qtx57.Window.") + windowClass)
{
    // The listener, as parent, owns the adaptor, and ExportAdaptors finds it among the listener's
    // children.
    new CopyDataAdaptor(this);
}

TSiblingListener::~TSiblingListener()
{
    if (!m_started)
        return;
    m_bus.unregisterService(m_name);
    m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
}

bool TSiblingListener::Start(QString *error)
{
    if (!m_bus.isConnected()) {
        *error = QStringLiteral("no D-Bus session bus: ") + m_bus.lastError().message();
        return false;
    }
    // The object comes before the name, so a caller that sees the name can already reach it.
    if (!m_bus.registerObject(QString::fromLatin1(ObjectPath), this, QDBusConnection::ExportAdaptors)) {
        *error = QStringLiteral("cannot serve the object /: ") + m_bus.lastError().message();
        return false;
    }
    if (!m_bus.registerService(m_name)) {
        const QString owner = m_bus.interface()->serviceOwner(m_name);
        *error = m_name + QStringLiteral(" is owned by another program")
            + (owner.isEmpty() ? QString() : QStringLiteral(" (") + owner + QStringLiteral(")"));
        // Undone here because the destructor skips its cleanup while m_started is false.
        m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
        return false;
    }
    m_started = true;
    return true;
}

#include "SiblingListener.moc"
