// The progress window, see the header.
#include "shell/frmProgressDialog.h"

#include "shell/LbBack.h"
#include "ui_frmProgressDialog.h"

#include <QCoreApplication>

TfmProgressDialog::TfmProgressDialog(QWidget *parent)
    : QDialog(parent), LbBackground(new TLbBackground(this))
{
    Ui::TfmProgressDialog ui;
    ui.setupUi(this);
    lblStatus = ui.lblStatus;
    ProgBar = ui.ProgBar;
    setWindowFlag(Qt::WindowStaysOnTopHint);
    LbBackground->setObjectName(QStringLiteral("LbBackground"));
    LbBackground->SetImage(TLbBackground::DefaultTile());
    LbBackground->SetEnabled(true);
}

// The work runs on this thread: without letting the window repaint, the
// user would see nothing move. Input waits, so nothing else can start.
static void LetWindowRepaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmProgressDialog::SetStatus(const QString &text)
{
    lblStatus->setText(text);
    LetWindowRepaint();
}

void TfmProgressDialog::Begin(const QString &caption, const QString &status)
{
    setWindowTitle(caption);
    ProgBar->setValue(0);
    show();
    raise();
    SetStatus(status);
}

void TfmProgressDialog::SetPercent(int percent)
{
    ProgBar->setValue(qBound(0, percent, 100));
    LetWindowRepaint();
}

void TfmProgressDialog::End()
{
    close();
}
