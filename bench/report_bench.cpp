// What a long report costs: a 200-page report, each page a block of 38
// lines of a description and three amounts under a pie chart of four
// slices, with a page header and footer. Measured: producing the pages,
// saving them as a saved report, loading that file, and writing the PDF.
// The counters give the sizes of both files and their ratio.
#include "foundation/NumberFormat.h"
#include "reportview/QuickReport.h"
#include "reportview/ReportRenderer.h"

#include <QFileInfo>
#include <QGuiApplication>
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

} // namespace

BENCHMARK(BM_ProducePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReportFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReportFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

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
