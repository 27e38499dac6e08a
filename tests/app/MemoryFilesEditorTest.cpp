// SPDX-License-Identifier: GPL-3.0-or-later
// The memory editor's file buttons as the main window wires them: an import
// changes the core's memory list, which the editor's rows and the main
// window's memory box follow, and the list files get it at the close; an
// export writes what the core holds.
#include "MainWindowWithEditors.h"

#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "tests/support/WaitUntil.h"
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Each test starts from a shown main window whose memory list holds the one line for NHK, with the
// memory editor opened through the N3 action. What an import did arrives in reports, while the
// editors' messages collect in the base class's messages, so a test can tell the two apart. An
// import finishes later, so its tests must let the event loop run until the report appears; an
// export's result is checked as soon as the call returns.
class MemoryFilesEditor : public MainWindowWithEditors {
protected:
    void SetUp() override
    {
        folder.write("MemList.def", "NHK=0059400033\r\n");
        MakeForm();
        // With a sink set the report comes as plain text and opens no box; the box test puts an
        // empty sink back.
        memEdit.SetReportSink([this](const QString &text) { reports.append(text); });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->N3->trigger();
        ASSERT_TRUE(memEdit.isVisible());
    }

    QStringList reports;
};

TEST_F(MemoryFilesEditor, TheButtonsCarryTheirCaptions)
{
    EXPECT_EQ(memEdit.ImportFileButton->text(), QStringLiteral("読み込み..."));
    EXPECT_EQ(memEdit.ExportFileButton->text(), QStringLiteral("書き出し..."));
    EXPECT_TRUE(memEdit.ImportFileButton->isVisible());
    EXPECT_TRUE(memEdit.ExportFileButton->isVisible());
}

TEST_F(MemoryFilesEditor, AnImportGoesThroughTheCoreToTheRowsTheBoxAndTheFiles)
{
    // Of the three rows, Ham is new, nhk repeats the stored NHK but for case and is left out, and
    // the é of the last has no cp932 form, so it is stored as "?".
    folder.write("import.csv", "Name,Frequency,Mode,Bandwidth\r\n"
                               "Ham,7100000,LSB,3KHz\r\n"
                               "nhk,594000,DSB,6KHz\r\n"
                               "\"Radio T\xC3\xA9l\xC3\xA9\",9750000,DSB,6KHz\r\n");
    memEdit.ImportFile(folder.path("import.csv"), 0);
    EXPECT_TRUE(memEdit.Importing()); // the file is read away from the window
    EXPECT_FALSE(memEdit.ImportFileButton->isEnabled());
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_TRUE(memEdit.ImportFileButton->isEnabled());

    // A line holds the frequency in Hz as eight digits, then the bandwidth, then the mode:
    // 7100000, 3KHz (2) and LSB (0) give 0710000020.
    EXPECT_EQ(form->Core().Memories().lines(),
              (QList<QByteArray>{"NHK=0059400033", "Ham=0710000020", "Radio T?l?=0975000033"}));
    ASSERT_EQ(memEdit.Model().Rows().Count(), 3);
    EXPECT_EQ(memEdit.Model().Rows().Text(2), QByteArray("Radio T?l?"));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("メモリーを 2 件読み込みました。")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("3 行目: nhk (594000 Hz)")));
    EXPECT_TRUE(reports[0].contains(QStringLiteral("4 行目: Radio Télé → Radio T?l?")));

    memEdit.Button4->click();
    EXPECT_EQ(ComboItems(form->MemList), (QStringList{"NHK", "Ham", "Radio T?l?"}));
    form->close();
    EXPECT_EQ(folder.read("MemList.def"), QByteArray("NHK=0059400033\r\nHam=0710000020\r\nRadio T?l?=0975000033\r\n"));
}

// The report comes when the file has been read, not from the click: its box
// is not modal.
TEST_F(MemoryFilesEditor, TheReportBoxShowsTheCountAndTheRowsInItsDetails)
{
    memEdit.SetReportSink({});
    folder.write("import.csv", "Name,Frequency,Mode,Bandwidth\r\nHam,7100000,LSB,3KHz\r\nFM,80000000,DSB,12KHz\r\n");
    memEdit.ImportFile(folder.path("import.csv"), 0);
    QMessageBox *box = nullptr;
    // The lambda leaves box null until the editor has a child of that name, so the search repeats
    // until the box is also visible.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return (box = memEdit.findChild<QMessageBox *>("ImportReport")) && box->isVisible(); }));
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("メモリーを 1 件読み込みました。"));
    EXPECT_EQ(box->detailedText(), QStringLiteral("周波数が 10 kHz～30 MHz の外にあるため読み込みませんでした (1 件):\n"
                                               "  3 行目: FM (80000000 Hz)"));
    box->accept();
}

TEST_F(MemoryFilesEditor, AnExportWritesWhatTheCoreHolds)
{
    // Added through the core, not the editor. The last two digits, 0 and 2, come out as 300 Hz and
    // CW-U.
    form->Core().AppendLine(TListId::Memories, "Beacon=1410000002");
    memEdit.ExportFile(folder.path("bookmarks.csv"), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QByteArray written = folder.read("bookmarks.csv");
    EXPECT_TRUE(written.endsWith("      594000; NHK                      ; AM                  ;       6000; Untagged\n"
                                 "    14100000; Beacon                   ; CW-U                ;        300; Untagged\n"))
        << written.constData();

    // The folder does not exist, so the file cannot be opened; the one message begins with the
    // path.
    memEdit.ExportFile(folder.path("no-such-folder/memories.csv"), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(folder.path("no-such-folder/memories.csv") + u':'));
}

} // namespace
