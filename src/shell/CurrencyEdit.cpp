// The amount box of the windows, see the header.
#include "shell/CurrencyEdit.h"

#include "foundation/NumberFormat.h"

#include <QStyle>
#include <QStyleOptionFrame>

TCurrencyEdit::TCurrencyEdit(QWidget *parent)
    : TNumberEdit(parent)
{
    // Twelve digits before the point, as many as the money picture groups.
    SetLimits(-999999999999.99, 999999999999.99);
    SetDecimals(2);
    SetDisplayFormat(QLatin1String(MoneyPicture));
}

int TCurrencyEdit::AmountWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // A line edit leaves two pixels each side of its text, and one for the cursor.
    const int text = fontMetrics().horizontalAdvance(FormatFloat(QLatin1String(MoneyPicture), -1234567.89))
                     + margins.left() + margins.right() + 5;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, height()), this).width();
}

QSize TCurrencyEdit::minimumSizeHint() const
{
    QSize size = TNumberEdit::minimumSizeHint();
    size.setWidth(qMax(size.width(), AmountWidth()));
    return size;
}

QSize TCurrencyEdit::sizeHint() const
{
    QSize size = TNumberEdit::sizeHint();
    size.setWidth(qMax(size.width(), AmountWidth()));
    return size;
}
