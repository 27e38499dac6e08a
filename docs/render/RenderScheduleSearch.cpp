// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the schedule window searching a whole file: real EiBi lines (the
// test data's sked-b25.csv), the UTC clock at a fixed moment, the search
// "9400-9700" over "いつでも", sorted by kHz, a row chosen so its legend shows.
#include "docs/render/RenderSupport.h"
#include "app/ScheduleForm.h"
#include "core/PanelCore.h"
#include "schedule/ScheduleModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: qtx57_render_schedule_search SCHEDULE.csv PICTURE.png\n";
        return 2;
    }
    TPanelCore core;
    TScheduleModel model(core);
    model.SetClock([] { return QDateTime(QDate(2026, 1, 5), QTime(18, 30, 12), Qt::UTC); });
    if (!model.Load(args.at(1))) {
        QTextStream(stderr) << model.LoadError() << '\n';
        return 1;
    }
    TScheduleForm form(model);
    form.resize(980, 430);
    form.show();
    form.FilterEdit->setText(QStringLiteral("9400-9700"));
    form.WhenBox->setCurrentIndex(2);
    emit form.WhenBox->activated(2);
    form.ScheduleGrid->sortByColumn(TScheduleModel::Khz, Qt::AscendingOrder);
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.Text(row, TScheduleModel::Days) == QLatin1String("SaSu"))
            form.ScheduleGrid->selectRow(row);
    RunEventsFor(400);
    const bool ok = form.grab().save(args.at(2));
    if (!ok)
        QTextStream(stderr) << "cannot write " << args.at(2) << '\n';
    return ok ? 0 : 1;
}
