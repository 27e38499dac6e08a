// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window to PNG pictures: once with every toggle button
// released, once with the toggle buttons pushed. It starts the panel the way
// the program does, in the program folder that render-panel.sh prepares (with
// a receiver emulator on the serial line), lets the panel connect and mirror
// the receiver, and grabs the window from the X server.
#include "docs/render/RenderSupport.h"
#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "common/ProgramFolder.h"
#include "widgets/TqvButton.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

namespace {

bool save(QWidget &window, const QString &path)
{
    const QPixmap picture = window.grab();
    if (!picture.save(path)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: qtx57_render_panel PROGRAM_FOLDER RELEASED.png PUSHED.png\n";
        return 2;
    }
    SetProgramFolder(args.at(1));

    TQTX57MainForm mainForm;
    TMemEditForm memEditForm;
    TMScanForm mscanForm;
    TSCANForm scanForm;
    mainForm.SetEditorWindows(&memEditForm, &scanForm, &mscanForm);
    mainForm.show();
    RunEventsFor(1500); // connect, handshake, a few status lines

    // SCAN gives way when MSCAN is pushed, so only the memory scan shows pushed.
    TqvButton *toggles[] = {mainForm.SETButton, mainForm.MScan_Button, mainForm.tune_button};
    mainForm.QTX57_connect_button->SetPush(false);
    RunEventsFor(200);
    bool ok = save(mainForm, args.at(2));

    mainForm.QTX57_connect_button->SetPush(true);
    for (TqvButton *button : toggles)
        button->SetPush(true);
    RunEventsFor(1200); // the line closes, opens again and settles
    ok = save(mainForm, args.at(3)) && ok;

    mainForm.close();
    return ok ? 0 : 1;
}
