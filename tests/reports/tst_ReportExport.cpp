// The spreadsheet exports of the four reports, read back: the CSV with
// libcsv's reader, the XLSX unzipped and its sheet XML read. Both must hold
// the report's table (heading row, a row per printed line), the XLSX its
// totals as SUM formulas that add up to the figures, and every amount must
// be one the pages print. Hand-worked figures pin each report's rows.
#include "ReportFixture.h"

#include "bankimport/CsvStatement.h"
#include "foundation/DataTree.h"
#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"
#include "reports/rpBudget.h"
#include "reports/rpBudgetVActual.h"
#include "reports/rtInvestSummary.h"
#include "reports/rtPropertySchedule.h"
#include "reportview/XlsxExport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// One cell of a sheet: its text or number and its formula.
struct TCell
{
    // Holds the text of a shared-string cell, looked up by the index in its value.
    QString Text;
    // Set for cells whose value is not a shared string; text cells leave it unset.
    std::optional<double> Number;
    // Holds the formula text as the sheet stores it, without a leading '=', which is how
    // EvaluateSum can match "SUM(".
    QString Formula;
};
using TSheet = std::map<QString, TCell>; // by reference, "B3"

// Reads one file of the XLSX archive with libzip. An archive that fails to open, or lacks the
// entry, gives an empty array.
QByteArray ZipEntry(const QString &fileName, const char *entry)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, entry, 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(archive, entry, 0)) {
            // The buffer is first sized to the entry's stated size, then cut to the count
            // zip_fread returns.
            bytes.resize(qsizetype(stat.size));
            bytes.resize(qsizetype(zip_fread(file, bytes.data(), stat.size)));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return bytes;
}

// Each <si> starts a new string and every <t> inside it is appended, so rich-text runs join into
// one string. A string's position in the list is the index that cells with t="s" hold.
QStringList SharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            strings << QString();
        else if (reader.isStartElement() && reader.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    // Characters XML cannot hold are written as "_x000D_".
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-F]{4})_"));
    // Each pass replaces the first escape, then searches again from the start until none is left.
    // "_x000D_" becomes a carriage return, which the carriage return row reads back at A2.
    for (QString &text : strings) {
        for (QRegularExpressionMatch match = escaped.match(text); match.hasMatch(); match = escaped.match(text))
            text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    }
    return strings;
}

// A cell's reference and type come from its <c> element and hold until the next one, so the <f>
// and <v> that follow fill that cell.
TSheet ReadSheet(const QString &fileName)
{
    const QStringList strings = SharedStrings(ZipEntry(fileName, "xl/sharedStrings.xml"));
    TSheet sheet;
    QXmlStreamReader reader(ZipEntry(fileName, "xl/worksheets/sheet1.xml"));
    QString reference;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("c")) {
            reference = reader.attributes().value(QLatin1String("r")).toString();
            type = reader.attributes().value(QLatin1String("t")).toString();
        } else if (reader.name() == QLatin1String("f")) {
            // A formula cell may also carry a cached <v>, which the next branch reads into Number.
            sheet[reference].Formula = reader.readElementText();
        } else if (reader.name() == QLatin1String("v")) {
            const QString value = reader.readElementText();
            // With t="s" the value is an index into the shared strings. An index out of range
            // gives an empty text through QStringList::value.
            if (type == QLatin1String("s"))
                sheet[reference].Text = strings.value(value.toInt());
            else
                sheet[reference].Number = value.toDouble();
        }
    }
    return sheet;
}

// Turns a zero-based column and row into an A1 reference. Column 26 gives rest 27, so 'A' for (27
// - 1) % 26 = 0, then rest 1 gives another 'A', making "AA". Row 0 becomes "1".
QString Reference(int column, int row)
{
    QString letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters + QString::number(row + 1);
}

// A table of one text and one amount column with a row per account.
TReportTable AccountTable(const QList<std::pair<QString, double>> &rows)
{
    TReportTable table;
    table.Name = "Budget";
    table.TextHeadings = QStringList{"Account"};
    table.AmountHeadings = QStringList{"Actual"};
    for (const auto &[account, amount] : rows)
        table.AddRow({account}, {amount});
    return table;
}

