// What the record-window tests share: a database in the program's folder
// opened through the one container, the strict responder, stored records
// made in a line, and the user's ways of choosing in a list and opening a
// window.
#pragma once

#include "shell/FormFactory.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictResponder.h"
#include "support/WindowTestSupport.h"

#include <QStringList>
#include <QVariant>

class QComboBox;
class QTreeView;
class TBaseObject;

// A fresh database with the business classes and the record windows
// registered; at the end every window closes and the program state is reset.
class TScreensFixture
{
public:
    TScreensFixture();
    ~TScreensFixture();

    TStrictResponder Responder;
};

// Saves the object through the container and answers its identity.
int Store(TBaseObject *object);
// The stored object of that identity, loaded, owned by owner.
TBaseObject *LoadStored(TBaseObject *object, int objectId);
template <class T> T *Stored(int objectId, QObject *owner)
{
    return static_cast<T *>(LoadStored(new T(owner), objectId));
}
// The first field of the first row; an invalid variant without rows.
QVariant Scalar(const QString &sql);

// The rows of a delete test: whether ConfirmOnDelete is on, the user's
// answer, and whether the delete happens.
void AddDeleteRows();

// The texts of one column of a list, top to bottom.
QStringList ColumnTexts(const QTreeView *list, int column);
// Selects the row whose first column reads text.
void SelectRow(QTreeView *list, const QString &text);

// The open window of that class; nullptr when there is none.
template <class T> T *OpenWindow()
{
    for (QWidget *form : ApplicationForms())
        if (T *window = qobject_cast<T *>(form))
            return window;
    return nullptr;
}
// Waits until the windows opened so far have loaded (their load is queued
// right after their first show).
bool WaitForLoad();
// Opens the window (an edit window for the object) as the program does and
// waits until it has loaded.
template <class T> T *OpenEdit(const QString &className, int objectId)
{
    T *form = qobject_cast<T *>(OpenEditForm(className, objectId));
    return form && WaitForLoad() ? form : nullptr;
}
template <class T> T *OpenList(const QString &className)
{
    T *form = qobject_cast<T *>(ShowFormByName(className));
    return form && WaitForLoad() ? form : nullptr;
}
