// The ownership page's list: one item per property, each with the property's
// description, its owners with a percent box per owner, and the owners'
// total, shown in red while it exceeds 100%.
#pragma once

#include "wizards/fraFrameListBox.h"

#include <memory>

class QDoubleSpinBox;
class QLabel;
class QTreeWidget;

namespace Ui {
class TfrOwnershipFrameListBoxItem;
}

// One owner as the page reads it.
struct TOwnershipItemRec
{
    QString FirstName;
    QString LastName;
    double Percent = 0;
};

class TfrOwnershipFrameListBoxItem : public TfrFrameListBoxItem
{
    Q_OBJECT
public:
    explicit TfrOwnershipFrameListBoxItem(QWidget *parent = nullptr);
    ~TfrOwnershipFrameListBoxItem() override;

    QString Description() const;
    void SetDescription(const QString &description);
    void SetSelected(bool value) override;

    // A person already among the owners (same first and last name) is not
    // added again.
    void AddOwner(const QString &firstName, const QString &lastName);
    void RemoveSelectedOwner();
    bool OwnerExists(const QString &firstName, const QString &lastName) const;
    // The owner row of that person; -1 when they are no owner.
    int OwnerIndex(const QString &firstName, const QString &lastName) const;
    int OwnerCount() const;
    TOwnershipItemRec GetOwner(int index) const;
    // The percent box of an owner row; Enter on the row goes to it.
    QDoubleSpinBox *OwnerPercentBox(int index) const;
    double TotalPercent() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // One owner row's person and percent box (the box sits in the row).
    struct TPersonNameDetails
    {
        QString FirstName;
        QString LastName;
        QDoubleSpinBox *Percent;
    };

    void UpdateTotal();

    QLabel *lblRealEstateDescription;
    QLabel *lblTotPercent;
    QTreeWidget *lstOwners;

    std::unique_ptr<Ui::TfrOwnershipFrameListBoxItem> ui;
    QString m_description;
    QList<TPersonNameDetails> m_owners;
    double m_totalPercent = 0;
};

class TfrOwnershipFrameListBox : public TfrFrameListBox
{
    Q_OBJECT
public:
    explicit TfrOwnershipFrameListBox(QWidget *parent = nullptr);

    bool ItemExists(const QString &description) const;
    TfrOwnershipFrameListBoxItem *OwnershipItem(int index) const;
};

// Whether owners' percentages add up to 100, as the property window judges
// it: to within half of the one decimal the boxes show, so shares such as
// 33.4, 33.3 and 33.3 pass although their binary sum falls just short.
bool TotalsHundredPercent(double total);
