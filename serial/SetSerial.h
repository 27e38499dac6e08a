#pragma once
// TSetSerialFrame: the serial settings frame. It shows the six port settings
// in editable boxes, keeps them in Serial0.INI or Serial1.INI in the program
// folder, gives them to its serial component CommX1, and opens and closes the
// port for the rest of the program.
//
// The boxes always show the settings in force: they are filled from the file
// (or the defaults) and put back by Cancel, so Apply never changes the line
// settings behind the user's back.
//
// Apply checks every box before anything is closed, written or applied: a
// port name that is neither "COMn" nor a device path, a bits-per-second or
// data-bits text that is not a decimal number, or a character the settings
// file cannot hold is refused with a message, and the port stays as it was.
// A bad port name read from the file is kept in the file as it was; the other
// five settings still apply and OpenPort refuses the name with a message.
#include "serial/CommX.h"
#include "serial/SerialSettings.h"

#include <QFrame>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class TSetSerialFrame : public QFrame {
public:
    // Where messages go (a message box by default); tests collect them instead.
    using MessageSink = std::function<void(const QString &text)>;
    // The fixed settle waits of OpenPort and Apply (a plain sleep by default).
    using SleepFunction = std::function<void(int milliseconds)>;
    static void SetMessageSink(MessageSink sink);   // empty: the message box
    static void SetSleepFunction(SleepFunction sleep); // empty: a plain sleep
    // Where the port box looks for devices and their descriptions (empty: /dev, /sys).
    static void SetPortRoots(const QString &devRoot, const QString &sysRoot);

    static constexpr uint32_t ClosedHandle = 0xFFFFFFFFu;
    static constexpr int OpenSettleMs = 500;
    static constexpr int ReopenDelayMs = 200;
    static constexpr int CloseWaitMs = 1000;

    // Chooses the settings file in the program folder and loads it (or takes
    // the defaults when there is none); the port stays closed.
    explicit TSetSerialFrame(QWidget *Owner = nullptr);
    // Closes the port and writes the settings file.
    ~TSetSerialFrame() override;

    int Tag() const { return 1; }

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
    TCommX *CommX1;
    QTimer *Timer1;

    const TSerialSettings &Settings() const { return Settings_; }
    bool PortOpen() const { return PortOpen_; }
    // Where the settings file is written (common/ProgramFolder.h WritePath).
    QString SettingsFile() const;

    void LoadSettings();
    void ReadSettings();
    void ShowSettings();
    // The boxes to Settings; false (with a message, Settings unchanged) when a box is refused.
    bool TakeSettings();
    // Settings to the file; false (with a message naming the file and the reason) when it fails.
    bool WriteSettings();
    void ApplySettings();
    bool OpenPort();
    void ClosePort();
    void Timer1Timer();
    // Apply and save; false when the boxes were refused (nothing changed then).
    bool Button1Click();
    void Button2Click();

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
    void Sleep(int milliseconds);

    TSerialSettings Settings_;
    bool PortOpen_ = false;
    bool SettingsUnreadable_ = false; // the settings file could not be read at start
    QString SettingsName_; // "Serial0.INI" or "Serial1.INI"
};
