// TfmProgressDialog: the small always-on-top window that shows the progress
// of long work on the user-interface thread (imports, reindexing). It is the
// shell's TProgressReporter; End only hides it, so one window can serve many
// runs for the reporter's owner.
#pragma once

#include "database/ProgressReporter.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class TLbBackground;

class TfmProgressDialog : public QDialog, public TProgressReporter
{
    Q_OBJECT
public:
    explicit TfmProgressDialog(QWidget *parent = nullptr);

    // Shows the text and lets the window repaint.
    void SetStatus(const QString &text);

    void Begin(const QString &caption, const QString &status) override;
    void SetPercent(int percent) override;
    void End() override;

private:
    QLabel *lblStatus;
    QProgressBar *ProgBar;
    TLbBackground *LbBackground;
};
