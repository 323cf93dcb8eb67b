// The row model of the list windows, see the header.
#include "shell/RowModel.h"

#include "persistence/DataSet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeView>

namespace {

// Room between a figure and the next column.
const int FigureGap = 6;

} // namespace

TRowModel::TRowModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TRowModel::SetColumns(const QStringList &captions)
{
    // Columns and rows change inside one reset, so attached views never see the new column count
    // alongside old rows; every column starts left-aligned, with one flag per caption.
    beginResetModel();
    m_captions = captions;
    m_rightAligned.assign(captions.size(), false);
    m_rows.clear();
    endResetModel();
}

void TRowModel::SetRightAligned(int column, bool right)
{
    // A column outside the captions set by SetColumns is ignored, and so is any call made before
    // SetColumns.
    if (column < 0 || column >= int(m_rightAligned.size()))
        return;
    m_rightAligned[column] = right;
    // The header is told first, so captions move with their column.
    emit headerDataChanged(Qt::Horizontal, column, column);
    // Cells are reported only when rows exist: on an empty model index(0, column) to index(-1,
    // column) would not be a valid range.
    if (!m_rows.empty())
        emit dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::TextAlignmentRole});
}

void TRowModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TRowModel::Fill(TDataSet &rows, const std::function<QStringList(const TDataSet &)> &texts)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.RecordCount());
    // The field is looked up once, before the loop; identity is then read on each record that
    // First and Next make current, and texts sees the data set on that same record.
    const TField &identity = rows.FieldByName(QStringLiteral("ObjectId"));
    for (rows.First(); !rows.Eof(); rows.Next())
        m_rows.push_back({identity.AsInteger(), texts(rows)});
    endResetModel();
}

void TRowModel::FillTexts(const QList<QStringList> &rows)
{
    std::vector<std::pair<int, QStringList>> numbered;
    numbered.reserve(rows.size());
    for (const QStringList &texts : rows)
        numbered.emplace_back(int(numbered.size()) + 1, texts);
    Fill(numbered);
}

void TRowModel::Fill(const std::vector<std::pair<int, QStringList>> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const auto &[objectId, texts] : rows)
        m_rows.push_back({objectId, texts});
    endResetModel();
}

int TRowModel::ObjectId(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[row].ObjectId : 0;
}

QString TRowModel::Text(int row, int column) const
{
    // QStringList::value gives an empty string for a column past the row's texts, so a short row
    // shows blank cells.
    return row >= 0 && row < int(m_rows.size()) ? m_rows[row].Texts.value(column) : QString();
}

int TRowModel::WidestText(int column, const QFontMetrics &metrics) const
{
    // Starting at 0 means an empty model gives 0, and FitFigureColumn then falls back on its
    // minimum.
    int widest = 0;
    for (const TRow &row : m_rows)
        widest = std::max(widest, metrics.horizontalAdvance(row.Texts.value(column)));
    return widest;
}

int TRowModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table: only the invisible root has children, so any valid parent reports
    // none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // ObjectIdRole answers the same ObjectId for every column of a row; any other role gets an
    // empty QVariant.
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return Alignment(index.column());
    case ObjectIdRole:
        return ObjectId(index.row());
    default:
        return QVariant();
    }
}

QVariant TRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections within the captions answer, so a vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_captions.size()))
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole)
        return Alignment(section);
    return QVariant();
}

QVariant TRowModel::Alignment(int column) const
{
    // A column without a flag counts as left-aligned, including one beyond the captions.
    const bool right = column >= 0 && column < int(m_rightAligned.size()) && m_rightAligned[column];
    // As a plain number, which every view and header of Qt 6 reads.
    return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void FitFigureColumn(QTreeView *list, int column, const QLabel *below, int minimum)
{
    const auto *rows = qobject_cast<const TRowModel *>(list->model());
    // An item view leaves a focus margin and one pixel on either side of a cell's text.
    const int cellMargins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // Example: a widest text of 80 pixels with a focus margin of 1 gives 80 + 2 * (1 + 1) + 6 =
    // 90, and with minimum 100 the column becomes 100.
    int width = std::max(minimum, rows->WidestText(column, list->fontMetrics()) + cellMargins + FigureGap);
    // The total below widens the column only when its size hint plus the gap is wider than the
    // cells need.
    if (below)
        width = std::max(width, below->sizeHint().width() + FigureGap);
    // The width goes to the header section, so it holds until something else resizes that section.
    list->header()->resizeSection(column, width);
}
