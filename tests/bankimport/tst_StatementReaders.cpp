// The statement readers on small files of each format: the lines they give,
// the reasons for lines left out, and the messages for files that are no
// statement.
#include "BankImportFixture.h"
#include "bankimport/CsvStatement.h"
#include "bankimport/OfxStatement.h"
#include "bankimport/QifStatement.h"
#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Opens a file with the format and layout guessed from its content and reads all its lines with
// that layout.
TStatementLines LinesOf(const QString &path)
{
    const TStatementFile file = OpenStatementFile(path);
    return ReadStatementLines(file, file.Layout);
}

QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // Every written file is named "statement.csv", QIF text included, so the format comes from the
    // content. Opening for writing truncates, so the same file can be rewritten in a loop.
    const QString path = dir.filePath(QStringLiteral("statement.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// init resets program state only, without making a database.
class TestStatementReaders : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetProgramState(); }
    void semicolonCsvWithDecimalComma();
    void debitCreditCsv();
    void ofxKeepsFitIds();
    void ofxRefusesBrokenDatesAndAmounts_data();
    void ofxRefusesBrokenDatesAndAmounts();
    void ofxWithoutTransactions();
    void correctedDelimiterIsRemembered();
    void csvLinesFollowTheRecords_data();
    void csvLinesFollowTheRecords();
    void qifBankSectionOnly();
    void qifDecimalMark();
    void csvDecimalMarkFromEveryRow_data();
    void csvDecimalMarkFromEveryRow();
    void valuesOutOfRange_data();
    void valuesOutOfRange();
    void dates_data();
    void dates();
    void amounts_data();
    void amounts();
    void simplifiedTexts();
    void filesThatAreNoStatement_data();
    void filesThatAreNoStatement();
    void encodings();
    void recordAfterLongBlankStart();
    void layoutKeyFollowsHeader();
};

void TestStatementReaders::semicolonCsvWithDecimalComma()
{
    const TStatementFile file = OpenStatementFile(Fixture(QStringLiteral("semicolon_decimal_comma.csv")));
    // The reader is compared by address, so each format's reader function returns one shared
    // object.
    QCOMPARE(file.Reader, &CsvStatementReader());
    const TCsvLayout &layout = file.Layout;
    QCOMPARE(layout.Delimiter, ';');
    QVERIFY(layout.HasHeader);
    QVERIFY(layout.DecimalComma);
    QCOMPARE(layout.DateOrder, TDateOrder::DayMonthYear);
    // The guessed layout maps date, description and amount to columns 0, 1 and 2.
    QCOMPARE((QList<int>{layout.DateColumn, layout.DescriptionColumn, layout.AmountColumn}), (QList<int>{0, 1, 2}));

    const TStatementLines lines = ReadStatementLines(file, layout);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0].Description, QStringLiteral("REWE Markt; Filiale 12"));
    QCOMPARE(lines[0].Amount, -45.90);
    QCOMPARE(lines[0].Date, EncodeDate(2024, 2, 3));
    QCOMPARE(lines[1].Description, QStringLiteral("Gehalt \"Februar\""));
    QCOMPARE(lines[1].Amount, 2350.0);
    // A line break inside quotes belongs to the field; the next record
    // starts two lines further.
    QCOMPARE(lines[2].Description, QStringLiteral("Miete Wohnung"));
    QCOMPARE(lines[2].Amount, -1200.0);
    QCOMPARE((QList<int>{lines[0].LineNumber, lines[2].LineNumber, lines[3].LineNumber, lines[5].LineNumber}),
             (QList<int>{2, 4, 6, 8}));
    // Lines that fail to read stay in the result with an Error naming the field, so six records
    // give six lines.
    QCOMPARE(lines[3].Error, QStringLiteral("\"abc\" is not an amount"));
    QCOMPARE(lines[4].Error, QStringLiteral("\"31.02.2024\" is not a date"));
    QCOMPARE(lines[5].Error, QStringLiteral("Only 2 of 3 columns"));
}

