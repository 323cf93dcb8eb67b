// The command-line report run; see CommandLineReport.h.
#include "reports/CommandLineReport.h"

#include "database/DBManager.h"
#include "foundation/DataTree.h"
#include "foundation/DateTime.h"
#include "foundation/Errors.h"
#include "foundation/Settings.h"
#include "foundation/StartOptions.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reports/rpBudget.h"
#include "reports/rpBudgetVActual.h"
#include "reports/rtInvestSummary.h"
#include "reports/rtPropertySchedule.h"
#include "reportview/ReportRenderer.h"
#include "reportview/ReportTable.h"
#include "reportview/XlsxExport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>
#include <memory>

namespace {

// A bad argument or a database that does not allow the report; the message
// says which.
class EUsage : public EQuenbyError
{
public:
    using EQuenbyError::EQuenbyError;
};

// The prefix of each error line written to standard error.
const QString Program = QStringLiteral("QuenbyTallowby");

// Each option's first name serves both in messages and in the usage text.
struct TOptions
{
    // Run matches the value exactly, case included, against the report names.
    QCommandLineOption Report{QStringLiteral("report"), QStringLiteral("budget, budget-vs-actual, investment or property-schedule."),
                              QStringLiteral("NAME")};
    // Only a folder name is accepted: OpenDatabase refuses separators and a leading dot.
    QCommandLineOption Database{QStringLiteral("database"),
                                QStringLiteral("Database folder in the data directory (DB3); the current one without."),
                                QStringLiteral("FOLDER")};
    // Parsed by StrToDate through DateArgument. The budget report requires both --from and --to.
    QCommandLineOption From{QStringLiteral("from"), QStringLiteral("Budget report: first day, d/MM/yyyy."),
                            QStringLiteral("DATE")};
    QCommandLineOption To{QStringLiteral("to"), QStringLiteral("Budget report: last day, d/MM/yyyy."),
                          QStringLiteral("DATE")};
    QCommandLineOption Year{QStringLiteral("year"), QStringLiteral("Financial year by name."), QStringLiteral("NAME")};
    // The two quoted names are matched exactly. Any other text is looked up as a property's
    // description.
    QCommandLineOption Property{QStringLiteral("property"),
                                QStringLiteral("\"All Properties\" (default), \"Excluding All Properties\" or a "
                                               "property's description."),
                                QStringLiteral("NAME")};
    QCommandLineOption Kind{QStringLiteral("kind"), QStringLiteral("actual, budget or both (default)."),
                            QStringLiteral("KIND")};
    // A flag without a value, so the usage shows no value name for it.
    QCommandLineOption Detail{QStringLiteral("detail"), QStringLiteral("Detail instead of summary report.")};
    QCommandLineOption Person{QStringLiteral("person"), QStringLiteral("Investment report and property schedule: first and last name."),
                              QStringLiteral("NAME")};
    QCommandLineOption Format{QStringLiteral("format"), QStringLiteral("Money picture of the amounts."),
                              QStringLiteral("PICTURE")};
    QCommandLineOption Pdf{QStringLiteral("pdf"), QStringLiteral("Write the report as a PDF file."),
                           QStringLiteral("FILE")};
    QCommandLineOption Qrp{QStringLiteral("qrp"), QStringLiteral("Write the report as a saved report (.QRP)."),
                           QStringLiteral("FILE")};
    QCommandLineOption Csv{QStringLiteral("csv"), QStringLiteral("Write the report's figures as a CSV file."),
                           QStringLiteral("FILE")};
    QCommandLineOption Xlsx{QStringLiteral("xlsx"), QStringLiteral("Write the report's figures as an Excel workbook."),
                            QStringLiteral("FILE")};
    QCommandLineOption Home{QStringLiteral("home"), QStringLiteral("The program's folder."), QStringLiteral("DIR")};

