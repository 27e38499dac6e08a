// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls with their design places, sizes, colours and
// fonts. Every control is made parent first, then its properties, so a panel
// button's first parent sets its name caption before a design caption replaces it.
#include "app/QTX57Main.h"

#include "app/DesignFonts.h"

#include "app/Cp932Validator.h"
#include "core/LineListModel.h"
#include "app/TransceiverLink.h"
#include "common/Cp932.h"
#include "common/Receiver.h"
#include "widgets/TRadioGroup.h"
#include "widgets/TqvButton.h"
#include <QAction>
#include <QComboBox>
#include <cstdio>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <climits>

namespace {

const QString kMeiryo = QStringLiteral("メイリオ");
const QString kTahoma = QStringLiteral("Tahoma");
const QString kArial = QStringLiteral("Arial");

constexpr TColor kPanelGray = 5131854;       // (78, 78, 78)
constexpr TColor kToggleGradBegin = 12632256; // (192, 192, 192)
constexpr TColor kToggleGradEnd = 6118749;    // (93, 93, 93)
// A TColor number holds red in its low byte, then green, then blue: 11776255 is 0xB3B0FF, so red
// is 0xFF (255), green 0xB0 (176) and blue 0xB3 (179).
constexpr TColor kPushedGradBegin = 11776255; // (255, 176, 179)
constexpr TColor kPushedGradEnd = 1179788;    // (140, 0, 18)
constexpr TColor kLampOn = 7697919;           // (255, 117, 117)
constexpr TColor kCyan = RgbColor(0, 255, 255);
constexpr TColor kMomentaryPushed = 8421504;  // (128, 128, 128)

// Button captions take cp932 bytes. A text with a character outside cp932 gives an empty caption,
// which matters for translated texts as well.
QByteArray Sjis(const QString &text)
{
    return cp932::fromUnicode(text).value_or(QByteArray());
}

// The place is relative to the parent, which also owns the button. The name passed here shows as
// the caption until the caller sets another.
TqvButton *MakeButton(const char *name, QWidget *parent, int left, int top, int width, int height)
{
    auto *button = new TqvButton(QString::fromLatin1(name), parent);
    button->setGeometry(left, top, width, height);
    return button;
}

// Display cells take no focus and have no click handler.
void MakeInert(TqvButton *button)
{
    button->SetActivate(false);
    button->SetHasFocus(false);
    button->SetTabStop(false);
}

// The common look that the window's push buttons start from; callers change single properties
// afterwards, so this call has to come before their own settings. The caption is passed on as
// bytes, without conversion.
void ApplyToggleLook(TqvButton *button, const char *caption)
{
    button->SetButtonStyle(bsRoundRect);
    button->SetColor(clBlack);
    button->SetFont(DesignFont(kMeiryo, -12));
    button->SetFontColor(clWhite);
    button->SetGradation(true);
    button->SetGradBeginColor(kToggleGradBegin);
    button->SetGradEndColor(kToggleGradEnd);
    button->SetCaptionTop(5);
    button->SetCaptionVertCenter(false);
    // Alternative makes the button keep its pushed state between clicks, and handlers then read
    // that state with Push().
    button->SetAlternative(true);
    button->SetPsFont(DesignFont(kMeiryo, -12));
    button->SetPsFontColor(clWhite);
    button->SetPsGradBeginColor(kPushedGradBegin);
    button->SetPsGradEndColor(kPushedGradEnd);
    button->SetPsColor(clBlack);
    button->SetGroupIndex(1);
    button->SetLed_Size(6);
    button->SetLed_OnColor(kLampOn);
    button->SetLed_OffColor(kCyan);
    button->CaptionA()->SetCaption(caption);
}

void ApplyMomentaryLook(TqvButton *button, const char *caption)
{
    // The toggle look goes first because it sets the same properties: called after the lines
    // below, it would bring back the toggling, the lamp and the red pushed gradient.
    ApplyToggleLook(button, caption);
    button->SetAlternative(false);
    button->SetLed_Size(0);
    // Both ends of the pushed gradient get the same colour, so the pressed face is a flat gray.
    button->SetPsGradBeginColor(kMomentaryPushed);
    button->SetPsGradEndColor(kMomentaryPushed);
}

void SetWhiteText(QWidget *widget)
{
    // The palette is copied, changed in two roles and set again, so the widget's other colours
    // stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    widget->setPalette(palette);
}

// Rows of the combo boxes' lists have the design item height.
constexpr int kComboItemHeight = 20;

// Gives the rows of a combo box's list one height whatever their text or font; the width still
// comes from the standard delegate.
class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

// Builds a combo box over one of the core's list models. The box does not own the model, which
// must outlive it. The steps that need the line edit come last, since a box has one only after
// setEditable(true).
QComboBox *MakeComboBox(const char *name, QWidget *parent, int left, int top, bool editable,
                        TLineListModel *model)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The items are the core's list: the box follows it row by row.
    combo->setModel(model);
    // The place and the size common to the boxes; BuildComboBoxes widens the memory box
    // afterwards.
    combo->setGeometry(left, top, 136, 28);
    combo->setFont(DesignFont(kMeiryo, -13));
    QPalette palette = combo->palette();
    const QColor gray = ColorFromValue(kPanelGray);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, gray);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, Qt::white);
    combo->setPalette(palette);
    // Large lists: the size never depends on the items, and the list view
    // need not measure every row.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    // view() returns the abstract item view type, so the cast finds out whether the list view's
    // settings apply; another kind of view would keep its own row sizes.
    if (auto *view = qobject_cast<QListView *>(combo->view())) {
        // Uniform sizes let the view measure one row and use the result for the rest. That holds
        // here because the delegate set below gives one height to the rows.
        view->setUniformItemSizes(true);
        // setItemDelegate takes no ownership, so the view is also made the delegate's parent and
        // destroys it.
        view->setItemDelegate(new TFixedRowDelegate(kComboItemHeight, view));
    }
    combo->setEditable(editable);
    if (editable) {
        // Typed text never adds or selects an item: no completion, no
        // insertion, and Enter does not look the text up among the items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A new editable box brings a completer of its own, which would finish typed text from the
        // items; this has to follow setEditable.
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(true);
        // The combo looks the edited text up among its items when editing
        // finishes (Enter, focus leaving) and selects the match; cut that off.
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    }
    return combo;
}