void TestStatementReaders::debitCreditCsv()
{
    const TStatementFile file = OpenStatementFile(Fixture(QStringLiteral("debit_credit.csv")));
    const TCsvLayout &layout = file.Layout;
    // An AmountColumn of -1 means there is no single amount column: debit column 2 gives a
    // negative amount and credit column 3 a positive one, for example -82.15 and 3200.
    QCOMPARE((QList<int>{layout.AmountColumn, layout.DebitColumn, layout.CreditColumn}), (QList<int>{-1, 2, 3}));
    QVERIFY(!layout.DecimalComma);
    const TStatementLines lines = ReadStatementLines(file, layout);
    QCOMPARE(lines.size(), 4);
    // The byte-order mark is no part of the first caption.
    QCOMPARE(file.Table.Rows[0][0], QStringLiteral("Date"));
    QCOMPARE(lines[0].Amount, -82.15);
    QCOMPARE(lines[1].Amount, 3200.0);
    QCOMPARE(lines[2].Amount, 12.5);
    QCOMPARE(lines[2].Date, EncodeDate(2024, 1, 17));
    // A record with neither a debit nor a credit is kept as an unreadable line with this reason.
    QCOMPARE(lines[3].Error, QStringLiteral("Neither a debit nor a credit is given"));
}

void TestStatementReaders::ofxKeepsFitIds()
{
    // The file is read once: its lines do not need it any more.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.ofx"));
    // A copy in a temporary folder lets the test delete the file right after opening it.
    QVERIFY(QFile::copy(Fixture(QStringLiteral("repeated_fitid.ofx")), path));
    const TStatementFile file = OpenStatementFile(path);
    QVERIFY(QFile::remove(path));
    QCOMPARE(file.Reader, &OfxStatementReader());
    const TStatementLines lines = ReadStatementLines(file, file.Layout);
    QCOMPARE(lines.size(), 3);
    // Line numbers are lines of the OFX text: 16 to 18 for the three transactions.
    QCOMPARE(lines[0].LineNumber, 16);
    QCOMPARE(lines[2].LineNumber, 18);
    QCOMPARE(lines[0].Account, QStringLiteral("062000/12345678"));
    QCOMPARE(lines[0].Description, QStringLiteral("ORIGIN ENERGY"));
    QCOMPARE(lines[0].Date, EncodeDate(2024, 2, 3));
    QCOMPARE(lines[0].Amount, -64.20);
    QCOMPARE(lines[1].Amount, 1850.0);
    QCOMPARE(lines[0].FitId, QStringLiteral("202402030001"));
    // The reader keeps a repeated FITID as given; telling it apart as a duplicate is left to the
    // matcher.
    QCOMPARE(lines[2].FitId, lines[0].FitId);
}

void TestStatementReaders::ofxRefusesBrokenDatesAndAmounts_data()
{
    // Each row names the file line of one bad transaction in broken_values.ofx and the reason
    // expected for it.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing date") << 17 << "The date is missing";
    QTest::newRow("empty date") << 18 << "The date is missing";
    QTest::newRow("31 February") << 19 << "\"20120231\" is not a date";
    QTest::newRow("month 20") << 20 << "\"201120000000\" is not a date";
    QTest::newRow("month 13 of 9999") << 21 << "\"99991315\" is not a date";
    QTest::newRow("dollar sign") << 22 << "\"$120\" is not an amount";
    QTest::newRow("nan") << 23 << "\"nan\" is not an amount";
    QTest::newRow("1e400") << 24 << "\"1e400\" is not an amount";
    QTest::newRow("missing amount") << 25 << "The amount is missing";
    QTest::newRow("1969") << 26 << "\"19691231\" is not a date from 1970 to 2100";
    QTest::newRow("2199") << 27 << "\"21990101\" is not a date from 1970 to 2100";
    QTest::newRow("twenty nines") << 28 << "\"99999999999999999999\" is not an amount from -1,000,000,000 to 1,000,000,000";
    // Amounts are limited to ±1,000,000,000. So twenty nines and 9007199254740993, which is 2^53 +
    // 1 and not exactly a double, both get the range message rather than a rounded value.
    QTest::newRow("beyond a double") << 29 << "\"9007199254740993\" is not an amount from -1,000,000,000 to 1,000,000,000";
}

