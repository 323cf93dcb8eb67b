// What a long report costs: a 200-page report, each page a block of 38
// lines of a description and three amounts under a pie chart of four
// slices, with a page header and footer. Measured: producing the pages,
// saving them as a saved report, loading that file, and writing the PDF.
// The counters give the sizes of both files and their ratio. Then the PDF
// set against the saved report for the same pages, at 789 and 1,000 pages
// of a detail report's shape (landscape, the logo in the page header, 38
// lines of a description and twelve amounts): the goals are the PDF within
// 1.5 times the saved report's time, and 1,000 pages under 2 s.
#include "foundation/NumberFormat.h"
#include "reportview/QuickReport.h"
#include "reportview/ReportRenderer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int PageCount = 200;
constexpr int LinesPerPage = 38;
const QString Money = QStringLiteral("#,###,###,##0.00;(#,###,###,##0.00)");

// One detail per page (forced onto its own page) with the chart, and the
// lines as its sub-detail.
class TLongReport : public TQuickRep
{
public:
    TLongReport()
    {
        ReportTitle = QStringLiteral("Transactions 2024-25");
        TQRBand *header = AddPageHeader(10);
        header->AddSysData(QRectF(0, 0, UsableWidth(), 6), TQRSysDataKind::ReportTitle)->Font.Bold = true;
        header->AddRule(0, 8, UsableWidth());
        NeedData = [this](int record) { m_page = record; return record < PageCount; };
        TQRBand *detail = AddDetail(62);
        detail->ForceNewPage = true;
        TQRPieChart *chart = detail->AddPieChart(QRectF(0, 0, UsableWidth(), 60));
        chart->Title = QStringLiteral("Expenses by kind");
        detail->BeforePrint = [this, chart](bool &) {
            chart->Clear();
            chart->AddSlice(QStringLiteral("Household"), 40 + m_page % 7);
            chart->AddSlice(QStringLiteral("Property"), 25);
            chart->AddSlice(QStringLiteral("Motor"), 20);
            chart->AddSlice(QStringLiteral("Insurance"), 15);
        };
        TQRSubDetail *lines = AddSubDetail(5);
        lines->NeedData = [this](int record) { m_line = record; return record < LinesPerPage; };
        lines->AddLabel(QRectF(0, 0, 90, 5))->OnPrint = [this](TQRLabel &, QString &value) {
            value = QStringLiteral("Transaction %1 of page %2").arg(m_line + 1).arg(m_page + 1);
        };
        for (int column = 0; column < 3; ++column) {
            TQRLabel *amount = lines->AddLabel(QRectF(95 + column * 30, 0, 28, 5));
            amount->Alignment = Qt::AlignRight | Qt::AlignTop;
            amount->OnPrint = [this, column](TQRLabel &, QString &value) {
                value = FormatFloat(Money, (m_page * LinesPerPage + m_line) * 13.37 * (column + 1) - 500);
            };
        }
        TQRBand *footer = AddPageFooter(8);
        footer->AddRule(0, 1, UsableWidth());
        footer->AddSysData(QRectF(0, 2, 60, 5), TQRSysDataKind::PrintDate);
        TQRSysData *number = footer->AddSysData(QRectF(UsableWidth() - 30, 2, 30, 5), TQRSysDataKind::PageNumber);
        number->Text = QStringLiteral("Page ");
        number->Alignment = Qt::AlignRight | Qt::AlignTop;
    }

private:
    int m_page = 0;
    int m_line = 0;
};

