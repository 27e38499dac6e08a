// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's windows in a process of their own, for the kill tests: run with
// the name of a change, it makes that change through the windows' handlers
// (as a click would), prints "changed" and runs on until it is killed; run
// with "show", it reads its folder's files as a start does, prints what the
// windows show and ends without writing anything; "churn" stores a memory
// every few milliseconds, printing each label, until it is killed. The
// program folder is the folder of this executable.
#include "app/QTX57Main.h"
#include "app/ScheduleForm.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "common/Cp932.h"
#include "schedule/ScheduleModel.h"
#include "serial/SetSerial.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The flush after each line matters: stdout into a pipe is block-buffered, so without it the
// parent test would not see the line while this process runs, and a SIGKILL would drop it.
void Say(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Gives all items joined by commas, then " | " and the current text: with 20m chosen, the ranges
// read "40m,20m | 20m". KillRunTest matches parts of these lines, so the separators are part of
// its expectations.
QByteArray Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items.join(',').toUtf8() + " | " + box->currentText().toUtf8();
}

QByteArray Rows(const QAbstractItemModel *model)
{
    QStringList rows;
    for (int i = 0; i < model->rowCount(); ++i)
        rows.append(model->index(i, 0).data().toString());
    return rows.join(',').toUtf8();
}

void ShowState(TQTX57MainForm &form)
{
    Say("memories: " + Items(form.MemList));
    Say("ranges: " + Items(form.ScanList));
    Say("groups: " + Items(form.MScanList));
    Say("frequency: " + QByteArray::number(form.Core().Frequency()));
    Say("period: " + QByteArray::number(form.SpinEdit1->value()));
    TMScanForm *mscan = form.MScanEditForm();
    // The editor window has not been opened on this path, so its model is told to show before the
    // rows are read.
    mscan->Model().Show();
    Say("entries: " + Rows(mscan->CheckListBox1->model()));
    Say("baud: " + QByteArray::number(form.Line().Settings().BaudRate));
}

// Selects row in an editor's list as a click does.
template <typename Editor>
void Pick(Editor *editor, int row)
{
    // Works for the memory and range editors. In the memory-scan editor ListBox1 holds the groups,
    // so the changes there pick an entry with CheckListBox1Select instead.
    editor->ListBox1Select(row);
}

using TChange = std::function<void(TQTX57MainForm &)>;

