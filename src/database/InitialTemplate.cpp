// Locates the initial template; the shipped copy lives in the core resources.
#include "database/InitialTemplate.h"

#include "foundation/ProgramFolder.h"

#include <QFileInfo>

static const char TemplateFileName[] = "InitialTemplate.xml";

// Resources of a static library are registered only on request; outside any
// namespace, as the macro requires.
static void EnsureCoreResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(core);
        return true;
    }();
    Q_UNUSED(registered);
}

QString InitialTemplatePath()
{
    const QString userCopy = ProgramFilePath(QString::fromLatin1(TemplateFileName));
    if (QFileInfo(userCopy).isFile())
        return userCopy;
    EnsureCoreResources();
    return QStringLiteral(":/data/") + QString::fromLatin1(TemplateFileName);
}