// Pages shaped as the budget-versus-actual detail report prints them.
class TDetailReport : public TQuickRep
{
public:
    explicit TDetailReport(int pageCount)
    {
        ReportTitle = QStringLiteral("Sample Household All Properties 2020 - 2021");
        Landscape = true;
        Font = TQRFont{QStringLiteral("Arial"), 8};
        const double width = UsableWidth();
        const double columnWidth = (width - 68) / 12;
        TQRBand *header = AddPageHeader(27);
        header->AddImage(QRectF(0, 0, 14, 14), Logo());
        header->AddSysData(QRectF(16, 3, width - 32, 7), TQRSysDataKind::ReportTitle)->Font.Bold = true;
        for (int column = 0; column < 12; ++column)
            header->AddLabel(QRectF(68 + column * columnWidth, 16, columnWidth - 0.5, 8.5),
                             QStringLiteral("Actual\nJul-20"))->Font.Bold = true;
        header->AddRule(0, 26, width);
        const int lines = pageCount * 33; // a page holds 33
        NeedData = [this, lines](int record) {
            m_line = record;
            return record < lines;
        };
        TQRBand *detail = AddDetail(4.5);
        detail->AddLabel(QRectF(0, 0, 68, 4.5))->OnPrint = [this](TQRLabel &, QString &value) {
            value = QStringLiteral("    - %1/03/21 Groceries - Woolworths").arg(m_line % 28 + 1, 2, 10, QLatin1Char('0'));
        };
        for (int column = 0; column < 12; ++column) {
            TQRLabel *amount = detail->AddLabel(QRectF(68 + column * columnWidth, 0, columnWidth - 0.5, 4.5));
            amount->Alignment = Qt::AlignRight | Qt::AlignTop;
            amount->OnPrint = [this, column](TQRLabel &, QString &value) {
                value = FormatFloat(Money, (m_line * 12 + column) * 1.37);
            };
        }
        TQRBand *footer = AddPageFooter(8);
        footer->AddRule(0, 1, width);
        footer->AddSysData(QRectF(0, 2.5, 40, 4.5), TQRSysDataKind::PrintDate);
        footer->AddSysData(QRectF(width - 40, 2.5, 40, 4.5), TQRSysDataKind::PageNumber)->Text = QStringLiteral("Page ");
    }

private:
    static QImage Logo()
    {
        QImage image(160, 160, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setBrush(QColor(0x1f, 0x3f, 0x66));
        painter.drawEllipse(10, 10, 140, 140);
        return image;
    }

    int m_line = 0;
};

// A produced report with its files in a temporary folder.
struct TFixture
{
    QTemporaryDir Folder;
    TLongReport Report;
    QString Saved = Folder.filePath(QStringLiteral("long.QRP"));
    QString Pdf = Folder.filePath(QStringLiteral("long.pdf"));

    TFixture()
    {
        Report.Prepare();
        Report.PageSet()->SaveToFile(Saved);
        ExportPdf(*Report.PageSet(), Pdf);
    }

    void SetSizes(benchmark::State &state) const
    {
        const double saved = double(QFileInfo(Saved).size());
        const double pdf = double(QFileInfo(Pdf).size());
        state.counters["qrp_bytes"] = saved;
        state.counters["pdf_bytes"] = pdf;
        state.counters["qrp_per_pdf"] = saved / pdf;
        state.counters["pages"] = Report.PageSet()->PageCount();
    }
};

TFixture &Fixture()
{
    static TFixture fixture;
    return fixture;
}

void BM_ProducePages(benchmark::State &state)
{
    TLongReport report;
    for (auto _ : state)
        report.Prepare();
    state.counters["pages"] = report.PageSet()->PageCount();
}

void BM_SaveReportFile(benchmark::State &state)
{
    Fixture();
    for (auto _ : state)
        Fixture().Report.PageSet()->SaveToFile(Fixture().Saved);
    Fixture().SetSizes(state);
}

void BM_LoadReportFile(benchmark::State &state)
{
    TQRPageSet pages;
    Fixture();
    for (auto _ : state)
        pages.LoadFromFile(Fixture().Saved);
    state.counters["pages"] = pages.PageCount();
}

void BM_WritePdf(benchmark::State &state)
{
    Fixture();
    for (auto _ : state)
        ExportPdf(*Fixture().Report.PageSet(), Fixture().Pdf);
    Fixture().SetSizes(state);
}

// range(0): pages. The saved report is timed first, then the PDF in the loop.
void BM_PdfAgainstSavedReport(benchmark::State &state)
{
    QTemporaryDir folder;
    TDetailReport report(int(state.range(0)));
    report.Prepare();
    const TQRPageSet &pages = *report.PageSet();
    QElapsedTimer timer;
    timer.start();
    pages.SaveToFile(folder.filePath(QStringLiteral("detail.QRP")));
    const double save = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    for (auto _ : state)
        ExportPdf(pages, folder.filePath(QStringLiteral("detail.pdf")));
    const double pdf = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["pages"] = pages.PageCount();
    state.counters["save ms"] = save;
    state.counters["pdf ms"] = pdf;
    state.counters["x save"] = pdf / save;
}

} // namespace

BENCHMARK(BM_ProducePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReportFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReportFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfAgainstSavedReport)->Arg(789)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The PDF writer needs the font database of a GUI application; no screen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
