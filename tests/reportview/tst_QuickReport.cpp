// The band engine: what lands on which page and where, in which order the
// callbacks run, and the controls' items, read from the page model.
#include "SampleReport.h"

#include "foundation/Errors.h"
#include "reportview/PieLayout.h"
#include "reportview/ReportRenderer.h"

#include <QtTest>

namespace {

// Returns the first text item whose text equals the string exactly, or nullptr when none does, so
// QVERIFY(FindText(...)) checks that a text is present before a test reads its rectangle.
const TQRTextItem *FindText(const TQRPage &page, const QString &text)
{
    for (const TQRItem &item : page.Items) {
        if (const auto *found = std::get_if<TQRTextItem>(&item); found && found->Text == text)
            return found;
    }
    return nullptr;
}

// Copies out, in page order, every item holding the requested alternative of the TQRItem variant
// and skips all other kinds, so an empty result means the page has no item of that kind.
template <typename Item> std::vector<Item> ItemsOf(const TQRPage &page)
{
    std::vector<Item> items;
    for (const TQRItem &item : page.Items) {
        if (const auto *found = std::get_if<Item>(&item))
            items.push_back(*found);
    }
    return items;
}

// Joins the texts of every page in page order, so order checks can run across page breaks.
QStringList AllTexts(const TQRPageSet &pages)
{
    QStringList texts;
    for (const TQRPage &page : pages.Pages())
        texts << page.Texts();
    return texts;
}

// A label printing its band's name, 5 mm high at the band's top.
TQRLabel *Name(TQRBand *band, const QString &text)
{
    // The text is fixed, so the label shows the same words each time the band prints, and a test
    // can find where the band landed by those words.
    return band->AddLabel(QRectF(0, 0, 50, 5), text);
}

// Records numbered from 0 printed as prefix + number; `count` of them.
TQRLabel *Numbered(TQRBand *band, const QString &prefix, const int *record)
{
    // The label starts without text and gets its value at print time, so the caller's NeedData
    // must store the current record before the band prints, and the integer must outlive Prepare.
    TQRLabel *label = band->AddLabel(QRectF(0, 0, 50, 5));
    // The value is read from *record when the label prints: with prefix "R" and *record 7 the
    // label prints "R7".
    label->OnPrint = [prefix, record](TQRLabel &, QString &value) { value = prefix + QString::number(*record); };
    return label;
}

// Margins of 10 mm and a 10 mm page footer: bands fit from 10 to 277 mm.
void FrameReport(TQuickRep &report)
{
    report.Margins = QMarginsF(10, 10, 10, 10);
    // The footer's label lets tests find where the footer lands on each page, which is 277 mm with
    // these margins.
    Name(report.AddPageFooter(10), QStringLiteral("footer"));
}

} // namespace

// Most slots build a report, run Prepare and read the resulting TQRPageSet; the last two slots
// call the pie helpers directly.
class TestQuickReport : public QObject
{
    Q_OBJECT

private slots:
    void sampleStatementOnTwoPages();
    void bandsBreakToNewPageWhenFull();
    void forcedNewPageSkipsEmptyPage();
    void titleOnFirstPageHeaderOnEvery();
    void vetoedBandLeavesOutChildren();
    void subDetailsNestInPrintingOrder();
    // QtTest runs each test that has a matching _data slot once for every row added there, and the
    // test reads that row's columns with QFETCH.
    void emptySubDetailHeaderAndFooter_data();
    void emptySubDetailHeaderAndFooter();
    void masterWithoutRecords_data();
    void masterWithoutRecords();
    void productionRunsAgainFromTheStart();
    void closingThePreviewStopsProduction();
    void callbackErrorEndsProduction();
    void controlItems();
    void pieMarksShowShares();
    void thinSliceMarksDoNotOverlap();
    void wholeCircleSliceHasNoSeam();
};

