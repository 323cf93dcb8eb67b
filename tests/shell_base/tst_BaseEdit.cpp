// The record edit window's base and its pick list, over people and accounts
// on a temporary database: opening and loading, the edit cycle (change,
// checks in order, save and broadcast, Apply, the Cancel question, the save
// told in the main window's status bar) and the
// pick list's rows, "[None]", "[New ...]" and refresh.
#include "support/StandInWindows.h"
#include "support/WindowTestSupport.h"

#include "domain/BusObj.h"
#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "gui/Messages.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/PickList.h"
#include "shell/frmBaseEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A person with a first and last name and a wages account, checked like the
// people window checks: a name, and no other person of that name.
class TfmTestPersonEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    TfmTestPersonEdit()
        : TfmBaseEdit(new TPerson)
    {
        setWindowTitle("Person");
        auto *layout = new QVBoxLayout(ContentArea());
        layout->addWidget(edtFirstName);
        layout->addWidget(edtLastName);
        layout->addWidget(cboAccount);
        cboAccount->Bind(Person(), "IncomeAccount");
        cboAccount->SetQuery([] { return QString("SELECT FullName, ObjectId FROM TGLAccount ORDER BY FullName"); });
        cboAccount->AddNewEntry("[New Account]", "TStandInAccountEdit");
        cboAccount->AddNoneEntry();
        cboAccount->SetRefreshOnUpdate(true);
        BindText(edtFirstName, [this](const QString &text) { Person()->SetFirstName(text); });
        // A last name with "!" fails as a setter's error would.
        BindText(edtLastName, [this](const QString &text) {
            if (text.contains('!'))
                throw EQuenbyError("A name can not hold \"!\".");
            Person()->SetLastName(text);
        });
        BindChoice(cboAccount);
    }

    TPerson *Person() const { return static_cast<TPerson *>(WorkingObject()); }
    void SetBroadcastUnchanged(bool broadcast) { BroadcastUnchanged = broadcast; }

    QLineEdit *edtFirstName = new QLineEdit;
    QLineEdit *edtLastName = new QLineEdit;
    TPickList *cboAccount = new TPickList;

protected:
    void ShowObject() override
    {
        edtFirstName->setText(Person()->FirstName());
        edtLastName->setText(Person()->LastName());
    }

    QStringList Validate() override
    {
        QStringList failures;
        if (Person()->FirstName().isEmpty() && Person()->LastName().isEmpty())
            failures << "Please enter the persons name.";
        const int sameName = GetObjectContainer()->FindPersonId(Person()->FirstName(), Person()->LastName());
        if (sameName > 0 && sameName != Person()->ObjectId())
            failures << "A person with this name already exists.";
        return failures;
    }
};

// A message box that stays up, running the event loop as a real one does,
// until what WhileUp started is done.
class TBoxWithEventLoop : public TMessageResponder
{
public:
    QMessageBox::StandardButton Message(const TMessage &message) override
    {
        const QMessageBox::StandardButton answer = TMessageResponder::Message(message);
        if (WhileUp && !QTest::qWaitFor(WhileUp()))
            qFatal("what started while the box was up never finished");
        return answer;
    }
    std::function<std::function<bool()>()> WhileUp;
};

} // namespace

class TestBaseEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    TBoxWithEventLoop m_responder;
    QStringList m_broadcasts;
    int m_wagesId = 0;
    int m_bankId = 0;
    int m_annId = 0;

    int SaveAccount(const QString &name)
    {
        TGLAccount account;
        account.SetName(name);
        GetObjectContainer()->Save(&account);
        return account.ObjectId();
    }

    QString Scalar(const QString &sql)
    {
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
    }

    TfmTestPersonEdit *OpenPerson(int objectId)
    {
        auto *form = qobject_cast<TfmTestPersonEdit *>(OpenEditForm("TfmTestPersonEdit", objectId));
        if (!QTest::qWaitFor([form] { return form->cboAccount->count() > 0; }))
            qFatal("the person window did not load");
        return form;
    }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterForm<TfmTestPersonEdit>();
        RegisterForm<TStandInAccountEdit>();
    }

    // Accounts Wages and Bank; Ann Smith, paid into Wages.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(GetObjectContainer()->Open(m_folder->filePath("Data.add")));
        m_wagesId = SaveAccount("Wages");
        m_bankId = SaveAccount("Bank");
        TGLAccount wages;
        wages.SetObjectId(m_wagesId);
        GetObjectContainer()->Load(&wages);
        TPerson ann;
        ann.SetFirstName("Ann");
        ann.SetLastName("Smith");
        ann.SetIncomeAccount(&wages);
        GetObjectContainer()->Save(&ann);
        m_annId = ann.ObjectId();

        SetMessageResponder(&m_responder);
        // Only saves made in a person window count.
        GetGlobalEvents()->Subscribe(this, "TfmTestPersonEdit", "", "", GEVENT_ObjectUpdate,
                                     [this](const TEventSender &sender, const QString &, int) {
                                         m_broadcasts << static_cast<TPerson *>(sender.Object)->FirstName();
                                     });
    }

    void cleanup()
    {
        for (QWidget *form : ApplicationForms())
            delete form;
        GetGlobalEvents()->Unsubscribe(this);
        SetFormHost(nullptr);
        SetMessageResponder(nullptr);
        m_responder = TBoxWithEventLoop();
        m_broadcasts.clear();
        FreeObjectContainer();
    }

    void opensAndLoadsTheObject_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("on screen") << "on screen";
        QTest::newRow("host not shown") << "host not shown";
        QTest::newRow("minimised at once") << "minimised at once";
        QTest::newRow("while a message box is up") << "while a message box is up";
    }

    // Loading waits for the first show, not for a paint that a hidden or
    // minimised window never gets, and the identity is the opener's.
    void opensAndLoadsTheObject()
    {
        QFETCH(QString, how);
        QMdiArea host;
        if (how != "host not shown")
            host.show();
        SetFormHost(&host);
        QPointer<TfmTestPersonEdit> form;
        const auto open = [&] {
            form = qobject_cast<TfmTestPersonEdit *>(OpenEditForm("TfmTestPersonEdit", m_annId));
            if (how == "minimised at once")
                form->parentWidget()->showMinimized();
        };
        if (how == "while a message box is up") {
            m_responder.WhileUp = [&] {
                open();
                return std::function<bool()>([&] { return !form->edtFirstName->text().isEmpty(); });
            };
            ShowInformation("Working");
            QCOMPARE(form->edtFirstName->text(), QString("Ann"));
        } else {
            open();
        }
        QCOMPARE(form->EditObjectId(), m_annId);
        QTRY_COMPARE(form->edtFirstName->text(), QString("Ann"));
        QCOMPARE(form->edtLastName->text(), QString("Smith"));
        QCOMPARE(form->Person()->ObjectId(), m_annId);
        QCOMPARE(Entries(form->cboAccount), QStringList({"[New Account]", "[None]", "Bank", "Wages"}));
        QCOMPARE(form->cboAccount->currentText(), QString("Wages"));
        // Filling the controls changed nothing.
        QVERIFY(!form->Modified());
        QVERIFY(!form->Person()->IsModified());
        QVERIFY(!Child<QPushButton>(form, "btnApply")->isEnabled());
    }

    // A bound change that fails shows its error in the error box; the window
    // stays open and the object keeps what it held.
    void bindingErrorIsShown()
    {
        TfmTestPersonEdit *form = OpenPerson(m_annId);
        form->edtLastName->setText("Smith!");
        QCOMPARE(m_responder.Texts(), QStringList{"A name can not hold \"!\"."});
        QCOMPARE(form->Person()->LastName(), QString("Smith"));
        QVERIFY(!form->Modified());
        QVERIFY(form->isVisible());
        form->edtLastName->setText("Smyth");
        QCOMPARE(form->Person()->LastName(), QString("Smyth"));
        QVERIFY(form->Modified());
    }

    void newObjectStartsEmpty()
    {
        TfmTestPersonEdit *form = OpenPerson(0);
        QCOMPARE(form->edtFirstName->text(), QString());
        QCOMPARE(form->cboAccount->currentText(), QString("[None]"));
        QVERIFY(form->Person()->Active());
    }

    // A change enables Apply and makes closing ask; OK saves, broadcasts
    // with the object as sender and closes without asking.
    void changeSaveAndClose()
    {
        QPointer<TfmTestPersonEdit> form = OpenPerson(m_annId);
        QTest::keyClicks(form->edtFirstName, "a");
        QCOMPARE(form->Person()->FirstName(), QString("Anna"));
        QVERIFY(form->Modified());
        QVERIFY(Child<QPushButton>(form, "btnApply")->isEnabled());
        QVERIFY(Child<QPushButton>(form, "btnApply")->isHidden());

        m_responder.Answers << QMessageBox::No;
        QTest::mouseClick(Child<QPushButton>(form, "btnCancel"), Qt::LeftButton);
        QCOMPARE(m_responder.Texts(),
                 QStringList{"Person - Data has changed, are you sure you want to close without saving?"});
        QVERIFY(form);
        QCOMPARE(Scalar("SELECT FirstName FROM TPerson"), QString("Ann"));

        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCOMPARE(Scalar("SELECT FirstName FROM TPerson"), QString("Anna"));
        QCOMPARE(m_broadcasts, QStringList{"Anna"});
        QCOMPARE(m_responder.Messages.size(), 1);
        QTRY_VERIFY(!form);
    }

    // The failing checks show in one box as a list, in order; nothing is
    // saved or broadcast and the window stays open.
    void failedChecksInOrder()
    {
        QPointer<TfmTestPersonEdit> form = OpenPerson(0);
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCOMPARE(m_responder.Texts(), QStringList{"Please correct the following:\n\n- Please enter the persons name."
                                                  "\n- A person with this name already exists."});
        for (const TMessageResponder::TMessage &message : m_responder.Messages) {
            QCOMPARE(message.Kind, TMsgKind::Information);
            QCOMPARE(message.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TPerson"), QString("1"));
        QVERIFY(m_broadcasts.isEmpty());
    }

    void broadcastAfterSave_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("broadcastUnchanged");
        QTest::addColumn<int>("broadcasts");
        QTest::newRow("changed") << true << false << 1;
        QTest::newRow("unchanged") << false << false << 0;
        QTest::newRow("unchanged, window broadcasts every save") << false << true << 1;
    }

    void broadcastAfterSave()
    {
        QFETCH(bool, change);
        QFETCH(bool, broadcastUnchanged);
        QFETCH(int, broadcasts);
        TfmTestPersonEdit *form = OpenPerson(m_annId);
        form->SetBroadcastUnchanged(broadcastUnchanged);
        if (change)
            QTest::keyClicks(form->edtFirstName, "e");
        QVERIFY(form->SaveObject());
        QCOMPARE(m_broadcasts.size(), broadcasts);
        QVERIFY(!form->Modified());
        QVERIFY(!Child<QPushButton>(form, "btnApply")->isEnabled());
    }

    // Apply saves without closing; a new object's identity becomes the
    // window's EditObjectId.
    void applyKeepsTheWindowOpen()
    {
        QPointer<TfmTestPersonEdit> form = OpenPerson(0);
        QTest::keyClicks(form->edtFirstName, "Bob");
        Child<QPushButton>(form, "btnApply")->show();
        QTest::mouseClick(Child<QPushButton>(form, "btnApply"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
        QVERIFY(form->Person()->ObjectId() > m_annId);
        QCOMPARE(form->EditObjectId(), form->Person()->ObjectId());
        QCOMPARE(m_broadcasts, QStringList{"Bob"});
        QVERIFY(!Child<QPushButton>(form, "btnApply")->isEnabled());
    }

    // A save tells of itself in the status bar of the main window the edit
    // window sits in, by the object's name; failed checks and a save with
    // nothing changed tell nothing.
    void aSaveShowsInTheStatusBar()
    {
        QMainWindow frame;
        auto *host = new QMdiArea;
        frame.setCentralWidget(host);
        frame.show();
        SetFormHost(host);
        TfmTestPersonEdit *form = OpenPerson(m_annId);
        QVERIFY(form->SaveObject());
        form->edtFirstName->clear();
        form->edtLastName->clear();
        QVERIFY(!form->SaveObject());
        QCOMPARE(frame.statusBar()->currentMessage(), QString());
        form->edtFirstName->setText("Anna");
        form->edtLastName->setText("Smith");
        QVERIFY(form->SaveObject());
        QCOMPARE(frame.statusBar()->currentMessage(), QString("Saved: Anna Smith"));
    }

    // A row gives the person an account of its own, loaded; "[None]" frees
    // it; the choice is what OK stores.
    void pickListRowsAndNone()
    {
        TfmTestPersonEdit *form = OpenPerson(m_annId);
        Pick(form->cboAccount, "Bank");
        QPointer<TGLAccount> account = form->Person()->IncomeAccount();
        QVERIFY(account);
        QCOMPARE(account->parent(), form->Person());
        QCOMPARE(account->ObjectId(), m_bankId);
        QCOMPARE(account->FullName(), QString("Bank"));
        QVERIFY(form->Modified());
        QCOMPARE(form->cboAccount->SelectedObjectId(), m_bankId);

        Pick(form->cboAccount, "[None]");
        QCOMPARE(form->Person()->IncomeAccount(), nullptr);
        QVERIFY(!account);
        QCOMPARE(form->cboAccount->SelectedObjectId(), 0);

        Pick(form->cboAccount, "Bank");
        QVERIFY(form->SaveObject());
        QCOMPARE(Scalar("SELECT IncomeAccount_Class_ID FROM TPerson").toInt(), m_bankId);
    }

    // "[New Account]" opens the account window for a new account and keeps
    // the reference; once that account is saved it is listed, and chosen
    // only when the list is asked to select new objects.
    void newEntryOpensTheEditWindowAndTheListRefreshes_data()
    {
        QTest::addColumn<bool>("selectNew");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("listed") << false << "Wages";
        QTest::newRow("chosen") << true << "Savings";
    }

    void newEntryOpensTheEditWindowAndTheListRefreshes()
    {
        QFETCH(bool, selectNew);
        QFETCH(QString, chosen);
        TfmTestPersonEdit *form = OpenPerson(m_annId);
        form->cboAccount->SetSelectNewObjects(selectNew);
        Pick(form->cboAccount, "[New Account]");
        QCOMPARE(form->Person()->IncomeAccount()->ObjectId(), m_wagesId);
        TStandInAccountEdit *account = nullptr;
        for (QWidget *window : ApplicationForms())
            if (auto *opened = qobject_cast<TStandInAccountEdit *>(window))
                account = opened;
        QVERIFY(account);
        QCOMPARE(account->EditObjectId(), 0);

        QTest::keyClicks(account->edtName, "Savings");
        QTest::mouseClick(Child<QPushButton>(account, "btnOk"), Qt::LeftButton);
        QCOMPARE(Entries(form->cboAccount), QStringList({"[New Account]", "[None]", "Bank", "Savings", "Wages"}));
        QCOMPARE(form->cboAccount->currentText(), chosen);
        QCOMPARE(form->Person()->IncomeAccount()->Name(), chosen);
        QCOMPARE(form->Modified(), selectNew);
    }

    // Keys as the user presses them, into the open list when one is up:
    // typing narrows the list to the entries containing the text, Enter or
    // Tab takes the highlighted one, the arrows step without opening
    // "[New Account]", which Enter opens; text naming nothing is undone.
    // The list starts on Wages; "narrowed" is the list shown after the text.
    void pickListTakesTyping_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("refillOnChoice");
        QTest::addColumn<QStringList>("narrowed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("referred");
        QTest::addColumn<int>("accountWindows");
        const QStringList banks{"Bank", "Savings Bank"};
        const QStringList none;
        QTest::newRow("narrow, Enter") << QStringList{"ank", "Enter"} << false << banks << "Bank" << "Bank" << 0;
        QTest::newRow("letter case ignored")
            << QStringList{"SAV", "Enter"} << false << QStringList{"Savings Bank"} << "Savings Bank" << "Savings Bank" << 0;
        QTest::newRow("arrow to the second match")
            << QStringList{"bank", "Down", "Enter"} << false << banks << "Savings Bank" << "Savings Bank" << 0;
        QTest::newRow("list refilled by the choice")
            << QStringList{"bank", "Down", "Enter"} << true << banks << "Savings Bank" << "Savings Bank" << 0;
        QTest::newRow("Tab takes the match")
            << QStringList{"ba", "Tab"} << false << banks << "Bank" << "Bank" << 0;
        QTest::newRow("arrows step past [New Account]")
            << QStringList{"Up", "Up", "Up", "Up", "Down"} << false << none << "[None]" << "[None]" << 0;
        QTest::newRow("Enter opens [New Account]")
            << QStringList{"Up", "Up", "Up", "Up", "Enter"} << false << none << "[New Account]" << "[None]" << 1;
        QTest::newRow("typed [New Account]")
            << QStringList{"new", "Enter"} << false << QStringList{"[New Account]"} << "[New Account]" << "Wages" << 1;
        QTest::newRow("text naming nothing") << QStringList{"zz", "Tab"} << false << none << "Wages" << "Wages" << 0;
    }

    void pickListTakesTyping()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, refillOnChoice);
        QFETCH(QStringList, narrowed);
        QFETCH(QString, chosen);
        QFETCH(QString, referred);
        QFETCH(int, accountWindows);
        SaveAccount("Savings Bank");
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        TfmTestPersonEdit *form = OpenPerson(m_annId);
        TPickList *list = form->cboAccount;
        if (refillOnChoice)
            connect(list, &QComboBox::activated, list, &TPickList::Fill);
        QApplication::setActiveWindow(&host);
        list->setFocus();
        QTRY_COMPARE(list->lineEdit()->selectedText(), QString("Wages"));
        const QHash<QString, Qt::Key> named{
            {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
        QStringList shown;
        for (const QString &key : keys) {
            QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                 : QApplication::focusWidget();
            if (named.contains(key)) {
                QTest::keyClick(target, named[key]);
                continue;
            }
            QTest::keyClicks(target, key);
            QCompleter *completer = list->completer();
            for (int row = 0; completer->popup()->isVisible() && row < completer->completionCount(); ++row)
                shown << completer->completionModel()->index(row, 0).data().toString();
        }
        QCOMPARE(shown, narrowed);
        QCOMPARE(list->itemText(list->currentIndex()), chosen);
        QCOMPARE(list->lineEdit()->text(), chosen);
        const TGLAccount *account = form->Person()->IncomeAccount();
        QCOMPARE(account ? account->Name() : QString("[None]"), referred);
        int opened = 0;
        for (QWidget *window : ApplicationForms())
            opened += qobject_cast<TStandInAccountEdit *>(window) != nullptr;
        QCOMPARE(opened, accountWindows);
    }

    void bindRefusesAPropertyThatIsNoReference()
    {
        TPerson person;
        TPickList list;
        QVERIFY_THROWS_EXCEPTION(EQuenbyError, list.Bind(&person, "FirstName"));
        QVERIFY_THROWS_EXCEPTION(EQuenbyError, list.Bind(&person, "Missing"));
    }
};

QTEST_MAIN(TestBaseEdit)
#include "tst_BaseEdit.moc"
