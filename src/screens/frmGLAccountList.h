// TfmGLAccountList: the list of accounts with, on request, their account
// types, ordered by type and full name; active ones or all. Accounts are
// added, edited and deleted from here; only an account that nothing refers
// to is deleted, one still in use may be made inactive, so no transaction is
// left pointing at a missing row. The
// "Show Account Type" choice is remembered in the configuration.
#pragma once

#include "shell/frmBaseListView.h"

#include <memory>

namespace Ui {
class TfmGLAccountList;
}

class TfmGLAccountList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmGLAccountList(QWidget *parent = nullptr);
    ~TfmGLAccountList() override;

    // Wide enough for a name and the longest type's full name side by side.
    QSize sizeHint() const override;

protected:
    void FillList() override;
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;
    void actAddExecute() override;
    void actEditExecute() override;

private:
    void chkShowAccountTypeClick(bool checked);

    std::unique_ptr<Ui::TfmGLAccountList> ui;
};
