// SPDX-License-Identifier: GPL-3.0-or-later
// The three list editors under a real mouse and keyboard (XTest on a private
// X server): double clicks on the filled scan boxes at a quick and a slow
// pace, the editors opening with no row selected while their list has the
// focus, a character Shift-JIS cannot hold refused as it is typed, Enter and
// Escape, the import's memory editor beside the memory-scan editor, and
// minimized editors coming back.
#include "MainWindowWithEditors.h"

#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "tests/support/XClient.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

using qtxtest::WaitUntil;

QPoint Centre(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

class EditorsOnXServer : public MainWindowWithEditors {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << x.error().toStdString();
        folder.write("ScanList.def", "40m=070000001207200000\r\n20m=140000001214350000\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\n");
        folder.write("MemList.def", "001=0705000020\r\nNHK=0965000034\r\n");
        MakeForm();
        form->move(20, 20);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Activate(form.get());
    }

    // As a window manager does for the window the user clicks.
    void Activate(QWidget *window)
    {
        x.focus(window->winId());
        ASSERT_TRUE(WaitUntil([&] { return window->isActiveWindow(); })) << window->objectName().toStdString();
    }

    void Click(QPoint at)
    {
        x.moveTo(at);
        x.click();
    }
    void Click(const QWidget *widget) { Click(Centre(widget)); }

    // Two clicks the given time apart, each held a little as a finger does,
    // the program running meanwhile.
    void DoubleClick(const QWidget *widget, int intervalMs)
    {
        x.moveTo(Centre(widget));
        for (int i = 0; i < 2; ++i) {
            if (i)
                QTest::qWait(intervalMs);
            x.buttonDown();
            QTest::qWait(15);
            x.buttonUp();
        }
    }

    // A right click over the scan box, then a click on the item.
    void ChooseFromMenu(QAction *item)
    {
        Activate(form.get());
        x.moveTo(Centre(form->ScanList));
        x.click(3);
        QMenu *menu = form->PopupMenu1;
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible() && menu->windowHandle()->isExposed(); }));
        Click(menu->mapToGlobal(menu->actionGeometry(item).center()));
        ASSERT_TRUE(WaitUntil([&] { return !menu->isVisible(); }));
    }

    void Type(const QString &text)
    {
        x.type(text);
        QTest::qWait(50);
    }

    // The editor's window as the X server has it: mapped and where.
    QRect OnScreen(const QWidget *window) const
    {
        return x.findWindow(window->windowTitle()) ? x.geometry(window->winId()) : QRect();
    }

    qtxtest::XClient x{qEnvironmentVariable("DISPLAY")};
};

