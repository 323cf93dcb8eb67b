// The budget-versus-actual report's parameter window; see frmBudgetVActSelect.h.
#include "reports/frmBudgetVActSelect.h"
#include "ui_frmBudgetVActSelect.h"

#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "persistence/SqlObjectContainer.h"
#include "reports/ReportParameters.h"
#include "reports/rpBudgetVActual.h"
#include "shell/FormHelpers.h"

#include <QPushButton>

TfmBudgetVActSelect::TfmBudgetVActSelect(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmBudgetVActSelect>()),
      m_parameters(Settings::ReportBudgetVActual.Node())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Report Parameters"));
    SetHelpContext(170);
    btnApply->hide();

    // The year is stored whenever its index changes, guarded by Loading. The property is stored on
    // activated, which fires only on a user's choice, so the selections FirstPaint makes never
    // store it.
    connect(ui->cboYear, &QComboBox::currentIndexChanged, this, &TfmBudgetVActSelect::cboYearChange);
    connect(ui->cboProperty, &QComboBox::activated, this, &TfmBudgetVActSelect::cboPropertyChange);
    // clicked fires only on a user's click, not on setChecked. For that reason FirstPaint and
    // btnOkClick store ReportShowActual themselves when they tick the box.
    connect(ui->chkActual, &QCheckBox::clicked, this,
            [this](bool checked) { Settings::ReportShowActual.Set(checked, m_parameters); });
    connect(ui->chkBudget, &QCheckBox::clicked, this,
            [this](bool checked) { Settings::ReportShowBudget.Set(checked, m_parameters); });
    // toggled does fire on setChecked, so the loading in FirstPaint reaches these handlers; the
    // Loading check in StoreReportType keeps them from storing.
    connect(ui->chkSummary, &QCheckBox::toggled, this, &TfmBudgetVActSelect::chkSummaryClick);
    connect(ui->chkDetail, &QCheckBox::toggled, this, &TfmBudgetVActSelect::chkDetailClick);
    connect(btnOk, &QPushButton::clicked, this, ReportedSlot([this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfmBudgetVActSelect::~TfmBudgetVActSelect() = default;

void TfmBudgetVActSelect::FirstPaint()
{
    TfmBaseButton::FirstPaint();
    // A report on a year without any year to choose would only end in a
    // message on OK: the user is told what to do instead.
    if (!CheckFinancialYearExists()) {
        close();
        return;
    }
    Loading = true;
    // The fill and the selection run under Loading, so cboYearChange does not write the year back.
    AppendRows(ui->cboYear, QStringLiteral(" SELECT Name, ObjectId, Active FROM TFinancialYear WHERE Active = 1 ORDER BY Name"));
    SelectById(ui->cboYear, Settings::ReportFinancialYearId.Get(m_parameters));

    // Both fixed entries carry 0, so SelectedId cannot tell them apart. cboPropertyChange also
    // stores the entry's text, and that text is what tells them apart.
    ui->cboProperty->addItem(QStringLiteral("All Properties"), 0);
    ui->cboProperty->addItem(QStringLiteral("Excluding All Properties"), 0);
    ui->cboProperty->setCurrentIndex(0);
    if (GetObjectContainer()->TableExists(QStringLiteral("TRealEstate"))) {
        AppendRows(ui->cboProperty,
                   QStringLiteral(" SELECT Description, ObjectId, Active FROM TRealEstate WHERE Active = 1 ORDER BY Description"));
        const int propertyId = Settings::ReportRealEstateId.Get(m_parameters);
        // A stored id of 0 keeps "All Properties" selected; passing it to SelectById would clear
        // the selection instead.
        if (propertyId >= 1)
            SelectById(ui->cboProperty, propertyId);
    }

    BindCurrencyFormat(ui->edtCurrencyFormat, ui->btnDefaultCurrFormat, m_parameters);

    ui->chkBudget->setChecked(Settings::ReportShowBudget.Get(m_parameters));
    ui->chkActual->setChecked(Settings::ReportShowActual.Get(m_parameters));
    // With neither kind stored, the window ticks Actual and stores that choice, so at least one
    // kind is always offered.
    if (!ui->chkActual->isChecked() && !ui->chkBudget->isChecked()) {
        ui->chkActual->setChecked(true);
        Settings::ReportShowActual.Set(true, m_parameters);
    }
    // Any stored value other than "Detail", including nothing, gives the summary.
    const bool detail = Settings::ReportType.Get(m_parameters) == QLatin1String("Detail");
    ui->chkDetail->setChecked(detail);
    ui->chkSummary->setChecked(!detail);
    Loading = false;
    SetModified(false);
}

void TfmBudgetVActSelect::cboYearChange()
{
    if (!Loading)
        Settings::ReportFinancialYearId.Set(SelectedId(ui->cboYear), m_parameters);
}

void TfmBudgetVActSelect::cboPropertyChange()
{
    // No Loading guard is needed, because activated comes only from the user.
    Settings::ReportRealEstateId.Set(SelectedId(ui->cboProperty), m_parameters);
    Settings::ReportRealEstateDescription.Set(ui->cboProperty->currentText(), m_parameters);
}

// Exactly one of the two report kinds is ticked at any time.
void TfmBudgetVActSelect::chkSummaryClick(bool checked)
{
    // Each handler sets the other box to the opposite state. The other box's handler then sets
    // this box to the state it already has, which emits nothing, so the exchange stops after one
    // round. Unticking one box ticks the other, so the user cannot clear both.
    ui->chkDetail->setChecked(!checked);
    StoreReportType();
}

void TfmBudgetVActSelect::chkDetailClick(bool checked)
{
    ui->chkSummary->setChecked(!checked);
    StoreReportType();
}

void TfmBudgetVActSelect::StoreReportType()
{
    if (!Loading)
        Settings::ReportType.Set(ui->chkSummary->isChecked() ? QStringLiteral("Summary") : QStringLiteral("Detail"),
                                 m_parameters);
}

void TfmBudgetVActSelect::btnOkClick()
{
    // The checks run in order: year first, then transactions. Each one stops the run at its
    // message.
    if (SelectedId(ui->cboYear) == 0) {
        ShowInformation(QStringLiteral("Please select a Year to report on."));
        return;
    }
    if (!GetObjectContainer()->TableExists(QStringLiteral("TFinTrans"))) {
        ShowInformation(QStringLiteral("There are no transactions to report on."));
        return;
    }
    // A report of neither kind would mix both under the wrong headings; it
    // is taken as the actual amounts, as the next opening would show anyway.
    if (!ui->chkActual->isChecked() && !ui->chkBudget->isChecked()) {
        ui->chkActual->setChecked(true);
        Settings::ReportShowActual.Set(true, m_parameters);
    }
    // The report reads everything from m_parameters, which the change handlers have kept current.
    RunBudgetVActualReport(m_parameters);
}
