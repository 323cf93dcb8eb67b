// The window tests' reset; see WindowTestSupport.h.
#include "support/WindowTestSupport.h"

#include "shell/FormFactory.h"
#include "shell/Help.h"
#include "support/ProgramState.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QWidget>

void ResetProgramAndWindows()
{
    // The list holds QPointers so that a window deleted along with another listed window turns
    // null, and qDeleteAll then deletes nothing twice.
    QList<QPointer<QWidget>> windows;
    // Only windows without a parent are deleted here; a top-level widget that has a parent goes
    // when its parent is deleted.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows << window;
    qDeleteAll(windows);
    SetFormHost(nullptr);
    SetHelpOpener({});
    ResetProgramState();
}

void Pick(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    // QVERIFY2 returns from the function on failure, so no index is set and no signal is sent for
    // a missing entry.
    QVERIFY2(index >= 0, qPrintable("no entry " + text));
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not send activated, which Qt sends only for a user's choice, so
    // it is emitted here to reach the same handlers a user's pick reaches.
    emit list->activated(index);
}

void TypeAndEnter(QComboBox *list, const QString &text)
{
    QApplication::setActiveWindow(list->window());
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    // What a user types comes after the box has taken the focus.
    QCoreApplication::processEvents();
    // The target is looked up again for every key, since a typed key may open the popup, and keys
    // from then on must go to it.
    const auto keys = [list]() -> QWidget * {
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup : list;
    };
    for (const QChar character : text)
        QTest::keyClicks(keys(), QString(character));
    QTest::keyClick(keys(), Qt::Key_Return);
}

QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}
