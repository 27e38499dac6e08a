// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder of its own for each test, with the settings frame's
// refusals and the line's problems collected instead of shown, and no
// serial devices present (the port box offers only COM1 to COM12).
#include "common/ProgramFolder.h"
#include "serial/SerialLine.h"
#include "serial/SetSerial.h"
#include "serial/Setting.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SerialFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path());
        TSetSerialFrame::SetMessageSink([this](const QString &text) { messages.append(text); });
        TSetSerialFrame::SetPortRoots(path("no-dev"), path("no-sys"));
    }

    void TearDown() override
    {
        TSetSerialFrame::SetMessageSink({});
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

    // The line, loaded from the program folder, with its problems collected.
    std::unique_ptr<TSerialLine> makeLine()
    {
        auto line = std::make_unique<TSerialLine>();
        QObject::connect(line.get(), &TSerialLine::Problem, [this](const QString &text) { messages.append(text); });
        line->Load();
        return line;
    }

    QTemporaryDir folder;
    QStringList messages;
};

// The line with its settings window, as the program has them.
struct LineAndWindow {
    explicit LineAndWindow(std::unique_ptr<TSerialLine> madeLine, QWidget *owner = nullptr)
        : line(std::move(madeLine)), form(std::make_unique<TSettingForm>(line.get(), owner))
    {
    }
    TSetSerialFrame &frame() const { return *form->TSetSerialFrame1; }
    TCommX &comm() const { return *line->Component(); }
    // The window's Apply: false when the boxes were refused.
    bool Apply() const
    {
        const std::optional<TSerialSettings> settings = frame().TakeSettings();
        if (settings)
            line->Apply(*settings);
        return settings.has_value();
    }
    // The program ends: the file is written.
    FileResult Exit()
    {
        form.reset();
        return line->SaveAtExit();
    }

    std::unique_ptr<TSerialLine> line;
    std::unique_ptr<TSettingForm> form;
};
