// The window side of the form factory: windows are created from their class
// name, so callers need not know each other's code. Each source folder of
// windows has a Register...Forms() function, called at program start, that
// registers its classes with RegisterForm; child windows (TfmBase) open inside
// the host MDI area when one is set, else as top-level windows.
#pragma once

#include "foundation/FormRegistry.h"

#include <QList>
#include <QString>

class QMdiArea;
class QWidget;
class TfmBase;

// Unknown name: an error box naming it, then EAbort. Child windows are shown
// at once; their FirstPaint comes later, from the event loop (see frmBase.h).
QWidget *CreateFormByName(const QString &className);
// CreateFormByName, then show the window and bring it to the front.
QWidget *ShowFormByName(const QString &className);
// Opens the edit window of that class for the stored object of that
// identity (0: a new object) and brings it to the front. The identity is set
// before the window is first shown, so the window loads that object whatever
// runs the event loop meanwhile. Unknown name: as CreateFormByName; a class
// that is not a base child window raises EQuenbyError.
TfmBase *OpenEditForm(const QString &className, int objectId);

// Shows a child window its opener made itself (a wizard built from its
// pages) as the factory shows the ones it makes, and brings it to the front.
void ShowChildForm(TfmBase *form);

// The MDI area child windows open in (nullptr: top-level windows). Not owned.
void SetFormHost(QMdiArea *area);
QMdiArea *FormHost();

// The open windows in the order they were created.
QList<QWidget *> ApplicationForms();
// Counts a window among ApplicationForms until it is destroyed. Base windows
// and factory-made windows are added by themselves.
void AddApplicationForm(QWidget *form);

// Registers the window class T under its class name.
template <class T> void RegisterForm()
{
    RegisterFormClass(QString::fromLatin1(T::staticMetaObject.className()),
                      []() -> QObject * { return new T(); });
}
