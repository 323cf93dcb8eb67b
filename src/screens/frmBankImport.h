// TfmBankImport: reads a bank statement (any format of the statement readers:
// CSV, OFX/QFX, QIF) and stores its lines as actual transactions. The user
// chooses the file, checks the mapping the format needs (the columns of a CSV
// file, remembered per file layout; a QIF file's date order and decimal
// mark) and sees every line in
// the preview grid with the account and property it will be posted to:
// suggested by the import rules or the account last used for the same
// description, or chosen for the selected lines or in the grid's own cells
// (and, when asked, kept as a new rule; the rule then fills only the lines
// that have no account and leaves the user's own choices and ticks alone).
// Lines that cannot be read are listed with their line number and reason;
// duplicates of stored transactions are marked and left unticked.
// Nothing is stored until Import, which stores every ticked line in one
// database transaction and tells every open window.
#pragma once

#include "bankimport/StatementFile.h"
#include "shell/frmBase.h"

#include <memory>

namespace Ui {
class TfmBankImport;
}
class TImportLinesModel;

class TfmBankImport : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmBankImport(QWidget *parent = nullptr);
    ~TfmBankImport() override;

    // Reads the file into the grid; a file that is no statement is refused
    // with a warning naming the reason, and the grid keeps what it showed.
    void OpenFile(const QString &path);
    TImportLinesModel *LinesModel() const { return m_model; }
    QSize sizeHint() const override;

protected:
    void FirstPaint() override;
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;

private:
    void FillChoices();
    void ShowLayout(const TCsvLayout &layout);
    TCsvLayout LayoutShown() const;
    void FillColumnLists();
    // Reads the lines under the mapping shown and matches them afresh.
    void ReadLines();
    void UpdateSummary();

    void btnBrowseClick();
    void cboDelimiterChange();
    void MappingChange();
    void btnAssignClick();
    void btnRulesClick();
    void btnImportClick();
    void tvwLinesSelectionChange();

    std::unique_ptr<Ui::TfmBankImport> ui;
    TImportLinesModel *m_model;
    std::unique_ptr<TStatementFile> m_file;
    bool Loading = false;
};

// "Undo Last Import" of the File menu: after the user confirms, removes the
// transactions the newest import made and tells every open window.
void UndoLastBankImport();
