// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SetSerial.h"

#include "common/Cp932.h"
#include "serial/PortBox.h"
#include "serial/PortList.h"

#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// Shows the serial settings in six editable boxes and turns the boxes back into checked settings.
// CreateControls builds the boxes once; ShowSettings fills them, and TakeSettings reads them and
// reports a refusal. The port box differs from the others: its items show a label but carry the
// port as item data, so PortText and ShowPort translate between the two, and RefreshPortList uses
// both to keep the port while the list is rebuilt. The message sink and the device roots are
// static and shared by all frames.
constexpr int WideBoxWidth = 135; // the flow control box, and the port box for device paths

// A function-local static is built on first use, so SetMessageSink works however early it is
// called, even before a frame exists.
TSetSerialFrame::MessageSink &messageSink()
{
    static TSetSerialFrame::MessageSink sink;
    return sink;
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

// Selects the item equal to text ignoring case, or shows text with no item selected.
void showInBox(QComboBox *box, const QString &text)
{
    // MatchFixedString ignores case, so a stored "none" selects the item "NONE". With no match the
    // index is -1, and setting that clears the line edit; the text must therefore be set after it,
    // not before.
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

void TSetSerialFrame::SetPortRoots(const QString &devRoot, const QString &sysRoot)
{
    // The roots are read each time a port box is filled, so a frame that already exists shows the
    // change only after its next RefreshPortList.
    portRoots().dev = devRoot.isEmpty() ? QStringLiteral("/dev") : devRoot;
    portRoots().sys = sysRoot.isEmpty() ? QStringLiteral("/sys") : sysRoot;
}

TSetSerialFrame::TSetSerialFrame(QWidget *Owner) : QFrame(Owner)
{
    CreateControls();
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
    Label14 = label(16, QCoreApplication::translate("TSetSerialFrame", "ＣＯＭポート"));
    // Created without items, because CreateBox adds plain texts and the port items also need their
    // port as item data; FillPortBox adds those.
    ComboBox1 = CreateBox(32, WideBoxWidth, {});
    ComboBox1->setLineEdit(new TPortField(ComboBox1));
    FillPortBox();
    Label15 = label(62, QCoreApplication::translate("TSetSerialFrame", "ビット/秒"));
    ComboBox2 = CreateBox(78, 100, {"300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                                    "38400", "56000", "57600", "115200", "128000", "256000"});
    Label16 = label(108, QCoreApplication::translate("TSetSerialFrame", "データ ビット"));
    ComboBox3 = CreateBox(124, 100, {"4", "5", "6", "7", "8"});
    Label17 = label(154, QCoreApplication::translate("TSetSerialFrame", "パリティ"));
    ComboBox4 = CreateBox(170, 100, {"EVEN", "ODD", "NONE"});
    Label18 = label(200, QCoreApplication::translate("TSetSerialFrame", "ストップビット"));
    ComboBox5 = CreateBox(216, 100, {"1", "1.5", "2"});
    Label19 = label(246, QCoreApplication::translate("TSetSerialFrame", "フロー制御"));
    ComboBox6 = CreateBox(262, WideBoxWidth, {"DTR/DSR", "RTS/CTS", "XON/XOFF", "HDX ON", "HDX OFF", "NONE"});

    // Design values: "COM1" and "RTS/CTS" as text with no item selected, the others selected.
    ComboBox1->setEditText(QStringLiteral("COM1"));
    // These boxes have their items by now, and each text equals one of them exactly. A text
    // missing from its list would give index -1 and leave the box empty.
    for (auto [box, text] : {std::pair{ComboBox2, "9600"}, {ComboBox3, "8"}, {ComboBox4, "NONE"}, {ComboBox5, "1"}})
        box->setCurrentIndex(box->findText(QLatin1String(text)));
    ComboBox6->setEditText(QStringLiteral("RTS/CTS"));

    Button1 = new QPushButton(QCoreApplication::translate("TSetSerialFrame", "設定"), this);
    Button1->setGeometry(12, 294, 75, 25);
    Button1->setToolTip(QCoreApplication::translate("TSetSerialFrame", "設定内容が保存されます"));
    Button2 = new QPushButton(QCoreApplication::translate("TSetSerialFrame", "ｷｬﾝｾﾙ"), this);
    Button2->setGeometry(88, 294, 75, 25);
    Button2->setToolTip(QCoreApplication::translate("TSetSerialFrame", "設定内容をキャンセルします"));
}

QComboBox *TSetSerialFrame::CreateBox(int top, int width, const QStringList &items)
{
    auto *box = new QComboBox(this);
    box->setGeometry(20, top, width, 21);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // typed text never joins the list
    box->addItems(items);
    // Adding items to an empty combo box selects the first one; this undoes that, so the box
    // starts blank.
    box->setCurrentIndex(-1);
    return box;
}

void TSetSerialFrame::FillPortBox()
{
    // Only appends, so a caller that refills the box has to clear it first, as RefreshPortList
    // does.
    for (const TPortChoice &choice : PortBoxChoices(SerialPortsPresent(portRoots().dev, portRoots().sys)))
        ComboBox1->addItem(choice.label, choice.path);
    FitPortList(ComboBox1);
}

void TSetSerialFrame::RefreshPortList()
{
    // Taken before clear(), which also empties the line edit. It holds the port and not the label,
    // so the port is found again even if its label is different in the new list.
    const QString shown = PortText();
    ComboBox1->clear();
    FillPortBox();
    ShowPort(shown);
}

QString TSetSerialFrame::PortText() const
{
    const QString text = ComboBox1->currentText();
    const int index = ComboBox1->currentIndex();
    // Typing into the box leaves the current index where it was, so the index counts only while
    // its label still equals the text. Checking it first also picks the chosen item when two items
    // share a label.
    if (index >= 0 && ComboBox1->itemText(index) == text)
        return ComboBox1->itemData(index).toString();
    // A typed text that is exactly some item's label stands for that item's port; any other text
    // is taken as the port name itself.
    const int labelled = ComboBox1->findText(text, Qt::MatchExactly);
    return labelled >= 0 ? ComboBox1->itemData(labelled).toString() : text;
}

void TSetSerialFrame::ShowPort(const QString &port)
{
    for (int i = 0; i < ComboBox1->count(); ++i) {
        // Compares the item data, not the label, so "com3" selects the item whose port is "COM3"
        // whatever label it shows. The first match wins.
        if (ComboBox1->itemData(i).toString().compare(port, Qt::CaseInsensitive) == 0) {
            ComboBox1->setCurrentIndex(i);
            return;
        }
    }
    // Clears the selection first, because changing the index rewrites the line edit and would wipe
    // the text set next.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(port);
}

void TSetSerialFrame::ShowSettings(const TSerialSettings &settings)
{
    ShowPort(cp932::toUnicode(settings.Port));
    showInBox(ComboBox2, QString::number(settings.BaudRate));
    showInBox(ComboBox3, QString::number(settings.ByteSize));
    showInBox(ComboBox4, cp932::toUnicode(settings.ParityBit));
    showInBox(ComboBox5, cp932::toUnicode(settings.StopBit));
    showInBox(ComboBox6, cp932::toUnicode(settings.FlowControl));
}

std::optional<TSerialSettings> TSetSerialFrame::TakeSettings()
{
    // The port comes from PortText and not currentText, since the box may show a label that is not
    // a port name. The texts are passed by position, in the member order of TSettingTexts.
    const TTakenSettings taken = SettingsFromTexts({PortText(), ComboBox2->currentText(),
                                                    ComboBox3->currentText(), ComboBox4->currentText(),
                                                    ComboBox5->currentText(), ComboBox6->currentText()});
    if (!taken.settings)
        Report(taken.error);
    return taken.settings;
}

void TSetSerialFrame::Report(const QString &text)
{
    QApplication::beep();
    // An empty std::function tests as false, so both the initial state and an empty sink set later
    // lead to the message box, which blocks here until the user closes it.
    if (messageSink())
        messageSink()(text);
    else
        QMessageBox::warning(window(), QGuiApplication::applicationDisplayName(), text);
}
