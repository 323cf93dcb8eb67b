// The base record edit window and its edit cycle, see the header.
#include "shell/frmBaseEdit.h"

#include "domain/BusObj.h"
#include "foundation/GlobalEvents.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/PickList.h"

#include <QPushButton>
#include <QScopedValueRollback>

TfmBaseEdit::TfmBaseEdit(TBusObj *workingObject, QWidget *parent)
    : TfmBaseButton(parent), m_object(workingObject)
{
    // Owned by the window, so the object's saves report this window's class.
    m_object->setParent(this);
    connect(btnOk, &QPushButton::clicked, this, ReportedSlot([this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, ReportedSlot([this] { btnCancelClick(); }));
    connect(btnApply, &QPushButton::clicked, this, ReportedSlot([this] { btnApplyClick(); }));
}

bool TfmBaseEdit::SaveObject()
{
    const QStringList failures = Validate();
    for (const QString &message : failures)
        ShowInformation(message);
    const bool valid = failures.isEmpty();
    const bool changed = m_object->IsModified();
    if (valid && changed) {
        GetObjectContainer()->Save(m_object);
        SetEditObjectId(m_object->ObjectId());
    }
    if (valid && (changed || BroadcastUnchanged))
        GetGlobalEvents()->Broadcast(m_object, GEVENT_ObjectUpdate);
    RefreshModified();
    return valid;
}

void TfmBaseEdit::FirstPaint()
{
    LoadObject();
}

void TfmBaseEdit::LoadObject()
{
    {
        const QScopedValueRollback<bool> loading(Loading, true);
        m_object->SetObjectId(EditObjectId());
        GetObjectContainer()->Load(m_object);
        for (TPickList *list : findChildren<TPickList *>())
            list->Fill();
        ShowObject();
    }
    SetModified(false);
    UpdateApplyButton();
}

void TfmBaseEdit::ShowObject()
{
}

QStringList TfmBaseEdit::Validate()
{
    return QStringList();
}

void TfmBaseEdit::RefreshModified()
{
    SetModified(m_object->IsModified());
    UpdateApplyButton();
}

void TfmBaseEdit::ApplyChange(const std::function<void()> &apply)
{
    if (Loading)
        return;
    apply();
    RefreshModified();
}

void TfmBaseEdit::btnOkClick()
{
    if (SaveObject())
        close();
}

void TfmBaseEdit::btnCancelClick()
{
    close();
}

void TfmBaseEdit::btnApplyClick()
{
    SaveObject();
}
