// Saves a picture of the main window, its menus and every window registered
// with the form factory, on a freshly prepared database, so the look of the
// windows can be checked by eye. Run through scripts/screenshots:
//   shell_main_screenshots --home <empty folder> --out <picture folder>
#include "SampleHousehold.h"
#include "WizardTestSupport.h"
#include "bankimport/BankImportStore.h"
#include "screens/frmBankImport.h"
#include "database/DBManager.h"
#include "database/InitialTemplate.h"
#include "domain/BusObj.h"
#include "domain/ObjectTitle.h"
#include "foundation/Errors.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "reports/rtPropertySchedule.h"
#include "reportview/ReportRenderer.h"
#include "foundation/DataTree.h"
#include "shell/frmBase.h"
#include "gui/Messages.h"
#include "gui/QuenbyApplication.h"
#include "mainwindow/AllForms.h"
#include "mainwindow/frmMain.h"
#include "wizards/WizardGrid.h"
#include "wizards/fraWizNewDatabase.h"
#include "wizards/fraWizOwnership.h"
#include "wizards/fraWizPerson.h"
#include "wizards/fraWizRealestate.h"
#include "wizards/fraWizTaxImport.h"
#include "wizards/frmWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QPainter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMap>
#include <QMenuBar>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include "support/WindowTestSupport.h"

