// What the window tests share: one reset of windows and program state between
// cases, and finding a window's named controls.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// Deletes every top-level window, forgets the MDI host and any replaced help
// opener, then resets the program state (ProgramState.h).
void ResetProgramAndWindows();

// A named child of a window; a missing one ends the test run loudly, since
// every later step would fail for the same reason.
template <class T> T *Child(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("%s has no %s named %s", parent->metaObject()->className(), T::staticMetaObject.className(),
               qPrintable(name));
    return child;
}

template <class T> T *Child(const QObject &parent, const QString &name)
{
    return Child<T>(&parent, name);
}