// The second press reaches the open list as a double click on it; the editor
// opens, the list shuts and stays shut, the box keeps its pick; Escape
// closes the editor as its close button does.
TEST_F(EditorsOnXServer, DoubleClicksOnFilledBoxesOpenTheEditorsAndEscapeClosesThem)
{
    form->ScanList->setCurrentIndex(1);
    form->MScanList->setCurrentIndex(0);
    struct Case {
        QComboBox *box;
        QWidget *editor;
    };
    for (const Case &c : {Case{form->ScanList, &scanEdit}, Case{form->MScanList, &mscanEdit}}) {
        for (const int intervalMs : {40, 250}) {
            SCOPED_TRACE(c.box->objectName().toStdString() + " " + std::to_string(intervalMs) + " ms");
            const int pick = c.box->currentIndex();
            Activate(form.get());
            DoubleClick(c.box, intervalMs);
            ASSERT_TRUE(WaitUntil([&] { return c.editor->isVisible() && c.editor->isActiveWindow(); }));
            QTest::qWait(QApplication::doubleClickInterval()); // time for a list to open again
            EXPECT_FALSE(c.box->view()->isVisible());
            EXPECT_TRUE(c.editor->isActiveWindow());
            EXPECT_EQ(c.box->currentIndex(), pick);

            x.key("Escape");
            ASSERT_TRUE(WaitUntil([&] { return !c.editor->isVisible(); }));
            EXPECT_EQ(c.box->currentIndex(), pick); // Close ran: the box kept its pick
        }
    }
    // A single click only opens the list.
    Activate(form.get());
    Click(form->ScanList);
    ASSERT_TRUE(WaitUntil([&] { return form->ScanList->view()->isVisible(); }));
    QTest::qWait(QApplication::doubleClickInterval());
    EXPECT_FALSE(scanEdit.isVisible());
    x.key("Escape");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The list takes the focus on show and with it a current row, which is no
// selection: the fields keep what they held, Insert appends, Update does
// nothing.
TEST_F(EditorsOnXServer, EditorsOpenWithNoRowSelectedAndTheFieldsAsTheyWere)
{
    ChooseFromMenu(form->N3);
    ASSERT_TRUE(WaitUntil([&] { return memEdit.isActiveWindow() && memEdit.ListBox1->hasFocus(); }));
    QTest::qWait(100);
    EXPECT_EQ(memEdit.Model().Selected(), -1);
    EXPECT_TRUE(memEdit.Edit1->text().isEmpty());
    EXPECT_TRUE(memEdit.ListBox1->selectionModel()->selectedIndexes().isEmpty());

    Click(memEdit.Edit1);
    Type("wwv");
    Click(memEdit.Edit2);
    Type("10000000");
    Click(memEdit.Button8); // Update: no row selected, nothing changes
    Click(memEdit.Button3); // Insert: appended, no row selected
    ASSERT_TRUE(WaitUntil([&] { return memEdit.Model().List().count() == 3; }));
    EXPECT_EQ(memEdit.Model().List().line(2), QByteArray("wwv=1000000000"));
    EXPECT_EQ(memEdit.Model().List().line(0), QByteArray("001=0705000020"));
    EXPECT_EQ(memEdit.Model().Selected(), -1);

    // Shown again, the fields hold what they held.
    Click(memEdit.Button4);
    ASSERT_TRUE(WaitUntil([&] { return !memEdit.isVisible(); }));
    ChooseFromMenu(form->N3);
    ASSERT_TRUE(WaitUntil([&] { return memEdit.isActiveWindow(); }));
    QTest::qWait(100);
    EXPECT_EQ(memEdit.Model().Selected(), -1);
    EXPECT_EQ(memEdit.Edit1->text(), "wwv");
    EXPECT_EQ(memEdit.Edit2->text(), "10000000");
    x.key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !memEdit.isVisible(); }));

    ChooseFromMenu(form->N4);
    ASSERT_TRUE(WaitUntil([&] { return scanEdit.isActiveWindow() && scanEdit.ListBox1->hasFocus(); }));
    QTest::qWait(100);
    EXPECT_EQ(scanEdit.Model().Selected(), -1);
    EXPECT_TRUE(scanEdit.Edit2->text().isEmpty());
    // A key press in the list selects, as a click does.
    x.key("Down");
    ASSERT_TRUE(WaitUntil([&] { return scanEdit.Model().Selected() >= 0; }));
    EXPECT_EQ(scanEdit.Edit1->text(), scanEdit.Model().Rows().Text(scanEdit.Model().Selected()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A character Shift-JIS cannot hold never gets into a field: the key is
// refused with a tip naming the field and the character, and the rest goes
// on: typing, a click on a row, Enter for the default button (Add). The
// scan-range editor refuses a stop frequency past eight digits.
TEST_F(EditorsOnXServer, UnencodableKeysAreRefusedAsTypedAndEnterAddsTheEntry)
{
    ChooseFromMenu(form->N3);
    ASSERT_TRUE(WaitUntil([&] { return memEdit.isActiveWindow(); }));
    Click(memEdit.Edit1);
    Type("ab");
    x.typeUnbound(QChar(0x00E4), [] { QTest::qWait(150); }); // a-umlaut: not in Shift-JIS
    ASSERT_TRUE(x.error().isEmpty()) << x.error().toStdString();
    const auto *tip = memEdit.findChild<QLabel *>(QStringLiteral("RefusalTip"));
    ASSERT_TRUE(tip);
    ASSERT_TRUE(WaitUntil([&] { return tip->isVisible(); }));
    EXPECT_TRUE(tip->text().contains(QStringLiteral("名称"))) << tip->text().toStdString();
    EXPECT_TRUE(tip->text().contains(QChar(0x00E4))) << tip->text().toStdString();
    EXPECT_EQ(memEdit.Edit1->text(), "ab");
    Type("c");
    EXPECT_EQ(memEdit.Edit1->text(), "abc");

    // A click on a row shows it.
    const QListView *list = memEdit.ListBox1;
    Click(list->viewport()->mapToGlobal(list->visualRect(list->model()->index(1, 0)).center()));
    ASSERT_TRUE(WaitUntil([&] { return memEdit.Model().Selected() == 1; }));
    EXPECT_EQ(memEdit.Edit1->text(), "NHK");
    EXPECT_EQ(memEdit.Edit2->text(), "09650000");

    // Enter in a field is Add.
    Click(memEdit.Edit1);
    x.key("End");
    Type("2");
    x.key("Return");
    ASSERT_TRUE(WaitUntil([&] { return memEdit.Model().List().count() == 3; }));
    EXPECT_EQ(memEdit.Model().List().line(2), QByteArray("NHK2=0965000034"));
    x.key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !memEdit.isVisible(); }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The scan range: a stop past eight digits is refused, naming the field.
    ChooseFromMenu(form->N4);
    ASSERT_TRUE(WaitUntil([&] { return scanEdit.isActiveWindow(); }));
    Click(scanEdit.Edit1);
    Type("bad");
    Click(scanEdit.Edit2);
    Type("5");
    Click(scanEdit.Edit3);
    Type("99999999999");
    x.key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !messages.isEmpty(); }));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("停止周波数"))) << messages.first().toStdString();
    EXPECT_EQ(scanEdit.Model().List().count(), 2);
    // Put right, Enter adds it.
    x.key("BackSpace");
    x.key("BackSpace");
    x.key("BackSpace");
    x.key("Return");
    ASSERT_TRUE(WaitUntil([&] { return scanEdit.Model().List().count() == 3; }));
    EXPECT_EQ(scanEdit.Model().List().line(2), QByteArray("bad=000000050099999999"));
    x.key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !scanEdit.isVisible(); }));
}

