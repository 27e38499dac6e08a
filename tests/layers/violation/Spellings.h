// SPDX-License-Identifier: GPL-3.0-or-later
// Not built: the includes a widget-free folder must not have, in each
// spelling, for the layer test's own check that it catches them.
#pragma once
#include <QtWidgets/QPushButton>
#include <QPushButton>
#  include <qwidget.h>
#include <QtGui>
#include "app/QTX57Main.h"
