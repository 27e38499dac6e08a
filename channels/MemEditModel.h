// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory editor's state and operations over the memory list (TMemoryEntry
// lines): the name=value editor with one frequency field, plus the export mode
// in which a memory is copied into the memory-scan editor's selected group.
#include "channels/NameValueEditor.h"

class TMemEditModel : public TNameValueEditor {
public:
    bool ExportMode() const { return m_exportMode; }
    void SetExportMode(bool on) { m_exportMode = on; }
    // Where ExportEntry sends the selected memory line (the memory-scan editor).
    void SetExportTarget(TExportTarget *target) { m_exportTarget = target; }

    void ExportEntry();
    // Leaves export mode.
    void Close();

protected:
    std::optional<QByteArray> FormatEntryLine() override;
    void ShowValue(QByteArrayView value) override;

private:
    bool m_exportMode = false;
    TExportTarget *m_exportTarget = nullptr;
};
