// TfmBaseEdit: the base of the record edit windows. It owns the working
// business object and runs the common edit cycle, so that each window adds
// only its controls, change handlers, checks and departures:
//
// 1. Construction: the derived window hands its new working object to this
//    constructor (a new object carries its class defaults), builds its
//    controls and binds its pick lists (PickList.h). Nothing is loaded yet.
// 2. FirstPaint (once, after the first show: frmBase.h) runs LoadObject:
//    with Loading set, the object takes the identity in EditObjectId and is
//    loaded (0 loads nothing: a new object), every pick list of the window is
//    filled in creation order and ShowObject copies the values into the
//    controls; then Modified := false and the Apply button follows.
// 3. Change handlers return at once while Loading is set (unless their window
//    says otherwise), write the control's value through the object's setter
//    and, where their window says so, call RefreshModified.
// 4. SaveObject: Validate lists the failing checks' messages in order; each
//    is shown in an information box. When there are none and the object
//    IsModified, it is saved through GetObjectContainer(), EditObjectId takes
//    its identity and GEVENT_ObjectUpdate is broadcast with the object as
//    sender. Then RefreshModified. Answers whether the checks passed.
// 5. OK runs SaveObject and closes the window when it answered true; Cancel
//    closes (TfmBase asks first while Modified); Apply (hidden) runs
//    SaveObject.
//
// Departures a window may take: set BroadcastUnchanged (broadcast after every
// valid save, changed or not); override LoadObject, SaveObject or the button
// handlers calling the inherited ones (set EditObjectId and reload on Apply;
// a Cancel that clears Modified first and never asks); override
// UpdateApplyButton to let other buttons follow Apply; leave a pick list
// without SetRefreshOnUpdate so it is not refreshed.
#pragma once

#include "shell/frmBaseButton.h"

#include <QStringList>

#include <functional>

class TBusObj;

class TfmBaseEdit : public TfmBaseButton
{
    Q_OBJECT
public:
    // Takes ownership of the working object.
    explicit TfmBaseEdit(TBusObj *workingObject, QWidget *parent = nullptr);

    TBusObj *WorkingObject() const { return m_object; }
    // Step 4 above; public for windows that save another window's object
    // before acting on it.
    virtual bool SaveObject();

protected:
    void FirstPaint() override;
    // Step 2 above.
    virtual void LoadObject();
    // Copies the working object's values into the controls; empty here.
    virtual void ShowObject();
    // The messages of the failing checks, in the window's order; empty here.
    virtual QStringList Validate();
    // Modified := the working object's IsModified, then UpdateApplyButton.
    void RefreshModified();
    // The frame of the usual change handler: nothing while Loading;
    // otherwise apply (which writes the control's value through the working
    // object's setter), then RefreshModified.
    void ApplyChange(const std::function<void()> &apply);

    virtual void btnOkClick();
    virtual void btnCancelClick();
    virtual void btnApplyClick();

    // Set while the controls are being filled; hold it with
    // QScopedValueRollback so that an error cannot leave it set.
    bool Loading = false;
    // SaveObject broadcasts after every valid save, even with nothing changed.
    bool BroadcastUnchanged = false;

private:
    TBusObj *m_object;
};
