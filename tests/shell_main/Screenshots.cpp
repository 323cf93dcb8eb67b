// Saves a picture of the main window, its menus and every window registered
// with the form factory, on a freshly prepared database, so the look of the
// windows can be checked by eye. Run through scripts/screenshots:
//   shell_main_screenshots --home <empty folder> --out <picture folder>
#include "database/DBManager.h"
#include "database/InitialTemplate.h"
#include "domain/BusObj.h"
#include "foundation/Errors.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "screens/ScreenForms.h"
#include "shell/ShellForms.h"
#include "gui/Messages.h"
#include "gui/QuenbyApplication.h"
#include "shell/frmBase.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>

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

void PrepareDatabase()
{
    QString message;
    if (!GetDBManager()->CreateDatabase("Smith Family", message)) {
        out << "could not create the database: " << message << Qt::endl;
        return;
    }
    if (!GetDBManager()->ImportFile(InitialTemplatePath(), message))
        out << "could not import the initial template: " << message << Qt::endl;
}

// Records shown in the edit windows: the window class with the identity of
// the object it opens on (windows not named here open on a new object).
using TShownObjects = QMap<QString, int>;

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
    if (wagesId > 0)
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

int SaveShare(int personId, int estateId, double percent)
{
    TRealEstateOwnership share;
    share.SetOwner(static_cast<TPerson *>(Stored(new TPerson(&share), personId)));
    share.SetRealEstate(static_cast<TRealEstate *>(Stored(new TRealEstate(&share), estateId)));
    share.SetOwnedPercent(percent);
    GetObjectContainer()->Save(&share);
    return share.ObjectId();
}

// The Smiths, their two investment properties and who owns what.
void AddPeopleAndProperties(TShownObjects &shown)
{
    const int john = SavePerson("Mr", "John", "Smith", SaveWagesAccount("Wages John"));
    const int mary = SavePerson("Mrs", "Mary", "Smith", SaveWagesAccount("Wages Mary"));
    const int beach = SaveProperty("Beach House", "12 Ocean Parade", "Kiama", EncodeDate(2004, 3, 15));
    const int unit = SaveProperty("City Unit", "4/27 Crown Street", "Wollongong", EncodeDate(2011, 9, 1));
    shown["TfmPersonEdit"] = mary;
    shown["TfmRealEstateEdit"] = beach;
    shown["TfmRealestateOwnershipEdit"] = SaveShare(john, beach, 60);
    SaveShare(mary, beach, 40);
    SaveShare(john, unit, 100);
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

void SaveForm(const QString &className, const QString &folder, int objectId)
{
    out << className << Qt::endl;
    try {
        QWidget *form = objectId > 0 ? OpenEditForm(className, objectId) : ShowFormByName(className);
        QWidget *window = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        if (!window) {
            // Wizard pages and other frames live inside another window.
            window = form;
            window->resize(window->sizeHint().expandedTo(QSize(600, 400)));
            window->show();
        }
        Settle();
        Save(window, folder, className);
        window->close();
        Settle(20);
    } catch (const EQuenbyError &error) {
        out << "  failed: " << error.message() << Qt::endl;
    }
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

} // namespace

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
    RegisterShellForms();
    RegisterScreenForms();
    TPrintingResponder responder;
    SetMessageResponder(&responder);

    int result = 0;
    QTimer::singleShot(0, [&] {
        try {
            TfmMain main; // makes the data directory
            main.show();
            Settle(400);
            Save(&main, folder, "TfmMain-no-database");
            PrepareDatabase();
            TShownObjects shown;
            AddPeopleAndProperties(shown);
            Settle();
            Save(&main, folder, "TfmMain");
            out << "main window caption: \"" << main.windowTitle() << "\"" << Qt::endl;
            SaveMenus(main, folder);
            SaveIconSheet(folder);
            for (const QString &className : RegisteredFormClasses())
                SaveForm(className, folder, shown.value(className));
            SaveArrangements(main, folder);
            SaveQuestionBox(main, folder);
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
