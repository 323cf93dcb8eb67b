// The first-show hook, see the header.
#include "shell/FirstShow.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Lives as the window's child until the first show, then goes.
class TFirstShowWatcher : public QObject
{
public:
    TFirstShowWatcher(QWidget *window, std::function<void()> shown, std::function<void()> afterShown)
        : QObject(window), m_window(window), m_shown(std::move(shown)), m_afterShown(std::move(afterShown))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ShowToParent comes when the opener shows the window even inside a
        // hidden frame; Show alone comes when a frame shows it.
        if (watched == m_window && !m_done
            && (event->type() == QEvent::Show || event->type() == QEvent::ShowToParent)) {
            m_done = true;
            m_window->removeEventFilter(this);
            if (m_afterShown)
                QTimer::singleShot(0, m_window, m_afterShown);
            deleteLater();
            if (m_shown)
                m_shown();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_shown;
    std::function<void()> m_afterShown;
    bool m_done = false;
};

} // namespace

void CallOnFirstShow(QWidget *window, std::function<void()> shown, std::function<void()> afterShown)
{
    new TFirstShowWatcher(window, std::move(shown), std::move(afterShown));
}
