// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CopyDataService.h"

#include "app/TransceiverLink.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>

#include <cstdio>

namespace {

// The CopyData method of the window object.
class CopyDataAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.qtx57.CopyData")
public:
    explicit CopyDataAdaptor(QObject *parent) : QDBusAbstractAdaptor(parent) {}

public slots:
    uint CopyData(qulonglong, uint, const QByteArray &) { return 0; }
};

} // namespace

TCopyDataService::TCopyDataService(QObject *parent)
    : TCopyDataService(QDBusConnection::sessionBus(), parent)
{
}

// Goes step by step and returns at the first failure, leaving m_serving false so that the
// destructor has nothing to undo.
TCopyDataService::TCopyDataService(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus), m_name(TrcvBus::WindowName(QString::fromLatin1(WindowClass)))
{
    if (!m_bus.isConnected())
        return;
    // The adaptor has to be a child of this object before the registration with ExportAdaptors,
    // which publishes the object's adaptors; the parent also deletes it.
    new CopyDataAdaptor(this);
    if (!m_bus.registerObject(QString::fromLatin1(TrcvBus::ObjectPath), this, QDBusConnection::ExportAdaptors))
        return;
    // The name comes after the object, so that a caller who finds the name finds the object behind
    // it.
    if (!m_bus.registerService(m_name)) {
        std::fprintf(stderr, "%s: %s is owned by another program; this window does not answer on it\n",
            qPrintable(QCoreApplication::applicationName()), qPrintable(m_name));
        m_bus.unregisterObject(QString::fromLatin1(TrcvBus::ObjectPath));
        return;
    }
    m_serving = true;
}

TCopyDataService::~TCopyDataService()
{
    if (!m_serving)
        return;
    // The name goes first, the reverse of the set-up, so it does not outlast the object.
    m_bus.unregisterService(m_name);
    m_bus.unregisterObject(QString::fromLatin1(TrcvBus::ObjectPath));
}

#include "CopyDataService.moc"
