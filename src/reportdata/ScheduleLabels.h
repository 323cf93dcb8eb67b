// The labels of a rental property schedule and which one each account's
// figures go to. The labels come in the order of the tax return's rental
// schedule: the two income labels, then the deductions. An account's label
// is kept in a table of its own (TScheduleLabel: account, label code); an
// empty code there means the user took the account off the schedule. An
// account without a row gets the label its name and type suggest, or none.
#pragma once

#include "domain/BusObj.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

struct TScheduleLabel
{
    const char *Code;    // stored; never changes
    const char *Caption; // shown and printed
    bool Income;
};

// The caption of "no label", in the account window and on the schedule.
inline constexpr const char *NotOnScheduleCaption = "Not on the schedule";

// Every label, income first, then the deductions in the schedule's order.
const std::vector<TScheduleLabel> &ScheduleLabels();
// The label of the code; nullptr for an empty or unknown code.
const TScheduleLabel *FindScheduleLabel(const QString &code);

// The label an account of that name and type would go to: words of its name
// first, then of its account type's full name; income other than rent is
// other property income; an expense with no telling word gets none ("").
QString ProposedScheduleLabel(const QString &accountName, const QString &typeFullName, TGLBaseType baseType);

// The code stored for the account; nothing when none is stored.
std::optional<QString> StoredScheduleLabel(int accountId);
// Stores the code ("" for not on the schedule), creating the table if need be.
void StoreScheduleLabel(int accountId, const QString &code);
// The code of every income and expense account: the stored one, else the
// proposed one.
QHash<int, QString> ScheduleLabelsOfAccounts();
