// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The servers' module, loaded at the first need and kept for the run: looked
// for next to the executable first, then in the install's folder for it
// (the executable's ../lib/qtx57-controller or as configured). A program
// that loads it holds and exports what the module takes from it
// (servers/CMakeLists.txt, qtx_servers_host).
#include <QString>
#include <QStringList>

class QObject;
class TPanelCore;
class TRigctlPanel;
class TServers;

// The module's one entry point, resolved by this name.
inline constexpr char kServersFactory[] = "qtx57_make_servers_1";
// tuning: what the rigctld- and flrig-compatible servers answer from;
// folder: where the remote page's tokens and certificate are kept.
using TServersFactory = TServers *(*)(TPanelCore &core, TRigctlPanel &tuning, const QString &folder,
                                      QObject *parent);

// Where the module is looked for, in order.
QStringList ServersModulePaths();
// The servers from the module at the first of paths that is there; null,
// with the reason, when none is or it cannot be loaded.
TServers *MakeServers(TPanelCore &core, TRigctlPanel &tuning, const QString &folder, QObject *parent,
                      QString *error, const QStringList &paths = ServersModulePaths());
