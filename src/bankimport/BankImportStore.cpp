// The statement import's tables, rules, matching and batches, see the header.
#include "bankimport/BankImportStore.h"

#include "bankimport/StatementFile.h"
#include "database/ProgressReporter.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Every query in this file goes through the open container's database.
TSqliteDatabase *Database()
{
    return GetObjectContainer()->Database();
}

// A file may lack any of these tables. Most readers here return an empty result when a table is
// missing rather than failing.
bool HasTable(const char *table)
{
    return GetObjectContainer()->TableExists(QLatin1String(table));
}

// Whitespace runs are collapsed and the ends trimmed, then the text is case-folded. For example, "
// Coles   Sydney " becomes "coles sydney".
QString Folded(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// Equal for a stored transaction and a statement line of the same day and
// signed amount (in cents, as the statement gives it).
QString DayAndAmount(TDateTime date, double amount)
{
    // The whole day is the floor of the date, and the amount is rounded to cents. For example,
    // date 43900.75 with amount -12.34 gives "43900|-1234".
    return QString::number(qint64(std::floor(date))) + QLatin1Char('|') + QString::number(std::llround(amount * 100));
}


bool HasColumn(const char *table, const char *column)
{
    const auto statement = Database()->Prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"));
    statement->Bind(1, QString::fromLatin1(table));
    statement->Bind(2, QString::fromLatin1(column));
    return statement->Step();
}

// Raises the engine's page cache while it lives, for runs of many rows.
class TCacheSize
{
public:
    // The current value is read before any change, so the destructor can always write it back.
    // Only runs of more than 10,000 rows raise the cache. A negative cache_size is in KiB, so
    // -131072 gives 128 MiB.
    explicit TCacheSize(int rows) : m_previous(Pragma(QStringLiteral("PRAGMA cache_size")))
    {
        if (rows > 10000)
            Database()->Execute(QStringLiteral("PRAGMA cache_size = -131072"));
    }
    ~TCacheSize()
    {
        // Only a speed setting: a failure here must not hide the run's own.
        try {
            Database()->Execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous));
        } catch (const EQuenbyError &) {
        }
    }

private:
    static qint64 Pragma(const QString &sql)
    {
        const auto statement = Database()->Prepare(sql);
        statement->Step();
        return statement->Value(0).toLongLong();
    }
    // Written back exactly as read, whether it was negative (KiB) or positive (pages).
    qint64 m_previous;
};

} // namespace

// The local target adapts the reader's interface. Reserve sizes the vector, and Add appends a
// TImportLine and hands back only its Line to be filled, so the other fields keep their defaults.
TImportLines ReadImportLines(const TStatementFile &file, const TCsvLayout &layout)
{
    class TImportTarget : public TLineTarget
    {
    public:
        void Reserve(qsizetype lines) override { Lines.reserve(lines); }
        TStatementLine &Add() override { return Lines.emplace_back().Line; }
        TImportLines Lines;
    } target;
    ReadStatementLines(file, layout, target);
    return std::move(target.Lines);
}

namespace BankImport {

// A file that already has BankImportLine only gains the BankAccount column when it lacks it. A
// file without it gets all three tables and the index in one Execute.
void CreateTables()
{
    if (HasTable("BankImportLine")) {
        // Files from before FITIDs were kept per account.
        if (!HasColumn("BankImportLine", "BankAccount"))
            Database()->Execute(
                QStringLiteral("ALTER TABLE BankImportLine ADD COLUMN BankAccount TEXT NOT NULL DEFAULT ''"));
        return;
    }
    Database()->Execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS BankImportRule (RuleId INTEGER PRIMARY KEY, Text TEXT NOT NULL, "
        "GLAccountId INTEGER NOT NULL, RealEstateId INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS BankImportBatch (BatchId INTEGER PRIMARY KEY, FileName TEXT, "
        "ImportedAt DOUBLE, LineCount INTEGER);"
        "CREATE TABLE IF NOT EXISTS BankImportLine (BatchId INTEGER NOT NULL, FinTransId INTEGER NOT NULL, "
        "FitId TEXT NOT NULL DEFAULT '', BankAccount TEXT NOT NULL DEFAULT '');"
        "CREATE INDEX IF NOT EXISTS BankImportLineBatch ON BankImportLine (BatchId);"));
    Database()->ForgetTableNames();
}

