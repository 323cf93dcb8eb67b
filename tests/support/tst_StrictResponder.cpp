// The strict responder: announced dialogs are answered as scripted, and an
// unannounced, different or missing dialog fails the test. The failing cases
// run in a child process of this same program, whose verdict is read back.
#include "gui/MemoDlg.h"
#include "gui/QuenbyApplication.h"
#include "support/StrictResponder.h"

#include <QProcess>
#include <QtTest>

#include <memory>

// Each case must fail; run only as the child process.
class TFailingCases : public QObject
{
    Q_OBJECT
private slots:
    void unannouncedBox()
    {
        TStrictResponder responder;
        // Not announced, so the responder fails the test, yet the box still returns No, the answer
        // that keeps things as they are.
        QCOMPARE(AskQuestion(QMessageBox::Warning, "Delete it?", QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
    }

    void otherText()
    {
        TStrictResponder responder;
        responder.Expect(TMsgKind::Information, "Saved.");
        // Same kind but different text, so both texts show in the failure.
        ShowInformation("Not saved.");
    }

    void otherKind()
    {
        TStrictResponder responder;
        responder.Expect(TMsgKind::Information, "Saved.");
        // Same text but another kind of box.
        ShowWarning("Saved.");
    }

    void announcedButNeverShown()
    {
        TStrictResponder responder;
        responder.Expect(TMsgKind::Error, "Disk full.");
        // Nothing was shown, so this call itself fails the test.
        responder.VerifyAllShown();
    }

    void fileDialogInsteadOfBox()
    {
        TStrictResponder responder;
        responder.Expect(TMsgKind::Information, "Saved.");
        // A file dialog comes while a message box is announced; the parent's reason only checks
        // that the dialog's title is named.
        AskOpenFileName(nullptr, "Open Report", "Reports|*.qrp");
    }
};

class TestStrictResponder : public QObject
{
    Q_OBJECT
private slots:
    void answersAsScripted()
    {
        TStrictResponder responder;
        // Constructing the responder is enough to make it the global one.
        QCOMPARE(MessageResponder(), &responder);
        responder.Expect(TMsgKind::Confirmation, "Delete the account?", QMessageBox::No);
        responder.Expect(TMsgKind::Information, "Please enter a name");
        responder.ExpectContaining(TMsgKind::Error, "Data.add");
        responder.ExpectMemo("Setup Wizard");
        responder.ExpectFileName("/tmp/report.qrp");
        responder.ExpectPrint(false);

        // The box's default button is No, and the announced answer No is returned; the recorded
        // message keeps the default button for the next check.
        QCOMPARE(AskQuestion(QMessageBox::Question, "Delete the account?", QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(responder.Messages.first().DefaultButton, QMessageBox::No);
        // With no answer announced, a box that offers OK answers OK.
        QCOMPARE(ShowMessage(TMsgKind::Information, "Please enter a name"), QMessageBox::Ok);
        // ExpectContaining lets the path and the lock reason vary; only the announced part must
        // appear in the text.
        ShowError("Could not open /home/x/Data.add: locked");
        QCOMPARE(ShowMemoDialog("Setup Wizard", "log", mkInformation, QMessageBox::Ok), QMessageBox::Ok);
        QCOMPARE(AskSaveFileName(nullptr, "Save Report", "a.qrp", "Reports|*.qrp", "qrp"), QString("/tmp/report.qrp"));
        QVERIFY(!AskPrint(nullptr, nullptr));
        responder.VerifyAllShown();
        // Messages holds only the three message boxes; the memo and file dialogs are kept apart,
        // in Memos and FileRequests.
        QCOMPARE(responder.Messages.size(), 3);
    }

    void removesItselfWhenDestroyed()
    {
        {
            TStrictResponder responder;
        }
        // The destructor uninstalled the responder, leaving no pointer to a destroyed object.
        QCOMPARE(MessageResponder(), nullptr);
    }

    void failsTheTest_data()
    {
        QTest::addColumn<QString>("testCase");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unannounced box")
            << "unannouncedBox" << "Unexpected warning box \"Delete it?\"; announced next: nothing";
        QTest::newRow("other text")
            << "otherText" << "Unexpected information box \"Not saved.\"; announced next: information box \"Saved.\"";
        QTest::newRow("other kind")
            << "otherKind" << "Unexpected warning box \"Saved.\"; announced next: information box \"Saved.\"";
        QTest::newRow("never shown")
            << "announcedButNeverShown" << "Announced but never shown: error box \"Disk full.\"";
        QTest::newRow("file dialog")
            << "fileDialogInsteadOfBox" << "Unexpected file dialog \"Open Report\"";
    }

    void failsTheTest()
    {
        QFETCH(QString, testCase);
        QFETCH(QString, reason);
        QProcess child;
        // The child is this same executable; main sees the flag and the case name and runs only
        // that failing case.
        child.start(QCoreApplication::applicationFilePath(), {"--failing-cases", testCase});
        // The wait is bounded at 60000 ms, so a hanging child fails this check instead of blocking
        // the run.
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // A non-zero exit code means the child's test failed; the child's output is shown when a
        // check here does not hold.
        QVERIFY2(child.exitCode() != 0, qPrintable(output));
        // QtTest's plain-text failure line for that function proves that the intended case failed,
        // not some other one.
        QVERIFY2(output.contains("FAIL!  : TFailingCases::" + testCase + "()"), qPrintable(output));
        // The reason must be the responder's own wording, so the failure came from the responder
        // and not from another check.
        QVERIFY2(output.contains(reason), qPrintable(output));
    }
};

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    // Exactly three arguments: program, flag and case name; anything else runs the normal tests.
    if (argc == 3 && QByteArray(argv[1]) == "--failing-cases") {
        TFailingCases cases;
        // qExec is given the program name and the case name only, so QtTest runs just that one
        // function of TFailingCases.
        return QTest::qExec(&cases, {QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[2])});
    }
    TestStrictResponder test;
    // Without the flag, the normal tests run and take the usual QtTest options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StrictResponder.moc"
