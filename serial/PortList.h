#pragma once
// The ports the port box offers: COM1 to COM12, then the serial devices
// present (/dev/serial/by-id/*, /dev/ttyUSB*, /dev/ttyACM*, and the
// /dev/ttyS* ports with a UART behind them), each with a label a user
// recognises, read from sysfs as serial libraries do: for a USB adapter its
// maker, product and serial number. The path is what is stored and applied;
// the label is only shown.
#include <QList>
#include <QString>
#include <QStringList>

struct TPortChoice {
    QString path;  // "COM3" or a device path
    QString label; // what the box shows for it

    bool operator==(const TPortChoice &) const = default;
};

// Serial devices under devRoot: the by-id names first, then ttyUSB, ttyACM
// and the ttyS ports with hardware (see HasUartHardware), each group in
// natural order (ttyUSB2 before ttyUSB10). Tests give folders of their own.
QStringList SerialDevicesPresent(const QString &devRoot = QStringLiteral("/dev"),
                                 const QString &sysRoot = QStringLiteral("/sys"));

// The same devices, each with its label: the path, then for a USB device
// " - maker product (serial)" as far as sysfs tells them.
QList<TPortChoice> SerialPortsPresent(const QString &devRoot = QStringLiteral("/dev"),
                                      const QString &sysRoot = QStringLiteral("/sys"));

// "maker product (serial)" of the USB device behind the tty ttyName (its
// sysfs device folder and those above it are searched for the USB device's
// idVendor); empty when the tty is not on USB or sysfs tells nothing.
QString UsbDescription(const QString &ttyName, const QString &sysRoot);

// A ttyS port is real when its sysfs device has a driver that is not the
// serial8250 placeholder, or serial8250 with a port type other than 0
// (class/tty/<name>/type, 0 meaning no UART).
bool HasUartHardware(const QString &ttyName, const QString &sysRoot);

// "COM1" ... "COM12" (each its own label) followed by the devices.
QList<TPortChoice> PortBoxChoices(const QList<TPortChoice> &devices);
// The paths of PortBoxChoices for plain devices.
QStringList PortBoxItems(const QStringList &devices);
