/*
 * Keeps the function-setting record of one profile, keyed by the store, the file path, the profile
 * index and the file's stat identity. read() returns the kept record while all of these match;
 * otherwise it reads through the store and stores the new key beside the record.
 */
#include "ui/mainwidget/devicePage/FunctionSettingCache.h"

#include "core/xmlInterface.h"

#include <sys/stat.h>

bool FunctionSettingCache::Identity::operator==(const Identity& other) const
{
    // Change time is compared as well as modification time: a replacement with equal size and
    // modification time still moves the inode or the change time.
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

FunctionSettingCache::Identity FunctionSettingCache::identityOf(const QByteArray& path)
{
    Identity identity;
    struct stat info{};
    // An empty path or a failed stat gives an identity with exists false and every field zero.
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return identity;
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    // Whole nanoseconds in 64 bits, e.g. 2 s and 5 ns give 2000000005.
    identity.modifiedNs = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    identity.changedNs = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
    return identity;
}

FunctionSettingRecord FunctionSettingCache::read(xmlInterface* store, const QByteArray& profileFilePath,
                                                 int profileIndex)
{
    if (!store)
        return FunctionSettingRecord();
    const Identity identity = identityOf(profileFilePath);
    if (m_valid && m_store == store && m_path == profileFilePath && m_profileIndex == profileIndex
        && m_identity == identity)
        return m_record;
    FunctionSettingRecord record;
    store->SelectFunctionSetting(profileFilePath.constData(), QByteArray::number(profileIndex).constData(),
                                 &record);
    m_record = record;
    m_store = store;
    m_path = profileFilePath;
    m_profileIndex = profileIndex;
    m_identity = identity;
    // A missing file leaves the cache invalid, so the next call reads through the store again.
    m_valid = identity.exists;
    return m_record;
}
