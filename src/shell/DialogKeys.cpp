// Enter and Escape as in a dialog; see DialogKeys.h.
#include "shell/DialogKeys.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

class TDialogKeys : public QObject
{
public:
    TDialogKeys(QWidget *window, QAbstractButton *okButton, QAbstractButton *cancelButton)
        : QObject(window), m_window(window), m_ok(okButton), m_cancel(cancelButton)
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
                return Press(focused);
            return Press(m_ok);
        case Qt::Key_Escape: return Press(m_cancel);
        default: return false;
        }
    }

private:
    static bool Press(QAbstractButton *button)
    {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

    QWidget *m_window;
    QPointer<QAbstractButton> m_ok;
    QPointer<QAbstractButton> m_cancel;
};

} // namespace

void InstallDialogKeys(QWidget *window, QAbstractButton *okButton, QAbstractButton *cancelButton)
{
    new TDialogKeys(window, okButton, cancelButton);
    // Drawn as the button Enter presses.
    if (auto *ok = qobject_cast<QPushButton *>(okButton))
        ok->setDefault(true);
}
