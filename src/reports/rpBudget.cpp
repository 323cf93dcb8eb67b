// The budget report layout; see rpBudget.h.
#include "reports/rpBudget.h"

#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"
#include "persistence/DataSet.h"
#include "reportdata/ReportStatements.h"
#include "reports/ReportLayout.h"
#include "reportview/ReportPreview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

// The line height matches AmountLineHeight in ReportLayout.h.
constexpr double LineHeight = 4.5;
// Columns: actual, its share, budget, its share, difference.
const QRectF Columns[] = {{62, 0, 28, LineHeight}, {90, 0, 12, LineHeight}, {102, 0, 28, LineHeight},
                          {130, 0, 12, LineHeight}, {142, 0, 25.3, LineHeight}};
// The enumerators index Columns in order. The columns are 62–90 actual, 90–102 share, 102–130
// budget, 130–142 share and 142–167.3 difference.
enum { ActualColumn, ActualShareColumn, BudgetColumn, BudgetShareColumn, DifferenceColumn };

QRectF Column(int column, double top)
{
    // For example, Column(BudgetColumn, 16) spans 102 to 130 across and 16 to 20.5 down.
    return Columns[column].translated(0, top);
}

// The last instant of the day, as a financial year ends: a transaction
// with a time of day on the report's last day belongs to the report.
TDateTime EndOfDay(TDateTime day)
{
    // floor drops the time of day, and EncodeTime adds back the fraction for 23:59:59.999:
    // 30/06/2025 at 14:00 becomes 30/06/2025 23:59:59.999.
    return std::floor(day) + EncodeTime(23, 59, 59, 999);
}

bool AtEnd(const TDataSet *rows)
{
    // A null data set, left when no account type table exists, counts as finished, so NextType
    // answers false at once.
    return !rows || rows->Eof();
}

} // namespace

TrpBudget::TrpBudget(TDataTreeNode *parameters, QObject *parent)
    : TQuickRep(parent),
      m_dateFrom(Settings::ReportDateFrom.Get(parameters)),
      m_dateTo(EndOfDay(Settings::ReportDateTo.Get(parameters))),
      m_picture(ReportMoneyPicture(parameters))
{
    // The title formats only day, month and year, so the end-of-day time of m_dateTo does not
    // show.
    ReportTitle = JoinTitle({QStringLiteral("Budget"), OpenDatabaseName(),
                             FormatDateTime(QStringLiteral("dd-mm-yyyy"), m_dateFrom), QStringLiteral("to"),
                             FormatDateTime(QStringLiteral("dd-mm-yyyy"), m_dateTo)});
    Margins = QMarginsF(30, 12.7, 12.7, 12.7);
    Font = TQRFont{QStringLiteral("Arial"), 9};
    // The statements and totals are read once, here. Reset must follow them because it takes
    // iterators into m_accounts, which ReadAccounts fills; push_back would invalidate iterators
    // taken earlier. Each later print rewinds the data through BeforePrint and does not read it
    // again.
    OpenStatements();
    Reset();
    BeforePrint = [this] {
        // Rewinding and restarting the table before every print lets a second print, for example
        // from the preview, walk the same data and rebuild the same rows.
        Reset();
        StartTable(this, QStringLiteral("Budget"),
                   {QStringLiteral("Kind"), QStringLiteral("Account type"), QStringLiteral("Account")},
                   {QStringLiteral("Actual"), QStringLiteral("Budget"), QStringLiteral("Difference")});
    };

    // Every page opens with the title and the column headings.
    TQRBand *header = AddPageHeader(23);
    AddTitleBlock(header, 11);
    AddHeadingLabel(header, Column(ActualColumn, 16), QStringLiteral("Actual"));
    AddHeadingLabel(header, Column(BudgetColumn, 16), QStringLiteral("Budget"));
    AddHeadingLabel(header, Column(DifferenceColumn, 16), QStringLiteral("Difference"));
    header->AddRule(0, 21.5, UsableWidth())->PenWidth = 0.4;
    // m_pass becomes 1 on the first call, which answers true, and 2 on the second, which answers
    // false. So exactly one master record prints, and each section's types print once per
    // production; Reset sets it back to 0.
    NeedData = [this](int) { return ++m_pass < 2; };
    AddSection(QStringLiteral("Income"), m_income, false);
    AddSection(QStringLiteral("Expenses"), m_expense, true);
    AddStandardPageFooter(this);
}

