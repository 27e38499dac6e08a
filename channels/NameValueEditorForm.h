// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window over a TNameValueEditor: the row list "一覧" with its popup menu,
// the name and frequency fields, the mode and bandwidth groups and the
// buttons. It shows the model's state and forwards each user action to one
// model operation; the memory editor and the scan-range editor are this window
// with their own model, fields and Close.
#include "channels/EditorWidgets.h"
#include "channels/NameValueEditor.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QVBoxLayout;

class TNameValueEditorForm : public QWidget {
    Q_OBJECT
public:
    ~TNameValueEditorForm() override;

    // The window it opens beside (the main window).
    void SetOwnerWindow(QWidget *owner) { m_owner = owner; }
    void SetMessageSink(TMessageSink sink);
    // Shows the window, or brings it back to the front when it is open
    // already; beside, when given, is the window it is then placed by, in
    // place of the owner.
    void ShowEditor(QWidget *beside = nullptr);
    // Runs Close, also while the window is hidden, and hides it.
    void CloseEditor();

    // Handlers of the controls (tests may call them directly).
    void Button1Click();
    void Button3Click();
    void Button8Click();
    void Button2Click();
    void Button5Click();
    void Button6Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N1Click();
    void N2Click();
    void ListBox1Select(int row);

    QLabel *Label1;
    QListView *ListBox1;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3 = nullptr; // the scan range's stop frequency
    TRadioGroup *ModeRadioGroup;
    TRadioGroup *BWRadioGroup;
    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button8;
    QPushButton *Button2;
    QPushButton *Button5;
    QPushButton *Button6;
    QPushButton *Button4;
    QMenu *PopupMenu1;
    QAction *N3;
    QAction *N4;
    QAction *N5;
    QAction *N6;
    QAction *N1;
    QAction *N2;

protected:
    struct TLook {
        QString ObjectName;
        QString Caption;
        QString StartLabel; // "周波数" or "開始周波数"
        bool HasStop = false;
    };
    TNameValueEditorForm(std::unique_ptr<TNameValueEditor> model, const TLook &look, QWidget *parent);

    TNameValueEditor &EditorModel() { return *m_model; }
    // The owner and the list the window edits, shown in its list.
    void SetEditedList(TPanelLists *lists, TListId id);
    const TMessageSink &MessageSink() const { return m_sink; }
    // The column of buttons, for a derived window's own buttons.
    QVBoxLayout *ButtonColumn() const { return m_buttonColumn; }

    // Takes the fields into the model, runs op, shows the state again; a
    // field that cannot be taken is reported and op does not run.
    template <typename Op>
    void Run(Op &&op)
    {
        if (TakeFields(true))
            op();
        ShowState(true);
    }
    virtual void ShowExtraState() {}
    virtual void RunClose() = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool TakeFields(bool report);
    void ShowState(bool withFields);
    void BindRows();
    void PlaceBy(const QWidget *other);

    std::unique_ptr<TNameValueEditor> m_model;
    TListBinding *m_rows = nullptr;
    TByteTextField m_name;
    TByteTextField m_frequency;
    TByteTextField m_stop;
    TMessageSink m_sink;
    QWidget *m_owner = nullptr;
    QPointer<QWidget> m_placeBy; // in place of the owner at the next show
    QVBoxLayout *m_buttonColumn;
};
