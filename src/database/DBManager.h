// The user's databases on disk: numbered folders DB1, DB2, ... under the data
// directory, each with its information file "DBInfo.xml" (the name the user
// gave it) and its SQLite file. The manager is the only one that opens,
// closes and switches the object container's database, remembers the current
// one in the configuration, and runs imports into the open database.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class TDataTreeNode;
class TProgressReporter;

class TDBManager : public QObject
{
    Q_OBJECT

public:
    explicit TDBManager(QObject *parent = nullptr);
    ~TDBManager() override;

    // The opening operations answer false with a message for the caller to
    // show and otherwise leave the message as it was passed. A database whose
    // "DBInfo.xml" is missing or unreadable stays closed; the message names
    // the file. Engine failures while opening are raised as EDatabaseError.
    bool CreateDatabase(const QString &name, QString &message);
    bool OpenDatabase(const QString &folder, QString &message);
    bool OpenCurrentDatabase(QString &message);
    void CloseDatabase();
    // Always sets the message: the importer's log, empty when it logged nothing.
    bool ImportFile(const QString &path, QString &message);

    // The open database's information tree; none while no database is open.
    TDataTreeNode *DBInfo() const;
    bool IsDatabaseOpen() const;
    QString DataDirectory() const;
    // Imports report through it when set (not owned); silent otherwise.
    void SetProgressReporter(TProgressReporter *reporter);

private:
    QString DatabaseFolderPath(const QString &folder) const;
    bool LoadDBInfo(const QString &folder, QString &message);

    std::unique_ptr<TDataTreeNode> m_dbInfo;
    QString m_openFolder;
    TProgressReporter *m_progress = nullptr;
};

TDBManager *GetDBManager();
// Closes the open database (saving a changed information file) and destroys
// the instance; the next GetDBManager makes a new one.
void FreeDBManager();
