#pragma once
// A program folder of its own for each test, with the settings frame's
// messages and settle waits collected instead of shown and slept, and no
// serial devices present (the port box offers only COM1 to COM12).
#include "common/ProgramFolder.h"
#include "serial/SetSerial.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

class SerialFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path());
        TSetSerialFrame::SetMessageSink([this](const QString &text) { messages.append(text); });
        TSetSerialFrame::SetSleepFunction([this](int ms) { sleeps.push_back(ms); });
        TSetSerialFrame::SetPortRoots(path("no-dev"), path("no-sys"));
    }

    void TearDown() override
    {
        TSetSerialFrame::SetMessageSink({});
        TSetSerialFrame::SetSleepFunction({});
        TSetSerialFrame::SetPortRoots({}, {});
        SetProgramFolder({});
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    void writeFile(const QString &name, const QByteArray &text) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray settingsText(const QByteArray &port, const QByteArray &rest = "BaudRate=9600\r\nByteSize=8\r\n"
                                   "ParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n")
    {
        return "[SerialPort]\r\nPort=" + port + "\r\n" + rest;
    }

    QTemporaryDir folder;
    QStringList messages;
    std::vector<int> sleeps;
};
