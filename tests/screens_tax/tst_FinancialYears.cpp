// The financial year list and edit window: adding a year through the list,
// the checks in order, overlapping years with both bounds included, a year
// starting on 29 February, a stored year's locked start, and the Active/All
// list.
#include "ScreensTaxFixture.h"

#include "screens/frmFinancialYearEdit.h"
#include "screens/frmFinancialYearList.h"
#include "shell/DateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class TestFinancialYears : public TScreensTaxFixture
{
    Q_OBJECT

    static TDateTime Day(int y, int m, int d) { return EncodeDate(y, m, d); }

    static int SaveYear(TDateTime start, bool active = true)
    {
        TFinancialYear year;
        year.SetDateStart(start);
        year.SetDateEnd(FinancialYearEnd(start));
        year.SetActive(active);
        GetObjectContainer()->Save(&year);
        return year.ObjectId();
    }

    // A new year's window with "Year From" set as the user would.
    TfmFinancialYearEdit *NewYear(const QDate &start)
    {
        auto *form = Open<TfmFinancialYearEdit>("TfmFinancialYearEdit");
        Child<QDateEdit>(*form, "dtFrom")->setDate(start);
        return form;
    }

private slots:
    // The first year of a database (no table yet) added from the list: the
    // end and the name follow the start, OK saves and closes, and the list
    // hears of the save.
    void addYearFromTheList()
    {
        auto *list = Open<TfmFinancialYearList>("TfmFinancialYearList");
        QVERIFY(ListedRows(list).isEmpty());
        Child<QAction>(list, "actAdd")->trigger();
        QPointer<TfmFinancialYearEdit> form = NewestForm<TfmFinancialYearEdit>();
        QCOMPARE(form->windowTitle(), QString("Financial Year"));
        QVERIFY(Child<QDateEdit>(*form, "dtFrom")->isEnabled());
        QVERIFY(!Child<QDateEdit>(*form, "dtTo")->isEnabled());

        Child<QDateEdit>(*form, "dtFrom")->setDate(QDate(2005, 7, 1));
        QCOMPARE(Child<QDateEdit>(*form, "dtTo")->date(), QDate(2006, 6, 30));
        QCOMPARE(Child<QLineEdit>(*form, "edtName")->text(), QString("2005 - 2006"));
        QVERIFY(form->Modified());
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!form);

        QCOMPARE(Scalar("SELECT Name FROM TFinancialYear"), QString("2005 - 2006"));
        QCOMPARE(Scalar("SELECT DateStart FROM TFinancialYear").toDouble(), Day(2005, 7, 1));
        QCOMPARE(Scalar("SELECT DateEnd FROM TFinancialYear").toDouble(), Day(2006, 6, 30) + EncodeTime(23, 59, 59, 999));
        QCOMPARE(ListedRows(list), QList<QStringList>({{"2005 - 2006", ""}}));
    }

    // A new year's boxes start empty, as its dates do: Enter or OK without a
    // start stores nothing; a start typed and then cleared is no start.
    void newYearStartsWithoutADate()
    {
        QPointer<TfmFinancialYearEdit> form = Open<TfmFinancialYearEdit>("TfmFinancialYearEdit");
        auto *from = Child<TDateEdit>(*form, "dtFrom");
        QCOMPARE(from->Value(), 0.0);
        QCOMPARE(Child<TDateEdit>(*form, "dtTo")->Value(), 0.0);
        QVERIFY(Child<QLineEdit>(*form, "edtName")->text().isEmpty());
        const QString noStart = "Please select a starting date for the financial year.";
        ExpectInformation(noStart);
        QTest::keyClick(from, Qt::Key_Return);
        ExpectInformation(noStart);
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);

        from->SetValue(Day(2005, 7, 1));
        QCOMPARE(Child<QLineEdit>(*form, "edtName")->text(), QString("2005 - 2006"));
        from->SetValue(0);
        QCOMPARE(form->Year()->DateEnd(), 0.0);
        QVERIFY(Child<QLineEdit>(*form, "edtName")->text().isEmpty());
        ExpectInformation(noStart);
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
        QVERIFY(!GetObjectContainer()->TableExists("TFinancialYear"));
    }

    void checksInOrder()
    {
        QPointer<TfmFinancialYearEdit> form = Open<TfmFinancialYearEdit>("TfmFinancialYearEdit");
        ExpectInformation("Please select a starting date for the financial year.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        // Only a start set behind the window's back leaves the end missing.
        form->Year()->SetDateStart(Day(2005, 7, 1));
        ExpectInformation("Please select a ending date for the financial year.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);

        SaveYear(Day(2005, 7, 1));
        Child<QDateEdit>(*form, "dtFrom")->setDate(QDate(2006, 1, 1));
        ExpectInformation("Date range overlaps an existing financial year.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TFinancialYear"), QString("1"));
    }

    void overlappingYears_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("refused");
        // Stored: 1 July 2005 to 30 June 2006 23:59:59.999.
        QTest::newRow("starts inside") << QDate(2006, 1, 1) << true;
        QTest::newRow("ends inside") << QDate(2005, 6, 1) << true;
        QTest::newRow("same start") << QDate(2005, 7, 1) << true;
        QTest::newRow("starts on its last day") << QDate(2006, 6, 30) << true;
        QTest::newRow("ends on its first day") << QDate(2004, 7, 2) << true;
        QTest::newRow("the year after") << QDate(2006, 7, 1) << false;
        QTest::newRow("the year before") << QDate(2004, 7, 1) << false;
    }

    void overlappingYears()
    {
        QFETCH(QDate, start);
        QFETCH(bool, refused);
        SaveYear(Day(2005, 7, 1));
        QPointer<TfmFinancialYearEdit> form = NewYear(start);
        if (refused)
            ExpectInformation("Date range overlaps an existing financial year.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TFinancialYear"), QString(refused ? "1" : "2"));
    }

    // A start on 29 February ends the day before the clamped 28 February, so
    // the next year can start there.
    void yearStartingOn29February()
    {
        QPointer<TfmFinancialYearEdit> form = NewYear(QDate(2024, 2, 29));
        QCOMPARE(Child<QDateEdit>(*form, "dtTo")->date(), QDate(2025, 2, 27));
        QCOMPARE(form->Year()->DateEnd(), Day(2025, 2, 27) + EncodeTime(23, 59, 59, 999));
        QCOMPARE(form->Year()->Name(), QString("2024 - 2025"));
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);

        ExpectInformation("Date range overlaps an existing financial year.");
        Child<QPushButton>(NewYear(QDate(2025, 2, 27)), "btnOk")->click();
        Child<QPushButton>(NewYear(QDate(2025, 2, 28)), "btnOk")->click();
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TFinancialYear"), QString("2"));
    }

    // A stored year keeps its start; only Active changes. Apply saves and
    // reloads, which locks the start of a year saved for the first time.
    void storedYearKeepsItsStart()
    {
        const int id = SaveYear(Day(2005, 7, 1));
        QPointer<TfmFinancialYearEdit> form = Open<TfmFinancialYearEdit>("TfmFinancialYearEdit", id);
        QVERIFY(!Child<QDateEdit>(*form, "dtFrom")->isEnabled());
        QCOMPARE(Child<QDateEdit>(*form, "dtFrom")->date(), QDate(2005, 7, 1));
        QCOMPARE(Child<QDateEdit>(*form, "dtTo")->date(), QDate(2006, 6, 30));
        QCOMPARE(Child<QLineEdit>(*form, "edtName")->text(), QString("2005 - 2006"));
        QVERIFY(!form->Modified());
        Child<QCheckBox>(*form, "chkIsActive")->click();
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!form);
        QCOMPARE(Scalar("SELECT Active FROM TFinancialYear"), QString("0"));

        form = NewYear(QDate(2006, 7, 1));
        Child<QPushButton>(form, "btnApply")->click();
        QVERIFY(form->EditObjectId() > 0);
        QVERIFY(!Child<QDateEdit>(*form, "dtFrom")->isEnabled());
        QVERIFY(!form->Modified());
    }

    // Ordered by name; "All" adds the inactive years and the Active column.
    void activeAndAllYears()
    {
        SaveYear(Day(2006, 7, 1));
        SaveYear(Day(2004, 7, 1), false);
        SaveYear(Day(2005, 7, 1));
        auto *list = Open<TfmFinancialYearList>("TfmFinancialYearList");
        QCOMPARE(ListedRows(list), QList<QStringList>({{"2005 - 2006", ""}, {"2006 - 2007", ""}}));
        QVERIFY(Child<QTreeView>(list, "ListView")->isColumnHidden(1));
        Child<QRadioButton>(list, "radAll")->click();
        QCOMPARE(ListedRows(list), QList<QStringList>({{"2004 - 2005", "Inactive"},
                                                       {"2005 - 2006", "Active"},
                                                       {"2006 - 2007", "Active"}}));
        QVERIFY(!Child<QTreeView>(list, "ListView")->isColumnHidden(1));
        QVERIFY(!Child<QPushButton>(list, "btnDelete")->isHidden());

        SelectRow(list, 1);
        Child<QAction>(list, "actEdit")->trigger();
        auto *form = NewestForm<TfmFinancialYearEdit>();
        QCOMPARE(form->Year()->Name(), QString("2005 - 2006"));
    }

    void listWithoutDatabase()
    {
        FreeObjectContainer();
        ExpectInformation("The specified database is not open.");
        QPointer<QWidget> list = ShowFormByName("TfmFinancialYearList");
        QTRY_VERIFY(!list);
    }
};

QTEST_MAIN(TestFinancialYears)
#include "tst_FinancialYears.moc"
#include <QAction>
#include <QTreeView>
