// SPDX-License-Identifier: GPL-3.0-or-later
// The core's choices (the scan range, the group, the memory box's text, the
// scan period, the server's settings, the place) and the panel's files: they
// survive a save and a load byte for byte, the chosen rows follow their
// lists, and the main window's boxes show what the core holds.
#include "AppTestSupport.h"

#include "core/PanelCore.h"
#include "app/QTX57Main.h"
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <functional>
#include <memory>

namespace {

const QStringList kFiles = {"QTX57_controller.ini", "MemList.def", "ScanList.def", "MScanList.def",
                            "MGroupList.def"};

void FillLists(TPanelCore &core)
{
    core.AppendLine(TListId::Memories, "001=1420000012");
    core.AppendLine(TListId::Memories, "\x83\x81\x83\x82=0705000020"); // "メモ"
    core.AppendLine(TListId::ScanRanges, "40m=070000001207002000");
    core.AppendLine(TListId::ScanRanges, "20m=140000001214002000");
    core.AppendLine(TListId::ScanRanges, "20M=140500001214060000"); // the same name but for case
    core.AppendLine(TListId::MemoryScanEntries, "Tokyo=08673000220011");
    core.AppendLine(TListId::Groups, "001:VOLMET");
    core.AppendLine(TListId::Groups, "002:Other");
}

TEST(PanelChoices, EverythingTheCoreHoldsSurvivesASaveAndALoadByteForByte)
{
    TempProgramFolder folder;
    TRigctlSettings rigctl;
    rigctl.Enabled = true;
    rigctl.Address = "::1";
    rigctl.Port = 4600;
    const QByteArray label("A\x81\x7f", 3); // not valid cp932: kept as read
    {
        TPanelCore core;
        FillLists(core);
        core.ChooseScanRange(1);
        core.ChooseGroup(1);
        core.SetMemoryText(label);
        core.SetScanPeriod(-4);
        core.SetRigctlSettings(rigctl);
        core.SetWindowPlace({-12, 34});
        core.SetTuning({7050000, 2, 3});
        core.SetTrcvType(2);
        core.SetWheelInvert(true);
        ASSERT_EQ(core.SaveFiles(), QStringList());
    }
    std::map<QString, QByteArray> written;
    for (const QString &name : kFiles)
        written[name] = folder.read(name);
    EXPECT_TRUE(written["QTX57_controller.ini"].contains("SCAN=20m\r\nMSCAN=002:Other\r\n"));

    TPanelCore core;
    ASSERT_EQ(core.LoadFiles(), QStringList());
    EXPECT_EQ(core.ScanRangeRow(), 1);
    EXPECT_EQ(core.GroupRow(), 1);
    EXPECT_EQ(core.MemoryText(), label);
    EXPECT_EQ(core.ScanPeriod(), -4);
    EXPECT_EQ(core.RigctlSettings().Enabled, true);
    EXPECT_EQ(core.RigctlSettings().Address, QByteArray("::1"));
    EXPECT_EQ(core.RigctlSettings().Port, 4600);
    EXPECT_EQ(core.WindowPlace(), QPoint(-12, 34));
    EXPECT_EQ(core.Tuning().Frequency, 7050000);
    EXPECT_EQ(core.TrcvType(), 2);
    EXPECT_TRUE(core.WheelInvert());

    ASSERT_EQ(core.SaveFiles(), QStringList());
    for (const QString &name : kFiles)
        EXPECT_EQ(folder.read(name), written[name]) << name.toStdString();
}

TEST(PanelChoices, ChoicesNamedInTheSettingsFileAreFoundInTheLoadedLists)
{
    TempProgramFolder folder;
    folder.write("QTX57_controller.ini", "[QTX57]\r\nSCAN=20M\r\nMSCAN=002:OTHER\r\nMEMORY=kobe\r\n");
    folder.write("ScanList.def", "40m=070000001207002000\r\n20m=140000001214002000\r\n");
    folder.write("MGroupList.def", "001:VOLMET\r\n002:Other\r\n");
    TPanelCore core;
    core.LoadFiles();
    EXPECT_EQ(core.ScanRangeRow(), 1); // names and group lines match ignoring case
    EXPECT_EQ(core.GroupRow(), 1);
    EXPECT_EQ(core.MemoryText(), QByteArray("kobe"));
    EXPECT_EQ(core.ScanPeriod(), 2);

    folder.write("QTX57_controller.ini", "[QTX57]\r\nSCAN=15m\r\nMSCAN=009:Gone\r\n");
    TPanelCore other;
    other.LoadFiles();
    EXPECT_EQ(other.ScanRangeRow(), -1);
    EXPECT_EQ(other.GroupRow(), -1);
}

struct FollowCase {
    const char *what;
    int chosen; // of the four rows A B C D
    std::function<void(TPanelCore &)> change;
    int after;
};

const FollowCase kFollowCases[] = {
    {"insertion before", 1, [](TPanelCore &c) { c.InsertLine(TListId::ScanRanges, 0, "N=1"); }, 2},
    {"insertion at the chosen row", 1, [](TPanelCore &c) { c.InsertLine(TListId::ScanRanges, 1, "N=1"); }, 2},
    {"insertion after", 1, [](TPanelCore &c) { c.AppendLine(TListId::ScanRanges, "N=1"); }, 1},
    {"removal before", 2, [](TPanelCore &c) { c.RemoveLine(TListId::ScanRanges, 0); }, 1},
    {"removal after", 1, [](TPanelCore &c) { c.RemoveLine(TListId::ScanRanges, 3); }, 1},
    {"removal of the chosen row", 1, [](TPanelCore &c) { c.RemoveLine(TListId::ScanRanges, 1); }, 1},
    {"removal of the chosen last row", 3, [](TPanelCore &c) { c.RemoveLine(TListId::ScanRanges, 3); }, 2},
    // told as a removal and an insertion: the choice stays with the row that took its place
    {"the chosen row moved up", 2, [](TPanelCore &c) { c.MoveLine(TListId::ScanRanges, 2, 0); }, 3},
    {"a row moved past the chosen one", 2, [](TPanelCore &c) { c.MoveLine(TListId::ScanRanges, 0, 3); }, 1},
    {"a replaced row", 2, [](TPanelCore &c) { c.ReplaceLine(TListId::ScanRanges, 2, "X=1"); }, 2},
    {"a reset long enough", 2, [](TPanelCore &c) { c.ResetList(TListId::ScanRanges, LineList({"P=", "Q=", "R="})); }, 2},
    {"a reset too short", 2, [](TPanelCore &c) { c.ResetList(TListId::ScanRanges, LineList({"P="})); }, -1},
    {"emptied", 0, [](TPanelCore &c) { c.ResetList(TListId::ScanRanges, LineList()); }, -1},
    {"none chosen, a row inserted", -1, [](TPanelCore &c) { c.InsertLine(TListId::ScanRanges, 0, "N=1"); }, -1},
};

void FillRanges(TPanelCore &core)
{
    core.ResetList(TListId::ScanRanges, LineList({"A=", "B=", "C=", "D="}));
}

TEST(PanelChoices, TheChosenRangeFollowsItsList)
{
    for (const FollowCase &c : kFollowCases) {
        TPanelCore core;
        FillRanges(core);
        core.ChooseScanRange(c.chosen);
        QSignalSpy told(&core, &TPanelCore::ScanRangeChosen);
        c.change(core);
        EXPECT_EQ(core.ScanRangeRow(), c.after) << c.what;
        EXPECT_EQ(told.isEmpty(), c.after == c.chosen) << c.what; // told once a row changed
    }
    TPanelCore core;
    core.AppendLine(TListId::Groups, "001:first"); // the first row into an empty list is chosen
    EXPECT_EQ(core.GroupRow(), 0);
    core.ChooseGroup(5);
    EXPECT_EQ(core.GroupRow(), -1); // outside the list: none
}

class MainWindowChoices : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("ScanList.def", "A=\r\nB=\r\nC=\r\nD=\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n002:Other\r\n");
        folder.write("MemList.def", "001=1420000012\r\n002=0705000020\r\n");
        form = std::make_unique<TQTX57MainForm>();
        form->SetProblemReporter([](const QString &, const QStringList &) {});
    }
    TPanelCore &Core() { return form->Core(); }

    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
};

