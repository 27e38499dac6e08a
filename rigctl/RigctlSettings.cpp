#include "rigctl/RigctlSettings.h"

#include "common/IniKeys.h"

namespace {

constexpr TIniKey<TRigctlSettings> kKeys[] = {
    {"RIGCTLD", "Enabled", &TRigctlSettings::Enabled},
    {"RIGCTLD", "Address", &TRigctlSettings::Address},
    {"RIGCTLD", "Port", &TRigctlSettings::Port},
};

} // namespace

TRigctlSettings ReadRigctlSettings(const IniFile &file)
{
    TRigctlSettings s;
    ReadIniKeys<TRigctlSettings>(file, kKeys, s);
    s.Address = s.Address.trimmed();
    return s;
}

void WriteRigctlSettings(IniFile &file, const TRigctlSettings &s)
{
    WriteIniKeys<TRigctlSettings>(file, kKeys, s);
}

std::optional<QHostAddress> RigctlListenAddress(const TRigctlSettings &settings, QString *error)
{
    const QByteArray text = settings.Address.trimmed();
    if (text.isEmpty() || text.compare("localhost", Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(text))) {
        if (error)
            *error = QStringLiteral("rigctld server: \"%1\" is not an IP address").arg(QString::fromLatin1(text));
        return std::nullopt;
    }
    return address;
}
