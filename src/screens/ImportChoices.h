// The account and property lists of the statement import windows: the
// accounts the transaction window offers and the active properties, each
// entry carrying its identity; the property list starts with "[None]" (0).
// The choice made before a refill stays chosen while it is still listed.
#pragma once

#include <QHash>
#include <QString>

class QComboBox;

struct TImportChoiceNames
{
    QHash<int, QString> Accounts;
    QHash<int, QString> Properties;
};

TImportChoiceNames FillImportChoices(QComboBox *accounts, QComboBox *properties);