namespace {

QTextStream out(stdout);

// Lets the windows lay themselves out and paint.
void Settle(int milliseconds = 150)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void Save(QWidget *widget, const QString &folder, const QString &name)
{
    const QString path = folder + "/" + name + ".png";
    if (widget->grab().save(path))
        out << "saved " << path << Qt::endl;
    else
        out << "could not save " << path << Qt::endl;
}

// Answers every box as a user passing through would, and lists what it saw.
class TPrintingResponder : public TMessageResponder
{
public:
    QMessageBox::StandardButton Message(const TMessage &message) override
    {
        out << "  message: " << message.Text << Qt::endl;
        return TMessageResponder::Message(message);
    }
};

TBaseObject *Stored(TBaseObject *object, int objectId)
{
    object->SetObjectId(objectId);
    GetObjectContainer()->Load(object);
    return object;
}

// An income account of the gross personal income type, as the people
// wizard makes for each earner.
int SaveWagesAccount(const QString &name)
{
    std::unique_ptr<TDataSet> type(GetObjectContainer()->OpenQuery(
        "SELECT ObjectId FROM TGLAccountType WHERE FullName = 'Income.Personal(Gross)'", nullptr));
    TGLAccount account;
    account.SetName(name);
    if (type && !type->IsEmpty())
        account.SetAccountType(static_cast<TGLAccountType *>(
            Stored(new TGLAccountType(&account), type->Fields(0).AsInteger())));
    GetObjectContainer()->Save(&account);
    return account.ObjectId();
}

int SavePerson(const QString &title, const QString &firstName, const QString &lastName, int wagesId)
{
    TPerson person;
    person.SetTitle(title);
    person.SetFirstName(firstName);
    person.SetLastName(lastName);
    person.SetIncomeAccount(static_cast<TGLAccount *>(Stored(new TGLAccount(&person), wagesId)));
    GetObjectContainer()->Save(&person);
    return person.ObjectId();
}

int SaveProperty(const QString &description, const QString &street, const QString &place, TDateTime purchased)
{
    TRealEstate estate;
    estate.SetDescription(description);
    estate.Address()->SetStreet(street);
    estate.Address()->SetPlace(place);
    estate.Address()->SetState("NSW");
    estate.Address()->SetPostCode("2533");
    estate.Address()->SetCountry("Australia");
    estate.SetPurchaseDate(purchased);
    GetObjectContainer()->Save(&estate);
    return estate.ObjectId();
}

void SaveShare(int personId, int estateId, double percent)
{
    TRealEstateOwnership share;
    share.SetOwner(static_cast<TPerson *>(Stored(new TPerson(&share), personId)));
    share.SetRealEstate(static_cast<TRealEstate *>(Stored(new TRealEstate(&share), estateId)));
    share.SetOwnedPercent(percent);
    GetObjectContainer()->Save(&share);
}

// The rent of the beach house, saved as the transaction window saves it:
// the Edit menu then offers to undo it.
void SaveRent()
{
    TFinTrans rent;
    const int account = GetObjectContainer()->FindObjectId("TGLAccount", "FullName", "Rent Received");
    const int beach = GetObjectContainer()->FindObjectId("TRealEstate", "Description", "Beach House");
    rent.SetGLAccount(static_cast<TGLAccount *>(Stored(new TGLAccount(&rent), account)));
    rent.SetRealEstate(static_cast<TRealEstate *>(Stored(new TRealEstate(&rent), beach)));
    rent.SetDescription("Rent");
    rent.SetDateTime(EncodeDate(2024, 7, 1));
    rent.SetAmount(1920);
    const TJournalStep step("Save " + ObjectTitle(&rent));
    GetObjectContainer()->Save(&rent);
}

// The Smiths with their wages accounts, their two investment properties and
// who owns what.
void AddPeopleAndProperties()
{
    const int john = SavePerson("Mr", "John", "Smith", SaveWagesAccount("Wages John"));
    const int mary = SavePerson("Mrs", "Mary", "Smith", SaveWagesAccount("Wages Mary"));
    const int beach = SaveProperty("Beach House", "12 Ocean Parade", "Kiama", EncodeDate(2004, 3, 15));
    const int unit = SaveProperty("City Unit", "4/27 Crown Street", "Wollongong", EncodeDate(2011, 9, 1));
    SaveShare(john, beach, 60);
    SaveShare(mary, beach, 40);
    SaveShare(john, unit, 100);
}

void PrepareDatabase()
{
    QString message;
    if (!GetDBManager()->CreateDatabase("Smith Family", message)) {
        out << "could not create the database: " << message << Qt::endl;
        return;
    }
    if (!GetDBManager()->ImportFile(InitialTemplatePath(), message))
        out << "could not import the initial template: " << message << Qt::endl;
    // Financial years and their tax rates, from the shipped tax-rate file.
    if (!GetDBManager()->ImportFile(":/sample/AustralianResidentTaxRates_2022-2025.xml", message))
        out << "could not import the tax rates: " << message << Qt::endl;
    // Lists show their optional columns too.
    Settings::GLAccountListShowAccountType.Set(true);
    AddPeopleAndProperties();
    SaveRent();
}

// The stored object each edit window is opened on, so that it shows real
// data: the first identity the SELECT text gives. Other windows open empty.
int ShownObjectId(const QString &className)
{
    static const QMap<QString, QString> shown = {
        {"TfmFinancialYearEdit", "SELECT ObjectId FROM TFinancialYear ORDER BY Name DESC"},
        {"TfmTaxTypeEdit", "SELECT ObjectId FROM TTaxType ORDER BY Name"},
        {"TfmTaxRateEdit", "SELECT ObjectId FROM TTaxRate ORDER BY FromValue DESC"},
        {"TfmGLAccountTypeEdit",
         "SELECT ObjectId FROM TGLAccountType WHERE FullName = 'Expense.Investment Property.Insurance'"},
        {"TfmGLAccountEdit", "SELECT ObjectId FROM TGLAccount WHERE FullName = 'Car.Fuel'"},
        {"TfmPersonEdit", "SELECT ObjectId FROM TPerson WHERE FirstName = 'Mary'"},
        {"TfmRealEstateEdit", "SELECT ObjectId FROM TRealEstate WHERE Description = 'Beach House'"},
        {"TfmRealestateOwnershipEdit", "SELECT ObjectId FROM TRealEstateOwnership ORDER BY ObjectId"},
    };
    const QString sql = shown.value(className);
    if (sql.isEmpty())
        return 0;
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    return rows && !rows->IsEmpty() ? rows->Fields(0).AsInteger() : 0;
}

void SaveMenus(TfmMain &main, const QString &folder)
{
    for (QAction *menuAction : main.menuBar()->actions()) {
        QMenu *menu = menuAction->menu();
        menu->popup(main.mapToGlobal(QPoint(0, 0)));
        Settle();
        Save(menu, folder, "TfmMain-menu-" + QString(menuAction->text()).remove(QLatin1Char('&')));
        menu->hide();
    }
}

// Every icon at tool-bar size and enlarged, to judge them side by side.
void SaveIconSheet(const QString &folder)
{
    const QStringList names = QDir(":/icons").entryList();
    const int cell = 96;
    QImage sheet(cell * 6, cell * int((names.size() + 5) / 6), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const QIcon icon(":/icons/" + names.at(i));
        const QPoint corner((i % 6) * cell, (i / 6) * cell);
        painter.drawPixmap(corner + QPoint(4, 4), icon.pixmap(24, 24));
        painter.drawPixmap(corner + QPoint(30, 4), icon.pixmap(64, 64));
        painter.drawText(QRect(corner + QPoint(0, 70), QSize(cell, 24)), Qt::AlignCenter, QFileInfo(names.at(i)).baseName());
    }
    painter.end();
    sheet.save(folder + "/icons.png");
}

// Fills the rows of a wizard page's grid as typing would.
void FillGrid(TWizardGrid *grid, const QList<QStringList> &rows)
{
    grid->setRowCount(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows.at(row).size(); ++column)
            grid->EditCell(column, row, rows.at(row).at(column));
}

// Each page of the new-database wizard as a user fills it in, and the tax
// import wizard with the shipped file chosen.
void SaveWizards(TPrintingResponder &responder, const QString &folder)
{
    out << "TfmWizard" << Qt::endl;
    TfmWizard *wizard = RunWizard(NewDatabaseWizardPages, false);
    wizard->resize(820, 500);
    Child<QLineEdit>(wizard->findChild<TfrWizNewDatabase *>(), "edtName")->setText("Brown Family");
    FillGrid(Child<TWizardGrid>(wizard->findChild<TfrWizPerson *>(), "Grid"),
             {{"John", "Brown", "Mr"}, {"Mary", "Brown", "Mrs"}});
    FillGrid(Child<TWizardGrid>(wizard->findChild<TfrWizRealestate *>(), "Grid"),
             {{"12 Harbour Street", "24/07/2004"}, {"3/45 Beach Road", "1/02/2011"}});
    const QStringList names = {"DatabaseName", "People", "RealEstate", "Ownership"};
    for (int page = 0; page < wizard->PageCount(); ++page) {
        Child<QTabBar>(wizard, "PageControl")->setCurrentIndex(page);
        if (auto *ownership = qobject_cast<TfrWizOwnership *>(wizard->VisiblePage())) {
            AddOwnership(ownership, "12 Harbour Street", {{"John Brown", 50}, {"Mary Brown", 50}});
            AddOwnership(ownership, "3/45 Beach Road", {{"John Brown", 60}, {"Mary Brown", 50}});
        }
        Settle();
        Save(wizard->parentWidget(), folder, "TfmWizard-" + QString::number(page + 1) + "-" + names.at(page));
    }
    wizard->close();

    wizard = RunWizard("TfrWizTaxImport", false);
    wizard->resize(820, 500);
    responder.FileNames << TaxRateFolder() + "/AustralianResidentTaxRates_2022-2025.xml";
    Child<QPushButton>(wizard->findChild<TfrWizTaxImport *>(), "dtnSearch")->click();
    Settle();
    Save(wizard->parentWidget(), folder, "TfmWizard-TaxImport");
    wizard->close();
    Settle(20);
}

// A report's parameter window opened for the first time has chosen nothing;
// it is shown as a user fills it in: the latest year, the first of other lists.
void ChooseEntries(QWidget *form)
{
    for (QComboBox *list : form->findChildren<QComboBox *>()) {
        if (list->currentIndex() < 0 && list->count() > 0)
            list->setCurrentIndex(list->objectName() == "cboYear" ? list->count() - 1 : 0);
    }
}

void SaveForm(const QString &className, const QString &folder)
{
    out << className << Qt::endl;
    try {
        const int objectId = ShownObjectId(className);
        QWidget *form = objectId > 0 ? OpenEditForm(className, objectId) : ShowFormByName(className);
        QWidget *window = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        if (!window) {
            // Wizard pages and other frames live inside another window.
            window = form;
            window->resize(window->sizeHint().expandedTo(QSize(600, 400)));
            window->show();
        }
        Settle();
        if (className.endsWith("Select"))
            ChooseEntries(form);
        Save(window, folder, className);
        window->close();
        Settle(20);
    } catch (const EQuenbyError &error) {
        out << "  failed: " << error.message() << Qt::endl;
    }
}

// The transaction windows again, on a sample household with a year of
// transactions: the list of one month, a stored transaction, and a monthly
// budget run handed over to the periodic window.
void SaveTransactionWindows(const QString &folder)
{
    out << "transaction windows on a sample household" << Qt::endl;
    TSampleHouseholdOptions options;
    options.Transactions = 12000;
    CreateSampleHousehold(options);
    Settings::FinTransListDateFrom.Set(EncodeDate(2024, 3, 1));
    Settings::FinTransListDateTo.Set(EncodeDate(2024, 3, 31));
    Settings::FinTransMultiEditRealEstate.Set(1);
    Settings::FinTransMultiEditDescription.Set("Home and contents insurance");
    Settings::FinTransMultiEditAmount.Set(1260);
    Settings::FinTransMultiEditDate.Set(EncodeDate(2024, 7, 15));
    Settings::FinTransMultiEditIsBudget.Set(true);
    Settings::FinTransEditPeriod.Set(2);
    Settings::FinTransEditPeriodQty.Set(12);
    std::unique_ptr<TDataSet> stored(GetObjectContainer()->OpenQuery(
        "SELECT ObjectId FROM TFinTrans WHERE RealEstate_Class_ID > 0 AND IsBudget = 0 ORDER BY DateTime DESC", nullptr));
    const QList<std::pair<QString, int>> windows{{"TfmFinTransList", 0},
                                                 {"TfmFinTransEdit", stored->Fields(0).AsInteger()},
                                                 {"TfmFinTransMultiEdit", 0}};
    for (const auto &[className, objectId] : windows) {
        QWidget *form = OpenEditForm(className, objectId);
        QWidget *window = form->parentWidget();
        Settle();
        if (auto *find = form->findChild<QLineEdit *>("edtFind")) {
            // The find bar in use: the month's supermarket shopping.
            find->setFocus();
            find->setText("woolworths");
            Settle(400);
        } else if (auto *accounts = form->findChild<QComboBox *>("cboAccount"); accounts && !objectId) {
            // As the user picks it, for the periodic window.
            accounts->setCurrentIndex(accounts->findText("Home and Contents Insurance"));
            emit accounts->activated(accounts->currentIndex());
            Settle();
        }
        Save(window, folder, className);
        window->close();
        Settle(20);
    }
}

// The Smiths' January statement, as their bank writes it: the pay of both,
// the Beach House rent from its agent, the household's bills and shopping,
// a transfer no rule knows and a line with a date that does not exist.
const char SmithStatement[] =
    "Date,Description,Amount\r\n"
    "02/01/2024,\"WOOLWORTHS 1457 WOLLONGONG\",-142.37\r\n"
    "03/01/2024,\"AMPOL FOODARY FAIRY MEADOW\",-78.20\r\n"
    "05/01/2024,\"PAYROLL ACME ENGINEERING J SMITH\",3245.60\r\n"
    "05/01/2024,\"ORIGIN ENERGY 4410 2287\",-312.45\r\n"
    "08/01/2024,\"RENT BEACH HOUSE - COASTAL REALTY KIAMA\",1180.00\r\n"
    "09/01/2024,\"COLES 0762 CORRIMAL\",-96.15\r\n"
    "10/01/2024,\"BUNNINGS WAREHOUSE 4821 BELLAMBI\",-64.98\r\n"
    "11/01/2024,\"PAYROLL ILLAWARRA HEALTH M SMITH\",2718.25\r\n"
    "12/01/2024,\"TELSTRA BPAY 0283614\",-89.00\r\n"
    "15/01/2024,\"SYDNEY WATER BPAY 7731\",-187.52\r\n"
    "16/01/2024,\"WOOLWORTHS 1457 WOLLONGONG\",-118.64\r\n"
    "17/01/2024,\"CAFE DELLA CITTA WOLLONGONG\",-23.50\r\n"
    "18/01/2024,\"NRMA INSURANCE CAR 55102\",-96.40\r\n"
    "19/01/2024,\"PAYROLL ACME ENGINEERING J SMITH\",3245.60\r\n"
    "22/01/2024,\"RENT BEACH HOUSE - COASTAL REALTY KIAMA\",1180.00\r\n"
    "23/01/2024,\"TRANSFER TO SAVINGS 0381\",-500.00\r\n"
    "24/01/2024,\"AMPOL FOODARY FAIRY MEADOW\",-71.35\r\n"
    "25/01/2024,\"PAYROLL ILLAWARRA HEALTH M SMITH\",2718.25\r\n"
    "29/01/2024,\"BUPA HEALTH INSURANCE\",-241.80\r\n"
    "31/01/2024,\"INTEREST PAID\",4.12\r\n"
    "32/01/2024,\"COLES 0762 CORRIMAL\",-54.10\r\n";

// Their February card and bank download in OFX, with a day that does not
// exist and an amount with a currency sign, both left out with the reason.
const char SmithOfxStatement[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
    "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n"
    "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240301<LANGUAGE>ENG</SONRS>"
    "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>AUD<BANKACCTFROM><BANKID>062541<ACCTID>10442871<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240201<DTEND>20240229\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20240202<TRNAMT>-131.08<FITID>1<NAME>WOOLWORTHS 1457 WOLLONGONG</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240202<TRNAMT>3245.60<FITID>2<NAME>PAYROLL ACME ENGINEERING J SMITH</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240205<TRNAMT>1180.00<FITID>3"
    "<NAME>RENT BEACH HOUSE - COASTAL REALTY KIAMA</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20240207<TRNAMT>-68.90<FITID>4<NAME>AMPOL FOODARY FAIRY MEADOW</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>DIRECTDEBIT<DTPOSTED>20240212<TRNAMT>-89.00<FITID>5<NAME>TELSTRA BPAY 0283614</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20240230<TRNAMT>-19.80<FITID>6<NAME>CAFE DELLA CITTA WOLLONGONG</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20240226<TRNAMT>$45.00<FITID>7<NAME>COLES 0762 CORRIMAL</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>8211.44<DTASOF>20240229</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n"
    "</OFX>\r\n";

// The rules the Smiths have kept: description text, account, property.
void SaveSmithImportRules()
{
    const struct
    {
        const char *Text, *Account, *Property;
    } rules[] = {
        {"acme engineering", "Wages John", ""},
        {"illawarra health", "Wages Mary", ""},
        {"rent beach house", "Rent Received", "Beach House"},
        {"woolworths", "Groceries", ""},
        {"coles", "Groceries", ""},
        {"ampol", "Car.Fuel", ""},
        {"origin energy", "Electricity", ""},
        {"sydney water", "Water", ""},
        {"telstra", "Phone and Internet", ""},
        {"cafe", "Eating Out", ""},
        {"nrma insurance car", "Car Insurance", ""},
        {"bupa", "Health Insurance", ""},
        {"interest paid", "Interest Received", ""},
    };
    QHash<QString, int> accounts;
    for (const TOfferedAccount &account : BankImport::OfferedAccounts())
        accounts.insert(account.FullName, account.AccountId);
    QHash<QString, int> properties;
    for (const auto &property : BankImport::OfferedProperties())
        properties.insert(property.second, property.first);
    for (const auto &saved : rules) {
        TImportRule rule{0, saved.Text, accounts.value(saved.Account), properties.value(saved.Property)};
        if (rule.AccountId == 0)
            out << "  no account " << saved.Account << " for the import rules" << Qt::endl;
        else
            BankImport::SaveRule(rule);
    }
}

// The bank statement import on the Smiths' database: their January
// statement with their rules applied and the hardware store's line posted
// by hand, their February OFX download with its two broken lines, and the
// rule list.
void SaveBankImportWindows(const QString &folder)
{
    out << "bank statement import on the Smith Family database" << Qt::endl;
    QString message;
    for (const TDatabaseEntry &entry : GetDBManager()->ListDatabases())
        if (entry.Name == "Smith Family" && !GetDBManager()->OpenDatabase(entry.Folder, message))
            out << "  could not open the Smith Family database: " << message << Qt::endl;
    SaveSmithImportRules();
    const auto writeStatement = [&folder](const char *name, const char *bytes) {
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    };
    const QString statement = writeStatement("statement-2024-01.csv", SmithStatement);
    auto *form = static_cast<TfmBankImport *>(ShowFormByName("TfmBankImport"));
    QWidget *window = form->parentWidget();
    window->resize(1180, 660); // room for the descriptions
    Settle();
    form->OpenFile(statement);
    Settle();
    auto *lines = form->findChild<QTableView *>("tvwLines");
    lines->selectRow(6);
    auto *accounts = form->findChild<QComboBox *>("cboAccount");
    accounts->setCurrentIndex(accounts->findText("Home Maintenance"));
    form->findChild<QPushButton *>("btnAssign")->click();
    Settle();
    Save(window, folder, "TfmBankImport-statement");
    QFile::remove(statement);
    const QString ofx = writeStatement("statement-2024-02.ofx", SmithOfxStatement);
    form->OpenFile(ofx);
    Settle();
    Save(window, folder, "TfmBankImport-ofx");
    QFile::remove(ofx);
    window->close();
    Settle(20);
    window = ShowFormByName("TfmBankImportRuleList")->parentWidget();
    Settle();
    Save(window, folder, "TfmBankImportRuleList-rules");
    window->close();
    Settle(20);
}

// The main window at 1024x768 on a database as the New Database Wizard leaves
// it, with the initial chart and no transaction yet: the next steps.
void SaveNextSteps(TfmMain &main, const QString &folder)
{
    QString message;
    if (!GetDBManager()->CreateDatabase("Brown Family", message)
        || !GetDBManager()->ImportFile(InitialTemplatePath(), message))
        out << "  could not create the Brown Family database: " << message << Qt::endl;
    main.resize(1024, 768);
    Settle(400);
    Save(&main, folder, "TfmMain-next-steps");
}

// The transaction window on John's gross wages account, with the note on
// where take-home pay belongs, and the main window's status bar after the
// save.
void SaveGrossWagesNote(TfmMain &main, const QString &folder)
{
    out << "TfmFinTransEdit on gross wages" << Qt::endl;
    QWidget *form = ShowFormByName("TfmFinTransEdit");
    Settle();
    auto *accounts = form->findChild<QComboBox *>("cboAccount");
    accounts->setCurrentIndex(accounts->findText("Wages John"));
    emit accounts->activated(accounts->currentIndex());
    auto *description = form->findChild<QComboBox *>("cboDescription");
    description->setEditText("Pay");
    auto *amount = form->findChild<QLineEdit *>("edtAmount");
    amount->setFocus();
    amount->setText("3245.60");
    emit amount->textEdited(amount->text());
    Settle();
    Save(form->parentWidget(), folder, "TfmFinTransEdit-gross-wages");
    Child<QPushButton>(form, "btnOk")->click();
    Settle();
    Save(&main, folder, "TfmMain-saved");
}

// The shell's windows arranged by each command of the Window menu.
void SaveArrangements(TfmMain &main, const QString &folder)
{
    ShowFormByName("TfmAppOptions");
    ShowFormByName("TfmAbout");
    for (const char *action : {"WindowTileVertical1", "WindowTileHorizontal1", "WindowCascade1"}) {
        main.findChild<QAction *>(action)->trigger();
        Settle();
        Save(&main, folder, QString("TfmMain-") + action);
    }
    main.findChild<QAction *>("WindowMinimizeAll1")->trigger();
    Settle();
    Save(&main, folder, "TfmMain-WindowMinimizeAll1");
    for (QMdiSubWindow *window : main.MdiArea()->subWindowList())
        window->showNormal();
    Settle();
    Save(&main, folder, "TfmMain-restored");
    main.MdiArea()->subWindowList().first()->showMaximized();
    Settle();
    Save(&main, folder, "TfmMain-maximized");
    main.MdiArea()->closeAllSubWindows();
    Settle();
}

// The home view on the sample household at 1024x768, in the light palette
// and in a dark one, with no child window over it.
void SaveHomeView(TfmMain &main, const QString &folder)
{
    // The sample household was written behind the main window's back: it
    // is opened again, as the program's start opens it.
    QString message;
    if (!GetDBManager()->OpenCurrentDatabase(message))
        throw EQuenbyError("the sample household does not open again: " + message);
    main.MdiArea()->closeAllSubWindows();
    if (main.isMaximized())
        main.showNormal();
    main.resize(1024, 768);
    Settle(600);
    Save(&main, folder, "TfmMain-home");
    const QPalette light = QApplication::palette();
    QPalette dark;
    for (const auto &[role, color] :
         {std::pair{QPalette::Window, QColor(45, 45, 48)}, {QPalette::WindowText, QColor(230, 230, 230)},
          {QPalette::Base, QColor(30, 30, 32)}, {QPalette::AlternateBase, QColor(45, 45, 48)},
          {QPalette::Text, QColor(230, 230, 230)}, {QPalette::Button, QColor(55, 55, 58)},
          {QPalette::ButtonText, QColor(230, 230, 230)}, {QPalette::Highlight, QColor(42, 130, 218)},
          {QPalette::HighlightedText, QColor(255, 255, 255)}, {QPalette::ToolTipBase, QColor(45, 45, 48)},
          {QPalette::ToolTipText, QColor(230, 230, 230)}})
        dark.setColor(role, color);
    QApplication::setPalette(dark);
    Settle(600);
    Save(&main, folder, "TfmMain-home-dark");
    QApplication::setPalette(light);
    Settle();
}

// A question as the message gateway shows it (the gateway's own boxes are
// modal and answered by the responder here).
void SaveQuestionBox(TfmMain &main, const QString &folder)
{
    QMessageBox box(QMessageBox::Warning, "Warning",
                    " Application Options - Data has changed, are you sure you want to close without saving?",
                    QMessageBox::Yes | QMessageBox::No, &main);
    box.setDefaultButton(QMessageBox::No);
    box.show();
    Settle();
    Save(&box, folder, "MessageBox");
}

// The help window at the transaction window's section, with a search under
// way.
void SaveHelpWindow(TfmMain &main, const QString &folder)
{
    ShowHelpTopic(150);
    THelpWindow *help = main.findChild<THelpWindow *>();
    Settle();
    auto *find = help->findChild<QLineEdit *>("edtFind");
    find->setText("budget");
    help->Find(find->text());
    Settle();
    Save(help, folder, "THelpWindow");
    help->close();
    Settle();
}

} // namespace

// A year of the Smiths' rents and property bills, and the rental property
// schedule of it for John as a PDF (scripts/screenshots turns its pages into
// pictures). The phone bill's account has no schedule label, so it shows
// under "Not on the schedule".
void SaveRentalSchedule(const QString &folder)
{
    TSqlObjectContainer *container = GetObjectContainer();
    const int year = container->FindObjectId("TFinancialYear", "Name", "2023 - 2024");
    const int beach = container->FindObjectId("TRealEstate", "Description", "Beach House");
    const int unit = container->FindObjectId("TRealEstate", "Description", "City Unit");
    const struct
    {
        const char *Account;
        int Property;
        double Amount;
    } lines[] = {
        {"Rent Received", beach, 31200},       {"Property Loan Interest", beach, 14875.40},
        {"Property Council Rates", beach, 2140}, {"Property Water Rates", beach, 1088.65},
        {"Property Insurance", beach, 1495},   {"Property Insurance", beach, -120},
        {"Property Agent Fees", beach, 2496},  {"Property Repairs", beach, 870.50},
        {"Property Depreciation", beach, 1950}, {"Property Capital Works", beach, 4125},
        {"Rent Received", unit, 23400},        {"Other Income", unit, 650},
        {"Property Loan Interest", unit, 16210.75}, {"Property Strata Fees", unit, 3380},
        {"Property Council Rates", unit, 1415}, {"Property Agent Fees", unit, 1872},
        {"Phone and Internet", unit, 240},
    };
    TFinancialYear financialYear;
    Stored(&financialYear, year);
    TTransactionGuard guard(container);
    for (const auto &line : lines) {
        TGLAccount account;
        Stored(&account, container->FindObjectId("TGLAccount", "FullName", line.Account));
        TRealEstate property;
        Stored(&property, line.Property);
        TFinTrans trans;
        trans.SetGLAccount(&account);
        trans.SetRealEstate(&property);
        trans.SetDateTime(financialYear.DateStart() + 90);
        trans.SetAmount(line.Amount);
        trans.SetDescription(line.Account);
        container->Save(&trans);
    }
    guard.Commit();
    TDataTreeNode parameters("Report");
    Settings::ReportFinancialYearId.Set(year, &parameters);
    Settings::ReportPersonId.Set(container->FindObjectId("TPerson", "FirstName", "John"), &parameters);
    TrtPropertySchedule report(&parameters);
    report.Prepare();
    ExportPdf(*report.PageSet(), folder + "/PropertySchedule.pdf");
}

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    app.setApplicationName("QuenbyTallowby");
    const QStringList arguments = app.arguments();
    const int outIndex = int(arguments.indexOf("--out"));
    const QString folder = outIndex >= 0 && outIndex + 1 < arguments.size() ? arguments.at(outIndex + 1)
                                                                             : QString("screenshots");
    QDir().mkpath(folder);
    InitProgramFolder(arguments);
    RegisterBusinessClasses();
    RegisterAllForms();
    TPrintingResponder responder;
    SetMessageResponder(&responder);

