// What the report layouts share: the program's mark as logo, the title
// block, the page footer with print date, product caption and page number,
// right-aligned amount labels, the start of the table of figures, and the
// parameter values every report reads (the money picture, the open
// database's name).
#pragma once

#include "reportview/QuickReport.h"

#include <functional>

class TDataTreeNode;

// The caption in every report's page footer.
inline constexpr const char *ReportFooterCaption = "Quenby Tallowby - household budget and investment property statements";

QImage ReportLogo();

// The logo at the left and the report title centred over the band's width.
void AddTitleBlock(TQRBand *band, double titlePointSize);
// A rule, the print date at the left, the product caption centred and
// "Page " with the page number at the right.
void AddStandardPageFooter(TQuickRep *report);

// The two amount columns of the investment summary and the property
// schedule: left edges and width in millimetres, and the line height.
inline constexpr double AmountLineHeight = 4.5;
inline constexpr double FirstAmountLeft = 104;
inline constexpr double SecondAmountLeft = 146;
inline constexpr double AmountWidth = 38;
QRectF FirstAmountRect(double top);
QRectF SecondAmountRect(double top);
// A short rule above each amount column, under the figures it totals.
void AddAmountColumnRules(TQRBand *band, double top);
TQRLabel *AddBoldLabel(TQRBand *band, const QRectF &rect, const QString &caption);

// A right-aligned label whose text comes from value at print time.
TQRLabel *AddValueLabel(TQRBand *band, const QRectF &rect, std::function<QString()> value);
// A right-aligned bold label with a fixed caption.
TQRLabel *AddHeadingLabel(TQRBand *band, const QRectF &rect, const QString &caption);

// The report's table of figures (see reportview/ReportTable.h), emptied and
// given its name and headings; called at the start of every production.
TReportTable &StartTable(TQuickRep *report, const QString &name, const QStringList &textHeadings,
                         const QStringList &amountHeadings);

// The parameter set's money picture; the default one when none is stored.
QString ReportMoneyPicture(TDataTreeNode *parameters);
// The open database's name; empty when no database manager has one open.
QString OpenDatabaseName();
// A report title of the parts that are not empty, one blank between them.
QString JoinTitle(const QStringList &parts);
