// What the transaction window tests share: a household database made from
// the initial template with an active and an inactive property, stand-ins
// for the account and property windows that the "[New ...]" entries open,
// and helpers that act as the user does.
#pragma once

#include "database/DBManager.h"
#include "database/InitialTemplate.h"
#include "domain/BusObj.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "shell/FormFactory.h"
#include "shell/PickList.h"
#include "shell/frmBaseEdit.h"
#include "support/DatabaseFixtures.h"
#include "support/StandInWindows.h"
#include "support/StrictResponder.h"
#include "support/WindowTestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>

#include <memory>

// The stand-ins first: a name keeps its first registration.
inline void RegisterTransactionForms()
{
    RegisterBusinessClasses();
    RegisterFormClass("TfmGLAccountEdit", [] { return new TStandInAccountEdit; });
    RegisterFormClass("TfmRealEstateEdit", [] { return new TStandInPropertyEdit; });
    RegisterScreenForms();
}

inline int SaveProperty(const QString &description, bool active)
{
    TRealEstate property;
    property.SetDescription(description);
    property.SetActive(active);
    GetObjectContainer()->Save(&property);
    return property.ObjectId();
}

// A fresh program folder with the database "Test Household": the initial
// template's chart, "12 Smith St" (active) and "Old Farm" (inactive).
inline void MakeHousehold()
{
    ResetProgramAndWindows();
    // The main window makes the data folder at start.
    QDir().mkpath(GetDBManager()->DataDirectory());
    QString message;
    if (!GetDBManager()->CreateDatabase("Test Household", message) ||
        !GetDBManager()->ImportFile(InitialTemplatePath(), message))
        qFatal("no test database: %s", qPrintable(message));
    SaveProperty("12 Smith St", true);
    SaveProperty("Old Farm", false);
}

// John's wages accounts "Wages John(Gross)" and "Wages John(Net)", of the
// template's two personal income types. The template's tax types name the
// gross type, so the budget reports leave that account out; without taxed
// the tax types are deleted.
inline void AddWagesAccounts(bool taxed)
{
    QString body;
    for (const char *kind : {"Gross", "Net"}) {
        const QString name = QString("Wages John(%1)").arg(kind);
        body += ImportItem("TGLAccount", {{"Name", name},
                                          {"FullName", name},
                                          {"AccountTypeFullName", QString("Income.Personal(%1)").arg(kind)}});
    }
    QString message;
    if (!GetDBManager()->ImportFile(WriteImportFile(ProgramFolder(), "wages.xml", body), message))
        qFatal("no wages accounts: %s", qPrintable(message));
    if (!taxed)
        GetObjectContainer()->ExecSQL("DELETE FROM TTaxType");
}

// A frame like the main window, with a status bar, that the windows open in
// from now on; the next reset deletes it.
inline QMainWindow *OpenInFrame()
{
    auto *frame = new QMainWindow;
    auto *area = new QMdiArea;
    frame->setCentralWidget(area);
    SetFormHost(area);
    frame->show();
    return frame;
}

inline int AccountId(const QString &fullName)
{
    return GetObjectContainer()->FindObjectId("TGLAccount", "FullName", fullName);
}

inline int PropertyId(const QString &description)
{
    return GetObjectContainer()->FindObjectId("TRealEstate", "Description", description);
}

inline int SaveTransaction(const QString &account, const QString &description, const QDate &date, double amount,
                           bool budget = false, const QString &property = QString())
{
    TFinTrans transaction;
    auto *glAccount = new TGLAccount(&transaction);
    glAccount->SetObjectId(AccountId(account));
    GetObjectContainer()->Load(glAccount);
    transaction.SetGLAccount(glAccount);
    if (!property.isEmpty()) {
        auto *realEstate = new TRealEstate(&transaction);
        realEstate->SetObjectId(PropertyId(property));
        GetObjectContainer()->Load(realEstate);
        transaction.SetRealEstate(realEstate);
    }
    transaction.SetDescription(description);
    transaction.SetDateTime(ToDateTime(date));
    transaction.SetAmount(amount);
    transaction.SetIsBudget(budget);
    GetObjectContainer()->Save(&transaction);
    return transaction.ObjectId();
}

// The one window of that class the program has open; nullptr when none.
template <class T> T *OpenWindow()
{
    T *found = nullptr;
    for (QWidget *window : ApplicationForms())
        if (auto *form = qobject_cast<T *>(window))
            found = form;
    return found;
}

// What every transaction window test starts from: the forms registered
// once, then per test a fresh household and the strict responder, so every
// message box a test causes is one it announced.
class TTransactionWindowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<TStrictResponder> Responder;

private slots:
    void initTestCase()
    {
        RegisterTransactionForms();
    }

    void init()
    {
        MakeHousehold();
        Responder = std::make_unique<TStrictResponder>();
    }

    void cleanup()
    {
        Responder->VerifyAllShown();
        Responder.reset();
    }
};

// Replaces what the box holds, as a user selecting all and typing does.
inline void TypeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}
