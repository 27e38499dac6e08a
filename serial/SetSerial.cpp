#include "serial/SetSerial.h"

#include "common/Cp932.h"
#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "serial/PortBox.h"
#include "serial/PortList.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

constexpr int CommXTag = 1;       // names Serial1.INI
constexpr int ComponentIndex = 0; // the frame's place in its window: names Serial0.INI
constexpr int WideBoxWidth = 135; // the flow control box, and the port box for device paths

TSetSerialFrame::MessageSink &messageSink()
{
    static TSetSerialFrame::MessageSink sink;
    return sink;
}

TSetSerialFrame::SleepFunction &sleepFunction()
{
    static TSetSerialFrame::SleepFunction sleep;
    return sleep;
}

struct PortRoots {
    QString dev = QStringLiteral("/dev");
    QString sys = QStringLiteral("/sys");
};

PortRoots &portRoots()
{
    static PortRoots roots;
    return roots;
}

QString settingsFileName(int number)
{
    return QStringLiteral("Serial%1.INI").arg(number);
}

// Selects the item equal to text ignoring case, or shows text with no item selected.
void showInBox(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(text);
}

} // namespace

void TSetSerialFrame::SetMessageSink(MessageSink sink)
{
    messageSink() = std::move(sink);
}

void TSetSerialFrame::SetSleepFunction(SleepFunction sleep)
{
    sleepFunction() = std::move(sleep);
}

void TSetSerialFrame::SetPortRoots(const QString &devRoot, const QString &sysRoot)
{
    portRoots().dev = devRoot.isEmpty() ? QStringLiteral("/dev") : devRoot;
    portRoots().sys = sysRoot.isEmpty() ? QStringLiteral("/sys") : sysRoot;
}

TSetSerialFrame::TSetSerialFrame(QWidget *Owner) : QFrame(Owner)
{
    CreateControls();

    const QString fileA = settingsFileName(CommXTag);
    const QString fileB = settingsFileName(ComponentIndex);
    if (QFileInfo::exists(ReadPath(fileB))) {
        SettingsName_ = fileB;
        LoadSettings();
    } else if (QFileInfo::exists(ReadPath(fileA))) {
        SettingsName_ = fileA;
        LoadSettings();
    } else {
        SettingsName_ = fileA; // written at the first apply or at exit
        TakeSettings();
        ApplySettings();
    }
}

TSetSerialFrame::~TSetSerialFrame()
{
    ClosePort();
    // A file that could not be read at start keeps what it holds: the
    // defaults that stood in for it are not written over it at exit.
    if (!SettingsUnreadable_)
        WriteSettings();
}

