// The periodic window the store benchmarks measure: a weekly run of 520 from
// 1 July 2015 on the account Groceries, as the user leaves it before
// pressing OK.
#pragma once

#include "foundation/Settings.h"
#include "screens/frmFinTransMultiEdit.h"
#include "shell/FormFactory.h"

#include <QComboBox>
#include <QCoreApplication>

inline constexpr int WeeklyRunLength = 520;

inline TfmFinTransMultiEdit *OpenWeeklyRun()
{
    Settings::FinTransMultiEditDescription.Set(QStringLiteral("Weekly shop"));
    Settings::FinTransMultiEditAmount.Set(52000);
    Settings::FinTransMultiEditDate.Set(EncodeDate(2015, 7, 1));
    Settings::FinTransEditPeriod.Set(0);
    Settings::FinTransEditPeriodQty.Set(WeeklyRunLength);
    auto *window = qobject_cast<TfmFinTransMultiEdit *>(OpenEditForm(QStringLiteral("TfmFinTransMultiEdit"), 0));
    auto *accounts = window->findChild<QComboBox *>(QStringLiteral("cboAccount"));
    while (accounts->count() == 0)
        QCoreApplication::processEvents();
    accounts->setCurrentIndex(accounts->findText(QStringLiteral("Groceries")));
    emit accounts->activated(accounts->currentIndex());
    return window;
}
