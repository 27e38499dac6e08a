// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the reception log: "受信ログ" with a few made-up entries, the
// newest first, and beside it "受信ログに記録" filled from the panel's tuning
// and the schedule's row on the dial, a SINPO typed. It starts in the program
// folder that render-panel.sh prepares, so the log file is made there.
#include "docs/render/RenderSupport.h"
#include "app/LogEntryForm.h"
#include "app/LogForm.h"
#include "app/QTX57Main.h"
#include "app/ScheduleForm.h"
#include "common/ProgramFolder.h"
#include "log/ReceptionLog.h"
#include "schedule/ScheduleModel.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QTextStream>

namespace {

// Draws one PNG with the log window on the left and the filled entry form on the right. main sets
// the program folder, shows and tunes the main form, adds entries built by Heard, then opens the
// schedule, the entry form and the log by triggering actions. The order matters, since the entry
// form is filled from the tuning and the schedule loaded before it. Fixed dates keep the clock out
// of the picture. The exit code is 2 for a wrong argument count, 1 when the picture cannot be
// saved and 0 otherwise.
TLogEntry Heard(const QDateTime &utc, int32_t hertz, int mode, const char *station, const char *language,
                const char *target, const char *country, const char *report, const QString &remarks)
{
    TLogEntry entry;
    entry.HeardUtc = utc;
    entry.Hertz = hertz;
    entry.Mode = mode;
    // Mode 3 gets bandwidth 3; the mode 1 entry below gets 2.
    entry.Bandwidth = mode == 3 ? 3 : 2;
    // Station names may go beyond ASCII, as one below does, so they are decoded as UTF-8.
    entry.Station = QString::fromUtf8(station);
    entry.Language = QLatin1String(language);
    entry.Target = QLatin1String(target);
    entry.Country = QLatin1String(country);
    entry.Report = QLatin1String(report);
    entry.Remarks = remarks;
    return entry;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: qtx57_render_log PROGRAM_FOLDER LOG.png\n";
        return 2;
    }
    // Set before the main form is built, so the folder already applies when the form starts.
    SetProgramFolder(args.at(1));

    TQTX57MainForm mainForm;
    mainForm.show();
    RunEventsFor(1500);
    mainForm.Core().RequestTuning({9'500'000, 3, 3});
    RunEventsFor(600);

    const auto day = [](int d, int h, int m) { return QDateTime(QDate(2026, 12, d), QTime(h, m), Qt::UTC); };
    TReceptionLog::TImported imported;
    // One station literal is split after its second hex escape because the following "d" would be
    // read as another hex digit.
    mainForm.ReceptionLog().AddAll(
        {Heard(day(20, 21, 5), 6'070'000, 3, "Example Weekend Radio", "E", "NAm", "CAN", "34333",
               QStringLiteral("フェージングあり")),
         Heard(day(22, 11, 40), 9'495'000, 3, "Radio Beispiel", "D", "Eu", "D", "23332", QStringLiteral("隣接局の混信")),
         Heard(day(24, 12, 15), 9'505'000, 3, "R\xc3\xa1" "dio Exemplo", "P", "SAm", "B", "45444",
               QStringLiteral("ID 12:15 を確認")),
         Heard(day(26, 7, 30), 8'673'000, 1, "Tokyo VOLMET", "E", "", "J", "444", QStringLiteral("USB")),
         Heard(day(27, 12, 5), 9'580'000, 3, "Example World Radio", "K", "FE", "KOR", "55545", QString())},
        &imported);

    mainForm.N12->trigger();
    TScheduleForm *schedule = mainForm.ScheduleForm();
    schedule->Model().SetClock([] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); });
    // The schedule is read on a worker thread.
    QElapsedTimer loading;
    loading.start();
    // Events must run for the worker's result to arrive. The wait ends with the first row or after
    // five seconds, then goes on even with no rows.
    while (schedule->Model().rowCount() == 0 && loading.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    mainForm.N13->trigger();
    TLogEntryForm *entry = mainForm.LogEntryForm();
    // Replaces the time in the form with a fixed one.
    entry->HeardEdit->setDateTime(QDateTime(QDate(2026, 12, 28), QTime(12, 30, 12), Qt::UTC));
    entry->ReportEdit->setText(QStringLiteral("45434"));
    entry->RemarksEdit->setText(QStringLiteral("番組冒頭のID"));
    schedule->hide();

    mainForm.N14->trigger();
    TLogForm *log = mainForm.LogForm();
    log->FromEdit->setDate(QDate(2026, 12, 1));
    log->ToEdit->setDate(QDate(2026, 12, 31));
    log->resize(900, 300);
    log->LogGrid->resizeColumnsToContents();
    // Rows count from 0, so this marks the second one.
    log->LogGrid->selectRow(1);
    RunEventsFor(400);

    const QPixmap window = log->grab();
    const QPixmap form = entry->grab();
    // Eight pixels separate the windows; the taller one sets the height, and the white fill shows
    // in the gap and under the shorter.
    QPixmap picture(window.width() + 8 + form.width(), std::max(window.height(), form.height()));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(window.width() + 8, 0, form);
    painter.end();
    const bool ok = picture.save(args.at(2));
    if (!ok)
        QTextStream(stderr) << "cannot write " << args.at(2) << '\n';
    mainForm.close();
    return ok ? 0 : 1;
}
