// The base windows: hooks, the close question, the object-update
// subscription, the list window, the background and the progress window.
#include "foundation/GlobalEvents.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/LbBack.h"
#include "shell/RowModel.h"
#include "gui/Messages.h"
#include "shell/frmBaseButton.h"
#include "shell/frmBaseListView.h"
#include "shell/frmProgressDialog.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

// Tests the shell's base windows through small subclasses that record what the base calls on them.
// The edit subclass counts its first-show and first-paint hooks and logs object-update events into
// g_log. The list subclass records the object id each add, edit or delete action saw, and the
// painted subclass draws over the background. Each slot builds its windows, sometimes inside an
// MDI area set as the form host, drives them with QTest mouse and key events, and checks the
// outcome. init opens a database before each test because the list windows fill their rows by SQL,
// and cleanup resets the program, its windows and g_log so no test sees another's state.
static QStringList g_log;

class TfmShellTestEdit : public TfmBaseButton
{
    Q_OBJECT
public:
    // The title keeps its leading space; the close question expected in closeQuestion and
    // closeFromWindowAsksOnce begins with this same text.
    TfmShellTestEdit() { setWindowTitle(" Account Type"); }
    // Stays -1 until FirstPaint runs, then holds the EditObjectId seen at that moment, so a test
    // can tell whether an id set after creation reached the hook.
    int FirstPaintId = -1;
    // Counts FirstShow calls; firstPaintSeesTheOpenersObjectId expects exactly one, even after a
    // later repaint.
    int FirstShows = 0;

protected:
    void FirstShow() override { ++FirstShows; }
    void FirstPaint() override { FirstPaintId = EditObjectId(); }
    // Calls the base handler first, then appends this window's objectName, so g_log lists the
    // windows in the order the broadcast reached them.
    void ObjectUpdated(const TEventSender &sender, const QString &eventName, int param) override
    {
        TfmBaseButton::ObjectUpdated(sender, eventName, param);
        g_log << objectName();
    }
};
// Lists Bank (ObjectId 7) and Cash (9).
class TfmShellTestListView : public TfmBaseListView
{
    Q_OBJECT
public:
    // The row lambda gives only the Name text; the tests still read 7 and 9 back through
    // SelectedObjectId, so each row's identity comes from the query's ObjectId column, not from
    // the returned texts.
    TfmShellTestListView()
    {
        Rows->SetColumns({"Name", "Active"});
        FillRows("SELECT 'Bank' AS Name, 7 AS ObjectId UNION ALL SELECT 'Cash', 9",
                 [](const TDataSet &rows) { return QStringList{rows.FieldByName("Name").AsString()}; });
    }
    // Each action override appends the SelectedObjectId at the moment it ran, so a test sees both
    // that it ran and which row it saw; with no selection the id is 0, as the "Insert adds" row
    // expects.
    QList<int> Adds;
    QList<int> Edits;
    QList<int> Deletes;

protected:
    void actAddExecute() override { Adds << SelectedObjectId(); }
    void actEditExecute() override { Edits << SelectedObjectId(); }
    void actDeleteExecute() override { Deletes << SelectedObjectId(); }
};

// Its own paint handler marks a square, drawn over the background.
class TfmShellTestPainted : public TfmBaseQuillon
{
protected:
    // Fills a 20 by 20 square at (10,10); backgroundUnderOwnPainting reads pixel (15,15) inside it
    // and (70,50) outside it, where the background should show.
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(10, 10, 20, 20, Qt::red);
    }
};

class TestBaseWindows : public TStrictWindowTest
{
    Q_OBJECT
private slots:
    // Registers the edit window class once, so CreateFormByName can build it from its class name.
    void initTestCase() { RegisterForm<TfmShellTestEdit>(); }
    // The list windows read their rows from a database.
    void init()
    {
        TStrictWindowTest::init();
        // A failed open fails the test at once, before any list window tries its SQL.
        QVERIFY(GetObjectContainer()->Open(m_folder.filePath("Data.add")));
    }
    void cleanup()
    {
        TStrictWindowTest::cleanup();
        ResetProgramAndWindows();
        // Cleared last so no test starts with entries left by the previous one's broadcasts.
        g_log.clear();
    }