QLabel *MakeLabel(const char *name, const QString &text, QWidget *parent, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(DesignFont(kTahoma, -11));
    SetWhiteText(label);
    // The size depends on the font, so the label is measured after setFont; move then changes the
    // place and keeps that size.
    label->adjustSize();
    label->move(left, top);
    return label;
}

// A caption of "-" makes a separator. It gets an object name like the other items, so it can be
// found in the same way.
QAction *MakeMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Makes the background button first, since the builders below place their controls on it. The
// control pointers are null until this has run, so ConnectHandlers must come after it. The
// builders read the core's models and timers, so the core must exist by then.
void TQTX57MainForm::BuildControls()
{
    setFont(DesignFont(kTahoma, -11));
    // CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
    // button named here; there is no button to maximize a face of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);

    qvButton1 = MakeButton("qvButton1", this, 0, 0, kClientWidth, kClientHeight);
    qvButton1->SetButtonStyle(bsFlatNoFrame);
    qvButton1->SetGradation(false);
    qvButton1->SetColor(kPanelGray);
    qvButton1->SetCaptionTop(125);
    qvButton1->SetCaptionVertCenter(false);
    MakeInert(qvButton1);
    // The first parent gave it its name as caption; the face shows none.
    qvButton1->CaptionA()->SetCaption(QByteArray());

    BuildFrequencyPanel();
    BuildSelectors();
    BuildComboBoxes();
    BuildScanControls();
    BuildButtons();
    BuildTimersAndMenu();
}

