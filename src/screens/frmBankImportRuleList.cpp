// The import rule list, see the header.
#include "screens/frmBankImportRuleList.h"
#include "ui_frmBankImportRuleList.h"

#include "bankimport/BankImportStore.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "persistence/DataSet.h"
#include "screens/ImportChoices.h"
#include "shell/RowModel.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmBankImportRuleList::TfmBankImportRuleList(QWidget *parent)
    : TfmBaseListView(parent), ui(std::make_unique<Ui::TfmBankImportRuleList>())
{
    // The designer form is parented to TopArea and added to its layout, so the rule's entry fields
    // sit above the rows the base list shows.
    auto *form = new QWidget(TopArea());
    ui->setupUi(form);
    TopArea()->layout()->addWidget(form);
    TopArea()->show();
    setWindowTitle(QStringLiteral("Import Rules"));
    SetHelpContext(410);
    // Rules are neither active nor inactive.
    radActive->hide();
    radAll->hide();
    btnDelete->show();
    // The three column titles match, in order, the three texts FillList builds for each row: Text,
    // FullName and Property.
    Rows->SetColumns({QStringLiteral("Description Contains"), QStringLiteral("Account"), QStringLiteral("Property")});
    connect(ui->btnSave, &QPushButton::clicked, this, &TfmBankImportRuleList::btnSaveClick);
    FillListIfDatabaseOpen();
}

TfmBankImportRuleList::~TfmBankImportRuleList() = default;

void TfmBankImportRuleList::FillList()
{
    // The account and property choices are refilled together with the rows, so a change seen
    // through ObjectUpdated shows in the combos as well as in the list.
    FillImportChoices(ui->cboAccount, ui->cboProperty);
    // Each row of RuleListSql becomes the three column texts; the fields are read by name, so the
    // query must return Text, FullName and Property.
    FillRows(BankImport::RuleListSql(), [](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("Text")).AsString(),
                           row.FieldByName(QStringLiteral("FullName")).AsString(),
                           row.FieldByName(QStringLiteral("Property")).AsString()};
    });
    FitColumns();
}

void TfmBankImportRuleList::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBaseListView::ObjectUpdated(Sender, EventName, Param);
    const QString sender = Sender.ClassName();
    // Accounts and properties feed both the combos and two of the columns, so a change to either
    // table refills everything; other senders are handled by the base class alone.
    if (sender == QLatin1String("TGLAccount") || sender == QLatin1String("TRealEstate"))
        FillList();
}

void TfmBankImportRuleList::actAddExecute()
{
    // With m_ruleId at 0 the next Save stores a new rule. The account is left unchosen, which Save
    // refuses, and the property goes to its first entry.
    m_ruleId = 0;
    ui->edtText->clear();
    ui->cboAccount->setCurrentIndex(-1);
    ui->cboProperty->setCurrentIndex(0);
    ui->edtText->setFocus();
}

void TfmBankImportRuleList::actEditExecute()
{
    const TImportRule rule = BankImport::LoadRule(SelectedObjectId());
    // LoadRule gives RuleId 0 when nothing was loaded, for example with no row selected; the
    // fields then keep what they held.
    if (rule.RuleId == 0)
        return;
    m_ruleId = rule.RuleId;
    ui->edtText->setText(rule.Text);
    // findData gives -1 for an account the combo no longer offers, so the account stays empty and
    // Save asks for one. The property instead falls back to its first entry through qMax.
    ui->cboAccount->setCurrentIndex(ui->cboAccount->findData(rule.AccountId));
    ui->cboProperty->setCurrentIndex(qMax(0, ui->cboProperty->findData(rule.RealEstateId)));
    ui->edtText->setFocus();
}

void TfmBankImportRuleList::actDeleteExecute()
{
    const int ruleId = SelectedObjectId();
    if (ruleId == 0)
        return;
    // The question is asked only while ConfirmOnDelete is set; any answer but Yes leaves the rule
    // in place.
    if (Settings::ConfirmOnDelete.Get() &&
        AskQuestion(QMessageBox::Question, QStringLiteral("Delete this rule?"), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return;
    BankImport::DeleteRule(ruleId);
    // When the rule in the fields is the one deleted, the fields start a new rule, so a later Save
    // does not carry the deleted rule's id.
    if (ruleId == m_ruleId)
        actAddExecute();
    FillList();
}

void TfmBankImportRuleList::btnSaveClick()
{
    TImportRule rule{m_ruleId, ui->edtText->text().trimmed(), ui->cboAccount->currentData().toInt(),
                     ui->cboProperty->currentData().toInt()};
    if (rule.Text.isEmpty()) {
        ShowInformation(QStringLiteral("Please enter the text the descriptions contain."));
        ui->edtText->setFocus();
        return;
    }
    // With no account chosen, currentData is an invalid QVariant whose toInt is 0, so this check
    // catches it; the property is not checked.
    if (rule.AccountId <= 0) {
        ShowInformation(QStringLiteral("Please select an account for this item."));
        ui->cboAccount->setFocus();
        return;
    }
    BankImport::SaveRule(rule);
    // The id is taken back from rule after SaveRule, so a further Save of the same fields goes to
    // the stored rule.
    m_ruleId = rule.RuleId;
    FillList();
}
