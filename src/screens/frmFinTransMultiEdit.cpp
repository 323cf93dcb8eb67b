// The periodic transaction window, see the header.
#include "screens/frmFinTransMultiEdit.h"
#include "ui_frmFinTransMultiEdit.h"

#include "database/DBManager.h"
#include "database/DatabaseStatistics.h"
#include "domain/BusObj.h"
#include "domain/ObjectTitle.h"
#include "foundation/CommonHelpers.h"
#include "foundation/GlobalEvents.h"
#include "gui/Messages.h"
#include "persistence/SqlObjectContainer.h"

#include <QLayout>
#include <QScopeGuard>

namespace {

struct TPeriodText
{
    const char *Plural;
    const char *PerPeriod;
    int Quantity; // set when the period is chosen
};

const TPeriodText PeriodTexts[] = {
    {"Weeks", "Per Week", 52},
    {"Fortnights", "Per Fortnight", 26},
    {"Months", "Per Month", 12},
};

// The handed-over position, unless it names the "[New ...]" entry, which
// would open a window while loading.
void SelectPosition(TPickList *list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    if (list->SelectedEntry() != TPickList::TEntryKind::New)
        list->ApplyChoice();
}

} // namespace

// Builds the form inside the base window's content area and ties the amount, per-period amount,
// period and quantity boxes together, so that editing one keeps the others consistent.
TfmFinTransMultiEdit::TfmFinTransMultiEdit(QWidget *parent)
    : TfmFinTransEntry(Settings::FinTransMultiEditIsBudget, parent), ui(std::make_unique<Ui::TfmFinTransMultiEdit>())
{
    ui->setupUi(ContentArea());
    // A form of fixed size: arranging the windows must not stretch or clip it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(QStringLiteral("Multi Transaction"));
    // The button ids are the period values that checkedId() and idClicked report, and those values
    // index PeriodTexts, so Week, Fortnight and Month must match its rows in order.
    ui->rgpPeriod->setId(ui->radWeek, Week);
    ui->rgpPeriod->setId(ui->radFortnight, Fortnight);
    ui->rgpPeriod->setId(ui->radMonth, Month);
    SetUpEntry({ui->cboAccount, ui->cboDescription, ui->edtDate, ui->cboRealEstate, ui->radActual, ui->radBudget,
                ui->lblGrossNote});
    // The lists keep the user's choice by identity when they refill, and
    // an account or property made through "[New ...]" becomes the choice,
    // so a run never goes to an account the user did not choose.
    ui->cboAccount->SetSelectNewObjects(true);
    ui->cboRealEstate->SetSelectNewObjects(true);
    // The total and the amount per period follow each other.
    BindNumber(ui->edtAmount, [this](double) { UpdatePerPeriod(); });
    BindNumber(ui->edtAmountPerPeriod, [this](double) { UpdateTotal(); });
    BindChange(ui->rgpPeriod, &QButtonGroup::idClicked, [this](int period) { PeriodChosen(period); });
    // A quantity typed by hand is stored at once, so ShowObject offers it next time.
    BindChange(ui->edtQty, &QSpinBox::valueChanged, [this] {
        UpdatePerPeriod();
        Settings::FinTransEditPeriodQty.Set(ui->edtQty->value());
    });
}

TfmFinTransMultiEdit::~TfmFinTransMultiEdit() = default;

void TfmFinTransMultiEdit::ShowObject()
{
    // Fills the form from the remembered multi-entry settings rather than from the transaction,
    // then copies the budget flag and start date into the transaction.
    TFinTrans *transaction = Transaction();
    SelectPosition(ui->cboAccount, Settings::FinTransMultiEditGLAccount.Get());
    SelectPosition(ui->cboRealEstate, Settings::FinTransMultiEditRealEstate.Get());
    ui->cboDescription->setEditText(Settings::FinTransMultiEditDescription.Get());
    ui->cboDescription->FillDescriptions(ui->cboAccount->SelectedObjectId());

    const bool budget = Settings::FinTransMultiEditIsBudget.Get();
    (budget ? ui->radBudget : ui->radActual)->setChecked(true);
    transaction->SetIsBudget(budget);
    ui->edtAmount->SetValue(Settings::FinTransMultiEditAmount.Get());
    const TDateTime start = Settings::FinTransMultiEditDate.Get();
    // A stored start of 0 or less counts as none, so the form opens on today.
    ui->edtDate->SetValue(start > 0 ? start : Today());
    transaction->SetDateTime(ui->edtDate->Value());

    const int period = Settings::FinTransEditPeriod.Get();
    // A stored period outside Week..Month would index past PeriodTexts, so it falls back to Week.
    ShowPeriod(period >= Week && period <= Month ? period : Week);
    int quantity = int(Settings::FinTransEditPeriodQty.Get());
    // A stored quantity of 0 is replaced by the default and written back, so the next opening
    // starts from the same number.
    if (quantity == 0) {
        quantity = int(Settings::DefaultPeriodQty);
        Settings::FinTransEditPeriodQty.Set(quantity);
    }
    ui->edtQty->setValue(quantity);
    UpdatePerPeriod();
}

void TfmFinTransMultiEdit::ShowPeriod(int period)
{
    ui->rgpPeriod->button(period)->setChecked(true);
    ui->lblPeriod->setText(QLatin1String(PeriodTexts[period].Plural));
    ui->lblAmount->setText(QLatin1String(PeriodTexts[period].PerPeriod));
}

