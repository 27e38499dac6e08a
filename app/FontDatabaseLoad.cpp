// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FontDatabaseLoad.h"

#include <QFontDatabase>
#include <QThread>
#include <fontconfig/fontconfig.h>

// fontconfig's set-up is thread-safe (the first configuration made wins).
// The last copy of a future made by std::async waits for its task when it
// goes, so the load never outlives its owner.
TFontConfigLoad::TFontConfigLoad() : m_ready(std::async(std::launch::async, [] { FcInit(); }).share()) {}

// Every function of QFontDatabase is thread-safe; the first call on any
// thread fills the database, later calls on the GUI thread find it filled
// (or wait for the worker on the database's lock).
TFontDatabaseLoad::TFontDatabaseLoad(std::shared_future<void> fontConfig)
    : m_thread(QThread::create([fontConfig = std::move(fontConfig)] {
          if (fontConfig.valid())
              fontConfig.wait();
          QFontDatabase::families();
      }))
{
    m_thread->start();
}

TFontDatabaseLoad::~TFontDatabaseLoad()
{
    m_thread->wait();
}