// Joins each account to its type and base type. Only active accounts are included, sorted by full
// name. Under the subaccounts-only setting, any account with children is dropped.
QVector<TOfferedAccount> OfferedAccounts()
{
    QVector<TOfferedAccount> accounts;
    if (!HasTable("TGLAccount") || !HasTable("TGLAccountType") || !HasTable("TGLBaseAccountType"))
        return accounts;
    const auto statement = Database()->Prepare(QStringLiteral(
        "SELECT a.ObjectId, a.FullName, b.BaseType FROM TGLAccount a "
        "JOIN TGLAccountType t ON t.ObjectId = a.AccountType_Class_ID "
        "JOIN TGLBaseAccountType b ON b.ObjectId = t.BaseAccountType_Class_ID "
        "WHERE a.Active = 1 ORDER BY a.FullName"));
    const bool leavesOnly = Settings::TransactionSubaccountsOnly.Get();
    while (statement->Step()) {
        const int id = statement->Value(0).toInt();
        if (leavesOnly && AccountHasChildren(id))
            continue;
        accounts.append({id, statement->Value(1).toString(), TGLBaseType(statement->Value(2).toInt())});
    }
    return accounts;
}

QVector<QPair<int, QString>> OfferedProperties()
{
    QVector<QPair<int, QString>> properties;
    if (!HasTable("TRealEstate"))
        return properties;
    const auto statement = Database()->Prepare(
        QStringLiteral("SELECT ObjectId, Description FROM TRealEstate WHERE Active = 1 ORDER BY Description"));
    while (statement->Step())
        properties.append({statement->Value(0).toInt(), statement->Value(1).toString()});
    return properties;
}

// The order matters: longest text first, then the newer rule on equal length. RuleForFolded
// returns the lowest index that matches, which makes this the longest matching rule.
QVector<TImportRule> LoadRules()
{
    QVector<TImportRule> rules;
    if (!HasTable("BankImportRule"))
        return rules;
    const auto statement = Database()->Prepare(QStringLiteral(
        "SELECT RuleId, Text, GLAccountId, RealEstateId FROM BankImportRule ORDER BY length(Text) DESC, RuleId DESC"));
    while (statement->Step())
        rules.append({statement->Value(0).toInt(), statement->Value(1).toString(), statement->Value(2).toInt(),
                      statement->Value(3).toInt()});
    return rules;
}

// Whitespace-only text raises before any table is touched. A positive RuleId updates in place.
// Otherwise the new identity is written back into rule, so saving the same object again updates
// it.
void SaveRule(TImportRule &rule)
{
    if (rule.Text.trimmed().isEmpty())
        throw EQuenbyError(QStringLiteral("A rule needs the text a description contains."));
    CreateTables();
    if (rule.RuleId > 0) {
        Database()->Execute(QStringLiteral("UPDATE BankImportRule SET Text = ?, GLAccountId = ?, RealEstateId = ? WHERE RuleId = ?"),
                 {rule.Text, rule.AccountId, rule.RealEstateId, rule.RuleId});
        return;
    }
    Database()->Execute(QStringLiteral("INSERT INTO BankImportRule (Text, GLAccountId, RealEstateId) VALUES (?, ?, ?)"),
             {rule.Text, rule.AccountId, rule.RealEstateId});
    rule.RuleId = int(Database()->LastInsertId());
}

void DeleteRule(int ruleId)
{
    if (HasTable("BankImportRule"))
        Database()->Execute(QStringLiteral("DELETE FROM BankImportRule WHERE RuleId = ?"), {ruleId});
}

