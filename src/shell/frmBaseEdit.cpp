// The base record edit window and its edit cycle, see the header.
#include "shell/frmBaseEdit.h"

#include "domain/BusObj.h"
#include "domain/ObjectTitle.h"
#include "foundation/GlobalEvents.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/PickList.h"

#include "shell/DateEdit.h"
#include "shell/NumberEdit.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStatusBar>

namespace {

// How long the main window's status bar tells of a save, in milliseconds.
const int SavedMessageTimeout = 10000;

// An access key's ampersand ("&Date") or a doubled one standing for itself.
const QRegularExpression AccessKey(QStringLiteral("&(.)"));

// The caption of the label that names the box, without its access key.
QString BoxCaption(const QWidget *window, const QWidget *box)
{
    // The first label whose buddy is the box names it, with "&Date" becoming "Date" and "&&"
    // becoming "&"; without such a label, the box's accessible name is used.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == box)
            return QString(label->text()).replace(AccessKey, QStringLiteral("\\1"));
    return box->accessibleName();
}

// Refuses the first date box whose text cannot be read, leaving the focus
// in it; true when there is none.
bool CheckDateBoxes(const QWidget *window)
{
    // Boxes are checked in findChildren order, and only the first unreadable one is reported.
    for (TDateEdit *box : window->findChildren<TDateEdit *>()) {
        if (!box->HasTypingError())
            continue;
        ShowInformation(QStringLiteral("%1: '%2' is not a date").arg(BoxCaption(window, box), box->UnreadableText()));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace

TfmBaseEdit::TfmBaseEdit(TBusObj *workingObject, QWidget *parent)
    : TfmBaseButton(parent), m_object(workingObject)
{
    // Owned by the window, so the object's saves report this window's class.
    m_object->setParent(this);
    // The lambdas call the virtual handlers, so a derived window's override runs, wrapped by
    // ReportedSlot.
    connect(btnOk, &QPushButton::clicked, this, ReportedSlot([this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, ReportedSlot([this] { btnCancelClick(); }));
    connect(btnApply, &QPushButton::clicked, this, ReportedSlot([this] { btnApplyClick(); }));
}

bool TfmBaseEdit::SaveObject()
{
    // Both are worked out before anything is acted on, so the checks show their messages even when
    // nothing has changed.
    const bool valid = CheckObject();
    const bool changed = HasChanges();
    if (valid && changed) {
        {
            // The journal step lives only around StoreObject, and ShowSaved runs after it has
            // ended.
            const TJournalStep step(QStringLiteral("Save ") + ObjectTitle(m_object));
            StoreObject();
        }
        ShowSaved(ObjectName(m_object));
    }
    // Example: a valid save with nothing changed broadcasts only when BroadcastUnchanged is set,
    // and a failed check neither stores nor broadcasts.
    if (valid && (changed || BroadcastUnchanged))
        GetGlobalEvents()->Broadcast(m_object, GEVENT_ObjectUpdate);
    // This runs after failed checks too, so Modified and Apply follow the object either way.
    RefreshModified();
    // The answer is validity, not whether anything was stored, so OK also closes after a valid
    // save with nothing to store.
    return valid;
}

// All the problems in one box: one alone as it is, several as a list. A
// date box that cannot be read comes first and alone.
bool TfmBaseEdit::CheckObject()
{
    if (!CheckDateBoxes(this))
        return false;
    const QStringList failures = Validate();
    // Example: a single failure "Amount is required" shows as it is; two failures A and B show as
    // "Please correct the following:", a blank line, then "- A" and "- B" on lines of their own.
    if (failures.size() == 1)
        ShowInformation(failures.first());
    else if (failures.size() > 1)
        ShowInformation(QStringLiteral("Please correct the following:\n\n- ") + failures.join(QStringLiteral("\n- ")));
    return failures.isEmpty();
}

bool TfmBaseEdit::HasChanges() const
{
    return m_object->IsModified();
}

void TfmBaseEdit::StoreObject()
{
    GetObjectContainer()->Save(m_object);
    // A newly saved object's identity goes into EditObjectId, so a later LoadObject reads the
    // saved record instead of starting a new one.
    SetEditObjectId(m_object->ObjectId());
}

void TfmBaseEdit::ShowSaved(const QString &what)
{
    if (auto *frame = qobject_cast<QMainWindow *>(window()))
        frame->statusBar()->showMessage(QStringLiteral("Saved: ") + what, SavedMessageTimeout);
}

void TfmBaseEdit::FirstPaint()
{
    LoadObject();
}

void TfmBaseEdit::LoadObject()
{
    {
        // The rollback restores Loading even if loading throws; meanwhile ApplyChange returns
        // early, so the control changes that filling and ShowObject make write nothing back.
        const QScopedValueRollback<bool> loading(Loading, true);
        m_object->SetObjectId(EditObjectId());
        GetObjectContainer()->Load(m_object);
        // The pick lists are filled after the object is loaded and before ShowObject copies its
        // values into the controls.
        for (TPickList *list : findChildren<TPickList *>())
            list->Fill();
        ShowObject();
    }
    // This happens once Loading is false again, so the window opens unmodified with Apply
    // disabled.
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
    SetModified(HasChanges());
    UpdateApplyButton();
}

void TfmBaseEdit::ApplyChange(const std::function<void()> &apply, TAfterChange after)
{
    if (Loading)
        return;
    // The setter and the refresh both run inside Reported, and with KeepModified the refresh is
    // skipped.
    Reported([&] {
        apply();
        if (after == TAfterChange::RefreshModified)
            RefreshModified();
    });
}

void TfmBaseEdit::BindText(QLineEdit *edit, std::function<void(const QString &)> setter)
{
    BindChange(edit, &QLineEdit::textChanged, std::move(setter));
}

void TfmBaseEdit::BindText(QPlainTextEdit *edit, std::function<void(const QString &)> setter)
{
    // QPlainTextEdit::textChanged carries no text, so the lambda reads it from the box.
    BindChange(edit, &QPlainTextEdit::textChanged, [edit, setter = std::move(setter)] { setter(edit->toPlainText()); });
}

void TfmBaseEdit::BindCheck(QAbstractButton *box, std::function<void(bool)> setter, TAfterChange after)
{
    BindChange(box, &QAbstractButton::toggled, std::move(setter), after);
}

void TfmBaseEdit::BindDate(TDateEdit *edit, std::function<void(TDateTime)> setter)
{
    // The lambda takes no arguments, so BindChange calls it without the QDate and the value comes
    // from TDateEdit::Value instead.
    BindChange(edit, &QDateEdit::dateChanged, [edit, setter = std::move(setter)] { setter(edit->Value()); });
}

void TfmBaseEdit::BindDate(QDateEdit *edit, std::function<void(TDateTime)> setter)
{
    // A plain QDateEdit passes the signal's QDate on, converted by ToDateTime.
    BindChange(edit, &QDateEdit::dateChanged,
               [setter = std::move(setter)](const QDate &date) { setter(ToDateTime(date)); });
}

void TfmBaseEdit::BindNumber(TNumberEdit *edit, std::function<void(double)> setter)
{
    BindChange(edit, &TNumberEdit::ValueEdited, std::move(setter));
}

void TfmBaseEdit::BindNumber(QDoubleSpinBox *edit, std::function<void(double)> setter)
{
    BindChange(edit, &QDoubleSpinBox::valueChanged, std::move(setter));
}

void TfmBaseEdit::BindChoice(TPickList *list, std::function<void(TPickList::TEntryKind)> afterChoice)
{
    // QComboBox::activated fires only on a user choice, and the choice is applied before
    // afterChoice sees its kind.
    BindChange(list, &QComboBox::activated, [list, afterChoice = std::move(afterChoice)] {
        const TPickList::TEntryKind kind = list->ApplyChoice();
        if (afterChoice)
            afterChoice(kind);
    });
}

void TfmBaseEdit::btnOkClick()
{
    // When the checks fail the window stays open, with their messages shown and the focus possibly
    // left in a refused date box.
    if (SaveObject())
        close();
}

void TfmBaseEdit::btnCancelClick()
{
    close();
}

void TfmBaseEdit::btnApplyClick()
{
    // Apply keeps the window open whatever SaveObject answers.
    SaveObject();
}
