// Shared parts of the report parameter windows; see ReportParameters.h.
#include "reports/ReportParameters.h"

#include "foundation/Settings.h"
#include "persistence/DataSet.h"
#include "reportdata/ReportStatements.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

void AppendRows(QComboBox *combo, const QString &sql, const std::function<QString(const TDataSet &)> &rowText)
{
    const std::unique_ptr<TDataSet> rows(OpenReportQuery(sql, nullptr));
    for (rows->First(); !rows->Eof(); rows->Next())
        combo->addItem(rowText ? rowText(*rows) : rows->Fields(0).AsString(),
                       rows->FieldByName(QStringLiteral("ObjectId")).AsInteger());
}

void SelectById(QComboBox *combo, int id)
{
    combo->setCurrentIndex(id < 1 ? -1 : combo->findData(id));
}

int SelectedId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void BindCurrencyFormat(QLineEdit *edit, QPushButton *defaultButton, TDataTreeNode *parameters)
{
    edit->setText(Settings::ReportCurrencyFormat.Get(parameters));
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [parameters](const QString &text) { Settings::ReportCurrencyFormat.Set(text, parameters); });
    QObject::connect(defaultButton, &QPushButton::clicked, edit,
                     [edit] { edit->setText(QLatin1String(Settings::DefaultCurrencyFormat)); });
    if (edit->text().isEmpty())
        edit->setText(QLatin1String(Settings::DefaultCurrencyFormat));
}