// Builds the black display, its seven digit cells and the two dots that group them. The cells are
// children of the display, so their places count from its corner.
void TQTX57MainForm::BuildFrequencyPanel()
{
    frequency_panel = MakeButton("frequency_panel", qvButton1, 17, 11, 369, 96);
    frequency_panel->SetButtonStyle(bsRoundRect);
    frequency_panel->SetGradation(false);
    frequency_panel->SetColor(clBlack);
    frequency_panel->SetFont(DesignFont(kMeiryo, -60));
    frequency_panel->SetFontColor(clWhite);
    frequency_panel->SetCaptionTop(10);
    MakeInert(frequency_panel);
    // Its name caption would show as stray glyphs behind the digit cells.
    frequency_panel->CaptionA()->SetCaption(QByteArray());

    // Left to right: DSP7 (10 MHz) ... DSP1 (10 Hz).
    static constexpr const char *kNames[] = {"DSP7", "DSP6", "DSP5", "DSP4", "DSP3", "DSP2", "DSP1"};
    static constexpr const char *kSteps[] = {"10 MHz", "1 MHz", "100 kHz", "10 kHz", "1 kHz", "100 Hz", "10 Hz"};
    frequency_panel->setAccessibleName(tr("周波数"));
    // The pointers stand in the same order as kNames and kSteps, so one index picks a cell's name,
    // its step and its member. A change of order has to be made in the three arrays together.
    TqvButton **const fields[] = {&DSP7, &DSP6, &DSP5, &DSP4, &DSP3, &DSP2, &DSP1};
    for (int i = 0; i < 7; ++i) {
        // Cells are 45 wide at a pitch of 46, which leaves one pixel between them: DSP7 starts at
        // 30, DSP6 at 76, and DSP1 at 30 + 46 * 6 = 306, ending at 351 within the display's 369.
        TqvButton *cell = MakeButton(kNames[i], frequency_panel, 30 + 46 * i, 15, 45, 73);
        cell->SetButtonStyle(bsFlatNoFrame);
        cell->SetGradation(false);
        cell->SetParentColor(true);
        cell->SetFont(DesignFont(kArial, -61));
        cell->SetFontColor(clWhite);
        cell->SetCaptionTop(0);
        cell->SetCaptionVertCenter(false);
        MakeInert(cell);
        // This replaces the name caption with a design digit, which stands until the real
        // frequency is shown.
        cell->CaptionA()->SetCaption(i == 0 ? "7" : "8");
        // Screen readers hear the digit (its caption) and the step it tunes.
        cell->setAccessibleDescription(tr("%1の桁").arg(QLatin1String(kSteps[i])));
        *fields[i] = cell;
        // The loop runs from left to right while the array is ordered by cell number: i = 0 puts
        // DSP7 at index 6, and DSP(7) reads index 7 - 1 = 6.
        m_cells[size_t(6 - i)] = cell;
    }

    // The dots overlap the cells and are made after them, since a later sibling lies on top in Qt.
    // Made earlier, they would be covered.
    const auto makeDot = [this](const char *name, int left) {
        TqvButton *dot = MakeButton(name, frequency_panel, left, 63, 12, 12);
        dot->SetButtonStyle(bsFlatNoFrame);
        dot->SetGradation(false);
        dot->SetParentColor(true);
        dot->SetEnabled(false);
        dot->SetFont(DesignFont(kTahoma, -16));
        dot->SetFontColor(clWhite);
        dot->CaptionA()->SetCaption(Sjis(tr("・")));
        dot->SetCaptionTop(-2);
        dot->SetCaptionLineSpace(0);
        MakeInert(dot);
        return dot;
    };
    // Covers 113 to 125, across the border at 122 between DSP6 and DSP5, and so parts MHz from
    // kHz.
    qvButton10 = makeDot("qvButton10", 113);
    // Covers 253 to 265, across the border at 260 between DSP3 and DSP2, and so parts the kHz
    // digits from the 100 Hz and 10 Hz ones.
    qvButton7 = makeDot("qvButton7", 253);
}

void TQTX57MainForm::BuildSelectors()
{
    const auto makeGroup = [this](const char *name, const char *title, const QStringList &items,
                                  int left, int top) {
        auto *group = new TRadioGroup(qvButton1);
        group->setObjectName(QString::fromLatin1(name));
        group->setGeometry(left, top, 85, 145);
        group->setTitle(QString::fromLatin1(title));
        group->setFont(DesignFont(kMeiryo, -11));
        SetWhiteText(group);
        // The items go in before the index, since index 0 refers to the first of them.
        group->SetItems(items);
        group->SetItemIndex(0);
        return group;
    };
    Mode_Selector = makeGroup("Mode_Selector", "MODE", receiver::Texts(receiver::ModeNames), 392, 5);
    BandWidth_Selector = makeGroup("BandWidth_Selector", "BANDWIDTH", receiver::Texts(receiver::BandwidthNames),
                                   483, 6);
}

