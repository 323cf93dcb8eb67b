// Typed access to the configuration keys; see Settings.h.
#include "foundation/Settings.h"

#include "foundation/Configuration.h"
#include "foundation/DataTree.h"

namespace {

// A null root means the configuration tree; the key methods all resolve their root here.
TDataTreeNode *RootOrConfig(TDataTreeNode *root)
{
    return root ? root : GetConfig();
}

} // namespace

QString TSettingKey::Path() const
{
    return QString::fromLatin1(m_path);
}

bool TSettingKey::Exists(TDataTreeNode *root) const
{
    return RootOrConfig(root)->NodeExists(Path());
}

TDataTreeNode *TSettingKey::Find(TDataTreeNode *root) const
{
    return RootOrConfig(root)->FindNode(Path(), false);
}

TDataTreeNode *TSettingKey::FindOrCreate(TDataTreeNode *root) const
{
    return RootOrConfig(root)->FindNode(Path(), true);
}

TDataTreeNode *TSettingGroup::Node(TDataTreeNode *root) const
{
    return FindOrCreate(root);
}

namespace Settings {

QString CurrencyFormat(TDataTreeNode *parameters)
{
    // A missing node and an empty stored text both read as empty here, and both are replaced and
    // written, so later reads find the default.
    QString format = ReportCurrencyFormat.Get(parameters);
    if (format.isEmpty()) {
        format = QString::fromLatin1(DefaultCurrencyFormat);
        ReportCurrencyFormat.Set(format, parameters);
    }
    return format;
}

void ApplyTransactionListDefaults()
{
    // Only the group node is tested: when it exists, neither key is written, even if one of them
    // is missing.
    if (!FinTransListFilter.Exists()) {
        FinTransListListByDate.Set(true);
        FinTransListListByType.Set(false);
    }
}

} // namespace Settings
