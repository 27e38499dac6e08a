#include "serial/PortList.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace {

constexpr int ComPortCount = 12;

QStringList entries(const QString &folder, const QStringList &patterns)
{
    const QDir dir(folder);
    QStringList paths;
    const auto found = dir.entryInfoList(patterns, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : found)
        paths.append(dir.filePath(info.fileName()));
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(paths.begin(), paths.end(), collator);
    return paths;
}

} // namespace

QStringList SerialDevicesPresent(const QString &devRoot)
{
    QStringList devices = entries(devRoot + QStringLiteral("/serial/by-id"), {});
    devices += entries(devRoot, {QStringLiteral("ttyUSB*")});
    devices += entries(devRoot, {QStringLiteral("ttyACM*")});
    return devices;
}

QStringList PortBoxItems(const QStringList &devices)
{
    QStringList items;
    for (int n = 1; n <= ComPortCount; ++n)
        items.append(QStringLiteral("COM%1").arg(n));
    return items + devices;
}
