#include "serial/PortList.h"

#include <QDir>

#include <algorithm>
#include <tuple>

namespace {

constexpr int ComPortCount = 12;

// Natural order of device names: the text before the trailing number, then the
// number (ttyUSB2 before ttyUSB10), then the whole name.
bool naturalLess(const QString &a, const QString &b)
{
    const auto split = [](const QString &name) {
        qsizetype start = name.size();
        while (start > 0 && name.at(start - 1).isDigit())
            --start;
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
    const auto found = dir.entryInfoList(patterns, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : found)
        paths.append(dir.filePath(info.fileName()));
    std::sort(paths.begin(), paths.end(), naturalLess);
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