void TestQuickReport::sampleStatementOnTwoPages()
{
    // With argument 6 the statement is expected to fill two A4 portrait pages: the title, the
    // picture and the income lines on page one, and the expenses and the pie on page two.
    TSampleReport report(6);
    report.Prepare();
    const TQRPageSet &pages = *report.PageSet();
    QCOMPARE(pages.PageCount(), 2);
    QCOMPARE(pages.Status(), TQRStatus::Finished);
    QCOMPARE(pages.Title(), report.ReportTitle);
    QCOMPARE(pages.Master(), &report);

    const TQRPage &first = pages.Page(0);
    const TQRPage &second = pages.Page(1);
    QCOMPARE(first.Size, A4Portrait);
    QCOMPARE(first.Texts().first(), report.ReportTitle);
    QVERIFY(!second.Texts().contains(report.ReportTitle));
    QCOMPARE(ItemsOf<TQRImageItem>(first).size(), size_t(1));
    QVERIFY(ItemsOf<TQRImageItem>(second).empty());
    QVERIFY(first.Texts().contains(QStringLiteral("Total Income")));
    QVERIFY(first.Texts().contains(QStringLiteral("Wages account 1")));
    QVERIFY(FindText(first, QStringLiteral("2,400.00")));
    QVERIFY(second.Texts().contains(QStringLiteral("Total Expenses")));
    QCOMPARE(ItemsOf<TQRPieItem>(first).size(), size_t(0));
    QCOMPARE(ItemsOf<TQRPieItem>(second).size(), size_t(1));

    // Every account once, in order, and nothing but the footer below the
    // room left for it.
    const QStringList texts = AllTexts(pages);
    // Only texts containing " account " are kept, so totals and headings are not counted; their
    // order is the order AllTexts gives.
    QStringList accounts;
    for (const QString &text : texts) {
        if (text.contains(QLatin1String(" account ")))
            accounts << text;
    }
    QCOMPARE(accounts.size(), 6 * 6);
    QCOMPARE(accounts.first(), QStringLiteral("Wages account 1"));
    QCOMPARE(accounts.last(), QStringLiteral("Insurance account 6"));
    // 297 − 12.7 − 9 = 275.3 mm. Every text starting at or below this line must be a footer text
    // at 278.3 mm, and every other text must end above it.
    const double footerTop = 297 - 12.7 - 9;
    for (int p = 0; p < 2; ++p) {
        const TQRTextItem *number = FindText(pages.Page(p), QStringLiteral("Page %1").arg(p + 1));
        QVERIFY(number);
        QCOMPARE(number->Rect.top(), footerTop + 3);
        QCOMPARE(number->Font.PointSize, 8.0);
        QCOMPARE(number->Flags, int(Qt::AlignRight));
        for (const TQRTextItem &text : ItemsOf<TQRTextItem>(pages.Page(p))) {
            // A text that starts at footerTop or lower counts as footer text; any other text must
            // end by footerTop, so that no band runs into the room kept for the footer.
            if (text.Rect.top() >= footerTop)
                QVERIFY2(text.Rect.top() == footerTop + 3, qPrintable(text.Text));
            else
                QVERIFY2(text.Rect.bottom() <= footerTop, qPrintable(text.Text));
        }
    }
}

