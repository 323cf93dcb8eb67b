// The event broadcaster: filters, order, unsubscribing and handler faults.
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"

#include <QGroupBox>
#include <QWidget>
#include <QtTest>

namespace {

// Stands in for a window: a widget class of its own name, marked as the
// program's windows mark themselves.
class TfmPeopleWindow : public QWidget
{
    Q_OBJECT
public:
    TfmPeopleWindow() { MarkAsProgramWindow(this); }
};

class TPerson : public QObject
{
    Q_OBJECT
};

} // namespace

class TestGlobalEvents : public QObject
{
    Q_OBJECT

private:
    // Collects one tag:event:param entry per handler call, in call order, so both which
    // subscriptions fired and their order can be compared.
    QStringList m_calls;

    // Builds a handler that records its tag with the event name and the integer parameter; the
    // sender is ignored.
    TGlobalEventHandler Recorder(const QString &tag)
    {
        return [this, tag](const TEventSender &, const QString &event, int param) {
            m_calls << QStringLiteral("%1:%2:%3").arg(tag, event).arg(param);
        };
    }

private slots:
    void init()
    {
        // Subscriptions left over from an earlier test are dropped here, so only this test's
        // handlers can add to the list.
        FreeGlobalEvents();
        m_calls.clear();
    }

    void filters_data()
    {
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("senderClass");
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("eventName");
        QTest::addColumn<bool>("called");
        // Empty filters match anything, and event names are compared with case. The window filter
        // matches the marked window above the sender but not the QGroupBox between them.
        QTest::newRow("no filter") << "" << "" << "" << "" << true;
        QTest::newRow("event matches") << "" << "" << "" << "GEVENT_ObjectUpdate" << true;
        QTest::newRow("event differs in case") << "" << "" << "" << "GEVENT_OBJECTUPDATE" << false;
        QTest::newRow("window class of owner chain") << "TfmPeopleWindow" << "" << "" << "" << true;
        QTest::newRow("a control is no window") << "QGroupBox" << "" << "" << "" << false;
        QTest::newRow("other window class") << "TfmOther" << "" << "" << "" << false;
        QTest::newRow("sender class") << "" << "TPerson" << "" << "" << true;
        QTest::newRow("other sender class") << "" << "TBusObj" << "" << "" << false;
        QTest::newRow("sender name") << "" << "" << "Smith" << "" << true;
        QTest::newRow("other sender name") << "" << "" << "Jones" << "" << false;
    }
    void filters()
    {
        QFETCH(QString, formClass);
        QFETCH(QString, senderClass);
        QFETCH(QString, senderName);
        QFETCH(QString, eventName);
        QFETCH(bool, called);
        // The window is met further up the owner chain, past a control.
        TfmPeopleWindow window;
        auto *group = new QGroupBox(&window);
        auto *person = new TPerson;
        person->setParent(group);
        person->setObjectName(QStringLiteral("Smith"));
        // Each row sets a single filter and tests it against the same person object, whose parents
        // are the group box and then the marked window.
        GetGlobalEvents()->Subscribe(this, formClass, senderClass, senderName, eventName, Recorder("r"));
        GetGlobalEvents()->Broadcast(person, GEVENT_ObjectUpdate);
        QCOMPARE(m_calls.size(), called ? 1 : 0);
    }

    void dataTreeSenders()
    {
        TDataTreeNode info(QStringLiteral("DBInfo"));
        TDataTree tree;
        GetGlobalEvents()->Subscribe(this, "", "TDataTreeNode", "", "", Recorder("node"));
        GetGlobalEvents()->Subscribe(this, "", "TDataTree", "", "", Recorder("tree"));
        GetGlobalEvents()->Subscribe(this, "", "", "DBInfo", "", Recorder("named"));
        GetGlobalEvents()->Subscribe(this, "TfmMain", "", "", "", Recorder("window"));
        // Both tree classes match by class name. The name passed to the node's constructor does
        // not meet the sender-name filter, and neither sender has a window above it, so only the
        // node and tree handlers record. A Broadcast without a parameter passes 0.
        GetGlobalEvents()->Broadcast(&info, GEVENT_ObjectUpdate, 7);
        GetGlobalEvents()->Broadcast(&tree, QStringLiteral("Other"));
        QCOMPARE(m_calls, QStringList({"node:GEVENT_ObjectUpdate:7", "tree:Other:0"}));
    }

    void orderDuplicatesAndUnsubscribe()
    {
        int first, second;
        // Addresses of plain locals serve as subscriber keys, and one key may hold several
        // subscriptions.
        GetGlobalEvents()->Subscribe(&first, "", "", "", "", Recorder("first"));
        GetGlobalEvents()->Subscribe(&second, "", "", "", "", Recorder("second"));
        GetGlobalEvents()->Subscribe(&first, "", "", "", "", Recorder("first again"));
        QObject sender;
        GetGlobalEvents()->Broadcast(&sender, "E");
        // Handlers run in subscription order; a second subscription under the same key is a
        // separate entry placed last, not merged with the first.
        QCOMPARE(m_calls, QStringList({"first:E:0", "second:E:0", "first again:E:0"}));
        m_calls.clear();
        // Unsubscribe removes every subscription under the key, here both 'first' entries.
        GetGlobalEvents()->Unsubscribe(&first);
        GetGlobalEvents()->Unsubscribe(&m_calls); // no records: nothing happens
        GetGlobalEvents()->Broadcast(&sender, "E");
        QCOMPARE(m_calls, QStringList({"second:E:0"}));
    }

    void changesDuringBroadcast()
    {
        int late, victim;
        QObject sender;
        GetGlobalEvents()->Subscribe(this, "", "", "", "", [&](const TEventSender &, const QString &, int) {
            m_calls << "subscriber";
            GetGlobalEvents()->Subscribe(&late, "", "", "", "", Recorder("late"));
            GetGlobalEvents()->Unsubscribe(&victim);
        });
        GetGlobalEvents()->Subscribe(&victim, "", "", "", "", Recorder("victim"));
        GetGlobalEvents()->Broadcast(&sender, "E");
        // The victim is removed before its turn and so is skipped in the same broadcast, while the
        // late subscriber is not called in this broadcast. The first handler and the late one
        // remain, giving a count of 2.
        QCOMPARE(m_calls, QStringList({"subscriber"}));
        QCOMPARE(GetGlobalEvents()->SubscriptionCount(), 2);
    }

    void handlerExceptionStopsTheBroadcast()
    {
        GetGlobalEvents()->Subscribe(this, "", "", "", "", [](const TEventSender &, const QString &, int) {
            throw EQuenbyError(QStringLiteral("refresh failed"));
        });
        GetGlobalEvents()->Subscribe(this, "", "", "", "", Recorder("after"));
        QObject sender;
        // The exception leaves Broadcast unhandled, so the handler subscribed after it never runs.
        QVERIFY_THROWS_EXCEPTION(EQuenbyError, GetGlobalEvents()->Broadcast(&sender, "E"));
        QVERIFY(m_calls.isEmpty());
    }
};

QTEST_MAIN(TestGlobalEvents)
#include "tst_GlobalEvents.moc"
