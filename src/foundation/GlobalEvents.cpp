// The event broadcaster; see GlobalEvents.h.
#include "foundation/GlobalEvents.h"

#include "foundation/DataTree.h"

#include <QVariant>

#include <algorithm>

const QString GEVENT_ObjectUpdate = QStringLiteral("GEVENT_ObjectUpdate");

// One subscription; an empty filter field matches any value, and owner is only compared, never
// dereferenced.
struct TGlobalEvents::Record
{
    const void *owner;
    QString formClass;
    QString senderClass;
    QString senderName;
    QString eventName;
    TGlobalEventHandler handler;
    // Set by Unsubscribe so that a Broadcast already under way, which holds its own copy of the
    // list, skips the record.
    bool removed = false;
};

namespace {

// A dynamic property, because this layer knows no widgets.
const char *const ProgramWindowMarker = "quenbyProgramWindow";

QString SenderWindowClass(const TEventSender &sender)
{
    // The nearest marked object from the sender up through its parents decides; a sender without a
    // marked ancestor, or a node sender, gives an empty class, which passes only records without a
    // form class.
    for (QObject *object = sender.Object; object; object = object->parent())
        if (object->property(ProgramWindowMarker).toBool())
            return QString::fromLatin1(object->metaObject()->className());
    return QString();
}

} // namespace

void MarkAsProgramWindow(QObject *window)
{
    window->setProperty(ProgramWindowMarker, true);
}

TEventSender::TEventSender(QObject *object) : Object(object) {}

TEventSender::TEventSender(TDataTreeNode *node) : Node(node) {}

QString TEventSender::ClassName() const
{
    // A QObject sender takes precedence over a node.
    if (Object)
        return QString::fromLatin1(Object->metaObject()->className());
    return Node ? Node->ClassName() : QString();
}

void TGlobalEvents::Subscribe(const void *owner, const QString &formClass, const QString &senderClass,
                              const QString &senderName, const QString &eventName,
                              TGlobalEventHandler handler)
{
    m_records.push_back(std::make_shared<Record>(
        Record{owner, formClass, senderClass, senderName, eventName, std::move(handler)}));
}

void TGlobalEvents::Unsubscribe(const void *owner)
{
    for (const auto &record : m_records)
        if (record->owner == owner)
            record->removed = true;
    // Marking comes first because erased records may still live in the copy of a broadcast in
    // progress.
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const auto &record) { return record->removed; }),
                    m_records.end());
}

void TGlobalEvents::Broadcast(const TEventSender &sender, const QString &eventName, int param)
{
    // The records of this moment, kept alive even if a handler unsubscribes.
    const std::vector<std::shared_ptr<Record>> records = m_records;
    // Computed once per broadcast, not once per record.
    const QString windowClass = SenderWindowClass(sender);
    const QString senderClass = sender.ClassName();
    // Records added by a handler during this loop are not in the copy and hear only later
    // broadcasts.
    for (const auto &record : records) {
        if (record->removed)
            continue;
        if (!record->formClass.isEmpty() && record->formClass != windowClass)
            continue;
        if (!record->senderClass.isEmpty() && record->senderClass != senderClass)
            continue;
        // A sender-name filter needs a QObject sender, so node senders never pass it.
        if (!record->senderName.isEmpty()
            && (!sender.Object || sender.Object->objectName() != record->senderName))
            continue;
        if (!record->eventName.isEmpty() && record->eventName != eventName)
            continue;
        record->handler(sender, eventName, param);
    }
}

int TGlobalEvents::SubscriptionCount() const
{
    return int(m_records.size());
}

namespace {

std::unique_ptr<TGlobalEvents> &Instance()
{
    static std::unique_ptr<TGlobalEvents> instance;
    return instance;
}

} // namespace

TGlobalEvents *GetGlobalEvents()
{
    // Created on first use; after FreeGlobalEvents the next call makes a new broadcaster with no
    // subscriptions.
    if (!Instance())
        Instance() = std::make_unique<TGlobalEvents>();
    return Instance().get();
}

void FreeGlobalEvents()
{
    // Destroys the broadcaster with all its subscriptions; pointers taken from GetGlobalEvents
    // before this no longer point to a live object.
    Instance().reset();
}
