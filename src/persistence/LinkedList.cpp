// The stored linked list; see LinkedList.h.
#include "persistence/LinkedList.h"

#include "foundation/Errors.h"

// Finds an item of the stored chain by its index, walking from ListStart along ListNext; the
// constructors only pass the owner on to TBaseObject.
TLinkedListItem::TLinkedListItem(QObject *owner)
    : TBaseObject(owner)
{
}

TLinkedList::TLinkedList(QObject *owner)
    : TBaseObject(owner)
{
}

TBaseObject *TLinkedList::GetItem(int index) const
{
    if (index < 0 || index > m_itemCount - 1)
        throw EListError(QStringLiteral("List index out of bounds %1, list count = %2").arg(index).arg(m_itemCount));
    TLinkedListItem *item = m_listStart;
    // Index 2 takes two ListNext steps from ListStart; the loop also stops at a null link, so a
    // chain shorter than ItemCount never dereferences null.
    for (int step = 0; step < index && item; ++step)
        item = item->ListNext();
    return item ? item->Data() : nullptr;
}
