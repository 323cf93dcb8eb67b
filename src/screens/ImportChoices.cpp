// The import windows' account and property lists, see the header.
#include "screens/ImportChoices.h"

#include "bankimport/BankImportStore.h"

#include <QComboBox>

TImportChoiceNames FillImportChoices(QComboBox *accounts, QComboBox *properties)
{
    TImportChoiceNames names;
    const int account = accounts->currentData().toInt();
    const int property = properties->currentData().toInt();
    accounts->clear();
    for (const TOfferedAccount &offered : BankImport::OfferedAccounts()) {
        accounts->addItem(offered.FullName, offered.AccountId);
        names.Accounts.insert(offered.AccountId, offered.FullName);
    }
    properties->clear();
    properties->addItem(QStringLiteral("[None]"), 0);
    for (const auto &offered : BankImport::OfferedProperties()) {
        properties->addItem(offered.second, offered.first);
        names.Properties.insert(offered.first, offered.second);
    }
    accounts->setCurrentIndex(accounts->findData(account));
    properties->setCurrentIndex(qMax(0, properties->findData(property)));
    return names;
}
