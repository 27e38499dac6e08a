// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/Bookmarks.h"

#include "common/Receiver.h"

#include <QCoreApplication>
#include <array>
#include <variant>

namespace {

constexpr int kModeCw = 2;
constexpr int kModeDsb = 3;
constexpr int kModeFsk = 4;
constexpr int kModeFax = 5;

const QString kUntagged = QStringLiteral("Untagged");

struct TModulation {
    QLatin1String Name;
    int Mode;
};
const std::array<TModulation, 7> kModulations{{
    {QLatin1String("AM"), kModeDsb},
    {QLatin1String("AM-Sync"), kModeDsb},
    {QLatin1String("LSB"), receiver::ModeLsb},
    {QLatin1String("USB"), receiver::ModeUsb},
    {QLatin1String("CW-U"), kModeCw},
    {QLatin1String("CW-L"), kModeCw},
    {QLatin1String("CW"), kModeCw},
}};

// The modulation written for each mode code, and the tag that keeps the mode.
const std::array<QLatin1String, receiver::ModeCount> kWrittenModulation{
    QLatin1String("LSB"), QLatin1String("USB"), QLatin1String("CW-U"),
    QLatin1String("AM"), QLatin1String("USB"), QLatin1String("USB")};
QString ModeTag(int mode)
{
    return mode == kModeFsk || mode == kModeFax ? QLatin1String(receiver::ModeNames.at(mode)) : QString();
}

std::optional<int> ModeOfModulation(QStringView name)
{
    for (const TModulation &m : kModulations)
        if (name.compare(m.Name, Qt::CaseInsensitive) == 0)
            return m.Mode;
    return std::nullopt;
}

std::optional<int> ModeOfTags(QStringView tags)
{
    for (QStringView tag : tags.split(u',')) {
        for (int mode : {kModeFsk, kModeFax})
            if (tag.trimmed().compare(QLatin1String(receiver::ModeNames.at(mode)), Qt::CaseInsensitive) == 0)
                return mode;
    }
    return std::nullopt;
}

bool IsTagLine(const QStringList &fields)
{
    return fields.size() == 2 && fields.at(1).startsWith(u'#');
}

std::variant<TMemoryRecord, QString> RecordOfFields(const QStringList &fields)
{
    const qsizetype n = fields.size();
    if (n < 4)
        return QCoreApplication::translate("GqrxCsv", "項目が足りません");
    const bool tagged = n >= 5;
    const QString &modulation = fields.at(tagged ? n - 3 : 2);
    const QString &bandwidth = fields.at(tagged ? n - 2 : 3);
    TMemoryRecord record;
    bool ok = false;
    record.Frequency = fields.at(0).toLongLong(&ok);
    if (!ok)
        return QCoreApplication::translate("GqrxCsv", "周波数「%1」は Hz の整数ではありません").arg(fields.at(0));
    record.Name = tagged ? fields.mid(1, n - 4).join(u';') : fields.at(1);
    const std::optional<int> mode = ModeOfModulation(modulation);
    if (!mode)
        return QCoreApplication::translate("GqrxCsv", "変調「%1」は受信できません").arg(modulation);
    record.Mode = *mode;
    const int64_t hertz = bandwidth.toLongLong(&ok);
    if (!ok)
        return QCoreApplication::translate("GqrxCsv", "帯域幅「%1」は Hz の整数ではありません").arg(bandwidth);
    if (hertz < receiver::MinStoredWidth || hertz > receiver::MaxStoredWidth)
        return QCoreApplication::translate("Bookmarks", "帯域幅「%1」Hz は受信機の範囲外です（%2 Hz から %3 Hz）")
            .arg(bandwidth)
            .arg(receiver::MinStoredWidth)
            .arg(receiver::MaxStoredWidth);
    record.Bandwidth = receiver::NearestBandwidth(hertz);
    if (tagged && (record.Mode == receiver::ModeLsb || record.Mode == receiver::ModeUsb))
        record.Mode = ModeOfTags(fields.at(n - 1)).value_or(record.Mode);
    return record;
}

// The tags of an entry, without "Untagged" and the tags that keep a mode.
QStringList TagsOf(const QString &field)
{
    QStringList tags;
    for (const QString &tag : field.split(u',')) {
        const QString name = tag.trimmed();
        if (name.isEmpty() || name.compare(kUntagged, Qt::CaseInsensitive) == 0 || ModeOfTags(name) || tags.contains(name))
            continue;
        tags.append(name);
    }
    return tags;
}

} // namespace

TMemoryFileRead ReadBookmarks(QByteArrayView bytes)
{
    TMemoryFileRead read;
    const QList<QByteArray> lines = LineList::splitText((bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes).toByteArray());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromUtf8(lines.at(i)).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        QStringList fields = text.split(u';');
        for (QString &field : fields)
            field = field.trimmed();
        if (IsTagLine(fields))
            continue;
        const int line = int(i + 1);
        const auto result = RecordOfFields(fields);
        if (const auto *record = std::get_if<TMemoryRecord>(&result)) {
            read.Records.append({line, *record});
            if (const QStringList tags = fields.size() >= 5 ? TagsOf(fields.last()) : QStringList(); !tags.isEmpty())
                read.Tags.insert(line, tags);
        } else {
            read.Bad.append({line, std::get<QString>(result)});
        }
    }
    return read;
}

QByteArray WriteBookmarks(const QList<TMemoryRecord> &records)
{
    QStringList tags{kUntagged};
    for (const TMemoryRecord &r : records) {
        const QString tag = ModeTag(r.Mode);
        if (!tag.isEmpty() && !tags.contains(tag))
            tags.append(tag);
    }
    QString text = QStringLiteral("# Tag name          ;  color\n");
    for (const QString &tag : tags)
        text += tag.leftJustified(20) + QStringLiteral("; #c0c0c0\n");
    text += QStringLiteral("\n# Frequency ; Name ; Modulation ; Bandwidth ; Tags\n");
    for (const TMemoryRecord &r : records) {
        const QString tag = ModeTag(r.Mode);
        QString name = r.Name;
        name.replace(u';', u',');
        text += QString::number(r.Frequency).rightJustified(12) + QStringLiteral("; ") + name.leftJustified(25) +
                QStringLiteral("; ") + QString(kWrittenModulation.at(r.Mode)).leftJustified(20) + QStringLiteral("; ") +
                QString::number(receiver::BandwidthHz.at(r.Bandwidth)).rightJustified(10) + QStringLiteral("; ") +
                (tag.isEmpty() ? kUntagged : tag) + u'\n';
    }
    return text.toUtf8();
}