// Import opens the memory editor beside the memory-scan editor, wholly on the
// screen; an editor the user minimized comes back from the menu and from a
// double click.
TEST_F(EditorsOnXServer, ImportPlacesTheMemoryEditorBesideAndMinimizedEditorsComeBack)
{
    ChooseFromMenu(form->N5);
    ASSERT_TRUE(WaitUntil([&] { return mscanEdit.isActiveWindow(); }));
    Click(mscanEdit.Button5);
    ASSERT_TRUE(WaitUntil([&] { return memEdit.isVisible() && !OnScreen(&memEdit).isEmpty(); }));
    const QRect screen = memEdit.screen()->availableGeometry();
    const QRect groups = OnScreen(&mscanEdit);
    const QRect memories = OnScreen(&memEdit);
    EXPECT_FALSE(memories.intersects(groups));
    EXPECT_TRUE(screen.contains(memories));
    const bool right = memories.left() > groups.right(), left = memories.right() < groups.left();
    EXPECT_TRUE(right || left || memories.top() > groups.bottom()); // right, else left, else below
    EXPECT_TRUE(memEdit.ExportButton->isVisible());

    // Minimized, then chosen from the menu.
    x.iconify(memEdit.winId());
    ASSERT_TRUE(WaitUntil([&] { return memEdit.isMinimized() && OnScreen(&memEdit).isEmpty(); }));
    ChooseFromMenu(form->N3);
    ASSERT_TRUE(WaitUntil([&] { return !memEdit.isMinimized() && !OnScreen(&memEdit).isEmpty(); }));
    EXPECT_TRUE(memEdit.ExportButton->isVisible()); // the same opening: still in export mode

    // Minimized, then a double click on its box.
    x.key("Escape");
    ChooseFromMenu(form->N4);
    ASSERT_TRUE(WaitUntil([&] { return !OnScreen(&scanEdit).isEmpty(); }));
    x.iconify(scanEdit.winId());
    ASSERT_TRUE(WaitUntil([&] { return scanEdit.isMinimized() && OnScreen(&scanEdit).isEmpty(); }));
    Activate(form.get());
    DoubleClick(form->ScanList, 120);
    ASSERT_TRUE(WaitUntil([&] { return !scanEdit.isMinimized() && !OnScreen(&scanEdit).isEmpty(); }));
    QTest::qWait(QApplication::doubleClickInterval());
    EXPECT_FALSE(form->ScanList->view()->isVisible());
}

// The group field carries its label; Enter in it is Add group, whose
// question carries the editor's title; Enter in the entry's fields is Add
// entry.
TEST_F(EditorsOnXServer, GroupFieldHasItsLabelAndItsQuestionTheEditorsTitle)
{
    ChooseFromMenu(form->N5);
    ASSERT_TRUE(WaitUntil([&] { return mscanEdit.isActiveWindow(); }));
    const QLabel *label = nullptr;
    for (const QLabel *l : mscanEdit.findChildren<QLabel *>())
        if (l->buddy() == mscanEdit.Edit3)
            label = l;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("グループ"));
    EXPECT_TRUE(label->isVisible());

    // A click on 001:VOLMET puts it in the field; Enter adds it again after
    // the question, answered No with its key.
    const QListView *groups = mscanEdit.ListBox1;
    Click(groups->viewport()->mapToGlobal(groups->visualRect(groups->model()->index(1, 0)).center()));
    ASSERT_TRUE(WaitUntil([&] { return mscanEdit.Edit3->text() == "001:VOLMET"; }));
    QString title;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !title.isEmpty())
            return;
        title = box->windowTitle();
        x.focus(box->winId());
        x.key("n");
    });
    answer.start();
    Click(mscanEdit.Edit3);
    x.key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !title.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(title, QStringLiteral("メモリースキャンの編集"));
    EXPECT_EQ(mscanEdit.Model().Groups().Count(), 2); // No: nothing added

    // Enter in the entry's fields is Add entry.
    Click(mscanEdit.Edit1);
    Type("kbs");
    Click(mscanEdit.Edit2);
    Type("6055000");
    x.key("Return");
    ASSERT_TRUE(WaitUntil([&] { return mscanEdit.Model().Entries().count() == 2; }));
    const QByteArray added = mscanEdit.Model().Entries().line(1);
    EXPECT_TRUE(added.startsWith("kbs=06055000")) << added.constData();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
