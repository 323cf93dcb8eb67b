// Every key of the configuration tree, with its type and the value a missing
// node reads as, so that windows and the database manager never spell a path
// themselves. The paths and text forms are those of QuenbyTallowby_Config.xml
// as it has always been written, so existing files keep working.
//
//   if (Settings::ConfirmOnDelete.Get()) ...
//   Settings::FinTransEditLastDate.Set(Today());
//   TDataTreeNode *parameters = Settings::ReportBudget.Node();
//   Settings::ReportDateFrom.Get(parameters);
//
// Get and Set work on the configuration tree (GetConfig) unless another root
// is given; the report parameter sets are subtrees whose keys are read
// relative to the subtree. Reading never creates a node; setting does.
// Bad stored values read as the data tree reads them: 0 for bad numbers, an
// EConvertError for a bad date.
#pragma once

#include "foundation/DataTree.h"

#include <QString>

#include <type_traits>

// A dotted path below a root.
class TSettingKey
{
public:
    constexpr explicit TSettingKey(const char *path) : m_path(path) {}
    QString Path() const;
    bool Exists(TDataTreeNode *root = nullptr) const;

protected:
    // nullptr when the node is missing.
    TDataTreeNode *Find(TDataTreeNode *root) const;
    TDataTreeNode *FindOrCreate(TDataTreeNode *root) const;

private:
    const char *m_path;
};

// A key with its value type; Traits say how the node holds the value.
template <class Traits> class TSetting : public TSettingKey
{
public:
    using TValue = typename Traits::TValue;
    constexpr explicit TSetting(const char *path, typename Traits::TDefault defaultValue = {})
        : TSettingKey(path), m_default(defaultValue) {}

    TValue Get(TDataTreeNode *root = nullptr) const
    {
        const TDataTreeNode *node = Find(root);
        return node ? Traits::Read(*node) : Default();
    }
    void Set(const TValue &value, TDataTreeNode *root = nullptr) const { Traits::Write(*FindOrCreate(root), value); }
    // What a missing node reads as.
    TValue Default() const
    {
        if constexpr (std::is_same_v<typename Traits::TDefault, const char *>)
            return QString::fromUtf8(m_default);
        else
            return TValue(m_default);
    }

private:
    typename Traits::TDefault m_default;
};

struct TTextTraits
{
    using TValue = QString;
    using TDefault = const char *;
    static QString Read(const TDataTreeNode &node) { return node.AsString(); }
    static void Write(TDataTreeNode &node, const QString &value) { node.SetAsString(value); }
};
struct TIntegerTraits
{
    using TValue = int;
    using TDefault = int;
    static int Read(const TDataTreeNode &node) { return node.AsInteger(); }
    static void Write(TDataTreeNode &node, int value) { node.SetAsInteger(value); }
};
struct TFloatTraits
{
    using TValue = double;
    using TDefault = double;
    static double Read(const TDataTreeNode &node) { return node.AsFloat(); }
    static void Write(TDataTreeNode &node, double value) { node.SetAsFloat(value); }
};
struct TBooleanTraits
{
    using TValue = bool;
    using TDefault = bool;
    static bool Read(const TDataTreeNode &node) { return node.AsBoolean(); }
    static void Write(TDataTreeNode &node, bool value) { node.SetAsBoolean(value); }
};
// Stored as "d/MM/yyyy"; a missing node reads 0 (no date).
struct TDateTraits
{
    using TValue = TDateTime;
    using TDefault = TDateTime;
    static TDateTime Read(const TDataTreeNode &node) { return node.AsDateTime(); }
    static void Write(TDataTreeNode &node, TDateTime value) { node.SetAsDateTime(value); }
};

using TTextSetting = TSetting<TTextTraits>;
using TIntegerSetting = TSetting<TIntegerTraits>;
using TFloatSetting = TSetting<TFloatTraits>;
using TBooleanSetting = TSetting<TBooleanTraits>;
using TDateSetting = TSetting<TDateTraits>;

// A subtree handed on as a whole (a report's parameter set).
class TSettingGroup : public TSettingKey
{
public:
    constexpr explicit TSettingGroup(const char *path) : TSettingKey(path) {}
    // Created when missing.
    TDataTreeNode *Node(TDataTreeNode *root = nullptr) const;
};

