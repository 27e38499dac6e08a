// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlSettings.h"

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
    if (address == QHostAddress(QHostAddress::AnyIPv6))
        return QHostAddress(QHostAddress::Any); // "::" as people mean it: both families
    return address;
}
