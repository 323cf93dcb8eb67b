// The statement import's preview grid, see the header.
#include "screens/ImportLinesModel.h"

#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"

#include <QBrush>
#include <QPalette>

namespace {

// Indexed by section in headerData, so the order must match TColumn.
const char *const Captions[] = {"Import", "Line", "Date", "Description", "Amount", "Account", "Property", "Status"};

} // namespace

TImportLinesModel::TImportLinesModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TImportLinesModel::SetNames(const QHash<int, QString> &accounts, const QHash<int, QString> &properties)
{
    // A reset rather than dataChanged, because the names appear in the account and property cells
    // of every row.
    beginResetModel();
    m_accounts = accounts;
    m_properties = properties;
    endResetModel();
}

void TImportLinesModel::SetLines(const TImportLines &lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
    // Emitted after the reset so listeners recount the new lines.
    emit LinesChanged();
}

void TImportLinesModel::Assign(const QList<int> &rows, int accountId, int realEstateId)
{
    for (int row : rows) {
        // The rows must be valid rows of m_lines; the index is not checked here.
        TImportLine &line = m_lines[row];
        // An unreadable line never takes an account, so it stays unassignable and untickable.
        if (!line.Line.IsReadable())
            continue;
        line.AccountId = accountId;
        line.RealEstateId = realEstateId;
        line.Suggestion = TSuggestion::User;
        // A duplicate stays unticked until the user ticks it on purpose.
        line.Ticked = accountId > 0 && !line.Duplicate;
        // The whole row is repainted because the tick, account, property and status cells all
        // change.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    emit LinesChanged();
}

void TImportLinesModel::FillUnassigned(const TImportMatcher &matcher)
{
    // Without rows, rowCount() - 1 would be -1 and the dataChanged range would be invalid.
    if (m_lines.isEmpty())
        return;
    matcher.FillUnassigned(m_lines);
    // The matcher may change any line, so all cells are reported changed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit LinesChanged();
}

bool TImportLinesModel::CanTick(const TImportLine &line)
{
    // Both conditions are needed: a readable line without an account, or an unreadable one, cannot
    // be imported.
    return line.Line.IsReadable() && line.AccountId > 0;
}

int TImportLinesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: children of a valid parent have no rows.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int TImportLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TImportLinesModel::Text(const TImportLine &line, int column) const
{
    const TStatementLine &l = line.Line;
    switch (column) {
    case LineColumn:
        return QString::number(l.LineNumber);
    case DateColumn:
        // Date and amount are blank for unreadable lines; their status column gives the reason
        // instead.
        return l.IsReadable() ? DateToStr(l.Date) : QString();
    case DescriptionColumn:
        return l.Description;
    case AmountColumn:
        return l.IsReadable() ? FormatFloat(QLatin1String(Settings::DefaultCurrencyFormat), l.Amount) : QString();
    case AccountColumn:
        // QHash::value yields an empty string for an identity without a name, such as account 0 or
        // property 0.
        return m_accounts.value(line.AccountId);
    case PropertyColumn:
        return m_properties.value(line.RealEstateId);
    case StatusColumn:
        if (!l.IsReadable())
            return QStringLiteral("Line %1 left out: %2").arg(l.LineNumber).arg(l.Error);
        if (line.Duplicate)
            return QStringLiteral("Duplicate");
        if (line.AccountId == 0)
            return QStringLiteral("No account");
        return line.Suggestion == TSuggestion::Rule       ? QStringLiteral("Rule")
               : line.Suggestion == TSuggestion::LastUsed ? QStringLiteral("Last used")
                                                          : QString();
    default:
        return QString();
    }
}

QVariant TImportLinesModel::data(const QModelIndex &index, int role) const
{
    // Guards rows beyond the current lines, for example after a reset that shortened them.
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const TImportLine &line = m_lines[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return Text(line, index.column());
    // The identity the choice delegate reads and writes for these two cells.
    case Qt::EditRole:
        if (index.column() == AccountColumn)
            return line.AccountId;
        if (index.column() == PropertyColumn)
            return line.RealEstateId;
        return {};
    case Qt::CheckStateRole:
        if (index.column() == ImportColumn)
            return line.Ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == AmountColumn || index.column() == LineColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        if (!line.Line.IsReadable())
            return QBrush(Qt::darkRed);
        if (line.Duplicate)
            return QPalette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

bool TImportLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Edits are refused wherever flags() withholds them, so the check box of an untickable line
    // and the cells of an unreadable line cannot change.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)))
        return false;
    TImportLine &line = m_lines[index.row()];
    if (role == Qt::CheckStateRole && index.column() == ImportColumn) {
        // Ticking goes straight to the line; it does not pass through Assign, so the account is
        // untouched.
        line.Ticked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit LinesChanged();
        return true;
    }
    // An editor closed without a new choice must not count as the user's
    // choice: that would tick again a line the user had unticked.
    if (role != Qt::EditRole || value == data(index, Qt::EditRole))
        return false;
    const bool account = index.column() == AccountColumn;
    const int id = value.toInt();
    // An account must be one of the named accounts, so 0 is refused. A property may be 0
    // ("[None]") or a named one.
    if (account ? !m_accounts.contains(id) : id != 0 && !m_properties.contains(id))
        return false;
    // The cell not edited keeps its value. For example, property 7 on a line with account 12
    // becomes Assign({row}, 12, 7), which also ticks the line unless it is a duplicate.
    Assign({index.row()}, account ? id : line.AccountId, account ? line.RealEstateId : id);
    return true;
}

Qt::ItemFlags TImportLinesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const TImportLine &line = m_lines[index.row()];
    if (index.column() == ImportColumn && CanTick(line))
        flags |= Qt::ItemIsUserCheckable;
    // Only readable lines can have their account or property edited.
    if ((index.column() == AccountColumn || index.column() == PropertyColumn) && line.Line.IsReadable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TImportLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There are no vertical captions; out-of-range sections give an empty value.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QLatin1String(Captions[section]);
    if (role == Qt::TextAlignmentRole && (section == AmountColumn || section == LineColumn))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
