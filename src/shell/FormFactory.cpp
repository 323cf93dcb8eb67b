// Window construction by class name, and the list of open windows.
#include "shell/FormFactory.h"

#include "foundation/Errors.h"
#include "gui/Messages.h"
#include "shell/frmBase.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

static QPointer<QMdiArea> g_host;
static QList<QPointer<QWidget>> g_forms;

void SetFormHost(QMdiArea *area)
{
    g_host = area;
}

QMdiArea *FormHost()
{
    return g_host;
}

QList<QWidget *> ApplicationForms()
{
    QList<QWidget *> forms;
    for (const QPointer<QWidget> &form : g_forms)
        if (form)
            forms << form;
    return forms;
}

void AddApplicationForm(QWidget *form)
{
    g_forms.removeAll(QPointer<QWidget>());
    if (!g_forms.contains(form))
        g_forms << form;
}

// Child windows are visible from their creation, inside the host when there
// is one. The window itself is shown too, so that it counts as shown (and
// starts loading) even while the host is not on screen yet.
static void ShowChildWindow(TfmBase *form)
{
    if (g_host) {
        QMdiSubWindow *frame = g_host->addSubWindow(form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // A window may close itself before it is ever shown (a list window
        // without an open database); its frame must not stay behind empty.
        QObject::connect(form, &QObject::destroyed, frame, &QObject::deleteLater);
        form->show();
        frame->show();
    } else {
        form->show();
    }
}

// Constructs a registered window, not shown yet.
static QWidget *ConstructForm(const QString &className)
{
    const TFormFactory factory = FindFormClass(className);
    if (!factory) {
        ShowError(QStringLiteral("Could not find the specified form: \"%1\"").arg(className));
        throw EAbort(QStringLiteral("Form not registered: %1").arg(className));
    }
    QObject *object = factory();
    QWidget *form = qobject_cast<QWidget *>(object);
    if (!form) {
        delete object;
        throw EQuenbyError(QStringLiteral("The class \"%1\" is not a window.").arg(className));
    }
    AddApplicationForm(form);
    return form;
}

static void BringToFront(QWidget *form)
{
    QWidget *window = form->parentWidget() ? form->parentWidget() : form;
    window->show();
    if (QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(window))
        frame->mdiArea()->setActiveSubWindow(frame);
    window->raise();
    window->activateWindow();
}

QWidget *CreateFormByName(const QString &className)
{
    QWidget *form = ConstructForm(className);
    if (TfmBase *child = qobject_cast<TfmBase *>(form))
        ShowChildWindow(child);
    return form;
}

QWidget *ShowFormByName(const QString &className)
{
    QWidget *form = CreateFormByName(className);
    BringToFront(form);
    return form;
}

void ShowChildForm(TfmBase *form)
{
    ShowChildWindow(form);
    BringToFront(form);
}

TfmBase *OpenEditForm(const QString &className, int objectId)
{
    QWidget *form = ConstructForm(className);
    TfmBase *child = qobject_cast<TfmBase *>(form);
    if (!child) {
        delete form;
        throw EQuenbyError(QStringLiteral("The class \"%1\" is not an edit window.").arg(className));
    }
    child->SetEditObjectId(objectId);
    ShowChildForm(child);
    return child;
}
