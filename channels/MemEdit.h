#pragma once
// The memory editor window "メモリー編集" over TMemEditModel: edits the
// core's memory list; in export mode (switched on by the
// memory-scan editor's import) a double click or the export button copies the
// selected memory into the memory-scan editor's selected group.
//
// The main window calls SetList with the owner of its lists (the core), whose
// memory list the editor changes, connects Closed to its memory combo (which
// keeps its text and selects no item), and shows the window with ShowEditor.
#include "channels/MemEditModel.h"
#include "channels/NameValueEditorForm.h"

class TMemEditForm : public TNameValueEditorForm {
    Q_OBJECT
public:
    explicit TMemEditForm(QWidget *parent = nullptr);

    void SetList(TPanelLists *lists) { m_model.SetList(lists, TListId::Memories); }
    void SetExportTarget(TExportTarget *target) { m_model.SetExportTarget(target); }
    void SetExportMode(bool on);
    TMemEditModel &Model() { return m_model; }

    void ExportButtonClick();
    void ListBox1DblClick();

    QPushButton *ExportButton;

signals:
    // After Close: the memory combo's new items, the names of the memory list.
    void Closed(const QList<QByteArray> &names);

protected:
    void ShowExtraState() override;
    void RunClose() override;

private:
    TMemEditModel &m_model;
};
