// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <tuple>

namespace {

// Year and half of the season a name gives, -1 for none.
int Season(const QString &name)
{
    static const QRegularExpression season(QStringLiteral("^sked-([ab])(\\d\\d)\\.csv$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = season.match(name);
    if (!match.hasMatch())
        return -1;
    return match.captured(2).toInt() * 2 + (match.captured(1).toLower() == QLatin1String("b") ? 1 : 0);
}

} // namespace

QString NewestSchedule(const QStringList &folders)
{
    QFileInfo newest;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("sked-*.csv")},
                                                               QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            const auto key = [](const QFileInfo &f) { return std::tuple(Season(f.fileName()), f.lastModified()); };
            if (newest.filePath().isEmpty() || key(file) > key(newest))
                newest = file;
        }
    }
    return newest.filePath();
}
