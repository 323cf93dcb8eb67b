// The keys of a list window's list; see the header.
#include "shell/ListKeys.h"

#include "shell/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTreeView>

namespace {

class TListKeys : public QObject
{
public:
    // The filter is parented to the list, so it is freed with the list. The buttons are held in
    // QPointer fields, so a button deleted before the list is seen as null.
    TListKeys(QTreeView *list, QAbstractButton *open, QAbstractButton *add, QAbstractButton *remove)
        : QObject(list), m_list(list), m_open(open), m_add(add), m_remove(remove)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false passes every event other than a key press on the list on to the list
        // unchanged.
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl, Alt or Meta held leaves the key to the list and to shortcuts; Shift is allowed so
        // capitals and shifted digits can be typed.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return PressButton(m_open);
        case Qt::Key_Insert: return PressButton(m_add);
        case Qt::Key_Delete: return PressButton(m_remove);
        default: return Typed(key->text());
        }
    }

private:
    bool Typed(const QString &text)
    {
        // A space cannot start a text but may continue one, as in "new y".
        if (text.isEmpty() || !text.at(0).isPrint() || (text.at(0).isSpace() && m_typed.isEmpty()))
            return false;
        // The timer is invalid before the first key. After a pause longer than the application's
        // keyboard interval, the text starts afresh: "b", a pause, then "a" searches for "a", not
        // "ba".
        if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_sinceTyped.start();
        m_typed += text;
        SelectFirstMatch();
        return true;
    }

    // The first column the user sees, wherever the columns were moved.
    int FirstShownColumn() const
    {
        const QHeaderView *header = m_list->header();
        for (int visual = 0; visual < header->count(); ++visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                return header->logicalIndex(visual);
        // Falls back to column 0 when every column is hidden.
        return 0;
    }

    void SelectFirstMatch()
    {
        const QAbstractItemModel *model = m_list->model();
        const int column = FirstShownColumn();
        // Only top-level rows are searched. With no match the selection stays, yet the key is
        // still consumed.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString().startsWith(m_typed, Qt::CaseInsensitive)) {
                m_list->setCurrentIndex(index);
                m_list->scrollTo(index);
                return;
            }
        }
    }

    QTreeView *m_list;
    QPointer<QAbstractButton> m_open;
    QPointer<QAbstractButton> m_add;
    QPointer<QAbstractButton> m_remove;
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};

} // namespace

void InstallListKeys(QTreeView *list, QAbstractButton *open, QAbstractButton *add, QAbstractButton *remove)
{
    new TListKeys(list, open, add, remove);
}
