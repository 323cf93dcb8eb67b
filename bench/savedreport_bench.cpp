// What the largest saved report a reader accepts costs to view: a file at
// the limits (every page full of text items, the body just under its
// largest size) is loaded and each page drawn as the preview draws it. The
// counter peak_rss_mb is the process's highest memory use, which must stay
// under 200 MB; the file is written by a child process so that building
// its pages does not count.
#include "reportview/ReportRenderer.h"
#include "reportview/SavedReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Pages = 38; // with 20,000 items each the body is about 63 MiB

void WriteLargestFile(const QString &fileName)
{
    std::vector<TQRPage> pages(Pages);
    for (int p = 0; p < Pages; ++p)
        for (int i = 0; i < MaxSavedReportItemsPerPage; ++i) {
            TQRTextItem text;
            text.Rect = QRectF(10 + i % 5 * 38, 10 + i / 100 % 277, 36, 4);
            text.Text = QStringLiteral("%1 item %2").arg(p).arg(i, 8, 10, QLatin1Char('0'));
            pages[size_t(p)].Items.push_back(std::move(text));
        }
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(EncodeSavedReport(pages));
}

const QString &LargestFile()
{
    static QTemporaryDir folder;
    static const QString fileName = [] {
        const QString name = folder.filePath(QStringLiteral("largest.QRP"));
        if (const pid_t child = fork(); child == 0) {
            WriteLargestFile(name);
            _exit(0);
        } else {
            waitpid(child, nullptr, 0);
        }
        return name;
    }();
    return fileName;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void BM_ViewLargestReport(benchmark::State &state)
{
    const QString &fileName = LargestFile();
    int pageCount = 0;
    for (auto _ : state) {
        TQRPageSet pages;
        pages.LoadFromFile(fileName);
        pageCount = pages.PageCount();
        for (int index = 0; index < pageCount; ++index)
            benchmark::DoNotOptimize(RenderPageImage(pages.Page(index), 96));
    }
    state.counters["pages"] = pageCount;
    state.counters["file_mb"] = double(QFile(fileName).size()) / (1024 * 1024);
    state.counters["peak_rss_mb"] = PeakMegabytes();
}

} // namespace

BENCHMARK(BM_ViewLargestReport)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LargestFile(); // forked while the process has one thread
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