void TestQuickReport::bandsBreakToNewPageWhenFull()
{
    TQuickRep report;
    FrameReport(report);
    int record = 0;
    // NeedData gets the record index, counting from 0, stores it for the Numbered label and
    // returns whether that record exists; r < 20 gives records 0 to 19.
    report.NeedData = [&record](int r) { record = r; return r < 20; };
    Numbered(report.AddDetail(30), QStringLiteral("R"), &record);
    report.Prepare();

    // Eight 30 mm bands fit between 10 and 277 mm; the ninth starts a page.
    const TQRPageSet &pages = *report.PageSet();
    // The pages hold R0–R7, R8–R15 and R16–R19. R7 starts at 10 + 7 × 30 = 220 mm, and R19, the
    // fourth band on page three, starts at 10 + 3 × 30 = 100 mm.
    QCOMPARE(pages.PageCount(), 3);
    QCOMPARE(FindText(pages.Page(0), QStringLiteral("R7"))->Rect.top(), 220.0);
    QVERIFY(!FindText(pages.Page(0), QStringLiteral("R8")));
    QCOMPARE(FindText(pages.Page(1), QStringLiteral("R8"))->Rect.top(), 10.0);
    QCOMPARE(FindText(pages.Page(2), QStringLiteral("R19"))->Rect.top(), 100.0);
    for (const TQRPage &page : pages.Pages())
        QCOMPARE(FindText(page, QStringLiteral("footer"))->Rect.top(), 277.0);
    // The label at x 0 in its band lands on the 10 mm left margin.
    QCOMPARE(FindText(pages.Page(0), QStringLiteral("R0"))->Rect.left(), 10.0);
}

void TestQuickReport::forcedNewPageSkipsEmptyPage()
{
    TQuickRep report;
    FrameReport(report);
    Name(report.AddPageHeader(8), QStringLiteral("header"));
    int record = 0;
    report.NeedData = [&record](int r) { record = r; return r < 3; };
    TQRBand *detail = report.AddDetail(5);
    // Each record starts a page, but the first record is already on a new page and adds no empty
    // page before it, so three records make three pages, not four.
    detail->ForceNewPage = true;
    Numbered(detail, QStringLiteral("Pass "), &record);
    Name(report.AddSummary(5), QStringLiteral("summary"));
    report.Prepare();

    const TQRPageSet &pages = *report.PageSet();
    QCOMPARE(pages.PageCount(), 3);
    QCOMPARE(pages.Page(0).Texts(), (QStringList{"header", "Pass 0", "footer"}));
    // The summary follows the last record on the same page instead of starting a page of its own.
    QCOMPARE(pages.Page(2).Texts(), (QStringList{"header", "Pass 2", "summary", "footer"}));
    // On a page started by a record, the record follows the 8 mm header: 10 + 8 = 18 mm.
    QCOMPARE(FindText(pages.Page(1), QStringLiteral("Pass 1"))->Rect.top(), 18.0);
}

void TestQuickReport::titleOnFirstPageHeaderOnEvery()
{
    TQuickRep report;
    FrameReport(report);
    Name(report.AddTitle(20), QStringLiteral("title"));
    TQRBand *header = report.AddPageHeader(10);
    int headers = 0;
    // The same counter feeds the header's Numbered label, and the first header reads "header 1",
    // so BeforePrint runs before the label takes its value.
    header->BeforePrint = [&headers](bool &) { ++headers; };
    Numbered(header, QStringLiteral("header "), &headers);
    report.NeedData = [](int r) { return r < 30; };
    report.AddDetail(20);
    report.Prepare();

    const TQRPageSet &pages = *report.PageSet();
    QVERIFY(pages.PageCount() > 2);
    QCOMPARE(headers, pages.PageCount());
    QCOMPARE(pages.Page(0).Texts().mid(0, 2), (QStringList{"title", "header 1"}));
    // On page one the header follows the 20 mm title, at 10 + 20 = 30 mm; on later pages it starts
    // at the top margin.
    QCOMPARE(FindText(pages.Page(0), QStringLiteral("header 1"))->Rect.top(), 30.0);
    QCOMPARE(pages.Page(1).Texts().first(), QStringLiteral("header 2"));
    QCOMPARE(FindText(pages.Page(1), QStringLiteral("header 2"))->Rect.top(), 10.0);
}

