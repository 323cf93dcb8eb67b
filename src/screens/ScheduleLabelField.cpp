// The account window's schedule label drop-down; see ScheduleLabelField.h.
#include "screens/ScheduleLabelField.h"

#include "domain/BusObj.h"
#include "reportdata/ScheduleLabels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

// The drop-down is a child of the given widget. The field object also takes that widget as its
// QObject parent, so both share its lifetime.
TScheduleLabelField::TScheduleLabelField(QFormLayout *layout, QWidget *parent)
    : QObject(parent), m_combo(new QComboBox(parent))
{
    m_combo->setObjectName(QStringLiteral("cbxScheduleLabel"));
    auto *caption = new QLabel(QStringLiteral("Ta&x schedule label"), parent);
    caption->setBuddy(m_combo);
    layout->addRow(caption, m_combo);
    // QComboBox::activated fires only on a user choice, not on setCurrentIndex in Show, so
    // m_picked marks real picks only.
    connect(m_combo, &QComboBox::activated, this, [this] {
        m_picked = true;
        emit Changed();
    });
}

void TScheduleLabelField::Show(const TGLAccount *account)
{
    const TGLAccountType *type = account->AccountType();
    const TGLBaseAccountType *base = type ? type->BaseAccountType() : nullptr;
    // An account without a type is treated as acAsset. That matches neither the income nor the
    // expense labels, so only "Not on the schedule" is listed.
    const TGLBaseType baseType = base ? base->BaseType() : acAsset;
    m_combo->clear();
    // The empty code stands for "Not on the schedule".
    m_combo->addItem(QLatin1String(NotOnScheduleCaption), QString());
    for (const TScheduleLabel &label : ScheduleLabels()) {
        if ((baseType == acIncome && label.Income) || (baseType == acExpense && !label.Income))
            m_combo->addItem(QLatin1String(label.Caption), QLatin1String(label.Code));
    }
    // With only the "Not on the schedule" entry there is nothing to choose, so the drop-down is
    // disabled.
    m_combo->setEnabled(m_combo->count() > 1);
    // An unsaved account (ObjectId 0) has no stored label and always gets the proposal.
    const std::optional<QString> stored = account->ObjectId() > 0 ? StoredScheduleLabel(account->ObjectId()) : std::nullopt;
    const QString code =
        stored ? *stored : ProposedScheduleLabel(account->Name(), type ? type->FullName() : QString(), baseType);
    // A code that is not in the list falls back to "Not on the schedule" at index 0.
    m_combo->setCurrentIndex(std::max(0, m_combo->findData(code)));
}

void TScheduleLabelField::Store(int accountId)
{
    // Nothing is written unless the user picked an entry and the account has been saved with a
    // positive identity.
    if (!m_picked || accountId <= 0)
        return;
    StoreScheduleLabel(accountId, m_combo->currentData().toString());
    // Cleared so that a later save without a new pick writes nothing.
    m_picked = false;
}
