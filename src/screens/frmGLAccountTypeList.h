// TfmGLAccountTypeList: the list of account types by full name, active ones
// or all, from which types are added and edited. Types are never deleted
// here: a type no longer wanted is made inactive, so nothing that refers to
// it is left pointing at a missing row.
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
