// The viewer program, run as the built executable on the offscreen
// platform: a report it cannot show ends it with a message and a failure
// status; a good one keeps it running with the preview open. What it shows
// and that it ends with the preview is the preview's wait, tested with the
// same calls the viewer makes.
#include "SampleReport.h"

#include "reportview/QRPreview.h"
#include "reportview/ReportPreview.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {

struct TRun
{
    bool Finished;
    int ExitCode;
    QString Errors;
};

TRun RunViewer(const QStringList &arguments, int waitMs)
{
    QProcess viewer;
    viewer.start(QStringLiteral(QUENBY_VIEWER), arguments);
    viewer.waitForStarted();
    const bool finished = viewer.waitForFinished(waitMs);
    if (!finished) {
        viewer.kill();
        viewer.waitForFinished();
    }
    return {finished, viewer.exitCode(), QString::fromLocal8Bit(viewer.readAllStandardError())};
}

} // namespace

class TestViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unusableReportEndsWithMessage_data();
    void unusableReportEndsWithMessage();
    void goodReportStaysOpen();
    void programFolderIsPrivate();
    void savedReportShownUntilPreviewCloses();

private:
    QTemporaryDir m_dir;
    QString m_saved;
};

void TestViewer::initTestCase()
{
    TSampleReport report(6);
    report.Prepare();
    m_saved = m_dir.filePath(QStringLiteral("Budget Smith 2024.QRP"));
    report.PageSet()->SaveToFile(m_saved);
    QFile damaged(m_dir.filePath(QStringLiteral("damaged.QRP")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a report");
}

void TestViewer::unusableReportEndsWithMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "none.QRP" << "does not exist";
    QTest::newRow("damaged") << "damaged.QRP" << "is not a saved report or is damaged";
}

void TestViewer::unusableReportEndsWithMessage()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const TRun run = RunViewer({QStringLiteral("--home"), m_dir.path(), m_dir.filePath(file)}, 30000);
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Errors.contains(message), qPrintable(run.Errors));
    QVERIFY2(run.Errors.contains(m_dir.filePath(file)), qPrintable(run.Errors));
}

void TestViewer::goodReportStaysOpen()
{
    const TRun run = RunViewer({QStringLiteral("--home"), m_dir.path(), m_saved}, 1500);
    QVERIFY2(!run.Finished, qPrintable(run.Errors));
}

// Started under the usual mask of a desktop session, the viewer makes its
// program's folder readable by its user alone.
void TestViewer::programFolderIsPrivate()
{
    const QString home = m_dir.filePath(QStringLiteral("viewer home"));
    const mode_t was = ::umask(022);
    const TRun run = RunViewer({QStringLiteral("--home"), home, m_dir.filePath(QStringLiteral("none.QRP"))}, 30000);
    ::umask(was);
    QVERIFY(run.Finished);
    const QFile::Permissions others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFileInfo::exists(home));
    QCOMPARE(QFileInfo(home).permissions() & others, QFile::Permissions());
}

void TestViewer::savedReportShownUntilPreviewCloses()
{
    TQRPageSet pages;
    pages.LoadFromFile(m_saved);
    QString caption;
    int page = 0;
    QTimer::singleShot(0, [&caption, &page] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<TfrReportPreview *>(widget)) {
                caption = window->windowTitle();
                page = window->QRPreview()->PageNumber();
                window->close();
            }
        }
    });
    PreviewPageSet(&pages);
    QCOMPARE(caption, QStringLiteral("Budget Smith 2024"));
    QCOMPARE(page, 1);
}

QTEST_MAIN(TestViewer)
#include "tst_Viewer.moc"