// Income and liability accounts keep the statement's sign, and every other type is negated. For
// example, -50.00 on an expense account gives 50.00. Applied twice it returns the input, so
// ReadStored uses it to turn a stored amount back into the statement's sign.
double TransactionAmount(double statementAmount, TGLBaseType baseType)
{
    return baseType == acIncome || baseType == acLiability ? statementAmount : -statementAmount;
}

// Only lines that are ticked, readable and assigned to a currently offered account are stored.
// They are counted first, so the cache size and the journal step's name use the final count. A
// count of zero returns before any batch row is written.
int StoreLines(const TImportLines &lines, const QString &fileName, TProgressReporter *progress)
{
    CreateTables();
    QHash<int, TGLBaseType> baseTypes;
    for (const TOfferedAccount &account : OfferedAccounts())
        baseTypes.insert(account.AccountId, account.BaseType);
    const auto stored = [&baseTypes](const TImportLine &line) {
        return line.Ticked && line.Line.IsReadable() && baseTypes.contains(line.AccountId);
    };
    const int count = int(std::count_if(lines.begin(), lines.end(), stored));
    if (count == 0)
        return 0;

    TSqlObjectContainer *container = GetObjectContainer();
    // A large statement touches every index of the transactions' table
    // all over; a bigger page cache for the run spares re-reading pages.
    const TCacheSize cache(count);
    // The step is tagged JournalKindStatementImport, the kind that LastImportIsUndoable checks
    // for.
    const TJournalStep step(QStringLiteral("Statement Import (%1 transactions)").arg(count), JournalKindStatementImport);
    TTransactionGuard guard(container);
    Database()->Execute(QStringLiteral("INSERT INTO BankImportBatch (FileName, ImportedAt, LineCount) VALUES (?, ?, ?)"),
             {fileName, Now(), count});
    const qint64 batchId = Database()->LastInsertId();

    // The references are stored objects the transaction only names.
    QObject holder;
    QHash<int, TGLAccount *> accounts;
    QHash<int, TRealEstate *> properties;
    // One object is kept per identity and created on first use, holding only its identity and
    // marked unmodified. Later lines with the same account or property reuse that object.
    const auto referenced = [&holder](auto &known, int id) {
        using T = std::remove_pointer_t<typename std::decay_t<decltype(known)>::mapped_type>;
        T *&object = known[id];
        if (!object) {
            object = new T(&holder);
            object->SetObjectId(id);
            object->SetModified(false);
        }
        return object;
    };
    // One TFinTrans serves every line. Its identity is cleared to 0 before each save, and the
    // identity Save leaves in it is what the BankImportLine row records.
    TFinTrans transaction;
    transaction.SetIsBudget(false);
    int done = 0;
    if (progress)
        progress->Begin(QStringLiteral("Import Bank Statement"), QStringLiteral("Storing %1 transactions").arg(count));
    for (const TImportLine &line : lines) {
        if (!stored(line))
            continue;
        transaction.SetObjectId(0);
        transaction.SetDateTime(std::floor(line.Line.Date));
        transaction.SetDescription(line.Line.Description);
        transaction.SetAmount(TransactionAmount(line.Line.Amount, baseTypes.value(line.AccountId)));
        transaction.SetGLAccount(referenced(accounts, line.AccountId));
        transaction.SetRealEstate(line.RealEstateId > 0 ? referenced(properties, line.RealEstateId) : nullptr);
        container->Save(&transaction);
        Database()->Execute(
            QStringLiteral("INSERT INTO BankImportLine (BatchId, FinTransId, FitId, BankAccount) VALUES (?, ?, ?, ?)"),
            {batchId, transaction.ObjectId(), line.Line.FitId, line.Line.Account});
        ++done;
        // Progress updates every 1,000 lines. For example, 3,000 done of 12,000 reports 25.
        if (progress && done % 1000 == 0)
            progress->SetPercent(done * 100 / count);
    }
    guard.Commit();
    if (progress)
        progress->End();
    return done;
}

