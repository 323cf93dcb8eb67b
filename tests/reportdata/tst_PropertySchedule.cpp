// The rental property schedule's figures on a household worked by hand:
// Alice and Bob own Elm Street 60/40 all year; Alice alone bought Oak Avenue
// on 1 January 2024. The year runs 1 July 2023 to 30 June 2024 (366 days).
// Elm Street has an insurance refund and a garage hire account without a
// label; budget amounts and amounts of the years either side are left out.
// Also what the schedule leaves out of its totals (a capital gain, inactive
// rows, rent before the purchase, asset and liability rows), the owners'
// shares adding up to the property to the cent, the labels proposed from
// names and types, the stored choice winning over the proposal, and every
// property account of the initial template getting a label.
#include "ReportFixture.h"

#include "database/InitialTemplate.h"
#include "reportdata/PropertyScheduleData.h"
#include "persistence/DataSet.h"
#include "reportdata/ScheduleLabels.h"

#include <QtTest>

namespace {

// Holds the objects SaveHousehold saves, so the tests can pass their ObjectIds to Load and
// StoreScheduleLabel.
struct THousehold
{
    TFinancialYear *Year = nullptr;
    TPerson *Alice = nullptr;
    TPerson *Bob = nullptr;
    TRealEstate *Elm = nullptr;
    TRealEstate *Oak = nullptr;
    TGLAccount *GarageHire = nullptr;
};

THousehold SaveHousehold(TReportFixture &db)
{
    THousehold h;
    // The year from 1 July 2023 to 30 June 2024 contains 29 February 2024, hence DaysInYear() of
    // 366.
    h.Year = db.Year(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30));
    h.Year->SetName("2023 - 2024");
    db.Container()->Save(h.Year);
    TGLAccount *rent = db.Account("Rent Received", db.AccountType("Rent", acIncome));
    TGLAccount *bond = db.Account("Bond forfeited", db.AccountType("Other", acIncome));
    TGLAccount *council = db.Account("Property Council Rates", db.AccountType("Council Rates", acExpense));
    TGLAccount *water = db.Account("Property Water Rates", db.AccountType("Water Rates", acExpense));
    TGLAccount *interest = db.Account("Loan Interest", db.AccountType("Loan", acExpense));
    TGLAccount *insurance = db.Account("Property Insurance", db.AccountType("Insurance", acExpense));
    TGLAccount *repairs = db.Account("Property Repairs", db.AccountType("Upkeep", acExpense));
    h.GarageHire = db.Account("Garage hire", db.AccountType("Misc", acExpense));
    h.Alice = db.Person("Alice", nullptr);
    h.Bob = db.Person("Bob", nullptr);

    h.Elm = db.Property("Elm Street");
    TRealEstate *oak = h.Oak = db.Property("Oak Avenue");
    // Elm Street has no purchase date and counts as owned all year. Oak Avenue's 1 January 2024
    // gives 31 + 29 + 31 + 30 + 31 + 30 = 182 days.
    oak->SetPurchaseDate(EncodeDate(2024, 1, 1));
    db.Container()->Save(oak);
    db.Ownership(h.Elm, h.Alice, 60);
    db.Ownership(h.Elm, h.Bob, 40);
    db.Ownership(oak, h.Alice, 100);

    // Elm's gross rent is 10,000 + 14,000 = 24,000. The two rows dated a day outside the year, and
    // the budget row flagged by the true argument, must not add to it.
    db.Transaction(rent, EncodeDate(2023, 8, 1), 10000, false, "Rent", h.Elm);
    db.Transaction(rent, EncodeDate(2024, 2, 1), 14000, false, "Rent", h.Elm);
    db.Transaction(rent, EncodeDate(2023, 6, 30), 2000, false, "Rent of the year before", h.Elm);
    db.Transaction(rent, EncodeDate(2024, 7, 1), 2000, false, "Rent of the year after", h.Elm);
    db.Transaction(rent, EncodeDate(2023, 8, 1), 30000, true, "Budget rent", h.Elm);
    db.Transaction(council, EncodeDate(2023, 9, 15), 1800, false, "Rates", h.Elm);
    db.Transaction(water, EncodeDate(2023, 10, 1), 900, false, "Water", h.Elm);
    // Dated the year's last day, so this interest still counts in full.
    db.Transaction(interest, EncodeDate(2024, 6, 30), 9000, false, "Interest", h.Elm);
    // The premium of 1,200 and the refund of -150 net to insurance of 1,050, or 630 at 60%.
    db.Transaction(insurance, EncodeDate(2023, 7, 1), 1200, false, "Premium", h.Elm);
    db.Transaction(insurance, EncodeDate(2023, 12, 1), -150, false, "Premium refund", h.Elm);
    db.Transaction(repairs, EncodeDate(2024, 3, 3), 450.55, false, "Tap", h.Elm);
    // The garage hire account's name and type propose no label, so its 300 lands in NotOnSchedule
    // rather than among the deductions.
    db.Transaction(h.GarageHire, EncodeDate(2024, 4, 1), 300, false, "Garage", h.Elm);
    // Without a property this repair belongs to no section and appears nowhere on the schedule.
    db.Transaction(repairs, EncodeDate(2024, 3, 3), 99, false, "Own home, no property");

