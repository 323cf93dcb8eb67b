// Stand-ins for xdg-email and sendmail: small shell scripts in a temporary
// folder, pointed at by QUENBY_MAIL_COMPOSE and QUENBY_SENDMAIL, that record
// their arguments, their input and every file given after --attach, and end
// with a chosen exit code.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TFakeMailProgram
{
public:
    // variable: QUENBY_MAIL_COMPOSE or QUENBY_SENDMAIL; set while the object
    // lives. alsoRun: shell commands run before the program ends.
    explicit TFakeMailProgram(const char *variable, int exitCode = 0, const QByteArray &alsoRun = QByteArray());
    ~TFakeMailProgram();
    TFakeMailProgram(const TFakeMailProgram &) = delete;
    TFakeMailProgram &operator=(const TFakeMailProgram &) = delete;

    bool WasRun() const;
    QStringList Arguments() const;
    QByteArray Input() const;
    // The n-th file given after --attach (from 1), as it was when the program ran.
    QByteArray Attachment(int n) const;

private:
    QByteArray Read(const QString &name) const;

    const char *m_variable;
    QTemporaryDir m_dir;
};

// Points the variable at a program that does not exist.
void MakeMailProgramMissing(const char *variable);
