// SPDX-License-Identifier: GPL-3.0-or-later
// The "RIGCTLD" section: defaults, round trip, and the address it gives.
#include "common/IniFile.h"
#include "rigctl/RigctlSettings.h"

#include <gtest/gtest.h>

namespace {

// Feeds INI text and hand-set fields through the settings functions and compares the results
// exactly, so a change to a default, a key name or the accepted address forms shows up here.
TEST(RigctlSettings, DefaultsForMissingOrBadKeys)
{
    IniFile file;
    // One text covers both cases: Enabled and Address are missing, while "forty" is no number, so
    // Port falls back to 4532 too.
    file.setText("[RIGCTLD]\r\nPort=forty\r\n");
    const TRigctlSettings s = ReadRigctlSettings(file);
    EXPECT_FALSE(s.Enabled);
    EXPECT_EQ(s.Address, "127.0.0.1");
    EXPECT_EQ(s.Port, 4532);
}

TEST(RigctlSettings, ReadsWhatItWrites)
{
    IniFile file;
    file.setText("[QTX57]\r\nMODE=1\r\n");
    WriteRigctlSettings(file, TRigctlSettings{true, "192.168.1.5", 4600});
    // Comparing the whole text also proves that the other section is kept, a blank line separates
    // the two and line ends stay CRLF.
    EXPECT_EQ(file.toText(), "[QTX57]\r\nMODE=1\r\n\r\n[RIGCTLD]\r\nEnabled=1\r\nAddress=192.168.1.5\r\nPort=4600\r\n");
    const TRigctlSettings s = ReadRigctlSettings(file);
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.Address, "192.168.1.5");
    EXPECT_EQ(s.Port, 4600);
}

TEST(RigctlSettings, ListenAddress)
{
    QString error;
    TRigctlSettings s;
    EXPECT_EQ(RigctlListenAddress(s, &error), QHostAddress(QHostAddress::LocalHost));
    s.Address = "";
    EXPECT_EQ(RigctlListenAddress(s, &error), QHostAddress(QHostAddress::LocalHost));
    // Mixed case shows that the name is matched whatever its case.
    s.Address = "LocalHost";
    EXPECT_EQ(RigctlListenAddress(s, &error), QHostAddress(QHostAddress::LocalHost));
    s.Address = "::1";
    EXPECT_EQ(RigctlListenAddress(s, &error), QHostAddress(QHostAddress::LocalHostIPv6));
    // "::" means every address of both families, as with rigctld; Qt's
    // AnyIPv6 would take IPv6 clients only.
    s.Address = "::";
    EXPECT_EQ(RigctlListenAddress(s, &error), QHostAddress(QHostAddress::Any));
    s.Address = "0.0.0.0";
    EXPECT_EQ(RigctlListenAddress(s, &error), QHostAddress(QHostAddress::AnyIPv4));
    // A host name gives no address, and the error quotes it.
    s.Address = "rig.example";
    EXPECT_FALSE(RigctlListenAddress(s, &error).has_value());
    EXPECT_TRUE(error.contains("rig.example"));
}

} // namespace