void TestQuickReport::vetoedBandLeavesOutChildren()
{
    TQuickRep report;
    int record = 0;
    QList<bool> afterPrint;
    report.NeedData = [&record](int r) { record = r; return r < 4; };
    TQRBand *detail = report.AddDetail(5);
    Numbered(detail, QStringLiteral("R"), &record);
    // Odd records are vetoed, and the veto also leaves out the band's child, whose label shows the
    // same record number.
    detail->BeforePrint = [&record](bool &print) { print = record % 2 == 0; };
    // AfterPrint runs for every record, vetoed or not, and receives whether the band printed: true
    // for R0 and R2, false for R1 and R3.
    detail->AfterPrint = [&afterPrint](bool printed) { afterPrint << printed; };
    Numbered(detail->AddChild(5), QStringLiteral("child of R"), &record);
    report.Prepare();

    QCOMPARE(report.PageSet()->Page(0).Texts(), (QStringList{"R0", "child of R0", "R2", "child of R2"}));
    QCOMPARE(afterPrint, (QList<bool>{true, false, true, false}));
    // A left-out band takes no room.
    QCOMPARE(FindText(report.PageSet()->Page(0), QStringLiteral("R2"))->Rect.top(), 12.7 + 10);
}

void TestQuickReport::subDetailsNestInPrintingOrder()
{
    TQuickRep report;
    int master = 0, outer = 0, inner = 0;
    report.NeedData = [&master](int r) { master = r; return r < 2; };
    Numbered(report.AddDetail(5), QStringLiteral("M"), &master);
    TQRSubDetail *a = report.AddSubDetail(5);
    a->NeedData = [&outer](int r) { outer = r; return r < 2; };
    Numbered(a, QStringLiteral("A"), &outer);
    Name(a->AddHeader(5), QStringLiteral("A header"));
    Name(a->AddFooter(5), QStringLiteral("A footer"));
    TQRSubDetail *b = a->AddSubDetail(5);
    // The lambda captures outer by reference, so B runs up to A's current record: A0 gets B0, and
    // A1 gets B0 and B1.
    b->NeedData = [&inner, &outer](int r) { inner = r; return r <= outer; };
    Numbered(b, QStringLiteral("B"), &inner);
    Name(b->AddFooter(5), QStringLiteral("B footer"));
    TQRSubDetail *c = report.AddSubDetail(5);
    c->NeedData = [](int r) { return r < 1; };
    Name(c, QStringLiteral("C"));
    Name(report.AddSummary(5), QStringLiteral("summary"));
    report.Prepare();

    // A's header prints before A0 and its footer after the last A record, B's footer closes each
    // run of B, and C prints once. The whole block repeats for each master record, and the summary
    // comes last.
    const QStringList once{"A header", "A0", "B0", "B footer", "A1", "B0", "B1", "B footer", "A footer", "C"};
    QCOMPARE(report.PageSet()->Page(0).Texts(),
             QStringList{"M0"} + once + QStringList{"M1"} + once + QStringList{"summary"});
}

void TestQuickReport::emptySubDetailHeaderAndFooter_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("printed") << true << QStringList{"header", "footer", "after"};
    QTest::newRow("left out") << false << QStringList{"after"};
}

void TestQuickReport::emptySubDetailHeaderAndFooter()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(QStringList, expected);
    TQuickRep report;
    TQRSubDetail *lines = report.AddSubDetail(5);
    // NeedData reports no records, so the "line" band never prints. PrintIfEmpty decides whether
    // the header and footer print anyway, and the next sub-detail prints in both cases.
    lines->NeedData = [](int) { return false; };
    lines->PrintIfEmpty = printIfEmpty;
    Name(lines, QStringLiteral("line"));
    Name(lines->AddHeader(5), QStringLiteral("header"));
    Name(lines->AddFooter(5), QStringLiteral("footer"));
    Name(report.AddSubDetail(5), QStringLiteral("after"));
    report.Prepare();
    QCOMPARE(report.PageSet()->Page(0).Texts(), expected);
}

