// The import windows' account and property lists, see the header.
#include "screens/ImportChoices.h"

#include "bankimport/BankImportStore.h"
#include "shell/ComboTyping.h"

#include <QComboBox>

// Fills one drop-down from the offered accounts or properties and keeps the earlier choice when it
// is still offered. The returned hash maps each identity to its shown name.
QHash<int, QString> FillImportChoice(QComboBox *box, TImportChoice choice)
{
    const bool account = choice == TImportChoice::Account;
    QVector<QPair<int, QString>> entries;
    if (account) {
        for (const TOfferedAccount &offered : BankImport::OfferedAccounts())
            entries.append({offered.AccountId, offered.FullName});
    } else {
        entries = BankImport::OfferedProperties();
    }
    // Read before clear() empties the list; an empty box gives an invalid value, which reads as 0.
    const int chosen = box->currentData().toInt();
    box->clear();
    // Only the property list has "[None]", with identity 0, as its first entry.
    if (!account)
        box->addItem(QStringLiteral("[None]"), 0);
    QHash<int, QString> names;
    for (const auto &entry : entries) {
        box->addItem(entry.second, entry.first);
        names.insert(entry.first, entry.second);
    }
    const int index = box->findData(chosen);
    // An account that is no longer offered leaves the account list with no selection (-1). The
    // property list falls back to index 0, "[None]".
    box->setCurrentIndex(account ? index : qMax(0, index));
    return names;
}

TImportChoiceNames FillImportChoices(QComboBox *accounts, QComboBox *properties)
{
    return {FillImportChoice(accounts, TImportChoice::Account), FillImportChoice(properties, TImportChoice::Property)};
}

TImportChoiceDelegate::TImportChoiceDelegate(TImportChoice choice, QObject *parent)
    : QStyledItemDelegate(parent), m_choice(choice)
{
}

QWidget *TImportChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // A new editor is filled each time a cell is edited, so it offers what is on offer at that
    // moment.
    auto *box = new QComboBox(parent);
    FillImportChoice(box, m_choice);
    EnableTypeToNarrow(box);
    connect(box, &QComboBox::activated, this, [this, box] {
        // Qt's editor hooks are const, its signals are not.
        auto *self = const_cast<TImportChoiceDelegate *>(this);
        emit self->commitData(box);
        emit self->closeEditor(box);
    });
    return box;
}

void TImportChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // An identity that is not listed, such as account 0, leaves the editor with nothing selected.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
}

void TImportChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QVariant chosen = static_cast<QComboBox *>(editor)->currentData();
    // With nothing selected the cell is left as it was, rather than being set to an invalid value.
    if (chosen.isValid())
        model->setData(index, chosen, Qt::EditRole);
}