    // The order here sets the order in which the parser receives the options and in which the
    // usage lists them.
    QList<QCommandLineOption> All() const
    {
        return {Report, Database, From, To, Year, Property, Kind, Detail, Person, Format, Pdf, Qrp, Csv, Xlsx, Home};
    }
};

// The value is trimmed, so an unset option and a blank one both give "--NAME is missing." with the
// option's first name, for example --year.
QString Required(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    const QString value = parser.value(option).trimmed();
    if (value.isEmpty())
        throw EUsage(QStringLiteral("--%1 is missing.").arg(option.names().constFirst()));
    return value;
}

TDateTime DateArgument(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    const QString text = Required(parser, option);
    // A conversion error becomes a usage error. A bad date therefore exits with 2 rather than 1,
    // and the message repeats the text given.
    try {
        return StrToDate(text);
    } catch (const EConvertError &) {
        throw EUsage(QStringLiteral("--%1 \"%2\" is not a date (d/MM/yyyy).").arg(option.names().constFirst(), text));
    }
}

void RequireTables(const QStringList &tables, const QString &message)
{
    // The first missing table throws, and later ones are not checked.
    for (const QString &table : tables)
        if (!GetObjectContainer()->TableExists(table))
            throw EUsage(message);
}

// The identity of the row whose column holds the value exactly.
int FindByName(const QString &table, const QString &column, const QString &value, const QString &what)
{
    const int id = GetObjectContainer()->FindObjectId(table, column, value);
    // An id of 0 or less is taken as not found.
    if (id <= 0)
        throw EUsage(QStringLiteral("There is no %1 \"%2\" in the database.").arg(what, value));
    return id;
}

// The first person whose first and last name, with a space between and
// white space trimmed, are the name.
int FindPerson(const QString &name)
{
    // Without a TPerson table no person can match, and the same not-found message follows. The
    // trim set is the ASCII white-space characters. Ordering by ObjectId makes the lowest id win
    // when two people share a name.
    if (GetObjectContainer()->TableExists(QStringLiteral("TPerson"))) {
        const std::unique_ptr<TDataSet> people(GetObjectContainer()->OpenQuery(
            QStringLiteral("SELECT ObjectId FROM TPerson WHERE trim(coalesce(FirstName, '') || ' ' || "
                           "coalesce(LastName, ''), char(32, 9, 10, 11, 12, 13)) = ? ORDER BY ObjectId"),
            {name}, nullptr));
        // A null or empty result falls through to the error.
        if (people && !people->IsEmpty())
            return people->FieldByName(QStringLiteral("ObjectId")).AsInteger();
    }
    throw EUsage(QStringLiteral("There is no person \"%1\" in the database.").arg(name));
}

void OpenDatabase(const QCommandLineParser &parser, const TOptions &options)
{
    const bool named = parser.isSet(options.Database);
    // A --database given as blank counts as named. It fails below instead of falling back to the
    // current database.
    const QString folder = named ? parser.value(options.Database).trimmed() : Settings::CurrentDatabase.Get();
    if (folder.isEmpty())
        throw EUsage(QStringLiteral("There is no current database; name one with --database."));
    TDBManager *manager = GetDBManager();
    const QString path = manager->DataDirectory() + QLatin1Char('/') + folder;
    // Only a database folder in the data directory, and only an existing
    // database: opening must never create one.
    if (folder.contains(QLatin1Char('/')) || folder.contains(QLatin1Char('\\')) || folder.startsWith(QLatin1Char('.'))
        || !QFileInfo(path + QStringLiteral("/Data.add")).isFile())
        throw EUsage(QStringLiteral("There is no database \"%1\" in %2.")
                         .arg(folder, QDir::toNativeSeparators(manager->DataDirectory())));
    QString message;
    // A refusal to open carries the manager's own message and exits with 2.
    if (!manager->OpenDatabaseToRead(folder, message))
        throw EUsage(message);
}

std::unique_ptr<TQuickRep> BudgetReport(const QCommandLineParser &parser, const TOptions &options,
                                        TDataTreeNode *parameters)
{
    const TDateTime from = DateArgument(parser, options.From);
    const TDateTime to = DateArgument(parser, options.To);
    // Equal dates are allowed, which gives a one-day report.
    if (from > to)
        throw EUsage(QStringLiteral("--from must not be after --to."));
    // The dates go into the separate parameters tree, not into the user's settings.
    Settings::ReportDateFrom.Set(from, parameters);
    Settings::ReportDateTo.Set(to, parameters);
    return std::make_unique<TrpBudget>(parameters);
}

std::unique_ptr<TQuickRep> BudgetVActualReport(const QCommandLineParser &parser, const TOptions &options,
                                               TDataTreeNode *parameters)
{
    // The kind is compared case-sensitively after trimming. Without --kind both sides are shown.
    const QString kind = parser.isSet(options.Kind) ? parser.value(options.Kind).trimmed() : QStringLiteral("both");
    if (kind != QLatin1String("actual") && kind != QLatin1String("budget") && kind != QLatin1String("both"))
        throw EUsage(QStringLiteral("--kind must be actual, budget or both, not \"%1\".").arg(kind));
    // The year is resolved after --kind is checked, so a bad kind is reported first.
    const int year = FindByName(QStringLiteral("TFinancialYear"), QStringLiteral("Name"), Required(parser, options.Year),
                                QStringLiteral("financial year"));
    const QString property =
        parser.isSet(options.Property) ? parser.value(options.Property).trimmed() : QStringLiteral("All Properties");
    int propertyId = 0;
    // Both special names leave the id at 0, so the stored description text is the only parameter
    // that differs between them.
    if (property != QLatin1String("All Properties") && property != QLatin1String("Excluding All Properties"))
        propertyId = FindByName(QStringLiteral("TRealEstate"), QStringLiteral("Description"), property,
                                QStringLiteral("property"));
    // In this report the tables are checked only after every name has been resolved.
    RequireTables({QStringLiteral("TFinTrans")}, QStringLiteral("There are no transactions to report on."));
    Settings::ReportFinancialYearId.Set(year, parameters);
    Settings::ReportRealEstateId.Set(propertyId, parameters);
    Settings::ReportRealEstateDescription.Set(property, parameters);
    // actual sets only ShowActual, budget sets only ShowBudget, and both sets the two.
    Settings::ReportShowActual.Set(kind != QLatin1String("budget"), parameters);
    Settings::ReportShowBudget.Set(kind != QLatin1String("actual"), parameters);
    Settings::ReportType.Set(parser.isSet(options.Detail) ? QStringLiteral("Detail") : QStringLiteral("Summary"),
                             parameters);
    return std::make_unique<TrpBudgetVActual>(parameters);
}

std::unique_ptr<TQuickRep> InvestmentReport(const QCommandLineParser &parser, const TOptions &options,
                                            TDataTreeNode *parameters)
{
    // Person and year are both required here.
    const int person = FindPerson(Required(parser, options.Person));
    const int year = FindByName(QStringLiteral("TFinancialYear"), QStringLiteral("Name"), Required(parser, options.Year),
                                QStringLiteral("financial year"));
    // The checks run in this order, so a database without properties reports the missing Real
    // Estate records before owners or transactions.
    RequireTables({QStringLiteral("TRealEstate")}, QStringLiteral("Please enter at least one Real Estate record."));
    RequireTables({QStringLiteral("TRealEstateOwnership")},
                  QStringLiteral("Please enter at least one Owner for each Real Estate record."));
    RequireTables({QStringLiteral("TFinTrans")}, QStringLiteral("There are no transactions to report on."));
    Settings::ReportPersonId.Set(person, parameters);
    Settings::ReportFinancialYearId.Set(year, parameters);
    return std::make_unique<TrtInvestSummary>(parameters);
}

// The person is optional: without one the schedule covers all owners; so is
// the property (all of them without one).
std::unique_ptr<TQuickRep> PropertyScheduleReport(const QCommandLineParser &parser, const TOptions &options,
                                                  TDataTreeNode *parameters)
{
    const int person = parser.isSet(options.Person) ? FindPerson(Required(parser, options.Person)) : 0;
    const int year = FindByName(QStringLiteral("TFinancialYear"), QStringLiteral("Name"), Required(parser, options.Year),
                                QStringLiteral("financial year"));
    // An unset --property reads as empty and means all properties. "Excluding All Properties" has
    // no special meaning here and is looked up as a description.
    const QString property = parser.value(options.Property).trimmed();
    const int propertyId = property.isEmpty() || property == QLatin1String("All Properties")
        ? 0
        : FindByName(QStringLiteral("TRealEstate"), QStringLiteral("Description"), property, QStringLiteral("property"));
    RequireTables({QStringLiteral("TRealEstate")}, QStringLiteral("Please enter at least one Real Estate record."));
    Settings::ReportPersonId.Set(person, parameters);
    Settings::ReportFinancialYearId.Set(year, parameters);
    Settings::ReportRealEstateId.Set(propertyId, parameters);
    return std::make_unique<TrtPropertySchedule>(parameters);
}

int Run(const QStringList &arguments, QTextStream &out)
{
    TOptions options;
    QCommandLineParser parser;
    parser.addOptions(options.All());
    // Unknown options and options that lack a value fail here with the parser's text.
    if (!parser.parse(arguments))
        throw EUsage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        throw EUsage(QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().constFirst()));
    // The checks before the database opens run in this order: the report name is present, it is a
    // known report, and an output is named.
    const QString report = Required(parser, options.Report);
    using TMaker = std::unique_ptr<TQuickRep> (*)(const QCommandLineParser &, const TOptions &, TDataTreeNode *);
    const QList<QPair<QString, TMaker>> makers = {
        {QStringLiteral("budget"), &BudgetReport},
        {QStringLiteral("budget-vs-actual"), &BudgetVActualReport},
        {QStringLiteral("investment"), &InvestmentReport},
        {QStringLiteral("property-schedule"), &PropertyScheduleReport},
    };
    TMaker maker = nullptr;
    // A linear search for the exact name.
    for (const auto &[name, candidate] : makers)
        if (name == report)
            maker = candidate;
    if (!maker)
        throw EUsage(QStringLiteral("Unknown report \"%1\": use budget, budget-vs-actual, investment or property-schedule.").arg(report));
    // Several outputs may be set, but at least one is needed.
    if (!parser.isSet(options.Pdf) && !parser.isSet(options.Qrp) && !parser.isSet(options.Csv)
        && !parser.isSet(options.Xlsx))
        throw EUsage(QStringLiteral("Name an output with --pdf FILE, --qrp FILE, --csv FILE or --xlsx FILE."));

