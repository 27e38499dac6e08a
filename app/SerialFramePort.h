#pragma once
// The receiver port over the serial settings window: its frame opens and
// closes the line, its component sends, and it cuts received bytes into lines.
#include "app/ReceiverPort.h"
#include <QPointer>

class TSettingForm;

class TSerialFramePort : public TReceiverPort {
    Q_OBJECT
public:
    // The wait after an open before the line is looked at.
    static constexpr int kConnectWaitMs = 100;

    explicit TSerialFramePort(TSettingForm *form, QObject *parent = nullptr);
    ~TSerialFramePort() override;

    TConnectResult Connect() override;
    void Disconnect() override;
    void CloseNow() override;
    bool IsOpen() const override;
    bool LineOpen() const override;
    TSendResult Send(const QByteArray &text) override;
    // The configured device path (a /dev/serial/by-id name survives replugging).
    std::optional<bool> DevicePresent() const override;

private:
    QPointer<TSettingForm> m_form;
};
