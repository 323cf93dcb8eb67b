// TfmBaseQuillon: a window with the program's tiled background, the root of
// the base windows. It marks itself as a program window, so the objects a
// window owns report its class to the event filters (GlobalEvents.h).
#pragma once

#include <QWidget>

class TLbBackground;

class TfmBaseQuillon : public QWidget
{
    Q_OBJECT
public:
    explicit TfmBaseQuillon(QWidget *parent = nullptr);

protected:
    TLbBackground *LbBackground;
};
