// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ports the port box offers: the serial devices present
// (/dev/serial/by-id/*, which stay the same across replugging, then
// /dev/ttyUSB*, /dev/ttyACM*, and the /dev/ttyS* ports with a UART behind
// them), then COM1 to COM12 for the settings files that name them. Each has a
// label a user recognises, read from sysfs: for a USB adapter its maker,
// product and serial number. The path is what is stored and applied; the
// label is only shown.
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

// A ttyS port is real when sysfs shows a device behind it
// (class/tty/<name>/device) and a port type other than 0, the kernel's
// PORT_UNKNOWN (class/tty/<name>/type): the placeholder ports the 8250 driver
// registers whether or not a UART is there have type 0. sysfs is read rather
// than asking each port with TIOCGSERIAL, which needs the port open: that
// needs the user's access to it, raises DTR and RTS on a line a device may
// hang on, and fails for a port another program holds.
bool HasUartHardware(const QString &ttyName, const QString &sysRoot);

// The devices followed by "COM1" ... "COM12" (each its own label).
QList<TPortChoice> PortBoxChoices(const QList<TPortChoice> &devices);
