// Locates the initial template; the shipped copy lives in the core resources.
#include "database/InitialTemplate.h"

#include "foundation/ProgramFolder.h"

#include <QFileInfo>

static const char TemplateFileName[] = "InitialTemplate.xml";

QString InitialTemplatePath()
{
    const QString userCopy = ProgramFilePath(QString::fromLatin1(TemplateFileName));
    if (QFileInfo(userCopy).isFile())
        return userCopy;
    return QStringLiteral(":/data/") + QString::fromLatin1(TemplateFileName);
}