void TfmFinTransMultiEdit::UpdatePerPeriod()
{
    // Splits the total evenly, rounded to cents: a total of 1000 over 12 periods gives 83.33. A
    // zero total or quantity leaves the box unchanged, which also avoids dividing by zero.
    const double total = ui->edtAmount->Value();
    const int quantity = ui->edtQty->value();
    if (total != 0 && quantity != 0)
        ui->edtAmountPerPeriod->SetValue(RoundToDecimals(total / quantity, 2));
}

void TfmFinTransMultiEdit::UpdateTotal()
{
    // The reverse of UpdatePerPeriod, without rounding: 83.33 per period over 12 periods gives a
    // total of 999.96.
    const double perPeriod = ui->edtAmountPerPeriod->Value();
    const int quantity = ui->edtQty->value();
    if (perPeriod != 0 && quantity != 0)
        ui->edtAmount->SetValue(quantity * perPeriod);
}

// A period chosen brings its usual number of periods.
void TfmFinTransMultiEdit::PeriodChosen(int period)
{
    Settings::FinTransEditPeriod.Set(period);
    ShowPeriod(period);
    // Choosing Month puts 12 in the quantity box, and Weeks puts 52. The new quantity then splits
    // the current total again.
    ui->edtQty->setValue(PeriodTexts[period].Quantity);
    Settings::FinTransEditPeriodQty.Set(ui->edtQty->value());
    UpdatePerPeriod();
}

bool TfmFinTransMultiEdit::CheckEntry()
{
    const struct
    {
        QString Failure;
        QWidget *Box;
    } checks[] = {
        {DescriptionFailure(), ui->cboDescription},
        {AccountFailure(), ui->cboAccount},
        {ui->edtQty->value() <= 0 ? QStringLiteral("Please select the number of periods.") : QString(), ui->edtQty},
        {ui->edtAmount->Value() == 0 ? QStringLiteral("Please select enter an amount.") : QString(), ui->edtAmount},
    };
    // The checks run in the order listed, so only the first failure is shown and its box gets the
    // focus.
    for (const auto &check : checks) {
        if (check.Failure.isEmpty())
            continue;
        ShowInformation(check.Failure);
        check.Box->setFocus();
        return false;
    }
    return true;
}

bool TfmFinTransMultiEdit::SaveObject()
{
    const TDateTime start = ui->edtDate->Value();
    // The guard runs on every return, including a failed check, so the start date is always
    // remembered and the modified state refreshed.
    const auto remember = qScopeGuard([this, start] {
        Settings::FinTransEditLastDate.Set(start);
        RefreshModified();
    });
    if (!CheckObject() || !CheckEntry())
        return false;
    StoreRun(start);
    GetGlobalEvents()->Broadcast(Transaction(), GEVENT_ObjectUpdate);
    return true;
}

void TfmFinTransMultiEdit::StoreRun(TDateTime start)
{
    TFinTrans *transaction = Transaction();
    // What the transactions of the run share is set once.
    ui->cboAccount->ApplyChoice();
    if (ui->cboRealEstate->SelectedEntry() == TPickList::TEntryKind::Object)
        ui->cboRealEstate->ApplyChoice();
    else
        ui->cboRealEstate->ClearReference();
    transaction->SetDescription(ui->cboDescription->currentText());
    transaction->SetIsBudget(ui->radBudget->isChecked());

    // A run longer than LargePeriodicRun backs up the database before anything is written.
    if (ui->edtQty->value() > LargePeriodicRun)
        GetDBManager()->BackUp(TBackupReason::PeriodicRun);
    const TJournalStep step(QStringLiteral("Periodic Run (%1 transactions)").arg(ui->edtQty->value()));
    // Every save of the loop happens inside this one database transaction, which takes effect at
    // Commit.
    TTransactionGuard run(GetObjectContainer());
    TDateTime date = start;
    // One TFinTrans is reused for the whole run. Resetting ObjectId to 0 each time means every
    // Save is handed a transaction with no id, dated one period after the last.
    for (int i = 0; i < ui->edtQty->value(); ++i) {
        transaction->SetObjectId(0);
        transaction->SetDateTime(date);
        transaction->SetAmount(ui->edtAmountPerPeriod->Value());
        GetObjectContainer()->Save(transaction);
        date = NextDate(date);
    }
    run.Commit();
    RefreshStatistics();
    const int count = ui->edtQty->value();
    // The message names the transaction alone for a single save, otherwise the count followed by
    // "each".
    ShowSaved(count == 1 ? ObjectName(transaction)
                         : QString(QStringLiteral("%1 transactions, ").arg(count) + ObjectName(transaction)
                                   + QStringLiteral(" each")));
}

TDateTime TfmFinTransMultiEdit::NextDate(TDateTime date) const
{
    // Week adds 7 days and Fortnight 14. Any other id, Month included, steps one calendar month
    // through IncMonth.
    switch (ui->rgpPeriod->checkedId()) {
    case Week:
        return date + 7;
    case Fortnight:
        return date + 14;
    default:
        return IncMonth(date, 1);
    }
}

void TfmFinTransMultiEdit::btnApplyClick()
{
}
