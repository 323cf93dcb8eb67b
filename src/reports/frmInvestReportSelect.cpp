// The investment summary's parameter window; see frmInvestReportSelect.h.
#include "reports/frmInvestReportSelect.h"
#include "ui_frmInvestReportSelect.h"

#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reports/ReportParameters.h"
#include "reports/rtInvestSummary.h"
#include "shell/FormHelpers.h"

#include <QPushButton>

TfmInvestReportSelect::TfmInvestReportSelect(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmInvestReportSelect>()),
      m_parameters(Settings::ReportInvestSummary.Node())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Investment Summary"));
    SetHelpContext(180);
    btnApply->hide();

    // Both choices are stored as they change; Loading keeps the fills and selections in FirstPaint
    // from writing back.
    connect(ui->cboYear, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            Settings::ReportFinancialYearId.Set(SelectedId(ui->cboYear), m_parameters);
    });
    connect(ui->cboPerson, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            Settings::ReportPersonId.Set(SelectedId(ui->cboPerson), m_parameters);
    });
    connect(btnOk, &QPushButton::clicked, this, ReportedSlot([this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfmInvestReportSelect::~TfmInvestReportSelect() = default;

void TfmInvestReportSelect::FirstPaint()
{
    TfmBaseButton::FirstPaint();
    // A report on a year without any year to choose would only end in a
    // message on OK: the user is told what to do instead.
    if (!CheckFinancialYearExists()) {
        close();
        return;
    }
    Loading = true;
    // Without a person table the person list stays empty, SelectedId answers 0, and OK only asks
    // for a person.
    if (GetObjectContainer()->TableExists(QStringLiteral("TPerson"))) {
        AppendRows(ui->cboPerson,
                   QStringLiteral(" SELECT FirstName, LastName, ObjectId, Active FROM TPerson WHERE Active = 1 ORDER BY FirstName, LastName"),
                   [](const TDataSet &rows) -> QString {
                       // The entry reads as first name, a blank and last name, for example "Jane
                       // Smith".
                       return rows.FieldByName(QStringLiteral("FirstName")).AsString() + QLatin1Char(' ')
                           + rows.FieldByName(QStringLiteral("LastName")).AsString();
                   });
        SelectById(ui->cboPerson, Settings::ReportPersonId.Get(m_parameters));
    }
    // The year list is filled after the person list, under the same Loading guard.
    AppendRows(ui->cboYear, QStringLiteral(" SELECT Name, ObjectId, Active FROM TFinancialYear WHERE Active = 1 ORDER BY Name"));
    SelectById(ui->cboYear, Settings::ReportFinancialYearId.Get(m_parameters));
    BindCurrencyFormat(ui->edtCurrencyFormat, ui->btnDefaultCurrFormat, m_parameters);
    Loading = false;
}

void TfmInvestReportSelect::btnOkClick()
{
    // The missing person is told first, and the other checks still run.
    const bool personChosen = SelectedId(ui->cboPerson) != 0;
    // With neither a person nor a year chosen, the user sees "select a Person" and then "select a
    // Year", and nothing runs. With a person chosen but the year missing, only the year message
    // shows.
    if (!personChosen)
        ShowInformation(QStringLiteral("Please select a Person to report on."));
    if (!PropertyReportCanRun(ui->cboYear))
        return;
    // The report runs only when both the person check and the property checks pass.
    if (personChosen)
        RunInvestSummaryReport(m_parameters);
}
