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
// 3. The window binds each control to a setter (BindText, BindCheck, ...):
//    a change of the control writes its value through the setter and then
//    RefreshModified, unless the binding says to leave Modified alone.
//    Nothing happens while Loading is set, and an error shows in the
//    program's error box.
// 4. SaveObject: CheckObject first refuses a date box whose text cannot be
//    read ("Date: '31/02/2025' is not a date", after the caption of the
//    box's label), leaving the focus in that box; then runs Validate, which
//    lists the failing checks' messages in order, and shows them in one box. When there are none and
//    HasChanges, StoreObject saves the object through GetObjectContainer() and
//    EditObjectId takes its identity; GEVENT_ObjectUpdate is broadcast with
//    the object as sender, and the main window's status bar tells of the
//    save ("Saved: Rent 1,920.00"). Then RefreshModified. Answers whether
//    the checks passed.
// 5. OK runs SaveObject and closes the window when it answered true; Cancel
//    closes (TfmBase asks first while Modified); Apply (hidden) runs
//    SaveObject.
//
// Departures a window may take: set BroadcastUnchanged (broadcast after every
// valid save, changed or not); override HasChanges and StoreObject to save
// more than the working object (in one transaction); override LoadObject,
// SaveObject or the button
// handlers calling the inherited ones (set EditObjectId and reload on Apply;
// a Cancel that clears Modified first and never asks); override
// UpdateApplyButton to let other buttons follow Apply; leave a pick list
// without SetRefreshOnUpdate so it is not refreshed.
#pragma once

#include "shell/frmBaseButton.h"

#include "foundation/DateTime.h"
#include "shell/PickList.h"

#include <QStringList>

#include <functional>
#include <type_traits>

class QAbstractButton;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class TBusObj;
class TDateEdit;
class TNumberEdit;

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
    // Checks the date boxes, then runs Validate and shows its messages in
    // one box, several as a list; answers whether there were none.
    bool CheckObject();
    // Whether there is anything to save: the working object's IsModified here.
    virtual bool HasChanges() const;
    // Saves the working object; EditObjectId takes its identity.
    virtual void StoreObject();
    // Modified := HasChanges, then UpdateApplyButton.
    void RefreshModified();
    // "Saved: " and what, for a while in the status bar of the main window
    // the window sits in; nothing for a window on its own.
    void ShowSaved(const QString &what);

    // What a bound change does after its setter: refresh Modified and the
    // Apply button, or leave them (a change that alone does not make
    // closing ask).
    enum class TAfterChange { RefreshModified, KeepModified };

    // Step 3 above for the usual controls. The setter writes the value into
    // the working object and may add what the window shows along with it.
    void BindText(QLineEdit *edit, std::function<void(const QString &)> setter);
    void BindText(QPlainTextEdit *edit, std::function<void(const QString &)> setter);
    // A check box, or the radio button of a pair that stands for "ticked".
    void BindCheck(QAbstractButton *box, std::function<void(bool)> setter,
                   TAfterChange after = TAfterChange::RefreshModified);
    // An empty date box gives 0.
    void BindDate(TDateEdit *edit, std::function<void(TDateTime)> setter);
    void BindDate(QDateEdit *edit, std::function<void(TDateTime)> setter);
    // A number or currency box sends only what the user types.
    void BindNumber(TNumberEdit *edit, std::function<void(double)> setter);
    void BindNumber(QDoubleSpinBox *edit, std::function<void(double)> setter);
    // The user's choice is applied (TPickList::ApplyChoice); then
    // afterChoice, when given, adds what follows from the kind chosen.
    void BindChoice(TPickList *list, std::function<void(TPickList::TEntryKind)> afterChoice = {});

    // Step 3 above for any other control and signal: apply takes the
    // signal's arguments.
    template <typename Sender, typename Signal, typename Apply>
    void BindChange(Sender *sender, Signal signal, Apply apply, TAfterChange after = TAfterChange::RefreshModified)
    {
        connect(sender, signal, this, [this, apply, after](const auto &...values) {
            ApplyChange(
                [&] {
                    if constexpr (std::is_invocable_v<Apply, decltype(values)...>)
                        apply(values...);
                    else
                        apply();
                },
                after);
        });
    }

    virtual void btnOkClick();
    virtual void btnCancelClick();
    virtual void btnApplyClick();

    // Set while the controls are being filled; hold it with
    // QScopedValueRollback so that an error cannot leave it set.
    bool Loading = false;
    // SaveObject broadcasts after every valid save, even with nothing changed.
    bool BroadcastUnchanged = false;

private:
    void ApplyChange(const std::function<void()> &apply, TAfterChange after);

    TBusObj *m_object;
};
