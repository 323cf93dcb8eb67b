// The name=value variables file; see AppVars.h.
#include "foundation/AppVars.h"

#include "foundation/Errors.h"
#include "foundation/FileReplace.h"
#include "foundation/ProgramFolder.h"

#include <QFile>
#include <algorithm>
#include <memory>

TAppVars::TAppVars(const QString &fileName) : m_fileName(fileName) {}

// An empty argument keeps the current file name.
void TAppVars::LoadFromFile(const QString &fileName)
{
    if (!fileName.isEmpty())
        m_fileName = fileName;
    QFile file(m_fileName);
    // A missing file leaves the lines and the modified flag as they were.
    if (m_fileName.isEmpty() || !file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The file %1 cannot be read: %2").arg(m_fileName, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // Line ends are normalised and one trailing newline is dropped, so the split yields no empty
    // last line. For example, "a=1\r\nb=2\r\n" gives ["a=1", "b=2"], and an empty file gives no
    // lines at all.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    m_lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    m_modified = false;
}

void TAppVars::SaveToFile(const QString &fileName)
{
    // Sorting happens before the name check, so the lines stay sorted in memory even when nothing
    // is written. The sort is stable, so lines that are equal ignoring case keep their order.
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (!fileName.isEmpty())
        m_fileName = fileName;
    if (m_fileName.isEmpty())
        return;
    QByteArray text;
    for (const QString &line : qAsConst(m_lines))
        text += line.toUtf8() + '\n';
    WriteFileWhole(m_fileName, text);
    m_modified = false;
}

// Only the text before a line's first '=' is compared, and a line without '=' never matches. The
// first match wins, so a later duplicate name is never found.
int TAppVars::IndexOfName(const QString &name, Qt::CaseSensitivity sensitivity) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const int equals = m_lines[i].indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(m_lines[i]).left(equals).compare(name, sensitivity) == 0)
            return i;
    }
    return -1;
}

QString TAppVars::GetValue(const QString &name) const
{
    const int index = IndexOfName(name, Qt::CaseInsensitive);
    // The value is everything after the first '=', so "path=a=b" gives "a=b".
    return index < 0 ? QString() : m_lines[index].mid(m_lines[index].indexOf(QLatin1Char('=')) + 1);
}

bool TAppVars::ValueExists(const QString &name) const
{
    return IndexOfName(name, Qt::CaseSensitive) >= 0;
}

void TAppVars::SetDefault(const QString &name, const QString &value)
{
    // A name that is present with an empty value counts as unset. Its line is then replaced, so
    // "Data=" becomes "Data=x" and takes the caller's spelling of the name.
    if (!GetValue(name).isEmpty())
        return;
    const QString line = name + QLatin1Char('=') + value;
    const int index = IndexOfName(name, Qt::CaseInsensitive);
    if (index < 0)
        m_lines.append(line);
    else
        m_lines[index] = line;
    m_modified = true;
}

bool TAppVars::Modified() const { return m_modified; }

QString TAppVars::FileName() const { return m_fileName; }

QStringList TAppVars::Lines() const { return m_lines; }

namespace {

std::unique_ptr<TAppVars> &Instance()
{
    static std::unique_ptr<TAppVars> instance;
    return instance;
}

} // namespace

// Created and loaded on the first call. FreeAppVars deletes the object, so pointers from earlier
// calls must not be used afterwards; the next call creates and loads a fresh one.
TAppVars *GetAppVars()
{
    std::unique_ptr<TAppVars> &instance = Instance();
    if (!instance) {
        instance = std::make_unique<TAppVars>(ProgramFilePath(QStringLiteral("QuenbyTallowby.ini")));
        instance->LoadFromFile(QString());
    }
    return instance.get();
}

void FreeAppVars()
{
    Instance().reset();
}