void TestQuickReport::masterWithoutRecords_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<QStringList>("expected");
    // With PrintIfEmpty set, the detail and its sub-detail print once even though NeedData reports
    // no record; the title and summary print in both rows, all on one page.
    QTest::newRow("printed once") << true << QStringList{"title", "detail", "sub", "summary"};
    QTest::newRow("left out") << false << QStringList{"title", "summary"};
}

void TestQuickReport::masterWithoutRecords()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(QStringList, expected);
    TQuickRep report;
    report.PrintIfEmpty = printIfEmpty;
    report.NeedData = [](int) { return false; };
    Name(report.AddTitle(5), QStringLiteral("title"));
    Name(report.AddDetail(5), QStringLiteral("detail"));
    Name(report.AddSubDetail(5), QStringLiteral("sub"));
    Name(report.AddSummary(5), QStringLiteral("summary"));
    report.Prepare();
    QCOMPARE(report.PageSet()->PageCount(), 1);
    QCOMPARE(report.PageSet()->Page(0).Texts(), expected);
}

void TestQuickReport::productionRunsAgainFromTheStart()
{
    TSampleReport report(6);
    report.Prepare();
    const std::vector<TQRPage> first = report.PageSet()->Pages();
    int resets = 0;
    // The connection is made to the page set from the first run, and the signal fires once during
    // the second Prepare, so that same page set is reset and filled again. first holds its own
    // vector of pages, so it survives the reset.
    report.PageSet()->connect(report.PageSet(), &TQRPageSet::pagesReset, [&resets] { ++resets; });
    report.Prepare();
    QCOMPARE(resets, 1);
    QCOMPARE(report.PageSet()->PageCount(), 2);
    // The same totals and page numbers; only the print date may differ.
    for (int p = 0; p < 2; ++p) {
        QStringList again = report.PageSet()->Page(p).Texts();
        QStringList before = first[size_t(p)].Texts();
        // The print date is the third text from the end of each page; it is dropped from both
        // lists, and the remaining texts must match exactly.
        again.removeAt(again.size() - 3);
        before.removeAt(before.size() - 3);
        QCOMPARE(again, before);
    }
}

void TestQuickReport::closingThePreviewStopsProduction()
{
    TQuickRep report;
    // At record 100 the callback closes the preview while production is running; without that,
    // NeedData would go on to 10000 records of 50 mm each, far more than 21 pages.
    report.NeedData = [&report](int r) {
        if (r == 100)
            report.PageSet()->NotifyPreviewClosed();
        return r < 10000;
    };
    report.AddDetail(50);
    int summaries = 0;
    report.AddSummary(5)->BeforePrint = [&summaries](bool &) { ++summaries; };
    report.Prepare();
    // Production that was stopped ends at Ready, not Finished, and never reaches the summary.
    QCOMPARE(report.PageSet()->Status(), TQRStatus::Ready);
    QVERIFY(report.PageSet()->PageCount() <= 21);
    QCOMPARE(summaries, 0);
}

void TestQuickReport::callbackErrorEndsProduction()
{
    TQuickRep report;
    // Records 0 to 2 are accepted and then the callback throws. Prepare lets the same exception
    // type out and leaves the page set at Ready.
    report.NeedData = [](int r) {
        if (r == 3)
            throw EFileError(QStringLiteral("no data"));
        return true;
    };
    QVERIFY_THROWS_EXCEPTION(EFileError, report.Prepare());
    QCOMPARE(report.PageSet()->Status(), TQRStatus::Ready);
}

