// TWizardGrid: the editable text grid of the people and real-estate pages.
// Every cell can be typed into and Tab moves between cells; Tab from the
// last cell (Shift+Tab from the first) leaves the grid rather than wrapping
// round to a cell already filled in; Enter is left to the window. The page hears
// of each change of a cell's text while it is typed (so it can fill other
// cells as the user types) and of each key before the grid acts on it (so
// Down on the last row can add a row first). A cell's text is always the
// text being typed, also before the editor closes.
#pragma once

#include <QTableWidget>

#include <functional>

class TWizardGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TWizardGrid(QWidget *parent = nullptr);

    // Sets the column headings; the grid starts with one empty data row.
    void SetColumns(const QStringList &headings);
    // Empty for a cell never typed into.
    QString Cell(int column, int row) const;
    // Writes the text as the program's own (no edit notification).
    void SetCell(int column, int row, const QString &text);
    // What typing does: writes the text and reports the edit.
    void EditCell(int column, int row, const QString &text);
    // Down on the last row adds an empty row below it when that row is in
    // use; Up, while there are several rows, removes the last row when it is
    // not in use, wherever the current cell is. Other keys change nothing.
    void AddOrRemoveLastRow(int key, const std::function<bool(int row)> &rowInUse);
    // Whether a row other than this one passes the test.
    bool AnotherRow(int row, const std::function<bool(int other)> &matches) const;

signals:
    // A cell's text changed while the user typed it.
    void CellTextEdited(int column, int row, const QString &text);
    // A key reached the grid (also from a cell's editor); the grid acts on it
    // after the signal's receivers have run.
    void KeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Whether Tab (next) or Shift+Tab would wrap round the grid.
    bool AtEdge(bool next) const;
};
