// TfmAbout: the program's name, version and what it is.
#pragma once

#include "shell/frmBase.h"

#include <memory>

namespace Ui {
class TfmAbout;
}

class TfmAbout : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmAbout(QWidget *parent = nullptr);
    ~TfmAbout() override;

private:
    void OKBtnClick();

    std::unique_ptr<Ui::TfmAbout> ui;
};
