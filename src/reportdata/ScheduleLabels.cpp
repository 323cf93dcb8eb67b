// Rental schedule labels and their accounts; see ScheduleLabels.h.
#include "reportdata/ScheduleLabels.h"

#include "persistence/SqlObjectContainer.h"
#include "reportdata/BoundQuery.h"
#include "reportdata/ReportStatements.h"

#include <QRegularExpression>

namespace {

// Used only for the existence checks; the statements below write the table name out in full.
const QString LabelTable = QStringLiteral("TScheduleLabel");

// Words of an expense account's name or type and the label they point to;
// the first rule that matches wins, so "water rates" is water, not council.
struct TLabelRule
{
    // Lower case: it is compared with the text after toLower.
    const char *Word;
    // Must be one of the codes in ScheduleLabels.
    const char *Code;
};

// A word only has to appear somewhere in the text. For example, "Land tax interest" meets "land
// tax" first and goes to land_tax, not interest. "Property management" matches neither "agent" nor
// "management fee", so it gets no label.
const TLabelRule ExpenseRules[] = {
    {"advertis", "advertising"},     {"body corporate", "body_corporate"}, {"strata", "body_corporate"},
    {"borrowing", "borrowing"},      {"cleaning", "cleaning"},             {"water", "water"},
    {"council", "council_rates"},    {"rates", "council_rates"},           {"capital works", "capital_works"},
    {"building write", "capital_works"}, {"depreciation", "capital_allowances"},
    {"capital allowance", "capital_allowances"}, {"garden", "gardening"}, {"lawn", "gardening"},
    {"land tax", "land_tax"},        {"interest", "interest"},             {"insurance", "insurance"},
    {"legal", "legal"},              {"pest", "pest_control"},             {"agent", "agent_fees"},
    {"management fee", "agent_fees"}, {"repair", "repairs"},               {"maintenance", "repairs"},
    {"stationery", "stationery"},    {"postage", "stationery"},            {"travel", "travel"},
    {"sundry", "sundry"},
};

QString MatchingLabel(const QString &text)
{
    // Folding once to lower case makes every rule word match regardless of case, so "Strata Levy"
    // matches "strata".
    const QString folded = text.toLower();
    for (const TLabelRule &rule : ExpenseRules) {
        if (folded.contains(QLatin1String(rule.Word)))
            return QLatin1String(rule.Code);
    }
    // An empty result tells ProposedScheduleLabel to try the type's full name.
    return QString();
}

} // namespace

const std::vector<TScheduleLabel> &ScheduleLabels()
{
    // A function-local static, built on its first call. Pointers that FindScheduleLabel returns
    // into it stay valid for the rest of the run.
    static const std::vector<TScheduleLabel> labels = {
        {"gross_rent", "Gross rent", true},
        {"other_income", "Other rental-related income", true},
        {"advertising", "Advertising for tenants", false},
        {"body_corporate", "Body corporate fees", false},
        {"borrowing", "Borrowing expenses", false},
        {"cleaning", "Cleaning", false},
        {"council_rates", "Council rates", false},
        {"capital_allowances", "Capital allowances (depreciation of assets)", false},
        {"gardening", "Gardening and lawn mowing", false},
        {"insurance", "Insurance", false},
        {"interest", "Interest on loans", false},
        {"land_tax", "Land tax", false},
        {"legal", "Legal fees", false},
        {"pest_control", "Pest control", false},
        {"agent_fees", "Property agent fees", false},
        {"repairs", "Repairs and maintenance", false},
        {"capital_works", "Capital works deductions (building write-off)", false},
        {"stationery", "Stationery, telephone and postage", false},
        {"travel", "Travel expenses", false},
        {"water", "Water charges", false},
        {"sundry", "Sundry rental expenses", false},
    };
    return labels;
}

const TScheduleLabel *FindScheduleLabel(const QString &code)
{
    for (const TScheduleLabel &label : ScheduleLabels()) {
        // Every Code is non-empty, so an empty code finds nothing and gets nullptr.
        if (code == QLatin1String(label.Code))
            return &label;
    }
    return nullptr;
}

