// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSettingForm: the serial settings window. It holds the settings frame,
// shows the line's settings in force, and at Apply hands the boxes to the
// line (which closes, stores, writes, applies and reopens) and hides; Cancel
// puts the settings in force back and hides.
#include "serial/SetSerial.h"

#include <QPointer>
#include <QWidget>

class TSerialLine;

class TSettingForm : public QWidget {
public:
    // Owner is the main window: the window opens beside it when shown.
    explicit TSettingForm(TSerialLine *line, QWidget *Owner = nullptr);

    TSetSerialFrame *TSetSerialFrame1;

    void FormShow();
    void TSetSerialFrame1Button1Click();
    void TSetSerialFrame1Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PlaceByOwner();

    QPointer<TSerialLine> Line_;
};
