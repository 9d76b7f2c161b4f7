#pragma once

#include "core/FunctionSettingRecord.h"

#include <QByteArray>

#include <sys/types.h>

class xmlInterface;

// The game-mode switches of the current profile, read through the store only
// when the profile file has changed since the last read. Game mode consults
// them for every key report; parsing a profile file that has grown with lights
// and custom lights would cost milliseconds each time. A change is seen by the
// file's identity: the store replaces the file on every save, so its inode,
// size or modification time moves on.
class FunctionSettingCache
{
public:
    FunctionSettingRecord read(xmlInterface* store, const QByteArray& profileFilePath, int profileIndex);

private:
    struct Identity
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        long long changedNs = 0;
        bool operator==(const Identity& other) const;
    };
    static Identity identityOf(const QByteArray& path);

    bool m_valid = false;
    const xmlInterface* m_store = nullptr;
    QByteArray m_path;
    int m_profileIndex = 0;
    Identity m_identity;
    FunctionSettingRecord m_record;
};
