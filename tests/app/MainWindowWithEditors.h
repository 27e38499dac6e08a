// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on no receiver with the three list editors given to it,
// the editors' messages collected.
#include "AppTestSupport.h"

#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class MainWindowWithEditors : public ::testing::Test {
protected:
    // After the test's list files are written: the window reads them.
    void MakeForm()
    {
        form = std::make_unique<TQTX57MainForm>();
        form->Core().SetPort(nullptr); // no receiver: nothing opens
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->SetEditorWindows(&memEdit, &scanEdit, &mscanEdit);
        for (TNameValueEditorForm *editor : {static_cast<TNameValueEditorForm *>(&memEdit),
                                             static_cast<TNameValueEditorForm *>(&scanEdit)})
            editor->SetMessageSink([this](const QString &text) { messages.append(text); });
        mscanEdit.SetMessageSink([this](const QString &text) { messages.append(text); });
    }
    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    TMemEditForm memEdit;
    TMScanForm mscanEdit;
    TSCANForm scanEdit;
    std::unique_ptr<TQTX57MainForm> form;
    QStringList messages;
};
