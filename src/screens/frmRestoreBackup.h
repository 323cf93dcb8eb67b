// TfmRestoreBackup (File > Restore Backup...): the open database's backups,
// newest first, with when and why each was taken, its size and how many
// transactions it holds; Restore puts the chosen one in place of the
// database once the user agrees. The state it replaces is backed up first,
// so a restore shows in the list and can be undone the same way.
#pragma once

#include "database/DatabaseBackup.h"
#include "shell/frmBaseListView.h"

class TfmRestoreBackup : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmRestoreBackup(QWidget *parent = nullptr);

protected:
    void FillList() override;
    void actEditExecute() override;

private:
    QList<TBackupEntry> m_backups;
};

// The question of a database found damaged at open (see
// TDBManager::SetRestoreQuestion); its default answer is No.
bool AskRestoreBackup(const QString &question);
