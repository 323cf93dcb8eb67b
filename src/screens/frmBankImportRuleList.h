// TfmBankImportRuleList: the statement import's rules, "description contains
// TEXT posts to ACCOUNT, with PROPERTY". The fields above the list hold the
// rule being entered: Add starts a new one, Edit (or a double click) takes
// the selected one into the fields, Save Rule stores it; Delete removes the
// selected rule after asking (while "ConfirmOnDelete" is on). Only accounts
// the transaction window offers can be chosen.
#pragma once

#include "shell/frmBaseListView.h"

#include <memory>

namespace Ui {
class TfmBankImportRuleList;
}

class TfmBankImportRuleList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmBankImportRuleList(QWidget *parent = nullptr);
    ~TfmBankImportRuleList() override;

protected:
    void FillList() override;
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;
    void actAddExecute() override;
    void actEditExecute() override;
    void actDeleteExecute() override;

private:
    void btnSaveClick();

    std::unique_ptr<Ui::TfmBankImportRuleList> ui;
    int m_ruleId = 0; // the rule in the fields; 0 for a new one
};