    int result = 0;
    QTimer::singleShot(0, [&] {
        try {
            TfmMain main; // makes the data directory
            // The first start's wizard question: the empty window is shot
            // here, the wizard's pages further down.
            responder.Answers << QMessageBox::No;
            main.show();
            Settle(400);
            Save(&main, folder, "TfmMain-no-database");
            SaveNextSteps(main, folder);
            PrepareDatabase();
            Settle();
            Save(&main, folder, "TfmMain");
            out << "main window caption: \"" << main.windowTitle() << "\"" << Qt::endl;
            SaveMenus(main, folder);
            SaveIconSheet(folder);
            SaveWizards(responder, folder);
            // Wizard pages are shown inside their wizards above.
            for (const QString &className : RegisteredFormClasses())
                if (!className.startsWith("Tfr"))
                    SaveForm(className, folder);
            SaveGrossWagesNote(main, folder);
            SaveArrangements(main, folder);
            SaveQuestionBox(main, folder);
            SaveHelpWindow(main, folder);
            SaveTransactionWindows(folder);
            SaveHomeView(main, folder);
            SaveBankImportWindows(folder);
            SaveRentalSchedule(folder);
        } catch (const std::exception &error) {
            out << "failed: " << error.what() << Qt::endl;
            result = 1;
        }
        QCoreApplication::exit(result);
    });
    app.exec();
    FreeDBManager();
    SetMessageResponder(nullptr);
    return result;
}
