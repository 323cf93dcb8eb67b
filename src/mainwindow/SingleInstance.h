// One running copy of the program per program folder. Two copies on the same
// folder would open the same database and overwrite each other's settings at
// exit, so the first copy holds a lock file in the folder and listens for a
// later copy, which asks it to come forward and then ends. A lock left by a
// copy that died is taken over. A command-line report only reads, so it runs
// beside the program and takes no lock.
#pragma once

#include <QLockFile>
#include <QObject>

#include <memory>

class QLocalServer;

class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit TSingleInstance(const QString &programFolder, QObject *parent = nullptr);
    ~TSingleInstance() override;

    // Takes the folder's lock and listens for later copies; false when
    // another running copy holds it, which has then been asked to come
    // forward.
    bool Acquire();

signals:
    // A later copy on the same folder was started.
    void anotherCopyStarted();

private:
    void Listen();
    void AskRunningCopyForward() const;

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};

// The text a second copy shows before it ends.
QString AlreadyRunningMessage(const QString &programFolder);
