// File permissions of a household's files; see FileModes.h.
#include "foundation/FileModes.h"

#include <QFileDevice>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

fs::path Native(const QString &path)
{
    return fs::path(path.toStdU16String());
}

// The owner's part of a file's permissions, or of otherwise when it is not
// a file (missing, a link).
fs::perms OwnerPart(const fs::file_status &status, fs::perms otherwise)
{
    return (fs::is_regular_file(status) ? status.permissions() : otherwise) & fs::perms::owner_all;
}

} // namespace

void KeepNewFilesPrivate()
{
#ifdef Q_OS_UNIX
    ::umask(077);
#endif
}

void NarrowToOwner(QFileDevice &file, const QString &replaced)
{
    std::error_code missing; // a new file: read and write
    const fs::perms mode = OwnerPart(fs::status(Native(replaced), missing), fs::perms::owner_read | fs::perms::owner_write);
    const std::pair<fs::perms, QFileDevice::Permission> bits[] = {{fs::perms::owner_read, QFileDevice::ReadOwner},
                                                                  {fs::perms::owner_write, QFileDevice::WriteOwner},
                                                                  {fs::perms::owner_exec, QFileDevice::ExeOwner}};
    QFileDevice::Permissions permissions;
    for (const auto &[bit, permission] : bits)
        if ((mode & bit) != fs::perms::none)
            permissions |= permission;
    file.setPermissions(permissions);
}

void TakeOwnerModeOf(const QString &replaced, const QString &replacement)
{
    std::error_code missing; // a new name: the replacement's own mode
    const fs::file_status old = fs::symlink_status(Native(replaced), missing);
    std::error_code error;
    const fs::file_status own = fs::status(Native(replacement), error);
    if (!error)
        fs::permissions(Native(replacement), OwnerPart(old, own.permissions()), fs::perm_options::replace, error);
}
