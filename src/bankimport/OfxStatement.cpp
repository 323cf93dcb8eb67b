// OFX statements through libofx, see the header.
#include "bankimport/OfxStatement.h"

#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"

#include <libofx/libofx.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <memory>

namespace {

// What libofx gives for each transaction of a bank or card statement.
struct TOfxReading
{
    // Filled in the order libofx reports transactions. ReadOfxStatement later pairs them, index by
    // index, with what ScanTransactions finds in the text.
    TStatementLines Lines;
    // Set by the statement and the account callbacks. It separates a statement with no
    // transactions from a file that holds no statement at all.
    bool SawStatement = false;
};

// libofx calls this once per transaction with the TOfxReading that ReadWithLibofx registered. Only
// the description and FITID are taken here; the date and amount come from the text through
// CheckValues.
int AddTransaction(const OfxTransactionData data, void *reading)
{
    // Trades of an investment statement are no bank lines.
    if (data.invtransactiontype_valid)
        return 0;
    TStatementLine line;
    const QString name = data.name_valid ? QString::fromUtf8(data.name).simplified() : QString();
    const QString memo = data.memo_valid ? QString::fromUtf8(data.memo).simplified() : QString();
    // A name of "  ACME  Ltd " becomes "ACME Ltd". An empty or absent name falls back to the memo,
    // and with neither the description is empty.
    line.Description = name.isEmpty() ? memo : name;
    if (data.fi_id_valid)
        line.FitId = QString::fromUtf8(data.fi_id);
    static_cast<TOfxReading *>(reading)->Lines.append(line);
    return 0;
}

// An account block alone also sets the flag (see NoteAccount).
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

TOfxReading ReadWithLibofx(const QByteArray &bytes)
{
    // QTemporaryFile replaces the XXXXXX with a unique name and removes the file when copy is
    // destroyed, which happens when this function returns or throws.
    QTemporaryFile copy(QDir(QDir::tempPath()).filePath(QStringLiteral("quenby-statement-XXXXXX.ofx")));
    // A short write or failed flush is also an error, so libofx never reads a partial copy.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        throw EStatementError(QStringLiteral("Could not read the statement: %1").arg(copy.errorString()));
    // Closing keeps the file on disk so libofx can open it by name.
    copy.close();
    // libofx reports every step on the console unless told otherwise.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = false;
    // libofx_free_context is the deleter, so the context is freed on every way out of the
    // function.
    const std::unique_ptr<void, int (*)(LibofxContextPtr)> context(libofx_get_new_context(), libofx_free_context);
    TOfxReading reading;
    // reading is a local that outlives libofx_proc_file, the only call that runs the callbacks.
    ofx_set_transaction_cb(context.get(), AddTransaction, &reading);
    ofx_set_statement_cb(context.get(), NoteStatement, &reading);
    ofx_set_account_cb(context.get(), NoteAccount, &reading);
    // OFX names the format explicitly instead of letting libofx detect it. encodeName gives the
    // name in the platform's file-name encoding.
    libofx_proc_file(context.get(), QFile::encodeName(copy.fileName()).constData(), OFX);
    return reading;
}

// A bank or card transaction as the text writes it: where it starts, the
// text of its date and amount, and its statement's account.
struct TRawTransaction
{
    // The line of the file where the STMTTRN tag stands, counting from 1.
    int LineNumber = 0;
    // The flags are set when the tag is present, even if its value is empty. CheckValues reports
    // both cases as missing.
    bool HasDate = false, HasAmount = false;
    QString Date, Amount, Account;
};

// The transactions libofx reports, in the same order: each STMTTRN outside
// investment statements, whether the file is SGML (elements left open) or
// XML.
QVector<TRawTransaction> ScanTransactions(const QString &text)
{
    QVector<TRawTransaction> found;
    TRawTransaction current;
    // inAccount holds from an account-from tag until the next transaction or the block's end.
    // inInvestment holds between <INVSTMTRS> and </INVSTMTRS>.
    bool inTransaction = false, inAccount = false, inInvestment = false;
    QString bankId, accountId, account;
    int line = 1;
    // Position up to which newlines are already counted, so each stretch of text is counted only
    // once.
    qsizetype counted = 0;
    // Appends only while a transaction is open. An SGML STMTTRN that is never closed is ended by
    // the next one, and a closed one is not added twice.
    const auto finish = [&] {
        if (inTransaction)
            found.append(current);
        inTransaction = false;
    };
    // Walks from tag to tag. A tag's value is the text up to the next '<', so
    // "<TRNAMT>-12.50\n<FITID>" gives tag TRNAMT and value "-12.50".
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), at + 1);
        if (close < 0)
            break;
        const qsizetype next = text.indexOf(QLatin1Char('<'), close + 1);
        const QString tag = text.mid(at + 1, close - at - 1).trimmed().toUpper();
        const QString value = text.mid(close + 1, (next < 0 ? text.size() : next) - close - 1).trimmed();
        if (tag == QLatin1String("STMTTRN") && !inInvestment) {
            finish();
            // Example: with three newlines between the last counted position and this tag, line
            // goes from 1 to 4.
            line += int(QStringView(text).mid(counted, at - counted).count(QLatin1Char('\n')));
            counted = at;
            current = TRawTransaction();
            current.LineNumber = line;
            // Each transaction takes the account of the latest account block before it.
            current.Account = account;
            inTransaction = true;
            inAccount = false;
        } else if (tag == QLatin1String("/STMTTRN")) {
            finish();
        } else if (inTransaction && tag == QLatin1String("DTPOSTED")) {
            current.HasDate = true;
            current.Date = value;
        } else if (inTransaction && tag == QLatin1String("TRNAMT")) {
            current.HasAmount = true;
            current.Amount = value;
        } else if (tag == QLatin1String("BANKACCTFROM") || tag == QLatin1String("CCACCTFROM")) {
            inAccount = true;
            bankId.clear();
            accountId.clear();
            account.clear();
        } else if (inAccount && (tag == QLatin1String("BANKID") || tag == QLatin1String("ACCTID"))) {
            (tag == QLatin1String("BANKID") ? bankId : accountId) = value;
            // BANKID 123 and ACCTID 456 give "123/456"; ACCTID 456 alone gives "456". It is
            // rebuilt on each id, so either order gives the same result.
            account = bankId.isEmpty() ? accountId : bankId + QLatin1Char('/') + accountId;
        } else if (tag.endsWith(QLatin1String("ACCTFROM")) || tag == QLatin1String("BANKTRANLIST")) {
            inAccount = false;
        } else if (tag == QLatin1String("INVSTMTRS") || tag == QLatin1String("/INVSTMTRS")) {
            // Transactions inside an investment statement are skipped here, as AddTransaction
            // skips them, so both counts stay equal.
            inInvestment = !tag.startsWith(QLatin1Char('/'));
        }
        at = next;
    }
    // A last transaction left open by SGML is still kept.
    finish();
    return found;
}

