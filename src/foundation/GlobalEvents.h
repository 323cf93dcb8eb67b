// The application-wide event broadcaster: a window announces a change (an
// object saved, a database opened) and every subscribed window hears of it
// without either knowing the other. Handlers run synchronously, in
// subscription order; an exception from a handler ends the broadcast and
// reaches the sender's caller.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDataTreeNode;

extern const QString GEVENT_ObjectUpdate;

// Either a QObject (business object, window) or a data tree node.
struct TEventSender
{
    QObject *Object = nullptr;
    TDataTreeNode *Node = nullptr;
    TEventSender(QObject *object);
    TEventSender(TDataTreeNode *node);
    QString ClassName() const;
};

using TGlobalEventHandler =
    std::function<void(const TEventSender &Sender, const QString &EventName, int Param)>;

class TGlobalEvents
{
public:
    // Empty filters match every sender or event; others compare exactly. The
    // form class is the class of the first program window (see
    // MarkAsProgramWindow) met following the sender's QObject parents,
    // starting at the sender itself; empty when there is none.
    void Subscribe(const void *owner, const QString &formClass, const QString &senderClass,
                   const QString &senderName, const QString &eventName, TGlobalEventHandler handler);
    // Removes every subscription of the owner; safe during a broadcast (the
    // removed handlers are not called any more).
    void Unsubscribe(const void *owner);
    // Subscriptions added by a handler are not called in the same broadcast.
    void Broadcast(const TEventSender &sender, const QString &eventName, int param = 0);

    int SubscriptionCount() const;

private:
    struct Record;
    std::vector<std::shared_ptr<Record>> m_records;
};

// Makes the object a window of the program for the form class filter. The
// windows' base classes mark themselves, so the controls and group boxes
// between a window and the objects it owns do not count as windows.
void MarkAsProgramWindow(QObject *window);

TGlobalEvents *GetGlobalEvents();
void FreeGlobalEvents();
