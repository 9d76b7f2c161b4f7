#pragma once

// Root held to the owners and modes of files, on the calling thread, for the
// length of a scope: the capabilities that let root pass them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER) leave its effective set and come back at
// the end. Root then meets another user's folder as an ordinary user does.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kbtest {

class RootObeysFileModes
{
public:
    RootObeysFileModes()
    {
        if (::geteuid() != 0 || !read(m_saved))
            return;
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            held[capability / 32].effective &= ~(1u << (capability % 32));
        m_active = write(held);
    }
    ~RootObeysFileModes()
    {
        if (m_active)
            write(m_saved);
    }
    RootObeysFileModes(const RootObeysFileModes&) = delete;
    RootObeysFileModes& operator=(const RootObeysFileModes&) = delete;

    bool isActive() const { return m_active; }

private:
    static bool read(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool write(__user_cap_data_struct* data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
};

} // namespace kbtest
