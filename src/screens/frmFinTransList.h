// TfmFinTransList: the income and expense transactions of a date range in two
// lists, income above and expenses below, each with its actual and budget
// totals lined up under their columns. Rows are ordered by date or by
// account within each list; the range and the order are remembered. Add,
// Edit and Delete act on the one selected row of either list; the lists
// refill whenever a transaction is saved anywhere.
#pragma once

#include "foundation/DateTime.h"
#include "shell/frmBase.h"

#include <memory>

namespace Ui {
class TfmFinTransList;
}
class QLabel;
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

protected:
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One of the two lists with its row model and totals row.
    struct TPane
    {
        QTreeView *List;
        TRowModel *Rows;
        QWidget *Totals;
        QLabel *Actual;
        QLabel *Budget;
    };

    void SetUpPane(TPane &pane, const QString &itemCaption);
    void AlignTotals(const TPane &pane);
    // The selected row's ObjectId, from the income list first; 0 for none.
    int SelectedObjectId() const;

    void actAddExecute();
    void actEditExecute();
    void actDeleteExecute();
    void radListByDateClick();
    void deFromExit();
    void deToExit();

    std::unique_ptr<Ui::TfmFinTransList> ui;
    TPane m_income;
    TPane m_expense;
    bool Loading = false;
};

// The statement of the list: transactions of income, expense (and other)
// accounts between the two dates, both days included, ordered by base type
// and then by date or by account name.
QString TransactionListSql(TDateTime from, TDateTime to, bool byDate, bool withProperties);
