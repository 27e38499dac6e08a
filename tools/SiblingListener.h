// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sibling window on the session D-Bus: owns "org.qtx57.Window.<class>",
// serves CopyData(t sender, u dwData, ay data) -> u on object "/", interface
// "org.qtx57.CopyData", answers 0 and hands every record on as a signal.
#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>

class TSiblingListener : public QObject {
    Q_OBJECT
public:
    TSiblingListener(const QDBusConnection &bus, const QString &windowClass, QObject *parent = nullptr);
    ~TSiblingListener() override;

    // Takes the name and starts answering; false, with *error set, when the
    // bus is not there or the name has another owner.
    bool Start(QString *error);
    QString Name() const { return m_name; }

signals:
    void Received(quint64 sender, quint32 dwData, const QByteArray &data);

private:
    QDBusConnection m_bus;
    QString m_name;
    bool m_started = false;
};
