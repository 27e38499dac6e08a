// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, its context menu, the double clicks that open
// the editors, and the memory combo's rule that typing never selects.
#include "AppTestSupport.h"

#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "serial/Setting.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <climits>
#include <memory>

namespace {

// Checks the main window through its real widgets: places, captions, the context menu, and mouse
// and key events sent to the controls. Each test gets a fresh form over a temporary program
// folder, with a serial port that cannot be opened. The form is handed the three editor windows
// the fixture owns, so a menu item or double click shows the very objects whose visibility the
// tests read. The INI file has to be written before the form is built, and the form has to go
// before the editors.
class MainWindowControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port path lies inside the temporary folder, where nothing creates a device, so
        // opening it fails on a machine with real serial ports too.
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + folder.path("no-such-device").toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
        form = std::make_unique<TQTX57MainForm>();
        // Discards reported problems, so no message window turns up among the windows a test looks
        // at.
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        serial.Watch(*form);
        // The form receives plain pointers; the editors stay members of the fixture, which sets
        // how long they live.
        form->SetEditorWindows(&memEdit, &scanEdit, &mscanEdit);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, which would take the editors away
        // while the form still points to them. Ending the form here turns that order round.
        form.reset();
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
    TMemEditForm memEdit;
    TSCANForm scanEdit;
    TMScanForm mscanEdit;
};

