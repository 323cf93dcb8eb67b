// Drop-down lists that take typing, see the header.
#include "shell/ComboTyping.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Keeps the best match highlighted as the typed text narrows the list,
// selects the text on entry and restores the chosen entry's text when the box is left with text that names
// no entry.
class TTypeToNarrow : public QObject
{
public:
    explicit TTypeToNarrow(QComboBox *combo)
        : QObject(combo), m_combo(combo)
    {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The completer the editable box makes for itself: it maps the
        // choice back to the box's own row and emits activated for it.
        QCompleter *completer = combo->completer();
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setMaxVisibleItems(combo->maxVisibleItems());
        // After the completer has narrowed the list to the new text.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TTypeToNarrow::HighlightBest, Qt::QueuedConnection);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &TTypeToNarrow::TextLeft);
        combo->installEventFilter(this);
        // The list goes with the box: left a window of its own, it would
        // outlive the box or be closed with the other windows before its
        // completer, which still refers to it.
        QAbstractItemView *popup = completer->popup();
        popup->setParent(combo->lineEdit(), popup->windowFlags());
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Entering the box selects its text, however it was entered, so that
        // typing replaces it; after the click that placed the cursor.
        if (watched == m_combo && event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(m_combo->lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
        // A key that takes or moves from the highlighted entry finds the
        // best one highlighted, even when typed faster than the list redraws.
        if (watched != m_combo && event->type() == QEvent::KeyPress) {
            HighlightBest();
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab)
                TakeHighlighted();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Selected without telling the completer, which would write the entry
    // into the box while the user is still typing.
    void HighlightBest()
    {
        QAbstractItemView *popup = m_combo->completer()->popup();
        if (!popup->isVisible() || popup->currentIndex().isValid())
            return;
        const QModelIndex best = BestMatch(popup->model());
        if (!best.isValid())
            return;
        const QSignalBlocker quiet(popup->selectionModel());
        popup->selectionModel()->setCurrentIndex(best, QItemSelectionModel::ClearAndSelect);
        popup->viewport()->update();
    }

    // Of the narrowed entries, the first that starts with the typed text,
    // else the first.
    QModelIndex BestMatch(const QAbstractItemModel *narrowed) const
    {
        const QString typed = m_combo->lineEdit()->text();
        for (int row = 0; row < narrowed->rowCount(); ++row) {
            const QModelIndex entry = narrowed->index(row, 0);
            if (entry.data().toString().startsWith(typed, Qt::CaseInsensitive))
                return entry;
        }
        return narrowed->index(0, 0);
    }

    // The completer takes the highlighted entry on Enter but not on Tab,
    // which leaves the box; that entry is then the box's choice.
    void TakeHighlighted()
    {
        QCompleter *completer = m_combo->completer();
        const auto *narrowed = static_cast<QAbstractProxyModel *>(completer->completionModel());
        const int row = narrowed->mapToSource(completer->popup()->currentIndex()).row();
        if (row < 0)
            return;
        completer->popup()->hide();
        Choose(row);
    }

    void Choose(int row)
    {
        const int before = m_combo->currentIndex();
        m_combo->setCurrentIndex(row);
        if (row != before)
            emit m_combo->activated(row);
    }

    void TextLeft()
    {
        const QString text = m_combo->lineEdit()->text();
        const int index = m_combo->currentIndex();
        if (index >= 0 && text == m_combo->itemText(index))
            return;
        const int named = text.isEmpty() ? -1 : m_combo->findText(text, Qt::MatchFixedString);
        if (named < 0) {
            m_combo->lineEdit()->setText(index >= 0 ? m_combo->itemText(index) : QString());
            return;
        }
        Choose(named);
    }

    QComboBox *m_combo;
};

} // namespace

void EnableTypeToNarrow(QComboBox *combo)
{
    new TTypeToNarrow(combo);
}
