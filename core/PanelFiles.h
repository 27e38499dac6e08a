// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's files: the settings file and the four list files, loaded at
// start and saved at close, each read from ReadPath and written to WritePath
// (common/ProgramFolder.h). Every save is atomic. A file that
// exists but cannot be read is remembered and left as it stands at close, so a
// read error never turns into an empty list written over the user's data.
// Problems are collected as "path: reason" texts for the caller to report.
#include "core/PanelLists.h"
#include "core/PanelSettings.h"
#include "common/LineList.h"
#include <QString>
#include <QStringList>
#include <array>

class TPanelFiles {
public:
    // Where each file is written.
    QString IniFileName() const;
    QString ListFileName(TListId list) const;

    // Loading: defaults for a missing or unreadable settings file; a missing
    // list file leaves the list as it is.
    TPanelSettings LoadSettings();
    void LoadList(TListId which, LineList &list);

    // Saving: the settings file is read again and only our keys are written
    // into it, so other sections and lines stay as they were.
    void SaveSettings(const TPanelSettings &settings);
    void SaveList(TListId which, const LineList &list);

    // The same saves as jobs for another thread. None (an empty job) for a
    // file that could not be read at start: the close tells of it.
    TFileJob SettingsSaveJob(const TPanelSettings &settings) const;
    TFileJob ListSaveJob(TListId which, const LineList &list) const;
    // Removes what saves killed halfway left beside the five files.
    void RemoveLeftTemporaries() const;

    const QStringList &LoadProblems() const { return m_loadProblems; }
    const QStringList &SaveProblems() const { return m_saveProblems; }

private:
    bool m_iniUnreadable = false;
    std::array<bool, kListIds.size()> m_listUnreadable{};
    QStringList m_loadProblems;
    QStringList m_saveProblems;
};