void TestStatementReaders::ofxRefusesBrokenDatesAndAmounts()
{
    QFETCH(int, line);
    QFETCH(QString, error);
    const TStatementLines lines = LinesOf(Fixture(QStringLiteral("broken_values.ofx")));
    // Fifteen lines: the thirteen bad ones of the table plus a good one at each end.
    QCOMPARE(lines.size(), 15);
    // The line is looked up by its LineNumber, so the table does not depend on the order of the
    // lines.
    const auto found = std::find_if(lines.begin(), lines.end(), [line](const TStatementLine &l) { return l.LineNumber == line; });
    QVERIFY(found != lines.end());
    QCOMPARE(found->Error, error);
    // The good lines around them: a time and zone after the bank's day, and
    // a decimal comma.
    QVERIFY(lines.first().IsReadable() && lines.last().IsReadable());
    QCOMPARE(lines.first().Date, EncodeDate(2024, 3, 5));
    QCOMPARE(lines.first().Amount, -12.5);
    QCOMPARE(lines.last().Amount, -7.25);
}

void TestStatementReaders::ofxWithoutTransactions()
{
    try {
        // The error comes from opening the file, before any line is read.
        OpenStatementFile(Fixture(QStringLiteral("no_transactions.ofx")));
        QFAIL("no error");
    } catch (const EStatementError &error) {
        QCOMPARE(error.message(), QStringLiteral("The file holds no transactions."));
    }
}

void TestStatementReaders::correctedDelimiterIsRemembered()
{
    // Semicolons, with more commas than semicolons in the header.
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Datum;Buchungstext, Ort, Land;Betrag\n03.02.2024;REWE, Berlin, DE;-45,90\n");
    TStatementFile file = OpenStatementFile(path);
    // The delimiter is guessed wrongly here, which gives the test something to correct.
    QCOMPARE(file.Layout.Delimiter, ',');
    // A mapping changed before the delimiter is corrected is forgotten.
    RememberStatementLayout(file, file.Layout);
    ChangeCsvDelimiter(file, ';');
    QCOMPARE(ReadStatementLines(file, file.Layout).first().Amount, -45.9);

    // Opening again uses the remembered semicolon, so the row splits into three fields and the
    // commas stay in the description.
    file = OpenStatementFile(path);
    QCOMPARE(file.Layout.Delimiter, ';');
    QCOMPARE(file.Table.Rows.first().size(), 3);
    const TStatementLines lines = ReadStatementLines(file, file.Layout);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().Description, QStringLiteral("REWE, Berlin, DE"));
}

void TestStatementReaders::csvLinesFollowTheRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Column indexes for date, description and amount, in that order.
    QTest::addColumn<QList<int>>("columns"); // date, description, amount
    QTest::newRow("quotes and line breaks")
        << QByteArray("Date,Description,Amount\r\n1/02/2024,\"Say \"\"hi\"\",\r\n  there\",-4.50\r\n\r\n"
                      "2/02/2024,\"a,b\",\"1,234.00\"\r\n")
        << QList<int>{0, 1, 2};
    // There is no header here. The columns are mapped out of order, the second record has an extra
    // field, and the third has only two fields while column 3 is mapped.
    QTest::newRow("columns out of order, one between")
        << QByteArray("1.5,skip,\"CAF\xc3\x89  \xc3\x89MILE\",3/02/2024\n-2,skip,plain,4/02/2024,extra\n7,skip\n")
        << QList<int>{3, 2, 0};
    // Empty fields, both unquoted and quoted as "", including a record whose date and amount are
    // empty.
    QTest::newRow("empty fields") << QByteArray("1/02/2024,,5\n2/02/2024,\"\",6\n,x,\n") << QList<int>{0, 1, 2};
    QTest::newRow("empty first fields") << QByteArray("\"\",1/02/2024,5\n,2/02/2024,6\n") << QList<int>{1, 0, 2};
}

