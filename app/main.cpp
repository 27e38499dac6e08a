// The program entry: the main window carries the taskbar button; the windows
// are made in the order main window, serial settings, memory editor,
// memory-scan editor, scan-range editor; closing the main window ends the
// program, also when SIGTERM, SIGINT or SIGHUP asks for it (the handlers are
// in place before any window exists).
#include "app/QTX57Main.h"
#include "app/SignalClose.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "serial/Setting.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    TSignalClose signalClose;
    TQTX57MainForm mainForm;
    QObject::connect(&signalClose, &TSignalClose::Requested, &mainForm, &TQTX57MainForm::CloseFromSignal);
    QObject::connect(&mainForm, &TQTX57MainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // The window is put on the screen first; its FormShow, which needs the
    // settings window, runs from the event loop once the window is exposed.
    mainForm.show();
    TSettingForm settingForm(&mainForm);
    TMemEditForm memEditForm;
    TMScanForm mscanForm;
    TSCANForm scanForm;
    mainForm.SetSettingForm(&settingForm);
    mainForm.SetEditorWindows(&memEditForm, &scanForm, &mscanForm);
    return app.exec();
}
