// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/MScan.h"

#include "widgets/WindowPlacement.h"
#include "channels/MemEdit.h"
#include "common/Cp932.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Builds a window with a group list, an entry list and the fields of one entry, and passes the
// user's actions to m_model, which does the editing. Button, menu, combo and check actions go
// through Run, as do exported memory lines; list selections go through Select. TakeFields copies
// the widgets into the model, and ShowState copies the model's state back to the widgets. BindRows
// has to run before the first ShowState, which uses both list bindings. Showing the window calls
// m_model.Show; closing it calls m_model.Close and reports the result through Closed.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, bool bold = false)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    if (bold) {
        // Starts from the button's own font, so family and size stay those of the style and just
        // the weight changes.
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

QAction *MakeItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QLabel *MakeLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(parent);
    label->setText(text);
    // The buddy has to exist already, which is why the constructor creates a list or field before
    // its label.
    label->setBuddy(buddy);
    return label;
}

QLineEdit *MakeEdit(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessibleName);
    return edit;
}

// The returned layout has no parent yet; the caller must hand it to addLayout, which takes
// ownership.
QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

} // namespace

// Widgets come first, then the bindings and the model's callbacks, then the signal connections,
// and last the first ShowState. Child widgets and menus get this form as parent, so Qt deletes
// them with it.
TMScanForm::TMScanForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TMScanForm"));
    setWindowTitle(tr("メモリースキャンの編集"));
    auto *top = new QHBoxLayout(this);

    // Groups.
    auto *groupColumn = new QVBoxLayout;
    top->addLayout(groupColumn);
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(tr("グループ一覧"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->setMinimumSize(160, 240);
    Label3 = MakeLabel(this, tr("グループ一覧"), ListBox1);
    Edit3 = MakeEdit(this, "Edit3", EditorLabel::Group);
    Button9 = MakeButton(this, "Button9", tr("追加"));
    Button6 = MakeButton(this, "Button6", tr("更新"));
    Button7 = MakeButton(this, "Button7", tr("削除"));
    Button11 = MakeButton(this, "Button11", QStringLiteral("↑"), true);
    Button10 = MakeButton(this, "Button10", QStringLiteral("↓"), true);
    groupColumn->addWidget(Label3);
    groupColumn->addWidget(ListBox1, 1);
    groupColumn->addLayout(Row({MakeLabel(this, EditorLabel::Group, Edit3), Edit3}));
    groupColumn->addLayout(Row({Button9, Button6, Button7}));
    groupColumn->addLayout(Row({Button11, Button10}));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 = MakeItem(PopupMenu2, "MenuItem1", tr("コピー"));
    MenuItem2 = MakeItem(PopupMenu2, "MenuItem2", tr("切り取り"));
    MenuItem3 = MakeItem(PopupMenu2, "MenuItem3", tr("貼り付け"));

    // Entries.
    auto *entryColumn = new QVBoxLayout;
    // The stretch of 1 gives extra width to the entry list; the group and field columns have none.
    top->addLayout(entryColumn, 1);
    CheckListBox1 = new QListView(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(tr("一覧"));
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    CheckListBox1->setMinimumSize(160, 240);
    Label1 = MakeLabel(this, tr("一覧"), CheckListBox1);
    entryColumn->addWidget(Label1);
    entryColumn->addWidget(CheckListBox1, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N3 = MakeItem(PopupMenu1, "N3", tr("コピー"));
    N4 = MakeItem(PopupMenu1, "N4", tr("切り取り"));
    N5 = MakeItem(PopupMenu1, "N5", tr("貼り付け"));

    // Entry fields.
    auto *fieldColumn = new QVBoxLayout;
    top->addLayout(fieldColumn);
    auto *grid = new QGridLayout;
    fieldColumn->addLayout(grid);
    Edit1 = MakeEdit(this, "Edit1", EditorLabel::Name);
    Edit2 = MakeEdit(this, "Edit2", EditorLabel::Frequency);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(EditorLabel::GroupCombo);
    grid->addWidget(MakeLabel(this, EditorLabel::Name, Edit1), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(MakeLabel(this, EditorLabel::Frequency, Edit2), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto *hertz = new QLabel(this);
    hertz->setText(QStringLiteral("Hz"));
    grid->addWidget(hertz, 1, 2);
    grid->addWidget(MakeLabel(this, EditorLabel::GroupCombo, ComboBox1), 2, 0);
    // Spans columns 1 and 2, so the combo box reaches under the "Hz" label as well.
    grid->addWidget(ComboBox1, 2, 1, 1, 2);
    ModeRadioGroup = MakeModeGroup(this);
    BWRadioGroup = MakeBandwidthGroup(this);
    fieldColumn->addLayout(Row({ModeRadioGroup, BWRadioGroup}));
    Button1 = MakeButton(this, "Button1", tr("追加"));
    Button3 = MakeButton(this, "Button3", tr("挿入"));
    Button8 = MakeButton(this, "Button8", tr("更新"));
    Button2 = MakeButton(this, "Button2", tr("削除"));
    Button12 = MakeButton(this, "Button12", QStringLiteral("↑"), true);
    Button13 = MakeButton(this, "Button13", QStringLiteral("↓"), true);
    Button5 = MakeButton(this, "Button5", tr("インポート"));
    Button4 = MakeButton(this, "Button4", tr("閉じる"));
    fieldColumn->addLayout(Row({Button1, Button3, Button8, Button2}));
    fieldColumn->addLayout(Row({Button12, Button13}));
    fieldColumn->addWidget(Button5);
    fieldColumn->addStretch();
    fieldColumn->addWidget(Button4);

    // Both list views must exist by now, and ShowState at the end of the constructor dereferences
    // the two bindings made here.
    BindRows();
    ComboBox1->setModel(&m_model.Groups()); // the group rows themselves
    // Each binding also installs the validator that refuses characters cp932 cannot hold, and its
    // label is what the refusal names.
    m_name = TByteTextField(Edit1, EditorLabel::Name);
    m_frequency = TByteTextField(Edit2, EditorLabel::Frequency);
    m_groupText = TByteTextField(Edit3, EditorLabel::Group);
    // Kept here as well as in the model, because TakeFields reports unencodable text itself,
    // before the model sees it.
    m_sink = WarningBoxSink(this);
    m_model.SetMessageSink(m_sink);
    m_model.SetQuestion(YesNoQuestion(this));
    // Lets eventFilter see Delete and Insert before the lists handle the keys themselves.
    ListBox1->installEventFilter(this);
    CheckListBox1->installEventFilter(this);

    connect(Button9, &QPushButton::clicked, this, &TMScanForm::Button9Click);
    connect(Button6, &QPushButton::clicked, this, &TMScanForm::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TMScanForm::Button7Click);
    connect(Button11, &QPushButton::clicked, this, &TMScanForm::Button11Click);
    connect(Button10, &QPushButton::clicked, this, &TMScanForm::Button10Click);
    connect(MenuItem1, &QAction::triggered, this, &TMScanForm::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TMScanForm::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &TMScanForm::MenuItem3Click);
    connect(Button1, &QPushButton::clicked, this, &TMScanForm::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TMScanForm::Button3Click);
    connect(Button8, &QPushButton::clicked, this, &TMScanForm::Button8Click);
    connect(Button2, &QPushButton::clicked, this, &TMScanForm::Button2Click);
    connect(Button12, &QPushButton::clicked, this, &TMScanForm::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TMScanForm::Button13Click);
    connect(N3, &QAction::triggered, this, &TMScanForm::N3Click);
    connect(N4, &QAction::triggered, this, &TMScanForm::N4Click);
    connect(N5, &QAction::triggered, this, &TMScanForm::N5Click);
    connect(Button5, &QPushButton::clicked, this, &TMScanForm::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &QWidget::close);
    // activated comes from a choice by the user, not from setCurrentIndex, so ShowCombo does not
    // call back into the model.
    connect(ComboBox1, &QComboBox::activated, this, &TMScanForm::ComboBox1Change);
    connect(&m_model.Rows(), &TEntryRows::CheckToggled, this, &TMScanForm::CheckListBox1ClickCheck);
    // For a scroll area such as a list view the position is relative to the viewport, so it is the
    // viewport that maps it to the screen.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(ListBox1->viewport()->mapToGlobal(at)); });
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(at)); });
    CloseOnEscape(this);
    Button1->setDefault(true);
    // Qt's default button answers Enter just inside a QDialog, and this form is a plain QWidget,
    // so Enter is connected field by field. In the two entry fields it adds an entry, in the group
    // field a group.
    ClickOnEnter(Edit1, Button1);
    ClickOnEnter(Edit2, Button1);
    ClickOnEnter(Edit3, Button9);

    // False leaves the fields and radio groups as built; the combo box, enabled states and
    // selections are taken from the model.
    ShowState(false);
}

TMScanForm::~TMScanForm()
{
    // SetMemEditForm registered this form as the export target; clearing it keeps a later export
    // from reaching a destroyed object.
    if (m_memEdit)
        m_memEdit->SetExportTarget(nullptr);
}

void TMScanForm::SetLists(TPanelLists *lists)
{
    m_model.SetLists(lists);
    // Rebuilt after the model has its new lists, so that the bindings attach to the current rows.
    BindRows();
}

// The views follow the group and entry rows, whose sources are the lists'.
void TMScanForm::BindRows()
{
    // Deleting a binding also ends its connections to the view and the model. If the old one
    // stayed, a click would be forwarded to the model twice.
    delete m_groups;
    delete m_entries;
    m_groups = new TListBinding(ListBox1, &m_model.Groups(), [this](int row) { ListBox1Select(row); }, this);
    m_entries = new TListBinding(CheckListBox1, &m_model.Rows(), [this](int row) { CheckListBox1Select(row); }, this);
}

void TMScanForm::SetMemEditForm(TMemEditForm *memEdit)
{
    // The previous memory editor is released first, so it no longer exports here once another
    // takes its place. Passing null just detaches.
    if (m_memEdit)
        m_memEdit->SetExportTarget(nullptr);
    m_memEdit = memEdit;
    if (m_memEdit)
        m_memEdit->SetExportTarget(this);
}

void TMScanForm::SetMessageSink(TMessageSink sink)
{
    m_sink = std::move(sink);
    // The model gets a copy and m_sink stays for TakeFields; both must change together, or
    // refusals would show in two different ways.
    m_model.SetMessageSink(m_sink);
}

// Rows arrive here from selections the user makes. TListBinding holds back the changes
// ShowSelection makes itself, so ShowState does not cause another selection.
void TMScanForm::ListBox1Select(int row) { Select([this, row] { m_model.SelectGroup(row); }); }
void TMScanForm::Button9Click() { Run([this] { m_model.AddGroup(); }); }
void TMScanForm::Button6Click() { Run([this] { m_model.RenameGroup(); }); }
void TMScanForm::Button7Click() { Run([this] { m_model.DeleteGroup(); }); }
void TMScanForm::Button11Click() { Run([this] { m_model.MoveGroupUp(); }); }
void TMScanForm::Button10Click() { Run([this] { m_model.MoveGroupDown(); }); }
void TMScanForm::MenuItem1Click() { Run([this] { m_model.GroupCopy(); }); }
void TMScanForm::MenuItem2Click() { Run([this] { m_model.GroupCut(); }); }
void TMScanForm::MenuItem3Click() { Run([this] { m_model.GroupPaste(); }); }
void TMScanForm::CheckListBox1Select(int row) { Select([this, row] { m_model.SelectEntry(row); }); }
// The row comes with the signal and is passed on as it is, without consulting the selection.
void TMScanForm::CheckListBox1ClickCheck(int row, bool checked)
{
    Run([this, row, checked] { m_model.ToggleCheck(row, checked); });
}
void TMScanForm::Button1Click() { Run([this] { m_model.AddEntry(); }); }
void TMScanForm::Button3Click() { Run([this] { m_model.InsertEntry(); }); }
void TMScanForm::Button8Click() { Run([this] { m_model.UpdateEntry(); }); }
void TMScanForm::Button2Click() { Run([this] { m_model.DeleteEntry(); }); }
void TMScanForm::Button12Click() { Run([this] { m_model.MoveEntryUp(); }); }
void TMScanForm::Button13Click() { Run([this] { m_model.MoveEntryDown(); }); }
void TMScanForm::N3Click() { Run([this] { m_model.EntryCopy(); }); }
void TMScanForm::N4Click() { Run([this] { m_model.EntryCut(); }); }
void TMScanForm::N5Click() { Run([this] { m_model.EntryPaste(); }); }
void TMScanForm::ComboBox1Change(int index) { Run([this, index] { m_model.ChooseComboItem(index); }); }

void TMScanForm::Button5Click()
{
    // Without a memory editor the button does nothing. With one, the lines exported there come
    // back through ExportMemoryLine, as this form is its target.
    if (!m_memEdit)
        return;
    m_memEdit->ShowEditor(this); // beside: the groups stay in sight
    m_memEdit->SetExportMode(true);
}

void TMScanForm::ExportMemoryLine(const QByteArray &memoryLine)
{
    // The line is captured by reference, so the lambda must have run by the time this method
    // returns.
    Run([this, &memoryLine] { m_model.ExportMemoryLine(memoryLine); });
}

// Copies the widgets into the model and returns false if a text field cannot be written as cp932.
// With report false the same copying happens without a message.
bool TMScanForm::TakeFields(bool report)
{
    // An empty sink tests as false in Take, which then skips the message.
    const TMessageSink none;
    const TMessageSink &sink = report ? m_sink : none;
    // All three are taken before any result is looked at, so one bad field does not hide the
    // message of another.
    const std::optional<QByteArray> name = m_name.Take(sink);
    const std::optional<QByteArray> frequency = m_frequency.Take(sink);
    const std::optional<QByteArray> groupText = m_groupText.Take(sink);
    TEntryFields &fields = m_model.Fields();
    // A field that failed keeps its former bytes in the model while the others are still stored.
    // With an unencodable name and the frequency "7100000", the frequency is updated, the name is
    // not, and the result is false.
    if (name)
        fields.Name = *name;
    if (frequency)
        fields.Frequency = *frequency;
    if (groupText)
        m_model.GroupText() = *groupText;
    // Copied even when a text field failed; the index is -1 while no button is chosen.
    fields.Bandwidth = BWRadioGroup->ItemIndex();
    fields.Mode = ModeRadioGroup->ItemIndex();
    return name && frequency && groupText;
}

// withFields decides whether the edit fields and radio groups are overwritten. With false, text
// the user has typed but not yet applied stays; the rest is refreshed either way.
void TMScanForm::ShowState(bool withFields)
{
    if (withFields) {
        const TEntryFields &fields = m_model.Fields();
        // Put remembers the bytes along with the text shown for them, so a later Take returns the
        // same bytes unless the text was changed.
        m_name.Put(fields.Name);
        m_frequency.Put(fields.Frequency);
        m_groupText.Put(m_model.GroupText());
        BWRadioGroup->SetItemIndex(fields.Bandwidth);
        ModeRadioGroup->SetItemIndex(fields.Mode);
    }
    ShowCombo();
    MenuItem3->setEnabled(m_model.GroupPasteEnabled());
    N5->setEnabled(m_model.EntryPasteEnabled());
    Button11->setEnabled(m_model.GroupMovesEnabled());
    Button10->setEnabled(m_model.GroupMovesEnabled());
    Button12->setEnabled(m_model.EntryMovesEnabled());
    Button13->setEnabled(m_model.EntryMovesEnabled());
    // A negative row clears the selection, and a row already shown returns early without
    // scrolling, so repeating this after each action costs little.
    m_groups->ShowSelection(m_model.Groups().Selected());
    m_entries->ShowSelection(m_model.Rows().Selected());
}

void TMScanForm::ShowCombo()
{
    ComboBox1->setCurrentIndex(m_model.ComboIndex());
}

bool TMScanForm::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first, since the cast to QKeyEvent is valid just for key events. Other
    // keys, such as the arrows, go on to the list.
    if (event->type() == QEvent::KeyPress && (watched == ListBox1 || watched == CheckListBox1)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool groups = watched == ListBox1;
        if (key == Qt::Key_Delete) {
            // Calls the same handlers as the buttons, picked by the list that has the key.
            // Returning true consumes the key, so the list does not handle it too.
            groups ? Button7Click() : Button2Click();
            return true;
        }
        if (key == Qt::Key_Insert) {
            // Insert adds a group in the group list, but in the entry list it runs the insert
            // action rather than the add action.
            groups ? Button9Click() : Button3Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMScanForm::ShowEditor()
{
    ShowEditorWindow(this);
}

void TMScanForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Stopping here keeps that from calling m_model.Show again and moving the window.
    if (event->spontaneous())
        return;
    // Runs before Show so the model works with what the fields contain. It is silent, and its
    // result is ignored, so opening the window brings up no warning about a field.
    TakeFields(false); // the fields keep what they hold
    m_model.Show();
    ShowState(false);
    PlaceBesideOwner();
}

void TMScanForm::closeEvent(QCloseEvent *event)
{
    // m_comboIndex is an optional callback; when none is set, -1 is passed in its place. What
    // Close returns is handed on through Closed.
    const int selected = m_model.Close(m_comboIndex ? m_comboIndex() : -1);
    // The memory editor closes along with this form, whose Button5 opens it.
    if (m_memEdit)
        m_memEdit->CloseEditor();
    // Qt hides the window after closeEvent returns, so directly connected slots run while it is
    // still showing.
    emit Closed(selected);
    QWidget::closeEvent(event);
}

void TMScanForm::PlaceBesideOwner()
{
    // With no owner, or an owner without a screen, there is nothing to place the window against,
    // so its position is left alone.
    if (!m_owner || !m_owner->screen())
        return;
    PlaceWindow(this, m_owner);
}
