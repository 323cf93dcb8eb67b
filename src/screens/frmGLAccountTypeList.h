// TfmGLAccountTypeList: the list of account types by full name, active ones
// or all, from which types are added, edited and deleted. Only a type that
// nothing refers to is deleted; one still in use may be made inactive, so
// nothing is left pointing at a missing row.
#pragma once

#include "shell/frmBaseListView.h"

class TfmGLAccountTypeList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmGLAccountTypeList(QWidget *parent = nullptr);

protected:
    void FillList() override;
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;
    void actAddExecute() override;
    void actEditExecute() override;
};
