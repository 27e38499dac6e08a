#pragma once
// The names the port box offers: COM1 to COM12, then the serial devices
// present (/dev/serial/by-id/*, /dev/ttyUSB*, /dev/ttyACM*).
#include <QString>
#include <QStringList>

// Serial devices under devRoot (tests give a folder of their own): the
// by-id names first, then ttyUSB and ttyACM, each group in natural order
// (ttyUSB2 before ttyUSB10).
QStringList SerialDevicesPresent(const QString &devRoot = QStringLiteral("/dev"));

// "COM1" ... "COM12" followed by the devices.
QStringList PortBoxItems(const QStringList &devices);
