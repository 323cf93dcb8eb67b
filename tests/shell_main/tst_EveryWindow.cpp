// Every window the program opens by name: each action of the main window and
// each "[New ...]" entry of the pick lists opens a window of the class it
// names, with every window library registered as the program does at start.
// Each window is checked as a keyboard user meets it: its access keys
// (Alt+letter) are unique and none is a letter of the main menu, whose
// Alt+letter would otherwise be taken by the child window or cycle between
// the two. A page of a wizard or a tab counts with the controls around it,
// one page at a time.
#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/FormRegistry.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/frmMain.h"
#include "persistence/SqlObjectContainer.h"
#include "reports/ReportForms.h"
#include "screens/ScreenForms.h"
#include "shell/FormFactory.h"
#include "shell/PickList.h"
#include "shell/ShellForms.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"
#include "wizards/WizardForms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

namespace {

QString ClassOf(const QWidget *window)
{
    return window ? QString::fromLatin1(window->metaObject()->className()) : QString();
}

// The class of the child window that is active now; it is closed again.
QString CloseActiveWindow(QMdiArea *area)
{
    QMdiSubWindow *frame = area->activeSubWindow();
    const QString className = frame ? ClassOf(frame->widget()) : QString();
    if (frame)
        frame->close();
    QCoreApplication::processEvents();
    return className;
}

// Access key letter -> what carries it, e.g. "N" -> {"&New (btnNew)"}.
using TKeys = QMap<QString, QStringList>;

void AddKey(TKeys &keys, const QString &text, const QObject *owner)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty())
        keys[key.toString().remove(QStringLiteral("Alt+"))] << QStringLiteral("%1 (%2)").arg(text, owner->objectName());
}

// The access keys of a widget itself; a label's key only works with a buddy.
void AddOwnKeys(TKeys &keys, const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        AddKey(keys, button->text(), widget);
    else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
        AddKey(keys, label->text(), widget);
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        AddKey(keys, group->title(), widget);
    else if (const auto *tabs = qobject_cast<const QTabBar *>(widget); tabs && !tabs->isHidden())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                AddKey(keys, tabs->tabText(i), widget);
}

// Every way of taking one set from each list, merged.
QList<TKeys> Combined(const QList<TKeys> &first, const QList<TKeys> &second)
{
    QList<TKeys> combined;
    for (const TKeys &one : first)
        for (const TKeys &other : second) {
            TKeys both = one;
            for (auto it = other.begin(); it != other.end(); ++it)
                both[it.key()] << it.value();
            combined << both;
        }
    return combined;
}

// The keys one can press at once: the widgets outside any stack with those
// of one page of each stack, for every choice of pages. Hidden widgets have
// no working key and are left out, apart from the pages a stack hides.
QList<TKeys> KeySets(const QWidget *widget)
{
    QList<TKeys> sets{TKeys()};
    AddOwnKeys(sets.first(), widget);
    const bool stack = qobject_cast<const QStackedWidget *>(widget) != nullptr;
    QList<TKeys> pages;
    for (const QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || (!stack && child->isHidden()))
            continue;
        if (stack)
            pages += KeySets(child);
        else
            sets = Combined(sets, KeySets(child));
    }
    return pages.isEmpty() ? sets : Combined(sets, pages);
}

} // namespace

class TestEveryWindow : public TStrictWindowTest
{
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> main;