void TQTX57MainForm::BuildComboBoxes()
{
    // The scan range and group boxes are not editable: the user picks a row, and BindChoices hands
    // its number to the core. The memory box takes free text as well.
    ScanList = MakeComboBox("ScanList", qvButton1, 574, 11, false, &m_core.Model(TListId::ScanRanges));
    MScanList = MakeComboBox("MScanList", qvButton1, 574, 43, false, &m_core.Model(TListId::Groups));
    MemList = MakeComboBox("MemList", qvButton1, 69, 121, true, &m_core.Model(TListId::Memories));
    MemList->resize(183, 28);
    // The predicate is true for a text that is in the list already or is the core's own. Such a
    // label may come from bytes that are not valid cp932; MemListShownBytes returns its original
    // bytes instead of encoding the text. The box is made the validator's parent because
    // setValidator takes no ownership.
    MemList->setValidator(new TCp932Validator(MemList, [this](const QString &text) {
        return MemList->findText(text) >= 0 || text == cp932::toUnicode(m_core.MemoryText());
    }));
    MemList->setAccessibleName(tr("メモリー"));
    ScanList->setAccessibleName(tr("スキャン範囲"));
    MScanList->setAccessibleName(tr("メモリースキャンのグループ"));
    // Their double clicks reach the window's application-wide event filter.
}

void TQTX57MainForm::BuildScanControls()
{
    Scan_Button = MakeButton("Scan_Button", qvButton1, 716, 13, 65, 26);
    ApplyToggleLook(Scan_Button, "SCAN");
    Scan_Button->SetOff_textA("SCAN");
    MScan_Button = MakeButton("MScan_Button", qvButton1, 716, 45, 65, 26);
    ApplyToggleLook(MScan_Button, "MSCAN");

    Label1 = MakeLabel("Label1", QStringLiteral("SCAN PERIOD"), qvButton1, 635, 82);
    SpinEdit1 = new QSpinBox(qvButton1);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(716, 77, 41, 22);
    // A QSpinBox goes from 0 to 99 by default and would clamp a longer period from the settings
    // file: 120 would show as 99. With the full int range the box shows the core's value as it is.
    SpinEdit1->setRange(INT_MIN, INT_MAX);
    // A starting value; ShowChoices replaces it with the core's period.
    SpinEdit1->setValue(2);
    SpinEdit1->setAccessibleName(QStringLiteral("SCAN PERIOD"));
    Label2 = MakeLabel("Label2", QStringLiteral("sec"), qvButton1, 763, 87);
}

void TQTX57MainForm::BuildButtons()
{
    SETButton = MakeButton("SETButton", qvButton1, 645, 123, 65, 26);
    ApplyToggleLook(SETButton, "SET");

    tune_button = MakeButton("tune_button", qvButton1, 716, 123, 65, 26);
    // Toggling and the lamp size set here are provisional: ConfigureTuneButton sets both again
    // from the core's link type.
    ApplyToggleLook(tune_button, "TRCV");
    tune_button->SetPsColor(kToggleGradBegin);

    QTX57_connect_button = MakeButton("QTX57_connect_button", qvButton1, 574, 123, 65, 26);
    // The caption is left empty here, because this button changes its text with its state and
    // takes it from the two texts set below.
    ApplyToggleLook(QTX57_connect_button, "");
    QTX57_connect_button->SetGroupIndex(0);
    QTX57_connect_button->SetPsFontColor(kCyan);
    QTX57_connect_button->SetPsGradBeginColor(kMomentaryPushed);
    QTX57_connect_button->SetPsGradEndColor(kMomentaryPushed);
    // The lamp colours differ from the other toggles, where cyan means off: here cyan means on,
    // and red means off.
    QTX57_connect_button->SetLed_OnColor(kCyan);
    QTX57_connect_button->SetLed_OffColor(RgbColor(255, 0, 0));
    QTX57_connect_button->SetChg_text(true);
    QTX57_connect_button->SetOn_textA(Sjis(tr("接続済")));
    QTX57_connect_button->SetOff_textA(Sjis(tr("接続")));
    // The button starts unpushed, so its first caption is the off text. The texts must be set
    // before this line reads one back.
    QTX57_connect_button->CaptionA()->SetCaption(QTX57_connect_button->Off_textA());

    MW_Button = MakeButton("MW_Button", qvButton1, 260, 123, 44, 26);
    ApplyMomentaryLook(MW_Button, "MW");
    // The momentary look has just set the common gray gradient, so MW's own colours have to follow
    // it.
    MW_Button->SetGradBeginColor(8700415); // (255, 193, 132)
    MW_Button->SetGradEndColor(7771);      // (91, 30, 0)
    DEL_Button = MakeButton("DEL_Button", qvButton1, 309, 123, 44, 26);
    ApplyMomentaryLook(DEL_Button, "DEL");
}

