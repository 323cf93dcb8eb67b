// TImportLinesModel: the preview grid of the statement import, one row per
// statement line (a model, so a statement of 100,000 lines needs no widget
// per cell). The first column's check box says whether the line is
// imported; unreadable lines and lines without an account cannot be ticked.
// The account and property cells of a readable line are edited by identity
// (Qt::EditRole): a new choice is assigned like Assign() does, an offered
// account or property only. The last column tells why a line is left out or
// where its account came from.
#pragma once

#include "bankimport/BankImportStore.h"

#include <QAbstractTableModel>
#include <QHash>

class TImportLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { ImportColumn, LineColumn, DateColumn, DescriptionColumn, AmountColumn, AccountColumn,
                   PropertyColumn, StatusColumn, ColumnCount };

    explicit TImportLinesModel(QObject *parent = nullptr);

    // The names shown for account and property identities.
    void SetNames(const QHash<int, QString> &accounts, const QHash<int, QString> &properties);
    void SetLines(const TImportLines &lines);
    const TImportLines &Lines() const { return m_lines; }
    // The user's choice for the rows: the account and property, ticked
    // unless a duplicate.
    void Assign(const QList<int> &rows, int accountId, int realEstateId);
    // After a new rule: the lines the user has not assigned and that have
    // no account take the matcher's suggestion; the others stay as they are.
    void FillUnassigned(const TImportMatcher &matcher);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A line was ticked, unticked or given an account.
    void LinesChanged();

private:
    static bool CanTick(const TImportLine &line);
    QString Text(const TImportLine &line, int column) const;

    TImportLines m_lines;
    QHash<int, QString> m_accounts;
    QHash<int, QString> m_properties;
};
