// Builds the household's Import document; see SampleImportFile.h.
#include "SampleImportFile.h"

#include "SampleCatalogue.h"

#include "foundation/DataTree.h"
#include "foundation/Errors.h"

#include <QMap>

#include <cstdlib>
#include <utility>

using namespace SampleCatalogue;

namespace {

// The shipped tax-rate file, built into the sample library.
const QString TaxRateFile = QStringLiteral(":/sample/AustralianResidentTaxRates_2022-2025.xml");

using TValues = std::vector<std::pair<QString, QString>>;

// Each call appends one Object item holding a ClassName and a Properties child, with one child per
// pair in the given order. Every value is stored as text.
void AddObject(TDataTreeNode *section, const QString &className, const TValues &values)
{
    TDataTreeNode *object = section->AddChild(QStringLiteral("Object"));
    object->AddChild(QStringLiteral("ClassName"))->SetAsString(className);
    TDataTreeNode *properties = object->AddChild(QStringLiteral("Properties"));
    for (const auto &value : values)
        properties->AddChild(value.first)->SetAsString(value.second);
}

QString YearName(int startYear)
{
    // 2015 gives "2015 - 2016"; tax-rate items refer to their year by this exact name.
    return QStringLiteral("%1 - %2").arg(startYear).arg(startYear + 1);
}

QString DateText(int year, int month, int day)
{
    return DateToStr(EncodeDate(year, month, day));
}

// The text at the path below an item; empty when it is missing.
QString TextAt(TDataTreeNode *object, const QString &path)
{
    // FindNode is called with false and its result is checked for null, so a missing path gives an
    // empty string rather than a new node.
    const TDataTreeNode *node = object->FindNode(path, false);
    return node ? node->AsString() : QString();
}

QString Text(TDataTreeNode *object, const char *key)
{
    // Looks under the item's Properties branch, where AddObject puts values.
    return TextAt(object, QStringLiteral("Properties.") + QLatin1String(key));
}

// The shipped brackets by the first calendar year of their financial year:
// the rate items as they stand in the file.
QMap<int, std::vector<TDataTreeNode *>> ShippedRates(TDataTree &file)
{
    // The returned pointers point into the caller's tree, so that tree must outlive the map, as
    // the local file in AddYearsAndRates does.
    file.LoadFromFile(TaxRateFile);
    TDataTreeNode *section = file.FindNode(QStringLiteral("Import"), false);
    if (!section)
        throw EFileError(QStringLiteral("The tax-rate file \"%1\" has no Import section.").arg(TaxRateFile));
    QMap<QString, int> startYears;
    QMap<int, std::vector<TDataTreeNode *>> rates;
    // The start years are collected as the items are read, so a rate is matched only to a
    // financial year listed before it. Any other rate falls under key 0 by value()'s default and
    // is dropped below.
    for (int i = 0; i < section->ChildCount(); ++i) {
        TDataTreeNode *object = section->Children(i);
        const QString className = TextAt(object, QStringLiteral("ClassName"));
        if (className == QLatin1String("TFinancialYear"))
            startYears[Text(object, "Name")] = YearOf(StrToDate(Text(object, "DateStart")));
        else if (className == QLatin1String("TTaxRate"))
            rates[startYears.value(Text(object, "FinancialYearName"))].push_back(object);
    }
    rates.remove(0); // rates of a year the file does not define
    if (rates.isEmpty())
        throw EFileError(QStringLiteral("The tax-rate file \"%1\" holds no rates.").arg(TaxRateFile));
    return rates;
}

// The precondition is a non-empty map, which ShippedRates guarantees by throwing otherwise. The
// keys run in ascending order and only a strictly smaller distance replaces the choice, so on a
// tie the earlier year wins. With keys 2022 to 2024, the year 2015 takes 2022's rates and 2025
// takes 2024's.
const std::vector<TDataTreeNode *> &NearestRates(const QMap<int, std::vector<TDataTreeNode *>> &rates, int year)
{
    auto nearest = rates.constBegin();
    for (auto it = rates.constBegin(); it != rates.constEnd(); ++it) {
        if (std::abs(it.key() - year) < std::abs(nearest.key() - year))
            nearest = it;
    }
    return nearest.value();
}

void AddPeople(TDataTreeNode *section)
{
    for (const TEarner &person : Earners()) {
        // The wages account is listed ahead of its person, whose IncomeAccountFullName names it.
        const QString account = WagesAccountName(person);
        AddObject(section, QStringLiteral("TGLAccount"),
                  {{"FullName", account}, {"AccountTypeFullName", "Income.Personal(Gross)"}, {"Name", account},
                   {"Description", QStringLiteral("Gross wages of %1 %2").arg(person.FirstName, person.LastName)}});
        AddObject(section, QStringLiteral("TPerson"),
                  {{"Title", person.Title}, {"FirstName", person.FirstName}, {"LastName", person.LastName},
                   {"IncomeAccountFullName", account}});
    }
}

void AddProperties(TDataTreeNode *section)
{
    for (const TRentalProperty &property : RentalProperties()) {
        // Ownership items follow their property and name it by Description and the owner by first
        // and last name.
        AddObject(section, QStringLiteral("TRealEstate"),
                  {{"Description", property.Description},
                   {"PurchaseDate", DateText(property.PurchaseYear, property.PurchaseMonth, property.PurchaseDay)}});
        for (size_t i = 0; i < Earners().size(); ++i) {
            // A share of nothing is no ownership.
            if (property.Percents[i] <= 0)
                continue;
            const TEarner &owner = Earners()[i];
            AddObject(section, QStringLiteral("TRealEstateOwnership"),
                      {{"RealEstateDescription", property.Description}, {"PersonFirstName", owner.FirstName},
                       {"PersonLastName", owner.LastName}, {"OwnedPercent", QString::number(property.Percents[i])}});
        }
    }
}

void AddYearsAndRates(TDataTreeNode *section)
{
    TDataTree file;
    const QMap<int, std::vector<TDataTreeNode *>> rates = ShippedRates(file);
    // Builds ten years, from 2015 - 2016 to 2024 - 2025, each running from 1 July to 30 June in 12
    // periods.
    for (int year = FirstYear; year < FirstYear + YearCount; ++year) {
        const QString name = YearName(year);
        AddObject(section, QStringLiteral("TFinancialYear"),
                  {{"Name", name}, {"DateStart", DateText(year, 7, 1)}, {"DateEnd", DateText(year + 1, 6, 30)},
                   {"Periods", "12"}});
        for (TDataTreeNode *rate : NearestRates(rates, year)) {
            // Only the type, threshold and percent are copied; the rate is tied to the new year's
            // name rather than the shipped one.
            AddObject(section, QStringLiteral("TTaxRate"),
                      {{"FinancialYearName", name}, {"TaxTypeName", Text(rate, "TaxTypeName")},
                       {"FromValue", Text(rate, "FromValue")}, {"TaxPercent", Text(rate, "TaxPercent")}});
        }
    }
}

} // namespace

void BuildHouseholdImport(TDataTreeNode *root)
{
    // People come first, then properties and their owners, which refer to those people, then years
    // and rates.
    TDataTreeNode *section = root->AddChild(QStringLiteral("Import"));
    AddPeople(section);
    AddProperties(section);
    AddYearsAndRates(section);
}