void TQTX57MainForm::BuildTimersAndMenu()
{
    // Both timers belong to the core; the window keeps plain pointers to them and must not delete
    // them.
    ReadTimer = m_core.ReadTimer();
    SCANTimer = m_core.ScanTimer();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = MakeMenuItem(PopupMenu1, "N1", tr("シリアルポートの設定"));
    N7 = MakeMenuItem(PopupMenu1, "N7", QStringLiteral("-"));
    N3 = MakeMenuItem(PopupMenu1, "N3", tr("メモリーの編集"));
    N4 = MakeMenuItem(PopupMenu1, "N4", tr("スキャン・データの編集"));
    N5 = MakeMenuItem(PopupMenu1, "N5", tr("メモリースキャンの編集"));
    N12 = MakeMenuItem(PopupMenu1, "N12", tr("放送スケジュール"));
    N13 = MakeMenuItem(PopupMenu1, "N13", tr("受信ログに記録"));
    // Shown beside the menu item; for the key to work while the menu is shut, the action is also
    // added to the window below.
    N13->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    N14 = MakeMenuItem(PopupMenu1, "N14", tr("受信ログ"));
    N14->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    // The keys work with the menu shut too.
    addAction(N13);
    addAction(N14);
    N6 = MakeMenuItem(PopupMenu1, "N6", QStringLiteral("-"));
    N8 = MakeMenuItem(PopupMenu1, "N8", tr("マウスホイール反転"));
    N8->setCheckable(true);
    BuildLanguageMenu();
    N9 = MakeMenuItem(PopupMenu1, "N9", QStringLiteral("-"));
    N2 = MakeMenuItem(PopupMenu1, "N2", tr("プログラムを終了する"));
}

// Wires what the user does to the window's handlers or straight to the core. Changes the core
// makes itself come back through BindCore.
void TQTX57MainForm::ConnectHandlers()
{
    connect(QTX57_connect_button, &TqvButton::OnClick, this, &TQTX57MainForm::QTX57_connect_buttonClick);
    connect(SETButton, &TqvButton::OnClick, this, &TQTX57MainForm::SETButtonClick);
    connect(Mode_Selector, &TRadioGroup::Clicked, &m_core, &TPanelCore::SetMode);
    connect(BandWidth_Selector, &TRadioGroup::Clicked, &m_core, &TPanelCore::SetBandwidth);
    // activated comes from the user's choice and not from setCurrentIndex, so the window can clear
    // or set the box without recalling a memory. It also comes when the same item is picked again,
    // which currentIndexChanged would miss.
    connect(MemList, &QComboBox::activated, this, &TQTX57MainForm::MemListSelect);
    connect(MW_Button, &TqvButton::OnClick, this, &TQTX57MainForm::MW_ButtonClick);
    connect(DEL_Button, &TqvButton::OnClick, this, &TQTX57MainForm::DEL_ButtonClick);
    connect(Scan_Button, &TqvButton::OnClick, this, &TQTX57MainForm::Scan_ButtonClick);
    connect(MScan_Button, &TqvButton::OnClick, this, &TQTX57MainForm::MScan_ButtonClick);
    connect(tune_button, &TqvButton::OnClick, this, &TQTX57MainForm::tune_buttonClick);
    // The second press of a double click flips a toggle button back without a
    // click, after its OnDblClick; once that press is handled, what the button
    // shows holds for the panel too.
    for (TqvButton *toggle : {QTX57_connect_button, SETButton, Scan_Button, MScan_Button, tune_button})
        connect(toggle, &TqvButton::OnDblClick, this, &TQTX57MainForm::ToggleDoubleClicked, Qt::QueuedConnection);
    // The cell number is captured by value, so each connection keeps its own n after the loop has
    // moved on.
    for (int cell = 1; cell <= 7; ++cell) {
        connect(DSP(cell), &TqvButton::OnMouseEnter, this, [this, cell] { DSPMouseEnter(cell); });
        connect(DSP(cell), &TqvButton::OnMouseLeave, this, [this, cell] { DSPMouseLeave(cell); });
    }
    connect(N1, &QAction::triggered, this, &TQTX57MainForm::ShowSettingForm);
    connect(N3, &QAction::triggered, this, &TQTX57MainForm::MemListDblClick);
    connect(N4, &QAction::triggered, this, &TQTX57MainForm::ScanListDblClick);
    connect(N5, &QAction::triggered, this, &TQTX57MainForm::MScanListDblClick);
    connect(N12, &QAction::triggered, this, &TQTX57MainForm::N12Click);
    connect(N13, &QAction::triggered, this, &TQTX57MainForm::N13Click);
    connect(N14, &QAction::triggered, this, &TQTX57MainForm::N14Click);
    // triggered is not emitted by setChecked, so setting the check mark from code does not run
    // N8Click.
    connect(N8, &QAction::triggered, this, &TQTX57MainForm::N8Click);
    // Goes through QWidget::close, so the menu item ends in the same closeEvent as the title bar's
    // close button.
    connect(N2, &QAction::triggered, this, &QWidget::close);
}

