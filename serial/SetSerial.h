// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSetSerialFrame: the serial settings frame. It shows the six port settings
// in editable boxes; the settings window fills them from the line's settings
// and hands what they say to the line (serial/SerialLine.h), which keeps
// them, writes their file and opens the port.
//
// TakeSettings checks every box before anything is applied: a port name
// that is neither "COMn" nor a device path, a bits-per-second or data-bits
// text that is not a decimal number, or a character the settings file cannot
// hold is refused with a message (from the Apply click, the user's own
// input), and nothing changes.
#include "serial/SerialSettings.h"

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

class TSetSerialFrame : public QFrame {
public:
    // Where refusals go (a message box by default); tests collect them instead.
    using MessageSink = std::function<void(const QString &text)>;
    static void SetMessageSink(MessageSink sink); // empty: the message box
    // Where the port box looks for devices and their descriptions (empty: /dev, /sys).
    static void SetPortRoots(const QString &devRoot, const QString &sysRoot);

    // The boxes show the design values until ShowSettings.
    explicit TSetSerialFrame(QWidget *Owner = nullptr);

    QFrame *Bevel1;
    QLabel *Label14;
    QComboBox *ComboBox1; // port
    QLabel *Label15;
    QComboBox *ComboBox2; // bits per second
    QLabel *Label16;
    QComboBox *ComboBox3; // data bits
    QLabel *Label17;
    QComboBox *ComboBox4; // parity
    QLabel *Label18;
    QComboBox *ComboBox5; // stop bits
    QLabel *Label19;
    QComboBox *ComboBox6; // flow control
    QPushButton *Button1; // apply and save
    QPushButton *Button2; // cancel

    void ShowSettings(const TSerialSettings &settings);
    // The boxes as settings; nothing (with a message) when a box is refused.
    std::optional<TSerialSettings> TakeSettings();

    // Offers the serial devices present now, then COM1 to COM12 (see
    // serial/PortList.h), keeping the port the box shows. Each item shows a
    // label and holds its port ("COM3" or a device path) as item data; long
    // names show as serial/PortBox.h tells.
    void RefreshPortList();
    // The port the box stands for: the chosen item's port, or the typed text.
    QString PortText() const;

private:
    void CreateControls();
    QComboBox *CreateBox(int top, int width, const QStringList &items);
    void FillPortBox();
    // Selects the item of port (ignoring case), or shows port as typed text.
    void ShowPort(const QString &port);
    void Report(const QString &text);
};
