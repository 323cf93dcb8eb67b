// The frame list; see the header.
#include "wizards/fraFrameListBox.h"

#include <QVBoxLayout>

// Items begin unselected, unmodified and belong to no list until AddItem gives them one.
TfrFrameListBoxItem::TfrFrameListBoxItem(QWidget *parent) : QFrame(parent) {}

bool TfrFrameListBoxItem::Selected() const
{
    return m_selected;
}

// Deselecting touches only this item. Selecting also clears every other selected item of the list,
// so the list keeps at most one selected item while selection changes go through this method. The
// call on the other item is virtual, so a subclass can redraw it, and the recursion stops because
// false returns at once.
void TfrFrameListBoxItem::SetSelected(bool value)
{
    m_selected = value;
    if (!value || !m_list)
        return;
    for (int i = 0; i < m_list->ItemCount(); ++i) {
        TfrFrameListBoxItem *other = m_list->Items(i);
        if (other != this && other->Selected())
            other->SetSelected(false);
    }
}

bool TfrFrameListBoxItem::Modified() const
{
    return m_modified;
}

void TfrFrameListBoxItem::SetModified(bool value)
{
    m_modified = value;
}

TfrFrameListBox::TfrFrameListBox(QWidget *parent)
    : QScrollArea(parent), m_itemArea(new QWidget), m_layout(new QVBoxLayout(m_itemArea))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    // The stretch stays last, so items inserted before it pile up from the top and spare height
    // gathers beneath them.
    m_layout->addStretch();
    setWidget(m_itemArea);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TfrFrameListBox::AddItem(TfrFrameListBoxItem *item)
{
    item->setObjectName(QString());
    item->m_list = this;
    // Inserting at the item count places the new item after the existing items but still before
    // the trailing stretch.
    m_layout->insertWidget(int(m_items.size()), item);
    m_items << item;
    item->show();
    ensureWidgetVisible(item);
}

void TfrFrameListBox::DeleteItem(int index)
{
    delete m_items.takeAt(index);
}

int TfrFrameListBox::ItemCount() const
{
    return int(m_items.size());
}

TfrFrameListBoxItem *TfrFrameListBox::Items(int index) const
{
    return m_items.at(index);
}

int TfrFrameListBox::SelectedIndex() const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items.at(i)->Selected())
            return i;
    return -1;
}

bool TfrFrameListBox::AnyModified() const
{
    for (const TfrFrameListBoxItem *item : m_items)
        if (item->Modified())
            return true;
    return false;
}

void TfrFrameListBox::SetAllModified(bool value)
{
    for (TfrFrameListBoxItem *item : m_items)
        item->SetModified(value);
}

QWidget *TfrFrameListBox::ItemArea() const
{
    return m_itemArea;
}
