// Every window on a brand-new database, made as the program makes one and
// holding no table yet: each window the program opens by name, and each
// wizard, opens without an engine message. What it needs and lacks (a
// financial year) it says in words the user can act on.
#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"
#include "mainwindow/AllForms.h"
#include "mainwindow/frmMain.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <memory>

class TestNewDatabase : public TStrictWindowTest
{
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> main;

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterAllForms();
    }

    void init()
    {
        TStrictWindowTest::init();
        QDir().mkpath(ProgramFilePath(QStringLiteral("Data")));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase(QStringLiteral("Smith Family"), message), qPrintable(message));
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

    void windowOpensWithoutEngineMessage_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("action");
        for (const QString &className : RegisteredFormClasses())
            if (!className.startsWith(QLatin1String("Tfr")) && className != QLatin1String("TfmWizard"))
                QTest::newRow(qPrintable(className)) << className << QString();
        for (const char *action : {"actWizNewDb", "actWizTaxImport", "actWizPeople", "actWizRealEstate"})
            QTest::newRow(action) << QString() << QString::fromLatin1(action);
    }

    // The reports on a year say what to do and close; every other window
    // stays open without a word.
    void windowOpensWithoutEngineMessage()
    {
        QFETCH(QString, className);
        QFETCH(QString, action);
        const bool needsYear = QStringList{"TfmBudgetVActSelect", "TfmInvestReportSelect", "TfmPropertyScheduleSelect"}
                                   .contains(className);
        if (needsYear)
            Responder().Expect(TMsgKind::Information, NoFinancialYearMessage);
        if (action.isEmpty())
            ShowFormByName(className);
        else
            Child<QAction>(main.get(), action)->trigger();
        QMdiSubWindow *frame = main->MdiArea()->activeSubWindow();
        if (!frame)
            QSKIP("not a child window");
        QPointer<QWidget> window = frame->widget();
        if (needsYear) {
            QTRY_VERIFY(!window);
        } else {
            // Past the first paint, where windows load and fill their lists.
            QTest::qWait(50);
            QVERIFY(window);
        }
    }
};

QTEST_MAIN(TestNewDatabase)
#include "tst_NewDatabase.moc"