// The table written as CSV and XLSX into the folder.
struct TExported
{
    QString CsvFile;
    QString XlsxFile;
    QByteArray Csv;
};
// Writes one table as CSV and XLSX and reads the CSV bytes back; an unreadable CSV leaves Csv
// empty. The paths are good only while folder exists, as QTemporaryDir removes its directory when
// destroyed.
TExported Export(const TReportTable &table, const QTemporaryDir &folder)
{
    TExported exported{folder.filePath("report.csv"), folder.filePath("report.xlsx"), QByteArray()};
    WriteReportTableCsv(table, exported.CsvFile);
    WriteReportTableXlsx(table, exported.XlsxFile);
    QFile csv(exported.CsvFile);
    if (csv.open(QIODevice::ReadOnly))
        exported.Csv = csv.readAll();
    return exported;
}

// The value of "SUM(D2:D4,D7)" over the sheet's numbers.
double EvaluateSum(const TSheet &sheet, const QString &formula)
{
    // Only a formula that is wholly SUM(...) is evaluated. Any other formula gives NaN, which then
    // matches no amount text.
    const QRegularExpressionMatch sum = QRegularExpression(QStringLiteral("^SUM\\((.*)\\)$")).match(formula);
    if (!sum.hasMatch())
        return qQNaN();
    double total = 0;
    for (const QString &part : sum.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch range =
            QRegularExpression(QStringLiteral("^([A-Z]+)(\\d+)(?::\\1(\\d+))?$")).match(part);
        if (!range.hasMatch())
            return qQNaN();
        const int first = range.captured(2).toInt();
        const int last = range.captured(3).isEmpty() ? first : range.captured(3).toInt();
        for (int row = first; row <= last; ++row) {
            const auto cell = sheet.find(range.captured(1) + QString::number(row));
            // Missing cells and text cells add nothing.
            if (cell != sheet.end())
                total += cell->second.Number.value_or(0);
        }
    }
    return total;
}

// Collects the texts of every page so the export's amounts can be looked up among what was
// printed.
QStringList AllTexts(const TQRPageSet &pages)
{
    QStringList texts;
    for (const TQRPage &page : pages.Pages())
        texts += page.Texts();
    return texts;
}

using TMakeReport = std::function<std::unique_ptr<TQuickRep>(TReportFixture &, TDataTreeNode &)>;

// A cell of the table expected: the row by its texts, the column by its
// heading, the value as the CSV writes it; and whether the row is a total
// that the XLSX sums with a formula.
struct TExpected
{
    // The text cells that pick the row. rowOf pads them with empty strings up to the table's text
    // columns, so {"Income", "Total Income"} matches a row whose further text columns are empty.
    QStringList Texts;
    // A heading of the first row, which must name an amount column.
    QString Heading;
    // The cell exactly as the CSV writes it. An empty string means a blank cell, where the XLSX
    // must hold no number.
    QString Value;
};

std::unique_ptr<TQuickRep> BudgetReport(TReportFixture &db, TDataTreeNode &parameters)
{
    // A name with a comma, quotes and an accent tests the quoting and UTF-8.
    TGLAccount *rent = db.Account(QStringLiteral("Rent \"A\", Café"), db.AccountType("Income Rent", acIncome));
    TGLAccount *gift = db.Account("Gifts", db.AccountType("Income Gifts", acIncome, false));
    TGLAccountType *food = db.AccountType("Expense Food", acExpense);
    TGLAccount *groceries = db.Account("Groceries", food);
    db.Transaction(rent, EncodeDate(2024, 7, 3), 600, false);
    db.Transaction(gift, EncodeDate(2024, 7, 4), 400, false);
    db.Transaction(groceries, EncodeDate(2024, 7, 5), 250, false);
    // The true argument marks a budget amount, so this 300 shows in the Budget column rather than
    // Actual.
    db.Transaction(groceries, EncodeDate(2024, 7, 6), 300, true);
    // 1,234,567.891 prints rounded to 1234567.89, so the table and the pages must agree on two
    // decimals.
    db.Transaction(db.Account("Bakery", food), EncodeDate(2024, 7, 6), 1234567.891, false);
    // The report runs over July 2024, which holds every transaction above.
    Settings::ReportDateFrom.Set(EncodeDate(2024, 7, 1), &parameters);
    Settings::ReportDateTo.Set(EncodeDate(2024, 7, 31), &parameters);
    return std::make_unique<TrpBudget>(&parameters);
}

