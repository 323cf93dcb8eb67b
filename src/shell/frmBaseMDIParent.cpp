// Frame window that holds the program's child windows.
#include "shell/frmBaseMDIParent.h"

#include "foundation/GlobalEvents.h"

#include <QMdiArea>

TfmBaseMDIParent::TfmBaseMDIParent(QWidget *parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this))
{
    mdiArea->setObjectName("MdiArea");
    // Scroll bars appear only when a child window reaches past the visible area, so no child is
    // lost out of sight.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    MarkAsProgramWindow(this);
}