void TestStatementReaders::csvLinesFollowTheRecords()
{
    // Each line holds its record's fields as the whole table splits them.
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, columns);
    QTemporaryDir dir;
    TStatementFile file = OpenStatementFile(WriteFile(dir, bytes));
    TCsvLayout layout = file.Layout;
    layout.DateColumn = columns[0];
    layout.DescriptionColumn = columns[1];
    layout.AmountColumn = columns[2];
    const TStatementLines lines = ReadStatementLines(file, layout);
    const TCsvTable table = ReadCsvTable(QString::fromUtf8(file.Utf8), layout.Delimiter);
    // The header row is skipped in the table's rows, so lines and records line up by index.
    const int first = layout.HasHeader ? 1 : 0;
    QCOMPARE(lines.size(), table.Rows.size() - first);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &row = table.Rows[first + i];
        const TStatementLine &line = lines[i];
        QCOMPARE(line.LineNumber, table.LineNumbers[first + i]);
        // A record shorter than the highest mapped column cannot be read at all; for example,
        // "7,skip" has two fields while column 3 is mapped.
        if (row.size() <= std::max({columns[0], columns[1], columns[2]})) {
            QVERIFY(!line.IsReadable());
            continue;
        }
        // The description is the field with its blanks collapsed, and it is a null string exactly
        // when the table's field is null.
        QCOMPARE(line.Description, row[columns[1]].simplified());
        QCOMPARE(line.Description.isNull(), row[columns[1]].isNull());
        // Where parsing the field throws, the line's Error must carry the same message.
        try {
            QCOMPARE(line.Date, ParseStatementDate(row[columns[0]], layout.DateOrder));
            QCOMPARE(line.Amount, ParseStatementAmount(row[columns[2]], layout.DecimalComma));
            QVERIFY(line.IsReadable());
        } catch (const EConvertError &error) {
            QCOMPARE(line.Error, error.message());
        }
    }
}

void TestStatementReaders::qifBankSectionOnly()
{
    const TStatementFile file = OpenStatementFile(Fixture(QStringLiteral("bank.qif")));
    QCOMPARE(file.Reader, &QifStatementReader());
    const TStatementLines lines = ReadStatementLines(file, file.Layout);
    // The category and investment sections hold no bank lines.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].Description, QStringLiteral("COLES SUPERMARKET"));
    QCOMPARE(lines[0].Amount, -120.5);
    QCOMPARE(lines[0].LineNumber, 5);
    QCOMPARE(lines[1].Description, QStringLiteral("Pay"));
    QCOMPARE(lines[1].Date, EncodeDate(2024, 3, 16));
    QCOMPARE(lines[1].Amount, 2500.0);
    QCOMPARE(lines[2].Error, QStringLiteral("\"-not\" is not an amount"));

    // A QIF text with only an investment section has no bank lines and is refused as a whole.
    QVERIFY_THROWS_EXCEPTION(EStatementError, ReadQifRecords(QStringLiteral("!Type:Invst\nD1/1/2024\n^\n")));
}