// Posts July rent of 1,000 against a budget of 900, July rates of 250 and January rent of 1,200,
// so July's actual total is 1,000 - 250 = 750.
std::unique_ptr<TQuickRep> BudgetVActualReport(TReportFixture &db, TDataTreeNode &parameters, bool detail)
{
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    TGLAccount *rent = db.Account("Rent A", db.AccountType("Rent", acIncome));
    TGLAccount *rates = db.Account("Rates", db.AccountType("Property", acExpense));
    db.Transaction(rent, EncodeDate(2001, 7, 3), 1000, false, "July rent");
    db.Transaction(rent, EncodeDate(2001, 7, 3), 900, true, "July budget");
    db.Transaction(rates, EncodeDate(2001, 7, 9), 250, false, "Rates");
    db.Transaction(rent, EncodeDate(2002, 1, 5), 1200, false, "January rent");
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    Settings::ReportRealEstateDescription.Set("All Properties", &parameters);
    Settings::ReportShowActual.Set(true, &parameters);
    Settings::ReportShowBudget.Set(true, &parameters);
    // detail chooses the "Detail" type, which lists each transaction under its account, over the
    // summary.
    Settings::ReportType.Set(detail ? "Detail" : "Summary", &parameters);
    return std::make_unique<TrpBudgetVActual>(&parameters);
}

std::unique_ptr<TQuickRep> InvestmentReport(TReportFixture &db, TDataTreeNode &parameters)
{
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    // The salary account gets no transaction, so the "Before Investment Income" line prints blank.
    TPerson *person = db.Person("Jane", db.Account("Salary", db.AccountType("Wages", acIncome)));
    TRealEstate *flat = db.Property("Flat");
    // A 50% share halves every posting: 5,000 rent, 7,000 interest and 400.50 insurance. Cash
    // expenses are then 7,400.50 and the excess 5,000 - 7,400.50 = -2,400.50.
    db.Ownership(flat, person, 50);
    const std::pair<TGLAccount *, double> postings[] = {
        {db.Account("Rent A", db.AccountType("Rent", acIncome)), 10000},
        {db.Account("Loan", db.AccountType("Interest", acExpense)), 14000},
        {db.Account("Cover", db.AccountType("Insurance", acExpense)), 801},
    };
    for (const auto &[account, amount] : postings)
        db.Transaction(account, EncodeDate(2001, 9, 1), amount, false, QString(), flat);
    Settings::ReportPersonId.Set(person->ObjectId(), &parameters);
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    return std::make_unique<TrtInvestSummary>(&parameters);
}

std::unique_ptr<TQuickRep> PropertySchedule(TReportFixture &db, TDataTreeNode &parameters)
{
    TFinancialYear *year = db.Year(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30));
    TGLAccount *rent = db.Account("Rent Received", db.AccountType("Rent", acIncome));
    TGLAccount *rates = db.Account("Council Rates", db.AccountType("Property", acExpense));
    TGLAccount *garage = db.Account("Garage", db.AccountType("Misc", acExpense));
    TPerson *person = db.Person("Jane", nullptr);
    TRealEstate *flat = db.Property("Flat");
    // At 60%, rent of 5,000 gives 3,000 and rates of 1,234.56 give 740.736, printed 740.74. Net is
    // 3,765.44 whole and 3,000 - 740.74 = 2,259.26 as the share; the garage's 100 shows as -60 off
    // the schedule.
    db.Ownership(flat, person, 60);
    db.Transaction(rent, EncodeDate(2024, 5, 1), 5000, false, QString(), flat);
    db.Transaction(rates, EncodeDate(2024, 5, 1), 1234.56, false, QString(), flat);
    db.Transaction(garage, EncodeDate(2024, 5, 1), 100, false, QString(), flat);
    Settings::ReportPersonId.Set(person->ObjectId(), &parameters);
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    return std::make_unique<TrtPropertySchedule>(&parameters);
}

} // namespace

