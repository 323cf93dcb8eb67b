// The name-to-class table behind opening windows by class name: window
// folders register a factory per class at program start, and
// the shell's form factory looks names up here. No widgets in this layer.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

using TFormFactory = std::function<QObject *()>;

// A name registered before keeps its first factory.
void RegisterFormClass(const QString &className, TFormFactory factory);
// The first class, in registration order, whose name equals className
// ignoring ASCII letter case; an empty function when there is none.
TFormFactory FindFormClass(const QString &className);
QStringList RegisteredFormClasses();
