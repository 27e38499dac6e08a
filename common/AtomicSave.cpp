#include "common/AtomicSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileResult SaveFileAtomically(const QString &path, QByteArrayView data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(path, file.errorString());
    if (file.write(data.data(), data.size()) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(path, reason);
    }
    if (!file.commit())
        return FileResult::failure(path, file.errorString());
    return FileResult::success();
}

FileResult ReadWholeFile(const QString &path, QByteArray &data, bool *exists)
{
    data.clear();
    const QFileInfo info(path);
    if (exists)
        *exists = info.exists();
    if (!info.exists())
        return FileResult::success();
    if (info.isDir())
        return FileResult::failure(path, QStringLiteral("Is a directory"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(path, file.errorString());
    data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        data.clear();
        return FileResult::failure(path, reason);
    }
    return FileResult::success();
}