// Registers the column types so the data rows can carry the report maker and the expected cells.
Q_DECLARE_METATYPE(TMakeReport)
Q_DECLARE_METATYPE(std::vector<TExpected>)

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void exportsReadBack_data();
    void exportsReadBack();
    void textsNeverBecomeFormulas_data();
    void textsNeverBecomeFormulas();
    void textLongerThanACellIsCutVisibly();
};

void TestReportExport::exportsReadBack_data()
{
    QTest::addColumn<TMakeReport>("make");
    QTest::addColumn<std::vector<TExpected>>("expected");
    // Rows that are totals with a SUM formula.
    QTest::addColumn<QList<QStringList>>("sums");
    // Totals that stand as figures: they hold more than the rows printed,
    // or are no sum.
    QTest::addColumn<QList<QStringList>>("figures");

    // A type outside the report's pattern counts in Total Income but prints
    // no line: that total stays a figure.
    const QString rent = QStringLiteral("Rent \"A\", Café");
    // Difference is budget less actual: rent 0 - 600 = -600, and food's sub total 250 +
    // 1,234,567.89 = 1,234,817.89 against a budget of 300. The excess is 1,000 - 1,234,817.89 =
    // -1,233,817.89.
    QTest::newRow("budget") << TMakeReport(BudgetReport)
                            << std::vector<TExpected>{
                                   {{"Income", "Income Rent", rent}, "Actual", "600.00"},
                                   {{"Income", "Income Rent", rent}, "Difference", "-600.00"},
                                   {{"Income", "Total Income"}, "Actual", "1000.00"},
                                   {{"Expenses", "Expense Food", "Groceries"}, "Budget", "300.00"},
                                   {{"Expenses", "Expense Food", "Bakery"}, "Actual", "1234567.89"},
                                   {{"Expenses", "Expense Food", "Sub Total"}, "Actual", "1234817.89"},
                                   {{"Expenses", "Total Expenses"}, "Difference", "-1234517.89"},
                                   {{"", "Excess / (Shortfall)"}, "Actual", "-1233817.89"},
                                   {{"", "Excess / (Shortfall)"}, "Difference", ""},
                               }
                            << QList<QStringList>{{"Expenses", "Expense Food", "Sub Total"}, {"Expenses", "Total Expenses"}}
                            << QList<QStringList>{{"Income", "Total Income"}, {"", "Excess / (Shortfall)"}};
    // Both kinds print in two parts of six months; the table has each line
    // once with all twelve months.
    QTest::newRow("budget-vs-actual") << TMakeReport([](TReportFixture &db, TDataTreeNode &parameters) {
        // A month with no amount is blank on the rent line but 0.00 on Total Income.
        return BudgetVActualReport(db, parameters, false);
    }) << std::vector<TExpected>{
        {{"Income", "Rent"}, "Jul-01 Actual", "1000.00"},
        {{"Income", "Rent"}, "Jul-01 Budget", "900.00"},
        {{"Income", "Rent"}, "Aug-01 Actual", ""},
        {{"Income", "Rent"}, "Jan-02 Actual", "1200.00"},
        {{"Income", "Total Income"}, "Aug-01 Actual", "0.00"},
        {{"Income", "Total Income"}, "Jan-02 Actual", "1200.00"},
        {{"", "Total"}, "Jul-01 Actual", "750.00"},
    } << QList<QStringList>{{"Income", "Total Income"}, {"Expenses", "Total Expenses"}}
      << QList<QStringList>{{"", "Total"}};
    // In detail the second part's transactions come in under their account.
    QTest::newRow("budget-vs-actual detail") << TMakeReport([](TReportFixture &db, TDataTreeNode &parameters) {
        // Detail rows have four text columns, ending with account and then date plus description.
        // The type's own row has blank figures, and each transaction's amount appears only under
        // its own month.
        return BudgetVActualReport(db, parameters, true);
    }) << std::vector<TExpected>{
        {{"Income", "Rent", "", ""}, "Jul-01 Actual", ""},
        {{"Income", "Rent", "Rent A", "03/07/01 July rent"}, "Jul-01 Actual", "1000.00"},
        {{"Income", "Rent", "Rent A", "05/01/02 January rent"}, "Jan-02 Actual", "1200.00"},
        {{"Income", "Rent", "Rent A", "05/01/02 January rent"}, "Jul-01 Actual", ""},
        {{"Income", "Total Income"}, "Jan-02 Actual", "1200.00"},
    } << QList<QStringList>{{"Income", "Total Income"}, {"Expenses", "Total Expenses"}}
      << QList<QStringList>{{"", "Total"}};
    // Half of rent 10,000, interest 14,000 and insurance 801 (400.50).
    QTest::newRow("investment") << TMakeReport(InvestmentReport)
                                << std::vector<TExpected>{
                                       {{"Flat", "Income", "Rent"}, "Actual Amount", "5000.00"},
                                       {{"Flat", "Cash Expenses", "Insurance"}, "Actual Amount", "400.50"},
                                       {{"Flat", "Cash Expenses", "Total"}, "Actual Amount", "7400.50"},
                                       {{"Flat", "Property Excess/Deficit"}, "Actual Amount", "-2400.50"},
                                       {{"Income and Tax Summary", "After Investment Income", "Total Property Excess/Deficit"},
                                        "Actual Amount", "-2400.50"},
                                       {{"Income and Tax Summary", "Before Investment Income"}, "Actual Amount", ""},
                                   }
                                << QList<QStringList>{{"Flat", "Income", "Total"},
                                                      {"Flat", "Cash Expenses", "Total"},
                                                      {"Income and Tax Summary", "After Investment Income",
                                                       "Total Property Excess/Deficit"}}
                                << QList<QStringList>{{"Flat", "Property Excess/Deficit"}};
    // Jane owns 60%; the garage has no schedule label.
    QTest::newRow("property schedule")
        << TMakeReport(PropertySchedule)
        << std::vector<TExpected>{
               {{"Flat", "Income", "Gross rent"}, "Owner's Share", "3000.00"},
               {{"Flat", "Deductions", "Council rates"}, "Whole Property", "1234.56"},
               {{"Flat", "Deductions", "Total deductions"}, "Owner's Share", "740.74"},
               {{"Flat", "Net rent"}, "Whole Property", "3765.44"},
               {{"Flat", "Not on the schedule (not in the totals)", "Garage"}, "Owner's Share", "-60.00"},
               {{"", "Net rent of all properties for Jane Citizen"}, "Whole Property", ""},
               {{"", "Net rent of all properties for Jane Citizen"}, "Owner's Share", "2259.26"},
           }
        << QList<QStringList>{{"Flat", "Deductions", "Total deductions"}, {"", "Net rent of all properties for Jane Citizen"}}
        << QList<QStringList>{{"Flat", "Net rent"}};
}

