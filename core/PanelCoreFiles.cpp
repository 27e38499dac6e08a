// SPDX-License-Identifier: GPL-3.0-or-later
// The panel core's files: everything the settings file and the four list
// files hold is read into the core at start; from then on each change goes
// to its file within a second, and the close writes them all once more.
#include "core/PanelCore.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>

// The worker owns m_files until LoadFiles has taken what it read; the lists
// start from the core's (a missing file leaves a list as it is).
void TPanelCore::ReadFilesAhead()
{
    if (m_filesRead.valid())
        return;
    TFilesRead start;
    for (const TListId list : kListIds)
        start.Lists[size_t(list)] = List(list);
    m_filesRead = std::async(std::launch::async, [this, read = std::move(start)]() mutable {
        // What a save killed halfway left is no list: it goes before anything is read.
        m_files.RemoveLeftTemporaries();
        read.Settings = m_files.LoadSettings();
        for (const TListId list : kListIds)
            m_files.LoadList(list, read.Lists[size_t(list)]);
        return read;
    });
}

QStringList TPanelCore::LoadFiles()
{
    m_saveChanges = false;
    ReadFilesAhead();
    TFilesRead read = m_filesRead.get();
    const TPanelSettings &loaded = read.Settings;
    m_windowPlace = QPoint(loaded.Left, loaded.Top);
    // The stored tuning shows from the start until the receiver's first
    // status line replaces it.
    SetTuning({loaded.Frequency, loaded.Mode, loaded.Bandwidth});
    SetScanPeriod(loaded.ScanPeriod);
    SetTrcvType(loaded.TrcvType);
    SetWheelInvert(loaded.Wheel);
    SetLanguage(loaded.Language);
    SetRigctlSettings(loaded.Rigctl);
    SetFlrigSettings(loaded.Flrig);
    SetRemoteSettings(loaded.Remote);

    for (const TListId list : kListIds)
        ResetList(list, std::move(read.Lists[size_t(list)]));

    SetMemoryText(loaded.Memory);
    ChooseScanRange(ScanRanges().findName(loaded.Scan));
    ChooseGroup(Groups().findRow(loaded.MScan));

    // What was read is on disk already.
    m_settingsSaved = m_settingsNoted = SettingsToSave();
    m_settingsDirty = false;
    m_listDirty.fill(false);
    m_saveChanges = true;
    return m_files.LoadProblems();
}

TPanelSettings TPanelCore::SettingsToSave() const
{
    TPanelSettings settings;
    settings.Left = m_windowPlace.x();
    settings.Top = m_windowPlace.y();
    settings.Mode = m_tuning.Mode;
    settings.Bandwidth = m_tuning.Bandwidth;
    settings.Frequency = m_tuning.Frequency;
    settings.ScanPeriod = m_scanPeriod;
    settings.Memory = m_memoryText;
    settings.Scan = ScanRangeName();
    settings.MScan = GroupLine().value_or(QByteArray());
    settings.TrcvType = m_trcvType;
    settings.Wheel = m_wheelInvert;
    settings.Language = m_language;
    settings.Rigctl = m_rigctlSettings;
    settings.Flrig = m_flrigSettings;
    settings.Remote = m_remoteSettings;
    return settings;
}

QStringList TPanelCore::SaveFiles()
{
    // A write under way or asked for lands before the last one, not after it.
    m_saveChanges = false;
    m_saveTimer->stop();
    m_saver->Flush();
    m_files.SaveSettings(SettingsToSave());
    for (const TListId list : kListIds)
        m_files.SaveList(list, List(list));
    return m_files.SaveProblems();
}

// ---- writing at once ----

// Every signal of a change that a file holds. A list's change may change the
// settings too (the chosen range's name, the chosen group's line).
void TPanelCore::FollowForSaving()
{
    for (const TListId list : kListIds)
        connect(&Model(list), &TLineListModel::Changed, this, [this, list] { NoteListChange(list); });
    connect(this, &TPanelCore::TuningChanged, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::MemoryTextChanged, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::RigctlSettingsChanged, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::FlrigSettingsChanged, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::RemoteSettingsChanged, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::ScanRangeChosen, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::GroupChosen, this, &TPanelCore::NoteSettingsChange);
    connect(this, &TPanelCore::ScanPeriodChanged, this, &TPanelCore::NoteSettingsChange);
}

void TPanelCore::SetTrcvType(int type)
{
    m_trcvType = type;
    NoteSettingsChange();
}

void TPanelCore::SetWheelInvert(bool invert)
{
    m_wheelInvert = invert;
    NoteSettingsChange();
}

void TPanelCore::SetLanguage(const QByteArray &language)
{
    m_language = language;
    NoteSettingsChange();
}

void TPanelCore::SetWindowPlace(QPoint place)
{
    m_windowPlace = place;
    NoteSettingsChange();
}

// A status line that repeats the tuning changes nothing to write.
void TPanelCore::NoteSettingsChange()
{
    if (!m_saveChanges)
        return;
    TPanelSettings settings = SettingsToSave();
    if (settings == m_settingsNoted)
        return;
    m_settingsDirty = settings != m_settingsSaved;
    m_settingsNoted = std::move(settings);
    if (m_settingsDirty)
        ArmSave();
}

void TPanelCore::NoteListChange(TListId list)
{
    if (!m_saveChanges)
        return;
    m_listDirty[size_t(list)] = true;
    NoteSettingsChange();
    ArmSave();
}

// A burst is written once it pauses, and at the latest kSaveLatestMs after
// its first change.
void TPanelCore::ArmSave()
{
    if (!m_saveTimer->isActive()) {
        m_unsavedSince.start();
        m_saveTimer->start(kSaveQuietMs);
        return;
    }
    const qint64 left = kSaveLatestMs - m_unsavedSince.elapsed();
    m_saveTimer->start(int(std::clamp<qint64>(left, 0, kSaveQuietMs)));
}

// Each list goes as it stands now: the copy shares the lines, so handing it
// over costs nothing here.
void TPanelCore::SaveChanges(bool wait)
{
    m_saveTimer->stop();
    if (m_settingsDirty) {
        m_settingsDirty = false;
        const TPanelSettings settings = SettingsToSave();
        if (settings != m_settingsSaved) {
            m_settingsSaved = settings;
            if (TFileJob job = m_files.SettingsSaveJob(settings))
                m_saver->Schedule(m_files.IniFileName(), std::move(job));
        }
    }
    for (const TListId list : kListIds) {
        if (!std::exchange(m_listDirty[size_t(list)], false))
            continue;
        if (TFileJob job = m_files.ListSaveJob(list, List(list)))
            m_saver->Schedule(m_files.ListFileName(list), std::move(job));
    }
    if (wait)
        m_saver->Flush();
}

long TPanelCore::FileWrites() const
{
    return m_saver->Runs();
}

long TPanelCore::FileWrites(const QString &path) const
{
    return m_saver->Runs(path);
}
