// The wizard pages' text grid; see the header.
#include "wizards/WizardGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Hands every keystroke of a cell editor to the grid at once, rather than
// when the editor closes.
class TTypingDelegate : public QStyledItemDelegate
{
public:
    explicit TTypingDelegate(TWizardGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const int column = index.column();
            const int row = index.row();
            TWizardGrid *grid = m_grid;
            connect(line, &QLineEdit::textEdited, grid,
                    [grid, column, row](const QString &text) { grid->EditCell(column, row, text); });
        }
        return editor;
    }

    // The cell already holds what is being typed; writing it back into the
    // editor would only move the caret to the end.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    // Enter ends the edit at once and goes on to the window (the wizard's
    // Next), rather than ending it later, after the page may have changed.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
        if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            auto *editor = static_cast<QWidget *>(object);
            emit commitData(editor);
            emit closeEditor(editor);
            return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TWizardGrid *m_grid;
};

} // namespace

TWizardGrid::TWizardGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new TTypingDelegate(this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TWizardGrid::SetColumns(const QStringList &headings)
{
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    setRowCount(1);
}

QString TWizardGrid::Cell(int column, int row) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TWizardGrid::SetCell(int column, int row, const QString &text)
{
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void TWizardGrid::EditCell(int column, int row, const QString &text)
{
    SetCell(column, row, text);
    emit CellTextEdited(column, row, text);
}

void TWizardGrid::AddOrRemoveLastRow(int key, const std::function<bool(int row)> &rowInUse)
{
    const int lastRow = rowCount() - 1;
    if (key == Qt::Key_Down && currentRow() == lastRow && rowInUse(lastRow))
        setRowCount(rowCount() + 1);
    else if (key == Qt::Key_Up && rowCount() > 1 && !rowInUse(lastRow))
        removeRow(lastRow);
}

bool TWizardGrid::AnotherRow(int row, const std::function<bool(int other)> &matches) const
{
    for (int other = 0; other < rowCount(); ++other)
        if (other != row && matches(other))
            return true;
    return false;
}

void TWizardGrid::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(event->key());
    // Enter is the window's (the wizard's Next), also while a cell is typed
    // into: the cell already holds the text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool TWizardGrid::AtEdge(bool next) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    return next ? current.row() == rowCount() - 1 && current.column() == columnCount() - 1
                : current.row() == 0 && current.column() == 0;
}

bool TWizardGrid::focusNextPrevChild(bool next)
{
    if (AtEdge(next))
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

// Tab in a cell's editor ends the edit asking for the next cell.
void TWizardGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool leaving = (next || hint == QAbstractItemDelegate::EditPreviousItem) && AtEdge(next);
    QTableWidget::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    if (leaving)
        QWidget::focusNextPrevChild(next);
}