QString ProposedScheduleLabel(const QString &accountName, const QString &typeFullName, TGLBaseType baseType)
{
    // Every income account gets one of the two income labels, never an empty one.
    if (baseType == acIncome) {
        // "Rent" and "Rental", not "Current" or "Parent".
        static const QRegularExpression rentWord(QStringLiteral("\\brent"), QRegularExpression::CaseInsensitiveOption);
        // The space between name and type lets the type's first word start on a word boundary of
        // its own.
        const bool rent = QString(accountName + QLatin1Char(' ') + typeFullName).contains(rentWord);
        return QLatin1String(rent ? "gross_rent" : "other_income");
    }
    // Base types other than income and expense get no label at all.
    if (baseType != acExpense)
        return QString();
    const QString byName = MatchingLabel(accountName);
    // The name wins over the type. For example, "Strata levy" under the type "Sundry expenses"
    // goes to body_corporate.
    return byName.isEmpty() ? MatchingLabel(typeFullName) : byName;
}

std::optional<QString> StoredScheduleLabel(int accountId)
{
    std::optional<QString> code;
    // Without the table no label can have been stored, so the result is nothing rather than an
    // empty code.
    if (!GetObjectContainer()->TableExists(LabelTable))
        return code;
    ForEachBoundRow(QStringLiteral("SELECT Label FROM TScheduleLabel WHERE GLAccount_Class_ID = ?1"), {accountId},
                    [&code](const TSqliteStatement &row) { code = row.Value(0).toString(); });
    return code;
}

void StoreScheduleLabel(int accountId, const QString &code)
{
    // The table is created before the first write. Its primary key makes INSERT OR REPLACE
    // overwrite the account's earlier label, so each account keeps only one.
    GetObjectContainer()->ExecSQL(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS TScheduleLabel (GLAccount_Class_ID INTEGER PRIMARY KEY, Label TEXT NOT NULL)"));
    GetObjectContainer()->ExecSQL(
        QStringLiteral("INSERT OR REPLACE INTO TScheduleLabel (GLAccount_Class_ID, Label) VALUES (?1, ?2)"),
        {accountId, code});
}

QHash<int, QString> ScheduleLabelsOfAccounts()
{
    QHash<int, QString> codes;
    if (!TablesExist({QStringLiteral("TGLAccount"), QStringLiteral("TGLAccountType"), QStringLiteral("TGLBaseAccountType")}))
        return codes;
    // First every income and expense account gets its proposed label, which for an expense may be
    // "".
    ForEachBoundRow(QStringLiteral("SELECT A.ObjectID, A.Name, AT.FullName, BAT.BaseType FROM TGLAccount A,"
                                   " TGLAccountType AT, TGLBaseAccountType BAT WHERE A.AccountType_Class_ID = AT.ObjectID"
                                   " AND AT.BaseAccountType_Class_ID = BAT.ObjectID AND BAT.BaseType IN (?1, ?2)"),
                    {int(acIncome), int(acExpense)}, [&codes](const TSqliteStatement &row) {
                        codes.insert(row.Value(0).toInt(),
                                     ProposedScheduleLabel(row.Value(1).toString(), row.Value(2).toString(),
                                                           TGLBaseType(row.Value(3).toInt())));
                    });
    if (GetObjectContainer()->TableExists(LabelTable)) {
        ForEachBoundRow(QStringLiteral("SELECT GLAccount_Class_ID, Label FROM TScheduleLabel"), {},
                        [&codes](const TSqliteStatement &row) {
                            const int account = row.Value(0).toInt();
                            // A stored label counts only for an account that is still income or
                            // expense. A stored "" replaces the proposal and takes the account off
                            // the schedule.
                            if (codes.contains(account))
                                codes.insert(account, row.Value(1).toString());
                        });
    }
    return codes;
}
