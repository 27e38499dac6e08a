// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Qt's options for QGuiApplication, QApplication and the X11 platform.
const char *const QtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "display", "name", "style",
    "stylesheet", "qmljsdebugger"};
// These take no value, so a word after one of them is a separate argument.
const char *const QtFlagOptions[] = {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"};

// Makes Qt's options known to the parser, since parse() fails on an undeclared one. Their values
// are not read here.
void AddQtOptions(QCommandLineParser &parser)
{
    for (const char *name : QtValueOptions) {
        // The value name makes the option consume the next argument: in "-display :0" the ":0"
        // would otherwise be left over as a positional argument and be refused.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The help text as QCommandLineParser lays it out, with the program's own
// name where Qt would ask a QCoreApplication for it.
QString HelpText(const QCommandLineParser &parser, const QString &program)
{
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    // Swaps the first line for one with the given program name and keeps the rest from its line
    // break on.
    return QStringLiteral("Usage: ") + program + QStringLiteral(" [options]") + text.mid(lineEnd);
}

} // namespace

// Answers in a fixed order: a parse error, help, version, then a stray argument. So "--help
// --version" gives the help, and "--version extra" gives the version.
TCommandLine ParseCommandLine(const QStringList &arguments, const QString &version)
{
    // Only the last part of the path is shown: "/usr/bin/qtx57_controller" gives
    // "qtx57_controller".
    const QString program = arguments.isEmpty() ? QStringLiteral("qtx57_controller")
                                                : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    // Without this "-style" would be read as the bundled short options s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Remote-control panel for the QTX-57A communications receiver over a serial line.\n"
        "Its files, the keys and the servers are described in qtx57_controller(1)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(versionOption);
    AddQtOptions(parser);

    // parse() only reports failure, where process() would print the message and end the program
    // itself, so the caller keeps control of the output and the exit status.
    if (!parser.parse(arguments))
        return {TCommandLine::TAsk::Wrong, program + QStringLiteral(": ") + parser.errorText()
                                               + QStringLiteral("\nTry '") + program
                                               + QStringLiteral(" --help' for more information.\n")};
    if (parser.isSet(help))
        return {TCommandLine::TAsk::Help, HelpText(parser, program)};
    if (parser.isSet(versionOption))
        return {TCommandLine::TAsk::Version, QStringLiteral("qtx57_controller ") + version + u'\n'};
    if (!parser.positionalArguments().isEmpty())
        return {TCommandLine::TAsk::Wrong, program + QStringLiteral(": unexpected argument: ")
                                               + parser.positionalArguments().first()
                                               + QStringLiteral("\nTry '") + program
                                               + QStringLiteral(" --help' for more information.\n")};
    // The default member values stand: ask is Run and text is empty.
    return {};
}
