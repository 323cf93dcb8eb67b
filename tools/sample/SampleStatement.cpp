// The sample bank statement, see the header.
#include "SampleStatement.h"

#include "bankimport/StatementFile.h"

#include "foundation/DateTime.h"

#include <QRandomGenerator>

namespace {

struct TPayee
{
    const char *Text;
    double Low, High; // amount range; negative for money out
};

const TPayee Payees[] = {
    {"WOOLWORTHS %1 SYDNEY", -180, -20},  {"COLES %1 PARRAMATTA", -150, -15},   {"ALDI STORES %1", -90, -10},
    {"SHELL COLES EXPRESS %1", -95, -40}, {"BP CONNECT %1", -90, -35},          {"ORIGIN ENERGY %1", -420, -90},
    {"SYDNEY WATER %1", -260, -120},      {"TELSTRA %1", -110, -60},            {"NETFLIX.COM", -22.99, -16.99},
    {"UBER *TRIP %1", -45, -9},           {"MCDONALDS %1", -25, -8},            {"BUNNINGS %1", -320, -12},
    {"CHEMIST WAREHOUSE %1", -80, -6},    {"NRMA INSURANCE %1", -160, -110},    {"SALARY ACME PTY LTD", 3100, 3300},
    {"RENT 12 SMITH ST", 520, 560},       {"INTEREST PAID", 0.5, 40},           {"TRANSFER FROM SAVINGS %1", 50, 900},
    {"CAFE \"LUNA\"; SURRY HILLS", -18, -4}, {"MISC PAYMENT %1", -300, 300},
};

// Which part of a payee's description a rule looks for, and where it posts.
const struct
{
    const char *Text;
    const char *Account;
} SampleRules[] = {
    {"woolworths", "Groceries"}, {"coles", "Groceries"},          {"aldi", "Groceries"},
    {"shell", "Fuel"},           {"bp connect", "Fuel"},          {"origin", "Electricity"},
    {"sydney water", "Water"},   {"telstra", "Phone and Internet"}, {"netflix", "Entertainment"},
    {"uber", "Public Transport"}, {"mcdonalds", "Eating Out"},    {"cafe", "Eating Out"},
    {"salary", "Other Income"},  {"rent 12", "Rent Received"},    {"interest", "Interest Received"},
};

} // namespace

QByteArray SampleStatementCsv(int lines, quint32 seed)
{
    // The generator is seeded, so the same lines and seed always give the same bytes.
    QRandomGenerator random(seed);
    QByteArray csv = "Date,Description,Amount\r\n";
    // Only an estimate of about 48 bytes per line; the array still grows if lines run longer.
    csv.reserve(lines * 48);
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int i = 0; i < lines; ++i) {
        // Payees are drawn uniformly; bounded(n) gives 0 to n - 1.
        const TPayee &payee = Payees[random.bounded(int(std::size(Payees)))];
        // Uniform in [Low, High); one range spans zero, so its amounts can have either sign.
        const double amount = payee.Low + (payee.High - payee.Low) * random.generateDouble();
        QString description = QString::fromLatin1(payee.Text);
        if (description.contains(QLatin1String("%1")))
            description = description.arg(random.bounded(1000, 9999));
        // Doubling quotes, then wrapping the field in quotes, keeps the description with the quote
        // and the semicolon one CSV field.
        description.replace(QLatin1String("\""), QLatin1String("\"\""));
        csv += FormatDateTime(QStringLiteral("d/mm/yyyy"), first + i * 366 / qMax(1, lines)).toUtf8() + ",\"" +
               description.toUtf8() + "\"," + QByteArray::number(amount, 'f', 2) + "\r\n";
    }
    return csv;
}

int SaveSampleStatementRules()
{
    // Full account name to id, for looking up each rule's target account.
    QHash<QString, int> accounts;
    for (const TOfferedAccount &account : BankImport::OfferedAccounts())
        accounts.insert(account.FullName, account.AccountId);
    int saved = 0;
    for (const auto &sample : SampleRules) {
        TImportRule rule{0, QString::fromLatin1(sample.Text), accounts.value(QString::fromLatin1(sample.Account)), 0};
        // A rule whose account name is not offered keeps id 0 and is not stored, so the count can
        // be below the 15 sample rules.
        if (rule.AccountId == 0)
            continue;
        BankImport::SaveRule(rule);
        ++saved;
    }
    return saved;
}

TImportLines SampleStatementLines(const QString &path)
{
    const TStatementFile file = OpenStatementFile(path);
    TImportLines lines = ReadImportLines(file, file.Layout);
    // Lines a rule matches get an account here; the rest keep AccountId 0 until the loop below.
    TImportMatcher().Match(lines);
    const int fallback = BankImport::OfferedAccounts().first().AccountId;
    for (TImportLine &line : lines) {
        if (line.AccountId == 0)
            line.AccountId = fallback;
        // Unreadable lines stay unticked even though they were given an account.
        line.Ticked = line.Line.IsReadable();
    }
    return lines;
}
