// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the main window tests: a temporary program folder, file
// helpers; bounded waits come from tests/support/WaitUntil.h.
#include "common/ProgramFolder.h"
#include "serial/SetSerial.h"
#include "tests/support/WaitUntil.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Points the program folder at a new temporary folder for the test's life.
class TempProgramFolder {
public:
    TempProgramFolder() { SetProgramFolder(m_dir.path()); }
    ~TempProgramFolder() { SetProgramFolder(QString()); }
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

    bool exists(const QString &name) const { return QFile::exists(path(name)); }

private:
    QTemporaryDir m_dir;
};

// For the test's life the serial settings frame's refusals are collected
// instead of shown; Watch collects a main window's line problems too.
// Declare it before the windows, so it outlives them.
class QuietSerialFrame {
public:
    QuietSerialFrame()
    {
        TSetSerialFrame::SetMessageSink([this](const QString &text) { messages.append(text); });
    }
    ~QuietSerialFrame() { TSetSerialFrame::SetMessageSink({}); }
    QuietSerialFrame(const QuietSerialFrame &) = delete;
    QuietSerialFrame &operator=(const QuietSerialFrame &) = delete;

    template <typename MainForm> // TQTX57MainForm
    void Watch(MainForm &form)
    {
        form.SetLineProblemSink([this](const QString &text) { messages.append(text); });
    }

    QStringList messages;
};

// A drop-down box's item texts, top to bottom.
inline QStringList ComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The connect goes on from the event loop: true once its outcome is in.
template <typename MainForm> // TQTX57MainForm
bool WaitForConnectOutcome(const MainForm &form)
{
    return qtxtest::WaitUntil([&] { return !form.Core().Status().isEmpty() && !form.Line().Busy(); });
}