void TestQuickReport::controlItems()
{
    TQuickRep report;
    report.Landscape = true;
    report.Margins = QMarginsF(20, 10, 10, 10);
    report.ReportTitle = QStringLiteral("Statement");
    // The label sets no font of its own, yet its text comes out bold, following this report font.
    report.Font = TQRFont{QStringLiteral("Arial"), 10, true};
    TQRBand *band = report.AddDetail(40);
    // The label sits at (5, 2) in its band and is moved by the 20 mm left and 10 mm top margins to
    // (25, 12); its "\r\n" comes out as a single "\n".
    TQRLabel *label = band->AddLabel(QRectF(5, 2, 40, 10), QStringLiteral("Actual\r\nJuly"));
    label->Frame = true;
    label->WordWrap = true;
    label->Alignment = Qt::AlignRight | Qt::AlignTop;
    TQRLabel *empty = band->AddLabel(QRectF(0, 0, 10, 5), QStringLiteral("shown?"));
    // The value is cleared at print time, so this label adds no text item; the disabled label
    // below adds none either.
    empty->OnPrint = [](TQRLabel &, QString &value) { value.clear(); };
    band->AddLabel(QRectF(0, 0, 10, 5), QStringLiteral("disabled"))->Enabled = false;
    // Text becomes a prefix to the report title, giving "Title: Statement".
    band->AddSysData(QRectF(0, 12, 50, 5), TQRSysDataKind::ReportTitle)->Text = QStringLiteral("Title: ");
    band->AddSysData(QRectF(0, 17, 50, 5), TQRSysDataKind::PrintDate)->DatePicture = QStringLiteral("yyyy");
    // A rule at y 25 from x 0, 100 mm long, becomes a line from (20, 35) to (120, 35).
    band->AddRule(0, 25, 100)->PenWidth = 0.5;
    // The vertical line runs down the middle of its 4 mm wide rectangle: x = 20 + 100 + 2 = 122,
    // from y 10 to 40.
    band->AddShape(QRectF(100, 0, 4, 30), TQRShapeKind::VerticalLine);
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The 200 × 100 picture keeps its 2 : 1 shape in the 40 × 40 box, so it is drawn 40 × 20 at
    // the box's top left, (130, 10). With Center it moves down by (40 − 20) / 2, to (180, 20).
    band->AddImage(QRectF(110, 0, 40, 40), picture);
    band->AddImage(QRectF(160, 0, 40, 40), picture)->Center = true;
    report.Prepare();

    const TQRPage &page = report.PageSet()->Page(0);
    QCOMPARE(page.Size, A4Landscape);
    QCOMPARE(page.Texts(), (QStringList{"Actual\nJuly", "Title: Statement", QString::number(QDate::currentDate().year())}));
    const TQRTextItem &text = *FindText(page, QStringLiteral("Actual\nJuly"));
    QCOMPARE(text.Rect, QRectF(25, 12, 40, 10));
    QCOMPARE(text.Flags, int(Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap));
    QVERIFY(text.Font.Bold);
    // The frame becomes a rectangle item on the label's own rectangle.
    QCOMPARE(ItemsOf<TQRRectItem>(page).front().Rect, text.Rect);
    const auto lines = ItemsOf<TQRLineItem>(page);
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines[0].From, QPointF(20, 35));
    QCOMPARE(lines[0].To, QPointF(120, 35));
    QCOMPARE(lines[0].Width, 0.5);
    QCOMPARE(lines[1].From, QPointF(122, 10));
    QCOMPARE(lines[1].To, QPointF(122, 40));
    const auto images = ItemsOf<TQRImageItem>(page);
    QCOMPARE(images[0].Rect, QRectF(130, 10, 40, 20));
    QCOMPARE(images[1].Rect, QRectF(180, 20, 40, 20));
}

