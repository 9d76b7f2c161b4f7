#pragma once

#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/acl.h>

namespace kbtest {

// Gives `path` the access ACL written as `getfacl` shows it, every entry
// named ("u::rwx,u:65534:rwx,g::r-x,m::rwx,o::r-x"). False with errno set
// when it cannot: ENOTSUP where the file system keeps no ACLs.
inline bool setAccessAcl(const QString& path, const QString& text)
{
    acl_t acl = ::acl_from_text(text.toLatin1().constData());
    if (acl == nullptr)
        return false;
    const bool set = ::acl_set_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS, acl) == 0;
    const int error = errno;
    ::acl_free(acl);
    errno = error;
    return set;
}

} // namespace kbtest
