// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace {

constexpr int ComPortCount = 12;
constexpr int PortTypeUnknown = 0; // the kernel's PORT_UNKNOWN: no UART answered

// Natural order of device names: the text before the trailing number, then the
// number (ttyUSB2 before ttyUSB10), then the whole name.
bool naturalLess(const QString &a, const QString &b)
{
    // Gives the sort key of a name: "ttyUSB10" becomes ("ttyUSB", 10, "ttyUSB10"), which sorts
    // after ("ttyUSB", 2, "ttyUSB2") because the numbers are compared as numbers. The key holds
    // views into the name, so it must not outlive it.
    const auto split = [](const QString &name) {
        qsizetype start = name.size();
        while (start > 0 && name.at(start - 1).isDigit())
            --start;
        // Stays false without trailing digits or when they exceed 64 bits; the number then counts
        // as 0, and the whole name settles what is still equal, as it does for "tty1" and "tty01".
        bool ok = false;
        const qulonglong number = QStringView(name).mid(start).toULongLong(&ok);
        return std::tuple(QStringView(name).left(start), ok ? number : 0ULL, QStringView(name));
    };
    return split(a) < split(b);
}

QStringList entries(const QString &folder, const QStringList &patterns)
{
    const QDir dir(folder);
    QStringList paths;
    // System lets device nodes through, which Files alone would leave out. Empty patterns match
    // every name, and a missing folder gives an empty list.
    const auto found = dir.entryInfoList(patterns, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : found)
        paths.append(dir.filePath(info.fileName()));
    std::sort(paths.begin(), paths.end(), naturalLess);
    return paths;
}

// The first line of a small sysfs attribute file, trimmed; empty when missing.
QString attribute(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine(256)).trimmed();
}

QString ttyFolder(const QString &sysRoot, const QString &ttyName)
{
    return sysRoot + QStringLiteral("/class/tty/") + ttyName;
}

// The tty a device path stands for: the name of the file a by-id link leads to.
QString ttyNameOf(const QString &devicePath)
{
    const QFileInfo info(devicePath);
    // A by-id link to ../../ttyUSB0 gives "ttyUSB0", the name sysfs files the port under.
    return info.isSymLink() ? QFileInfo(info.symLinkTarget()).fileName() : info.fileName();
}

} // namespace

QString UsbDescription(const QString &ttyName, const QString &sysRoot)
{
    // The device entry is a symbolic link; resolving it lets the search climb the real device
    // tree. The root is resolved too, because the loop compares the two paths by prefix and stops
    // at the root.
    const QString device = QFileInfo(ttyFolder(sysRoot, ttyName) + QStringLiteral("/device"))
                               .canonicalFilePath();
    const QString top = QFileInfo(sysRoot).canonicalFilePath();
    if (device.isEmpty() || top.isEmpty())
        return {};
    // Up from the interface to the USB device, which carries idVendor.
    for (QDir dir(device); dir.absolutePath().startsWith(top) && dir.absolutePath() != top;) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("idVendor")))) {
            QStringList words;
            for (const char *name : {"manufacturer", "product"}) {
                const QString text = attribute(dir.filePath(QLatin1String(name)));
                if (!text.isEmpty())
                    words.append(text);
            }
            // Without maker and product the numeric ids stand in, as in "1a2b:3c4d"; the serial
            // number follows in brackets either way.
            if (words.isEmpty())
                words.append(attribute(dir.filePath(QStringLiteral("idVendor"))) + QLatin1Char(':') +
                             attribute(dir.filePath(QStringLiteral("idProduct"))));
            const QString serial = attribute(dir.filePath(QStringLiteral("serial")));
            if (!serial.isEmpty())
                words.append(QLatin1Char('(') + serial + QLatin1Char(')'));
            return words.join(QLatin1Char(' '));
        }
        if (!dir.cdUp())
            break;
    }
    return {};
}

bool HasUartHardware(const QString &ttyName, const QString &sysRoot)
{
    const QString folder = ttyFolder(sysRoot, ttyName);
    if (!QFileInfo::exists(folder + QStringLiteral("/device")))
        return false;
    bool ok = false;
    // A missing or unreadable type file gives an empty text, which fails to convert, so the port
    // counts as having no hardware.
    const int type = attribute(folder + QStringLiteral("/type")).toInt(&ok);
    return ok && type != PortTypeUnknown;
}

QStringList SerialDevicesPresent(const QString &devRoot, const QString &sysRoot)
{
    // Duplicates are kept: an adapter with a by-id link is listed under that name and again as its
    // ttyUSB or ttyACM node.
    QStringList devices = entries(devRoot + QStringLiteral("/serial/by-id"), {});
    devices += entries(devRoot, {QStringLiteral("ttyUSB*")});
    devices += entries(devRoot, {QStringLiteral("ttyACM*")});
    for (const QString &path : entries(devRoot, {QStringLiteral("ttyS*")}))
        if (HasUartHardware(QFileInfo(path).fileName(), sysRoot))
            devices.append(path);
    return devices;
}

QList<TPortChoice> SerialPortsPresent(const QString &devRoot, const QString &sysRoot)
{
    QList<TPortChoice> choices;
    for (const QString &path : SerialDevicesPresent(devRoot, sysRoot)) {
        const QString about = UsbDescription(ttyNameOf(path), sysRoot);
        // A device sysfs says nothing about is labelled with its bare path; otherwise the label
        // reads like "/dev/ttyUSB0 - Maker Product (123)".
        choices.append({path, about.isEmpty() ? path : path + QStringLiteral(" - ") + about});
    }
    return choices;
}

QList<TPortChoice> PortBoxChoices(const QList<TPortChoice> &devices)
{
    QList<TPortChoice> choices = devices;
    for (int n = 1; n <= ComPortCount; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        choices.append({name, name});
    }
    return choices;
}
