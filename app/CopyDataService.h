// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's own window name on the session D-Bus.
//
// Owns "org.qtx57.Window.TQTX57MainForm" and serves CopyData(t sender,
// u dwData, ay data) -> u on object "/", interface "org.qtx57.CopyData": every
// call is answered with 0 and changes nothing. The panel creates one at start
// and keeps it for its lifetime:
//
//     new TCopyDataService(this);
//
// Without a session bus it stays quiet (the transceiver link already says the
// link is off). When another program owns the name already, it says so once on
// stderr and serves nothing.
#include <QDBusConnection>
#include <QObject>
#include <QString>

class TCopyDataService : public QObject {
    Q_OBJECT
public:
    static constexpr char WindowClass[] = "TQTX57MainForm";

    // On the session bus.
    explicit TCopyDataService(QObject *parent = nullptr);
    TCopyDataService(const QDBusConnection &bus, QObject *parent = nullptr);
    ~TCopyDataService() override;

    // True while the name is ours and the object answers.
    bool IsServing() const { return m_serving; }

private:
    QDBusConnection m_bus;
    QString m_name;
    bool m_serving = false;
};
