// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory editor window "メモリー編集" over TMemEditModel: edits the
// core's memory list; in export mode (switched on by the
// memory-scan editor's import) a double click or the export button copies the
// selected memory into the memory-scan editor's selected group.
//
// The file buttons read a memory list from a file and write it to one through
// the actions the main window gives (the formats live beside the core). The
// import reads its file away from the GUI thread (the button waits meanwhile);
// its report goes to the report sink (by default a box, not modal, with the
// rows in its details), what an export could not do to the message sink.
//
// The main window calls SetList with the owner of its lists (the core), whose
// memory list the editor changes, connects Closed to its memory combo (which
// keeps its text and selects no item), and shows the window with ShowEditor.
#include "channels/MemEditModel.h"
#include "channels/NameValueEditorForm.h"

#include <QStringList>
#include <functional>

// What the file buttons do: the file dialog's filters, one per format, the
// name a save proposes, the import of a path in the format of a filter (its
// index), which only starts: done gets the text to tell on context's thread
// once the file is read, unless context is gone by then; and the export,
// which returns the text to tell (empty: none).
struct TMemoryFileActions {
    using TImportDone = std::function<void(const QString &report)>;
    QStringList Filters;
    std::function<QString(int filter)> ProposedName;
    std::function<void(const QString &path, int filter, QObject *context, TImportDone done)> Import;
    std::function<QString(const QString &path, int filter)> Export;
};

class TMemEditForm : public TNameValueEditorForm {
    Q_OBJECT
public:
    explicit TMemEditForm(QWidget *parent = nullptr);

    void SetList(TPanelLists *lists) { SetEditedList(lists, TListId::Memories); }
    void SetExportTarget(TExportTarget *target) { m_model.SetExportTarget(target); }
    void SetExportMode(bool on);
    TMemEditModel &Model() { return m_model; }

    void SetMemoryFileActions(TMemoryFileActions actions) { m_fileActions = std::move(actions); }
    void SetReportSink(TMessageSink sink) { m_reportSink = std::move(sink); }

    void ExportButtonClick();
    void ListBox1DblClick();
    // Ask for a file (QFileDialog), then import or export it.
    void ImportFileButtonClick();
    void ExportFileButtonClick();
    // Starts an import; the report comes when the file has been read.
    void ImportFile(const QString &path, int filter);
    bool Importing() const { return m_importing; }
    void ExportFile(const QString &path, int filter);

    QPushButton *ExportButton;
    QPushButton *ImportFileButton;
    QPushButton *ExportFileButton;

signals:
    // After Close.
    void Closed();

protected:
    void ShowExtraState() override;
    void RunClose() override;

private:
    void ShowReport(const QString &text);
    // The index of a file dialog's filter among the actions' filters (0 for none).
    int FilterIndex(const QString &filter) const;

    TMemEditModel &m_model;
    TMemoryFileActions m_fileActions;
    TMessageSink m_reportSink;
    bool m_importing = false;
    QString m_fileFolder; // where the last file dialog ended
};
