#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

QMutex overrideMutex;
QString overrideFolder; // guarded by overrideMutex

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString defaultFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
        return withSlash(exeDir);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return withSlash(config);
}

} // namespace

QString ProgramFolder()
{
    {
        QMutexLocker lock(&overrideMutex);
        if (!overrideFolder.isEmpty())
            return overrideFolder;
    }
    static const QString folder = defaultFolder();
    return folder;
}

void SetProgramFolder(const QString &folder)
{
    QMutexLocker lock(&overrideMutex);
    overrideFolder = folder.isEmpty() ? QString() : withSlash(folder);
}
