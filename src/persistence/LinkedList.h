// A singly linked list of persistent objects that is stored like any other
// object: the list and each item are rows of their own, chained by
// references. The list neither owns nor destroys its items; callers link
// items by setting ListStart, ListNext and ItemCount.
#pragma once

#include "persistence/BaseObject.h"

class TLinkedListItem : public TBaseObject
{
    Q_OBJECT
    Q_PROPERTY(TBaseObject *Data READ Data WRITE SetData)
    Q_PROPERTY(TLinkedListItem *ListNext READ ListNext WRITE SetListNext)

public:
    explicit TLinkedListItem(QObject *owner = nullptr);

    TBaseObject *Data() const { return m_data; }
    void SetData(TBaseObject *value) { SetReferenceValue(m_data, value); }
    TLinkedListItem *ListNext() const { return m_listNext; }
    void SetListNext(TLinkedListItem *value) { SetReferenceValue(m_listNext, value); }

private:
    TBaseObject *m_data = nullptr;
    TLinkedListItem *m_listNext = nullptr;
};

class TLinkedList : public TBaseObject
{
    Q_OBJECT
    Q_PROPERTY(TLinkedListItem *ListStart READ ListStart WRITE SetListStart)
    Q_PROPERTY(int ItemCount READ ItemCount WRITE SetItemCount)

public:
    explicit TLinkedList(QObject *owner = nullptr);

    TLinkedListItem *ListStart() const { return m_listStart; }
    void SetListStart(TLinkedListItem *value) { SetReferenceValue(m_listStart, value); }
    int ItemCount() const { return m_itemCount; }
    void SetItemCount(int value) { SetIntegerValue(m_itemCount, value); }

    // The Data of the item at a zero-based index; nullptr when the chain ends
    // early. An index outside 0..ItemCount-1 raises EListError.
    virtual TBaseObject *GetItem(int index) const;

private:
    TLinkedListItem *m_listStart = nullptr;
    int m_itemCount = 0;
};
