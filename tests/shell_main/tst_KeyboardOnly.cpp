// A new user's first start with the keyboard alone: the New Database wizard
// through Finish, two transactions typed in through the Transactions menu
// (dates as people write them, accounts picked by typing part of their
// names), a report window and the transaction list. Every key goes where the
// keyboard sends it: to an open menu or drop-down list, else to the widget
// that has the focus; nothing is set directly.
#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/AllForms.h"
#include "mainwindow/frmMain.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <QtTest>

namespace {

QWidget *MainWindow = nullptr;

QWidget *KeyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    // The offscreen platform leaves no window active once a drop-down list
    // has closed, where a desktop gives activation back to the main window.
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(MainWindow);
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// Key by key, since a drop-down list may open on the way.
void Type(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClicks(KeyTarget(), QString(character));
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(), key, modifiers);
}

// A menu of the main window by its Alt+letter, then an entry by its letter.
void ChooseFromMenu(Qt::Key menu, const QString &entry)
{
    Press(menu, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    Type(entry);
}

// The name of the control that has the focus (a drop-down list's own line
// counts as the list).
QString FocusedControl()
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            return widget->objectName();
    return QString();
}

QString ActiveWindowClass(TfmMain &main)
{
    const QMdiSubWindow *frame = main.MdiArea()->activeSubWindow();
    return frame ? QString::fromLatin1(frame->widget()->metaObject()->className()) : QString();
}

} // namespace

class TestKeyboardOnly : public TStrictWindowTest
{
    Q_OBJECT

    // One transaction through Transactions > New Transaction; Enter saves.
    void EnterTransaction(TfmMain &main, const QString &account, const QString &description, const QString &amount,
                          const QString &date)
    {
        ChooseFromMenu(Qt::Key_T, "n");
        QTRY_COMPARE(ActiveWindowClass(main), QString("TfmFinTransEdit"));
        QTRY_COMPARE(FocusedControl(), QString("cboAccount"));
        // The window fills its lists once it is on the screen.
        QTRY_VERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget())->count() > 1);
        Type(account);
        Press(Qt::Key_Return);
        Press(Qt::Key_Tab);
        Type(description);
        Press(Qt::Key_Tab);
        Type(amount);
        Press(Qt::Key_Tab);
        // Selecting all first, as many users do, changes nothing.
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(date);
        Press(Qt::Key_Return);
        QTRY_COMPARE(ActiveWindowClass(main), QString());
    }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterAllForms();
    }

    void firstStartByKeys()
    {
        QDir().mkpath(GetDBManager()->DataDirectory());
        Responder().Expect(TMsgKind::Information, "No current database found, Tallowby will now run the Setup "
                                                 "Wizard to create a new one ok?",
                           QMessageBox::Yes);
        TfmMain main;
        MainWindow = &main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_COMPARE(ActiveWindowClass(main), QString("TfmWizard"));

        // Database name, people, real estate; Enter turns each page. On the
        // ownership page Enter works the lists (the property, then its owner
        // and on to the percentage) and Alt+I finishes.
        QTRY_COMPARE(FocusedControl(), QString("edtName"));
        Type("Smith Family");
        Press(Qt::Key_Return);
        Type("John");
        Press(Qt::Key_Tab);
        Type("Smith");
        Press(Qt::Key_Return);
        Type("1 Main St");
        Press(Qt::Key_Tab);
        Type("24/07/2004");
        Press(Qt::Key_Return);
        QTRY_COMPARE(FocusedControl(), QString("lstOwnership"));
        Press(Qt::Key_Return);
        QCOMPARE(ActiveWindowClass(main), QString("TfmWizard"));
        Press(Qt::Key_A, Qt::AltModifier);
        Press(Qt::Key_Return);
        Press(Qt::Key_L, Qt::AltModifier);
        Press(Qt::Key_Return);
        Type("100");
        Press(Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(ActiveWindowClass(main), QString());
        QCOMPARE(main.windowTitle(), QString(" Quenby Tallowby - Smith Family"));
        QCOMPARE(RowCount("TPerson", "FirstName = 'John' AND LastName = 'Smith'"), 1);
        QCOMPARE(RowCount("TRealEstate", "Description = '1 Main St'"), 1);
        QCOMPARE(RowCount("TRealEstateOwnership", "OwnedPercent = 100"), 1);

        EnterTransaction(main, "groc", "Weekly shop", "123.45", "15/3/2025");
        if (QTest::currentTestFailed())
            return;
        EnterTransaction(main, "john(gross", "Pay", "2000", "16032025");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QueryValue("SELECT SUM(Amount) AS V FROM TFinTrans", "V").toDouble(), 2123.45);
        QCOMPARE(RowCount("TFinTrans", QString("DateTime = %1").arg(EncodeDate(2025, 3, 15))), 1);
        QCOMPARE(RowCount("TFinTrans", QString("DateTime = %1").arg(EncodeDate(2025, 3, 16))), 1);
        QCOMPARE(QueryValue("SELECT A.FullName AS V FROM TFinTrans T, TGLAccount A "
                            "WHERE T.GLAccount_Class_ID = A.ObjectId AND T.Description = 'Pay'", "V").toString(),
                 QString("Wages John(Gross)"));

        // A report window from the Reports menu, with the home view showing
        // (its buttons take no menu's letter): the budget report, left by
        // Escape.
        ChooseFromMenu(Qt::Key_R, "b");
        QTRY_COMPARE(ActiveWindowClass(main), QString("TfmBudgetReportSelect"));
        Press(Qt::Key_Escape);
        QTRY_COMPARE(ActiveWindowClass(main), QString());

        // The list opens on the year of these transactions, not on an empty
        // month of today's.
        ChooseFromMenu(Qt::Key_T, "t");
        QTRY_COMPARE(ActiveWindowClass(main), QString("TfmFinTransList"));
        QWidget *list = main.MdiArea()->activeSubWindow()->widget();
        QCOMPARE(Child<QTreeView>(list, "ListIncome")->model()->rowCount(), 1);
        QCOMPARE(Child<QTreeView>(list, "ListExpense")->model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestKeyboardOnly)
#include "tst_KeyboardOnly.moc"