namespace Settings {

// The main window's frame position and inner size; Maximized is kept beside
// them so that a window closed maximised comes back maximised.
inline constexpr TIntegerSetting MainFormLeft{"MainForm.Left"};
inline constexpr TIntegerSetting MainFormTop{"MainForm.Top"};
// 0 (missing) means 640 by 480.
inline constexpr TIntegerSetting MainFormWidth{"MainForm.Width"};
inline constexpr TIntegerSetting MainFormHeight{"MainForm.Height"};
inline constexpr TBooleanSetting MainFormMaximized{"MainForm.Maximized"};
inline constexpr TSettingGroup MainForm{"MainForm"};
// Written when the node "MainForm" is missing.
inline constexpr int InitialMainFormWidth = 800;
inline constexpr int InitialMainFormHeight = 600;

// Rewritten at every start; no window reads it.
inline constexpr TTextSetting DefaultFinancialYearStartDate{"DefaultFinancialYearStartDate", "01/07"};

// Options window. The three are written with these values when missing.
inline constexpr TTextSetting QuenbyEmailAddress{"QuenbyEmailAddress", "your.name@example.com"};
inline constexpr TBooleanSetting ConfirmOnDelete{"ConfirmOnDelete", true};
inline constexpr TBooleanSetting TransactionSubaccountsOnly{"TransactionSubaccountsOnly", true};

// Database manager: the folder name of the current database (empty: none)
// and the number of the last database folder made.
inline constexpr TTextSetting CurrentDatabase{"Database.CurrentDatabase"};
inline constexpr TIntegerSetting LastDatabaseNumber{"Database.LastDatabaseNumber"};
// The name the user gave a database, in its information file (the root
// given is that file's tree, see DBManager.h).
inline constexpr TTextSetting DatabaseName{"DatabaseName"};

// Backups of each database (in its folder "Backups"): the newest KeepLast
// are kept, and besides them the oldest of each of the last KeepMonths
// calendar months.
inline constexpr TIntegerSetting BackupKeepLast{"Backup.KeepLast", 20};
inline constexpr TIntegerSetting BackupKeepMonths{"Backup.KeepMonths", 12};

// Transaction entry: what a new transaction starts with. LastDate 0 means
// today; a PeriodQty of 0 is turned into DefaultPeriodQty and stored.
inline constexpr TBooleanSetting FinTransEditIsBudget{"FinTransEdit.IsBudget"};
inline constexpr TDateSetting FinTransEditLastDate{"FinTransEdit.LastDate"};
inline constexpr TIntegerSetting FinTransEditPeriod{"FinTransEdit.Period"};
inline constexpr TFloatSetting FinTransEditPeriodQty{"FinTransEdit.PeriodQty"};
inline constexpr double DefaultPeriodQty = 12;

// Multi-transaction entry: the values of the last entry. GLAccount and
// RealEstate are positions in their pick lists; Date 0 means today.
inline constexpr TIntegerSetting FinTransMultiEditGLAccount{"FinTransMultiEdit.GLAccount"};
inline constexpr TIntegerSetting FinTransMultiEditRealEstate{"FinTransMultiEdit.RealEstate"};
inline constexpr TTextSetting FinTransMultiEditDescription{"FinTransMultiEdit.Description"};
inline constexpr TFloatSetting FinTransMultiEditAmount{"FinTransMultiEdit.Amount"};
inline constexpr TDateSetting FinTransMultiEditDate{"FinTransMultiEdit.Date"};
inline constexpr TBooleanSetting FinTransMultiEditIsBudget{"FinTransMultiEdit.IsBudget"};

// Transaction list: order and date range; see ApplyTransactionListDefaults.
inline constexpr TSettingGroup FinTransListFilter{"FinTransList.Filter"};
inline constexpr TBooleanSetting FinTransListListByDate{"FinTransList.Filter.ListByDate", true};
inline constexpr TBooleanSetting FinTransListListByType{"FinTransList.Filter.ListByType", false};
inline constexpr TSettingGroup FinTransListDateRange{"FinTransList.DateRange"};
inline constexpr TDateSetting FinTransListDateFrom{"FinTransList.DateRange.From"};
inline constexpr TDateSetting FinTransListDateTo{"FinTransList.DateRange.To"};
// Transaction list: find filters kept under a name, one child node "Filter"
// of the group each, its keys read relative to that node. An empty amount
// means no bound; Kind is 0 both, 1 actual, 2 budget.
inline constexpr TSettingGroup FinTransListSavedFilters{"FinTransList.SavedFilters"};
inline constexpr TTextSetting SavedFilterName{"Name"};
inline constexpr TTextSetting SavedFilterText{"Text"};
inline constexpr TIntegerSetting SavedFilterAccountId{"AccountId"};
inline constexpr TIntegerSetting SavedFilterPropertyId{"PropertyId"};
inline constexpr TTextSetting SavedFilterAmountFrom{"AmountFrom"};
inline constexpr TTextSetting SavedFilterAmountTo{"AmountTo"};
inline constexpr TIntegerSetting SavedFilterKind{"Kind"};

// The accounts list's "Show Account Type" box (the key starts with the
// window's class name).
inline constexpr TBooleanSetting GLAccountListShowAccountType{"TfmGLAccountList.ShowAccountType"};

// File dialogs: the folder last used per kind of file, a node per extension
// ("FileDialogs.csv").
inline constexpr TSettingGroup FileDialogFolders{"FileDialogs"};

// Bank statement import: the date order of QIF files, and per CSV file layout (a node of BankImportLayouts
// named after the layout) the column mapping, read relative to that node.
inline constexpr TIntegerSetting BankImportQifDateOrder{"BankImport.QifDateOrder"};
inline constexpr TSettingGroup BankImportLayouts{"BankImport.Layouts"};
inline constexpr TIntegerSetting BankImportDelimiter{"Delimiter"};
inline constexpr TBooleanSetting BankImportHasHeader{"HasHeader"};
inline constexpr TIntegerSetting BankImportDateColumn{"DateColumn"};
inline constexpr TIntegerSetting BankImportDescriptionColumn{"DescriptionColumn"};
inline constexpr TIntegerSetting BankImportAmountColumn{"AmountColumn"};
inline constexpr TIntegerSetting BankImportDebitColumn{"DebitColumn"};
inline constexpr TIntegerSetting BankImportCreditColumn{"CreditColumn"};
inline constexpr TIntegerSetting BankImportDateOrder{"DateOrder"};
inline constexpr TBooleanSetting BankImportDecimalComma{"DecimalComma"};

// The reports' parameter sets, handed to each report as its subtree.
inline constexpr TSettingGroup ReportBudgetVActual{"Report_BudgetVActual"};
inline constexpr TSettingGroup ReportInvestSummary{"Report_InvestSummary"};
inline constexpr TSettingGroup ReportBudget{"Report_Budget"};
inline constexpr TSettingGroup ReportPropertySchedule{"Report_PropertySchedule"};

// Keys inside a report parameter set (pass the set as root).
inline constexpr TTextSetting ReportCurrencyFormat{"CurrencyFormat"};
inline constexpr const char *DefaultCurrencyFormat = "#,###,###,##0.00;(#,###,###,##0.00)";
inline constexpr TBooleanSetting ReportShowBudget{"ShowBudget"};
inline constexpr TBooleanSetting ReportShowActual{"ShowActual"};
// "Summary" or "Detail"; empty shows as "Summary".
inline constexpr TTextSetting ReportType{"ReportType"};
inline constexpr TIntegerSetting ReportFinancialYearId{"FinancialYear.ID"};
// 0 with the description telling the two fixed property entries apart.
inline constexpr TIntegerSetting ReportRealEstateId{"RealEstate.ID"};
inline constexpr TTextSetting ReportRealEstateDescription{"RealEstate.Description"};
inline constexpr TIntegerSetting ReportPersonId{"Person.ID"};
inline constexpr TDateSetting ReportDateFrom{"DateFrom"};
inline constexpr TDateSetting ReportDateTo{"DateTo"};

// Names in the application variables file (QuenbyTallowby.ini).
inline constexpr QLatin1String DataDirectoryVariable{"DataDirectory"};
inline constexpr QLatin1String ReportEmailAddressVariable{"ReportEmailAddress"};

// The parameter set's currency picture; an empty one becomes the default and
// is stored.
QString CurrencyFormat(TDataTreeNode *parameters);
// Fills the transaction list's filter (by date) when its node is missing. The
// date range is stored only once the user chose one; until then the list
// works out its own.
void ApplyTransactionListDefaults();

} // namespace Settings