// When TRealEstate is missing, the Property column becomes the literal '', so the query keeps the
// same four columns. The LEFT JOINs keep rules whose account or property is no longer stored.
QString RuleListSql()
{
    if (!HasTable("BankImportRule"))
        return QString();
    const QString property = HasTable("TRealEstate") ? QStringLiteral("p.Description") : QStringLiteral("''");
    QString sql = QStringLiteral("SELECT r.RuleId AS ObjectId, r.Text, a.FullName, %1 AS Property "
                                 "FROM BankImportRule r LEFT JOIN TGLAccount a ON a.ObjectId = r.GLAccountId ")
                      .arg(property);
    if (HasTable("TRealEstate"))
        sql += QStringLiteral("LEFT JOIN TRealEstate p ON p.ObjectId = r.RealEstateId ");
    return sql + QStringLiteral("ORDER BY r.Text");
}

// A linear search over all rules. An unknown identity returns a default-constructed rule.
TImportRule LoadRule(int ruleId)
{
    for (const TImportRule &rule : LoadRules())
        if (rule.RuleId == ruleId)
            return rule;
    return {};
}

// The newest batch by identity. An empty pair means no table or no batch.
QPair<QString, int> LastBatch()
{
    if (!HasTable("BankImportBatch"))
        return {};
    const auto statement = Database()->Prepare(
        QStringLiteral("SELECT FileName, LineCount FROM BankImportBatch ORDER BY BatchId DESC LIMIT 1"));
    if (!statement->Step())
        return {};
    return {statement->Value(0).toString(), statement->Value(1).toInt()};
}

const QString LaterChangesFirst = QStringLiteral(
    "The last import can be undone only while it is the last change to the database. Undo the later changes first "
    "(Edit > Undo).");

bool LastImportIsUndoable()
{
    return GetObjectContainer()->Journal()->UndoKind() == JournalKindStatementImport;
}

// Returns 0 when no batch is recorded or no transaction table exists. It raises when a later
// change sits above the import in the journal. The result is the number of rows the undo removed,
// for example 12,000 before and 11,850 after gives 150.
int UndoLastImport()
{
    const QPair<QString, int> batch = LastBatch();
    if ((batch.first.isEmpty() && batch.second == 0) || !HasTable("TFinTrans"))
        return 0;
    if (!LastImportIsUndoable())
        throw EQuenbyError(LaterChangesFirst);
    const auto count = [] {
        const auto statement = Database()->Prepare(QStringLiteral("SELECT count(*) FROM TFinTrans"));
        statement->Step();
        return statement->Value(0).toInt();
    };
    const int before = count();
    GetObjectContainer()->Journal()->Undo();
    return before - count();
}

} // namespace BankImport

// All three fields are hashed, so keys that compare equal hash equally for the QHash counts.
size_t qHash(const TImportMatcher::TDuplicateKey &key, size_t seed)
{
    return qHashMulti(seed, key.Day, key.Cents, key.Description);
}

// Each folded rule text is indexed by its first character. An ASCII start goes into that
// character's bucket. An empty or non-ASCII start (128 marks the empty case) goes into
// m_otherRules. Buckets hold ascending rule indexes because rules are appended in m_rules order.
TImportMatcher::TImportMatcher() : m_rules(BankImport::LoadRules())
{
    for (const TImportRule &rule : m_rules) {
        const QString text = Folded(rule.Text);
        const char16_t first = text.isEmpty() ? 128 : text[0].unicode();
        (first < 128 ? m_rulesByFirst[first] : m_otherRules).append(int(m_ruleTexts.size()));
        m_ruleTexts.append(text);
    }
    for (const TOfferedAccount &account : BankImport::OfferedAccounts())
        m_offered.insert(account.AccountId, account.BaseType);
    if (HasTable("TFinTrans"))
        ReadStored();
}

