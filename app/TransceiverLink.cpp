// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TransceiverLink.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <cstdio>

namespace TrcvBus {

QString WindowName(const QString &windowClass)
{
    return QStringLiteral("org.qtx57.Window.") + windowClass;
}

// The order is a preference: Target() takes the first name that has an owner.
QStringList SiblingNames()
{
    return {WindowName(QStringLiteral("TVQ4100MainForm")), WindowName(QStringLiteral("TVQ620MainForm"))};
}

} // namespace TrcvBus

bool TrcvLinkShown(int trcvType)
{
    return trcvType == 1 || trcvType == 2;
}

// Type 2 passes both tests, type 1 only TrcvLinkShown, and other values neither.
bool TrcvToggles(int trcvType)
{
    return trcvType == 2;
}

TTransceiverLink::TTransceiverLink(QObject *parent)
    : TTransceiverLink(QDBusConnection::sessionBus(), parent)
{
}

TTransceiverLink::TTransceiverLink(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus), m_on(bus.isConnected()), m_names(TrcvBus::SiblingNames())
{
    // One slot per name, at the same index; an empty string means nobody owns it. The slots are
    // made even when the link is off, because Target() reads them for each name.
    m_owners.resize(m_names.size());
    if (!m_on) {
        std::fprintf(stderr, "%s: no D-Bus session bus (%s); the transceiver link is off\n",
            qPrintable(QCoreApplication::applicationName()), qPrintable(m_bus.lastError().message()));
        return;
    }
    WatchSiblings();
}

// With both siblings running, TVQ4100MainForm is the target; TVQ620MainForm gets the frames only
// while the first name has no owner.
QString TTransceiverLink::Target() const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (!m_owners[i].isEmpty())
            return m_names[i];
    return {};
}

void TTransceiverLink::Send(const QByteArray &frame, quint64 sender)
{
    const QString target = Target();
    // Without a bus or a running sibling the frame is dropped, not kept for later.
    if (!m_on || target.isEmpty())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(target, QString::fromLatin1(TrcvBus::ObjectPath),
        QString::fromLatin1(TrcvBus::Interface), QString::fromLatin1(TrcvBus::Method));
    // The sibling may have ended since its owner was noted; the call must not make the bus start
    // it.
    call.setAutoStartService(false);
    QByteArray data = frame;
    // The data goes out one byte longer than the frame: 5 bytes become 6, the last one zero.
    data.append('\0');
    // The argument types make up the D-Bus signature "tuay", so the casts matter: another integer
    // type would change the signature the receiver sees.
    call << QVariant::fromValue(qulonglong(sender)) << QVariant::fromValue(uint(TrcvBus::CopyDataId))
         << QVariant::fromValue(data);
    // send() queues the call marked as wanting no reply: nothing waits for the sibling.
    m_bus.send(call);
}

// The watcher follows owner changes from now on; the query tells who owns each
// name already. Both come from the bus daemon in its own order, so the latest
// answer to arrive is the current owner.
void TTransceiverLink::WatchSiblings()
{
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->setWatchedServices(m_names);
    // Connected before the owners are asked for, so a change during the queries is not missed.
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TTransceiverLink::OwnerChanged);
    for (int i = 0; i < m_names.size(); ++i)
        QueryOwner(i);
}

void TTransceiverLink::QueryOwner(int index)
{
    const QDBusMessage query = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetNameOwner")) << m_names[index];
    // The call is asynchronous, so the constructor does not wait for the bus. The index travels
    // with the callback to put the answer in its own slot, whichever reply comes first.
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(query), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
        [this, index](QDBusPendingCallWatcher *answered) { OwnerAnswered(index, answered); });
}

void TTransceiverLink::OwnerAnswered(int index, QDBusPendingCallWatcher *call)
{
    const QDBusPendingReply<QString> reply = *call;
    // An error is NameHasNoOwner: nobody has the name.
    m_owners[index] = reply.isError() ? QString() : reply.value();
    // Deleted later because this runs inside the watcher's own finished signal.
    call->deleteLater();
}

// When a sibling leaves the bus the new owner is empty, which clears its slot, and Target() passes
// on to the next name.
void TTransceiverLink::OwnerChanged(const QString &name, const QString &, const QString &newOwner)
{
    const int index = m_names.indexOf(name);
    if (index >= 0)
        m_owners[index] = newOwner;
}
