// Enter and Escape as in a dialog; see DialogKeys.h.
#include "shell/DialogKeys.h"

#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QWidget>

namespace {

// A list or tree, a scrolled list of items, or a box in a row of a list or
// tree. An editable grid is not one: Enter there is the window's.
bool IsInList(QWidget *focused, const QWidget *window)
{
    if (qobject_cast<QScrollArea *>(focused))
        return true;
    for (QWidget *widget = focused; widget && widget != window; widget = widget->parentWidget())
        if (qobject_cast<QListView *>(widget) || qobject_cast<QTreeView *>(widget))
            return true;
    return false;
}

class TDialogKeys : public QObject
{
public:
    TDialogKeys(QWidget *window, const std::function<bool()> &enter, const std::function<bool()> &escape)
        : QObject(window), m_window(window), m_enter(enter), m_escape(escape)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused button takes Enter for itself, as in a dialog.
            if (auto *focused = qobject_cast<QPushButton *>(m_window->focusWidget()))
                return PressButton(focused);
            if (IsInList(m_window->focusWidget(), m_window))
                return false;
            return m_enter();
        case Qt::Key_Escape: return m_escape();
        default: return false;
        }
    }

private:
    QWidget *m_window;
    std::function<bool()> m_enter;
    std::function<bool()> m_escape;
};

} // namespace

bool PressButton(QAbstractButton *button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void InstallDialogKeys(QWidget *window, QAbstractButton *okButton, QAbstractButton *cancelButton)
{
    const QPointer<QAbstractButton> ok(okButton);
    const QPointer<QAbstractButton> cancel(cancelButton);
    InstallDialogKeys(window, [ok] { return PressButton(ok); }, [cancel] { return PressButton(cancel); });
    // Drawn as the button Enter presses.
    if (auto *defaultButton = qobject_cast<QPushButton *>(okButton))
        defaultButton->setDefault(true);
}

void InstallDialogKeys(QWidget *window, const std::function<bool()> &enter, const std::function<bool()> &escape)
{
    new TDialogKeys(window, enter, escape);
}