namespace {

// Every account's base type (accounts and types as stored, active or not).
QHash<qint64, TGLBaseType> AccountBaseTypes()
{
    // Unlike OfferedAccounts, inactive accounts are included, and accounts whose base type is NULL
    // are skipped.
    QHash<qint64, TGLBaseType> baseTypes;
    if (!HasTable("TGLAccount") || !HasTable("TGLAccountType") || !HasTable("TGLBaseAccountType"))
        return baseTypes;
    const auto statement = Database()->Prepare(QStringLiteral(
        "SELECT a.ObjectId, b.BaseType FROM TGLAccount a "
        "JOIN TGLAccountType t ON t.ObjectId = a.AccountType_Class_ID "
        "JOIN TGLBaseAccountType b ON b.ObjectId = t.BaseAccountType_Class_ID WHERE b.BaseType IS NOT NULL"));
    while (statement->Step())
        baseTypes.insert(statement->Value(0).toLongLong(), TGLBaseType(statement->Value(1).toInt()));
    return baseTypes;
}

// The text's number, a new one (the count so far) when it has none.
int NumberOf(QHash<QString, int> &numbers, const QString &text)
{
    // Numbers are dense from 0. For example, "a" gets 0, "b" gets 1, and "a" again gets 0.
    // ReadStored relies on this: a folded number equal to newest.size() means that text is new.
    const auto known = numbers.constFind(text);
    return known != numbers.constEnd() ? *known : *numbers.insert(text, int(numbers.size()));
}

} // namespace

void TImportMatcher::ReadStored()
{
    // The FITID and account each imported transaction came with.
    QHash<qint64, QPair<QString, QString>> imported;
    // Older files lack BankAccount, so '' stands in for it, and MatchFitId lets such entries match
    // any account.
    if (HasTable("BankImportLine")) {
        const auto statement = Database()->Prepare(
            QStringLiteral("SELECT FinTransId, FitId, %1 FROM BankImportLine WHERE FitId <> ''")
                .arg(HasColumn("BankImportLine", "BankAccount") ? QStringLiteral("BankAccount") : QStringLiteral("''")));
        while (statement->Step())
            imported.insert(statement->Value(0).toLongLong(), {statement->Value(1).toString(), statement->Value(2).toString()});
    }
    // A stored amount is signed as the user types it; its account's base
    // type gives the statement's sign (an expense without account, as most are).
    const QHash<qint64, TGLBaseType> baseTypes = AccountBaseTypes();
    // Each distinct description is simplified and folded once: its number
    // in the keys, and the folded text's newest transaction (by date, then
    // identity), whose account is the one last used.
    struct TSeen
    {
        int Number;
        int Folded;
    };
    struct TNewest
    {
        QString Folded;
        TDateTime Date;
        qint64 Id;
        TChoice Choice;
    };
    QHash<QByteArray, TSeen> seen; // by the description's UTF-8 bytes
    QHash<QString, int> foldedNumbers;
    QVector<TNewest> newest;
    // Read in the table's order: the IsBudget index holds nearly every row,
    // and going through it would fetch each row apart.
    const auto statement = Database()->Prepare(
        QStringLiteral("SELECT ObjectId, Description, DateTime, Amount, GLAccount_Class_ID, RealEstate_Class_ID "
                       "FROM TFinTrans NOT INDEXED WHERE IsBudget = 0"));
    while (statement->Step()) {
        const QByteArrayView bytes = statement->Utf8(1);
        // fromRawData wraps the bytes without copying just for the lookup. The insert stores its
        // own copy through toByteArray.
        auto known = seen.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (known == seen.constEnd()) {
            const QString simplified = QString::fromUtf8(bytes).simplified();
            const QString folded = simplified.toCaseFolded();
            const int foldedNumber = NumberOf(foldedNumbers, folded);
            // newest grows in step with foldedNumbers. Its starting date of minus infinity lets
            // the first row always win.
            if (foldedNumber == newest.size())
                newest.append({folded, -std::numeric_limits<double>::infinity(), 0, {0, 0}});
            // m_descriptions is keyed by the simplified text, not the folded one, so the duplicate
            // keys compare descriptions case-sensitively.
            known = seen.insert(bytes.toByteArray(), {NumberOf(m_descriptions, simplified), foldedNumber});
        }
        const qint64 id = statement->Integer(0);
        const TDateTime date = statement->Real(2);
        const int account = int(statement->Integer(4));
        // A transaction whose account has no base type here counts as an expense.
        const double amount =
            BankImport::TransactionAmount(statement->Real(3), baseTypes.value(account, acExpense));
        TNewest &last = newest[known->Folded];
        // A later date wins. On the same date the larger identity wins, so id 90 replaces id 75.
        if (date > last.Date || (date == last.Date && id > last.Id))
            last = {last.Folded, date, id, {account, int(statement->Integer(5))}};
        m_stored.append({qint64(std::floor(date)), std::llround(amount * 100), known->Number});
        const auto fit = imported.constFind(id);
        // Each FITID entry records the position of its stored key in m_stored, so a match can find
        // that key again.
        if (fit != imported.constEnd())
            m_fitIds[fit->first].append({fit->second, DayAndAmount(date, amount), m_stored.size() - 1});
    }
    for (const TNewest &last : std::as_const(newest))
        m_lastUsed.insert(last.Folded, last.Choice);
}

