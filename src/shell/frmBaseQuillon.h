// TfmBaseQuillon: a window with the program's tiled background, the root of
// the base windows.
#pragma once

#include <QWidget>

class TLbBackground;

class TfmBaseQuillon : public QWidget
{
    Q_OBJECT
public:
    explicit TfmBaseQuillon(QWidget *parent = nullptr);

    TLbBackground *LbBackground;
};
