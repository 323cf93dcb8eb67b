// Small helpers: rounding, folders, version, program folder, form class
// table, and the permissions of the files the program writes.
#include "foundation/CommonHelpers.h"
#include "foundation/CsvFile.h"
#include "foundation/FileReplace.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Gives the permission bits of a path, with setuid, setgid and sticky included, or -1 when stat
// fails, as it does for a missing file.
int ModeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// QCOMPARE records a failed chmod and returns from this helper only, so the calling test carries
// on.
void SetMode(const QString &path, int mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// The usual mask of a desktop session, in force for one test.
class TUsualMask
{
public:
    // Sets the mask to 022 for the object's lifetime and restores the previous mask when the
    // object is destroyed, so a mode of 0600 must come from the writing code and not from the
    // mask.
    TUsualMask() : m_was(::umask(022)) {}
    ~TUsualMask() { ::umask(m_was); }

private:
    mode_t m_was;
};

} // namespace

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Halves go away from zero, even for values like 2.345 and 1.005 that a double holds just
    // below the half. -0.001 gives 0, and -1 decimals gives 18 for 17.5, as whole-number rounding
    // does.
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
        // An existing file is not a folder, and neither is an empty path.
        QVERIFY(!FolderExists(file.fileName()));
        QVERIFY(!FolderExists(QString()));
    }

    void versionText() { QCOMPARE(VersionText(), QStringLiteral("Version 2.15")); }

    void programFolder()
    {
        // The test runner sets QUENBY_TALLOWBY_HOME; --home takes precedence.
        const QString fromEnvironment = qEnvironmentVariable("QUENBY_TALLOWBY_HOME");
        // When the runner's environment names a home, ProgramFolder starts as that path made
        // absolute and cleaned.
        if (!fromEnvironment.isEmpty())
            QCOMPARE(ProgramFolder(), QDir::cleanPath(QDir(fromEnvironment).absolutePath()));
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("new/home/"));
        // --home is found after other arguments; the folder it names is created when missing, and
        // cleanPath drops the trailing slash.
        InitProgramFolder({QStringLiteral("prog"), QStringLiteral("--other"), QStringLiteral("--home"), home});
        QCOMPARE(ProgramFolder(), QDir::cleanPath(home));
        QVERIFY(FolderExists(ProgramFolder()));
        QCOMPARE(ProgramFilePath(QStringLiteral("QuenbyTallowby.ini")), QDir::cleanPath(home) + "/QuenbyTallowby.ini");
    }

    // A file written anew is its owner's alone, also where the file it
    // replaces was open to others; a mode the user set tighter is kept.
    void writtenFilesAreTheOwnersAlone_data()
    {
        QTest::addColumn<int>("before"); // -1: no file yet
        QTest::addColumn<int>("after");
        // The 0400 row shows that access is only taken away: owner write is not added back.
        QTest::newRow("new file") << -1 << 0600;
        QTest::newRow("readable by all") << 0644 << 0600;
        QTest::newRow("writable by all") << 0666 << 0600;
        QTest::newRow("already private") << 0600 << 0600;
        QTest::newRow("owner's tighter mode kept") << 0400 << 0400;
    }
    void writtenFilesAreTheOwnersAlone()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        const TUsualMask mask;
        QTemporaryDir dir;
        // Creates the named file with the row's starting mode, or leaves it absent for the -1 row,
        // and returns its path.
        const auto prepared = [&](const QString &name) {
            const QString path = dir.filePath(name);
            if (before >= 0) {
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.close();
                SetMode(path, before);
            }
            return path;
        };
        const QString whole = prepared(QStringLiteral("whole.csv"));
        // Writing over an existing file must end at the same mode as writing a new one.
        WriteCsvFile(whole, {{QStringLiteral("a")}});
        QCOMPARE(ModeOf(whole), after);

        const QString replaced = prepared(QStringLiteral("replaced.add"));
        const QString replacement = dir.filePath(QStringLiteral("replacement.tmp"));
        QFile file(replacement);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The replacement is left at 0644, so the final mode shows that ReplaceFile does not just
        // carry over the replacement's mode.
        SetMode(replacement, 0644);
        ReplaceFile(replacement, replaced);
        QCOMPARE(ModeOf(replaced), after);
    }

    void formClassTable()
    {
        QObject made;
        // Lookup ignores ASCII case, so the second registration matches the first name. It does
        // not replace the first, yet both names are listed in registration order.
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
