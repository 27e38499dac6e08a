// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's Yes/No question: a modal box with the question icon whose
// message loop keeps running (timers and received lines go on meanwhile).
// Yes is the default button, Y and N answer, Escape is No. The box carries
// the title given, or the program's name when none is.
#include <QString>

class QWidget;

bool AskYesNo(QWidget *parent, const QString &text, const QString &title = {});
