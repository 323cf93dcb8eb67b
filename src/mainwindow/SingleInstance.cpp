// One running copy per program folder: see the header.
#include "mainwindow/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const int ConnectTimeoutMs = 1000;

// The local socket's name: one per program folder, short enough for every
// platform's limit on socket paths.
QString ServerName(const QString &folder)
{
    const QByteArray key = QDir(folder).canonicalPath().toUtf8();
    return QStringLiteral("QuenbyTallowby-")
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

TSingleInstance::TSingleInstance(const QString &programFolder, QObject *parent)
    : QObject(parent), m_serverName(ServerName(programFolder)),
      m_lock(QDir(programFolder).filePath(QStringLiteral("QuenbyTallowby.lock")))
{
    // Only a lock whose owner has ended is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::Acquire()
{
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError) {
            AskRunningCopyForward();
            return false;
        }
        // A folder the lock cannot be written in: nothing to guard with.
        return true;
    }
    Listen();
    return true;
}

void TSingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a copy that died would block the name.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            socket->deleteLater();
            emit anotherCopyStarted();
        }
    });
}

void TSingleInstance::AskRunningCopyForward() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (socket.waitForConnected(ConnectTimeoutMs))
        socket.disconnectFromServer();
}

QString AlreadyRunningMessage(const QString &programFolder)
{
    return QStringLiteral("Quenby Tallowby is already running with the program folder %1.\n\n"
                          "Its window has been brought forward; this copy ends.")
        .arg(QDir::toNativeSeparators(programFolder));
}
