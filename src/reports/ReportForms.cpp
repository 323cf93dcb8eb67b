// Registers the report parameter windows with the form factory.
#include "reports/ReportForms.h"

#include "reports/frmBudgetReportSelect.h"
#include "reports/frmBudgetVActSelect.h"
#include "reports/frmInvestReportSelect.h"
#include "reports/frmPropertyScheduleSelect.h"
#include "shell/FormFactory.h"

void RegisterReportForms()
{
    RegisterForm<TfmBudgetVActSelect>();
    RegisterForm<TfmInvestReportSelect>();
    RegisterForm<TfmBudgetReportSelect>();
    RegisterForm<TfmPropertyScheduleSelect>();
}
