// The memo dialog and the gateway's file filters.
#include "gui/MemoDlg.h"
#include "gui/Messages.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Buttons = QMessageBox::StandardButtons;

class TestMemoDlg : public TStrictWindowTest
{
    Q_OBJECT
private slots:
    void caption_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        // The kind number selects the caption suffix: 0 Warning, 1 Error, 2 Information, 3
        // Confirmation, 4 Message.
        QTest::newRow("warning") << 0 << "Setup Wizard - Warning";
        QTest::newRow("error") << 1 << "Setup Wizard - Error";
        QTest::newRow("information") << 2 << "Setup Wizard - Information";
        QTest::newRow("confirmation") << 3 << "Setup Wizard - Confirmation";
        QTest::newRow("message") << 4 << "Setup Wizard - Message";
    }

    void caption()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        TfmMemoDlg dialog("Setup Wizard", "text", kind, QMessageBox::Ok);
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(Child<QPlainTextEdit>(dialog, "Memo")->toPlainText(), QString("text"));
        // Each kind shows an icon; no row leaves the image empty.
        QVERIFY(!Child<QLabel>(dialog, "Image")->pixmap().isNull());
    }

    void answers_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // Each row gives the buttons offered, the captions expected in order, the index of the
        // button clicked and the answer expected.
        QTest::newRow("ok") << Buttons(QMessageBox::Ok) << QStringList{"OK"} << 0 << QMessageBox::Ok;
        QTest::newRow("yes") << (QMessageBox::Yes | QMessageBox::No) << QStringList{"Yes", "No"}
                             << 0 << QMessageBox::Yes;
        QTest::newRow("no") << (QMessageBox::Yes | QMessageBox::No) << QStringList{"Yes", "No"}
                            << 1 << QMessageBox::No;
        // All eleven buttons are offered together. Captions come out in the fixed order of
        // allCaptions, and MemoAllButton shows as "All".
        const Buttons all = QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel
            | QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore | MemoAllButton
            | QMessageBox::NoToAll | QMessageBox::YesToAll | QMessageBox::Help;
        const QStringList allCaptions{"Yes",   "No",  "OK",        "Cancel",     "Abort", "Retry",
                                      "Ignore", "All", "No To All", "Yes To All", "Help"};
        // The last entry is Ok: clicking Help answers Ok, not Help.
        const QMessageBox::StandardButton allAnswers[] = {
            QMessageBox::Yes,    QMessageBox::No,      QMessageBox::Ok,      QMessageBox::Cancel,
            QMessageBox::Abort,  QMessageBox::Retry,   QMessageBox::Ignore,  MemoAllButton,
            QMessageBox::NoToAll, QMessageBox::YesToAll, QMessageBox::Ok};
        for (int i = 0; i < allCaptions.size(); ++i)
            QTest::addRow("all, %s", qPrintable(allCaptions[i]))
                << all << allCaptions << i << allAnswers[i];
    }

    void answers()
    {
        QFETCH(Buttons, buttons);
        QFETCH(QStringList, captions);
        QFETCH(int, clicked);
        QFETCH(QMessageBox::StandardButton, answer);
        TfmMemoDlg dialog("Title", "text", 2, buttons);
        QStringList shown;
        // AnswerButtons holds only the answer buttons in display order. btnSave is left out, which
        // is why buttonRowLayout adds it separately.
        for (QPushButton *button : dialog.AnswerButtons())
            shown << button->text();
        QCOMPARE(shown, captions);
        dialog.show();
        QTest::mouseClick(dialog.AnswerButtons()[clicked], Qt::LeftButton);
        QCOMPARE(dialog.Answer(), answer);
        // Clicking an answer records it and hides the dialog.
        QVERIFY(!dialog.isVisible());
    }

    void closeBoxAnswersCancel()
    {
        TfmMemoDlg dialog("Title", "text", 2, QMessageBox::Yes | QMessageBox::No);
        dialog.show();
        dialog.close();
        // Closing without a button answers Cancel, even though Cancel was not offered.
        QCOMPARE(dialog.Answer(), QMessageBox::Cancel);
    }

    // Save first, the row centred and 5 pixels between the buttons.
    void buttonRowLayout()
    {
        TfmMemoDlg dialog("Title", "text", 2, QMessageBox::Yes | QMessageBox::No);
        dialog.show();
        // Events are processed so the layout has placed the buttons before they are measured.
        QCoreApplication::processEvents();
        QList<QPushButton *> row{Child<QPushButton>(dialog, "btnSave")};
        row << dialog.AnswerButtons();
        for (int i = 1; i < row.size(); ++i)
            QCOMPARE(row[i]->x() - row[i - 1]->geometry().right() - 1, 5);
        const int left = row.first()->x();
        const int right = Child<QWidget>(dialog, "pnlButtons")->width() - row.last()->geometry().right() - 1;
        // The left and right margins may differ by one pixel, since an odd leftover cannot be
        // split evenly.
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
        for (QPushButton *button : row)
            QVERIFY(button->height() >= 25);
    }

    // Through ShowMemoDialog: modal, OK has the focus and answers.
    void showMemoDialogFocusesFirstAnswer()
    {
        // Without a responder, the real modal dialog runs. The zero timer fires inside its event
        // loop and answers it.
        SetMessageResponder(nullptr);
        bool focused = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TfmMemoDlg *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Setup Wizard - Error"));
            focused = dialog->focusWidget() == dialog->AnswerButtons().first();
            // Space clicks the focused first answer, which ends the modal loop so ShowMemoDialog
            // returns Ok.
            QTest::keyClick(dialog->AnswerButtons().first(), Qt::Key_Space);
        });
        QCOMPARE(ShowMemoDialog("Setup Wizard", "Failed", 1, QMessageBox::Ok), QMessageBox::Ok);
        QVERIFY(focused);
    }

    void showMemoDialogThroughResponder()
    {
        // With a responder, no dialog is shown. The responder records the memo and returns the No
        // it was given.
        Responder().ExpectMemo("Tax Import Wizard", QMessageBox::No);
        QCOMPARE(ShowMemoDialog("Tax Import Wizard", "log", 4, QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(Responder().Memos.first().Text, QString("log"));
    }

    void suggestedFileName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pattern");
        // The stamp is five groups of two digits before ".txt". Kind 4 gets a fixed name with no
        // stamp.
        const QString stamp = R"( \d\d-\d\d-\d\d \d\d-\d\d\.txt$)";
        QTest::newRow("warning") << 0 << "^Tallowby Warning Message" + stamp;
        QTest::newRow("error") << 1 << "^Tallowby Error Message" + stamp;
        QTest::newRow("information") << 2 << "^Tallowby Information Message" + stamp;
        QTest::newRow("confirmation") << 3 << "^Tallowby Confirmation Message" + stamp;
        QTest::newRow("message") << 4 << R"(^Tallowby Message\.txt$)";
    }

    void suggestedFileName()
    {
        QFETCH(int, kind);
        QFETCH(QString, pattern);
        TfmMemoDlg dialog("Title", "text", kind, QMessageBox::Ok);
        QVERIFY2(QRegularExpression(pattern).match(dialog.SuggestedFileName()).hasMatch(),
                 qPrintable(dialog.SuggestedFileName()));
    }

    void saveWritesTheText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.txt");
        // File names are queued in order: the first save gets the path, and the second gets an
        // empty name, which counts as cancelled.
        Responder().ExpectFileName(path);
        Responder().ExpectFileName(QString());
        TfmMemoDlg dialog("Setup Wizard", "first line\nsecond line", 1, QMessageBox::Ok);
        dialog.show();
        Child<QPlainTextEdit>(dialog, "Memo")->appendPlainText("added by the user");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);

        // One save click makes exactly one file request.
        QCOMPARE(Responder().FileRequests.size(), 1);
        const TMessageResponder::TFileRequest request = Responder().FileRequests.first();
        QVERIFY(request.Save);
        QCOMPARE(QFileInfo(request.SuggestedName).fileName(), dialog.SuggestedFileName());
        // The filter is passed in pipe form: description, pattern, description, pattern.
        QCOMPARE(request.Filter, QString("Text Files|*.txt|All Files|*.*"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds the memo as edited, including the user's line, and each line ends with a
        // newline.
        QCOMPARE(file.readAll(), QByteArray("first line\nsecond line\nadded by the user\n"));
        // Saving does not close the dialog.
        QVERIFY(dialog.isVisible());

        // Cancelled: nothing is written. The dialog opened in the folder
        // used the first time.
        QFile::remove(path);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        // The second request suggests the same name in the folder chosen the first time.
        QCOMPARE(Responder().FileRequests.last().SuggestedName, QDir(dir.path()).filePath(dialog.SuggestedFileName()));
    }

    // A dialog starts in the user's documents folder, then in the folder last
    // chosen for the same kind of file while it exists; a folder named by the
    // caller wins. Kinds are told apart by the filter's extensions.
    void fileDialogsStartInTheKindsLastFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QTemporaryDir csvFolder, given;
        // This helper queues the chosen name, opens an open-file dialog and returns the folder
        // that request started in.
        auto startsIn = [this](const QString &filter, const QString &directory = QString(),
                               const QString &chosen = QString()) {
            Responder().ExpectFileName(chosen);
            AskOpenFileName(nullptr, "Open", filter, directory);
            return Responder().FileRequests.last().Directory;
        };
        const QString csv = "CSV files|*.csv";
        // Trace: the first csv dialog starts in Documents and picks a.csv in csvFolder. The next
        // csv dialog starts in csvFolder.
        QCOMPARE(startsIn(csv, QString(), QDir(csvFolder.path()).filePath("a.csv")), documents);
        QCOMPARE(startsIn(csv), csvFolder.path());
        // This filter also lists *.csv, yet it starts in Documents. The kind is the whole set of
        // extensions, not any one of them.
        QCOMPARE(startsIn("Statements|*.csv;*.qif|All Files|*.*"), documents);
        QCOMPARE(startsIn("PDF file (*.pdf)|*.pdf"), documents);
        QCOMPARE(startsIn(csv, given.path()), given.path());
        // The call with a given folder chose nothing, so csv still remembers csvFolder.
        QCOMPARE(startsIn(csv), csvFolder.path());
        csvFolder.remove();
        // Once csvFolder is removed, the remembered folder is ignored and Documents is used again.
        QCOMPARE(startsIn(csv), documents);
    }

    void fileFilterConversion_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qtFilter");
        QTest::newRow("text") << "Text Files|*.txt|All Files|*.*"
                              << "Text Files (*.txt);;All Files (*.*)";
        // Patterns separated by ";" become space-separated inside the brackets. Filters are joined
        // by ";;", and an empty filter stays empty.
        QTest::newRow("several patterns") << "Reports|*.qrp;*.QRP" << "Reports (*.qrp *.QRP)";
        QTest::newRow("empty") << "" << "";
    }

    void fileFilterConversion()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qtFilter);
        QCOMPARE(QtFileFilter(filter), qtFilter);
    }
};

QTEST_MAIN(TestMemoDlg)
#include "tst_MemoDlg.moc"
