// SPDX-License-Identifier: GPL-3.0-or-later
// The list editors reached from the main window: double clicks onto filled
// drop-down boxes, the menu over them, the combos after an editor's
// close, and every edit in the files when the program closes with an editor
// still open.
#include "MainWindowWithEditors.h"

#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "common/Cp932.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

class MainWindowEditors : public MainWindowWithEditors {
protected:
    void SetUp() override
    {
        folder.write("ScanList.def", "40m=070000001207200000\r\n20m=140000001214350000\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\n");
        folder.write("MemList.def", "001=0705000020\r\n");
        MakeForm();
        mscanEdit.SetQuestion([](const QString &) { return true; });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // A click on a drop-down box opens its list; the second click of a
    // double click lands in the list.
    void DoubleClickThroughTheList(QComboBox *combo)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        ASSERT_TRUE(combo->view()->isVisible());
        QWidget *list = combo->view()->viewport();
        QTest::mousePress(list, Qt::LeftButton, {}, list->rect().center());
        QTest::mouseRelease(list, Qt::LeftButton, {}, list->rect().center());
    }
};

TEST_F(MainWindowEditors, DoubleClicksOnFilledBoxesOpenTheirEditors)
{
    form->ScanList->setCurrentIndex(1);
    DoubleClickThroughTheList(form->ScanList);
    EXPECT_TRUE(scanEdit.isVisible());
    EXPECT_FALSE(form->ScanList->view()->isVisible());
    EXPECT_EQ(form->ScanList->currentIndex(), 1); // the second click picked nothing

    DoubleClickThroughTheList(form->MScanList);
    EXPECT_TRUE(mscanEdit.isVisible());

    // A slow second click is a pick in the list, not a double click.
    scanEdit.hide();
    QTest::mouseClick(form->ScanList, Qt::LeftButton);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QWidget *list = form->ScanList->view()->viewport();
    QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
    EXPECT_FALSE(scanEdit.isVisible());
}

TEST_F(MainWindowEditors, RightClickOverTheScanBoxesShowsTheMenu)
{
    for (QComboBox *combo : {form->ScanList, form->MScanList}) {
        QTest::mousePress(combo, Qt::RightButton);
        EXPECT_FALSE(combo->view()->isVisible()) << combo->objectName().toStdString();
        QTest::mouseRelease(combo, Qt::RightButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, combo->rect().center(),
                               combo->mapToGlobal(combo->rect().center()));
        QApplication::sendEvent(combo, &menu);
        EXPECT_TRUE(form->PopupMenu1->isVisible()) << combo->objectName().toStdString();
        form->PopupMenu1->hide();
    }
}

TEST_F(MainWindowEditors, EditsReachTheCombosAtCloseAndTheFilesAtTheProgramsClose)
{
    form->N3->trigger();
    ASSERT_TRUE(memEdit.isVisible());
    memEdit.Edit1->setText("WWV");
    memEdit.Edit2->setText("10000000");
    memEdit.Button1->click();
    memEdit.Button4->click();
    EXPECT_EQ(ComboItems(form->MemList), (QStringList{"001", "WWV"}));

    form->ScanList->setCurrentIndex(1);
    form->N4->trigger();
    scanEdit.Edit1->setText("15m");
    scanEdit.Edit2->setText("21000000");
    scanEdit.Edit3->setText("21450000");
    scanEdit.Button1->click();
    scanEdit.Button4->click();
    EXPECT_EQ(ComboItems(form->ScanList), (QStringList{"40m", "20m", "15m"}));
    EXPECT_EQ(form->ScanList->currentIndex(), 1); // the scan combo keeps its pick

    // The memory-scan editor stays open when the program closes.
    form->N5->trigger();
    mscanEdit.Edit3->setText("Aviation");
    mscanEdit.Button9->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    form->close();

    EXPECT_EQ(folder.read("MemList.def"), QByteArray("001=0705000020\r\nWWV=1000000000\r\n"));
    EXPECT_TRUE(folder.read("ScanList.def").endsWith("15m=210000000021450000\r\n")) << folder.read("ScanList.def").constData();
    EXPECT_EQ(folder.read("MGroupList.def"), QByteArray("001:VOLMET\r\n002:Aviation\r\n"));
    EXPECT_EQ(folder.read("MScanList.def"), QByteArray("Tokyo=08673000220011\r\n"));
}

// MW and DEL on the main window while the memory editor is open: its rows follow.
TEST_F(MainWindowEditors, OpenMemoryEditorFollowsMwAndDel)
{
    form->N3->trigger();
    ASSERT_EQ(memEdit.Model().Rows().Count(), 1);
    form->Core().SetTuning({9'650'000, 3, 4});
    form->SetMemListText("NHK");
    form->MW_ButtonClick();
    ASSERT_EQ(memEdit.Model().Rows().Count(), 2);
    EXPECT_EQ(memEdit.Model().Rows().Text(1), QByteArray("NHK"));
    form->SetMemListText("001");
    form->DEL_ButtonClick();
    ASSERT_EQ(memEdit.Model().Rows().Count(), 1);
    EXPECT_EQ(memEdit.Model().Rows().Text(0), QByteArray("NHK"));
    memEdit.Button4->click();
    EXPECT_EQ(ComboItems(form->MemList), QStringList{"NHK"});
}

} // namespace