void TrpBudget::OpenStatements()
{
    // A database without account types or transactions yet prints the
    // headings with zero totals.
    if (TablesExist({QStringLiteral("TGLAccountType")})) {
        // Expense types are active cash types whose full name starts with "Expense". Income types
        // are those starting with "Income" that also pass the condition TaxAccountTypeExclusion
        // appends on ObjectId.
        m_expense.Types = OpenReportQuery(
            QStringLiteral("SELECT FullName, ObjectId FROM TGLAccountType WHERE Active = 1 AND IsCash = 1 AND "
                           "FullName LIKE 'Expense%'ORDER BY FullName"),
            this);
        m_income.Types = OpenReportQuery(
            QStringLiteral("SELECT FullName, ObjectId FROM TGLAccountType WHERE Active = 1 AND IsCash = 1 AND "
                           "FullName LIKE 'Income%'")
                + TaxAccountTypeExclusion(QStringLiteral("ObjectId")) + QStringLiteral(" ORDER BY FullName"),
            this);
    }
    if (!TransactionTablesExist())
        return;
    ReadAccounts();
    // The excess is computed only after ReadAccounts has added up both sections' totals.
    m_excessActual = m_income.TotalActual - m_expense.TotalActual;
    m_excessBudget = m_income.TotalBudget - m_expense.TotalBudget;
}