    OpenDatabase(parser, options);
    // The parameters live in a tree of their own: the user's stored choices
    // stay as they were.
    TDataTreeNode parameters(QStringLiteral("Report"));
    // Without --format the default currency format is used. The value given is not trimmed.
    Settings::ReportCurrencyFormat.Set(parser.isSet(options.Format) ? parser.value(options.Format)
                                                                    : QLatin1String(Settings::DefaultCurrencyFormat),
                                       &parameters);
    // The maker checks its own arguments and may throw after the database is open.
    // RunCommandLineReport closes the database in that case too.
    const std::unique_ptr<TQuickRep> quickReport = maker(parser, options, &parameters);
    // The report is prepared before its page set is read, and every output uses that one page set.
    quickReport->Prepare();
    const TQRPageSet &pages = *quickReport->PageSet();
    // Outputs are written in the order PDF, QRP, CSV, XLSX. If one throws, the earlier files stay
    // written and the later ones are not written.
    if (parser.isSet(options.Pdf)) {
        ExportPdf(pages, parser.value(options.Pdf));
        out << QStringLiteral("Wrote %1 (%2 pages)").arg(parser.value(options.Pdf)).arg(pages.PageCount()) << Qt::endl;
    }
    if (parser.isSet(options.Qrp)) {
        pages.SaveToFile(parser.value(options.Qrp));
        out << QStringLiteral("Wrote %1 (%2 pages)").arg(parser.value(options.Qrp)).arg(pages.PageCount()) << Qt::endl;
    }
    // The CSV and XLSX outputs share one loop, each option paired with its writer. The option is
    // held by reference, not copied.
    const std::pair<const QCommandLineOption &, void (*)(const TReportTable &, const QString &)> tables[] = {
        {options.Csv, &WriteReportTableCsv}, {options.Xlsx, &WriteReportTableXlsx}};
    for (const auto &[option, write] : tables) {
        if (!parser.isSet(option))
            continue;
        write(pages.Table(), parser.value(option));
        // The row count is that of the table just written.
        out << QStringLiteral("Wrote %1 (%2 rows)").arg(parser.value(option)).arg(pages.Table().Rows.size()) << Qt::endl;
    }
    // Every failure leaves by an exception, so reaching this line means each named file was
    // written.
    return 0;
}

} // namespace

