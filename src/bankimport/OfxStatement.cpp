// OFX statements through libofx, see the header.
#include "bankimport/OfxStatement.h"

#include <libofx/libofx.h>

#include <QDateTime>
#include <QFile>

#include <memory>

namespace {

struct TOfxReading
{
    TStatementLines Lines;
    bool SawStatement = false;
};

int AddTransaction(const OfxTransactionData data, void *reading)
{
    auto *r = static_cast<TOfxReading *>(reading);
    TStatementLine line;
    line.LineNumber = int(r->Lines.size()) + 1;
    const QString name = data.name_valid ? QString::fromUtf8(data.name).simplified() : QString();
    const QString memo = data.memo_valid ? QString::fromUtf8(data.memo).simplified() : QString();
    line.Description = name.isEmpty() ? memo : name;
    if (data.fi_id_valid)
        line.FitId = QString::fromUtf8(data.fi_id);
    if (!data.date_posted_valid)
        line.Error = QStringLiteral("The date is missing");
    else if (!data.amount_valid)
        line.Error = QStringLiteral("The amount is missing");
    else {
        // libofx gives the posting moment in UTC; banks post at noon when
        // they give a day only, so the UTC day is the bank's day.
        line.Date = ToDateTime(QDateTime::fromSecsSinceEpoch(data.date_posted, Qt::UTC).date());
        line.Amount = data.amount;
    }
    r->Lines.append(line);
    return 0;
}

int NoteStatement(const OfxStatementData, void *reading)
{
    static_cast<TOfxReading *>(reading)->SawStatement = true;
    return 0;
}

int NoteAccount(const OfxAccountData, void *reading)
{
    static_cast<TOfxReading *>(reading)->SawStatement = true;
    return 0;
}

} // namespace

TStatementLines ReadOfxStatement(const QString &path)
{
    if (!QFile::exists(path))
        throw EStatementError(QStringLiteral("Could not read \"%1\": the file does not exist.").arg(path));
    // libofx reports every step on the console unless told otherwise.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = false;
    const std::unique_ptr<void, int (*)(LibofxContextPtr)> context(libofx_get_new_context(), libofx_free_context);
    TOfxReading reading;
    ofx_set_transaction_cb(context.get(), AddTransaction, &reading);
    ofx_set_statement_cb(context.get(), NoteStatement, &reading);
    ofx_set_account_cb(context.get(), NoteAccount, &reading);
    libofx_proc_file(context.get(), QFile::encodeName(path).constData(), OFX);
    if (!reading.SawStatement && reading.Lines.isEmpty())
        throw EStatementError(QStringLiteral("\"%1\" holds no OFX bank statement.").arg(path));
    return reading.Lines;
}
