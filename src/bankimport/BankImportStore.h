// What the statement import keeps in the database, and how a statement's
// lines meet what is already there. Three tables of the import's own, made
// when first needed (tables of the business classes are never altered):
//   "BankImportRule"  - description contains Text (letter case ignored):
//                       post to an account, with a property or none;
//   "BankImportBatch" - one row per import, newest last;
//   "BankImportLine"  - the transactions a batch made, with their FITIDs and
//                       the bank account each FITID belongs to.
// Every value reaches SQL through bound parameters.
//
// A statement amount is signed (deposits positive); a transaction holds the
// amount the user would have typed: positive on an income or liability
// account for money in, positive on an expense or asset account for money
// out. A line whose sign goes against its account (a refund on an expense
// account) is stored negative.
#pragma once

#include "bankimport/Statement.h"
#include "domain/BusObj.h"

#include <QHash>
#include <QVector>

#include <array>
#include <optional>

class TProgressReporter;
struct TCsvLayout;
struct TStatementFile;

struct TImportRule
{
    int RuleId = 0; // 0: not stored yet
    QString Text;
    int AccountId = 0;
    int RealEstateId = 0; // 0: no property
};

// An account the transaction window offers: active and, while the option
// "TransactionSubaccountsOnly" is on, without sub-accounts.
struct TOfferedAccount
{
    int AccountId = 0;
    QString FullName;
    TGLBaseType BaseType = acExpense;
};

enum class TSuggestion { None, Rule, LastUsed, User };

// A statement line with what the import will do with it.
struct TImportLine
{
    TStatementLine Line;
    int AccountId = 0;
    int RealEstateId = 0;
    TSuggestion Suggestion = TSuggestion::None;
    bool Duplicate = false;
    bool Ticked = false;
};

using TImportLines = QVector<TImportLine>;

// The file's lines under the layout as import lines with nothing chosen
// yet, each made in place.
TImportLines ReadImportLines(const TStatementFile &file, const TCsvLayout &layout);

namespace BankImport {

void CreateTables();
// By account full name; empty without accounts.
QVector<TOfferedAccount> OfferedAccounts();
// Active properties by description: identity and description.
QVector<QPair<int, QString>> OfferedProperties();

// Rules in the order they are tried: the longest text first, then the newest.
QVector<TImportRule> LoadRules();
// Inserts a rule with RuleId 0 (and sets it), updates one stored. An empty
// text raises EQuenbyError.
void SaveRule(TImportRule &rule);
void DeleteRule(int ruleId);
// The rule list's SELECT text (ObjectId, Text, FullName, Property), empty
// before the first rule; and one rule by identity (RuleId 0 when none).
QString RuleListSql();
TImportRule LoadRule(int ruleId);

// The amount a transaction on an account of the base type stores for a
// signed statement amount.
double TransactionAmount(double statementAmount, TGLBaseType baseType);

// Stores every ticked line that has an account as an actual transaction, in
// one database transaction, and records them as a new batch (none when no
// line is stored); the object-update event is the caller's. Returns how
// many were stored.
int StoreLines(const TImportLines &lines, const QString &fileName, TProgressReporter *progress);
// The file name and line count of the newest batch; empty name and 0 when
// there is none.
QPair<QString, int> LastBatch();
// Whether the undo history's next step to undo is a statement import, and
// what to tell the user when not.
bool LastImportIsUndoable();
extern const QString LaterChangesFirst;
// Undoes the newest statement import through the undo history, which takes
// away exactly what it stored; returns how many transactions went. 0 without
// a batch; EQuenbyError when a later change is still to be undone first,
// or when the history refuses (see TJournal::Undo).
int UndoLastImport();

} // namespace BankImport

// Suggests accounts and finds duplicates for statement lines, from what the
// database holds when it is made: the rules, the account last used for each
// description, the stored actual transactions and the FITIDs imported. A
// line is a duplicate of a stored transaction of the same day, signed amount
// and description, or of one imported with the same FITID from the same
// account on the same day with the same amount.
class TImportMatcher
{
public:
    TImportMatcher();

    // Sets each line's account and property (a rule, else the last used for
    // the same description, only where the account is offered), marks
    // duplicates, and ticks the readable lines that are no duplicate and
    // have an account. A stored transaction counts for one line only,
    // whether its FITID or its day, amount and description matched it, so
    // two equal coffees on one day stay two when one is stored; FITIDs are
    // matched first.
    void Match(TImportLines &lines) const;
    // After a new rule: suggests an account only for the readable lines that
    // have none and that the user has not assigned, and ticks those that are
    // no duplicate. Every other line keeps its account, property and tick,
    // so nothing the user chose is undone.
    void FillUnassigned(TImportLines &lines) const;
    // The first rule whose text the description holds, nullptr when none.
    const TImportRule *RuleFor(const QString &description) const;

    // A stored transaction's day, signed amount in cents (as the statement
    // gives it) and description (the number of its simplified text among
    // the stored ones); equal for its duplicate lines.
    struct TDuplicateKey
    {
        qint64 Day;
        qint64 Cents;
        int Description;
        bool operator==(const TDuplicateKey &other) const
        {
            return Day == other.Day && Cents == other.Cents && Description == other.Description;
        }
    };

private:
    struct TChoice
    {
        int AccountId;
        int RealEstateId;
    };

    void ReadStored();
    // Sets the line's suggestion from its description, folded into the
    // buffer (kept from line to line).
    void Suggest(TImportLine &line, QString &buffer) const;
    const TImportRule *RuleForFolded(QStringView folded) const;
    // How many stored transactions have each key, of the days the lines span.
    QHash<TDuplicateKey, int> StoredWithin(const TImportLines &lines) const;
    // The line's key; none when no stored transaction has its description.
    std::optional<TDuplicateKey> KeyOf(const TStatementLine &line) const;

    QVector<TImportRule> m_rules;
    QVector<QString> m_ruleTexts; // folded
    // The rules (ascending) by the first character of their text where it
    // is ASCII, and those starting otherwise, so that a description is
    // scanned once rather than once per rule.
    std::array<QVector<int>, 128> m_rulesByFirst;
    QVector<int> m_otherRules;
    QHash<int, TGLBaseType> m_offered;
    QHash<QString, TChoice> m_lastUsed; // by folded description
    // A transaction imported with a FITID: its statement's account, its day
    // and amount, and its place in m_stored (-1 for a line of the statement
    // being matched).
    struct TImported
    {
        QString Account;
        QString DayAndAmount;
        qsizetype Stored = -1;
    };
    using TFitIds = QHash<QString, QVector<TImported>>;
    // Whether the line is one imported with its FITID before or one earlier
    // in the statement; a stored transaction it matches is taken from both
    // the FITIDs and the unmatched keys.
    bool MatchFitId(const TStatementLine &line, TFitIds &fitIds, QHash<TDuplicateKey, int> &unmatched) const;

    QHash<QString, int> m_descriptions; // simplified -> its number in the keys
    QVector<TDuplicateKey> m_stored; // the stored transactions' keys
    TFitIds m_fitIds;
};

size_t qHash(const TImportMatcher::TDuplicateKey &key, size_t seed = 0);
