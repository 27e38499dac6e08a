// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolkitLoad.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QThread>
#include <fontconfig/fontconfig.h>

namespace {

// Every function of QFontDatabase is thread-safe; the first call on any
// thread fills the database, later calls on the GUI thread find it filled
// (or wait for the worker on the database's lock).
void FillFontDatabase()
{
    QFontDatabase::families();
}

// The plugins Qt's image reader loads to recognise data stay loaded for the
// whole program, whichever thread loaded them.
void LoadImagePlugins()
{
    QBuffer png;
    png.setData(QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
    (void)QImageReader::imageFormat(&png);
}

} // namespace

// fontconfig's set-up is thread-safe (the first configuration made wins).
// The last copy of a future made by std::async waits for its task when it
// goes, so the load never outlives its owner.
TFontConfigLoad::TFontConfigLoad() : m_ready(std::async(std::launch::async, [] { FcInit(); }).share()) {}

TToolkitLoad::TToolkitLoad(std::shared_future<void> fontConfig)
    : m_thread(QThread::create([fontConfig = std::move(fontConfig)] {
          if (fontConfig.valid())
              fontConfig.wait();
          FillFontDatabase();
          LoadImagePlugins();
      }))
{
    m_thread->start();
}

TToolkitLoad::~TToolkitLoad()
{
    m_thread->wait();
}