void TestQuickReport::pieMarksShowShares()
{
    TQuickRep report;
    TQRPieChart *chart = report.AddSummary(80)->AddPieChart(QRectF(0, 0, 120, 80));
    chart->Title = QStringLiteral("Repayment/Expense Summary (Actual)");
    // Slices given no colour get a colour picked for them, and the third slice keeps its own. Each
    // label gains its share of the total: 60 of 60 + 25 + 15 = 100 reads "60%".
    chart->AddSlice(QStringLiteral("Rent ($1200)"), 60);
    chart->AddSlice(QStringLiteral("Tax Saving ($500)"), 25);
    chart->AddSlice(QStringLiteral("Owner ($300)"), 15, 0xff00ff00);
    report.Prepare();

    const auto pies = ItemsOf<TQRPieItem>(report.PageSet()->Page(0));
    QCOMPARE(pies.size(), size_t(1));
    const TQRPieItem &pie = pies.front();
    QCOMPARE(pie.Title, chart->Title);
    QCOMPARE(pie.Slices.size(), size_t(3));
    QCOMPARE(pie.Slices[0].Label, QStringLiteral("Rent ($1200) 60%"));
    QCOMPARE(pie.Slices[1].Label, QStringLiteral("Tax Saving ($500) 25%"));
    QCOMPARE(pie.Slices[2].Color, QRgb(0xff00ff00));
    QVERIFY(pie.Slices[0].Color != pie.Slices[1].Color);
    QCOMPARE(pie.Slices[1].Value, 25.0);
}

// Rent of 522,552 against a tax saving of 2,360 and an owner's 900: the
// two thin slices' marks sit side by side at the top of the pie and would
// cover each other; each keeps its side and none overlaps another.
void TestQuickReport::thinSliceMarksDoNotOverlap()
{
    const QRectF circle(50, 50, 60, 60);
    const std::vector<double> shares{99.4, 0.45, 0.15};
    std::vector<double> middles;
    // Angles are in degrees, start at 90 (twelve o'clock) and decrease by 3.6 per percent. Rent's
    // middle is 90 − 178.92 = −88.92, near six; the thin slices' middles are −268.65 and −269.73,
    // which are 91.35 and 90.27, just left of twelve.
    double start = 90;
    for (double share : shares) {
        middles.push_back(start - share * 3.6 / 2);
        start -= share * 3.6;
    }
    const std::vector<QSizeF> sizes(3, QSizeF(30, 5));
    // PlacePieMarks returns one box for each middle, in the same order as the middles.
    const std::vector<QRectF> boxes = PlacePieMarks(circle, middles, sizes, 4, 2);
    QCOMPARE(boxes.size(), size_t(3));
    for (size_t a = 0; a < boxes.size(); ++a) {
        // Moving a mark aside must not change its size.
        QCOMPARE(boxes[a].size(), sizes[a]);
        for (size_t b = a + 1; b < boxes.size(); ++b)
            QVERIFY2(!boxes[a].intersects(boxes[b]), qPrintable(QStringLiteral("marks %1 and %2").arg(a).arg(b)));
    }
    // Clockwise from twelve o'clock: the big slice's middle is at six, the
    // thin ones end just left of twelve.
    QVERIFY(boxes[0].left() > circle.center().x());
    // The circle's centre x is 80, directly below twelve o'clock.
    QVERIFY(boxes[1].right() < circle.center().x());
    QVERIFY(boxes[2].right() < circle.center().x());
}

// A slice of a part of the circle runs from its centre; a slice of all of
// it (one figure alone) is the circle, with no line from the centre.
void TestQuickReport::wholeCircleSliceHasNoSeam()
{
    const QRectF circle(50, 50, 60, 60);
    // The slice starts at 90 degrees and counts as touching the centre if any element of its path
    // lies exactly at (80, 80).
    const auto touchesCentre = [&circle](double span) {
        const QPainterPath path = SlicePath(circle, TPieSliceShape{90, span, QRBlack});
        for (int index = 0; index < path.elementCount(); ++index)
            if (QPointF(path.elementAt(index)) == circle.center())
                return true;
        return false;
    };
    QVERIFY(touchesCentre(90));
    QVERIFY(touchesCentre(359));
    // A span of 359 degrees still runs from the centre; only a full 360 gives the bare circle.
    QVERIFY(!touchesCentre(360));
}

// QTEST_MAIN supplies main() and runs the private slots in the order they are declared; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestQuickReport)
#include "tst_QuickReport.moc"
