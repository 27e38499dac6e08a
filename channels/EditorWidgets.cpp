// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/EditorWidgets.h"

#include "common/Cp932.h"
#include "common/Receiver.h"

#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>
#include <QValidator>

// --- TListBinding ------------------------------------------------------------

// The changes are followed before the view's selection model hears of them:
// it is made with setModel, after these connections.
TListBinding::TListBinding(QListView *view, QAbstractItemModel *model, std::function<void(int)> select,
                           QObject *parent)
    : QObject(parent), m_view(view), m_model(model), m_select(std::move(select))
{
    const auto begin = [this] { ++m_changing; };
    const auto end = [this] { --m_changing; };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, end);
    connect(model, &QAbstractItemModel::rowsRemoved, this, end);
    connect(model, &QAbstractItemModel::modelReset, this, end);
    connect(model, &QAbstractItemModel::layoutChanged, this, end);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &TListBinding::CurrentChanged);
    connect(view, &QAbstractItemView::clicked, this, &TListBinding::Clicked);
}

void TListBinding::ShowSelection(int row)
{
    QItemSelectionModel *selection = m_view->selectionModel();
    const QModelIndex at = row >= 0 ? m_model->index(row, 0) : QModelIndex();
    if (at.isValid() ? selection->isSelected(at) && selection->currentIndex() == at : !selection->hasSelection())
        return; // shown already: no scroll, no layout
    m_showing = true;
    if (at.isValid()) {
        selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        m_view->scrollTo(at);
    } else {
        selection->clear();
    }
    m_showing = false;
}

// A click makes its row current before selecting it, and comes again as
// Clicked; a key selects the row it makes current; the focus selects none.
void TListBinding::CurrentChanged(const QModelIndex &current)
{
    if (m_showing || Changing() || !current.isValid() || !m_view->selectionModel()->isSelected(current))
        return;
    m_justSelected = current.row();
    m_select(current.row());
}

// A click on the row that is selected already selects it again; the click
// that made it current has been forwarded by CurrentChanged.
void TListBinding::Clicked(const QModelIndex &index)
{
    const int row = index.row();
    const bool forwarded = row == m_justSelected;
    m_justSelected = -1;
    if (!forwarded)
        m_select(row);
}

// --- TByteTextField ----------------------------------------------------------

namespace {

TRefusalDisplay &RefusalDisplay()
{
    static TRefusalDisplay display = [](QWidget *at, const QString &text) {
        QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), text, at);
    };
    return display;
}

// The first character of text that cp932 cannot hold and that text holds
// more often than allowed does; empty when there is none.
QString AddedUnencodable(const QString &text, const QString &allowed)
{
    QString rest = text;
    for (;;) {
        const QString character = cp932::firstUnencodable(rest);
        if (character.isEmpty() || text.count(character) > allowed.count(character))
            return character;
        rest.remove(character);
    }
}

} // namespace

// Refuses an edit that adds a character cp932 cannot hold. The text the
// program put in may hold some (bytes that are not cp932 show as U+FFFD):
// they stay, and the rest of the text can be edited around them.
class TUnencodableRefusal : public QValidator {
public:
    TUnencodableRefusal(QLineEdit *field, QString label)
        : QValidator(field), m_field(field), m_label(std::move(label))
    {
    }
    void SetProgramText(const QString &text) { m_programText = text; }

    State validate(QString &input, int &) const override
    {
        const QString refused = AddedUnencodable(input, m_programText);
        if (refused.isEmpty())
            return Acceptable;
        RefusalDisplay()(m_field, EditorMessage::Unencodable(m_label, refused));
        return Invalid;
    }

private:
    QLineEdit *m_field;
    QString m_label;
    QString m_programText;
};

TByteTextField::TByteTextField(QLineEdit *edit, QString label)
    : m_edit(edit), m_refusal(new TUnencodableRefusal(edit, label)), m_label(std::move(label))
{
    m_edit->setValidator(m_refusal);
}

void TByteTextField::SetRefusalDisplay(TRefusalDisplay display)
{
    RefusalDisplay() = std::move(display);
}

void TByteTextField::Put(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_shown = cp932::toUnicode(bytes);
    if (m_refusal)
        m_refusal->SetProgramText(m_shown);
    if (m_edit->text() != m_shown)
        m_edit->setText(m_shown);
}

std::optional<QByteArray> TByteTextField::Take(const TMessageSink &sink) const
{
    const QString text = m_edit->text();
    if (text == m_shown)
        return m_bytes;
    if (std::optional<QByteArray> bytes = cp932::fromUnicode(text))
        return bytes;
    if (sink)
        sink(EditorMessage::Unencodable(m_label, cp932::firstUnencodable(text)));
    return std::nullopt;
}

// --- Defaults ----------------------------------------------------------------

TMessageSink WarningBoxSink(QWidget *parent)
{
    return [parent](const QString &message) { QMessageBox::warning(parent, parent->windowTitle(), message); };
}

TQuestion YesNoQuestion(QWidget *parent)
{
    return [parent](const QString &question) {
        return QMessageBox::question(parent, parent->windowTitle(), question,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
    };
}

void ShowEditorWindow(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseOnEscape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void ClickOnEnter(QLineEdit *field, QPushButton *button)
{
    QObject::connect(field, &QLineEdit::returnPressed, button, &QPushButton::click);
}

namespace {

TRadioGroup *MakeCodeGroup(QWidget *parent, const char *name, const char *caption, const QStringList &items)
{
    auto *group = new TRadioGroup(parent, TRadioGroup::TArrangement::SizeToItems);
    group->setObjectName(QString::fromLatin1(name));
    group->setTitle(QString::fromLatin1(caption));
    group->SetItems(items);
    group->SetItemIndex(0);
    return group;
}

} // namespace

TRadioGroup *MakeModeGroup(QWidget *parent)
{
    return MakeCodeGroup(parent, "ModeRadioGroup", "MODE", receiver::Texts(receiver::ModeNames));
}

TRadioGroup *MakeBandwidthGroup(QWidget *parent)
{
    return MakeCodeGroup(parent, "BWRadioGroup", "BandWidth KHz", receiver::Texts(receiver::BandwidthKHzNames));
}