    db.Transaction(rent, EncodeDate(2024, 3, 1), 6500, false, "Rent", oak);
    db.Transaction(interest, EncodeDate(2024, 6, 1), 4000, false, "Interest", oak);
    // The bond account's type is "Other" income, which puts Oak's 500 on "Other rental-related
    // income".
    db.Transaction(bond, EncodeDate(2024, 5, 1), 500, false, "Bond kept", oak);
    return h;
}

// "caption amount/share" of the lines with an amount.
QString Lines(const std::vector<TScheduleLine> &lines)
{
    QStringList texts;
    for (const TScheduleLine &line : lines) {
        // Lines with a zero amount are skipped, so the text lists only lines with figures while
        // the sections still hold a line per label. The 'g' format with 12 significant digits
        // prints 450.55 and 24000 without trailing zeros.
        if (line.Amount != 0)
            texts << QString("%1 %2/%3").arg(line.Caption).arg(line.Amount, 0, 'g', 12).arg(line.Share, 0, 'g', 12);
    }
    return texts.join("; ");
}

// Saves a transaction of the property that is not active.
void InactiveTransaction(TGLAccount *account, TDateTime date, double amount, TRealEstate *property)
{
    TFinTrans trans;
    trans.SetGLAccount(account);
    trans.SetDateTime(date);
    trans.SetAmount(amount);
    trans.SetRealEstate(property);
    // The test using this expects the 777 to reach no line or total of the section.
    trans.SetActive(false);
    GetObjectContainer()->Save(&trans);
}

QString Total(const TScheduleLine &line)
{
    // Uses the same number form as Lines, with the whole property first and then the owner's
    // share.
    return QString("%1/%2").arg(line.Amount, 0, 'g', 12).arg(line.Share, 0, 'g', 12);
}

} // namespace

