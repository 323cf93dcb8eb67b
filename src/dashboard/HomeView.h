// THomeView: where the money stands this financial year, without producing
// a report. Budget against actual per month for income and for expenses,
// the year-to-date sums beside them, the five expense accounts furthest over
// budget so far, each property's net for the year (a person's share when one
// is chosen) and cash in and out over the last twelve months. Clicking a
// month's bar, an account's or a property's opens the transaction list on
// those transactions. The figures are read again whenever an object is
// saved anywhere (gathered once the burst of saves is over, and only while
// the view is shown); the charts follow the palette, a dark one included.
// The view can be saved as a PNG picture and printed.
#pragma once

#include "reportdata/DashboardData.h"

#include <QWidget>

#include <memory>

class QChart;
class QPrinter;
class QTimer;
struct TTransactionFilter;

namespace Ui {
class THomeView;
}

class THomeView : public QWidget
{
    Q_OBJECT
public:
    explicit THomeView(QWidget *parent = nullptr);
    ~THomeView() override;

    // Fills the parent widget, under its other children, and follows its size.
    void FillParent();

    // Reads the year and person lists and the figures of the chosen ones
    // anew; nothing without an open database.
    void Refresh();
    const TDashboardData &Data() const { return m_data; }
    // The view as shown, as a picture file; raises EFileError when it cannot
    // be written.
    void SaveAsPng(const QString &fileName);
    // The view scaled onto the printer's first page.
    void Print(QPrinter *printer);

signals:
    // The figures of an open database were read and are shown.
    void Refreshed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FillChoices();
    void ShowFigures();
    void ShowYearToDate();
    void ApplyPaletteToCharts();
    QList<QChart *> Charts() const;
    // The click handlers, on the bars just made.
    void ConnectClicks();
    // The transaction list, opened by class name, showing the filter.
    void OpenTransactions(const TTransactionFilter &filter);
    void RefreshLater();
    void btnSavePngClick();
    void btnPrintClick();

    std::unique_ptr<Ui::THomeView> ui;
    TDashboardData m_data;
    QTimer *m_refreshTimer;
    bool m_stale = true;
    QString m_database; // the choices' database
};
