// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the schedule window following the dial: the panel tuned by the
// receiver emulator, and below it "放送スケジュール" with "at the dial" on,
// at a fixed time so the picture does not change with the clock. It starts in
// the program folder that render-panel.sh prepares, with its made-up schedule.
#include "docs/render/RenderSupport.h"
#include "app/QTX57Main.h"
#include "app/ScheduleForm.h"
#include "common/ProgramFolder.h"
#include "schedule/ScheduleModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: qtx57_render_schedule PROGRAM_FOLDER SCHEDULE.png\n";
        return 2;
    }
    SetProgramFolder(args.at(1));

    TQTX57MainForm mainForm;
    mainForm.show();
    RunEventsFor(1500); // connect, handshake, a few status lines
    mainForm.Core().RequestTuning({9'500'000, 3, 3});
    RunEventsFor(600);

    mainForm.N12->trigger();
    TScheduleForm *schedule = mainForm.ScheduleForm();
    schedule->Model().SetClock([] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); });
    schedule->resize(720, 240);
    schedule->DialCheck->setChecked(true);
    RunEventsFor(400);

    const QPixmap panel = mainForm.grab();
    const QPixmap window = schedule->grab();
    QPixmap picture(std::max(panel.width(), window.width()), panel.height() + 8 + window.height());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, panel);
    painter.drawPixmap(0, panel.height() + 8, window);
    painter.end();
    const bool ok = picture.save(args.at(2));
    if (!ok)
        QTextStream(stderr) << "cannot write " << args.at(2) << '\n';
    mainForm.close();
    return ok ? 0 : 1;
}
