// Answers --help, --version and unknown options before a program starts;
// see StartOptions.h.
#include "foundation/StartOptions.h"

#include <cstdio>

namespace {

// Options the toolkit takes from the command line itself, with one or two
// dashes.
const QStringList ToolkitOptions = {
    QStringLiteral("platform"),     QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),       QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowtitle"),
    QStringLiteral("qwindowicon"),  QStringLiteral("reverse"),            QStringLiteral("session"),
    QStringLiteral("style"),        QStringLiteral("stylesheet"),         QStringLiteral("widgetcount"),
    QStringLiteral("display"),      QStringLiteral("geometry"),           QStringLiteral("sync"),
};

// Converts to the local 8-bit encoding and flushes at once, so the text is out before the caller
// returns its exit status and the program ends.
void Print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

QString ProgramVersion(const QString &program)
{
    return program + QLatin1Char(' ') + QLatin1String(QUENBY_VERSION);
}

QString OptionLine(const QString &option, const QString &description)
{
    // leftJustified pads the option to 24 characters but never cuts a longer one. "--file PATH"
    // (11 characters) gets 13 blanks plus the separating blank, so its description starts after 27
    // characters; a 30-character option pushes its description further right.
    return QStringLiteral("  ") + option.leftJustified(24) + QLatin1Char(' ') + description + QLatin1Char('\n');
}

int AnswerStartOptions(int argc, char *argv[], const QString &program, const QString &usage,
                       const QStringList &knownOptions)
{
    // Help and version are looked for first, over all arguments, so "--bogus --help" prints the
    // usage with status 0 rather than the unknown-option error.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            Print(stdout, usage);
            return 0;
        }
        if (argument == QLatin1String("--version")) {
            Print(stdout, ProgramVersion(program) + QLatin1Char('\n'));
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Plain arguments, one-dash options and the bare "--" are not checked at all.
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--"))
            continue;
        // The name is what lies between the two dashes and the first "=": "--style=fusion" gives
        // "style", and "--file" gives "file".
        const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
        if (!knownOptions.contains(name) && !ToolkitOptions.contains(name)) {
            Print(stderr, program + QStringLiteral(": unknown option ") + argument + QStringLiteral("\n\n") + usage);
            return 2;
        }
    }
    // No answer given; the caller goes on to start the program.
    return -1;
}
