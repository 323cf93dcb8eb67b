// Every window the program opens by name: each action of the main window and
// each "[New ...]" entry of the pick lists opens a window of the class it
// names, with every window library registered as the program does at start.
#include "database/DBManager.h"
#include "domain/BusObj.h"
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

#include <QApplication>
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

} // namespace

class TestEveryWindow : public TStrictWindowTest
{
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> main;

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
};

QTEST_MAIN(TestEveryWindow)
#include "tst_EveryWindow.moc"
