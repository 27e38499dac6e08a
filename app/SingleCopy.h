// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy of the panel per settings folder: two copies on the same
// files would each write them at close, and the last to close would undo what
// the other saved.
//
// Claim() takes a kernel lock on the file "qtx57_controller.lock" in the
// folder where the files are written (app/FolderLock.h): what the file holds,
// and a file a crash left behind, never matter. The copy that holds the lock
// owns the bus name BusName(folder) on the session bus and serves Raise() on
// object "/org/qtx57/Controller", interface "org.qtx57.Controller", from
// Serve() on, once its window is on the screen (the bus costs the first paint
// nothing: the lock has decided already); a second start calls it, so the
// running copy comes to the front, and ends. A start
// that loses a race waits for the winner's name to appear (a few seconds at
// most), or takes the lock when the winner ends first. Without a session bus
// the second start only says that a copy is running.
//
//     TSingleCopy single(WriteFolder());
//     if (single.Claim() != TSingleCopy::TClaim::First) ... end the program
//     connect(&single, &TSingleCopy::RaiseRequested, window, ...);
//     ... once the window is shown: single.Serve();
#include "app/FolderLock.h"
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class TSingleCopy : public QObject {
    Q_OBJECT
public:
    enum class TClaim {
        First,        // this copy runs (the lock is ours, or could not be made at all)
        RaisedOther,  // a running copy was asked to come to the front
        OtherRunning, // a copy runs, and could not be reached on the bus
        Refused,      // no lock can be taken where one must be: no copy may run (RefusedMessage())
    };
    static constexpr char kLockName[] = "qtx57_controller.lock";
    static constexpr char kObjectPath[] = "/org/qtx57/Controller";
    static constexpr char kInterface[] = "org.qtx57.Controller";

    explicit TSingleCopy(const QString &folder, QObject *parent = nullptr);
    TSingleCopy(const QString &folder, const QDBusConnection &bus, QObject *parent = nullptr);
    ~TSingleCopy() override;

    TClaim Claim();
    // "org.qtx57.Controller.h" and 16 hex digits of the SHA-1 of the folder's
    // canonical path (a bus name element may not begin with a digit).
    static QString BusName(const QString &folder);
    // The text for a second start that reached no running copy.
    QString RunningMessage() const;
    // The lock's path, what stands there and what to do, for Refused.
    QString RefusedMessage() const { return m_refused; }

    // After a claim that took the lock: owns the bus name and serves Raise()
    // (nothing without a session bus, or a second time).
    void Serve();
    // Served on the bus: emits RaiseRequested.
    void Raise();

signals:
    void RaiseRequested();

private:
    enum class TAnswer {
        Raised,
        NotRaised, // nobody owns the name (yet, or any more), or no answer came
        NoBus,
    };
    TAnswer AskOtherToRaise();
    // The session bus, or the one given, connected at its first use.
    QDBusConnection &Bus();

    QString m_folder;
    std::optional<QDBusConnection> m_bus;
    bool m_lockTaken = false;
    bool m_serveTried = false;
    std::unique_ptr<TFolderLock> m_lock;
    QString m_refused;
    bool m_serving = false;
};
