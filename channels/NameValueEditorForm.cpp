// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/NameValueEditorForm.h"

#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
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

// Builds the window around a name=value editor model and connects its list, fields, buttons and
// menu to it. TakeFields carries the widgets' contents into the model's fields, and ShowState
// carries the model's state back to the widgets. Button and menu handlers give their operation to
// Run, while choosing a row loads that entry directly. Each opening resets the model's selection
// and copy buffer but keeps the typed fields, and closing goes through RunClose, which a derived
// window can override.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    return button;
}

QAction *MakeItem(QMenu *menu, const char *name, const QString &caption)
{
    // A caption of "-" makes a separator, which gets an object name like the other items.
    QAction *item = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

// A labelled edit field in a form row: the label names the field for screen
// readers too, and a unit label may follow.
QLineEdit *AddField(QWidget *parent, QGridLayout *grid, int row, const char *name, const QString &label,
                    bool hertz)
{
    auto *caption = new QLabel(parent);
    caption->setText(label);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(label);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    if (hertz) {
        auto *unit = new QLabel(parent);
        unit->setText(QStringLiteral("Hz"));
        grid->addWidget(unit, row, 2);
    }
    return edit;
}

} // namespace

// Takes ownership of the model that the derived class made. Qt::Window keeps this a window of its
// own even when it has a parent.
TNameValueEditorForm::TNameValueEditorForm(std::unique_ptr<TNameValueEditor> model, const TLook &look,
                                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(std::move(model))
{
    setObjectName(look.ObjectName);
    setWindowTitle(look.Caption);

    auto *top = new QHBoxLayout(this);
    auto *listColumn = new QVBoxLayout;
    top->addLayout(listColumn, 1);
    Label1 = new QLabel(this);
    Label1->setText(tr("一覧"));
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(tr("一覧"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->setMinimumSize(160, 240);
    Label1->setBuddy(ListBox1);
    listColumn->addWidget(Label1);
    listColumn->addWidget(ListBox1);
    // Needs ListBox1 to exist, and must come before the ShowState at the end, which uses m_rows.
    BindRows();
    ListBox1->installEventFilter(this);

    auto *fieldColumn = new QVBoxLayout;
    top->addLayout(fieldColumn);
    auto *grid = new QGridLayout;
    fieldColumn->addLayout(grid);
    Edit1 = AddField(this, grid, 0, "Edit1", EditorLabel::Name, false);
    Edit2 = AddField(this, grid, 1, "Edit2", look.StartLabel, true);
    // In a window without a stop field Edit3 must be null: later code tests the pointer, not
    // look.HasStop.
    if (look.HasStop)
        Edit3 = AddField(this, grid, 2, "Edit3", EditorLabel::Stop, true);
    m_name = TByteTextField(Edit1, EditorLabel::Name);
    m_frequency = TByteTextField(Edit2, look.StartLabel);
    if (Edit3)
        m_stop = TByteTextField(Edit3, EditorLabel::Stop);

    auto *groups = new QHBoxLayout;
    fieldColumn->addLayout(groups);
    ModeRadioGroup = MakeModeGroup(this);
    BWRadioGroup = MakeBandwidthGroup(this);
    groups->addWidget(ModeRadioGroup);
    groups->addWidget(BWRadioGroup);

    m_buttonColumn = new QVBoxLayout;
    fieldColumn->addLayout(m_buttonColumn);
    auto *edits = new QHBoxLayout;
    m_buttonColumn->addLayout(edits);
    Button1 = MakeButton(this, "Button1", tr("追加"));
    Button3 = MakeButton(this, "Button3", tr("挿入"));
    Button8 = MakeButton(this, "Button8", tr("更新"));
    Button2 = MakeButton(this, "Button2", tr("削除"));
    for (QPushButton *b : {Button1, Button3, Button8, Button2})
        edits->addWidget(b);
    auto *moves = new QHBoxLayout;
    m_buttonColumn->addLayout(moves);
    Button5 = MakeButton(this, "Button5", QStringLiteral("↑"));
    Button6 = MakeButton(this, "Button6", QStringLiteral("↓"));
    for (QPushButton *b : {Button5, Button6}) {
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
        moves->addWidget(b);
    }
    Button4 = MakeButton(this, "Button4", tr("閉じる"));
    // The stretch and the close button go into fieldColumn, not m_buttonColumn, so rows that a
    // derived window adds through ButtonColumn still come above them.
    fieldColumn->addStretch();
    fieldColumn->addWidget(Button4);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N3 = MakeItem(PopupMenu1, "N3", tr("コピー"));
    N4 = MakeItem(PopupMenu1, "N4", tr("切り取り"));
    N5 = MakeItem(PopupMenu1, "N5", tr("貼り付け"));
    N6 = MakeItem(PopupMenu1, "N6", QStringLiteral("-"));
    N1 = MakeItem(PopupMenu1, "N1", tr("ソート 昇順"));
    N2 = MakeItem(PopupMenu1, "N2", tr("ソート 降順"));

    m_sink = WarningBoxSink(this);
    m_model->SetMessageSink(m_sink);
    // The model has already refilled its fields when it calls this, so they only have to be put in
    // the widgets.
    m_model->SetSelectedChangedHandler([this] { ShowState(true); });

    connect(Button1, &QPushButton::clicked, this, &TNameValueEditorForm::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TNameValueEditorForm::Button3Click);
    connect(Button8, &QPushButton::clicked, this, &TNameValueEditorForm::Button8Click);
    connect(Button2, &QPushButton::clicked, this, &TNameValueEditorForm::Button2Click);
    connect(Button5, &QPushButton::clicked, this, &TNameValueEditorForm::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TNameValueEditorForm::Button6Click);
    // Goes through QWidget::close, so that closeEvent runs RunClose just as when the window frame
    // closes it.
    connect(Button4, &QPushButton::clicked, this, &QWidget::close);
    connect(N3, &QAction::triggered, this, &TNameValueEditorForm::N3Click);
    connect(N4, &QAction::triggered, this, &TNameValueEditorForm::N4Click);
    connect(N5, &QAction::triggered, this, &TNameValueEditorForm::N5Click);
    connect(N1, &QAction::triggered, this, &TNameValueEditorForm::N1Click);
    connect(N2, &QAction::triggered, this, &TNameValueEditorForm::N2Click);
    // For a scrolling view Qt gives the position in viewport coordinates, so it is mapped from the
    // viewport and not from the list itself.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });
    CloseOnEscape(this);
    Button1->setDefault(true);
    for (QLineEdit *field : {Edit1, Edit2, Edit3})
        if (field)
            ClickOnEnter(field, Button1);

    ShowState(false);
}

TNameValueEditorForm::~TNameValueEditorForm() = default;

void TNameValueEditorForm::SetEditedList(TPanelLists *lists, TListId id)
{
    m_model->SetList(lists, id);
    // SetList changes which model Rows() returns, so the list is bound again only after it. The
    // texts in the fields stay.
    BindRows();
    ShowState(false);
}

void TNameValueEditorForm::BindRows()
{
    // The old binding is a child of this window and would live on beside the new one, so it is
    // deleted first. On the constructor's call m_rows must still be null.
    delete m_rows;
    m_rows = new TListBinding(ListBox1, &m_model->Rows(), [this](int row) { ListBox1Select(row); }, this);
}

void TNameValueEditorForm::SetMessageSink(TMessageSink sink)
{
    // The sink is kept here as well as in the model: TakeFields reports through this copy, the
    // model's operations through their own.
    m_sink = std::move(sink);
    m_model->SetMessageSink(m_sink);
}

void TNameValueEditorForm::Button1Click() { Run([this] { m_model->Add(); }); }
void TNameValueEditorForm::Button3Click() { Run([this] { m_model->Insert(); }); }
void TNameValueEditorForm::Button8Click() { Run([this] { m_model->UpdateEntry(); }); }
void TNameValueEditorForm::Button2Click() { Run([this] { m_model->Delete(); }); }
void TNameValueEditorForm::Button5Click() { Run([this] { m_model->MoveUp(); }); }
void TNameValueEditorForm::Button6Click() { Run([this] { m_model->MoveDown(); }); }
void TNameValueEditorForm::N3Click() { Run([this] { m_model->Copy(); }); }
void TNameValueEditorForm::N4Click() { Run([this] { m_model->Cut(); }); }
void TNameValueEditorForm::N5Click() { Run([this] { m_model->Paste(); }); }
void TNameValueEditorForm::N1Click() { Run([this] { m_model->SortAscending(); }); }
void TNameValueEditorForm::N2Click() { Run([this] { m_model->SortDescending(); }); }
// The row's entry takes the fields' place: what they held is not needed.
void TNameValueEditorForm::ListBox1Select(int row)
{
    TakeFields(false);
    // SelectRow loads the model's fields and ShowState then puts them in the widgets; the other
    // way round, the widgets would show the previous entry.
    m_model->SelectRow(row);
    ShowState(true);
}

// Takes each field on its own: one that cannot be taken leaves the model's former value, while the
// others are still stored. The result is true only when all the text fields were taken.
bool TNameValueEditorForm::TakeFields(bool report)
{
    const TMessageSink none;
    // Without report an empty sink is passed. It is a named local because the reference must stay
    // valid through the calls below.
    const TMessageSink &sink = report ? m_sink : none;
    TEntryFields &fields = m_model->Fields();
    const std::optional<QByteArray> name = m_name.Take(sink);
    const std::optional<QByteArray> frequency = m_frequency.Take(sink);
    // Without a stop field the model's own value stands in, so it counts as taken and storing it
    // back changes nothing.
    const std::optional<QByteArray> stop = Edit3 ? m_stop.Take(sink) : std::optional<QByteArray>(fields.Stop);
    if (name)
        fields.Name = *name;
    if (frequency)
        fields.Frequency = *frequency;
    if (stop)
        fields.Stop = *stop;
    // A negative index, for no button chosen, is stored as it is; StoredBandwidth and StoredMode
    // turn it into the defaults when a line is made.
    fields.Bandwidth = BWRadioGroup->ItemIndex();
    fields.Mode = ModeRadioGroup->ItemIndex();
    return name && frequency && stop;
}

// With withFields false the edit fields and radio groups are left alone, so text not yet taken
// into the model is not overwritten; the buttons, the selection and the derived window's extras
// are refreshed either way.
void TNameValueEditorForm::ShowState(bool withFields)
{
    if (withFields) {
        const TEntryFields &fields = m_model->Fields();
        m_name.Put(fields.Name);
        m_frequency.Put(fields.Frequency);
        if (Edit3)
            m_stop.Put(fields.Stop);
        BWRadioGroup->SetItemIndex(fields.Bandwidth);
        ModeRadioGroup->SetItemIndex(fields.Mode);
    }
    N5->setEnabled(m_model->PasteEnabled());
    Button5->setEnabled(m_model->MovesEnabled());
    Button6->setEnabled(m_model->MovesEnabled());
    m_rows->ShowSelection(m_model->Selected());
    ShowExtraState();
}

bool TNameValueEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the list alone, so Delete and Insert keep their usual meaning in the edit
    // fields. Returning true keeps the list from handling the key as well.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            Button2Click();
            return true;
        }
        if (key == Qt::Key_Insert) {
            Button3Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TNameValueEditorForm::ShowEditor(QWidget *beside)
{
    m_placeBy = beside;
    // Read before the window is shown, since it would be true afterwards. A window already open
    // gets no opening showEvent to place it, so it is placed below, and without beside it stays
    // where it is.
    const bool open = isVisible();
    ShowEditorWindow(this); // placed by the show when it opens
    if (open && beside)
        PlaceBy(beside);
}

void TNameValueEditorForm::CloseEditor()
{
    // RunClose runs either way, through closeEvent or directly, so a hidden editor also leaves
    // states such as export mode.
    if (isVisible())
        close();
    else
        RunClose();
}

void TNameValueEditorForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They must not clear the selection and the copy buffer of an editor in use.
    if (event->spontaneous())
        return;
    // The fields keep what they hold; a field that cannot be taken now is
    // taken (and reported) at the next operation.
    TakeFields(false);
    m_model->Show();
    ShowState(false);
    PlaceBy(m_placeBy ? m_placeBy.data() : m_owner);
    // Holds for one opening only: a later show that does not come through ShowEditor is placed by
    // m_owner.
    m_placeBy = nullptr;
}

void TNameValueEditorForm::closeEvent(QCloseEvent *event)
{
    RunClose();
    QWidget::closeEvent(event);
}

void TNameValueEditorForm::PlaceBy(const QWidget *other)
{
    // With no window to go by, or one without a screen, the editor stays where it is.
    if (!other || !other->screen())
        return;
    PlaceWindow(this, other);
}
