// A household budget statement built with the engine the way the program's
// reports are: a title with logo, income and expense sections of account
// types and their accounts with sub totals, a summary with a pie chart and
// a page footer. The tests read what it prints; the sample tool renders it.
#pragma once

#include "foundation/NumberFormat.h"
#include "reportview/QuickReport.h"

#include <QPainter>

// One account's actual and budget amounts.
struct TSampleLine
{
    QString Account;
    double Actual;
    double Budget;
};

// An account type's name with its account lines.
struct TSampleType
{
    QString Name;
    std::vector<TSampleLine> Lines;
};

class TSampleReport : public TQuickRep
{
public:
    // The part after the semicolon is the pattern for negative amounts, which print in brackets.
    static constexpr const char *Money = "#,###,###,##0.00;(#,###,###,##0.00)";

    // accountsPerType sets the length: 6 gives two pages.
    explicit TSampleReport(int accountsPerType, QObject *parent = nullptr) : TQuickRep(parent)
    {
        ReportTitle = QStringLiteral("Budget Smith Family 01-07-2024 to 30-06-2025");
        Margins = QMarginsF(30, 12.7, 12.7, 12.7);
        Font = TQRFont{QStringLiteral("Arial"), 9};
        // Base 2400 gives Wages account 1 an actual of 2400 and a budget of 2450; Rent, the second
        // type, starts at 4800.
        m_income.Types = MakeTypes({QStringLiteral("Income - Wages"), QStringLiteral("Income - Rent")}, accountsPerType, 2400);
        m_expenses.Types = MakeTypes({QStringLiteral("Expense - Household"), QStringLiteral("Expense - Property"),
                                      QStringLiteral("Expense - Motor Vehicle"), QStringLiteral("Expense - Insurance")},
                                     accountsPerType, 310);
        // The totals are zeroed before each print, so preparing the report again does not add onto
        // the last run's totals.
        BeforePrint = [this] {
            m_income.Reset();
            m_expenses.Reset();
        };

        TQRBand *title = AddTitle(22);
        title->AddImage(QRectF(0, 0, 16, 16), Logo());
        // This prints ReportTitle, centred across the page under the logo.
        TQRSysData *name = title->AddSysData(QRectF(0, 5, UsableWidth(), 7), TQRSysDataKind::ReportTitle);
        name->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        name->Font.PointSize = 11;
        name->Font.Bold = true;
        title->AddRule(0, 19, UsableWidth())->PenWidth = 0.4;

        AddSection(QStringLiteral("Income"), m_income);
        AddSection(QStringLiteral("Expenses"), m_expenses);

        TQRBand *summary = AddSummary(9);
        summary->AddLabel(QRectF(0, 2, 80, 5), QStringLiteral("Excess / (Shortfall)"))->Font.Bold = true;
        // This is the actual income total less the actual expenses total. It reads totals that the
        // section footers built up while they printed.
        AddAmount(summary, 1, [this] { return m_income.TotalActual - m_expenses.TotalActual; }, 2);
        AddAmount(summary, 2, [this] { return m_income.TotalBudget - m_expenses.TotalBudget; }, 2);
        TQRBand *chartBand = summary->AddChild(85);
        TQRPieChart *chart = chartBand->AddPieChart(QRectF(0, 4, UsableWidth(), 78));
        chart->Title = QStringLiteral("Where the income goes (Actual)");
        // The slices are rebuilt on each print, and Clear keeps a repeat print from doubling them.
        // mid(10) drops the "Expense - " prefix, so "Expense - Household" becomes "Household".
        chartBand->BeforePrint = [this, chart](bool &) {
            chart->Clear();
            for (const TSampleType &type : m_expenses.Types)
                chart->AddSlice(type.Name.mid(10), Sum(type, &TSampleLine::Actual));
        };

        // The page footer holds the print date on the left, the program name in the centre and the
        // page number on the right.
        TQRBand *footer = AddPageFooter(9);
        footer->AddRule(0, 1, UsableWidth());
        TQRSysData *date = footer->AddSysData(QRectF(0, 3, 50, 5), TQRSysDataKind::PrintDate);
        date->Font.PointSize = 8;
        TQRLabel *product = footer->AddLabel(QRectF(0, 3, UsableWidth(), 5), QStringLiteral("Quenby Tallowby"));
        product->Alignment = Qt::AlignHCenter;
        product->Font.PointSize = 8;
        TQRSysData *page = footer->AddSysData(QRectF(UsableWidth() - 30, 3, 30, 5), TQRSysDataKind::PageNumber);
        page->Text = QStringLiteral("Page ");
        page->Alignment = Qt::AlignRight;
        page->Font.PointSize = 8;
    }