TEST_F(MainWindowControls, ControlsSitAtTheirDesignPlaces)
{
    // A geometry is relative to the parent, so both are compared: DSP7 at (30, 15) in a panel at
    // (17, 11) stands at (47, 26) on the background. A control moved to another parent would
    // otherwise pass with the same numbers.
    struct Place {
        QWidget *control;
        QWidget *parent;
        QRect geometry;
    };
    const Place places[] = {
        {form->qvButton1, form.get(), {0, 0, 794, 162}},
        {form->frequency_panel, form->qvButton1, {17, 11, 369, 96}},
        {form->DSP7, form->frequency_panel, {30, 15, 45, 73}},
        {form->DSP4, form->frequency_panel, {168, 15, 45, 73}},
        {form->DSP1, form->frequency_panel, {306, 15, 45, 73}},
        {form->qvButton10, form->frequency_panel, {113, 63, 12, 12}},
        {form->qvButton7, form->frequency_panel, {253, 63, 12, 12}},
        {form->Mode_Selector, form->qvButton1, {392, 5, 85, 145}},
        {form->BandWidth_Selector, form->qvButton1, {483, 6, 85, 145}},
        {form->ScanList, form->qvButton1, {574, 11, 136, 28}},
        {form->MScanList, form->qvButton1, {574, 43, 136, 28}},
        {form->MemList, form->qvButton1, {69, 121, 183, 28}},
        {form->Scan_Button, form->qvButton1, {716, 13, 65, 26}},
        {form->MScan_Button, form->qvButton1, {716, 45, 65, 26}},
        {form->SpinEdit1, form->qvButton1, {716, 77, 41, 22}},
        {form->SETButton, form->qvButton1, {645, 123, 65, 26}},
        {form->tune_button, form->qvButton1, {716, 123, 65, 26}},
        {form->QTX57_connect_button, form->qvButton1, {574, 123, 65, 26}},
        {form->MW_Button, form->qvButton1, {260, 123, 44, 26}},
        {form->DEL_Button, form->qvButton1, {309, 123, 44, 26}},
    };
    for (const Place &p : places) {
        EXPECT_EQ(p.control->parentWidget(), p.parent) << p.control->objectName().toStdString();
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
    }
    EXPECT_EQ(form->Label1->pos(), QPoint(635, 82));
    EXPECT_EQ(form->Label2->pos(), QPoint(763, 87));
    EXPECT_EQ(form->size(), QSize(794, 162));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // Passes when both hint bits are clear; either one alone makes the masked value non-zero.
    EXPECT_FALSE(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
}

// Reads the captions from the radio buttons themselves, so the test sees what is on screen, in
// index order.
QStringList ItemTexts(const TRadioGroup *group)
{
    QStringList texts;
    for (int i = 0; i < group->Count(); ++i)
        texts.append(group->Button(i)->text());
    return texts;
}

// The receiver's names as the main window and the editors show them.
TEST_F(MainWindowControls, RadioGroupsCarryTheReceiversNames)
{
    // The position in the list is the group's item index, so the order matters as much as the
    // words: 0 is LSB and 5 is FAX. The bandwidth groups are parallel too: index 4 reads "12KHz"
    // in the main window and "AUX" in the editors.
    const QStringList modes{"LSB", "USB", "CW", "DSB", "FSK", "FAX"};
    const QStringList kiloHertz{"0.3", "1", "3", "6", "AUX"};
    const struct {
        const TRadioGroup *group;
        const char *title;
        QStringList items;
    } groups[] = {
        {form->Mode_Selector, "MODE", modes},
        {form->BandWidth_Selector, "BANDWIDTH", {"300Hz", "1KHz", "3KHz", "6KHz", "12KHz"}},
        {memEdit.ModeRadioGroup, "MODE", modes},
        {memEdit.BWRadioGroup, "BandWidth KHz", kiloHertz},
        {scanEdit.ModeRadioGroup, "MODE", modes},
        {scanEdit.BWRadioGroup, "BandWidth KHz", kiloHertz},
        {mscanEdit.ModeRadioGroup, "MODE", modes},
        {mscanEdit.BWRadioGroup, "BandWidth KHz", kiloHertz},
    };
    for (const auto &g : groups) {
        EXPECT_EQ(g.group->title(), QString::fromLatin1(g.title)) << g.group->objectName().toStdString();
        EXPECT_EQ(ItemTexts(g.group), g.items) << g.group->objectName().toStdString();
    }
}

TEST_F(MainWindowControls, ButtonsCarryTheirCaptionsAndLooks)
{
    // The background and the display panel show no name caption over the face.
    EXPECT_EQ(form->qvButton1->CaptionA()->Caption(), QByteArray());
    EXPECT_EQ(form->frequency_panel->CaptionA()->Caption(), QByteArray());
    // The digit cells show the stored 0 Hz at once, not their design captions.
    EXPECT_EQ(form->DSP7->CaptionA()->Caption(), QByteArray(" "));
    // A blank digit cell holds one space, not an empty caption.
    EXPECT_EQ(form->DSP3->CaptionA()->Caption(), QByteArray(" "));
    EXPECT_EQ(form->qvButton10->CaptionA()->Caption(), QByteArray("\x81\x45")); // "・"
    EXPECT_FALSE(form->qvButton7->isEnabled());

    for (TqvButton *toggle : {form->Scan_Button, form->MScan_Button, form->SETButton, form->tune_button}) {
        EXPECT_TRUE(toggle->Alternative()) << toggle->objectName().toStdString();
        EXPECT_EQ(toggle->GroupIndex(), 1);
        EXPECT_EQ(toggle->Led_Size(), 6);
        EXPECT_EQ(toggle->ButtonStyle(), bsRoundRect);
    }
    for (TqvButton *momentary : {form->MW_Button, form->DEL_Button}) {
        EXPECT_FALSE(momentary->Alternative());
        EXPECT_EQ(momentary->Led_Size(), 0);
        EXPECT_EQ(momentary->GroupIndex(), 1);
    }
    EXPECT_EQ(form->MW_Button->GradBeginColor(), 8700415);
    EXPECT_EQ(form->tune_button->PsColor(), 12632256);
    // The connect button stays out of group 1, to which the six buttons checked above belong.
    EXPECT_EQ(form->QTX57_connect_button->GroupIndex(), 0);
    EXPECT_TRUE(form->QTX57_connect_button->Chg_text());
    EXPECT_EQ(form->QTX57_connect_button->On_textA(), QByteArray("\x90\xda\x91\xb1\x8d\xcf")); // "接続済"
    EXPECT_EQ(form->QTX57_connect_button->Off_textA(), QByteArray("\x90\xda\x91\xb1"));        // "接続"
    // Cells are numbered from 1, not from 0.
    for (int cell = 1; cell <= 7; ++cell) {
        EXPECT_FALSE(form->DSP(cell)->Activate());
        EXPECT_FALSE(form->DSP(cell)->HasFocus());
        EXPECT_TRUE(form->DSP(cell)->ParentColor());
    }
    // The spin box takes the full int range, so the widget itself cuts off no value; code that
    // uses the value cannot count on a limit here.
    EXPECT_EQ(form->SpinEdit1->minimum(), INT_MIN);
    EXPECT_EQ(form->SpinEdit1->maximum(), INT_MAX);
}

TEST_F(MainWindowControls, ContextMenuHoldsItsItemsInOrder)
{
    // Both lists are filled in one pass, so the same position in each is the same entry.
    // Separators have object names as well, and a separator's caption is entered as "-"; one that
    // moves therefore changes both lists.
    QStringList names, captions;
    for (QAction *action : form->PopupMenu1->actions()) {
        names.append(action->objectName());
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(names, (QStringList{"N1", "N7", "N3", "N4", "N5", "N12", "N13", "N14", "N15", "N6", "N8", "N30", "N9", "N2", "N10", "N11", "N20"}));
    EXPECT_EQ(captions, (QStringList{"シリアルポートの設定", "-", "メモリーの編集", "スキャン・データの編集",
                                     "メモリースキャンの編集", "放送スケジュール", "受信ログに記録", "受信ログ", "リモート操作...", "-",
                                     "マウスホイール反転", "言語 (Language)", "-",
                                     "プログラムを終了する", "-", "rigctld互換サーバー (127.0.0.1:4532)",
                                     "flrig互換サーバー (127.0.0.1:12345)"}));
    EXPECT_TRUE(form->N8->isCheckable());
    EXPECT_TRUE(form->N11->isCheckable());
    EXPECT_FALSE(form->N11->isChecked());

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QPoint at(200, 140);
    // The event carries the point twice, in the background's own coordinates and on the screen,
    // because it is built by hand and Qt does not fill in the second.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form->qvButton1->mapToGlobal(at));
    QApplication::sendEvent(form->qvButton1, &event); // the background passes it on to the window
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    // An open popup holds the mouse and keyboard, so it is put away before the window closes.
    form->PopupMenu1->hide();
    form->close();
}

TEST_F(MainWindowControls, MenuItemsAndDoubleClicksShowTheirWindows)
{
    form->N1->trigger();
    TSettingForm *settingForm = form->SettingForm();
    EXPECT_TRUE(settingForm->isVisible());
    form->N3->trigger();
    EXPECT_TRUE(memEdit.isVisible());
    form->N4->trigger();
    EXPECT_TRUE(scanEdit.isVisible());
    form->N5->trigger();
    EXPECT_TRUE(mscanEdit.isVisible());
    // The casts give the braced list one element type; four different pointer classes would not
    // deduce. Hiding the windows first means that a visible editor further down was opened by its
    // double click and not left over from the menu.
    for (QWidget *window : {static_cast<QWidget *>(settingForm), static_cast<QWidget *>(&memEdit),
                            static_cast<QWidget *>(&scanEdit), static_cast<QWidget *>(&mscanEdit)})
        window->hide();

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The memory combo is editable, so its line edit covers the text area and is what a real click
    // hits. The two scan boxes take the click themselves.
    QTest::mouseDClick(form->MemList->lineEdit(), Qt::LeftButton);
    EXPECT_TRUE(memEdit.isVisible());
    QTest::mouseDClick(form->ScanList, Qt::LeftButton);
    EXPECT_TRUE(scanEdit.isVisible());
    QTest::mouseDClick(form->MScanList, Qt::LeftButton);
    EXPECT_TRUE(mscanEdit.isVisible());
    // The setting window was hidden with the others and has no double click, so it must still be
    // hidden.
    EXPECT_FALSE(settingForm->isVisible());
    form->close();
}

TEST_F(MainWindowControls, ShowingTheWindowConnectsOnceItIsOnScreen)
{
    form->show();
    // Directly after show() the title ends at the colon: no connect attempt has reported yet. The
    // result arrives once the event loop runs, which is why the next check waits for it.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QTX57 CONTROLLER V1.21: "));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle().endsWith(QStringLiteral("接続準備ができません")); }));
    form->close();
}

TEST_F(MainWindowControls, QuitItemClosesTheWindowAndWritesTheFiles)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->N2->trigger();
    EXPECT_FALSE(form->isVisible());
    // SetUp writes neither of these files, so finding them shows that the menu item went through
    // the same saving as a close.
    EXPECT_TRUE(folder.exists("QTX57_controller.ini"));
    EXPECT_TRUE(folder.exists("MGroupList.def"));
}

TEST_F(MainWindowControls, TypingIntoTheMemoryComboNeverSelectsAnItem)
{
    form->Core().AppendLine(TListId::Memories, "A=0705000020");
    form->Core().AppendLine(TListId::Memories, "B=1420000011");
    QLineEdit *edit = form->MemList->lineEdit();
    // Starts from an empty field, so the key click below makes the text exactly "B".
    edit->clear();
    // "B" is the exact name of the second item. A stock editable QComboBox would select that item
    // on Return; here the index stays -1, no item is added, and the text alone is kept.
    QTest::keyClicks(edit, "B");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form->MemList->currentIndex(), -1);
    EXPECT_EQ(form->MemList->count(), 2);
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("B"));
    EXPECT_EQ(form->MemListText(), QByteArray("B"));

    // From index -1 the Down key goes to row 0, and the item's name takes the place of the typed
    // "B".
    QTest::keyClick(form->MemList, Qt::Key_Down); // an arrow key selects
    EXPECT_EQ(form->MemList->currentIndex(), 0);
    EXPECT_EQ(form->MemListText(), QByteArray("A"));

    // A character that cp932 cannot hold is refused, not dropped later.
    edit->end(false);
    // Built by hand with key code 0, so the line edit has nothing but the event's text to go by.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u20ac")); // "€" has no cp932 form
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("A"));
    QKeyEvent fits(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00b1")); // "±" has one
    QApplication::sendEvent(edit, &fits);
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("A\u00b1"));
    // Two characters become three bytes: "A" is one byte and the sign is the pair 81 7D in cp932.
    EXPECT_EQ(form->MemListText(), QByteArray("A\x81\x7d"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return); // "A" again, but typed: still no selection change
    // Index 0 was set by the arrow key; typing, erasing and Return have left it as it was.
    EXPECT_EQ(form->MemList->currentIndex(), 0);
}

} // namespace
