// SPDX-License-Identifier: GPL-3.0-or-later
// Every change the core makes reaches its file by itself, without a close:
// the lists, and the settings file's keys; a change that changes nothing
// writes nothing; a save killed halfway leaves nothing that is read as a
// list.
#include "AppTestSupport.h"

#include "core/PanelCore.h"
#include <functional>

namespace {

// The change runs on a core that has already loaded the fixture's files. Only the named file is
// watched, even when the change touches a second list.
struct ChangeCase {
    const char *what;
    std::function<void(TPanelCore &)> change;
    const char *file;
    QByteArray expected; // a part of the file after the change
};

// GoogleTest finds this function through the argument's namespace, so a failing case shows its
// label instead of a raw dump of the struct.
void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.what;
}

class PanelSaving : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override
    {
        // Several tests build on this stored tuning of 7050000, 0, 2: MW writes it as 0705000020
        // (eight digits of frequency, then bandwidth 2 and mode 0), and the repeated status lines
        // equal it.
        folder.write("QTX57_controller.ini", "[QTX57]\r\nFREQUENCY=7050000\r\nMODE=0\r\nBANDWIDTH=2\r\n");
        folder.write("MemList.def", "A=0705000020\r\nB=1420000021\r\n");
        folder.write("ScanList.def", "40m=070000001207002000\r\n20m=140000001214002000\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        ASSERT_EQ(core.LoadFiles(), QStringList());
    }

    // Declared before core, so the folder stands when core is built and is destroyed only after
    // it.
    TempProgramFolder folder;
    TPanelCore core;
};

TEST_P(PanelSaving, ChangeReachesItsFileWithoutAClose)
{
    const ChangeCase &c = GetParam();
    const QByteArray before = folder.read(c.file);
    c.change(core);
    // Nothing asks for a save until this wait is over: the core has to start it, and reading the
    // file repeatedly allows for a delay.
    EXPECT_TRUE(qtxtest::WaitUntil([&] { return folder.read(c.file).contains(c.expected); }))
        << folder.read(c.file).constData();
    // Byte for byte what the close writes.
    core.SaveChanges(true);
    // Read between the requested save and the close's own, so the two results can be compared.
    const QByteArray written = folder.read(c.file);
    ASSERT_EQ(core.SaveFiles(), QStringList());
    EXPECT_EQ(folder.read(c.file), written);
    // DEL's expected line is in the file from the start, so the comparison with the old bytes is
    // what shows the deletion.
    EXPECT_NE(written, before);
}

// Indexes count from 0, so ChooseScanRange(1) takes the second line of ScanList.def and stores
// 20m. Tests are named by index because the labels hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Changes, PanelSaving,
    ::testing::Values(
        ChangeCase{"MW", [](TPanelCore &core) { core.MemoryWrite("K9"); }, "MemList.def",
                   "A=0705000020\r\nB=1420000021\r\nK9=0705000020\r\n"},
        ChangeCase{"DEL", [](TPanelCore &core) { core.MemoryDelete(0, {}); }, "MemList.def", "B=1420000021\r\n"},
        ChangeCase{"the tuning moved", [](TPanelCore &core) { core.SetTuning({14200000, 1, 3}); },
                   "QTX57_controller.ini", "FREQUENCY=14200000\r\n"},
        ChangeCase{"a scan range chosen", [](TPanelCore &core) { core.ChooseScanRange(1); },
                   "QTX57_controller.ini", "SCAN=20m\r\n"},
        ChangeCase{"the scan period", [](TPanelCore &core) { core.SetScanPeriod(5); }, "QTX57_controller.ini",
                   "SCAN PERIOD=5\r\n"},
        ChangeCase{"the window moved", [](TPanelCore &core) { core.SetWindowPlace({40, 60}); },
                   "QTX57_controller.ini", "Left=40\r\nTop=60\r\n"},
        ChangeCase{"the memory box's text", [](TPanelCore &core) { core.SetMemoryText("kobe"); },
                   "QTX57_controller.ini", "MEMORY=kobe\r\n"},
        ChangeCase{"a group and its entries",
                   [](TPanelCore &core) {
                       core.AppendLines(TListId::MemoryScanEntries, {"X=09650000220021", "Y=09750000220021"});
                       core.AppendLine(TListId::Groups, "002:Tonight");
                   },
                   "MScanList.def", "Tokyo=08673000220011\r\nX=09650000220021\r\nY=09750000220021\r\n"},
        ChangeCase{"the chosen group renamed",
                   [](TPanelCore &core) {
                       core.ChooseGroup(0);
                       core.ReplaceLine(TListId::Groups, 0, "001:Airport");
                   },
                   "QTX57_controller.ini", "MSCAN=001:Airport\r\n"},
        ChangeCase{"a scan range edited",
                   [](TPanelCore &core) { core.SetLineValue(TListId::ScanRanges, 0, "070100001207002000"); },
                   "ScanList.def", "40m=070100001207002000\r\n"}),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::to_string(info.index); });

TEST_F(PanelSaving, RepeatedStatusLinesWriteNothingAndABurstIsWrittenOnce)
{
    for (int i = 0; i < 20; ++i)
        core.SetTuning({7050000, 0, 2}); // the status lines of the tuning that was read
    // Flushes whatever is pending, so a count of 0 means that no save was due, not that one was
    // still to come.
    core.SaveChanges(true);
    EXPECT_EQ(core.FileWrites(), 0);
    for (int i = 1; i <= 200; ++i) {
        core.SetFrequency(7050000 + 10 * i); // a wheel spin
        core.AppendLine(TListId::Memories, "M" + QByteArray::number(i) + "=0705000020");
    }
    // The count stood at 0 before the burst, so its 400 changes may add just two writes. The last
    // frequency is 7050000 + 10 * 200 = 7052000.
    core.SaveChanges(true);
    EXPECT_EQ(core.FileWrites(), 2); // the settings file and the memories, once each
    EXPECT_TRUE(folder.read("QTX57_controller.ini").contains("FREQUENCY=7052000\r\n"));
    EXPECT_TRUE(folder.read("MemList.def").endsWith("M200=0705000020\r\n"));
}

// Uses no fixture, since PanelSaving's SetUp would load the files before the leftovers could be
// planted.
TEST(PanelSavingStart, TemporariesOfKilledSavesGoAtTheNextStartAndAreNotRead)
{
    TempProgramFolder folder;
    folder.write("MemList.def", "A=0705000020\r\n");
    folder.write("MemList.def.tmp3fa9", "Torn=07050"); // a save killed halfway
    folder.write("QTX57_controller.ini.tmp77", "[QTX57]\r\nFREQ");
    TPanelCore core;
    ASSERT_EQ(core.LoadFiles(), QStringList());
    EXPECT_EQ(core.Memories().lines(), QByteArrayList{"A=0705000020"});
    // The settings file's leftover has no finished file beside it and is still removed, not taken
    // in its place. Loading also creates none of the absent files.
    EXPECT_EQ(QDir(folder.path(".")).entryList(QDir::Files),
              (QStringList{"MemList.def"}));
}

} // namespace
