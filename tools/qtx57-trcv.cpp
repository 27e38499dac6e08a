// SPDX-License-Identifier: GPL-3.0-or-later
// qtx57-trcv: a sibling transceiver-controller on the session D-Bus for the
// panel's transceiver link. It owns a sibling window name, prints every record
// it is given on one line, and can carry each tuning on to a Hamlib rigctld.
//
// The panel calls CopyData(t sender, u dwData, ay data) on object "/",
// interface "org.qtx57.CopyData", of "org.qtx57.Window.TVQ4100MainForm" (or
// of "org.qtx57.Window.TVQ620MainForm" when that one is missing); every call is
// answered with 0.
#include "tools/RigctldForwarder.h"
#include "tools/SiblingListener.h"
#include "tools/TrcvRecord.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDateTime>

#include <cstdio>
#include <cstdlib>

namespace {

const QStringList WindowClasses = {QStringLiteral("TVQ4100MainForm"), QStringLiteral("TVQ620MainForm")};

struct Options {
    QString windowClass = WindowClasses.first();
    QString rigHost;
    quint16 rigPort = 0;
};

[[noreturn]] void fail(const QString &message, int status = 1)
{
    std::fprintf(stderr, "qtx57-trcv: %s\n", qPrintable(message));
    std::exit(status);
}

void note(const QString &message)
{
    std::fprintf(stderr, "qtx57-trcv: %s\n", qPrintable(message));
}

const char Description[] =
    "A sibling of the QTX57 Controller's transceiver link on the session D-Bus.\n"
    "\n"
    "Owns the bus name org.qtx57.Window.TVQ4100MainForm (with --window, the other\n"
    "sibling name) and prints every record the panel sends on one line: time,\n"
    "sender, dwData, the frame, and the frame read as dial frequency in Hz, mode\n"
    "and bandwidth. Records that are not tuning frames are printed and marked so.\n"
    "\n"
    "With --rigctld HOST:PORT each tuning also goes to a Hamlib rigctld as\n"
    "\"F <Hz>\" and \"M <mode> <passband>\": LSB, USB and CW as they are, DSB as AM,\n"
    "FSK as RTTY, FAX as FAX; passband 300, 1000, 3000, 6000 or 12000 Hz from the\n"
    "bandwidth. A rigctld that is not there or goes away is tried again after a\n"
    "pause that doubles from 0.25 s to 8 s; the newest tuning goes when it is back.";

Options parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption window(QStringLiteral("window"),
        QStringLiteral("Sibling window class to own: TVQ4100MainForm (default) or TVQ620MainForm."),
        QStringLiteral("CLASS"));
    const QCommandLineOption rigctld(QStringLiteral("rigctld"),
        QStringLiteral("Forward each tuning to the rigctld at HOST:PORT (for example 127.0.0.1:4532)."),
        QStringLiteral("HOST:PORT"));
    parser.addOptions({window, rigctld});
    if (!parser.parse(arguments))
        fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        std::exit(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("qtx57-trcv %s\n", QTX_VERSION);
        std::exit(0);
    }
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first(), 2);

    Options options;
    if (parser.isSet(window)) {
        options.windowClass = parser.value(window);
        if (!WindowClasses.contains(options.windowClass))
            fail(QStringLiteral("--window takes TVQ4100MainForm or TVQ620MainForm, not \"%1\"")
                     .arg(options.windowClass), 2);
    }
    if (parser.isSet(rigctld)) {
        const QString value = parser.value(rigctld);
        const qsizetype colon = value.lastIndexOf(u':');
        bool ok = false;
        const uint port = colon > 0 ? value.mid(colon + 1).toUInt(&ok) : 0;
        QString host = value.left(colon);
        if (host.startsWith(u'[') && host.endsWith(u']'))
            host = host.mid(1, host.size() - 2); // [::1]:4532
        if (!ok || port == 0 || port > 65535 || host.isEmpty())
            fail(QStringLiteral("--rigctld takes HOST:PORT with a port of 1 to 65535, not \"%1\"").arg(value), 2);
        options.rigHost = host;
        options.rigPort = quint16(port);
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qtx57-trcv"));
    const Options options = parseOptions(QCoreApplication::arguments());

    TSiblingListener listener(QDBusConnection::sessionBus(), options.windowClass);
    TRigctldForwarder *forwarder = nullptr;
    if (!options.rigHost.isEmpty()) {
        forwarder = new TRigctldForwarder(options.rigHost, options.rigPort, &app);
        QObject::connect(forwarder, &TRigctldForwarder::Note, &app, note);
        forwarder->Start();
    }
    QObject::connect(&listener, &TSiblingListener::Received, &app,
        [forwarder](quint64 sender, quint32 dwData, const QByteArray &data) {
            std::printf("%s\n", qPrintable(DescribeRecord(QDateTime::currentDateTime(), sender, dwData, data)));
            std::fflush(stdout);
            const auto tuning = dwData == TuningRecordId ? DecodeTuningRecord(data) : std::nullopt;
            if (forwarder && tuning)
                forwarder->Forward(*tuning);
        });
    QString error;
    if (!listener.Start(&error))
        fail(error);
    note(QStringLiteral("listening as ") + listener.Name());
    return app.exec();
}
