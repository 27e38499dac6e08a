#include "rigctl/RigctlSettings.h"

#include "common/IniFile.h"

namespace {
constexpr QByteArrayView kSection = "RIGCTLD";
} // namespace

TRigctlSettings ReadRigctlSettings(const IniFile &file)
{
    const TRigctlSettings d;
    TRigctlSettings s;
    s.Enabled = file.readBool(kSection, "Enabled", d.Enabled);
    s.Address = file.readString(kSection, "Address", d.Address).trimmed();
    s.Port = file.readInteger(kSection, "Port", d.Port);
    return s;
}

void WriteRigctlSettings(IniFile &file, const TRigctlSettings &s)
{
    file.writeBool(kSection, "Enabled", s.Enabled);
    file.writeString(kSection, "Address", s.Address);
    file.writeInteger(kSection, "Port", s.Port);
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
