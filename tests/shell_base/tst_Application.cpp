// The application object: errors reaching the event loop become error boxes
// and the program keeps running.
#include "foundation/Errors.h"
#include "gui/MemoDlg.h"
#include "gui/Messages.h"
#include "gui/QuenbyApplication.h"
#include "ShellTestHelpers.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void init() { SetMessageResponder(&m_responder); }
    void cleanup()
    {
        SetMessageResponder(nullptr);
        m_responder = TMessageResponder();
    }

    void exceptionInClickHandler_data()
    {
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
        QPushButton button("Go");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            thrower();
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(m_responder.Texts(), errors);
        for (const TMessageResponder::TMessage &message : m_responder.Messages)
            QCOMPARE(message.Kind, TMsgKind::Error);
        // Still running: the next click is handled as well.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(m_responder.Messages.size(), errors.size() * 2);
    }

    void exceptionInQueuedCall()
    {
        bool after = false;
        QTimer::singleShot(0, [] { throw EFileError("Cannot read a.xml: denied"); });
        QTimer::singleShot(0, [&] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(m_responder.Texts(), QStringList{"Cannot read a.xml: denied"});
    }

    // A memo text that cannot be written ends in the error box; the dialog stays open.
    void memoSaveFailureKeepsDialogOpen()
    {
        QTemporaryDir dir;
        TfmMemoDlg dialog("Setup Wizard", "log", mkError, QMessageBox::Ok);
        dialog.show();
        m_responder.FileNames << dir.filePath("missing/folder/log.txt");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
        QCOMPARE(m_responder.Messages.size(), 1);
        QVERIFY(m_responder.Messages.first().Text.contains("missing/folder/log.txt"));
        QVERIFY(dialog.isVisible());
    }

private:
    TMessageResponder m_responder;
};

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Application.moc"