// As an editor or the server changes the core, the boxes follow it; the
// change comes back to the core as no change of the user's.
TEST_F(MainWindowChoices, TheBoxesShowWhatTheCoreChose)
{
    QSignalSpy ranges(&Core(), &TPanelCore::ScanRangeChosen);
    QSignalSpy groups(&Core(), &TPanelCore::GroupChosen);
    QSignalSpy texts(&Core(), &TPanelCore::MemoryTextChanged);
    QSignalSpy periods(&Core(), &TPanelCore::ScanPeriodChanged);
    Core().ChooseScanRange(2);
    Core().ChooseGroup(1);
    Core().SetMemoryText("kobe");
    Core().SetScanPeriod(9);
    EXPECT_EQ(form->ScanList->currentIndex(), 2);
    EXPECT_EQ(form->MScanList->currentIndex(), 1);
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("kobe"));
    EXPECT_EQ(form->MemList->currentIndex(), -1);
    EXPECT_EQ(form->SpinEdit1->value(), 9);
    EXPECT_EQ(ranges.count(), 1);
    EXPECT_EQ(groups.count(), 1);
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(periods.count(), 1);

    Core().ChooseScanRange(-1);
    Core().ChooseGroup(-1);
    Core().SetMemoryText(QByteArray());
    EXPECT_EQ(form->ScanList->currentIndex(), -1);
    EXPECT_EQ(form->MScanList->currentIndex(), -1);
    EXPECT_EQ(form->MemList->currentText(), QString());
}

TEST_F(MainWindowChoices, TheScanBoxFollowsTheCoreThroughEveryChangeOfItsList)
{
    for (const FollowCase &c : kFollowCases) {
        FillRanges(Core());
        Core().ChooseScanRange(c.chosen);
        Core().SetMemoryText("kobe");
        c.change(Core());
        EXPECT_EQ(Core().ScanRangeRow(), c.after) << c.what; // the box moved nothing of its own
        EXPECT_EQ(form->ScanList->currentIndex(), c.after) << c.what;
        EXPECT_EQ(form->ScanList->count(), Core().ScanRanges().count()) << c.what;
    }
    // A change of the memories leaves the memory box's text as the core has it.
    Core().ResetList(TListId::Memories, LineList());
    Core().AppendLine(TListId::Memories, "003=0705000020"); // the first row of an empty box
    EXPECT_EQ(form->MemList->currentText(), QStringLiteral("kobe"));
    EXPECT_EQ(form->MemList->currentIndex(), -1);
    EXPECT_EQ(Core().MemoryText(), QByteArray("kobe"));
}

} // namespace