void TestStatementReaders::qifDecimalMark()
{
    // The amounts decide the mark; the user may choose the other one.
    QTemporaryDir dir;
    const TStatementFile file = OpenStatementFile(WriteFile(
        dir, "!Type:Bank\nD1/04/2024\nT-12,50\nPCafe\n^\nD2/04/2024\nT1.234,50\nPPay\n^\nD3/04/2024\nT12.5\nPShop\n^\n"));
    // Two amounts use a comma as the decimal mark, one of them grouped with a point, so the comma
    // is chosen; under it, "12.5" is refused.
    QVERIFY(file.Layout.DecimalComma);
    TStatementLines lines = ReadStatementLines(file, file.Layout);
    QCOMPARE((QList<double>{lines[0].Amount, lines[1].Amount}), (QList<double>{-12.5, 1234.5}));
    QCOMPARE(lines[2].Error, QStringLiteral("\"12.5\" is not an amount"));
    QCOMPARE(lines[2].LineNumber, 10);

    // The same file read with a point instead: both comma amounts now fail, and "12.5" is read.
    TCsvLayout point = file.Layout;
    point.DecimalComma = false;
    lines = ReadStatementLines(file, point);
    QCOMPARE(lines[0].Error, QStringLiteral("\"-12,50\" is not an amount"));
    QCOMPARE(lines[1].Error, QStringLiteral("\"1.234,50\" is not an amount"));
    QCOMPARE(lines[2].Amount, 12.5);
}

void TestStatementReaders::csvDecimalMarkFromEveryRow_data()
{
    // Far below the rows the layout is guessed from, one amount tells the
    // mark, unless another says otherwise.
    const QByteArray rows = QByteArray("1/02/2024;Shop;-4\n").repeated(60);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("error"); // of the last line; empty: read as -12.50
    // One "-12,50" makes the comma the mark; with "7.25" also in the file, the point is chosen and
    // "-12,50" is refused.
    QTest::newRow("comma") << rows + "2/02/2024;Cafe;-12,50\n" << true << QString();
    QTest::newRow("comma and point") << rows + "2/02/2024;Pay;7.25\n2/02/2024;Cafe;-12,50\n" << false
                                     << "\"-12,50\" is not an amount";
}

void TestStatementReaders::csvDecimalMarkFromEveryRow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decimalComma);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const TStatementFile file = OpenStatementFile(WriteFile(dir, bytes));
    QCOMPARE(file.Layout.DecimalComma, decimalComma);
    const TStatementLines lines = ReadStatementLines(file, file.Layout);
    QCOMPARE(lines.last().Error, error);
    if (error.isEmpty())
        QCOMPARE(lines.last().Amount, -12.5);
}

void TestStatementReaders::valuesOutOfRange_data()
{
    // A CSV or QIF file whose second line or record is out of range: it is
    // left out with its line and reason.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("error");
    const QByteArray csv = "Date,Description,Amount\n15/03/2024,Good,1.50\n";
    const QByteArray qif = "!Type:Bank\nD15/03/2024\nT1.50\nPGood\n^\n";
    const QString amount = QStringLiteral("\"%1\" is not an amount from -1,000,000,000 to 1,000,000,000");
    const QString date = QStringLiteral("\"%1\" is not a date from 1970 to 2100");
    QTest::newRow("csv twenty nines") << csv + "16/03/2024,Bad,99999999999999999999\n" << 3
                                      << amount.arg("99999999999999999999");
    QTest::newRow("csv million millions") << csv + "16/03/2024,Bad,\"1,000,000,000,000.00\"\n" << 3
                                          << amount.arg("1,000,000,000,000.00");
    QTest::newRow("csv beyond a double") << csv + "16/03/2024,Bad,-9007199254740993\n" << 3
                                         << amount.arg("-9007199254740993");
    QTest::newRow("csv 1900") << csv + "1/1/1900,Bad,1\n" << 3 << date.arg("1/1/1900");
    QTest::newRow("csv 2199") << csv + "1/1/2199,Bad,1\n" << 3 << date.arg("1/1/2199");
    QTest::newRow("qif twenty nines") << qif + "D16/03/2024\nT-99999999999999999999\nPBad\n^\n" << 6
                                      << amount.arg("-99999999999999999999");
    QTest::newRow("qif 1969") << qif + "D31/12/1969\nT1\nPBad\n^\n" << 6 << date.arg("31/12/1969");
}