// The keys are the command-line names that KillRunTest passes. "group" is absent because it has to
// wait for schedule rows, which main handles itself.
std::map<QByteArray, TChange> Changes()
{
    return {
        {"mw", [](TQTX57MainForm &f) {
             // The panel's current frequency, mode and bandwidth are stored under the label. With
             // the test's settings of 7050000, mode 0 and bandwidth 2 the file gains
             // K9=0705000020: eight digits of frequency, then bandwidth, then mode.
             f.SetMemListText("K9");
             f.MW_ButtonClick();
         }},
        {"del", [](TQTX57MainForm &f) {
             f.SetMemListText("A");
             f.DEL_ButtonClick();
         }},
        {"recall", [](TQTX57MainForm &f) {
             f.SETButton->SetPush(true);
             f.SETButtonClick();
             // Row 1 is B in the test's list, so the panel should end at 14200000. Setting the
             // index from code does not emit Qt's activated signal, so the select handler is
             // called explicitly.
             f.MemList->setCurrentIndex(1);
             f.MemListSelect(1);
         }},
        {"range", [](TQTX57MainForm &f) { f.ScanList->setCurrentIndex(1); }},
        {"period", [](TQTX57MainForm &f) { f.SpinEdit1->setValue(7); }},
        {"memedit-add", [](TQTX57MainForm &f) {
             TMemEditForm *e = f.MemEditForm();
             e->ShowEditor();
             // Only name and frequency are filled in, so the stored line is N=0965000000, its last
             // two digits zero.
             e->Edit1->setText(QStringLiteral("N"));
             e->Edit2->setText(QStringLiteral("9650000"));
             e->Button1Click();
         }},
        {"memedit-change", [](TQTX57MainForm &f) {
             TMemEditForm *e = f.MemEditForm();
             e->ShowEditor();
             Pick(e, 0);
             // Only the frequency field is replaced. Entry A keeps its bandwidth and mode digits,
             // going from 0705000020 to 0706000020.
             e->Edit2->setText(QStringLiteral("7060000"));
             e->Button8Click();
         }},
        {"memedit-delete", [](TQTX57MainForm &f) {
             TMemEditForm *e = f.MemEditForm();
             e->ShowEditor();
             Pick(e, 0);
             e->Button2Click();
         }},
        {"memedit-move", [](TQTX57MainForm &f) {
             TMemEditForm *e = f.MemEditForm();
             e->ShowEditor();
             Pick(e, 1);
             // Moves the picked row up by one, so A,B becomes B,A.
             e->Button5Click();
         }},
        {"scanedit-add", [](TQTX57MainForm &f) {
             TSCANForm *e = f.ScanEditForm();
             e->ShowEditor();
             // Stored as 31m=094000000009900000: eight digits of start, two digits left at 00,
             // eight digits of end.
             e->Edit1->setText(QStringLiteral("31m"));
             e->Edit2->setText(QStringLiteral("9400000"));
             e->Edit3->setText(QStringLiteral("9900000"));
             e->Button1Click();
         }},
        {"scanedit-change", [](TQTX57MainForm &f) {
             TSCANForm *e = f.ScanEditForm();
             e->ShowEditor();
             Pick(e, 1);
             e->Edit1->setText(QStringLiteral("20mx"));
             e->Button8Click();
         }},
        {"scanedit-delete", [](TQTX57MainForm &f) {
             TSCANForm *e = f.ScanEditForm();
             e->ShowEditor();
             Pick(e, 0);
             e->Button2Click();
         }},
        {"scanedit-move", [](TQTX57MainForm &f) {
             TSCANForm *e = f.ScanEditForm();
             e->ShowEditor();
             Pick(e, 1);
             e->Button5Click();
         }},
        {"mscanedit-add", [](TQTX57MainForm &f) {
             TMScanForm *e = f.MScanEditForm();
             e->ShowEditor();
             e->ListBox1Select(1); // VOLMET
             e->Edit1->setText(QStringLiteral("Kobe"));
             e->Edit2->setText(QStringLiteral("8675000"));
             e->Button1Click();
         }},
        {"mscanedit-change", [](TQTX57MainForm &f) {
             TMScanForm *e = f.MScanEditForm();
             e->ShowEditor();
             e->CheckListBox1Select(0);
             e->Edit1->setText(QStringLiteral("Tokyo2"));
             e->Button8Click();
         }},
        {"mscanedit-delete", [](TQTX57MainForm &f) {
             TMScanForm *e = f.MScanEditForm();
             e->ShowEditor();
             e->CheckListBox1Select(0);
             e->Button2Click();
         }},
        {"mscanedit-move", [](TQTX57MainForm &f) {
             TMScanForm *e = f.MScanEditForm();
             e->ShowEditor();
             e->CheckListBox1Select(1);
             e->Button12Click();
         }},
        {"mscanedit-group", [](TQTX57MainForm &f) {
             TMScanForm *e = f.MScanEditForm();
             e->ShowEditor();
             // The new group takes the next number, so after 001:VOLMET the file holds 002:Coast.
             e->Edit3->setText(QStringLiteral("Coast"));
             e->Button9Click();
         }},
        {"import", [](TQTX57MainForm &f) {
             TMemEditForm *e = f.MemEditForm();
             e->SetReportSink([](const QString &) {});
             e->ShowEditor();
             Pick(e, 0);
             // The test copies this executable into its temporary folder, so in.csv is found
             // there. The imported rows are expected after the last memory, not at the picked row
             // 0.
             e->ImportFile(QCoreApplication::applicationDirPath() + QStringLiteral("/in.csv"), 0);
         }},
        {"serial-apply", [](TQTX57MainForm &f) {
             TSettingForm *s = f.SettingForm();
             s->show();
             s->TSetSerialFrame1->ComboBox2->setCurrentText(QStringLiteral("4800"));
             // Returns before the new settings are fully applied; main's poll of the line decides
             // when the change counts as made.
             s->TSetSerialFrame1Button1Click();
         }},
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray("show");
    // Set before the form is constructed, so messages raised during construction reach it too.
    // Problems go to stderr, which keeps stdout for the lines the test parses.
    TSetSerialFrame::SetMessageSink([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    TQTX57MainForm form;
    form.SetProblemReporter([](const QString &caption, const QStringList &lines) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(lines.join(' ')));
    });
    form.SetLineProblemSink([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    // Every question is answered yes at once, as nobody is there to click.
    form.Core().SetQuestion([](const QString &) { return true; });
    if (what == "show") {
        ShowState(form);
        // _Exit runs no destructors and need not flush stdio, so the output has to be out before
        // it.
        std::fflush(stdout);
        std::_Exit(0); // as a kill would: nothing written
    }
    form.show();
    if (what == "churn") {
        int next = 1;
        QTimer churn;
        QObject::connect(&churn, &QTimer::timeout, [&] {
            // Labels run M1, M2 and so on without gaps, which lets the test check their order in
            // the file. A label is printed after its store handler returns, so a kill in between
            // can leave one more memory in the file than was printed: after reading M40 the test
            // accepts up to M41.
            const QByteArray label = "M" + QByteArray::number(next++);
            form.SetMemListText(label);
            form.MW_ButtonClick();
            Say(label);
        });
        churn.start(3);
        return app.exec();
    }
    if (what == "group") {
        TScheduleForm *schedule = form.ScheduleForm();
        // A fixed clock, set before the schedule is shown, keeps the result independent of the day
        // the test runs.
        schedule->Model().SetClock([] { return QDateTime(QDate(2026, 12, 28), QTime(12, 30), Qt::UTC); });
        schedule->ShowSchedule();
        QTimer wait;
        QObject::connect(&wait, &QTimer::timeout, [&] {
            // The rows may arrive after ShowSchedule returns, so they are polled for every 10 ms.
            // The timer stops before the click, so the group is made once.
            if (schedule->Model().rowCount() == 0)
                return;
            wait.stop();
            schedule->GroupButtonClick();
            Say("changed");
        });
        wait.start(10);
        return app.exec();
    }
    const std::map<QByteArray, TChange> changes = Changes();
    const auto change = changes.find(what);
    // Exit code 2 ends the process without "changed", so the test's wait fails as soon as the
    // output ends instead of running into its timeout.
    if (change == changes.end()) {
        std::fprintf(stderr, "no such change: %s\n", what.constData());
        return 2;
    }
    // Once the window is up, as a user's click comes; the serial settings'
    // apply is a sequence of its own, over when the line is no longer busy.
    QTimer::singleShot(50, &form, [&] {
        change->second(form);
        QTimer *settled = new QTimer(&form);
        // The timer pointer is captured by value because the enclosing lambda has returned by the
        // time this one runs; form lives in main until exec returns. "changed" therefore comes at
        // least one 10 ms tick after the change, and the test counts its 1.5 seconds from that
        // line.
        QObject::connect(settled, &QTimer::timeout, [&form, settled] {
            if (form.Line().Busy())
                return;
            settled->stop();
            Say("changed");
        });
        settled->start(10);
    });
    return app.exec();
}
