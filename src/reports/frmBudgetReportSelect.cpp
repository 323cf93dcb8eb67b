// The budget report's parameter window; see frmBudgetReportSelect.h.
#include "reports/frmBudgetReportSelect.h"
#include "ui_frmBudgetReportSelect.h"

#include "foundation/DateTime.h"
#include "foundation/Settings.h"
#include "gui/Reported.h"
#include "reports/ReportParameters.h"
#include "reports/rpBudget.h"

#include <QPushButton>

// Every read and every write the window makes goes to the budget report's own parameter node.
TfmBudgetReportSelect::TfmBudgetReportSelect(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmBudgetReportSelect>()),
      m_parameters(Settings::ReportBudget.Node())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Budget"));
    SetHelpContext(330);
    btnApply->hide();

    connect(ui->edtDateFrom, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // Loading keeps the dates that FirstPaint puts into the edits from being stored back.
        if (!Loading)
            Settings::ReportDateFrom.Set(ToDateTime(date), m_parameters);
    });
    connect(ui->edtDateTo, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (!Loading)
            Settings::ReportDateTo.Set(ToDateTime(date), m_parameters);
    });
    // Running the report leaves the window open, with the same parameters ready for another run.
    connect(btnOk, &QPushButton::clicked, this, ReportedSlot([this] { RunBudgetReport(m_parameters); }));
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfmBudgetReportSelect::~TfmBudgetReportSelect() = default;

void TfmBudgetReportSelect::FirstPaint()
{
    TfmBaseButton::FirstPaint();
    // Loading is cleared before the fallback range below is set, so those dates are stored by the
    // change handlers.
    Loading = true;
    const TDateTime dateFrom = Settings::ReportDateFrom.Get(m_parameters);
    ui->edtDateFrom->setDate(ToQDate(dateFrom));
    ui->edtDateTo->setDate(ToQDate(Settings::ReportDateTo.Get(m_parameters)));
    Loading = false;
    BindCurrencyFormat(ui->edtCurrencyFormat, ui->btnDefaultCurrFormat, m_parameters);
    if (dateFrom != 0)
        return;
    // Without a stored range the window proposes the current month (the
    // change handlers store it).
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    ui->edtDateFrom->setDate(first);
    // The first of the next month less one day gives the month's last day, whatever its length: on
    // 15 Feb 2024 the range is 1 Feb to 29 Feb 2024.
    ui->edtDateTo->setDate(first.addMonths(1).addDays(-1));
}
