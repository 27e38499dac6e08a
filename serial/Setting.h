#pragma once
// TSettingForm: the serial settings window. It holds the settings frame, hides
// after Apply or Cancel, and cuts the bytes the port receives into lines for
// the main window (through the handler given with SetLineHandler).
#include "serial/LineAssembler.h"
#include "serial/SetSerial.h"

#include <QByteArray>
#include <QWidget>
#include <functional>

class TSettingForm : public QWidget {
public:
    using LineHandler = std::function<void(const QByteArray &line)>;

    // Owner is the main window: the window is centred on it when shown.
    explicit TSettingForm(QWidget *Owner = nullptr);

    TSetSerialFrame *TSetSerialFrame1;

    // Every received line (with its CR, or the lone "C") goes here.
    void SetLineHandler(LineHandler handler) { LineHandler_ = std::move(handler); }
    // Runs after Apply has taken the settings (and reopened an open port).
    void SetAppliedHandler(std::function<void()> handler) { AppliedHandler_ = std::move(handler); }
    // Received characters of the line not yet ended by CR.
    const QByteArray &PendingLine() const { return Lines_.pending(); }

    void FormShow();
    void TSetSerialFrame1Button1Click();
    void TSetSerialFrame1Button2Click();
    void TSetSerialFrame1CommX1Receive(TCustomCommX *Sender, int32_t ReceiveSize);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CentreOnOwner();

    LineAssembler Lines_;
    LineHandler LineHandler_;
    std::function<void()> AppliedHandler_;
};
