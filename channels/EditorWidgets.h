// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the editor windows share: a list-view model that follows a TRowList
// row by row, the mode and bandwidth radio groups, a binding of an edit field
// to cp932 bytes, the default message box and question, and the showing and
// the keys of an editor window.
#include "channels/EditorTypes.h"
#include "channels/RowList.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractListModel>

class QLineEdit;
class QListView;
class QPushButton;

// Shows a TRowList in a QListView; checkable rows carry a check box whose
// toggles come out as CheckToggled (the row list itself is changed by the
// editor model, not here).
class TRowListModel : public QAbstractListModel, public TRowList::Listener {
    Q_OBJECT
public:
    TRowListModel(TRowList &rows, bool checkable, QObject *parent = nullptr);
    ~TRowListModel() override;

    // True while the rows are changing, when a view's own selection moves
    // should not be taken for the user's.
    bool Changing() const { return m_changing > 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void CheckToggled(int row, bool checked);
    // The row list selected row (-1 for none) or changed its rows.
    void RowSelected(int row);

private:
    void RowsAboutToReset() override;
    void RowsReset() override;
    void RowAboutToInsert(int row) override;
    void RowInserted(int row) override;
    void RowAboutToRemove(int row) override;
    void RowRemoved(int row) override;
    void RowChanged(int row) override;
    void SelectionChanged(int row) override;

    TRowList &m_rows;
    bool m_checkable;
    int m_changing = 0;
};

// Binds a QListView to a TRowList: the view shows the rows and the row list's
// selection; a row the user selects (click, re-click or keyboard) goes to
// select, while the view's own moves do not: during a change of the rows, or
// the current row it takes with the focus, which it does not select.
class TRowListBinding : public QObject {
    Q_OBJECT
public:
    TRowListBinding(QListView *view, TRowList &rows, bool checkable, std::function<void(int)> select,
                    QObject *parent);
    TRowListModel *Model() const { return m_model; }
    void ShowSelection(int row);

private:
    void CurrentChanged(const QModelIndex &current);
    void Clicked(const QModelIndex &index);

    QListView *m_view;
    TRowListModel *m_model;
    std::function<void(int)> m_select;
    bool m_showing = false;
    int m_justSelected = -1;
};

class TUnencodableRefusal;

// Shows a short refusal at a control without waiting for the user.
using TRefusalDisplay = std::function<void(QWidget *at, const QString &text)>;

// An edit field that holds cp932 bytes: what was put in comes back byte for
// byte while the user has not changed the text, so bytes that are not valid
// cp932 survive. A character cp932 cannot hold is refused as it is typed, with
// a refusal naming the field at the field; Take refuses one that got in all
// the same (through another setText) with a message naming the field.
class TByteTextField {
public:
    TByteTextField() = default;
    TByteTextField(QLineEdit *edit, QString label);
    // Where typed refusals show, for every field; by default a tool tip.
    static void SetRefusalDisplay(TRefusalDisplay display);
    void Put(const QByteArray &bytes);
    std::optional<QByteArray> Take(const TMessageSink &sink) const;
    QLineEdit *Edit() const { return m_edit; }

private:
    QLineEdit *m_edit = nullptr;
    TUnencodableRefusal *m_refusal = nullptr; // the field's validator
    QString m_label;
    QByteArray m_bytes;
    QString m_shown;
};

TMessageSink WarningBoxSink(QWidget *parent);
TQuestion YesNoQuestion(QWidget *parent);

// Shows an editor window, or brings it back to the front, out of the task bar
// too when it was minimized.
void ShowEditorWindow(QWidget *window);
// Escape closes the window, as its close button does.
void CloseOnEscape(QWidget *window);
// Enter in the field clicks the button, the field's default.
void ClickOnEnter(QLineEdit *field, QPushButton *button);

// The editors' radio groups "MODE" and "BandWidth KHz", named ModeRadioGroup
// and BWRadioGroup, sized to their buttons, the first button checked.
TRadioGroup *MakeModeGroup(QWidget *parent);
TRadioGroup *MakeBandwidthGroup(QWidget *parent);