class TestPropertySchedule : public QObject
{
    Q_OBJECT

private slots:
    void sixtyFortyShareWithRefundAndUnlabelledAccount()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        TPropertyScheduleData data;
        // The second argument picks the person whose shares are shown. The sections follow the
        // properties that person owns, here both.
        data.Load(h.Year->ObjectId(), h.Alice->ObjectId());
        QCOMPARE(data.YearName(), QString("2023 - 2024"));
        QCOMPARE(data.PersonName(), QString("Alice Citizen"));
        QCOMPARE(data.DaysInYear(), 366);
        QCOMPARE(int(data.Sections().size()), 2);
        const TScheduleSection &elm = data.Sections()[0];
        QCOMPARE(elm.Description, QString("Elm Street"));
        QCOMPARE(elm.OwnedPercent, 60.0);
        QCOMPARE(elm.DaysOwned, 366);
        // 60% of 24,000 is 14,400.
        QCOMPARE(Lines(elm.Income), QString("Gross rent 24000/14400"));
        // The five deductions total 13,200.55 for the whole property. The share is 1,080 + 630 +
        // 5,400 + 270.33 + 540 = 7,920.33, where 450.55 × 0.6 is 270.33.
        QCOMPARE(Lines(elm.Deductions),
                 QString("Council rates 1800/1080; Insurance 1050/630; Interest on loans 9000/5400; "
                         "Repairs and maintenance 450.55/270.33; Water charges 900/540"));
        QCOMPARE(Total(elm.TotalDeductions), QString("13200.55/7920.33"));
        // Net rent is income less deductions: 24,000 - 13,200.55 = 10,799.45 for the whole, and
        // 14,400 - 7,920.33 = 6,479.67 for the 60% owner.
        QCOMPARE(Total(elm.NetRent), QString("10799.45/6479.67"));
        // Rows left off the schedule carry the sign of their effect on the net: an expense of 300
        // shows as -300, or -180 at 60%. They do not change NetRent.
        QCOMPARE(Lines(elm.NotOnSchedule), QString("Garage hire -300/-180"));
        // Every label is listed, in the schedule's order.
        QCOMPARE(int(elm.Income.size() + elm.Deductions.size()), int(ScheduleLabels().size()));
        QCOMPARE(elm.Deductions.front().Caption, QString("Advertising for tenants"));
    }

    void propertyBoughtDuringTheYear()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        TPropertyScheduleData data;
        data.Load(h.Year->ObjectId(), h.Alice->ObjectId());
        const TScheduleSection &oak = data.Sections()[1];
        QCOMPARE(oak.Description, QString("Oak Avenue"));
        QCOMPARE(oak.DaysOwned, 182);
        // Owned alone, the share equals the whole, and 6,500 + 500 - 4,000 of interest gives a net
        // of 3,000.
        QCOMPARE(Lines(oak.Income), QString("Gross rent 6500/6500; Other rental-related income 500/500"));
        QCOMPARE(Total(oak.NetRent), QString("3000/3000"));
        // TotalNetShare adds the sections' net shares: 6,479.67 from Elm Street and 3,000 from Oak
        // Avenue.
        QCOMPARE(data.TotalNetShare(), 9479.67);
    }

    void othersShareAndAllOwners()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        TPropertyScheduleData bob;
        bob.Load(h.Year->ObjectId(), h.Bob->ObjectId());
        // The 40% owner has no share in Oak Avenue, so only Elm Street's section is built.
        QCOMPARE(int(bob.Sections().size()), 1);
        // 40% of 10,799.45 is 4,319.78, and with 6,479.67 the two shares add back to 10,799.45.
        QCOMPARE(Total(bob.Sections()[0].NetRent), QString("10799.45/4319.78"));
        QCOMPARE(bob.TotalNetShare(), 4319.78);

        TPropertyScheduleData all;
        // A person id of 0 loads every owner. The shares are then the whole amounts, 10,799.45 +
        // 3,000 = 13,799.45.
        all.Load(h.Year->ObjectId(), 0);
        QCOMPARE(all.PersonName(), QString("All owners"));
        QCOMPARE(int(all.Sections().size()), 2);
        QCOMPARE(all.TotalNetShare(), 13799.45);

        TPropertyScheduleData one;
        // The third argument limits the schedule to one property.
        one.Load(h.Year->ObjectId(), h.Alice->ObjectId(), h.Elm->ObjectId());
        QCOMPARE(int(one.Sections().size()), 1);
    }

    void rowsOutsideTheRentalTotals()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        TGLAccount *rent = db.Account("Rent", db.AccountType("Rent", acIncome));
        TGLAccount *gain = db.Account("Revaluation", db.AccountType("Growth", acIncome, false));
        TGLAccount *bond = db.Account("Bond held", db.AccountType("Bank", acAsset));
        TGLAccount *loan = db.Account("Elm loan", db.AccountType("Mortgage", acLiability));
        db.Transaction(gain, EncodeDate(2024, 6, 30), 50000, false, "Valuation", h.Elm);
        // An inactive rent of 777 adds to no line, as the unchanged gross rent below shows.
        InactiveTransaction(rent, EncodeDate(2023, 9, 1), 777, h.Elm);
        db.Transaction(bond, EncodeDate(2023, 8, 1), 2000, false, "Bond", h.Elm);
        db.Transaction(loan, EncodeDate(2023, 8, 1), -1000, false, "Repayment", h.Elm);
        TPropertyScheduleData data;
        data.Load(h.Year->ObjectId(), h.Alice->ObjectId());
        const TScheduleSection &elm = data.Sections()[0];
        // Rent and the net stay as they were.
        QCOMPARE(Lines(elm.Income), QString("Gross rent 24000/14400"));
        QCOMPARE(Total(elm.NetRent), QString("10799.45/6479.67"));
        // The capital gain is listed on its own, 60% of 50,000 being 30,000, and stays out of
        // income and net rent.
        QCOMPARE(Lines(elm.CapitalGains), QString("Revaluation 50000/30000"));
        // Asset and liability rows are listed apart with the base type added to the caption,
        // signed as posted: 2,000 and -1,000 give 1,200 and -600 at 60%.
        QCOMPARE(Lines(elm.NotInSchedule), QString("Bond held (asset account) 2000/1200; "
                                                   "Elm loan (liability account) -1000/-600"));

        // Rent before Oak Avenue's purchase on 1 January 2024.
        db.Transaction(rent, EncodeDate(2023, 12, 31), 1000, false, "Rent", h.Oak);
        // Reloading the same object replaces its sections, so Sections()[0] is now Oak Avenue. The
        // elm reference above is not read again after this.
        data.Load(h.Year->ObjectId(), h.Alice->ObjectId(), h.Oak->ObjectId());
        const TScheduleSection &oakSection = data.Sections()[0];
        QCOMPARE(Lines(oakSection.Income), QString("Gross rent 6500/6500; Other rental-related income 500/500"));
        // Rent dated the day before the purchase is kept out of Income and listed apart, so the
        // net share stays 3,000.
        QCOMPARE(Lines(oakSection.NotInSchedule), QString("Rent (before the purchase) 1000/1000"));
        QCOMPARE(data.TotalNetShare(), 3000.0);
    }

    void ownersSharesAddUpToTheProperty()
    {
        TReportFixture db;
        TFinancialYear *year = db.Year(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30));
        TGLAccount *rent = db.Account("Rent", db.AccountType("Rent", acIncome));
        TGLAccount *council = db.Account("Council rates", db.AccountType("Rates", acExpense));
        TGLAccount *water = db.Account("Water", db.AccountType("Water", acExpense));
        // The fixture's shared ownership gives a house owned half and half by two people, and a
        // second property, Pine Court, whose shares add up to 150%.
        const TSharedOwnership owners = db.SharedOwnership();
        TRealEstate *house = owners.House;
        // Each line is an odd number of cents: half of each rounds up.
        db.Transaction(rent, EncodeDate(2023, 8, 1), 1000.01, false, "Rent", house);
        db.Transaction(council, EncodeDate(2023, 8, 1), 200.01, false, "Rates", house);
        db.Transaction(water, EncodeDate(2023, 8, 1), 100.01, false, "Water", house);

        TPropertyScheduleData all, first, last;
        all.Load(year->ObjectId(), 0);
        first.Load(year->ObjectId(), owners.Alice->ObjectId());
        last.Load(year->ObjectId(), owners.Bob->ObjectId());
        const TScheduleSection &whole = all.Sections()[0];
        // 1,000.01 - 200.01 - 100.01 = 699.99, and for person 0 the share is the whole.
        QCOMPARE(Total(whole.NetRent), QString("699.99/699.99"));
        // Alice comes first by name; Bob, the last owner, takes the cents left.
        QCOMPARE(Lines(first.Sections()[0].Income), QString("Gross rent 1000.01/500.01"));
        QCOMPARE(Lines(last.Sections()[0].Income), QString("Gross rent 1000.01/500"));
        // The first owner's half of each line rounds up: rent 500.01, rates 100.01, water 50.01,
        // net 349.99. The last owner gets 500, 100 and 50, net 350, so the two nets add to 699.99.
        QCOMPARE(Total(first.Sections()[0].NetRent), QString("699.99/349.99"));
        QCOMPARE(Total(last.Sections()[0].NetRent), QString("699.99/350"));

        // Every owner with the share, by name, for the all-owners schedule;
        // shares that do not add up to the whole property are pointed out.
        QStringList shares;
        for (const TScheduleOwner &owner : whole.Owners)
            shares << QString("%1 %2").arg(owner.Name).arg(owner.Percent);
        // The percent prints through arg(double), so 50 shows with no decimals.
        QCOMPARE(shares, QStringList({"Alice Citizen 50", "Bob Citizen 50"}));
        // A property whose shares add to 100% gives an empty warning.
        QCOMPARE(whole.OwnershipWarning(), QString());
        QCOMPARE(all.Sections()[1].Description, QString("Pine Court"));
        QCOMPARE(all.Sections()[1].OwnershipWarning(),
                 QString("The owners' shares of this property add up to 150.0%, not 100%."));
        // A person's schedule carries the same warning as the all-owners one.
        QCOMPARE(first.Sections()[1].OwnershipWarning(), all.Sections()[1].OwnershipWarning());
    }

    void storedLabelWinsOverProposal()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        const int garage = h.GarageHire->ObjectId();
        // Nothing is stored for the garage account at first, so the optional is empty whatever the
        // proposal would be.
        QVERIFY(!StoredScheduleLabel(garage));
        // The stored "sundry" code puts the garage hire's 300 on "Sundry rental expenses", 180 at
        // 60%.
        StoreScheduleLabel(garage, "sundry");
        QCOMPARE(StoredScheduleLabel(garage).value(), QString("sundry"));
        // Taking the repairs off the schedule moves them to the list apart.
        const int repairs = db.Container()->FindObjectId("TGLAccount", "Name", "Property Repairs");
        // An empty stored code still counts as a choice: it overrides the repairs proposal and
        // moves the account to NotOnSchedule.
        StoreScheduleLabel(repairs, "");
        TPropertyScheduleData data;
        data.Load(h.Year->ObjectId(), h.Alice->ObjectId());
        const TScheduleSection &elm = data.Sections()[0];
        QVERIFY(Lines(elm.Deductions).contains("Sundry rental expenses 300/180"));
        QCOMPARE(Lines(elm.NotOnSchedule), QString("Property Repairs -450.55/-270.33"));
        // 24,000 less 13,200.55 - 450.55 + 300 of deductions; 60%: 14,400 less 7,830.
        QCOMPARE(Total(elm.NetRent), QString("10950/6570"));
    }

    void proposedLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("baseType");
        QTest::addColumn<QString>("code");
        QTest::newRow("rent") << "Rent Received" << "Income.Rent" << int(acIncome) << "gross_rent";
        // "Current account" holds the letters of "rent" inside a word, yet gets other_income
        // rather than gross_rent.
        QTest::newRow("current is no rent") << "Current account" << "Income.Interest" << int(acIncome) << "other_income";
        // The name holds both "Water" and "Rates", and the water code wins.
        QTest::newRow("water before rates") << "Property Water Rates" << "Expense" << int(acExpense) << "water";
        QTest::newRow("strata") << "Strata levy" << "Expense" << int(acExpense) << "body_corporate";
        // The name's "Land tax" wins over the insurance type.
        QTest::newRow("name before type") << "Land tax" << "Expense.Insurance" << int(acExpense) << "land_tax";
        // A name that proposes nothing leaves the dotted type path to give the code.
        QTest::newRow("type when name says nothing") << "Smith & Co"
                                                     << "Expense.Investment Property.Agent Fees" << int(acExpense)
                                                     << "agent_fees";
        // No proposal is an empty code.
        QTest::newRow("nothing telling") << "Groceries" << "Expense.Food" << int(acExpense) << "";
        // An asset account gets no code even with "Rent" in its name.
        QTest::newRow("asset") << "Rent bond held" << "Asset.Bank" << int(acAsset) << "";
    }

    void proposedLabels()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(int, baseType);
        QFETCH(QString, code);
        // The data column is an int, cast back to the base type for the call.
        QCOMPARE(ProposedScheduleLabel(name, type, TGLBaseType(baseType)), code);
    }

    void initialTemplatePropertyAccountsAllHaveALabel()
    {
        TReportFixture db;
        db.Import(InitialTemplatePath());
        // Maps account ObjectIDs to schedule codes. An account missing from the hash gives an
        // empty value.
        const QHash<int, QString> codes = ScheduleLabelsOfAccounts();
        // Lists every account whose type path lies under "Expense.Investment Property.", each as
        // "id|full name" so a failure names the account. The '.%' pattern needs a subtype, so
        // accounts of that type itself are not listed.
        const QStringList rows = [] {
            QStringList names;
            // The unique_ptr owns the data set OpenQuery returns and frees it when the lambda
            // returns.
            std::unique_ptr<TDataSet> set(GetObjectContainer()->OpenQuery(
                "SELECT A.ObjectID, A.FullName FROM TGLAccount A, TGLAccountType AT WHERE A.AccountType_Class_ID ="
                " AT.ObjectID AND AT.FullName LIKE 'Expense.Investment Property.%'",
                nullptr));
            for (set->First(); !set->Eof(); set->Next())
                names << set->Fields(0).AsString() + "|" + set->Fields(1).AsString();
            return names;
        }();
        // Nine such accounts are in the template, so adding or removing one there changes this
        // count.
        QCOMPARE(rows.size(), 9);
        for (const QString &row : rows)
            QVERIFY2(!codes.value(row.section('|', 0, 0).toInt()).isEmpty(), qPrintable(row));
    }
};

QTEST_GUILESS_MAIN(TestPropertySchedule)
#include "tst_PropertySchedule.moc"