    QStringList Clashes(QWidget *window) const
    {
        TKeys menu;
        for (const QAction *action : main->menuBar()->actions())
            if (action->isVisible())
                AddKey(menu, action->text(), main->menuBar());
        QStringList clashes;
        for (const TKeys &set : KeySets(window)) {
            for (auto it = set.begin(); it != set.end(); ++it) {
                QStringList owners = it.value();
                owners.removeDuplicates();
                if (owners.size() > 1)
                    clashes << QStringLiteral("Alt+%1: %2").arg(it.key(), owners.join(QStringLiteral(", ")));
                else if (menu.contains(it.key()))
                    clashes << QStringLiteral("Alt+%1: %2 and the menu %3").arg(it.key(), owners.first(), menu[it.key()].first());
            }
        }
        clashes.removeDuplicates();
        return clashes;
    }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterShellForms();
        RegisterScreenForms();
        RegisterWizardForms();
        RegisterReportForms();
    }

    void init()
    {
        TStrictWindowTest::init();
        QDir().mkpath(ProgramFilePath(QStringLiteral("Data")));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase(QStringLiteral("Smith Family"), message), qPrintable(message));
        TFinancialYear year;
        year.SetDateStart(EncodeDate(2024, 7, 1));
        year.SetDateEnd(EncodeDate(2025, 6, 30));
        GetObjectContainer()->Save(&year);
        main = std::make_unique<TfmMain>();
        main->resize(1024, 768);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }

    void cleanup()
    {
        main.reset();
        TStrictWindowTest::cleanup();
    }

    void actionOpensItsWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        const QList<QPair<const char *, const char *>> rows = {
            {"actOpenDatabase", "TfmOpenBudget"},
            {"actDatabaseName", "TfmBudgetNameEdit"},
            {"actReindexDatabase", "TfmDatabseReindex"},
            {"actRestoreBackup", "TfmRestoreBackup"},
            {"actOptions", "TfmAppOptions"},
            {"actAccountTypes", "TfmGLAccountTypeList"},
            {"actAccounts", "TfmGLAccountList"},
            {"actFinancialYears", "TfmFinancialYearList"},
            {"actPeople", "TfmPersonList"},
            {"actRealEstate", "TfmRealEstateList"},
            {"actTaxTypeList", "TfmTaxTypeList"},
            {"actTaxRateList", "TfmTaxRateList"},
            {"actFinTransEdit", "TfmFinTransEdit"},
            {"actMultiFinTransEdit", "TfmFinTransMultiEdit"},
            {"actTransList", "TfmFinTransList"},
            {"actTransReport", "TfmBudgetVActSelect"},
            {"actInvestReport", "TfmInvestReportSelect"},
            {"actBudgetReport", "TfmBudgetReportSelect"},
            {"actAbout", "TfmAbout"},
            {"actBankImport", "TfmBankImport"},
            {"actWizNewDb", "TfmWizard"},
            {"actWizTaxImport", "TfmWizard"},
            {"actWizPeople", "TfmWizard"},
            {"actWizRealEstate", "TfmWizard"},
        };
        for (const auto &[action, className] : rows)
            QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(className);
    }

    void actionOpensItsWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        Child<QAction>(main.get(), action)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(CloseActiveWindow(main->MdiArea()), className);
    }

    // A "[New ...]" entry chosen in a window's pick list opens the edit
    // window of that kind of record.
    void newEntryOpensItsWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pickList");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("className");
        QTest::newRow("account: type") << "TfmGLAccountEdit" << "cbxGLAccountType" << "[New Type]"
                                       << "TfmGLAccountTypeEdit";
        QTest::newRow("person: account") << "TfmPersonEdit" << "cboAccount" << "[New Account]"
                                         << "TfmGLAccountEdit";
        QTest::newRow("transaction: account") << "TfmFinTransEdit" << "cboAccount" << "[New Account]"
                                              << "TfmGLAccountEdit";
        QTest::newRow("transaction: property") << "TfmFinTransEdit" << "cboRealEstate" << "[New Property]"
                                               << "TfmRealEstateEdit";
    }

    void newEntryOpensItsWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, pickList);
        QFETCH(QString, entry);
        QFETCH(QString, className);
        QWidget *opener = ShowFormByName(window);
        QTRY_VERIFY(opener->isVisible());
        QCoreApplication::processEvents();
        Pick(Child<TPickList>(opener, pickList), entry);
        QCoreApplication::processEvents();
        QCOMPARE(CloseActiveWindow(main->MdiArea()), className);
    }

    // Each child window by its class, and each wizard by its menu entry.
    void accessKeysAreUnique_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("action");
        for (const QString &className : RegisteredFormClasses())
            if (!className.startsWith(QLatin1String("Tfr")) && className != QLatin1String("TfmWizard"))
                QTest::newRow(qPrintable(className)) << className << QString();
        for (const char *action : {"actWizNewDb", "actWizTaxImport", "actWizPeople", "actWizRealEstate"})
            QTest::newRow(action) << QString() << QString::fromLatin1(action);
    }

    void accessKeysAreUnique()
    {
        QFETCH(QString, className);
        QFETCH(QString, action);
        if (action.isEmpty())
            ShowFormByName(className);
        else
            Child<QAction>(main.get(), action)->trigger();
        QMdiSubWindow *frame = main->MdiArea()->activeSubWindow();
        if (!frame)
            QSKIP("not a child window");
        QTRY_VERIFY(frame->widget()->isVisible());
        QCoreApplication::processEvents();
        const QStringList clashes = Clashes(frame->widget());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_EveryWindow.moc"
