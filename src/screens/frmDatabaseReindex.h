// TfmDatabseReindex: rebuilds the indexes of every table of every database,
// showing which table it is at. It runs only while no other window is open,
// since it opens each database in turn; afterwards the database that was
// current before is current again. A database that cannot be opened or is
// held locked by another program is reported by name and skipped.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

class QLabel;
struct TDatabaseEntry;

namespace Ui {
class TfmDatabseReindex;
}

class TfmDatabseReindex : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmDatabseReindex(QWidget *parent = nullptr);
    ~TfmDatabseReindex() override;

signals:
    // The progress text changed (and has been painted).
    void ProgressChanged(const QString &text);

private:
    void btnOkClick();
    // True when every database was reindexed; the user has been told of the
    // others.
    bool Reindex();
    // Adds to the failures when the database cannot be opened or reindexed.
    void ReindexDatabase(const TDatabaseEntry &database, QStringList &failures);
    void SetProgress(const QString &text);

    QLabel *lblProgress;

    std::unique_ptr<Ui::TfmDatabseReindex> ui;
};