void TestReportExport::exportsReadBack()
{
    QFETCH(TMakeReport, make);
    QFETCH(std::vector<TExpected>, expected);
    QFETCH(QList<QStringList>, sums);
    QFETCH(QList<QStringList>, figures);

    TReportFixture db;
    TDataTreeNode parameters("Report");
    const std::unique_ptr<TQuickRep> report = make(db, parameters);
    // Prepare builds the pages, and with them the table taken from the page set.
    report->Prepare();
    const TReportTable &table = report->PageSet()->Table();
    QVERIFY(!table.IsEmpty());
    QTemporaryDir folder;
    const TExported exported = Export(table, folder);
    const QString xlsxFile = exported.XlsxFile;

    // The CSV: exactly the table, heading row first.
    const QByteArray bytes = exported.Csv;
    // Every record, the last one too, ends with CR LF.
    QVERIFY(bytes.endsWith("\r\n"));
    const QVector<QStringList> records = ReadCsvTable(QString::fromUtf8(bytes), ',').Rows;
    // Records() holds the heading row first, then a row per printed line, so the CSV read back
    // must equal it record for record.
    QCOMPARE(QList<QStringList>(records.begin(), records.end()), table.Records());
    const QStringList headings = records.first();
    const int texts = int(table.TextHeadings.size());
    // Returns the first data row whose leading text cells match, or -1. Row 0, the headings, is
    // never matched.
    const auto rowOf = [&records, texts](const QStringList &rowTexts) {
        for (int row = 1; row < records.size(); ++row) {
            QStringList padded = rowTexts;
            while (padded.size() < texts)
                padded << QString();
            if (records.at(row).mid(0, texts) == padded)
                return row;
        }
        return -1;
    };
    for (const TExpected &cell : expected) {
        const int row = rowOf(cell.Texts);
        QVERIFY2(row > 0, qPrintable(cell.Texts.join('|')));
        const int column = int(headings.indexOf(cell.Heading));
        // indexOf gives -1 for an unknown heading, which fails here just as a text heading does.
        QVERIFY2(column >= texts, qPrintable(cell.Heading));
        QCOMPARE(records.at(row).at(column), cell.Value);
    }

    // The XLSX: the same headings, texts and numbers; the totals named
    // sum with formulas that give their figures, the others do not.
    const TSheet sheet = ReadSheet(xlsxFile);
    QVERIFY(!sheet.empty());
    for (int row = 0; row < records.size(); ++row) {
        for (int column = 0; column < records.at(row).size(); ++column) {
            const QString text = records.at(row).at(column);
            const auto found = sheet.find(Reference(column, row));
            // A cell the sheet lacks reads as an empty TCell, matching an empty CSV text.
            const TCell cell = found == sheet.end() ? TCell() : found->second;
            // The heading row and the text columns must match as text. Every other cell holds a
            // number exactly when the CSV has text there.
            if (row == 0 || column < texts) {
                QCOMPARE(cell.Text, text);
                continue;
            }
            QCOMPARE(cell.Number.has_value(), !text.isEmpty());
            if (cell.Number)
                QCOMPARE(PlainAmount(*cell.Number), text);
            if (!cell.Formula.isEmpty())
                QCOMPARE(PlainAmount(EvaluateSum(sheet, cell.Formula)), text);
        }
    }
    // True when any amount cell of the row holds a formula. A row not found gives false, since the
    // loop runs only while row > 0.
    const auto hasFormula = [&](const QStringList &rowTexts) {
        const int row = rowOf(rowTexts);
        for (int column = texts; row > 0 && column < headings.size(); ++column) {
            const auto found = sheet.find(Reference(column, row));
            if (found != sheet.end() && !found->second.Formula.isEmpty())
                return true;
        }
        return false;
    };
    for (const QStringList &total : sums)
        QVERIFY2(hasFormula(total), qPrintable(total.join('|')));
    // A figure must still be a row of the table, so a row the report no longer prints fails here
    // rather than passing as formula-free.
    for (const QStringList &total : figures) {
        QVERIFY2(rowOf(total) > 0, qPrintable(total.join('|')));
        QVERIFY2(!hasFormula(total), qPrintable(total.join('|')));
    }
    const QByteArray sheetXml = ZipEntry(xlsxFile, "xl/worksheets/sheet1.xml");
    // Besides the frozen heading row, column widths, the number format and a sheet named after the
    // table must all be written.
    QVERIFY(sheetXml.contains("<pane ySplit=\"1\""));
    QVERIFY(sheetXml.contains("state=\"frozen\""));
    QVERIFY(sheetXml.contains("<col "));
    QVERIFY(ZipEntry(xlsxFile, "xl/styles.xml").contains("formatCode=\"#,##0.00;(#,##0.00)\""));
    QVERIFY(ZipEntry(xlsxFile, "xl/workbook.xml").contains(("name=\"" + table.Name + "\"").toUtf8()));

    // Every amount is one the pages print.
    const QStringList printed = AllTexts(*report->PageSet());
    // Each non-empty amount of the table, formatted with the default currency format, must appear
    // among the page texts.
    const QString picture = QLatin1String(Settings::DefaultCurrencyFormat);
    for (const TReportTableRow &row : table.Rows)
        for (const TReportAmount &amount : row.Amounts)
            if (amount)
                QVERIFY2(printed.contains(FormatFloat(picture, *amount)),
                         qPrintable(row.Texts.join('|') + ": " + FormatFloat(picture, *amount)));
}