// A description never seen among stored transactions gives no key, so that line cannot be a
// duplicate by key.
std::optional<TImportMatcher::TDuplicateKey> TImportMatcher::KeyOf(const TStatementLine &line) const
{
    const auto description = m_descriptions.constFind(line.Description);
    if (description == m_descriptions.constEnd())
        return std::nullopt;
    return TDuplicateKey{qint64(std::floor(line.Date)), std::llround(line.Amount * 100), *description};
}

const TImportRule *TImportMatcher::RuleFor(const QString &description) const
{
    return RuleForFolded(Folded(description));
}

// Finds the lowest-index rule whose text occurs in folded. First it scans m_otherRules with
// contains. Then at each ASCII position it tries that character's bucket, stopping once indexes
// reach the current best. For example, with rules "coles express" (0) and "coles" (1), "coles
// express 12" gives rule 0.
const TImportRule *TImportMatcher::RuleForFolded(QStringView folded) const
{
    int first = int(m_rules.size());
    for (int rule : m_otherRules)
        if (folded.contains(m_ruleTexts[rule])) {
            first = rule;
            break;
        }
    for (qsizetype at = 0; at < folded.size(); ++at) {
        const char16_t c = folded[at].unicode();
        if (c >= 128)
            continue;
        for (int rule : m_rulesByFirst[c]) {
            if (rule >= first)
                break;
            if (folded.mid(at).startsWith(m_ruleTexts[rule])) {
                first = rule;
                break;
            }
        }
    }
    return first < m_rules.size() ? &m_rules[first] : nullptr;
}

