// What the window tests share: one reset of windows and program state between
// cases, finding a window's named controls, and a user's choice in a list.
#pragma once

class QComboBox;

#include <QObject>
#include <QStringList>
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

// What a user's choice of the entry with that text sends (a failed check
// when the list has no such entry).
void Pick(QComboBox *list, const QString &text);
// Types into a drop-down list as a user does, key by key (each key goes to
// the narrowed list once it is open, else to the box), then Enter.
void TypeAndEnter(QComboBox *list, const QString &text);
// The texts of a drop-down list, top to bottom.
QStringList Entries(const QComboBox *list);