void TestStatementReaders::valuesOutOfRange()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const TStatementLines lines = LinesOf(WriteFile(dir, bytes));
    // Both lines come out: the good one read, the bad one kept with its line number and reason.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].Amount, 1.5);
    QCOMPARE(lines[1].LineNumber, line);
    QCOMPARE(lines[1].Error, error);
}

void TestStatementReaders::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");
    QTest::addColumn<QDate>("expected"); // invalid: refused
    // TDateOrder values go through the table as ints and are cast back in dates().
    const int dmy = int(TDateOrder::DayMonthYear), mdy = int(TDateOrder::MonthDayYear),
              ymd = int(TDateOrder::YearMonthDay);
    QTest::newRow("d/m/y") << "5/03/2024" << dmy << QDate(2024, 3, 5);
    QTest::newRow("m/d/y") << "03/05/2024" << mdy << QDate(2024, 3, 5);
    QTest::newRow("y-m-d") << "2024-03-05" << ymd << QDate(2024, 3, 5);
    QTest::newRow("8 digits") << "20240305" << ymd << QDate(2024, 3, 5);
    QTest::newRow("with time") << "2024-03-05 14:22:01" << ymd << QDate(2024, 3, 5);
    // The two-digit year 24 is read as 2024.
    QTest::newRow("two-digit year") << "05.03.24" << dmy << QDate(2024, 3, 5);
    // Month names are read whatever order is given: "5 Mar 2024" under month-day-year and "Mar 5,
    // 2024" under day-month-year both give 5 March.
    QTest::newRow("month name") << "5 Mar 2024" << mdy << QDate(2024, 3, 5);
    QTest::newRow("month name first") << "Mar 5, 2024" << dmy << QDate(2024, 3, 5);
    QTest::newRow("no such day") << "29/02/2023" << dmy << QDate();
    // The range includes both ends, 1 January 1970 and 31 December 2100.
    QTest::newRow("last day") << "31/12/2100" << dmy << QDate(2100, 12, 31);
    QTest::newRow("first day") << "1/1/1970" << dmy << QDate(1970, 1, 1);
    QTest::newRow("1989") << "15/06/1989" << dmy << QDate(1989, 6, 15);
    QTest::newRow("after 2100") << "1/1/2101" << dmy << QDate();
    QTest::newRow("before 1970") << "31/12/1969" << dmy << QDate();
    QTest::newRow("1900") << "1/1/1900" << dmy << QDate();
    // The order given counts: "2024-03-05" is refused under day-month-year.
    QTest::newRow("wrong order") << "2024-03-05" << dmy << QDate();
    QTest::newRow("signed day") << "+5/03/2024" << dmy << QDate(2024, 3, 5);
    // A ten-digit year with leading zeros is read; an eleven-digit year is refused.
    QTest::newRow("ten-digit year") << "5/03/0000002024" << dmy << QDate(2024, 3, 5);
    QTest::newRow("eleven-digit year") << "5/03/20240000000" << dmy << QDate();
    QTest::newRow("two parts") << "5/03" << dmy << QDate();
    QTest::newRow("words") << "yesterday" << dmy << QDate();
    QTest::newRow("empty") << "" << dmy << QDate();
}

void TestStatementReaders::dates()
{
    QFETCH(QString, text);
    QFETCH(int, order);
    QFETCH(QDate, expected);
    // An invalid QDate in the table means the text must be refused with EConvertError; otherwise
    // it must give that day as a date-time.
    if (expected.isValid())
        QCOMPARE(ParseStatementDate(text, TDateOrder(order)), ToDateTime(expected));
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParseStatementDate(text, TDateOrder(order)));
}

