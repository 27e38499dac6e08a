// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PanelFiles.h"

#include "common/AtomicSave.h"
#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

// The bare name still has to go through ReadPath or WritePath. The empty result is for a value
// that is no list id.
const char *ListFileBaseName(TListId list)
{
    switch (list) {
    case TListId::Memories: return "MemList.def";
    case TListId::ScanRanges: return "ScanList.def";
    case TListId::MemoryScanEntries: return "MScanList.def";
    case TListId::Groups: return "MGroupList.def";
    }
    return "";
}

void Complain(QStringList &problems, const QString &message)
{
    std::fprintf(stderr, "qtx57_controller: %s\n", qPrintable(message));
    problems.append(message);
}

QString NotOverwritten(const QString &path)
{
    return path + QCoreApplication::translate("PanelFiles", ": 読み込めなかったため、上書きせずに残しました");
}

} // namespace

QString TPanelFiles::IniFileName() const
{
    return WritePath(QLatin1String(kPanelSettingsFileName));
}

QString TPanelFiles::ListFileName(TListId list) const
{
    return WritePath(QLatin1String(ListFileBaseName(list)));
}

// On a failed read the defaults come back and the flag is set; the flag makes SettingsSaveJob
// return an empty job, so these defaults do not replace the file.
TPanelSettings TPanelFiles::LoadSettings()
{
    IniFile file(ReadPath(QLatin1String(kPanelSettingsFileName)));
    if (FileResult result = file.load(); !result) {
        m_iniUnreadable = true;
        Complain(m_loadProblems, result.message);
        return {};
    }
    return ReadPanelSettings(file);
}

// The flag is set for this list alone; the other lists can still be saved.
void TPanelFiles::LoadList(TListId which, LineList &list)
{
    if (FileResult result = list.loadFromFile(ReadPath(QLatin1String(ListFileBaseName(which)))); !result) {
        m_listUnreadable[size_t(which)] = true;
        Complain(m_loadProblems, result.message);
    }
}

// The job holds copies of both paths and the settings and no pointer to this object, so it can run
// on another thread while the panel goes on changing.
TFileJob TPanelFiles::SettingsSaveJob(const TPanelSettings &settings) const
{
    if (m_iniUnreadable)
        return {};
    // The lines of the file as it was read stay as they were; the copy goes
    // where files are written.
    return [from = ReadPath(QLatin1String(kPanelSettingsFileName)), to = IniFileName(), settings] {
        IniFile file(to);
        // A failed reread ends the job before save(), so the target stays as it was.
        if (FileResult result = file.loadFrom(from); !result)
            return result;
        WritePanelSettings(file, settings);
        return file.save();
    };
}

TFileJob TPanelFiles::ListSaveJob(TListId which, const LineList &list) const
{
    if (m_listUnreadable[size_t(which)])
        return {};
    // The list is captured as a copy, so later changes to the panel's list do not reach the job.
    return [to = ListFileName(which), list] { return list.saveToFile(to); };
}

// The leading :: picks the free function, which the member of the same name would hide. Only write
// paths are cleaned, as the saves go there.
void TPanelFiles::RemoveLeftTemporaries() const
{
    ::RemoveLeftTemporaries(IniFileName());
    for (const TListId list : kListIds)
        ::RemoveLeftTemporaries(ListFileName(list));
}

// Runs the job in the calling thread. An empty job means the file could not be read at load, so
// the complaint names the path it was read from.
void TPanelFiles::SaveSettings(const TPanelSettings &settings)
{
    const TFileJob job = SettingsSaveJob(settings);
    if (!job) {
        Complain(m_saveProblems, NotOverwritten(ReadPath(QLatin1String(kPanelSettingsFileName))));
        return;
    }
    if (FileResult result = job(); !result)
        Complain(m_saveProblems, result.message);
}

void TPanelFiles::SaveList(TListId which, const LineList &list)
{
    const TFileJob job = ListSaveJob(which, list);
    if (!job) {
        Complain(m_saveProblems, NotOverwritten(ReadPath(QLatin1String(ListFileBaseName(which)))));
        return;
    }
    if (FileResult result = job(); !result)
        Complain(m_saveProblems, result.message);
}
