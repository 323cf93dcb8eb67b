// Small helpers the shell's window tests share.
#pragma once

#include <QObject>
#include <QtGlobal>

// A named control of a window; a missing one ends the test run loudly.
template <class T> T *Child(QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}
