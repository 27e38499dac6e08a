// SPDX-License-Identifier: GPL-3.0-or-later
// The user's changes of the boxes reach the core in the real program on a
// real X server: the wheel over the scan box and the spin box, keys typed
// into the memory box; the SCAN button scans the range the user chose, and
// the settings file written at close holds what the user set.
#include "PanelOnXServer.h"

namespace {

class PanelChoicesRun : public PanelOnXServer {
protected:
    QStringList SimArguments() const override { return {"--frame", "000507022"}; }
    void WriteProgramFiles() override
    {
        WriteProgramFile("QTX57_controller.ini", "[QTX57]\r\nSCAN PERIOD=2\r\nMEMORY=001\r\nSCAN=40m\r\n");
        WriteProgramFile("ScanList.def", "40m=070000001207002000\r\n20m=140000001214002000\r\n");
        WriteProgramFile("MemList.def", "001=1420000012\r\n");
    }
};

TEST_F(PanelChoicesRun, BoxesTheUserChangesAreWhatThePanelScansAndSaves)
{
    const QPoint origin = WindowOrigin();

    x->moveTo(origin + QPoint(574 + 68, 11 + 14)); // the scan box: one notch down to "20m"
    x->click(5);
    x->moveTo(origin + QPoint(716 + 15, 77 + 11)); // the spin box: one notch up to 3
    x->click(4);
    x->moveTo(origin + QPoint(69 + 60, 121 + 14)); // the memory box's field
    x->click();
    x->key("End");
    for (int i = 0; i < 3; ++i)
        x->key("BackSpace");
    x->type("kobe");
    x->moveTo(origin + QPoint(716 + 32, 13 + 13)); // SCAN
    x->click();

    // The first step is the start of 20m: 14.000.00 MHz USB 3 kHz.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return LogText().contains(" RX 000004112\\rR"); }, kBoundMs))
            << LogText().right(600).constData();
    EXPECT_FALSE(LogText().contains(" RX 000007012")); // never a step of 40m

    ASSERT_TRUE(StopPanel());
    const QByteArray ini = ReadProgramFile("QTX57_controller.ini");
    EXPECT_TRUE(ini.contains("SCAN PERIOD=3\r\nMEMORY=kobe\r\nSCAN=20m\r\n")) << ini.constData();
}

} // namespace
