// Shared parts of the report parameter windows; see ReportParameters.h.
#include "reports/ReportParameters.h"

#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/ReportStatements.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

void AppendRows(QComboBox *combo, const QString &sql, const std::function<QString(const TDataSet &)> &rowText)
{
    // The statement runs without an owner; the unique_ptr deletes the data set when the function
    // returns.
    const std::unique_ptr<TDataSet> rows(OpenReportQuery(sql, nullptr));
    for (rows->First(); !rows->Eof(); rows->Next())
        combo->addItem(rowText ? rowText(*rows) : rows->Fields(0).AsString(),
                       rows->FieldByName(QStringLiteral("ObjectId")).AsInteger());
}

void SelectById(QComboBox *combo, int id)
{
    // findData answers -1 when no entry carries the identity, which clears the selection, the same
    // as an id below 1.
    combo->setCurrentIndex(id < 1 ? -1 : combo->findData(id));
}

int SelectedId(const QComboBox *combo)
{
    // An entry whose data is 0, such as "All Properties", also answers 0, the same as no selection
    // at all.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void BindCurrencyFormat(QLineEdit *edit, QPushButton *defaultButton, TDataTreeNode *parameters)
{
    // The stored text is shown before the change handler is connected, so loading it does not
    // store it back. The default filled in afterwards does pass through the handler and is stored.
    edit->setText(Settings::ReportCurrencyFormat.Get(parameters));
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [parameters](const QString &text) { Settings::ReportCurrencyFormat.Set(text, parameters); });
    QObject::connect(defaultButton, &QPushButton::clicked, edit,
                     [edit] { edit->setText(QLatin1String(Settings::DefaultCurrencyFormat)); });
    if (edit->text().isEmpty())
        edit->setText(QLatin1String(Settings::DefaultCurrencyFormat));
}

bool PropertyReportCanRun(const QComboBox *yearCombo)
{
    // Building the array runs every table check at once. The loop then reports only the first
    // failure, in the order listed, so the user sees one message.
    const struct
    {
        bool Failed;
        const char *Message;
    } checks[] = {
        {SelectedId(yearCombo) == 0, "Please select a Year to report on."},
        {!GetObjectContainer()->TableExists(QStringLiteral("TRealEstate")), "Please enter at least one Real Estate record."},
        {!GetObjectContainer()->TableExists(QStringLiteral("TRealEstateOwnership")),
         "Please enter at least one Owner for each Real Estate record."},
        {!GetObjectContainer()->TableExists(QStringLiteral("TFinTrans")), "There are no transactions to report on."},
    };
    for (const auto &check : checks) {
        if (check.Failed) {
            ShowInformation(QLatin1String(check.Message));
            return false;
        }
    }
    return true;
}
