// The panel core's files: everything the settings file and the four list
// files hold is read into the core at start and written from it at close.
#include "core/PanelCore.h"

void TPanelCore::LoadList(TListId list)
{
    LineList lines = List(list);
    m_files.LoadList(list, lines); // a missing file leaves the list as it is
    ResetList(list, std::move(lines));
}

QStringList TPanelCore::LoadFiles()
{
    const TPanelSettings loaded = m_files.LoadSettings();
    m_windowPlace = QPoint(loaded.Left, loaded.Top);
    // The stored tuning shows from the start until the receiver's first
    // status line replaces it.
    SetTuning({loaded.Frequency, loaded.Mode, loaded.Bandwidth});
    SetScanPeriod(loaded.ScanPeriod);
    SetTrcvType(loaded.TrcvType);
    SetWheelInvert(loaded.Wheel);
    SetRigctlSettings(loaded.Rigctl);
    SetRemoteSettings(loaded.Remote);

    for (const TListId list : kListIds)
        LoadList(list);

    SetMemoryText(loaded.Memory);
    ChooseScanRange(ScanRanges().findName(loaded.Scan));
    ChooseGroup(Groups().findRow(loaded.MScan));
    return m_files.LoadProblems();
}

QStringList TPanelCore::SaveFiles()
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
    settings.Rigctl = m_rigctlSettings;
    settings.Remote = m_remoteSettings;
    m_files.SaveSettings(settings);

    for (const TListId list : kListIds)
        m_files.SaveList(list, List(list));
    return m_files.SaveProblems();
}