    // The sum runs through a pointer to member, so Sum(type, &TSampleLine::Actual) adds up every
    // line's Actual. A type with no lines gives 0.
    static double Sum(const TSampleType &type, double TSampleLine::*field)
    {
        double sum = 0;
        for (const TSampleLine &line : type.Lines)
            sum += line.*field;
        return sum;
    }

    // A 96 by 96 picture of a white letter on a blue rounded square, redrawn on every call and
    // scaled into the title's 16 by 16 box.
    static QImage Logo()
    {
        QImage logo(96, 96, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x2f, 0x6f, 0xb3));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(4, 4, 88, 88), 18, 18);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Arial"), 40, QFont::Bold));
        painter.drawText(QRectF(4, 4, 88, 88), Qt::AlignCenter, QStringLiteral("Q"));
        return logo;
    }

private:
    // The walk through one section and its running totals.
    struct TSection
    {
        std::vector<TSampleType> Types;
        // The index of the type being printed, set by the types band's NeedData.
        size_t Type = 0;
        // The index of the account line within the current type, set by the accounts band's
        // NeedData.
        size_t Line = 0;
        // The Sub amounts total one type and are cleared for each new type. The Total amounts
        // collect the sub totals of the whole section.
        double SubActual = 0, SubBudget = 0, TotalActual = 0, TotalBudget = 0;

        // Type and Line are left as they are, since NeedData sets them again for every record.
        void Reset() { SubActual = SubBudget = TotalActual = TotalBudget = 0; }
        // There is no bounds check here. It is valid only after both NeedData callbacks have
        // returned true for the current indexes.
        const TSampleLine &Current() const { return Types[Type].Lines[Line]; }
    };

    static std::vector<TSampleType> MakeTypes(const QStringList &names, int accounts, double base)
    {
        std::vector<TSampleType> types;
        for (int t = 0; t < names.size(); ++t) {
            TSampleType type{names[t], {}};
            for (int a = 0; a < accounts; ++a) {
                const double actual = base * (t + 1) + 37.45 * a;
                // section(' ', 2) takes the third space-separated word. "Income - Wages" gives
                // "Wages account 1", and "Expense - Motor Vehicle" gives only "Motor".
                type.Lines.push_back({QStringLiteral("%1 account %2").arg(names[t].section(QLatin1Char(' '), 2)).arg(a + 1),
                                      actual, actual + 50 - 20 * a});
            }
            types.push_back(type);
        }
        return types;
    }

    // Amount columns: 1 actual, 2 budget, 3 difference (budget less actual).
    double ColumnX(int column) const { return 85 + (column - 1) * 27.4; }

    TQRLabel *AddAmount(TQRBand *band, int column, std::function<double()> value, double top = 0)
    {
        // Columns start at 85, 112.4 and 139.8, and each label is 27 wide and right aligned under
        // its heading.
        TQRLabel *label = band->AddLabel(QRectF(ColumnX(column), top, 27, 5));
        label->Alignment = Qt::AlignRight | Qt::AlignTop;
        // The text comes from value() at the moment of printing, so running totals are read as
        // they stand then, and any side effect in value() happens on each print.
        label->OnPrint = [value](TQRLabel &, QString &text) { text = FormatFloat(QLatin1String(Money), value()); };
        return label;
    }

    void AddColumnHeadings(TQRBand *band, double top)
    {
        const QStringList headings{QStringLiteral("Actual"), QStringLiteral("Budget"), QStringLiteral("Difference")};
        for (int column = 1; column <= 3; ++column) {
            TQRLabel *heading = band->AddLabel(QRectF(ColumnX(column), top, 27, 5), headings[column - 1]);
            heading->Alignment = Qt::AlignRight | Qt::AlignTop;
            heading->Font.Bold = true;
        }
    }

    void AddSection(const QString &caption, TSection &section)
    {
        TQRSubDetail *types = AddSubDetail(6);
        TQRBand *header = types->AddHeader(9);
        TQRLabel *heading = header->AddLabel(QRectF(0, 3, 60, 6), caption);
        heading->Font.Bold = true;
        heading->Font.PointSize = 10;
        AddColumnHeadings(header, 3.5);
        // The record number picks the type and clears the sub totals. Returning false past the
        // last type ends this band.
        types->NeedData = [&section](int record) {
            section.Type = size_t(record);
            section.SubActual = section.SubBudget = 0;
            return section.Type < section.Types.size();
        };
        TQRLabel *typeName = types->AddLabel(QRectF(0, 1, 85, 5));
        typeName->Font.Bold = true;
        typeName->OnPrint = [&section](TQRLabel &, QString &text) { text = section.Types[section.Type].Name; };

        TQRSubDetail *accounts = types->AddSubDetail(5);
        // This walks the current type's lines and stops when record reaches their count.
        accounts->NeedData = [&section](int record) {
            section.Line = size_t(record);
            return section.Line < section.Types[section.Type].Lines.size();
        };
        TQRLabel *account = accounts->AddLabel(QRectF(5, 0, 80, 5));
        account->OnPrint = [&section](TQRLabel &, QString &text) { text = section.Current().Account; };
        AddAmount(accounts, 1, [&section] {
            // The sub total grows as each actual amount prints, not from the data itself.
            section.SubActual += section.Current().Actual;
            return section.Current().Actual;
        });
        AddAmount(accounts, 2, [&section] {
            section.SubBudget += section.Current().Budget;
            return section.Current().Budget;
        });
        // The difference column is printed for each line but added into no total.
        AddAmount(accounts, 3, [&section] { return section.Current().Budget - section.Current().Actual; });

        TQRBand *subFooter = accounts->AddFooter(7);
        for (int column = 1; column <= 3; ++column)
            subFooter->AddRule(ColumnX(column) + 3, 0.6, 24);
        subFooter->AddLabel(QRectF(5, 1.2, 60, 5), QStringLiteral("Sub Total"));
        AddAmount(subFooter, 1, [&section] { return section.SubActual; }, 1.2);
        AddAmount(subFooter, 2, [&section] { return section.SubBudget; }, 1.2);
        AddAmount(subFooter, 3, [&section] { return section.SubBudget - section.SubActual; }, 1.2);
        // This runs after the sub total has printed, and moves that type's sub totals into the
        // section totals used by the section footer and the summary.
        subFooter->AfterPrint = [&section](bool) {
            section.TotalActual += section.SubActual;
            section.TotalBudget += section.SubBudget;
        };

        // The section footer prints once, after every type, and shows the section totals in bold.
        TQRBand *footer = types->AddFooter(9);
        footer->AddRule(0, 1, UsableWidth());
        const QString total = caption == QLatin1String("Income") ? QStringLiteral("Total Income") : QStringLiteral("Total Expenses");
        footer->AddLabel(QRectF(0, 2, 80, 5), total)->Font.Bold = true;
        for (TQRLabel *amount : {AddAmount(footer, 1, [&section] { return section.TotalActual; }, 2),
                                 AddAmount(footer, 2, [&section] { return section.TotalBudget; }, 2),
                                 AddAmount(footer, 3, [&section] { return section.TotalBudget - section.TotalActual; }, 2)})
            amount->Font.Bold = true;
    }

    TSection m_income;
    TSection m_expenses;
};
