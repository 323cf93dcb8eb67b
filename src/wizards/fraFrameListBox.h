// A list whose entries are frames with controls of their own, stacked from
// the top and stretched across the width, of which one at a time can be
// selected. The ownership page shows one such item per property, each with
// its own owner list.
#pragma once

#include <QFrame>
#include <QList>
#include <QScrollArea>

class QVBoxLayout;
class TfrFrameListBox;

class TfrFrameListBoxItem : public QFrame
{
    Q_OBJECT
public:
    explicit TfrFrameListBoxItem(QWidget *parent = nullptr);

    bool Selected() const;
    // Selecting an item deselects every other item of its list.
    virtual void SetSelected(bool value);
    bool Modified() const;
    void SetModified(bool value);

private:
    friend class TfrFrameListBox;
    TfrFrameListBox *m_list = nullptr;
    bool m_selected = false;
    bool m_modified = false;
};

class TfrFrameListBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TfrFrameListBox(QWidget *parent = nullptr);

    // The list takes the item over and shows it below the others.
    void AddItem(TfrFrameListBoxItem *item);
    void DeleteItem(int index);
    int ItemCount() const;
    TfrFrameListBoxItem *Items(int index) const;
    // The first selected item's index; -1 when none is selected.
    int SelectedIndex() const;
    bool AnyModified() const;
    void SetAllModified(bool value);

protected:
    // The widget the items sit on, for a list that colours it.
    QWidget *ItemArea() const;

private:
    QWidget *m_itemArea;
    QVBoxLayout *m_layout;
    QList<TfrFrameListBoxItem *> m_items;
};
