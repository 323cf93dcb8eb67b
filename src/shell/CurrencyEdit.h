// TCurrencyEdit: the amount box of the edit windows, a number box (see
// NumberEdit.h) shown in the money picture ("1,234.50", "(12.50)") while not
// being edited. Amounts are whole cents from the moment they are entered:
// typing allows two decimals and SetValue rounds, so what is stored is what
// the lists show. It is never narrower than a whole amount such as
// "(1,234,567.89)" needs.
#pragma once

#include "shell/NumberEdit.h"

class TCurrencyEdit : public TNumberEdit
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    // The width of the box that shows such an amount whole.
    int AmountWidth() const;
};
