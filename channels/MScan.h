// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory-scan editor window "メモリースキャンの編集" over TMScanModel: the
// group list with its field and buttons, the check list of entries with the
// entry fields, the group combo, and the import that opens the memory editor
// beside it in export mode.
//
// The main window calls SetLists with the owner of its lists (the core),
// SetMemEditForm with the memory editor, SetComboIndexReader with a function
// returning its group combo's selected index (-1 for none), and connects
// Closed to a selection in the group combo, which shows the group list
// itself: the item at selected (none when -1). Close also closes the memory
// editor.
#include "channels/EditorWidgets.h"
#include "channels/MScanModel.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class TMemEditForm;

class TMScanForm : public QWidget, public TExportTarget {
    Q_OBJECT
public:
    explicit TMScanForm(QWidget *parent = nullptr);
    ~TMScanForm() override;

    void SetLists(TPanelLists *lists);
    void SetMemEditForm(TMemEditForm *memEdit);
    void SetComboIndexReader(std::function<int()> reader) { m_comboIndex = std::move(reader); }
    void SetOwnerWindow(QWidget *owner) { m_owner = owner; }
    void SetMessageSink(TMessageSink sink);
    void SetQuestion(TQuestion question) { m_model.SetQuestion(std::move(question)); }
    TMScanModel &Model() { return m_model; }

    // Shows the window, or brings it back to the front when it is open already.
    void ShowEditor();
    // The memory editor's export: runs RebuildEntryList here.
    void ExportMemoryLine(const QByteArray &memoryLine) override;

    // Handlers of the controls (tests may call them directly).
    void ListBox1Select(int row);
    void Button9Click();
    void Button6Click();
    void Button7Click();
    void Button11Click();
    void Button10Click();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void CheckListBox1Select(int row);
    void CheckListBox1ClickCheck(int row, bool checked);
    void Button1Click();
    void Button3Click();
    void Button8Click();
    void Button2Click();
    void Button12Click();
    void Button13Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void ComboBox1Change(int index);
    void Button5Click();

    QLabel *Label3;
    QListView *ListBox1;
    QLineEdit *Edit3;
    QPushButton *Button9;
    QPushButton *Button6;
    QPushButton *Button7;
    QPushButton *Button11;
    QPushButton *Button10;
    QMenu *PopupMenu2;
    QAction *MenuItem1;
    QAction *MenuItem2;
    QAction *MenuItem3;
    QLabel *Label1;
    QListView *CheckListBox1;
    QMenu *PopupMenu1;
    QAction *N3;
    QAction *N4;
    QAction *N5;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QComboBox *ComboBox1;
    TRadioGroup *ModeRadioGroup;
    TRadioGroup *BWRadioGroup;
    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button8;
    QPushButton *Button2;
    QPushButton *Button12;
    QPushButton *Button13;
    QPushButton *Button5;
    QPushButton *Button4;

signals:
    // After Close: the group combo's item to select (-1 none).
    void Closed(int selected);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename Op>
    void Run(Op &&op)
    {
        if (TakeFields(true))
            op();
        ShowState(true);
    }
    // A selection: what the fields held is taken where it can be, and op
    // runs whatever they hold.
    template <typename Op>
    void Select(Op &&op)
    {
        TakeFields(false);
        op();
        ShowState(true);
    }
    bool TakeFields(bool report);
    void ShowState(bool withFields);
    void ShowCombo();
    void BindRows();
    void PlaceBesideOwner();

    TMScanModel m_model;
    TListBinding *m_groups = nullptr;
    TListBinding *m_entries = nullptr;
    TByteTextField m_name;
    TByteTextField m_frequency;
    TByteTextField m_groupText;
    TMessageSink m_sink;
    TMemEditForm *m_memEdit = nullptr;
    std::function<int()> m_comboIndex;
    QWidget *m_owner = nullptr;
};
