// The tax rate edit window, see the header.
#include "screens/frmTaxRateEdit.h"
#include "ui_frmTaxRateEdit.h"

#include "domain/BusObj.h"
#include "shell/FormHelpers.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

QString ActiveFinancialYearsSql()
{
    return SqlIfTableExists(QStringLiteral("TFinancialYear"),
                            QStringLiteral("SELECT Name, ObjectId, Active FROM TFinancialYear WHERE Active = 1 ORDER BY Name"));
}

TfmTaxRateEdit::TfmTaxRateEdit(QWidget *parent)
    : TfmBaseEdit(new TTaxRate, parent), ui(std::make_unique<Ui::TfmTaxRateEdit>())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Tax Rate"));
    SetHelpContext(280);
    // A rate whose year or tax type is inactive shows no entry there.
    ui->cboYear->Bind(Rate(), QStringLiteral("FinancialYear"));
    // The function is also the rate list's year filter query. Only rows with Active = 1 are
    // selected, and the rows come ordered by name.
    ui->cboYear->SetQuery(&ActiveFinancialYearsSql);
    // Refills the year entries when years are saved elsewhere, so a year added while this window
    // is open can be chosen.
    ui->cboYear->SetRefreshOnUpdate(true);
    ui->cboTaxType->Bind(Rate(), QStringLiteral("TaxType"));
    ui->cboTaxType->SetQuery([] {
        return SqlIfTableExists(QStringLiteral("TTaxType"),
                                QStringLiteral("SELECT Name, ObjectId, Active FROM TTaxType WHERE Active = 1 ORDER BY Name"));
    });
    // Refills the tax type entries when tax types are saved elsewhere, as for the years.
    ui->cboTaxType->SetRefreshOnUpdate(true);
    ui->cboYear->setFocus();
    BindChoice(ui->cboYear);
    BindChoice(ui->cboTaxType);
    BindNumber(ui->edtFromAmount, [this](double value) { Rate()->SetFromValue(value); });
    // The box holds the rounded percent it shows; the rate keeps it as a fraction.
    BindNumber(ui->edtTaxPercent, [this](double value) { Rate()->SetTaxPercent(value / 100); });
}

TfmTaxRateEdit::~TfmTaxRateEdit() = default;

// The cast holds because the constructor hands the base a new TTaxRate as the working object.
TTaxRate *TfmTaxRateEdit::Rate() const
{
    return static_cast<TTaxRate *>(WorkingObject());
}

void TfmTaxRateEdit::FirstShow()
{
    // The base's first show runs first, so the window has its final size before it is centred.
    TfmBaseEdit::FirstShow();
    // Inside the program's window area the parent is the frame around this window, and that frame
    // is what gets moved.
    QWidget *window = parentWidget() ? parentWidget() : this;
    const QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(window);
    // The viewport rect uses the same coordinates as the frame's position. For example, a 1000x600
    // viewport has its centre at (499,299), and a 400x300 frame moved there gets its top left at
    // (300,150).
    const QRect area = frame ? frame->mdiArea()->viewport()->rect() : window->screen()->availableGeometry();
    QRect placed = window->frameGeometry();
    placed.moveCenter(area.center());
    window->move(placed.topLeft());
}

void TfmTaxRateEdit::ShowObject()
{
    ui->edtFromAmount->setValue(Rate()->FromValue());
    // A stored fraction of 0.3 shows as 30.
    ui->edtTaxPercent->setValue(Rate()->TaxPercent() * 100);
}

QStringList TfmTaxRateEdit::Validate()
{
    // Checks run in order and return at the first failure, so only one message is reported at a
    // time.
    if (!Rate()->FinancialYear())
        return {QStringLiteral("Please select a Financial Year.")};
    if (!Rate()->TaxType())
        return {QStringLiteral("Please select a TaxType.")};
    // The box's value is checked, not the rate's.
    if (ui->edtTaxPercent->value() == 0)
        return {QStringLiteral("Please enter a Tax Percent that is greater than zero.")};
    return {};
}

void TfmTaxRateEdit::btnCancelClick()
{
    // The flags must be cleared before the base cancel runs, so that it finds nothing unsaved and
    // asks nothing.
    Rate()->SetModified(false);
    SetModified(false);
    TfmBaseEdit::btnCancelClick();
}
