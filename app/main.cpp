// The program entry: the main window carries the taskbar button; the windows
// are made in the order main window, serial settings, memory editor,
// memory-scan editor, scan-range editor; closing the main window ends the
// program, also when SIGTERM, SIGINT or SIGHUP asks for it (the handlers are
// in place before any window exists).
#include "app/FontDatabaseLoad.h"
#include "app/QTX57Main.h"
#include "app/SignalClose.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "serial/Setting.h"
#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const TFontDatabaseLoad fontDatabase; // meanwhile the main window is made

    TSignalClose signalClose;
    TQTX57MainForm mainForm;
    QObject::connect(&signalClose, &TSignalClose::Requested, &mainForm, &TQTX57MainForm::CloseFromSignal);
    QObject::connect(&mainForm, &TQTX57MainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // The four hidden windows wait until the main window is on the screen and
    // painted; they are made from the event loop right before FormShow, which
    // needs the settings window. They go before the main window at the end.
    std::unique_ptr<TSettingForm> settingForm;
    std::unique_ptr<TMemEditForm> memEditForm;
    std::unique_ptr<TMScanForm> mscanForm;
    std::unique_ptr<TSCANForm> scanForm;
    mainForm.SetFollowingWindowsMaker([&] {
        settingForm = std::make_unique<TSettingForm>(&mainForm);
        memEditForm = std::make_unique<TMemEditForm>();
        mscanForm = std::make_unique<TMScanForm>();
        scanForm = std::make_unique<TSCANForm>();
        mainForm.SetSettingForm(settingForm.get());
        mainForm.SetEditorWindows(memEditForm.get(), scanForm.get(), mscanForm.get());
    });
    mainForm.show();
    return app.exec();
}
