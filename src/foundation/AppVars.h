// Application variables: machine-level values (the data directory, the
// address databases are e-mailed to) in a small text file of "name=value"
// lines, QuenbyTallowby.ini in the program's folder. Names are compared
// ignoring case by GetValue and exactly by ValueExists.
#pragma once

#include <QString>
#include <QStringList>

class TAppVars
{
public:
    explicit TAppVars(const QString &fileName = QString());

    // A non-empty name becomes FileName. A missing file changes nothing;
    // throws EFileError for a file that exists but cannot be read.
    void LoadFromFile(const QString &fileName);
    // Sorts the lines (ignoring case), then writes them atomically to the
    // given name (which becomes FileName) or, when empty, to FileName.
    // Throws EFileError.
    void SaveToFile(const QString &fileName);

    QString GetValue(const QString &name) const;
    bool ValueExists(const QString &name) const;
    // Stores the value only when GetValue(name) is empty.
    void SetDefault(const QString &name, const QString &value);

    bool Modified() const;
    QString FileName() const;
    QStringList Lines() const;

private:
    int IndexOfName(const QString &name, Qt::CaseSensitivity sensitivity) const;

    QString m_fileName;
    QStringList m_lines;
    bool m_modified = false;
};

// The process-wide variables, created for ProgramFilePath("QuenbyTallowby.ini")
// and loaded on the first call.
TAppVars *GetAppVars();
void FreeAppVars();