void TestStatementReaders::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "-12.34" << false << -12.34 << true;
    // Currency signs and blanks are ignored, and parentheses or a trailing minus make the amount
    // negative.
    QTest::newRow("grouped") << "$1,234.50" << false << 1234.5 << true;
    QTest::newRow("parentheses") << "(45.00)" << false << -45.0 << true;
    QTest::newRow("trailing minus") << "45.00-" << false << -45.0 << true;
    QTest::newRow("decimal comma") << "-1.234,56 €" << true << -1234.56 << true;
    QTest::newRow("plus") << "+7" << false << 7.0 << true;
    QTest::newRow("point last") << "5." << false << 5.0 << true;
    QTest::newRow("point first") << "-.5" << false << -0.5 << true;
    // An exponent is refused, even though it would give a number.
    QTest::newRow("exponent") << "1e3" << false << 0.0 << false;
    QTest::newRow("letters") << "12a" << false << 0.0 << false;
    QTest::newRow("two signs") << "--5" << false << 0.0 << false;
    QTest::newRow("empty") << " " << false << 0.0 << false;
    QTest::newRow("too large") << QString(400, QLatin1Char('9')) << false << 0.0 << false;
    // -1,000,000,000.00 is the largest size accepted; one cent more is refused.
    QTest::newRow("largest") << "-1,000,000,000.00" << false << -1e9 << true;
    QTest::newRow("a cent over") << "1000000000.01" << false << 0.0 << false;
    QTest::newRow("a million millions") << "1,000,000,000,000.00" << false << 0.0 << false;
    QTest::newRow("twenty nines") << "99999999999999999999" << false << 0.0 << false;
    QTest::newRow("beyond a double") << "9007199254740993" << false << 0.0 << false;
    // The mark that is not the decimal one groups thousands, and only them.
    QTest::newRow("comma under a point") << "12,50" << false << 0.0 << false;
    QTest::newRow("point under a comma") << "12.5" << true << 0.0 << false;
    QTest::newRow("grouped under a comma") << "1.234,50" << true << 1234.5 << true;
    QTest::newRow("groups of three") << "-1,234,567.89" << false << -1234567.89 << true;
    // Groups must have three digits, come before the decimal mark and follow a digit; "1,23,456",
    // "1,2345", "1.234,567" and ",123" are all refused.
    QTest::newRow("group of two") << "1,23,456" << false << 0.0 << false;
    QTest::newRow("group of four") << "1,2345" << false << 0.0 << false;
    QTest::newRow("group after the decimals") << "1.234,567" << false << 0.0 << false;
    QTest::newRow("group without digits before") << ",123" << false << 0.0 << false;
}

void TestStatementReaders::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, decimalComma);
    QFETCH(double, expected);
    QFETCH(bool, valid);
    if (valid)
        QCOMPARE(ParseStatementAmount(text, decimalComma), expected);
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, ParseStatementAmount(text, decimalComma));
}

void TestStatementReaders::simplifiedTexts()
{
    // SimplifiedText must agree with QString::simplified for empty and blank text, tabs, line
    // breaks and a leading non-breaking space.
    for (const char *text : {"", " ", "a", "a b", " a", "a ", "a  b", "a\tb", "a\nb", "\u00a0a"})
        QCOMPARE(SimplifiedText(QString::fromUtf8(text)), QString::fromUtf8(text).simplified());
}

