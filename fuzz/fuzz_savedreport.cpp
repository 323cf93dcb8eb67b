// Feeds arbitrary bytes to the saved-report reader. Input that starts like
// a saved report goes through the whole reader (header, inflating, pages);
// anything else straight to the page reader, so the fuzzer reaches it
// without forging compressed streams. Whatever the input, reading must end
// in pages or an EFileError; pages that were read must write and read back
// to the same pages.
#include "foundation/Errors.h"
#include "reportview/SavedReport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Damaged pictures make the PNG reader warn on every run; the warnings are
// expected here and would only slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<TQRPage> pages;
    try {
        pages = bytes.startsWith("\x89QRP") ? DecodeSavedReport(bytes) : DecodeSavedReportBody(bytes);
    } catch (const EFileError &) {
        return 0;
    }
    if (!(DecodeSavedReport(EncodeSavedReport(pages)) == pages))
        std::abort();
    return 0;
}
