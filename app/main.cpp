// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the main window carries the taskbar button, owns the line
// to the receiver and makes the other windows at their first use; closing the
// main window ends the program, also when SIGTERM, SIGINT or SIGHUP asks for
// it (the handlers are in place before any window exists). A second start on the same settings
// folder brings the running copy to the front and ends (app/SingleCopy.h);
// where the running copy cannot be reached, it says so on stderr and in a box,
// and ends when the box is closed, or at once where no box would be seen.
// Without a window system (app/WindowSystem.h) nothing but a second start can
// be done: the first start says so on stderr and ends. --help and --version
// answer before any of that (app/CommandLine.h).
#include "app/CommandLine.h"
#include "app/ToolkitLoad.h"
#include "app/Language.h"
#include "app/QTX57Main.h"
#include "app/SignalClose.h"
#include "app/SingleCopy.h"
#include "app/WindowSystem.h"
#include "common/ProgramFolder.h"
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <cstdio>

namespace {

// The end of a start that found another copy running; returns the exit status.
int EndBesideRunningCopy(TSingleCopy::TClaim claim, const TSingleCopy &singleCopy, bool boxSeen)
{
    if (claim == TSingleCopy::TClaim::RaisedOther) {
        std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(QCoreApplication::translate("main", "動いているコピーを前面に出しました")));
        return 0;
    }
    const QString text =
        claim == TSingleCopy::TClaim::Refused ? singleCopy.RefusedMessage() : singleCopy.RunningMessage();
    std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(text));
    if (boxSeen)
        QMessageBox::information(nullptr, QStringLiteral("QTX57 CONTROLLER"), text);
    return 1;
}

int RunWithoutWindowSystem(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TSingleCopy singleCopy(WriteFolder());
    const TSingleCopy::TClaim claim = singleCopy.Claim();
    if (claim != TSingleCopy::TClaim::First)
        return EndBesideRunningCopy(claim, singleCopy, false);
    std::fprintf(stderr, "qtx57_controller: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return 1;
}

QStringList Arguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void BringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

int main(int argc, char **argv)
{
    const TCommandLine commandLine = ParseCommandLine(Arguments(argc, argv), QStringLiteral(QTX_VERSION));
    if (commandLine.ask != TCommandLine::TAsk::Run) {
        const bool wrong = commandLine.ask == TCommandLine::TAsk::Wrong;
        std::fputs(commandLine.text.toLocal8Bit().constData(), wrong ? stderr : stdout);
        return wrong ? 2 : 0;
    }
    if (NoWindowSystem(Arguments(argc, argv), QProcessEnvironment::systemEnvironment()))
        return RunWithoutWindowSystem(argc, argv);

    // Meanwhile the application connects to the display.
    const TFontConfigLoad fontConfig;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // Before any window: every text is made in the language it speaks.
    QString problem;
    if (!InstallLanguage(ChooseLanguage(StoredLanguage(), QLocale::system().uiLanguages()), &problem))
        std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(problem));

    // Meanwhile the copy is claimed and the main window is made.
    const TToolkitLoad toolkit(fontConfig.Ready());

    TSingleCopy singleCopy(WriteFolder());
    const TSingleCopy::TClaim claim = singleCopy.Claim();
    if (claim != TSingleCopy::TClaim::First)
        return EndBesideRunningCopy(claim, singleCopy, WindowsSeen());

    TSignalClose signalClose;
    TQTX57MainForm mainForm;
    QObject::connect(&signalClose, &TSignalClose::Requested, &mainForm, &TQTX57MainForm::CloseFromSignal);
    QObject::connect(&mainForm, &TQTX57MainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&singleCopy, &TSingleCopy::RaiseRequested, &mainForm, [&mainForm] { BringToFront(&mainForm); });
    QObject::connect(&mainForm, &TQTX57MainForm::OnScreen, &singleCopy, &TSingleCopy::Serve);
    mainForm.show();
    return app.exec();
}
