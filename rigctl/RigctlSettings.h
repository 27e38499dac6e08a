// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The address the rigctld-compatible server listens on, from its settings.
#include "common/RigctlSettings.h"
#include <QHostAddress>
#include <QString>
#include <optional>

// An empty text is loopback, "localhost" too; "::" is every address of both
// families (IPv4 and IPv6); nullopt (and a message in error) for text that is
// not an IP address.
std::optional<QHostAddress> RigctlListenAddress(const TRigctlSettings &settings, QString *error = nullptr);
