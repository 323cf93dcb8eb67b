// TfrWizTaxImport: the one page of the tax-rate import wizard. The user
// picks a tax-rate file (an import file of type "TaxRateImport", shipped with
// the program or made by hand), reads its description and chooses whether it
// goes into every database or only the current one. At Finish the page
// imports it into each chosen database in turn and reports a log; the
// database current before is current again afterwards.
#pragma once

#include "foundation/DataTree.h"
#include "wizards/fraWizardFrame.h"

#include <QStringList>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TfrWizTaxImport;
}

class TfrWizTaxImport : public TfrWizardFrame
{
    Q_OBJECT
public:
    explicit TfrWizTaxImport(QWidget *parent = nullptr);
    ~TfrWizTaxImport() override;

    QString PageTitle() const override;
    void InitializePage() override;
    bool ValidatePage() override;
    bool ApplyPage() override;
    // radApplyTo's two choices.
    QRadioButton *radAllDatabases;
    QRadioButton *radCurrentDatabase;

private:
    void dtnSearchClick();
    void BuildTargetList(const QString &currentDatabase);
    // Imports the file into one database and logs what happened.
    bool ImportInto(const QString &folder, QStringList &log);

    QLineEdit *edtName;
    QPushButton *dtnSearch;
    QPlainTextEdit *memDescription;

    std::unique_ptr<Ui::TfrWizTaxImport> ui;
    // The file last chosen, read to check its type and show its description.
    TDataTree m_fileTree;
    // The database folders the last Finish imported into.
    QStringList m_targets;
};

// Where the tax-rate files that come with the program are: the installed
// copy beside the program, else the source tree's when it runs from its
// build folder.
QString TaxRateFolder();