// Names a user typed that a spreadsheet would run: in the CSV they get a
// leading apostrophe and stay text, the numbers beside them stay numbers;
// in the XLSX they are text cells as typed.
void TestReportExport::textsNeverBecomeFormulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("csvText");
    QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\",\"y\")" << "'=HYPERLINK(\"http://x\",\"y\")";
    QTest::newRow("command") << "+cmd|' /C calc'!A0" << "'+cmd|' /C calc'!A0";
    QTest::newRow("at") << "@SUM(1+1)" << "'@SUM(1+1)";
    // A leading minus followed by more than a number is prefixed, while the last row's "-12.50"
    // reads as a plain number and is written unchanged.
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    // A leading tab or carriage return before '=' is prefixed too.
    QTest::newRow("tab") << "\t=1+1" << "'\t=1+1";
    QTest::newRow("carriage return") << "\r=1+1" << "'\r=1+1";
    QTest::newRow("plain") << "Rent = income" << "Rent = income";
    QTest::newRow("negative number as text") << "-12.50" << "-12.50";
}

void TestReportExport::textsNeverBecomeFormulas()
{
    QFETCH(QString, name);
    QFETCH(QString, csvText);
    QTemporaryDir folder;
    // A negative amount beside the name shows that the apostrophe leaves the amount column alone.
    const TExported exported = Export(AccountTable({{name, -1234.5}}), folder);
    const QVector<QStringList> records = ReadCsvTable(QString::fromUtf8(exported.Csv), ',').Rows;
    // value(1) gives an empty list when the row is missing, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(records.value(1), (QStringList{csvText, "-1234.50"}));

    const TSheet sheet = ReadSheet(exported.XlsxFile);
    // at throws when A2 is absent, which ends the test.
    QCOMPARE(sheet.at("A2").Text, name);
    QVERIFY(sheet.at("A2").Formula.isEmpty());
    QCOMPARE(sheet.at("B2").Number, std::optional<double>(-1234.5));
}

// Excel's cells hold 32,767 characters: a longer name is written cut to
// that, with a mark that says so and without half of a character outside
// the Basic Multilingual Plane; the rest of the sheet is complete.
void TestReportExport::textLongerThanACellIsCutVisibly()
{
    // The character outside the Basic Multilingual Plane takes two UTF-16 units. The 30-character
    // mark leaves room for 32,737 units of the name, and the 32,737th is that character's first
    // half, so it is dropped: the cell holds 32,736 x's plus the mark, 32,766 in all.
    const QString name = QString(32736, 'x') + QString::fromUtf8("\U0001F600") + QString(7000, 'y');
    QTemporaryDir folder;
    const TSheet sheet = ReadSheet(Export(AccountTable({{name, 5}, {"Rent", 7}}), folder).XlsxFile);
    QCOMPARE(sheet.at("A2").Text, QString(32736, 'x') + "... [cut to 32,767 characters]");
    // The amount and the next row are still written after the cut.
    QCOMPARE(sheet.at("B2").Number, std::optional<double>(5));
    QCOMPARE(sheet.at("A3").Text, QString("Rent"));
}

QTEST_MAIN(TestReportExport)
#include "tst_ReportExport.moc"
