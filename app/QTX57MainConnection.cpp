// The connection to the receiver and the poll cycle: connect and disconnect
// through the serial settings frame, the poll tick, the received lines, and
// every send. The panel's protocol forms (frame, setting) are applied here too.
#include "app/QTX57Main.h"

#include "app/RadioGroup.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QThread>
#include <QTimer>

namespace {
const QString kCannotOpen = QStringLiteral("QTX-57Aへ接続準備ができません");
const QString kReady = QStringLiteral("QTX-57Aへ接続準備ができました");
const QString kProblem = QStringLiteral("QTX-57Aへ接続に問題があります");
const QString kDisconnected = QStringLiteral("QTX-57Aへの接続を解除しました");
const QString kConnected = QStringLiteral("QTX-57Aへ接続しました");
constexpr int kConnectWaitMs = 100;
} // namespace

void TQTX57MainForm::SetSettingForm(TSettingForm *form)
{
    m_settingForm = form;
    if (form)
        form->SetLineHandler([this](const QByteArray &line) { HandleReply(line); });
}

void TQTX57MainForm::ShowSettingForm()
{
    ShowWindow(m_settingForm);
}

void TQTX57MainForm::CloseSerialPort()
{
    if (m_settingForm)
        m_settingForm->TSetSerialFrame1->CommX1->Close();
}

void TQTX57MainForm::QTX57_connect_buttonClick()
{
    if (!QTX57_connect_button->Push()) {
        if (m_settingForm)
            m_settingForm->TSetSerialFrame1->ClosePort();
        SetStatus(kDisconnected);
        ReadTimer->stop();
        return;
    }
    TSetSerialFrame *frame = m_settingForm ? m_settingForm->TSetSerialFrame1 : nullptr;
    try {
        if (frame && !frame->PortOpen())
            frame->OpenPort();
        QThread::msleep(kConnectWaitMs);
        if (!frame || frame->CommX1->Handle() == TSetSerialFrame::ClosedHandle) {
            QTX57_connect_button->SetPush(false);
            SetStatus(kCannotOpen);
            ReadTimer->stop();
            return;
        }
        SetStatus(kReady);
        Poll.HandshakePending = true;
        ReadTimer->setInterval(200);
        ReadTimer->start();
    } catch (const std::exception &) {
        QTX57_connect_button->SetPush(false);
        if (frame)
            frame->ClosePort();
        SetStatus(kProblem);
        ReadTimer->stop();
    }
}

void TQTX57MainForm::ReadTimerTimer()
{
    if (!m_settingForm || !m_settingForm->TSetSerialFrame1->PortOpen())
        return;
    const bool setMode = !Poll.HandshakePending && SETButton->Push();
    if (setMode) {
        // A panel that cannot be framed (nothing selected, a frequency the
        // seven digits cannot hold) sends nothing.
        const std::optional<QByteArray> frame = MakeFrame();
        if (!frame)
            return;
        CurrentFrame = *frame;
    }
    if (const std::optional<QByteArray> text = Poll.TickCommand(SETButton->Push(), CurrentFrame))
        SendCommand(*text);
}

void TQTX57MainForm::HandleReply(const QByteArray &line)
{
    if (line == "C") {
        Poll.TakeReply(line);
        SetStatus(kConnected);
        return;
    }
    if (!ApplyFrame(line))
        return; // too short to be a status line: not remembered either
    if (Poll.TakeReply(line) == TPollCycle::TReply::NewStatus && tune_button->Push())
        SendToTransceiver();
}

void TQTX57MainForm::SendCommand(const QByteArray &text)
{
    if (!m_settingForm || !m_settingForm->TSetSerialFrame1->PortOpen())
        return;
    TCommX *comm = m_settingForm->TSetSerialFrame1->CommX1;
    if (!comm->SendText(text)) {
        // The port has gone away (a pulled adapter closes itself): stop, and
        // let the title say so instead of claiming a live connection.
        ReadTimer->stop();
        comm->Close();
        SetStatus(kProblem);
        return;
    }
    if (Poll.NoteSent(text) && tune_button->Push())
        SendToTransceiver();
}

// The link to the sibling transceiver program is not built yet: the button is
// configured from "TYPE", but nothing is sent.
void TQTX57MainForm::SendToTransceiver()
{
}

void TQTX57MainForm::tune_buttonClick()
{
    SendToTransceiver();
}

PanelTuning TQTX57MainForm::Tuning() const
{
    return {Frequency, Mode_Selector->ItemIndex(), BandWidth_Selector->ItemIndex()};
}

std::optional<QByteArray> TQTX57MainForm::MakeFrame() const
{
    return ::MakeFrame(Tuning());
}

std::optional<QByteArray> TQTX57MainForm::MakeSetting() const
{
    return ::MakeSetting(Tuning());
}

bool TQTX57MainForm::ApplyFrame(QByteArrayView line)
{
    PanelTuning tuning = Tuning();
    const bool decoded = ::ApplyFrame(line, tuning);
    if (decoded) {
        BandWidth_Selector->SetItemIndex(tuning.Bandwidth);
        Mode_Selector->SetItemIndex(tuning.Mode);
        Frequency = tuning.Frequency;
    }
    ShowFrequency();
    return decoded;
}

void TQTX57MainForm::ApplySetting(QByteArrayView setting)
{
    PanelTuning tuning = Tuning();
    ::ApplySetting(setting, tuning);
    Frequency = tuning.Frequency;
    BandWidth_Selector->SetItemIndex(tuning.Bandwidth);
    Mode_Selector->SetItemIndex(tuning.Mode);
    ShowFrequency();
}
