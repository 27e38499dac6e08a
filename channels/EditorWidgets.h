// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces the editor windows share: a list view bound to a list model, the mode and bandwidth radio groups, a binding of an edit field
// to cp932 bytes, the default message box and question, and the showing and
// the keys of an editor window.
#include "channels/EditorTypes.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractListModel>

class QLineEdit;
class QListView;
class QPushButton;

// Binds a QListView to a list model (the core's own, or a view of it): the
// view shows the model's rows and the editor's selection; a row the user
// selects (click, re-click or keyboard) goes to select, while the view's own
// moves do not: those during a change of the rows, or the current row it
// takes with the focus, which it does not select. The view's selection moves
// with the rows by itself, so a change of many rows costs one layout.
class TListBinding : public QObject {
    Q_OBJECT
public:
    TListBinding(QListView *view, QAbstractItemModel *model, std::function<void(int)> select, QObject *parent);
    void ShowSelection(int row);
    // True while the rows are changing.
    bool Changing() const { return m_changing > 0; }

private:
    void CurrentChanged(const QModelIndex &current);
    void Clicked(const QModelIndex &index);

    QListView *m_view;
    QAbstractItemModel *m_model;
    std::function<void(int)> m_select;
    int m_changing = 0;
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