void TestStatementReaders::filesThatAreNoStatement_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("blank") << QByteArray("\r\n \n") << "The file is empty.";
    // This many newlines reach past the start that the format is told from (see
    // recordAfterLongBlankStart), yet a file of nothing else still counts as empty.
    QTest::newRow("blank beyond its start") << QByteArray(3 * CsvKeyLength + 10, '\n') << "The file is empty.";
    // A file starting with binary bytes and NULs gets the binary message.
    QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0binary", 12) << "The file holds binary data, not a bank statement.";
    QTest::newRow("open quote") << QByteArray("1/1/2024,\"never closed,5\n2/1/2024,x,6\n")
                                << "A quoted field starting at line 1 is never closed.";
    // A field longer than MaxCsvFieldLength characters makes the whole file refused, with the line
    // of its record.
    QTest::newRow("huge field") << "1/1/2024,x,1\n2/1/2024," + QByteArray(MaxCsvFieldLength + 10, 'a') + ",2\n"
                                << "Line 2 holds a field longer than 65536 characters; the file is not a bank statement.";
    // Far below the rows the layout is guessed from, the file still counts.
    const QByteArray rows = QByteArray("1/1/2024,x,1\n").repeated(100);
    QTest::newRow("open quote further down") << rows + "2/1/2024,\"never closed,5\n"
                                             << "A quoted field starting at line 101 is never closed.";
    QTest::newRow("huge field further down") << rows + "2/1/2024," + QByteArray(MaxCsvFieldLength + 10, 'a') + ",2\n"
                                             << "Line 101 holds a field longer than 65536 characters; the file is not a bank statement.";
}

void TestStatementReaders::filesThatAreNoStatement()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    try {
        OpenStatementFile(WriteFile(dir, bytes));
        QFAIL("no error");
    } catch (const EStatementError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestStatementReaders::encodings()
{
    const QString expected = QStringLiteral("Café Müller");
    const QByteArray utf8 = "1/02/2024,Caf\xc3\xa9 M\xc3\xbcller,-4.50\n";
    const QString text = QString::fromUtf8(utf8);
    // The four forms are UTF-8, UTF-8 with its byte-order mark, a single-byte encoding, and UTF-16
    // as the text's 16-bit units behind an FF FE mark; each must give the same description.
    const QByteArray utf16 = QByteArray("\xff\xfe") +
                             QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTemporaryDir dir;
    for (const QByteArray &bytes : {utf8, "\xef\xbb\xbf" + utf8, QByteArray("1/02/2024,Caf\xe9 M\xfcller,-4.50\n"), utf16}) {
        // WriteFile rewrites the same statement.csv on each pass.
        const TStatementLines lines = LinesOf(WriteFile(dir, bytes));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].Description, expected);
        QCOMPARE(lines[0].Amount, -4.5);
    }
}

void TestStatementReaders::recordAfterLongBlankStart()
{
    // The text's start, all the format is told from, holds nothing.
    QTemporaryDir dir;
    const int blank = 3 * CsvKeyLength + 10;
    const TStatementLines lines = LinesOf(WriteFile(dir, QByteArray(blank, '\n') + "1/02/2024,Shop,-4.50\n"));
    QCOMPARE(lines.size(), 1);
    // The record's line number counts every blank line before it: blank + 1.
    QCOMPARE(lines[0].LineNumber, blank + 1);
    QCOMPARE(lines[0].Description, QStringLiteral("Shop"));
}

void TestStatementReaders::layoutKeyFollowsHeader()
{
    TStatementFile file = OpenStatementFile(Fixture(QStringLiteral("debit_credit.csv")));
    // The key is the delimiter followed by the header's captions in lower case, each after a "|".
    QCOMPARE(CsvLayoutKey(file.Start, ','), QStringLiteral(",|date|description|debit|credit"));
    // A tab-separated file without a header: its delimiter and width.
    const QString text = QStringLiteral("1/1/2024\tShop\t-5\n2/1/2024\tShop\t-6\n");
    const TCsvTable table = ReadCsvTable(text, '\t');
    QCOMPARE(table.Rows[0], (QStringList{"1/1/2024", "Shop", "-5"}));
    // Rows of data only mean no header, so the key below is made from the delimiter, written
    // "tab", and the number of columns.
    QVERIFY(!GuessCsvLayout(table, '\t').HasHeader);
    QCOMPARE(CsvLayoutKey(text, '\t'), QStringLiteral("tab|columns 3"));
}

QTEST_GUILESS_MAIN(TestStatementReaders)
#include "tst_StatementReaders.moc"
