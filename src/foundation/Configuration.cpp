// Loading, defaults and saving of the configuration tree; see Configuration.h.
#include "foundation/Configuration.h"

#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"

#include <QFileInfo>
#include <memory>

const QString DefaultEmailAddress = QStringLiteral("your.name@example.com");

namespace {

struct ConfigState
{
    std::unique_ptr<TDataTreeNode> tree;
    bool loadFailed = false;
};

ConfigState &State()
{
    static ConfigState state;
    return state;
}

void SetWhenMissing(TDataTreeNode *config, const QString &path, const QString &value)
{
    if (!config->NodeExists(path))
        config->NodeByPath(path)->SetAsString(value);
}

} // namespace

QString ConfigFileName()
{
    return ProgramFilePath(QStringLiteral("QuenbyTallowby_Config.xml"));
}

void ApplyConfigDefaults(TDataTreeNode *config)
{
    if (!config->NodeExists(QStringLiteral("MainForm"))) {
        config->NodeByPath(QStringLiteral("MainForm.Width"))->SetAsInteger(800);
        config->NodeByPath(QStringLiteral("MainForm.Height"))->SetAsInteger(600);
    }
    config->NodeByPath(QStringLiteral("DefaultFinancialYearStartDate"))->SetAsString(QStringLiteral("01/07"));
    SetWhenMissing(config, QStringLiteral("QuenbyEmailAddress"), DefaultEmailAddress);
    SetWhenMissing(config, QStringLiteral("ConfirmOnDelete"), QStringLiteral("True"));
    SetWhenMissing(config, QStringLiteral("TransactionSubaccountsOnly"), QStringLiteral("True"));
}

TDataTreeNode *GetConfig()
{
    ConfigState &state = State();
    if (state.tree)
        return state.tree.get();
    state.tree = std::make_unique<TDataTreeNode>(QStringLiteral("Config"));
    const QString fileName = ConfigFileName();
    QString failure;
    if (QFileInfo::exists(fileName)) {
        try {
            state.tree->LoadFromFile(fileName);
        } catch (const EQuenbyError &error) {
            failure = error.message();
            state.loadFailed = true;
            state.tree = std::make_unique<TDataTreeNode>(QStringLiteral("Config"));
        }
    }
    ApplyConfigDefaults(state.tree.get());
    if (state.loadFailed)
        throw EFileError(failure
                         + QStringLiteral("\nThe program uses the default settings for now and leaves "
                                          "the file unchanged; repair or delete it to keep your "
                                          "settings again."));
    return state.tree.get();
}

void SaveConfig()
{
    ConfigState &state = State();
    if (state.tree && !state.loadFailed)
        state.tree->SaveToFile(ConfigFileName());
}

void FreeConfig()
{
    State().tree.reset();
    State().loadFailed = false;
}

bool ConfigLoadFailed()
{
    return State().loadFailed;
}
