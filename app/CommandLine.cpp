/*
 * Turns the program's argument list into one action (open the console, run the demo, export, show
 * help, show the version or refuse) and the settings that go with it, before any window exists.
 * parse builds a fresh QCommandLineParser through addOptions and tests the cases in a fixed order,
 * so the first case that matches decides the action. readDemoBracket and readExport set Refuse
 * first, so any early return leaves a refusal with its message. usage builds the same parser again
 * only to render its help text. exitCode, standardOutput and standardError read nothing but the
 * chosen action and m_error.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

#include <limits>
#include <optional>

namespace {
// Used in place of the program name at the head of the usage line, the version line and every
// refusal.
const QString kProgram = QStringLiteral("nivorax");

// Each option factory returns a new object, and parse and readExport query the parser with fresh
// copies whose names must match the added option, so an option's names have to be changed in its
// factory alone.
QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Shows these options and exits."));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("Shows the version and exits."));
}

// A plain flag with no value: the bracket's "bracket N" arrives as positional arguments, which
// parse allows only when --demo is set.
QCommandLineOption demoOption()
{
    return QCommandLineOption(QStringLiteral("demo"),
                              QStringLiteral("Runs the self-test: one pairing against the tree controller "
                                             "simulator, then exits 0 when it passed, 1 when it failed. "
                                             "--demo bracket N (N 2 to 32) races an elimination bracket of N "
                                             "demonstration cars instead, from the qualifying runs to the champion."));
}

// The help text is built from listNames, so the names shown here and the names readExport accepts
// come from one list.
QCommandLineOption exportOption()
{
    return QCommandLineOption(QStringLiteral("export"),
                              QStringLiteral("Writes a report or pictures without opening the console, prints each "
                                             "file written and exits 0, or 1 with the reason. <what>: classification "
                                             "(one PDF per category), strips (the event's video strips), cards (a "
                                             "category's time cards, with --category), or one PDF of a printed list: ")
                                  + CommandLine::listNames().join(QStringLiteral(", ")) + QLatin1Char('.'),
                              QStringLiteral("what"));
}

QCommandLineOption eventOption()
{
    return QCommandLineOption(QStringLiteral("event"),
                              QStringLiteral("With --export: the event's code (default: the event open in the console)."),
                              QStringLiteral("code"));
}

QCommandLineOption criterionOption()
{
    return QCommandLineOption(QStringLiteral("criterion"),
                              QStringLiteral("With --export classification: 0 total, 1 track time, 2 total to the "
                                             "second split, 3 track time to the second split, 4 reaction, 5 track "
                                             "time to the first split, 6 on target (default 0)."),
                              QStringLiteral("n"));
}

QCommandLineOption categoryOption()
{
    return QCommandLineOption(QStringLiteral("category"),
                              QStringLiteral("With --export cards: the category's code (SIGLA)."),
                              QStringLiteral("sigla"));
}

QCommandLineOption outOption()
{
    return QCommandLineOption(QStringLiteral("out"),
                              QStringLiteral("With --export: the folder to write into (default: in the program "
                                             "folder, PDF/<event date> for reports, the picture folders for pictures)."),
                              QStringLiteral("dir"));
}

// A whole number within [low, high], or nullopt.
std::optional<int> number(const QString &text, int low, int high)
{
    // toInt clears ok on text that is not a number and on values outside int's range, so "abc" and
    // "99999999999" both give nullopt; with low 2 and high 32, "33" gives nullopt and "8" gives 8.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// Qt's own window options (-platform offscreen, -style fusion...) are read by the
// application object; they stay accepted but are not ours to list.
void addQtWindowOptions(QCommandLineParser &parser)
{
    // Options that take a value. Registering them keeps parse from refusing them as unknown, and
    // the hidden flag keeps them out of the help text.
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "session",
                             "style", "stylesheet", "qwindowgeometry", "qwindowicon", "qwindowtitle"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Qt's window options that take no value.
    for (const char *name : {"reverse", "widgetcount"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void addOptions(QCommandLineParser &parser)
{
    // Qt's window options are spelt with one dash, so every long option takes one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Shown by helpText between the usage line and the option list.
    parser.setApplicationDescription(
        QStringLiteral("NIVORAX race console: race control and timing for two-lane drag racing.\n"
                       "Without options it opens the console and asks for the operator's login."));
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    parser.addOption(demoOption());
    for (const QCommandLineOption &option :
         {exportOption(), eventOption(), criterionOption(), categoryOption(), outOption()})
        parser.addOption(option);
    addQtWindowOptions(parser);
}
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    CommandLine line;
    // parse, unlike process, neither prints nor exits, so an unknown option or a missing value
    // becomes a Refuse with Qt's error text, printed later through standardError.
    if (!parser.parse(arguments)) {
        line.m_action = Action::Refuse;
        line.m_error = parser.errorText();
    } else if (parser.isSet(helpOption())) {
        line.m_action = Action::ShowHelp;
    } else if (parser.isSet(versionOption())) {
        line.m_action = Action::ShowVersion;
    } else if (parser.isSet(demoOption()) && !parser.positionalArguments().isEmpty()) {
        line.readDemoBracket(parser.positionalArguments());
    } else if (!parser.positionalArguments().isEmpty()) {
        line.m_action = Action::Refuse;
        line.m_error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(exportOption())) {
        line.readExport(parser);
    } else if (parser.isSet(eventOption()) || parser.isSet(criterionOption()) || parser.isSet(categoryOption())
               || parser.isSet(outOption())) {
        line.m_action = Action::Refuse;
        line.m_error = QStringLiteral("--event, --criterion, --category and --out go with --export.");
    } else if (parser.isSet(demoOption())) {
        line.m_action = Action::RunDemo;
    }
    return line;
}

void CommandLine::readDemoBracket(const QStringList &arguments)
{
    // Set first so that every return below refuses, and RunDemo is written only once the size is
    // valid.
    m_action = Action::Refuse;
    // "--demo foo" is refused with the same message a stray argument gets.
    if (arguments.constFirst() != QLatin1String("bracket")) {
        m_error = QStringLiteral("Unexpected argument '%1'.").arg(arguments.constFirst());
        return;
    }
    // Exactly two positional arguments are required: "bracket" alone, "bracket 8 9" and "bracket
    // 1" all give nullopt.
    const std::optional<int> size = arguments.size() == 2 ? number(arguments[1], 2, 32) : std::nullopt;
    if (!size) {
        m_error = QStringLiteral("--demo bracket takes the number of cars, 2 to 32.");
        return;
    }
    m_demoBracket = *size;
    m_action = Action::RunDemo;
}

void CommandLine::readExport(const QCommandLineParser &parser)
{
    // Refuse until every check passes, as in readDemoBracket. report, category and folder are
    // stored even on a refusal.
    m_action = Action::Refuse;
    m_export.report = parser.value(exportOption());
    m_export.category = parser.value(categoryOption());
    m_export.folder = parser.value(outOption());
    const bool classification = m_export.report == QLatin1String("classification");
    const bool cards = m_export.report == QLatin1String("cards");
    // Four kinds are accepted: classification, strips, cards, or one of listNames.
    if (!classification && !cards && m_export.report != QLatin1String("strips") && !isList(m_export.report)) {
        m_error = QStringLiteral("Unknown export '%1' (known: classification, strips, cards, %2).")
                      .arg(m_export.report, listNames().join(QStringLiteral(", ")));
        return;
    }
    // Trimmed, so a --category made only of spaces counts as missing.
    if (cards && m_export.category.trimmed().isEmpty()) {
        m_error = QStringLiteral("--export cards needs --category.");
        return;
    }
    // Tested with isSet, not by value, so even an empty --category is refused outside cards.
    if (!cards && parser.isSet(categoryOption())) {
        m_error = QStringLiteral("--category goes with --export cards.");
        return;
    }
    if (!classification && parser.isSet(criterionOption())) {
        m_error = QStringLiteral("--criterion goes with --export classification.");
        return;
    }
    // The lower bound of 1 keeps 0 out, since 0 in Export::event means the event open in the
    // console. "--event 0" is therefore refused.
    if (parser.isSet(eventOption())) {
        const std::optional<int> event = number(parser.value(eventOption()), 1, std::numeric_limits<int>::max());
        if (!event) {
            m_error = QStringLiteral("--event needs an event code, not '%1'.").arg(parser.value(eventOption()));
            return;
        }
        m_export.event = *event;
    }
    // Without --criterion, Export::criterion keeps its default of 0, the total.
    if (parser.isSet(criterionOption())) {
        const std::optional<int> criterion = number(parser.value(criterionOption()), 0, 6);
        if (!criterion) {
            m_error = QStringLiteral("--criterion takes 0 to 6, not '%1'.").arg(parser.value(criterionOption()));
            return;
        }
        m_export.criterion = *criterion;
    }
    m_action = Action::Export;
}

// The order here is the order shown in the help and in the unknown-export message.
QStringList CommandLine::listNames()
{
    return {QStringLiteral("drivers"),    QStringLiteral("categories"), QStringLiteral("disqualified"),
            QStringLiteral("jeep"),       QStringLiteral("driver-times"), QStringLiteral("event-info"),
            QStringLiteral("best-times"), QStringLiteral("starts"),     QStringLiteral("ontarget"),
            QStringLiteral("training"),   QStringLiteral("all-results")};
}

// An exact, case-sensitive match: "Drivers" is not a list.
bool CommandLine::isList(const QString &report) { return listNames().contains(report); }

// Each argument is decoded with the local 8-bit encoding, arguments[0] included, which parse then
// skips as the program.
QStringList CommandLine::fromArgv(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString CommandLine::usage()
{
    QCommandLineParser parser;
    addOptions(parser);
    // Without an application object Qt names no program; the installed command's name it is.
    QString text = parser.helpText();
    // Everything from the first newline on is kept, so only Qt's first usage line is swapped for
    // one naming kProgram.
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: %1 [options]").arg(kProgram) + text.mid(firstLineEnd);
}

// OpenConsole, RunDemo and Export go on into the program.
bool CommandLine::endsHere() const
{
    return m_action == Action::ShowHelp || m_action == Action::ShowVersion || m_action == Action::Refuse;
}

int CommandLine::exitCode() const
{
    // 2, as the shell's own tools answer a usage error.
    return m_action == Action::Refuse ? 2 : 0;
}

// NIVORAX_VERSION is a macro the build defines; it is turned into a string literal here.
QString CommandLine::standardOutput() const
{
    if (m_action == Action::ShowHelp)
        return usage();
    if (m_action == Action::ShowVersion)
        return kProgram + QLatin1Char(' ') + QStringLiteral(NIVORAX_VERSION) + QLatin1Char('\n');
    return {};
}

// A refusal prints the program name, the reason, a blank line and then the full usage.
QString CommandLine::standardError() const
{
    if (m_action != Action::Refuse)
        return {};
    return kProgram + QStringLiteral(": ") + m_error + QStringLiteral("\n\n") + usage();
}