QString CommandLineUsage()
{
    QString usage = QStringLiteral(
        "Usage: QuenbyTallowby [--home DIR]\n"
        "       QuenbyTallowby --report NAME [options] --pdf FILE | --qrp FILE | --csv FILE | --xlsx FILE\n\n"
        "Without --report the program opens its main window. With --report it\n"
        "produces one report of the current database (or the one named with\n"
        "--database) into a file, without any window, and changes nothing.\n\n"
        "Options:\n");
    // --help and --version are listed by hand because TOptions does not hold them.
    usage += OptionLine(QStringLiteral("--help"), QStringLiteral("Show this help and exit."));
    usage += OptionLine(QStringLiteral("--version"), QStringLiteral("Show the version and exit."));
    for (const QCommandLineOption &option : TOptions().All()) {
        // Flags such as --detail get no value name.
        const QString value = option.valueName().isEmpty() ? QString() : QLatin1Char(' ') + option.valueName();
        usage += OptionLine(QStringLiteral("--") + option.names().constFirst() + value, option.description());
    }
    usage += QStringLiteral(
        "\nExamples:\n"
        "  QuenbyTallowby --report budget --from 1/07/2024 --to 30/06/2025 --pdf budget.pdf\n"
        "  QuenbyTallowby --report budget-vs-actual --year \"2024 - 2025\" --property \"12 High St\" \\\n"
        "                 --kind both --detail --qrp year.QRP\n"
        "  QuenbyTallowby --report investment --person \"Jane Smith\" --year \"2024 - 2025\" \\\n"
        "                 --database Smith --pdf invest.pdf\n"
        "  QuenbyTallowby --report property-schedule --year \"2023 - 2024\" --person \"Alice Smith\" \\\n"
        "                 --csv schedule.csv --xlsx schedule.xlsx\n\n"
        "--csv and --xlsx write the report's figures for a spreadsheet: a heading\n"
        "row, then one row per printed line with its amounts as numbers. Several\n"
        "outputs may be named at once.\n\n"
        "Exit status: 0 when the report was written, 1 when it failed, 2 for a\n"
        "bad argument.\n");
    return usage;
}

QStringList CommandLineOptionNames()
{
    QStringList names;
    // Collects every name of each option in TOptions, without --help and --version.
    for (const QCommandLineOption &option : TOptions().All())
        names += option.names();
    return names;
}

bool IsCommandLineReport(int argc, char *argv[])
{
    // Scans the raw arguments before any parser exists, skipping index 0. Both the --report NAME
    // and the --report=NAME forms count.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--report") == 0 || std::strncmp(argv[i], "--report=", 9) == 0)
            return true;
    return false;
}

int RunCommandLineReport(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    int result = 0;
    // EUsage is caught before its base class, so usage errors exit with 2 and other program errors
    // with 1. Each message goes to standard error after the program name.
    try {
        result = Run(arguments, out);
    } catch (const EUsage &error) {
        err << Program << ": " << error.message() << Qt::endl;
        result = 2;
    } catch (const EQuenbyError &error) {
        err << Program << ": " << error.message() << Qt::endl;
        result = 1;
    }
    // Nothing was changed, so closing writes nothing.
    GetDBManager()->CloseDatabase();
    return result;
}
