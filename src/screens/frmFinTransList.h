// TfmFinTransList: the income and expense transactions of a date range in two
// lists, income above and expenses below, each with its actual and budget
// totals lined up under their columns. Rows are ordered by date or by
// account within each list; the range and the order are remembered. The find
// bar narrows both lists as the user types (see TTransactionFilter) and the
// status bar counts the rows shown against those of the range; a find can be
// saved under a name. Edit, Delete and Duplicate act on the selected rows of
// one list, Export CSV on every row shown; the lists refill whenever a
// transaction is saved anywhere. Until the user chooses a range the list
// opens on the current financial year (TransactionListOpeningRange).
#pragma once

#include "foundation/DateTime.h"
#include "reportdata/TransactionFilter.h"
#include "shell/frmBase.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfmFinTransList;
}
class QComboBox;
class TFinTrans;
class TSqlObjectContainer;
class QLabel;
class QTimer;
class QTreeView;
class TRowModel;

class TfmFinTransList : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmFinTransList(QWidget *parent = nullptr);
    ~TfmFinTransList() override;

    // Refills both lists and totals from the database for the range shown.
    void FillList();
    QSize sizeHint() const override;
    // What the bar and the date range ask for.
    TTransactionFilter FilterShown() const;
    // Shows the find part of the filter in the bar (the range stays).
    void ShowFind(const TTransactionFilter &filter);
    // Shows the whole filter, date range included, and refills the lists;
    // for windows that open the list by class name. The remembered range
    // stays as it was.
    Q_INVOKABLE void ShowFilter(const TTransactionFilter &filter);
    // The rows shown, income then expenses, with a caption line; raises
    // EFileError when the file cannot be written.
    void ExportCsv(const QString &fileName) const;

protected:
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A row as read, for the export.
    struct TListedRow
    {
        int ObjectId;
        QString Account;
        QString Description;
        TDateTime Date;
        QString Property;
        double Amount;
        bool IsBudget;
    };
    // One of the two lists with its row model and totals row.
    struct TPane
    {
        QTreeView *List;
        TRowModel *Rows;
        QWidget *Totals;
        QLabel *Actual;
        QLabel *Budget;
        std::vector<TListedRow> Shown = {};
    };

    void SetUpPane(TPane &pane, const QString &itemCaption);
    void AlignTotals(const TPane &pane);
    // The ObjectIds of the rows selected in either list, in list order.
    QList<int> SelectedObjectIds() const;
    void SetUpFindBar();
    // The account and property choices, keeping what is chosen.
    void FillPickLists();
    static void FillPickList(QComboBox *combo, const QString &allText, const QString &sql);
    void ShowSavedFilterNames();
    // Rows of the range whatever the find; counted again when it changes.
    int RangeCount(const TTransactionFilter &filter, bool withProperties);
    // The range's rows are known (an unfiltered fill listed them all).
    void RememberRangeCount(const TTransactionFilter &filter, int count);
    void ShowCount(int shown, int total);
    // Runs the change on each transaction (only its ObjectId set) in one
    // database transaction, as one undo step named by the verb and the
    // transaction (or their number), then tells every window.
    static void ChangeTransactions(const QList<int> &objectIds, const QString &verb,
                                   const std::function<void(TSqlObjectContainer *, TFinTrans &)> &change);

    void actAddExecute();
    void actEditExecute();
    void actDeleteExecute();
    void actDuplicateExecute();
    void actFindExecute();
    void actClearFindExecute();
    void btnExportCsvClick();
    void btnSaveFilterClick();
    void cboSavedFilterActivated(int index);
    void radListByDateClick();
    // A date box was left: the range shown applies and is remembered.
    void RangeLeft();

    std::unique_ptr<Ui::TfmFinTransList> ui;
    TPane m_income;
    TPane m_expense;
    // The narrowest an amount column gets.
    int m_amountWidth = 0;
    bool Loading = false;
    QTimer *m_findTimer = nullptr;
    QLabel *m_count = nullptr;
    // The last range counted: its dates and how many rows it has (-1: none).
    TTransactionFilter m_countedRange;
    int m_rangeCount = -1;
};
