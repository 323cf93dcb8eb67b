// The account and property lists of the statement import windows: the
// accounts the transaction window offers and the active properties, each
// entry carrying its identity; the property list starts with "[None]" (0).
// The choice made before a refill stays chosen while it is still listed.
// The same lists serve the drop-downs below the preview grid and the
// grid's own account and property cells (TImportChoiceDelegate).
#pragma once

#include <QHash>
#include <QString>
#include <QStyledItemDelegate>

class QComboBox;

enum class TImportChoice { Account, Property };

// Fills the list and returns the names shown for each identity.
QHash<int, QString> FillImportChoice(QComboBox *box, TImportChoice choice);

struct TImportChoiceNames
{
    QHash<int, QString> Accounts;
    QHash<int, QString> Properties;
};

TImportChoiceNames FillImportChoices(QComboBox *accounts, QComboBox *properties);

// Edits an account or property cell of the preview grid in a drop-down
// list; the cell's Qt::EditRole is the identity. A choice applies as soon
// as it is made.
class TImportChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TImportChoiceDelegate(TImportChoice choice, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    TImportChoice m_choice;
};