    void firstPaintSeesTheOpenersObjectId()
    {
        // The host is shown and set as form host before the form is created, so the form opens as
        // a visible MDI subwindow that gets painted.
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        auto *form = qobject_cast<TfmShellTestEdit *>(CreateFormByName("TfmShellTestEdit"));
        // Set after creation but before any event has been processed; the -1 check shows
        // FirstPaint has not run yet, and the QTRY check shows it ran later with 42.
        form->SetEditObjectId(42);
        QCOMPARE(form->FirstPaintId, -1);
        // QTRY_COMPARE keeps processing events until the first paint arrives or the timeout fails
        // the test.
        QTRY_COMPARE(form->FirstPaintId, 42);
        // A later paint runs neither hook again.
        form->repaint();
        // Lets any queued show or paint events run before FirstShows is checked.
        QCoreApplication::processEvents();
        QCOMPARE(form->FirstShows, 1);
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closes");
        // The unchanged row sets no expectation, so its answer column is never read.
        QTest::newRow("unchanged") << false << QMessageBox::NoButton << true;
        QTest::newRow("changed, yes") << true << QMessageBox::Yes << true;
        QTest::newRow("changed, no") << true << QMessageBox::No << false;
    }

    // Closed from the MDI frame's close box, as the user does.
    void closeQuestion()
    {
        QFETCH(bool, modified);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, closes);
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        QPointer<TfmBase> form = qobject_cast<TfmBase *>(CreateFormByName("TfmShellTestEdit"));
        form->SetModified(modified);
        // Only a modified window asks; the Responder answers the expected warning with the row's
        // button, so Yes lets the close go on and No keeps the window.
        if (modified)
            Responder().Expect(TMsgKind::Warning,
                                " Account Type - Data has changed, are you sure you want to close without saving?",
                                answer);
        host.subWindowList().first()->close();
        // Deletion of a closed window is posted; sending the DeferredDelete events now lets the
        // QPointer become null before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The QPointer is null once the form is destroyed, so !form is true exactly when the
        // window really closed.
        QCOMPARE(!form, closes);
        QCOMPARE(host.subWindowList().isEmpty(), closes);
        // The question offers exactly Yes and No, with no Cancel.
        if (modified)
            QCOMPARE(Responder().Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // The window's own Cancel button closes it through the same question.
    void closeFromWindowAsksOnce()
    {
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        QPointer<TfmBase> form = qobject_cast<TfmBase *>(CreateFormByName("TfmShellTestEdit"));
        form->SetModified(true);
        Responder().Expect(TMsgKind::Warning,
                            " Account Type - Data has changed, are you sure you want to close without saving?",
                            QMessageBox::Yes);
        // Returns true because the answer is Yes; the single message counted below shows the MDI
        // frame did not ask a second time while closing around the form.
        QVERIFY(form->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QVERIFY(host.subWindowList().isEmpty());
        QCOMPARE(Responder().Messages.size(), 1);
    }

    void broadcastReachesOpenWindowsInOrder()
    {
        // Both forms are made without a form host; the expected log order first, second matches
        // the order of creation.
        QPointer<QWidget> first = CreateFormByName("TfmShellTestEdit");
        first->setObjectName("first");
        QPointer<QWidget> second = CreateFormByName("TfmShellTestEdit");
        second->setObjectName("second");
        QObject sender;
        GetGlobalEvents()->Broadcast(&sender, GEVENT_ObjectUpdate);
        QCOMPARE(g_log, QStringList({"first", "second"}));

        // After deletion the second broadcast is expected to reach only the window still alive, so
        // a destroyed window leaves no subscription behind.
        delete first;
        g_log.clear();
        GetGlobalEvents()->Broadcast(&sender, GEVENT_ObjectUpdate);
        QCOMPARE(g_log, QStringList{"second"});
        delete second;
    }

    void applyButtonFollowsModified()
    {
        TfmShellTestEdit form;
        form.show();
        QVERIFY(!Child<QPushButton>(form, "btnApply")->isVisible());
        QVERIFY(!Child<QPushButton>(form, "btnApply")->isEnabled());
        form.SetModified(true);
        // Called explicitly after SetModified, so the check does not depend on SetModified
        // refreshing the button by itself.
        form.UpdateApplyButton();
        QVERIFY(Child<QPushButton>(form, "btnApply")->isEnabled());
        QCOMPARE(Child<QPushButton>(form, "btnOk")->text(), QString("OK"));
        QCOMPARE(Child<QPushButton>(form, "btnCancel")->text(), QString("Cancel"));
    }

    // The window opens at its first control, not at OK, and the Tab key
    // reaches the buttons after its last.
    void opensAtTheFirstControl()
    {
        TfmShellTestEdit form;
        // Controls go into ContentArea before show, so the window's opening focus can land on name
        // rather than on OK.
        auto *name = new QLineEdit(form.ContentArea());
        auto *cash = new QCheckBox("Cash", form.ContentArea());
        auto *layout = new QVBoxLayout(form.ContentArea());
        layout->addWidget(name);
        layout->addWidget(cash);
        form.show();
        QCOMPARE(form.focusWidget(), name);
        // The widgets the Tab key stops at, from the first on.
        QList<QWidget *> order;
        // Walks the focus chain from name, keeping visible widgets that accept Tab focus until
        // five are collected; the fifth being name again shows Tab wraps from Cancel to the first
        // control, passing over the hidden Apply button.
        for (QWidget *widget = name; order.size() < 5; widget = widget->nextInFocusChain())
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible())
                order << widget;
        QCOMPARE(order, QList<QWidget *>({name, cash, Child<QPushButton>(form, "btnOk"), Child<QPushButton>(form, "btnCancel"), name}));
    }

    void editAndDeleteNeedASelection()
    {
        TfmShellTestListView form;
        form.show();
        // Delete is made visible here; listKeys shows the Delete key acts only while this button
        // is visible.
        Child<QPushButton>(form, "btnDelete")->show();
        QVERIFY(!Child<QPushButton>(form, "btnEdit")->isEnabled());
        QVERIFY(!Child<QPushButton>(form, "btnDelete")->isEnabled());
        QVERIFY(Child<QPushButton>(form, "btnAdd")->isEnabled());
        QVERIFY(Child<QRadioButton>(form, "radActive")->isChecked());

        // Row 1 is Cash; the centre of its first-column cell is where a user would click.
        const QPoint cash = Child<QTreeView>(form, "ListView")->visualRect(Child<TRowModel>(form, "Rows")->index(1, 0)).center();
        QTest::mouseClick(Child<QTreeView>(form, "ListView")->viewport(), Qt::LeftButton, {}, cash);
        QVERIFY(Child<QPushButton>(form, "btnEdit")->isEnabled());
        QVERIFY(Child<QPushButton>(form, "btnDelete")->isEnabled());
        QCOMPARE(form.SelectedObjectId(), 9);

        // A click on Edit and a double-click on the row each call actEditExecute with Cash's id 9,
        // and Add also runs while Cash is selected, so Adds records 9.
        QTest::mouseClick(Child<QPushButton>(form, "btnEdit"), Qt::LeftButton);
        QTest::mouseDClick(Child<QTreeView>(form, "ListView")->viewport(), Qt::LeftButton, {}, cash);
        QTest::mouseClick(Child<QPushButton>(form, "btnAdd"), Qt::LeftButton);
        QCOMPARE(form.Edits, QList<int>({9, 9}));
        QCOMPARE(form.Adds, QList<int>{9});

        // Clearing the selection disables Edit and Delete and makes SelectedObjectId 0.
        Child<QTreeView>(form, "ListView")->clearSelection();
        QVERIFY(!Child<QPushButton>(form, "btnEdit")->isEnabled());
        QVERIFY(!Child<QPushButton>(form, "btnDelete")->isEnabled());
        QCOMPARE(form.SelectedObjectId(), 0);

        // Refilling drops the selection, and the buttons follow.
        QTest::mouseClick(Child<QTreeView>(form, "ListView")->viewport(), Qt::LeftButton, {}, cash);
        // Refilling with a single row, while Cash is selected, leaves nothing selected, so Edit is
        // disabled again.
        form.FillRows("SELECT 'Bank' AS Name, 7 AS ObjectId", [](const TDataSet &) { return QStringList{"Bank"}; });
        QVERIFY(!Child<QPushButton>(form, "btnEdit")->isEnabled());
        QCOMPARE(form.SelectedObjectId(), 0);
    }

    // Keys on the list, from a row selected (or none: -1); what the window
    // did, and which row is selected afterwards.
    void listKeys_data()
    {
        // selected is a row index, -1 for none; key 0 means no key press, only the typed letters.
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("deleteOffered");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("done");
        QTest::newRow("Enter opens") << 1 << false << int(Qt::Key_Return) << "" << "edit 9, at 9";
        QTest::newRow("keypad Enter opens") << 0 << false << int(Qt::Key_Enter) << "" << "edit 7, at 7";
        QTest::newRow("Enter without a row") << -1 << false << int(Qt::Key_Return) << "" << "at 0";
        QTest::newRow("Insert adds") << -1 << false << int(Qt::Key_Insert) << "" << "add 0, at 0";
        QTest::newRow("Delete deletes") << 1 << true << int(Qt::Key_Delete) << "" << "delete 9, at 9";
        QTest::newRow("Delete not offered") << 1 << false << int(Qt::Key_Delete) << "" << "at 9";
        // Typed letters move to the first row whose name starts with the text so far: "c" reaches
        // Cash (9) and "ch" Cheque (11).
        QTest::newRow("letter") << -1 << false << 0 << "c" << "at 9";
        QTest::newRow("letters") << -1 << false << 0 << "ch" << "at 11";
        QTest::newRow("letter case ignored") << -1 << false << 0 << "CH" << "at 11";
        // From Wages Anne at row 2, "b" still finds Bank at row 0, so the match is not sought only
        // below the current row.
        QTest::newRow("from the top") << 2 << false << 0 << "b" << "at 7";
        // The blank is part of the text, so "wages j" matches Wages John (15) and not Wages Anne
        // (13).
        QTest::newRow("with a blank") << -1 << false << 0 << "wages j" << "at 15";
        QTest::newRow("no match stays") << 1 << false << 0 << "x" << "at 9";
    }

    void listKeys()
    {
        QFETCH(int, selected);
        QFETCH(bool, deleteOffered);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, done);
        TfmShellTestListView form;
        // Replaces the constructor's two rows with five, ids 7 to 15 in steps of two.
        form.FillRows("SELECT 'Bank' AS Name, 7 AS ObjectId UNION ALL SELECT 'Cash', 9 UNION ALL SELECT 'Cheque', 11 "
                      "UNION ALL SELECT 'Wages Anne', 13 UNION ALL SELECT 'Wages John', 15",
                      [](const TDataSet &rows) { return QStringList{rows.FieldByName("Name").AsString()}; });
        form.show();
        Child<QPushButton>(form, "btnDelete")->setVisible(deleteOffered);
        auto *list = Child<QTreeView>(form, "ListView");
        // The list takes the focus so the key clicks below reach it.
        list->setFocus();
        if (selected >= 0)
            list->setCurrentIndex(Child<TRowModel>(form, "Rows")->index(selected, 0));
        if (key)
            QTest::keyClick(list, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTest::keyClicks(list, typed);
        QStringList log;
        // Builds the log as edits, then adds, then deletes, then the final selection; e.g. row 1
        // with Return gives "edit 9, at 9".
        for (const auto &[verb, ids] : {std::pair{"edit", form.Edits}, {"add", form.Adds}, {"delete", form.Deletes}})
            for (int id : ids)
                log << QString("%1 %2").arg(verb).arg(id);
        log << QString("at %1").arg(form.SelectedObjectId());
        QCOMPARE(log.join(", "), done);
    }

    // Letters typed after a pause are a new text, not more of the last.
    void typingAfterAPauseStartsAgain()
    {
        TfmShellTestListView form;
        form.show();
        auto *list = Child<QTreeView>(form, "ListView");
        QTest::keyClicks(list, "c");
        QCOMPARE(form.SelectedObjectId(), 9);
        // Waiting longer than the keyboard input interval ends the search text, so "b" finds Bank
        // (7) instead of searching "cb" and staying on Cash.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        QTest::keyClicks(list, "b");
        QCOMPARE(form.SelectedObjectId(), 7);
    }

    void listKeepsItsMarginsWhenResized()
    {
        TfmShellTestListView form;
        form.resize(500, 300);
        form.show();
        QCoreApplication::processEvents();
        // Measured once after the first layout; every later size must keep this gap below, while
        // left and top stay 5 and the width is 10 less, e.g. 690 at 700 wide.
        const int gapBelow = form.height() - Child<QTreeView>(form, "ListView")->geometry().bottom();
        for (const QSize &size : {QSize(700, 500), QSize(420, 260)}) {
            form.resize(size);
            QCoreApplication::processEvents();
            const QRect list = Child<QTreeView>(form, "ListView")->geometry();
            QCOMPARE(list.left(), 5);
            QCOMPARE(list.top(), 5);
            QCOMPARE(list.width(), size.width() - 10);
            QCOMPARE(size.height() - list.bottom(), gapBelow);
        }
    }

    void topAreaTakesRoomOnlyWhenUsed()
    {
        TfmShellTestListView form;
        auto *filter = new QLabel("Filter");
        // TopArea has a layout of its own; a widget added to it must be shown and push the list
        // below the widget's bottom edge.
        form.TopArea()->layout()->addWidget(filter);
        form.resize(500, 300);
        form.show();
        QCoreApplication::processEvents();
        QVERIFY(filter->isVisible());
        // mapTo turns the label's bottom edge into form coordinates, so it compares with the
        // list's y.
        QVERIFY(Child<QTreeView>(form, "ListView")->y() > filter->mapTo(&form, QPoint(0, filter->height())).y());
    }

    void activeColumnShownAndHidden()
    {
        TfmShellTestListView form;
        // Hiding by caption sets the width to 0; showing sets it to 100.
        form.HideColumn("Active");
        QCOMPARE(Child<QTreeView>(form, "ListView")->columnWidth(1), 0);
        form.ShowColumn("Active");
        QCOMPARE(Child<QTreeView>(form, "ListView")->columnWidth(1), 100);
    }

    // Ten thousand rows in the order of the SELECT text, each with its
    // identity, right-aligned where asked, none of them sorted by the view.
    void listFillsTenThousandRowsInOrder()
    {
        // The recursive query makes 10000 rows with ObjectId i, Name "Row i" and Amount i times
        // 1.5.
        GetObjectContainer()->ExecSQL(
            "CREATE TABLE Numbers AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "SELECT i AS ObjectId, 'Row ' || i AS Name, i * 1.5 AS Amount FROM n");
        TfmShellTestListView form;
        // Three captions but the lambda returns two texts, so the Active column stays empty, as
        // index(5, 2) shows.
        Child<TRowModel>(form, "Rows")->SetColumns({"Name", "Amount", "Active"});
        Child<TRowModel>(form, "Rows")->SetRightAligned(1);
        // DESC puts ObjectId 10000 first, so row 9999 is ObjectId 1 with Amount 1.5 and row 5 is
        // 10000 - 5 = 9995; ObjectId is the third column here, not a named column.
        form.FillRows("SELECT Name, Amount, ObjectId FROM Numbers ORDER BY ObjectId DESC", [](const TDataSet &rows) {
            return QStringList{rows.Fields(0).AsString(), rows.Fields(1).AsString()};
        });
        form.show();
        QCOMPARE(Child<TRowModel>(form, "Rows")->rowCount(), 10000);
        QCOMPARE(Child<TRowModel>(form, "Rows")->Text(0, 0), QString("Row 10000"));
        QCOMPARE(Child<TRowModel>(form, "Rows")->Text(9999, 1), QString("1.5"));
        QCOMPARE(Child<TRowModel>(form, "Rows")->ObjectId(9999), 1);
        QCOMPARE(Child<TRowModel>(form, "Rows")->index(5, 2).data().toString(), QString());
        QCOMPARE(Child<TRowModel>(form, "Rows")->index(5, 0).data(TRowModel::ObjectIdRole).toInt(), 9995);
        // Only column 1 was marked right-aligned; column 0 must lack the flag.
        QCOMPARE(Child<TRowModel>(form, "Rows")->index(5, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        QCOMPARE(Child<TRowModel>(form, "Rows")->index(5, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, 0);
        // With sorting off the view keeps the SELECT order.
        QVERIFY(!Child<QTreeView>(form, "ListView")->isSortingEnabled());

        Child<QTreeView>(form, "ListView")->setCurrentIndex(Child<TRowModel>(form, "Rows")->index(9999, 0));
        QCOMPARE(form.SelectedObjectId(), 1);
        QVERIFY(Child<QPushButton>(form, "btnEdit")->isEnabled());

        // Hidden by caption, still found by it; the first column is refitted.
        Child<QTreeView>(form, "ListView")->setColumnWidth(0, 3);
        // Column 0 is shrunk to 3 first, so the checks show that hiding or showing another column
        // refits it wider.
        form.HideColumn("Amount");
        QCOMPARE(Child<QTreeView>(form, "ListView")->columnWidth(1), 0);
        // A hidden column keeps its caption, so FindColumn still returns 1.
        QCOMPARE(FindColumn(Child<QTreeView>(form, "ListView"), "Amount"), 1);
        QVERIFY(Child<QTreeView>(form, "ListView")->columnWidth(0) > 3);
        Child<QTreeView>(form, "ListView")->setColumnWidth(0, 3);
        form.ShowColumn("Amount");
        QCOMPARE(Child<QTreeView>(form, "ListView")->columnWidth(1), 100);
        QVERIFY(Child<QTreeView>(form, "ListView")->columnWidth(0) > 3);
        GetObjectContainer()->ExecSQL("DROP TABLE Numbers");
    }

    void backgroundUnderOwnPainting()
    {
        TfmShellTestPainted form;
        form.resize(100, 80);
        const QImage tile = TLbBackground::DefaultTile().toImage();
        QVERIFY(!tile.isNull());
        QImage shot = form.grab().toImage();
        QCOMPARE(shot.pixelColor(15, 15), QColor(Qt::red));
        // The tile repeats across the window, so pixel (70,50) matches the tile at 70 mod its
        // width and 50 mod its height.
        QCOMPARE(shot.pixelColor(70, 50), tile.pixelColor(70 % tile.width(), 50 % tile.height()));

        // With the background off, the red square still shows and the rest shows the palette's
        // window colour.
        Child<TLbBackground>(form, "LbBackground")->SetEnabled(false);
        shot = form.grab().toImage();
        QCOMPARE(shot.pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(70, 50), form.palette().color(QPalette::Window));
    }

    void progressDialogReports()
    {
        TfmProgressDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Progress"));
        // Driven through the TProgressReporter base, so the test checks the interface calls.
        TProgressReporter *reporter = &dialog;
        // Two runs show the dialog can begin again after End, with the bar back at 0.
        for (int run = 0; run < 2; ++run) {
            reporter->Begin("Import", "Reading the file");
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.windowTitle(), QString("Import"));
            QCOMPARE(Child<QLabel>(dialog, "lblStatus")->text(), QString("Reading the file"));
            QCOMPARE(Child<QProgressBar>(dialog, "ProgBar")->value(), 0);
            reporter->SetPercent(40);
            QCOMPARE(Child<QProgressBar>(dialog, "ProgBar")->value(), 40);
            // 130 is held at the maximum of 100.
            reporter->SetPercent(130);
            QCOMPARE(Child<QProgressBar>(dialog, "ProgBar")->value(), 100);
            reporter->End();
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(Child<QLabel>(dialog, "lblStatus")->font().bold());
        QCOMPARE(Child<QProgressBar>(dialog, "ProgBar")->minimum(), 0);
        QCOMPARE(Child<QProgressBar>(dialog, "ProgBar")->maximum(), 100);
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

private:
    // Lives as long as the test object; init opens Data.add inside it before every test.
    QTemporaryDir m_folder;
};

// The .moc include is needed because classes with Q_OBJECT are defined in this file.
QTEST_MAIN(TestBaseWindows)
#include "tst_BaseWindows.moc"
