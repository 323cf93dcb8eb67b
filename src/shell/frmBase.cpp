// The base child window, see the header.
#include "shell/frmBase.h"

#include "shell/FirstShow.h"
#include "shell/FormFactory.h"
#include "shell/Help.h"
#include "gui/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

TfmBase::TfmBase(QWidget *parent)
    : TfmBaseQuillon(parent)
{
    // The window is deleted once closed, and its destructor then drops the global-events
    // subscription.
    setAttribute(Qt::WA_DeleteOnClose);
    AddApplicationForm(this);
    CallOnFirstShow(this, [this] { FirstShow(); }, [this] { FirstPaint(); });
    // Bound through a lambda so the derived window's override runs.
    GetGlobalEvents()->Subscribe(this, QString(), QString(), QString(), GEVENT_ObjectUpdate,
                                 [this](const TEventSender &sender, const QString &eventName,
                                        int param) { ObjectUpdated(sender, eventName, param); });
}

TfmBase::~TfmBase()
{
    GetGlobalEvents()->Unsubscribe(this);
}

int TfmBase::EditObjectId() const
{
    return m_editObjectId;
}

void TfmBase::SetEditObjectId(int id)
{
    m_editObjectId = id;
}

bool TfmBase::Modified() const
{
    return m_modified;
}

void TfmBase::SetModified(bool modified)
{
    m_modified = modified;
}

int TfmBase::HelpContext() const
{
    return m_helpContext;
}

void TfmBase::SetHelpContext(int context)
{
    m_helpContext = context;
}

void TfmBase::FirstShow()
{
}

void TfmBase::FirstPaint()
{
}

void TfmBase::ObjectUpdated(const TEventSender &, const QString &, int)
{
}

bool TfmBase::event(QEvent *event)
{
    // F1 is answered here, before any key handler sees it, with the topic set by SetHelpContext;
    // that is 0 until a window sets one.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        ShowHelpTopic(m_helpContext);
        return true;
    }
    return TfmBaseQuillon::event(event);
}

void TfmBase::closeEvent(QCloseEvent *event)
{
    // The question is asked only while Modified, with No as the default; any answer but Yes
    // ignores the event and keeps the window open.
    if (m_modified
        && ShowMessage(TMsgKind::Warning,
                       windowTitle()
                           + QStringLiteral(" - Data has changed, are you sure you want to close without saving?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    // Inside the MDI area the frame goes with the window. It is not closed,
    // which would ask the question a second time.
    if (QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The frame is hidden at once, so the area stops showing it; deleteLater defers its
        // deletion until control returns to the event loop, after this close event.
        frame->hide();
        frame->deleteLater();
    }
}
