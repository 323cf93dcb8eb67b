// The configuration tree and the variables file across program runs; each
// "run" ends with SaveConfig/FreeConfig as the program end does.
#include "foundation/AppVars.h"
#include "foundation/Configuration.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ends one simulated run. Saving writes the tree to ConfigFileName, and freeing makes the next
// GetConfig build a fresh tree from that file. The tests use this pair to see what survives a
// restart.
void EndRun()
{
    SaveConfig();
    FreeConfig();
}

// Reads a configuration value as text. NodeByPath creates any missing node, so an absent path
// reads as an empty string rather than failing.
QString Value(const QString &path)
{
    return GetConfig()->NodeByPath(path)->AsString();
}

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

private:
    // The folder passed as --home. Both the configuration file and the variables file are placed
    // in it.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // This must run before anything touches the configuration, because ConfigFileName is
        // derived from the program folder, as the next check shows.
        InitProgramFolder({QStringLiteral("test"), QStringLiteral("--home"), m_home.path()});
        QCOMPARE(ConfigFileName(), m_home.filePath(QStringLiteral("QuenbyTallowby_Config.xml")));
    }

    void init()
    {
        // Each test starts with nothing loaded and no files on disk, so settings saved by one test
        // cannot show up in the next.
        FreeConfig();
        FreeAppVars();
        QFile::remove(ConfigFileName());
        QFile::remove(m_home.filePath(QStringLiteral("QuenbyTallowby.ini")));
    }

    void firstStartWritesDefaults()
    {
        // GetConfig keeps returning one instance until FreeConfig. Its first call, with no file
        // present, fills in the defaults checked below.
        QVERIFY(GetConfig() == GetConfig());
        EndRun();
        // The declaration runs straight into <Config> with no line break, and a CRLF follows the
        // closing tag.
        const QByteArray text = ReadAll(ConfigFileName());
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Config>"));
        QVERIFY(text.endsWith("</Config>\r\n"));
        // These reads come after EndRun, so they come from the reloaded file, proving the defaults
        // were written and not only held in memory.
        QCOMPARE(GetConfig()->Name(), QStringLiteral("Config"));
        QCOMPARE(GetConfig()->NodeByPath(QStringLiteral("MainForm.Width"))->AsInteger(), 800);
        QCOMPARE(GetConfig()->NodeByPath(QStringLiteral("MainForm.Height"))->AsInteger(), 600);
        QCOMPARE(Value(QStringLiteral("DefaultFinancialYearStartDate")), QStringLiteral("01/07"));
        QCOMPARE(Value(QStringLiteral("QuenbyEmailAddress")), QStringLiteral("your.name@example.com"));
        QVERIFY(GetConfig()->NodeByPath(QStringLiteral("ConfirmOnDelete"))->AsBoolean());
        QVERIFY(GetConfig()->NodeByPath(QStringLiteral("TransactionSubaccountsOnly"))->AsBoolean());
    }

    // The file has a MainForm node without Width, a year start of 01/01, its own email address and
    // ConfirmOnDelete set to False. The test expects Width to stay empty, the year start to read
    // 01/07, and the other two to keep the file's values.
    void defaultsRespectWhatTheFileHolds()
    {
        WriteAll(ConfigFileName(),
                 "<Config><MainForm><Left>10</Left><Top>20</Top></MainForm>"
                 "<DefaultFinancialYearStartDate>01/01</DefaultFinancialYearStartDate>"
                 "<QuenbyEmailAddress>me@home.example</QuenbyEmailAddress>"
                 "<ConfirmOnDelete>False</ConfirmOnDelete></Config>");
        // No Width default is added inside the existing MainForm node, so NodeByPath creates an
        // empty node and AsInteger reads it as 0.
        QCOMPARE(GetConfig()->NodeByPath(QStringLiteral("MainForm.Width"))->AsInteger(), 0);
        QCOMPARE(GetConfig()->NodeByPath(QStringLiteral("MainForm.Left"))->AsInteger(), 10);
        QCOMPARE(Value(QStringLiteral("DefaultFinancialYearStartDate")), QStringLiteral("01/07"));
        QCOMPARE(Value(QStringLiteral("QuenbyEmailAddress")), QStringLiteral("me@home.example"));
        QVERIFY(!GetConfig()->NodeByPath(QStringLiteral("ConfirmOnDelete"))->AsBoolean());
        EndRun();
        // The setting survives a restart; removing the node restores the default.
        QVERIFY(!GetConfig()->NodeByPath(QStringLiteral("ConfirmOnDelete"))->AsBoolean());
        // Removes the saved ConfirmOnDelete node, so the next run applies the default of true
        // again.
        TDataTreeNode *config = GetConfig();
        for (int i = 0; i < config->ChildCount(); ++i)
            if (config->Children(i)->Name() == QLatin1String("ConfirmOnDelete"))
                config->DeleteChild(i);
        EndRun();
        QVERIFY(GetConfig()->NodeByPath(QStringLiteral("ConfirmOnDelete"))->AsBoolean());
    }

    void unreadableFileIsReportedAndKept()
    {
        const QByteArray broken = "oops<Config><MainForm><Left>10</Left></MainForm></Config>";
        WriteAll(ConfigFileName(), broken);
        try {
            // The broken file makes GetConfig throw EFileError. The message names the file and the
            // line where parsing failed.
            GetConfig();
            QFAIL("a broken configuration file must be reported");
        } catch (const EFileError &error) {
            QVERIFY(error.message().contains(ConfigFileName()));
            QVERIFY(error.message().contains(QStringLiteral("line 1")));
        }
        // ConfigLoadFailed records the failure. The save at EndRun then leaves the unreadable file
        // byte for byte as it was.
        QVERIFY(ConfigLoadFailed());
        // The run goes on with defaults, and the file is not replaced by them.
        QCOMPARE(GetConfig()->NodeByPath(QStringLiteral("MainForm.Width"))->AsInteger(), 800);
        // This change marks the tree modified, so the untouched file below shows that the failed
        // load stopped the save, not an unchanged tree.
        GetConfig()->NodeByPath(QStringLiteral("Changed"))->SetAsBoolean(true);
        EndRun();
        QCOMPARE(ReadAll(ConfigFileName()), broken);
        // A repaired file is read again on the next run.
        QFile::remove(ConfigFileName());
        // With the file gone, the next run loads defaults and the failure flag is cleared.
        GetConfig();
        QVERIFY(!ConfigLoadFailed());
    }

    void saveFailureNamesTheFile()
    {
        GetConfig();
        // A folder at the file's path makes the write fail. It is removed again afterwards,
        // because init only removes files with QFile::remove.
        QDir().mkdir(ConfigFileName()); // a folder where the file should go
        try {
            SaveConfig();
            QFAIL("writing over a folder must fail");
        } catch (const EFileError &error) {
            QVERIFY(error.message().contains(ConfigFileName()));
        }
        QDir().rmdir(ConfigFileName());
    }

    // Lookups by GetValue ignore case, but ValueExists matches case exactly. A line with no "=" is
    // kept as a line but holds no value.
    void appVarsLines()
    {
        const QString fileName = m_home.filePath(QStringLiteral("vars.ini"));
        WriteAll(fileName, "zeta=1\r\nReportEmailAddress=a@b.example\r\nEmpty=\r\nnoequals\r\n");
        TAppVars vars;
        vars.LoadFromFile(fileName);
        QCOMPARE(vars.FileName(), fileName);
        QVERIFY(!vars.Modified());
        QCOMPARE(vars.GetValue(QStringLiteral("reportemailaddress")), QStringLiteral("a@b.example"));
        QVERIFY(!vars.ValueExists(QStringLiteral("reportemailaddress")));
        QVERIFY(vars.ValueExists(QStringLiteral("ReportEmailAddress")));
        QCOMPARE(vars.GetValue(QStringLiteral("missing")), QString());
        QVERIFY(!vars.ValueExists(QStringLiteral("noequals")));

        vars.SetDefault(QStringLiteral("zeta"), QStringLiteral("2")); // has a value: unchanged
        QVERIFY(!vars.Modified());
        // SetDefault matches "Empty=" regardless of case. Because its value is empty, the line is
        // replaced and takes the new spelling "empty".
        vars.SetDefault(QStringLiteral("empty"), QStringLiteral("filled")); // replaces the empty line
        vars.SetDefault(QStringLiteral("DataDirectory"), QStringLiteral("/x/Data"));
        QVERIFY(vars.Modified());
        // An empty name saves to the file last loaded. The lines come out sorted without regard to
        // case and end in LF only, although the file was read with CRLF.
        vars.SaveToFile(QString());
        QVERIFY(!vars.Modified());
        QCOMPARE(ReadAll(fileName),
                 QByteArray("DataDirectory=/x/Data\nempty=filled\nnoequals\nReportEmailAddress=a@b.example\nzeta=1\n"));
    }

    void appVarsInstance()
    {
        // The shared instance reads QuenbyTallowby.ini in the home folder. With no such file it
        // starts unmodified.
        QVERIFY(!GetAppVars()->Modified());
        QCOMPARE(GetAppVars()->FileName(), m_home.filePath(QStringLiteral("QuenbyTallowby.ini")));
        GetAppVars()->SetDefault(QStringLiteral("DataDirectory"), ProgramFilePath(QStringLiteral("Data")));
        GetAppVars()->SaveToFile(QString());
        FreeAppVars();
        QCOMPARE(GetAppVars()->GetValue(QStringLiteral("DataDirectory")), ProgramFilePath(QStringLiteral("Data")));
        const QDateTime written = QFileInfo(GetAppVars()->FileName()).lastModified();
        // DataDirectory already holds a value, so SetDefault changes nothing. Neither Modified nor
        // the file's time changes.
        GetAppVars()->SetDefault(QStringLiteral("DataDirectory"), QStringLiteral("elsewhere"));
        QVERIFY(!GetAppVars()->Modified()); // a run that sets nothing has nothing to save
        QCOMPARE(QFileInfo(GetAppVars()->FileName()).lastModified(), written);
    }

    void missingVariablesFileChangesNothing()
    {
        // The constructor sets the file name. LoadFromFile with an empty name uses it, and a
        // missing file leaves no lines and no error.
        TAppVars vars(m_home.filePath(QStringLiteral("absent.ini")));
        vars.LoadFromFile(QString());
        QVERIFY(vars.Lines().isEmpty());
        QVERIFY(!vars.Modified());
    }
};

QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_Configuration.moc"
