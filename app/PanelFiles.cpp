/*
 * Loads and saves the panel's settings and its four line lists as files in one folder. A load that
 * fails marks that file as unreadable, and the later save of it is refused, so a file the panel
 * could not read is not replaced by defaults or a short list. This works when the same object
 * loads before it saves. Problems go to stderr and are kept apart for loading and saving.
 */
#include "app/PanelFiles.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include <cstdio>

namespace {

const char *ListFileBaseName(TListFile list)
{
    switch (list) {
    case TListFile::Mem: return "MemList.def";
    case TListFile::Scan: return "ScanList.def";
    case TListFile::MScan: return "MScanList.def";
    case TListFile::MGroup: return "MGroupList.def";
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
    return path + QStringLiteral(": 読み込めなかったため、上書きせずに残しました");
}

} // namespace

// File names are appended to the folder as it stands, so it must end with a separator.
TPanelFiles::TPanelFiles(QString folder)
    : m_folder(folder.isEmpty() ? ProgramFolder() : std::move(folder))
{
}

QString TPanelFiles::IniFileName() const
{
    return m_folder + QLatin1String(kPanelSettingsFileName);
}

QString TPanelFiles::ListFileName(TListFile list) const
{
    return m_folder + QLatin1String(ListFileBaseName(list));
}

TPanelSettings TPanelFiles::LoadSettings()
{
    IniFile file(IniFileName());
    if (FileResult result = file.load(); !result) {
        m_iniUnreadable = true;
        Complain(m_loadProblems, result.message);
        // The caller gets default settings and carries on; the flag set above blocks the save.
        return {};
    }
    return ReadPanelSettings(file);
}

void TPanelFiles::LoadList(TListFile which, LineList &list)
{
    if (FileResult result = list.loadFromFile(ListFileName(which)); !result) {
        m_listUnreadable[size_t(which)] = true;
        Complain(m_loadProblems, result.message);
    }
}

void TPanelFiles::SaveSettings(const TPanelSettings &settings)
{
    if (m_iniUnreadable) {
        Complain(m_saveProblems, NotOverwritten(IniFileName()));
        return;
    }
    // Saving starts from the file's present contents, not from an empty IniFile, and writes the
    // panel's keys over them.
    IniFile file(IniFileName());
    if (FileResult result = file.load(); !result) {
        Complain(m_saveProblems, result.message);
        return;
    }
    WritePanelSettings(file, settings);
    if (FileResult result = file.save(); !result)
        Complain(m_saveProblems, result.message);
}

void TPanelFiles::SaveList(TListFile which, const LineList &list)
{
    if (m_listUnreadable[size_t(which)]) {
        Complain(m_saveProblems, NotOverwritten(ListFileName(which)));
        return;
    }
    if (FileResult result = list.saveToFile(ListFileName(which)); !result)
        Complain(m_saveProblems, result.message);
}