namespace {

// The text case-folded into the buffer, which keeps its capacity from one
// description to the next; ASCII text, most of a statement, folds to
// lowercase here, other text by Qt.
const QString &FoldedInto(const QString &text, QString &buffer)
{
    // Any non-ASCII character falls back to Qt's case folding. Otherwise A–Z are lowered into the
    // buffer, and the resize reuses its capacity. No whitespace is simplified here.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return buffer = text.toCaseFolded();
    buffer.resize(text.size());
    std::transform(text.begin(), text.end(), buffer.begin(),
                   [](QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z' ? QChar(c.unicode() + 32) : c; });
    return buffer;
}

} // namespace

// A rule wins only if its account is still offered. Otherwise the account last used for the same
// folded text is taken, again only if offered. If neither applies, the line is left as it was.
void TImportMatcher::Suggest(TImportLine &line, QString &buffer) const
{
    const QString &folded = FoldedInto(line.Line.Description, buffer);
    const TImportRule *rule = RuleForFolded(folded);
    if (rule && m_offered.contains(rule->AccountId)) {
        line.AccountId = rule->AccountId;
        line.RealEstateId = rule->RealEstateId;
        line.Suggestion = TSuggestion::Rule;
        return;
    }
    const auto last = m_lastUsed.constFind(folded);
    if (last != m_lastUsed.constEnd() && m_offered.contains(last->AccountId)) {
        line.AccountId = last->AccountId;
        line.RealEstateId = last->RealEstateId;
        line.Suggestion = TSuggestion::LastUsed;
    }
}

// When no line is readable, first stays above last and the result is empty. The counts let several
// identical stored transactions each absorb one statement line.
QHash<TImportMatcher::TDuplicateKey, int> TImportMatcher::StoredWithin(const TImportLines &lines) const
{
    // Only a transaction of a day the statement has can be a duplicate.
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const TImportLine &line : lines)
        if (line.Line.IsReadable()) {
            first = std::min(first, qint64(std::floor(line.Line.Date)));
            last = std::max(last, qint64(std::floor(line.Line.Date)));
        }
    QHash<TDuplicateKey, int> counts;
    for (const TDuplicateKey &key : m_stored)
        if (key.Day >= first && key.Day <= last)
            ++counts[key];
    return counts;
}

// This works on the caller's copy, where fitIds[...] may add an empty entry. If the match was a
// stored transaction, its key's count drops so the key pass cannot also pair it, and the entry is
// removed. The line itself is appended, so a repeat later in the same statement is also found.
bool TImportMatcher::MatchFitId(const TStatementLine &line, TFitIds &fitIds,
                                QHash<TDuplicateKey, int> &unmatched) const
{
    // A FITID is the bank's within one account; a bank that numbers each
    // download afresh repeats it, so the day and amount count too. Lines
    // imported before accounts were kept match any account.
    const TImported self{line.Account, DayAndAmount(line.Date, line.Amount)};
    QVector<TImported> &same = fitIds[line.FitId];
    const auto match = std::find_if(same.begin(), same.end(), [&self](const TImported &earlier) {
        return earlier.DayAndAmount == self.DayAndAmount && (earlier.Account.isEmpty() || earlier.Account == self.Account);
    });
    const bool found = match != same.end();
    if (found && match->Stored >= 0) {
        const auto key = unmatched.find(m_stored[match->Stored]);
        if (key != unmatched.end() && *key > 0)
            --*key;
        same.erase(match);
    }
    same.append(self);
    return found;
}

// FITID matching runs first over all lines and uses up stored counts. Key matching then runs only
// for the remaining lines, so each stored transaction absorbs at most one line. For example, with
// two identical stored purchases and three identical lines, two become duplicates and the third is
// ticked.
void TImportMatcher::Match(TImportLines &lines) const
{
    QHash<TDuplicateKey, int> unmatched = StoredWithin(lines); // -> how many stored transactions
    TFitIds fitIds = m_fitIds;
    QString folded;
    for (TImportLine &line : lines) {
        line.Duplicate = false;
        line.Ticked = false;
        if (!line.Line.IsReadable())
            continue;
        if (line.Suggestion != TSuggestion::User)
            Suggest(line, folded);
        if (!line.Line.FitId.isEmpty())
            line.Duplicate = MatchFitId(line.Line, fitIds, unmatched);
    }
    for (TImportLine &line : lines) {
        if (line.Line.IsReadable() && !line.Duplicate) {
            const std::optional<TDuplicateKey> key = KeyOf(line.Line);
            const auto stored = key ? unmatched.find(*key) : unmatched.end();
            if (stored != unmatched.end() && *stored > 0) {
                --*stored;
                line.Duplicate = true;
            }
        }
        line.Ticked = line.Line.IsReadable() && !line.Duplicate && line.AccountId > 0;
    }
}

// Only readable lines with no account and no choice by the user are suggested again. The tick of
// every other line stays as it is.
void TImportMatcher::FillUnassigned(TImportLines &lines) const
{
    QString folded;
    for (TImportLine &line : lines) {
        if (!line.Line.IsReadable() || line.AccountId > 0 || line.Suggestion == TSuggestion::User)
            continue;
        Suggest(line, folded);
        line.Ticked = !line.Duplicate && line.AccountId > 0;
    }
}
