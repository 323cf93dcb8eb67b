// What a bank statement file holds once read, whatever its format: one line
// per transaction with its date, description and signed amount (deposits
// positive, withdrawals negative), and the bank's own transaction id and
// account where the format has them. A line that could not be read keeps its line number
// and the reason, so the user sees what was left out and why.
#pragma once

#include "foundation/DateTime.h"
#include "foundation/Errors.h"

#include <QString>
#include <QVector>

struct TStatementLine
{
    int LineNumber = 0; // where the record starts in the file, from 1
    TDateTime Date = 0; // a whole day
    QString Description; // its white space simplified, as QString::simplified leaves it
    double Amount = 0;
    QString FitId;      // OFX only
    // The bank account the line belongs to, where the file names it (OFX:
    // "BANKID/ACCTID" of a bank account, a card's ACCTID); a FITID is unique
    // only within it.
    QString Account;
    QString Error;      // empty for a line that was read

    bool IsReadable() const { return Error.isEmpty(); }
};

using TStatementLines = QVector<TStatementLine>;

enum class TDateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// A file that is no statement of the chosen format (empty, binary, too large).
class EStatementError : public EQuenbyError
{
public:
    explicit EStatementError(const QString &message) : EQuenbyError(message) {}
};
