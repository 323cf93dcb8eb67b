// The rental property schedule's parameter window; see
// frmPropertyScheduleSelect.h.
#include "reports/frmPropertyScheduleSelect.h"
#include "ui_frmPropertyScheduleSelect.h"

#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reports/ReportParameters.h"
#include "reports/rtPropertySchedule.h"
#include "shell/FormHelpers.h"

#include <QPushButton>

namespace {

// The first entry, identity 0, stands for every person or property.
void SelectStored(QComboBox *combo, int id)
{
    // An id of 0 or below selects the first entry, the one meaning "all". An id that no entry
    // carries clears the selection, through SelectById.
    if (id > 0)
        SelectById(combo, id);
    else
        combo->setCurrentIndex(0);
}

} // namespace

TfmPropertyScheduleSelect::TfmPropertyScheduleSelect(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmPropertyScheduleSelect>()),
      m_parameters(Settings::ReportPropertySchedule.Node())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Rental Property Schedule"));
    SetHelpContext(185);
    btnApply->hide();
    // The connections are made here, before FirstPaint fills the combos; the Loading guard keeps
    // those fills from storing anything.
    StoreChoice(ui->cboYear, Settings::ReportFinancialYearId);
    StoreChoice(ui->cboPerson, Settings::ReportPersonId);
    StoreChoice(ui->cboProperty, Settings::ReportRealEstateId);
    connect(btnOk, &QPushButton::clicked, this, ReportedSlot([this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfmPropertyScheduleSelect::~TfmPropertyScheduleSelect() = default;

template <class Setting> void TfmPropertyScheduleSelect::StoreChoice(QComboBox *combo, const Setting &setting)
{
    // The lambda keeps a reference to setting, not a copy, so the object passed must live as long
    // as the combo's connection.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, &setting] {
        if (!Loading)
            setting.Set(SelectedId(combo), m_parameters);
    });
}

void TfmPropertyScheduleSelect::FirstPaint()
{
    TfmBaseButton::FirstPaint();
    // A report on a year without any year to choose would only end in a
    // message on OK: the user is told what to do instead.
    if (!CheckFinancialYearExists()) {
        close();
        return;
    }
    Loading = true;
    AppendRows(ui->cboYear, QStringLiteral("SELECT Name, ObjectId FROM TFinancialYear WHERE Active = 1 ORDER BY Name"));
    SelectById(ui->cboYear, Settings::ReportFinancialYearId.Get(m_parameters));
    // "All owners" carries 0, which SelectedId also answers without a selection; the report
    // receives 0 in both cases.
    ui->cboPerson->addItem(QStringLiteral("All owners"), 0);
    if (GetObjectContainer()->TableExists(QStringLiteral("TPerson")))
        AppendRows(ui->cboPerson,
                   QStringLiteral("SELECT FirstName, LastName, ObjectId FROM TPerson WHERE Active = 1 ORDER BY FirstName, LastName"),
                   [](const TDataSet &rows) {
                       // Trimming removes the stray blank when one name is empty: an empty first
                       // name and "Smith" give "Smith".
                       return QString(rows.FieldByName(QStringLiteral("FirstName")).AsString() + QLatin1Char(' ')
                                      + rows.FieldByName(QStringLiteral("LastName")).AsString())
                           .trimmed();
                   });
    SelectStored(ui->cboPerson, Settings::ReportPersonId.Get(m_parameters));
    ui->cboProperty->addItem(QStringLiteral("All Properties"), 0);
    if (GetObjectContainer()->TableExists(QStringLiteral("TRealEstate")))
        AppendRows(ui->cboProperty, QStringLiteral("SELECT Description, ObjectId FROM TRealEstate ORDER BY Description"));
    SelectStored(ui->cboProperty, Settings::ReportRealEstateId.Get(m_parameters));
    BindCurrencyFormat(ui->edtCurrencyFormat, ui->btnDefaultCurrFormat, m_parameters);
    Loading = false;
}

void TfmPropertyScheduleSelect::btnOkClick()
{
    // The checks show their own message, so a failure only stops the run here.
    if (!PropertyReportCanRun(ui->cboYear))
        return;
    RunPropertyScheduleReport(m_parameters);
}
