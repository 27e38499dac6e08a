// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link to a sibling transceiver-controller program on the session D-Bus.
//
// A sibling window of class C is the bus name "org.qtx57.Window.C"; a record is
// the call CopyData(t sender, u dwData, ay data) -> u on its object "/",
// interface "org.qtx57.CopyData". The link hands the tuning frame to the first
// sibling present of "TVQ4100MainForm" and "TVQ620MainForm", with dwData 570
// and the frame text followed by its terminating zero byte.
//
// Slots in, nothing out. Send never waits: the owners of the two names are
// tracked from the bus daemon's owner-change signals (after one asynchronous
// query at start), and the call goes out without asking for a reply, so a
// sibling that hangs, dies or answers with an error changes nothing and
// reports nothing. Records reach the sibling in the order sent. Without a
// session bus the link says once on stderr that it is off, and Send does
// nothing.
//
// Wiring in the panel (one link per program, created at start whatever the
// link type, beside a TCopyDataService for the panel's own name):
//
//     auto *link = new TTransceiverLink(this);            // session bus
//     // tune_button click, and while it is pushed the automatic triggers
//     // (a new status line in HandleReply, a sent non-"R" text differing from
//     // LastSent in SendCommand), if MakeFrame gives a frame:
//     link->Send(*frame, quint64(QCoreApplication::applicationPid()));
//
// Whether the button is shown and whether it toggles come from TrcvLinkShown
// and TrcvToggles on "TYPE" of section "TRCV".
#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace TrcvBus {
inline constexpr quint32 CopyDataId = 570; // dwData of a tuning record
inline constexpr char Interface[] = "org.qtx57.CopyData";
inline constexpr char Method[] = "CopyData";
inline constexpr char ObjectPath[] = "/";
// The bus name of the window of a class.
QString WindowName(const QString &windowClass);
// The siblings' names, the first present is the target.
QStringList SiblingNames();
} // namespace TrcvBus

// "TYPE" of section "TRCV": 0 no link, 1 momentary, 2 toggling, any other value no link.
bool TrcvLinkShown(int trcvType);
// True for the toggling type: the button stays pushed and sends automatically while it is.
bool TrcvToggles(int trcvType);

class TTransceiverLink : public QObject {
    Q_OBJECT
public:
    // On the session bus.
    explicit TTransceiverLink(QObject *parent = nullptr);
    // On the given bus; a bus that is not connected makes the link off.
    explicit TTransceiverLink(const QDBusConnection &bus, QObject *parent = nullptr);

    bool IsOn() const { return m_on; }
    // The name the next Send goes to, as known now; empty when no sibling is known.
    QString Target() const;

public slots:
    // Hands frame (without its zero; the zero is appended) to the sibling, with
    // sender as the sender's identity. Nothing happens without a sibling.
    void Send(const QByteArray &frame, quint64 sender);

private:
    void WatchSiblings();
    void QueryOwner(int index);
    void OwnerAnswered(int index, QDBusPendingCallWatcher *call);
    void OwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

    QDBusConnection m_bus;
    bool m_on = false;
    QStringList m_names;  // sibling names in search order
    QStringList m_owners; // the unique name owning each, empty when none
    QDBusServiceWatcher *m_watcher = nullptr;
};
