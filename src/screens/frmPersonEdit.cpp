// The person window, see the header.
#include "screens/frmPersonEdit.h"
#include "ui_frmPersonEdit.h"

#include "domain/BusObj.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormHelpers.h"

#include <QLineEdit>

QString PersonDisplayName(const QString &firstName, const QString &lastName)
{
    if (firstName.isEmpty() || lastName.isEmpty())
        return firstName + lastName;
    return firstName + QLatin1Char(' ') + lastName;
}

// The TPerson passed to TfmBaseEdit becomes the working object that Person() casts back, so every
// binding below writes into that same object.
TfmPersonEdit::TfmPersonEdit(QWidget *parent)
    : TfmBaseEdit(new TPerson, parent), ui(std::make_unique<Ui::TfmPersonEdit>())
{
    ui->setupUi(ContentArea());
    PlaceButtonsAfter(ui->chkIsActive);
    setWindowTitle(QStringLiteral("Person"));
    SetHelpContext(220);
    // The people list and the ownership windows refresh on every save.
    BroadcastUnchanged = true;

    // Inactive accounts are not offered; accounts with sub-accounts are.
    ui->cboAccount->Bind(Person(), QStringLiteral("IncomeAccount"));
    // The statement lists only active accounts. It is wrapped in SqlIfTableExists on TGLAccount,
    // so a database without that table gets no account rows.
    ui->cboAccount->SetQuery([] {
        return SqlIfTableExists(QStringLiteral("TGLAccount"),
                                QStringLiteral("SELECT FullName, ObjectId FROM TGLAccount WHERE Active = 1 ORDER BY FullName"));
    });
    // This entry stands for creating an account in TfmGLAccountEdit rather than for a stored
    // account.
    ui->cboAccount->AddNewEntry(QStringLiteral("[New Account]"), QStringLiteral("TfmGLAccountEdit"));
    ui->cboAccount->SetRefreshOnUpdate(true);
    BindChoice(ui->cboAccount);

    BindText(ui->edtTitle, [this](const QString &text) { Person()->SetTitle(text); });
    BindText(ui->edtFirstName, [this](const QString &text) { Person()->SetFirstName(text); });
    BindText(ui->edtLastName, [this](const QString &text) { Person()->SetLastName(text); });
    BindCheck(ui->chkIsActive, [this](bool checked) { Person()->SetActive(checked); });
}

TfmPersonEdit::~TfmPersonEdit() = default;

TPerson *TfmPersonEdit::Person() const
{
    // The static_cast is sound only because the constructor gave TfmBaseEdit a TPerson as its
    // working object.
    return static_cast<TPerson *>(WorkingObject());
}

// This copies the person into the controls. The Bind* callbacks set in the constructor carry edits
// back the other way.
void TfmPersonEdit::ShowObject()
{
    ui->edtTitle->setText(Person()->Title());
    ui->edtFirstName->setText(Person()->FirstName());
    ui->edtLastName->setText(Person()->LastName());
    ui->chkIsActive->setChecked(Person()->Active());
}

// The checks run in order, and the first failure is the only message returned. An empty list means
// the person may be saved.
QStringList TfmPersonEdit::Validate()
{
    const QString firstName = Person()->FirstName();
    const QString lastName = Person()->LastName();
    // A NUL would cut the duplicate test's statement short.
    if (Person()->Title().contains(QChar(0)) || firstName.contains(QChar(0)) || lastName.contains(QChar(0)))
        return {QStringLiteral("A name can not contain a NUL character.")};
    // An empty name is reported as such, not also as a duplicate.
    if (firstName.trimmed().isEmpty() && lastName.trimmed().isEmpty())
        return {QStringLiteral("Please enter the persons name.")};
    // The lookup uses the names as typed, untrimmed. A result above 0 is the id of a stored person
    // with that name.
    const int sameName = GetObjectContainer()->FindPersonId(firstName, lastName);
    // Finding one's own id is not a duplicate. For example, re-saving person 7 finds id 7 and
    // passes, while a new person, whose id is not above 0, fails on any match.
    if (sameName > 0 && sameName != Person()->ObjectId())
        return {QStringLiteral("A person with this name already exists.")};
    return {};
}
