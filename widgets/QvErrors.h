// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exceptions raised by the panel button's setters.
#include <QString>
#include <stdexcept>

// An image file that cannot be opened or decoded; the message names the file
// and the reason ("path: reason").
class EqvImageError : public std::runtime_error {
public:
    explicit EqvImageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Assign from an object of an unsuitable kind.
class EqvAssignError : public std::runtime_error {
public:
    explicit EqvAssignError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
