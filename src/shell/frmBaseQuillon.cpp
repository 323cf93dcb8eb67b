// The root base window: only the tiled background.
#include "shell/frmBaseQuillon.h"

#include "foundation/GlobalEvents.h"
#include "shell/LbBack.h"

TfmBaseQuillon::TfmBaseQuillon(QWidget *parent)
    : QWidget(parent), LbBackground(new TLbBackground(this))
{
    LbBackground->setObjectName(QStringLiteral("LbBackground"));
    LbBackground->SetImage(TLbBackground::DefaultTile());
    LbBackground->SetEnabled(true);
    MarkAsProgramWindow(this);
}
