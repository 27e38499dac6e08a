// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FontDatabaseLoad.h"

#include <QFontDatabase>
#include <QThread>

// Every function of QFontDatabase is thread-safe; the first call on any
// thread fills the database, later calls on the GUI thread find it filled
// (or wait for the worker on the database's lock).
TFontDatabaseLoad::TFontDatabaseLoad()
    : m_thread(QThread::create([] { QFontDatabase::families(); }))
{
    m_thread->start();
}

TFontDatabaseLoad::~TFontDatabaseLoad()
{
    m_thread->wait();
}
