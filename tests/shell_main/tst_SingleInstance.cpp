// One running copy per program folder: a second copy is refused and asks the
// first to come forward; a lock left by a copy that died is taken over.
#include "mainwindow/SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyIsRefusedAndWakesTheFirst()
    {
        QTemporaryDir folder;
        TSingleInstance first(folder.path());
        QVERIFY(first.Acquire());
        QSignalSpy woken(&first, &TSingleInstance::anotherCopyStarted);

        TSingleInstance second(folder.path());
        QVERIFY(!second.Acquire());
        QVERIFY(woken.wait(5000));

        // Another folder is another program.
        QTemporaryDir otherFolder;
        TSingleInstance other(otherFolder.path());
        QVERIFY(other.Acquire());
    }

    void endedCopyFreesTheFolder()
    {
        QTemporaryDir folder;
        {
            TSingleInstance first(folder.path());
            QVERIFY(first.Acquire());
        }
        TSingleInstance next(folder.path());
        QVERIFY(next.Acquire());
    }

    // A copy killed while running leaves its lock file behind.
    void lockOfADeadCopyIsTakenOver()
    {
        QTemporaryDir folder;
        const QString lockPath = folder.filePath(QStringLiteral("QuenbyTallowby.lock"));
        const pid_t child = fork();
        if (child == 0) {
            QLockFile lock(lockPath);
            _exit(lock.tryLock(0) ? 0 : 1); // ends without unlocking
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFile::exists(lockPath));

        TSingleInstance next(folder.path());
        QVERIFY(next.Acquire());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
