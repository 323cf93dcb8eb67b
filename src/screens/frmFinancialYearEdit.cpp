// The financial year edit window, see the header.
#include "screens/frmFinancialYearEdit.h"
#include "ui_frmFinancialYearEdit.h"

#include "domain/BusObj.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/DateEdit.h"

TDateTime FinancialYearEnd(TDateTime start)
{
    return IncMonth(start, 12) - 1 + EncodeTime(23, 59, 59, 999);
}

TfmFinancialYearEdit::TfmFinancialYearEdit(QWidget *parent)
    : TfmBaseEdit(new TFinancialYear, parent), ui(std::make_unique<Ui::TfmFinancialYearEdit>())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Financial Year"));
    SetHelpContext(200);
    // A new year's boxes stay empty until a start is chosen, as its dates
    // do: a stray Enter cannot store a year starting today.
    ui->dtFrom->setFocus();
    BindDate(ui->dtFrom, [this](TDateTime start) {
        Year()->SetDateStart(start);
        Year()->SetDateEnd(start > 0 ? FinancialYearEnd(start) : 0);
        ShowDates();
    });
    BindCheck(ui->chkIsActive, [this](bool checked) { Year()->SetActive(checked); });
}

TfmFinancialYearEdit::~TfmFinancialYearEdit() = default;

TFinancialYear *TfmFinancialYearEdit::Year() const
{
    return static_cast<TFinancialYear *>(WorkingObject());
}

void TfmFinancialYearEdit::ShowObject()
{
    // The start of a stored year cannot be changed.
    ui->dtFrom->setEnabled(EditObjectId() <= 0);
    ui->dtFrom->SetValue(Year()->DateStart());
    ShowDates();
    ui->chkIsActive->setChecked(Year()->Active());
}

// The end picker and the name follow the start; both are read-only.
void TfmFinancialYearEdit::ShowDates()
{
    ui->dtTo->SetValue(Year()->DateEnd());
    ui->edtName->setText(Year()->DateStart() > 0 ? Year()->Name() : QString());
}

QStringList TfmFinancialYearEdit::Validate()
{
    if (Year()->DateStart() == 0)
        return {QStringLiteral("Please select a starting date for the financial year.")};
    if (Year()->DateEnd() == 0)
        return {QStringLiteral("Please select a ending date for the financial year.")};
    if (!RangeIsFree())
        return {QStringLiteral("Date range overlaps an existing financial year.")};
    return {};
}

// Before the first year is saved there is no table, and nothing to overlap.
bool TfmFinancialYearEdit::RangeIsFree() const
{
    return !GetObjectContainer()->TableExists(QStringLiteral("TFinancialYear")) || FinancialYearRangeIsFree(Year());
}

void TfmFinancialYearEdit::btnApplyClick()
{
    // A refused save keeps what the user entered.
    if (SaveObject())
        LoadObject();
}