// The date is checked first. When it fails, the amount is not parsed and only the date's reason is
// kept in Error.
void CheckValues(const TRawTransaction &raw, TStatementLine &line)
{
    try {
        if (!raw.HasDate || raw.Date.isEmpty())
            throw EConvertError(QStringLiteral("The date is missing"));
        line.Date = ParseOfxDate(raw.Date);
        if (!raw.HasAmount || raw.Amount.isEmpty())
            throw EConvertError(QStringLiteral("The amount is missing"));
        line.Amount = ParseOfxAmount(raw.Amount);
    } catch (const EConvertError &error) {
        line.Error = error.message();
    }
}

class TOfxReader : public TStatementReader
{
public:
    QString Name() const override { return QStringLiteral("OFX statement"); }
    TStatementMapping Mapping() const override { return TStatementMapping::None; }
    // Looks only at the first 1024 characters, trimmed, and compares without case.
    bool Detects(const QString &start) const override
    {
        const QString head = start.left(1024).trimmed();
        return head.startsWith(QLatin1String("OFXHEADER"), Qt::CaseInsensitive) ||
               head.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive) ||
               head.contains(QLatin1String("<OFX>"), Qt::CaseInsensitive);
    }
    void Open(TStatementFile &file, const QByteArray &bytes) const override
    {
        // libofx gets the raw bytes, while the scan reads the file's UTF-8 text.
        file.Lines = ReadOfxStatement(bytes, QString::fromUtf8(file.Utf8));
    }
    void Read(const TStatementFile &file, const TCsvLayout &, TLineTarget &target) const override
    {
        AddLines(file.Lines, target);
    }
    // There is no mapping to remember (Mapping is None).
    void Remember(TStatementFile &, const TCsvLayout &) const override {}
};

} // namespace

TStatementLines ReadOfxStatement(const QByteArray &bytes, const QString &text)
{
    TOfxReading reading = ReadWithLibofx(bytes);
    const QVector<TRawTransaction> raw = ScanTransactions(text);
    // Raised only when libofx saw no statement and neither side found a transaction.
    if (!reading.SawStatement && reading.Lines.isEmpty() && raw.isEmpty())
        throw EStatementError(QStringLiteral("The file holds no OFX bank statement."));
    // The lines are paired by index, so a different count would attach dates and amounts to the
    // wrong transactions.
    if (reading.Lines.size() != raw.size())
        throw EStatementError(QStringLiteral("The file's transactions cannot all be read: "
                                             "it is damaged or no OFX bank statement."));
    // A statement that was seen but has no transactions.
    if (raw.isEmpty())
        throw EStatementError(QStringLiteral("The file holds no transactions."));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        TStatementLine &line = reading.Lines[i];
        line.LineNumber = raw[i].LineNumber;
        line.Account = raw[i].Account;
        CheckValues(raw[i], line);
    }
    return reading.Lines;
}

TDateTime ParseOfxDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:(\\d{2})(\\d{2})(\\d{2})?(?:\\.\\d+)?)?\\s*(?:\\[[^\\]]*\\])?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = form.match(trimmed);
    // An unmatched group captures an empty string, which toInt turns into 0, so a date alone
    // passes the time bounds.
    const auto part = [&match](int n) { return match.captured(n).toInt(); };
    if (!match.hasMatch() || part(4) > 23 || part(5) > 59 || part(6) > 60)
        throw EConvertError(QStringLiteral("\"%1\" is not a date").arg(trimmed));
    return StatementDay(part(1), part(2), part(3), trimmed);
}

double ParseOfxAmount(const QString &text)
{
    // Accepts "-12.50", "+3", "12." and ",5". Rejects "$120", "1,234.50" (two marks) and
    // exponents.
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        throw EConvertError(trimmed.isEmpty() ? QStringLiteral("The amount is missing")
                                              : QStringLiteral("\"%1\" is not an amount").arg(trimmed));
    // A comma in the text makes it the decimal mark, so "12,50" reads as 12.5.
    return ParseStatementAmount(trimmed, trimmed.contains(QLatin1Char(',')));
}

const TStatementReader &OfxStatementReader()
{
    // A function-local static, built once on first use and shared by every caller.
    static const TOfxReader reader;
    return reader;
}
