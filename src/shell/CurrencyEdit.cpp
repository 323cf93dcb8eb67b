// The amount box of the windows, see the header.
#include "shell/CurrencyEdit.h"

#include "foundation/NumberFormat.h"

TCurrencyEdit::TCurrencyEdit(QWidget *parent)
    : TNumberEdit(parent)
{
    // Twelve digits before the point, as many as the money picture groups.
    SetLimits(-999999999999.99, 999999999999.99);
    SetDecimals(2);
    SetDisplayFormat(QLatin1String(MoneyPicture));
}
