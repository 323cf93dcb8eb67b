// The ownership list and its property items; see the header.
#include "wizards/fraOwnershipFrameListBox.h"
#include "ui_fraOwnershipFrameListBox.h"

#include "foundation/NumberFormat.h"

#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cmath>

namespace {

const int NameColumn = 0;
const int PercentColumn = 1;
// Half of the one decimal the percent boxes show; it decides both when a total counts as 100 and
// when the total label turns red.
const double PercentTolerance = 0.05;

void SetTextColour(QLabel *label, const QColor &colour)
{
    // A label draws its text in the palette's WindowText colour, so changing only that role
    // recolours the text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

bool TotalsHundredPercent(double total)
{
    return std::fabs(total - 100) < PercentTolerance;
}

TfrOwnershipFrameListBoxItem::TfrOwnershipFrameListBoxItem(QWidget *parent)
    : TfrFrameListBoxItem(parent), ui(std::make_unique<Ui::TfrOwnershipFrameListBoxItem>())
{
    ui->setupUi(this);
    lblRealEstateDescription = ui->lblRealEstateDescription;
    lblTotPercent = ui->lblTotPercent;
    lstOwners = ui->lstOwners;
    lstOwners->setColumnWidth(NameColumn, 110);
    // A click anywhere on the item selects it, also where a control takes it.
    lstOwners->viewport()->installEventFilter(this);
    lstOwners->installEventFilter(this);
    // The activated row number is also the owner's index in m_owners, since rows and owners are
    // appended and removed together.
    connect(lstOwners, &QTreeWidget::activated, this,
            [this](const QModelIndex &row) { OwnerPercentBox(row.row())->setFocus(Qt::TabFocusReason); });
}

TfrOwnershipFrameListBoxItem::~TfrOwnershipFrameListBoxItem() = default;

QString TfrOwnershipFrameListBoxItem::Description() const
{
    return m_description;
}

void TfrOwnershipFrameListBoxItem::SetDescription(const QString &description)
{
    m_description = description;
    lblRealEstateDescription->setText(description);
    // A new description counts as a change, so the page rebuilds its import items at its next
    // check.
    SetModified(true);
}

void TfrOwnershipFrameListBoxItem::SetSelected(bool value)
{
    // The base call first clears any other selected item, whose own override then restores its
    // raised, non-bold look.
    TfrFrameListBoxItem::SetSelected(value);
    ui->pnlMain->setFrameShadow(value ? QFrame::Sunken : QFrame::Raised);
    QFont font = lblRealEstateDescription->font();
    font.setBold(value);
    lblRealEstateDescription->setFont(font);
}

void TfrOwnershipFrameListBoxItem::mousePressEvent(QMouseEvent *event)
{
    SetSelected(true);
    TfrFrameListBoxItem::mousePressEvent(event);
}

bool TfrOwnershipFrameListBoxItem::eventFilter(QObject *watched, QEvent *event)
{
    // Pressing or focusing the owner tree, its viewport or any percent box selects this property,
    // so the page's add and remove buttons act on it.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        SetSelected(true);
        // Typing a percentage also marks its owner for removal.
        for (int i = 0; i < OwnerCount(); ++i)
            if (watched == m_owners.at(i).Percent)
                lstOwners->setCurrentItem(lstOwners->topLevelItem(i));
    }
    // The event is passed on, not consumed, so the control still handles the click or the focus.
    return TfrFrameListBoxItem::eventFilter(watched, event);
}

bool TfrOwnershipFrameListBoxItem::OwnerExists(const QString &firstName, const QString &lastName) const
{
    return OwnerIndex(firstName, lastName) != -1;
}

int TfrOwnershipFrameListBoxItem::OwnerIndex(const QString &firstName, const QString &lastName) const
{
    for (int i = 0; i < OwnerCount(); ++i)
        if (m_owners.at(i).FirstName == firstName && m_owners.at(i).LastName == lastName)
            return i;
    return -1;
}

void TfrOwnershipFrameListBoxItem::AddOwner(const QString &firstName, const QString &lastName)
{
    if (OwnerExists(firstName, lastName))
        return;
    auto *row = new QTreeWidgetItem(lstOwners);
    // With no first name the row shows only the last name, so the text has no leading blank.
    row->setText(NameColumn, firstName.isEmpty() ? lastName : firstName + QLatin1Char(' ') + lastName);

    auto *percent = new QDoubleSpinBox;
    percent->setDecimals(1);
    // The box accepts 0 to 100 with one decimal, and each change of its value recomputes the
    // total.
    percent->setRange(0, 100);
    percent->setButtonSymbols(QAbstractSpinBox::NoButtons);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent->setAccessibleName(row->text(NameColumn) + QStringLiteral(" percent"));
    percent->installEventFilter(this);
    connect(percent, &QDoubleSpinBox::valueChanged, this, &TfrOwnershipFrameListBoxItem::UpdateTotal);
    // The tree takes ownership of the box and deletes it together with the row.
    lstOwners->setItemWidget(row, PercentColumn, percent);

    m_owners << TPersonNameDetails{firstName, lastName, percent};
    SetModified(true);
}

void TfrOwnershipFrameListBoxItem::RemoveSelectedOwner()
{
    const QList<QTreeWidgetItem *> selected = lstOwners->selectedItems();
    if (selected.isEmpty())
        return;
    // The row's position equals the owner's index in m_owners, so both lists shrink at the same
    // place.
    const int index = lstOwners->indexOfTopLevelItem(selected.constFirst());
    m_owners.removeAt(index);
    delete selected.constFirst(); // and the percent box with it
    // Deleting the box fires no valueChanged, so the total is recomputed here. For example,
    // removing the last owner resets it to 0.
    UpdateTotal();
    SetModified(true);
}

int TfrOwnershipFrameListBoxItem::OwnerCount() const
{
    return int(m_owners.size());
}

TOwnershipItemRec TfrOwnershipFrameListBoxItem::GetOwner(int index) const
{
    const TPersonNameDetails &owner = m_owners.at(index);
    // The percentage is read from the box at the time of the call rather than stored separately.
    return {owner.FirstName, owner.LastName, owner.Percent->value()};
}

QDoubleSpinBox *TfrOwnershipFrameListBoxItem::OwnerPercentBox(int index) const
{
    return m_owners.at(index).Percent;
}

double TfrOwnershipFrameListBoxItem::TotalPercent() const
{
    // This is the sum cached by the last UpdateTotal; it is 0 before any owner has a percentage.
    return m_totalPercent;
}

void TfrOwnershipFrameListBoxItem::UpdateTotal()
{
    m_totalPercent = 0;
    for (const TPersonNameDetails &owner : m_owners)
        m_totalPercent += owner.Percent->value();
    lblTotPercent->setText(QStringLiteral("Total Percent ") + FormatFloat(QStringLiteral("#0.0%"), m_totalPercent));
    // Red exactly when the total shown is above 100.0%.
    const bool over = m_totalPercent >= 100 + PercentTolerance;
    // For example, 60 and 40.1 sum to 100.1, which is at or above 100.05, so the label turns red.
    // Shares of 33.4, 33.3 and 33.3 keep it black.
    SetTextColour(lblTotPercent, over ? Qt::red : Qt::black);
    // Every typed percentage marks the item modified, which is what makes the page rebuild its
    // ownership items.
    SetModified(true);
}

TfrOwnershipFrameListBox::TfrOwnershipFrameListBox(QWidget *parent) : TfrFrameListBox(parent)
{
    QPalette palette = ItemArea()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    ItemArea()->setPalette(palette);
    // Without auto-fill, the white Window colour would not be painted behind the items.
    ItemArea()->setAutoFillBackground(true);
}

bool TfrOwnershipFrameListBox::ItemExists(const QString &description) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (OwnershipItem(i)->Description() == description)
            return true;
    return false;
}

TfrOwnershipFrameListBoxItem *TfrOwnershipFrameListBox::OwnershipItem(int index) const
{
    // Every item added to this list must be an ownership item, because the cast does not check.
    return static_cast<TfrOwnershipFrameListBoxItem *>(Items(index));
}
