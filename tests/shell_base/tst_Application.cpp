// The application object: errors reaching the event loop become error boxes
// and the program keeps running.
#include "foundation/Errors.h"
#include "gui/MemoDlg.h"
#include "gui/Messages.h"
#include "gui/QuenbyApplication.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Each test first announces every message box it will raise to Responder() with Expect, then reads
// what was shown from Responder().Messages.
class TestApplication : public TStrictWindowTest
{
    Q_OBJECT
private slots:
    void exceptionInClickHandler_data()
    {
        // Each row pairs a throwing handler with the error texts that one click should show; an
        // empty list means the click shows no box at all.
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("database error")
            << std::function<void()>([] { throw EDatabaseError("TFinTrans: disk I/O error"); })
            << QStringList{"TFinTrans: disk I/O error"};
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::runtime_error("out of range"); })
            << QStringList{"out of range"};
        QTest::newRow("abort is silent")
            << std::function<void()>([] { throw EAbort("already told"); }) << QStringList();
    }

    void exceptionInClickHandler()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QStringList, errors);
        // Both clicks throw, so each expected text is queued twice; for "abort is silent" nothing
        // is queued.
        for (int click = 0; click < 2; ++click)
            for (const QString &error : errors)
                Responder().Expect(TMsgKind::Error, error);
        QPushButton button("Go");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            thrower();
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // Only the first click's boxes count so far; for "database error" that is one message.
        QCOMPARE(Responder().Messages.size(), errors.size());
        // An error thrown with only a sentence carries no detail text.
        QVERIFY(Responder().Messages.isEmpty() || Responder().Messages.first().Detail.isEmpty());
        // Still running: the next click is handled as well.
        QTest::mouseClick(&button, Qt::LeftButton);
        // Two handled clicks show that the first exception did not end the event loop.
        QCOMPARE(clicks, 2);
    }

    // The engine's words and the statement stay behind "Show Details...".
    void errorDetailBehindTheSentence()
    {
        Responder().Expect(TMsgKind::Error, "The disk is full.");
        // The second argument is the detail; only the first becomes the box's sentence.
        QTimer::singleShot(0, [] { throw EDatabaseError("The disk is full.", "INSERT INTO TFinTrans ..."); });
        // The throw happens later, inside the event loop, so the box appears only after waiting.
        QTRY_COMPARE(Responder().Messages.size(), 1);
        QCOMPARE(Responder().Messages.first().Detail, QString("INSERT INTO TFinTrans ..."));
    }

    void exceptionInQueuedCall()
    {
        Responder().Expect(TMsgKind::Error, "Cannot read a.xml: denied");
        bool after = false;
        QTimer::singleShot(0, [] { throw EFileError("Cannot read a.xml: denied"); });
        // This call is queued after the throwing one, so it running proves the loop went on.
        QTimer::singleShot(0, [&] { after = true; });
        QTRY_VERIFY(after);
    }

    // A memo text that cannot be written ends in the error box; the dialog stays open.
    void memoSaveFailureKeepsDialogOpen()
    {
        QTemporaryDir dir;
        TfmMemoDlg dialog("Setup Wizard", "log", mkError, QMessageBox::Ok);
        dialog.show();
        // The folder does not exist inside the temporary directory, so writing the chosen file
        // fails.
        Responder().ExpectFileName(dir.filePath("missing/folder/log.txt"));
        Responder().ExpectContaining(TMsgKind::Error, "missing/folder/log.txt");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
    }
};

int main(int argc, char *argv[])
{
    // Built before qExec so every test runs inside this application's event loop.
    TQuenbyApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Application.moc"
