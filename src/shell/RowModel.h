// TRowModel: the rows of a list of stored objects (list windows, the owners
// of a property). Each row is a line of column texts and carries the ObjectId
// of the object it shows. Rows are filled from a query's result in one go and
// keep the query's order; the view does not sort them. Memory per row is its
// texts, so a list of ten thousand transactions fills without an item object
// per cell.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QFontMetrics;
class QLabel;
class QTreeView;
class TDataSet;

class TRowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The role under which every cell of a row answers the row's ObjectId.
    static constexpr int ObjectIdRole = Qt::UserRole;

    explicit TRowModel(QObject *parent = nullptr);

    // The column captions; this also empties the model.
    void SetColumns(const QStringList &captions);
    // Numbers and dates line up on the right; captions follow their column.
    void SetRightAligned(int column, bool right = true);
    void Clear();
    // One row per row of the data set (its filter applies), in its order:
    // texts gives the column texts of the current row (missing ones are
    // empty), the field "ObjectId" (letter case ignored) the identity.
    void Fill(TDataSet &rows, const std::function<QStringList(const TDataSet &)> &texts);
    // Rows that are no query's (files, say), each row's identity its
    // position counted from 1.
    void FillTexts(const QList<QStringList> &rows);
    // The rows given, each its ObjectId and column texts, in this order.
    void Fill(const std::vector<std::pair<int, QStringList>> &rows);
    // 0 for a row outside the model.
    int ObjectId(int row) const;
    QString Text(int row, int column) const;
    // The advance of the column's widest text in metrics.
    int WidestText(int column, const QFontMetrics &metrics) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct TRow
    {
        int ObjectId;
        QStringList Texts;
    };

    QVariant Alignment(int column) const;

    QStringList m_captions;
    std::vector<bool> m_rightAligned;
    std::vector<TRow> m_rows;
};

// Sizes a column of figures of list (a view on a TRowModel) to show its
// widest text whole with the cell's margins, and the label shown under it (a
// total; nullptr for none) whole with its frame; never narrower than minimum.
void FitFigureColumn(QTreeView *list, int column, const QLabel *below, int minimum);
