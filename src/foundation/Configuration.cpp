// Loading, defaults and saving of the configuration tree; see Configuration.h.
#include "foundation/Configuration.h"

#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"

#include <QFileInfo>
#include <memory>

namespace {

// loadFailed stays set until FreeConfig and stops SaveConfig from writing over the unreadable
// file.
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

// Used for settings the user may change, so a value already in the tree is kept.
template <class TSetting> void SetWhenMissing(TDataTreeNode *config, const TSetting &setting)
{
    if (!setting.Exists(config))
        setting.Set(setting.Default(), config);
}

} // namespace

QString ConfigFileName()
{
    return ProgramFilePath(QStringLiteral("QuenbyTallowby_Config.xml"));
}

void ApplyConfigDefaults(TDataTreeNode *config)
{
    using namespace Settings;
    // The window size is set only when the whole MainForm node is missing, so a saved size is
    // never overwritten.
    if (!MainForm.Exists(config)) {
        MainFormWidth.Set(InitialMainFormWidth, config);
        MainFormHeight.Set(InitialMainFormHeight, config);
    }
    // Written on every call, so a value for this setting loaded from the file is always replaced
    // by its default.
    DefaultFinancialYearStartDate.Set(DefaultFinancialYearStartDate.Default(), config);
    SetWhenMissing(config, QuenbyEmailAddress);
    SetWhenMissing(config, ConfirmOnDelete);
    SetWhenMissing(config, TransactionSubaccountsOnly);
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
    // Defaults are applied before the throw, so the state already holds a usable tree. Later calls
    // return it at the early exit without throwing.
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
