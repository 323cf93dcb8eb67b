// Recording stand-ins for the mail programs; see FakeMailPrograms.h.
#include "FakeMailPrograms.h"

#include <QFile>
#include <QTest>

TFakeMailProgram::TFakeMailProgram(const char *variable, int exitCode, const QByteArray &alsoRun)
    : m_variable(variable)
{
    const QString script = m_dir.filePath("program");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(script));
    const QByteArray dir = m_dir.path().toUtf8();
    // The script writes its arguments to "args", each ended by a NUL, and its standard input to
    // "input". It copies the file after each --attach to attachment1, attachment2 and so on, runs
    // alsoRun, then exits with exitCode.
    file.write("#!/bin/sh\n"
               "printf '%s\\0' \"$@\" > '" + dir + "/args'\n"
               "cat > '" + dir + "/input'\n"
               "n=0\nprevious=\n"
               "for argument in \"$@\"; do\n"
               "  if [ \"$previous\" = --attach ]; then n=$((n+1)); cp \"$argument\" '" + dir + "/attachment'$n; fi\n"
               "  previous=$argument\n"
               "done\n"
               + alsoRun + "\n"
               "exit " + QByteArray::number(exitCode) + "\n");
    file.close();
    // The owner gets execute permission so that the script can be run as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Points the variable at the script until the destructor unsets it.
    qputenv(m_variable, script.toUtf8());
}

TFakeMailProgram::~TFakeMailProgram()
{
    qunsetenv(m_variable);
}

QByteArray TFakeMailProgram::Read(const QString &name) const
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TFakeMailProgram::WasRun() const
{
    // Each run writes "args", so the file's presence shows that the script ran.
    return QFile::exists(m_dir.filePath("args"));
}

QStringList TFakeMailProgram::Arguments() const
{
    QStringList arguments = QString::fromUtf8(Read("args")).split(QChar(0));
    // Every argument ends in a NUL, so the split leaves one empty string at the end.
    arguments.removeLast(); // after the last terminator
    return arguments;
}

QByteArray TFakeMailProgram::Input() const
{
    return Read("input");
}

QByteArray TFakeMailProgram::Attachment(int n) const
{
    // Numbered from 1, as the script counts.
    return Read("attachment" + QString::number(n));
}

void MakeMailProgramMissing(const char *variable)
{
    // A path that names no file, so starting the mail program fails.
    qputenv(variable, "/nonexistent/mail-program");
}
