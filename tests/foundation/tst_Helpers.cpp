// Small helpers: rounding, folders, version, program folder, form class table.
#include "foundation/CommonHelpers.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void roundToDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("100/12") << 100.0 / 12 << 2 << 8.33;
        QTest::newRow("half up") << 0.125 << 2 << 0.13;
        QTest::newRow("half away from zero") << -0.125 << 2 << -0.13;
        QTest::newRow("whole") << 1234.5 << 0 << 1235.0;
        QTest::newRow("whole negative") << -2.5 << 0 << -3.0;
        QTest::newRow("below half") << 2.4 << 0 << 2.0;
        QTest::newRow("decimal half of 2.345") << 2.345 << 2 << 2.35;
        QTest::newRow("decimal half of 1.005") << 1.005 << 2 << 1.01;
        QTest::newRow("carry") << 9.995 << 2 << 10.0;
        QTest::newRow("tiny to zero") << -0.001 << 2 << 0.0;
        QTest::newRow("negative decimals") << 17.5 << -1 << 18.0;
        QTest::newRow("zero") << 0.0 << 2 << 0.0;
    }
    void roundToDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(RoundToDecimals(value, decimals), expected);
    }

    void folderExists()
    {
        QTemporaryDir dir;
        QVERIFY(FolderExists(dir.path()));
        QVERIFY(!FolderExists(dir.filePath(QStringLiteral("missing"))));
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(!FolderExists(file.fileName()));
        QVERIFY(!FolderExists(QString()));
    }

    void versionText() { QCOMPARE(VersionText(), QStringLiteral("Version 2.15")); }

    void programFolder()
    {
        // The test runner sets QUENBY_TALLOWBY_HOME; --home takes precedence.
        const QString fromEnvironment = qEnvironmentVariable("QUENBY_TALLOWBY_HOME");
        if (!fromEnvironment.isEmpty())
            QCOMPARE(ProgramFolder(), QDir::cleanPath(QDir(fromEnvironment).absolutePath()));
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("new/home/"));
        InitProgramFolder({QStringLiteral("prog"), QStringLiteral("--other"), QStringLiteral("--home"), home});
        QCOMPARE(ProgramFolder(), QDir::cleanPath(home));
        QVERIFY(FolderExists(ProgramFolder()));
        QCOMPARE(ProgramFilePath(QStringLiteral("QuenbyTallowby.ini")), QDir::cleanPath(home) + "/QuenbyTallowby.ini");
    }

    void formClassTable()
    {
        QObject made;
        RegisterFormClass(QStringLiteral("TfmPersonList"), [&made] { return &made; });
        RegisterFormClass(QStringLiteral("TFMPERSONLIST"), [] { return nullptr; });
        QCOMPARE(FindFormClass(QStringLiteral("tfmpersonlist"))(), &made); // first registered wins
        QCOMPARE(FindFormClass(QStringLiteral("TfmPersonList"))(), &made);
        QVERIFY(!FindFormClass(QStringLiteral("TfmNoSuchForm")));
        QVERIFY(!FindFormClass(QString::fromUtf8("TfmPersonLİst"))); // ASCII letters only
        QCOMPARE(RegisteredFormClasses(), QStringList({"TfmPersonList", "TFMPERSONLIST"}));
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_Helpers.moc"
