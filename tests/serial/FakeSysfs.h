// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A /dev and a /sys of their own for tests of the port list, filled by each
// test with the devices and the sysfs entries it needs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class FakeSysfs {
public:
    FakeSysfs()
    {
        EXPECT_TRUE(dev.isValid() && sys.isValid());
        EXPECT_TRUE(QDir(dev.path()).mkpath("serial/by-id"));
    }

    QString Dev() const { return dev.path(); }
    QString Sys() const { return sys.path(); }

    void Device(const QString &name) const
    {
        QFile f(dev.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    // A /dev/serial/by-id link to the device tty.
    void ById(const QString &name, const QString &tty) const
    {
        EXPECT_TRUE(QFile::link("../../" + tty, dev.filePath("serial/by-id/" + name)));
    }
    // A USB adapter: class/tty/<tty>/device leads to the interface; the USB
    // device above it carries idVendor and the texts.
    void Usb(const QString &port, const QString &tty,
             const std::vector<std::pair<QString, QByteArray>> &files) const
    {
        const QString device = "devices/pci0000:00/usb1/" + port;
        const QString iface = device + "/" + port + ":1.0";
        mkdir(iface + "/" + tty);
        for (const auto &[name, text] : files)
            write(device + "/" + name, text);
        mkdir("class/tty/" + tty);
        EXPECT_TRUE(QFile::link(sys.filePath(iface), sys.filePath("class/tty/" + tty + "/device")));
    }
    // A ttyS port as sysfs shows it: a device folder behind it or none, and
    // its type attribute (none when type is null).
    void Serial(const QString &tty, bool withDevice, const char *type) const
    {
        mkdir("class/tty/" + tty);
        if (withDevice) {
            const QString device = "devices/platform/serial8250/" + tty;
            mkdir(device);
            EXPECT_TRUE(QFile::link(sys.filePath(device), sys.filePath("class/tty/" + tty + "/device")));
        }
        if (type)
            write("class/tty/" + tty + "/type", type);
    }

private:
    void write(const QString &rel, const QByteArray &text) const
    {
        QFile f(sys.filePath(rel));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
        f.write(text + "\n");
    }
    void mkdir(const QString &rel) const { EXPECT_TRUE(QDir(sys.path()).mkpath(rel)); }

    QTemporaryDir dev, sys;
};