void TrpBudget::ReadAccounts()
{
    // The totals cover every income and expense account of the range, also
    // those of types the report does not list; they add up by identity.
    const std::unique_ptr<TDataSet> rows(OpenReportQuery(BudgetAccountsSql(m_dateFrom, m_dateTo), nullptr));
    // The field references are looked up once and read the current row as the cursor moves.
    const TField &type = rows->FieldByName(QStringLiteral("AccountType_Class_Id"));
    const TField &name = rows->FieldByName(QStringLiteral("FullName"));
    const TField &id = rows->FieldByName(QStringLiteral("ObjectId"));
    const TField &baseTypeName = rows->FieldByName(QStringLiteral("BaseTypeName"));
    const TField &actual = rows->FieldByName(QStringLiteral("Actual"));
    const TField &budget = rows->FieldByName(QStringLiteral("Budget"));
    const TField &summed = rows->FieldByName(QStringLiteral("Summed"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Every row becomes a listed account, even one not summed; such an account prints zeros,
        // since no amount is kept for it.
        m_accounts.push_back({type.AsInteger(), name.AsString(), id.AsInteger()});
        if (!summed.AsBoolean())
            continue;
        const QString baseType = baseTypeName.AsString();
        // A base type other than Income or Expense keeps its amounts per account but adds to no
        // section total.
        TSection *section = baseType == QLatin1String("Income") ? &m_income
            : baseType == QLatin1String("Expense")              ? &m_expense
                                                                : nullptr;
        for (const auto &[field, sums, total] : {std::tuple{&actual, &m_actualSums, &TSection::TotalActual},
                                                 std::tuple{&budget, &m_budgetSums, &TSection::TotalBudget}}) {
            // A null amount stores nothing, so NextAccount later reads 0. For example, an income
            // row with Actual 1200 and a null Budget stores 1200 for the account, adds 1200 to
            // m_income.TotalActual, and leaves its budget to print as 0.
            if (field->IsNull())
                continue;
            sums->insert(id.AsInteger(), field->AsFloat());
            if (section)
                section->*total += field->AsFloat();
        }
    }
    // The sections find their accounts by type.
    std::stable_sort(m_accounts.begin(), m_accounts.end(),
                     [](const TAccount &a, const TAccount &b) { return a.TypeId < b.TypeId; });
}

void TrpBudget::Reset()
{
    m_pass = 0;
    for (TSection *section : {&m_income, &m_expense}) {
        section->TypeCaption.clear();
        section->AccountCaption.clear();
        // Both iterators are set to the same end, so NextAccount answers false until NextType
        // picks a type.
        section->NextAccount = section->AccountsEnd = m_accounts.cend();
        // The row lists hold table row indexes from the last production; clearing them keeps new
        // sums from pointing at rows the restarted table no longer has.
        section->AccountRows.clear();
        section->SubTotalRows.clear();
        if (section->Types)
            section->Types->First();
    }
}

// A type prints only with accounts posted to in the range: one without
// prints neither heading nor sub total.
bool TrpBudget::NextType(TSection &section)
{
    // The sub totals restart for each type, so a sub footer shows only its own type's accounts.
    section.SubActual = section.SubBudget = 0;
    section.AccountRows.clear();
    while (!AtEnd(section.Types)) {
        section.TypeCaption = section.Types->FieldByName(QStringLiteral("FullName")).AsString();
        const int type = section.Types->FieldByName(QStringLiteral("ObjectId")).AsInteger();
        // The accounts are ordered by type: the type's are one run.
        const auto byType = [](const TAccount &account, int typeId) { return account.TypeId < typeId; };
        // lower_bound depends on the sort by TypeId done in ReadAccounts, and find_if then finds
        // the end of the run. With TypeIds [3, 3, 7, 9], type 7 gives the range 2 to 3, while type
        // 5 gives 2 to 2, an empty range that the loop skips.
        section.NextAccount = std::lower_bound(m_accounts.cbegin(), m_accounts.cend(), type, byType);
        section.AccountsEnd = std::find_if(section.NextAccount, m_accounts.cend(),
                                           [type](const TAccount &account) { return account.TypeId != type; });
        // The cursor moves before any return, so the next call starts at the following type.
        section.Types->Next();
        // A type with nothing posted in the range prints no heading.
        if (section.NextAccount != section.AccountsEnd)
            return true;
    }
    return false;
}

bool TrpBudget::NextAccount(TSection &section)
{
    if (section.NextAccount == section.AccountsEnd)
        return false;
    section.AccountCaption = section.NextAccount->Name;
    const int account = section.NextAccount->Id;
    ++section.NextAccount;
    // An account with nothing stored, because its amount was null or the row was not summed,
    // counts as 0.
    section.AccountActual = m_actualSums.value(account, 0);
    section.AccountBudget = m_budgetSums.value(account, 0);
    // These sums feed the sub footer, because NextType zeroed them when the type began.
    section.SubActual += section.AccountActual;
    section.SubBudget += section.AccountBudget;
    return true;
}

QString TrpBudget::Money(double value) const
{
    return FormatFloat(m_picture, value);
}

QString TrpBudget::FormatPercent(double percent)
{
    return FormatFloat(QStringLiteral("#0%;(#0%)"), percent);
}

double TrpBudget::ShareOf(double value, double total)
{
    // nearbyint rounds halves to the even neighbour in the default mode.
    return total == 0 ? 0 : std::nearbyint(value / total * 100);
}

void TrpBudget::AddAmountRow(TQRBand *band, double top, const double &actual, const double &budget, TRowKind kind,
                             bool expense)
{
    const bool bold = kind == TotalRow || kind == ExcessRow;
    // Shares appear only in the expense section, on the sub total, total and excess rows, and
    // always relative to the income totals: expenses of 800 against income of 1000 show 80%.
    const bool shares = expense && kind != AccountRow;
    // The lambdas capture actual and budget by reference, so each label reads the section's fields
    // at print time. The referenced values must outlive the report's printing.
    const std::function<QString()> values[] = {
        [this, &actual] { return Money(actual); },
        [this, &actual] { return FormatPercent(ShareOf(actual, m_income.TotalActual)); },
        [this, &budget] { return Money(budget); },
        [this, &budget] { return FormatPercent(ShareOf(budget, m_income.TotalBudget)); },
        [this, &actual, &budget] { return Money(budget - actual); },
    };
    for (int column = ActualColumn; column <= DifferenceColumn; ++column) {
        const bool share = column == ActualShareColumn || column == BudgetShareColumn;
        // The excess row prints no difference.
        if ((share && !shares) || (column == DifferenceColumn && kind == ExcessRow))
            continue;
        AddValueLabel(band, Column(column, top), values[column])->Font.Bold = bold;
    }
}

int TrpBudget::AddTableRow(const QStringList &texts, double actual, double budget, TRowKind kind)
{
    // The excess row gets an empty difference in the table, matching the printed row.
    const TReportAmount difference = kind == ExcessRow ? TReportAmount() : TReportAmount(budget - actual);
    // The last argument is true for every row except an account row.
    return PageSet()->Table().AddRow(texts, {actual, budget, difference}, kind != AccountRow);
}

void TrpBudget::AddSection(const QString &caption, TSection &section, bool expense)
{
    // Each section has a type level with a caption header. Inside it sits an account level whose
    // footer gives each type's sub total, and the type level's footer gives the section total.
    TQRSubDetail *types = AddSubDetail(5);
    types->AddHeader(9)->AddLabel(QRectF(0, 3, 60, 5), caption)->Font.Bold = true;
    types->NeedData = [this, &section](int) { return NextType(section); };
    TQRLabel *type = types->AddLabel(QRectF(0, 0.5, 160, LineHeight));
    type->OnPrint = [&section](TQRLabel &, QString &text) { text = section.TypeCaption; };

    TQRSubDetail *accounts = types->AddSubDetail(LineHeight);
    accounts->NeedData = [this, &section](int) { return NextAccount(section); };
    TQRLabel *account = accounts->AddLabel(QRectF(5, 0, 57, LineHeight));
    account->OnPrint = [&section](TQRLabel &, QString &text) { text = section.AccountCaption; };
    AddAmountRow(accounts, 0, section.AccountActual, section.AccountBudget, AccountRow, expense);
    // Each printed account row is added to the table, and its index is kept in AccountRows; the
    // sub footer sums those indexes and NextType clears them for the next type.
    accounts->AfterPrint = [this, &section, caption](bool printed) {
        if (printed)
            section.AccountRows.push_back(AddTableRow({caption, section.TypeCaption, section.AccountCaption},
                                                      section.AccountActual, section.AccountBudget, AccountRow));
    };

    TQRBand *subFooter = accounts->AddFooter(7);
    for (int column : {ActualColumn, BudgetColumn, DifferenceColumn})
        subFooter->AddRule(Columns[column].left() + 6, 0.7, Columns[column].width() - 6);
    subFooter->AddLabel(QRectF(5, 1.5, 57, LineHeight), QStringLiteral("Sub Total"));
    AddAmountRow(subFooter, 1.5, section.SubActual, section.SubBudget, SubTotalRow, expense);
    subFooter->AfterPrint = [this, &section, caption](bool printed) {
        if (!printed)
            return;
        const int row = AddTableRow({caption, section.TypeCaption, QStringLiteral("Sub Total")}, section.SubActual,
                                    section.SubBudget, SubTotalRow);
        // The sub total row is tied to the account rows of its type, and its own index is kept for
        // the section total.
        PageSet()->Table().SetSumOf(row, section.AccountRows);
        section.SubTotalRows.push_back(row);
    };

    // The expense footer is 14 high to hold the total at 2 and the excess at 8; the income footer
    // holds only its total.
    TQRBand *footer = types->AddFooter(expense ? 14 : 8);
    for (int column : {ActualColumn, BudgetColumn, DifferenceColumn})
        footer->AddRule(Columns[column].left() + 6, 1, Columns[column].width() - 6);
    const QString totalCaption = expense ? QStringLiteral("Total Expenses") : QStringLiteral("Total Income");
    footer->AddLabel(QRectF(0, 2, 60, LineHeight), totalCaption)->Font.Bold = true;
    AddAmountRow(footer, 2, section.TotalActual, section.TotalBudget, TotalRow, expense);
    footer->AfterPrint = [this, &section, caption, totalCaption, expense](bool printed) {
        if (!printed)
            return;
        const int row = AddTableRow({caption, totalCaption}, section.TotalActual, section.TotalBudget, TotalRow);
        PageSet()->Table().SetSumOf(row, section.SubTotalRows);
        if (expense)
            AddTableRow({QString(), QStringLiteral("Excess / (Shortfall)")}, m_excessActual, m_excessBudget, ExcessRow);
    };
    if (!expense)
        return;
    footer->AddLabel(QRectF(0, 8, 60, LineHeight), QStringLiteral("Excess / (Shortfall)"))->Font.Bold = true;
    // The excess uses the members computed in OpenStatements. As an ExcessRow it prints bold, with
    // shares and without a difference.
    AddAmountRow(footer, 8, m_excessActual, m_excessBudget, ExcessRow, true);
}

void RunBudgetReport(TDataTreeNode *parameters)
{
    // The report lives on the stack, so it exists only for the length of the PreviewReport call.
    TrpBudget report(parameters);
    PreviewReport(report);
}