void TSetSerialFrame::CreateControls()
{
    resize(175, 334);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(7, 6, 161, 321);

    const auto label = [this](int top, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->move(20, top);
        l->adjustSize();
        return l;
    };
    Label14 = label(16, QStringLiteral("ＣＯＭポート"));
    ComboBox1 = CreateBox(32, WideBoxWidth, {});
    ComboBox1->setLineEdit(new TPortField(ComboBox1));
    FillPortBox();
    Label15 = label(62, QStringLiteral("ビット/秒"));
    ComboBox2 = CreateBox(78, 100, {"300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                                    "38400", "56000", "57600", "115200", "128000", "256000"});
    Label16 = label(108, QStringLiteral("データ ビット"));
    ComboBox3 = CreateBox(124, 100, {"4", "5", "6", "7", "8"});
    Label17 = label(154, QStringLiteral("パリティ"));
    ComboBox4 = CreateBox(170, 100, {"EVEN", "ODD", "NONE"});
    Label18 = label(200, QStringLiteral("ストップビット"));
    ComboBox5 = CreateBox(216, 100, {"1", "1.5", "2"});
    Label19 = label(246, QStringLiteral("フロー制御"));
    ComboBox6 = CreateBox(262, WideBoxWidth, {"DTR/DSR", "RTS/CTS", "XON/XOFF", "HDX ON", "HDX OFF", "NONE"});

    // Design values: "COM1" and "RTS/CTS" as text with no item selected, the others selected.
    ComboBox1->setEditText(QStringLiteral("COM1"));
    for (auto [box, text] : {std::pair{ComboBox2, "9600"}, {ComboBox3, "8"}, {ComboBox4, "NONE"}, {ComboBox5, "1"}})
        box->setCurrentIndex(box->findText(QLatin1String(text)));
    ComboBox6->setEditText(QStringLiteral("RTS/CTS"));

    Button1 = new QPushButton(QStringLiteral("設定"), this);
    Button1->setGeometry(12, 294, 75, 25);
    Button1->setToolTip(QStringLiteral("設定内容が保存されます"));
    Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Button2->setGeometry(88, 294, 75, 25);
    Button2->setToolTip(QStringLiteral("設定内容をキャンセルします"));
    connect(Button1, &QPushButton::clicked, this, &TSetSerialFrame::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSetSerialFrame::Button2Click);

    CommX1 = new TCommX(this);
    CommX1->SetSirent(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(CloseWaitMs);
    connect(Timer1, &QTimer::timeout, this, &TSetSerialFrame::Timer1Timer);
}

QComboBox *TSetSerialFrame::CreateBox(int top, int width, const QStringList &items)
{
    auto *box = new QComboBox(this);
    box->setGeometry(20, top, width, 21);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // typed text never joins the list
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

void TSetSerialFrame::FillPortBox()
{
    for (const TPortChoice &choice : PortBoxChoices(SerialPortsPresent(portRoots().dev, portRoots().sys)))
        ComboBox1->addItem(choice.label, choice.path);
    FitPortList(ComboBox1);
}

void TSetSerialFrame::RefreshPortList()
{
    const QString shown = PortText();
    ComboBox1->clear();
    FillPortBox();
    ShowPort(shown);
}

QString TSetSerialFrame::PortText() const
{
    const QString text = ComboBox1->currentText();
    const int index = ComboBox1->currentIndex();
    if (index >= 0 && ComboBox1->itemText(index) == text)
        return ComboBox1->itemData(index).toString();
    const int labelled = ComboBox1->findText(text, Qt::MatchExactly);
    return labelled >= 0 ? ComboBox1->itemData(labelled).toString() : text;
}

void TSetSerialFrame::ShowPort(const QString &port)
{
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (ComboBox1->itemData(i).toString().compare(port, Qt::CaseInsensitive) == 0) {
            ComboBox1->setCurrentIndex(i);
            return;
        }
    }
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(port);
}

QString TSetSerialFrame::SettingsFile() const
{
    return WritePath(SettingsName_);
}

void TSetSerialFrame::LoadSettings()
{
    ReadSettings();
    ShowSettings();
    ApplySettings();
}

void TSetSerialFrame::ReadSettings()
{
    IniFile file(ReadPath(SettingsName_));
    const FileResult loaded = file.load();
    SettingsUnreadable_ = !loaded;
    if (!loaded)
        Report(loaded.message); // the defaults stand; the file is not written over at exit
    Settings_ = ReadSerialSettings(file);
}

void TSetSerialFrame::ShowSettings()
{
    ShowPort(cp932::toUnicode(Settings_.Port));
    showInBox(ComboBox2, QString::number(Settings_.BaudRate));
    showInBox(ComboBox3, QString::number(Settings_.ByteSize));
    showInBox(ComboBox4, cp932::toUnicode(Settings_.ParityBit));
    showInBox(ComboBox5, cp932::toUnicode(Settings_.StopBit));
    showInBox(ComboBox6, cp932::toUnicode(Settings_.FlowControl));
}

bool TSetSerialFrame::TakeSettings()
{
    const TTakenSettings taken = SettingsFromTexts({PortText(), ComboBox2->currentText(),
                                                    ComboBox3->currentText(), ComboBox4->currentText(),
                                                    ComboBox5->currentText(), ComboBox6->currentText()});
    if (!taken.settings) {
        Report(taken.error);
        return false;
    }
    Settings_ = *taken.settings;
    return true;
}

bool TSetSerialFrame::WriteSettings()
{
    // Reload first, so other lines of the file survive and an unreadable file
    // is never replaced by ours; the copy goes where files are written.
    IniFile source(ReadPath(SettingsName_));
    FileResult result = source.load();
    IniFile file(SettingsFile());
    if (result) {
        file.setText(source.toText());
        WriteSerialSettings(file, Settings_);
        result = file.save();
    }
    if (!result)
        Report(result.message);
    return result.ok;
}

void TSetSerialFrame::ApplySettings()
{
    try {
        const TPortTarget target = PortTargetOf(Settings_.Port);
        if (target.kind == TPortTarget::Number) {
            CommX1->SetPortNo(target.number);
            CommX1->SetDevicePath({});
        } else if (target.kind == TPortTarget::Path) {
            CommX1->SetDevicePath(target.path);
        }
        CommX1->SetBitRate(Settings_.BaudRate);
        CommX1->SetCharSize(Settings_.ByteSize);
        if (const auto parity = FindParity(Settings_.ParityBit))
            CommX1->SetParityBit(*parity);
        if (const auto stopBits = FindStopBits(Settings_.StopBit))
            CommX1->SetStopBit(*stopBits);
        if (const auto flow = FindFlowControl(Settings_.FlowControl))
            CommX1->SetFlowCtrl(*flow);
    } catch (const ECommError &e) {
        // Only an open port reconfigures, and refuses, at once.
        Report(e.Text());
    }
}

bool TSetSerialFrame::OpenPort()
{
    if (PortTargetOf(Settings_.Port).kind == TPortTarget::Invalid) {
        PortOpen_ = false;
        Report(BadPortMessage(Settings_.Port));
        return PortOpen_;
    }
    try {
        CommX1->Open();
        Sleep(OpenSettleMs);
        PortOpen_ = CommX1->Handle() != ClosedHandle;
    } catch (const ECommError &e) {
        // Open closes the port on its own failures; only "already open" leaves it open.
        PortOpen_ = CommX1->Handle() != ClosedHandle;
        QString text = e.Message() + QLatin1Char(' ') + CommX1->PortDisplayName();
        if (!e.Reason().isEmpty())
            text += QLatin1Char('\n') + e.Reason();
        Report(text);
    }
    return PortOpen_;
}

void TSetSerialFrame::ClosePort()
{
    // Close returns with the port closed, so there is nothing to wait for;
    // Timer1 is armed as before and disarms itself at its first tick.
    CommX1->Close();
    Timer1->start();
    if (CommX1->Handle() == ClosedHandle)
        PortOpen_ = false;
}

void TSetSerialFrame::Timer1Timer()
{
    Timer1->stop();
}

bool TSetSerialFrame::Button1Click()
{
    if (!TakeSettings())
        return false;
    const bool reopen = PortOpen_;
    if (reopen) {
        ClosePort();
        Sleep(ReopenDelayMs);
    }
    WriteSettings();
    ApplySettings();
    if (reopen)
        OpenPort();
    return true;
}

void TSetSerialFrame::Button2Click()
{
    ShowSettings();
}

void TSetSerialFrame::Report(const QString &text)
{
    QApplication::beep();
    if (messageSink())
        messageSink()(text);
    else
        QMessageBox::warning(window(), QGuiApplication::applicationDisplayName(), text);
}

void TSetSerialFrame::Sleep(int milliseconds)
{
    if (sleepFunction())
        sleepFunction()(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