// Brings the core back in line after a double click. With SET off, the first press pushes the
// button and its click turns SET on; the second press flips the button back without a click. This
// queued call then reads Push() as false and turns SET off again.
void TQTX57MainForm::ToggleDoubleClicked(TqvButton *button)
{
    // A momentary button keeps no state to pass on. tune_button is one when its link type does not
    // toggle.
    if (!button->Alternative())
        return;
    // The state alone is passed on here: tune_buttonClick would also call SendToTransceiver and
    // send the tuning once more.
    if (button == tune_button)
        m_core.SetLinkPushed(button->Push());
    else if (button == QTX57_connect_button)
        QTX57_connect_buttonClick();
    else if (button == SETButton)
        SETButtonClick();
    else if (button == Scan_Button)
        Scan_ButtonClick();
    else if (button == MScan_Button)
        MScan_ButtonClick();
}

// The core's changes reach the window once it has read its files.
void TQTX57MainForm::BindCore()
{
    connect(&m_core, &TPanelCore::TuningChanged, this, &TQTX57MainForm::ShowTuning);
    connect(&m_core, &TPanelCore::StatusChanged, this, &TQTX57MainForm::SetStatus);
    connect(&m_core, &TPanelCore::ButtonsChanged, this, &TQTX57MainForm::SyncButtons);
    for (const TListId list : {TListId::Memories, TListId::ScanRanges, TListId::Groups}) {
        // The three lists share one handler for the time after a change; the memory list also
        // needs the signals before a change, connected below.
        const TLineListModel *model = &m_core.Model(list);
        connect(model, &TLineListModel::Changed, this, &TQTX57MainForm::ListChanged);
    }
    const TLineListModel *memories = &m_core.Model(TListId::Memories);
    using TKind = TMemoryBoxKept::TKind;
    // The about-to signals come while the model still holds its old rows, so what the box shows
    // can be noted before rows move. After the change the picked row number could mean another
    // memory.
    connect(memories, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { KeepMemoryBox(TKind::Inserted, first, last); });
    connect(memories, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { KeepMemoryBox(TKind::Removed, first, last); });
    // A reset concerns no particular rows, so -1 stands for both ends of the range.
    connect(memories, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { KeepMemoryBox(TKind::Reset, -1, -1); });
    connect(&m_core, &TPanelCore::TransceiverFrame, this, &TQTX57MainForm::SendFrameToLink);
    // A save after a change that fails goes to stderr at once (no box from a
    // timer); the close's save tries again and reports it as every close does.
    connect(&m_core, &TPanelCore::SaveFailed, this, [](const QString &problem) {
        std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(problem));
    });
    // The class declares m_line before m_core, so the line is destroyed after the core that uses
    // it as its port. That order of members must stay.
    m_core.SetPort(&m_line);
    connect(&m_line, &TSerialLine::Problem, this, &TQTX57MainForm::ShowLineProblem);
    BindChoices();
    AskWithBox();
}

// Fits the link button to the core's link type, so it has to run once the core has that type from
// the settings.
void TQTX57MainForm::ConfigureTuneButton()
{
    // Momentary: each click sends once. Toggling: each click sends, and
    // while pushed the tuning follows.
    const int type = m_core.TrcvType();
    // For a type without a link the button is hidden and the rest is left alone, since nobody sees
    // it.
    tune_button->setVisible(TrcvLinkShown(type));
    if (!TrcvLinkShown(type))
        return;
    tune_button->CaptionA()->SetCaption("TRCV");
    tune_button->SetGradation(true);
    // Toggling and the lamp are both set for either outcome, so a repeated call after a change of
    // type leaves nothing from the earlier one: a toggling link gets a lamp of size 8, a momentary
    // one gets none.
    tune_button->SetAlternative(TrcvToggles(type));
    tune_button->SetLed_Size(TrcvToggles(type) ? 8 : 0);
}
