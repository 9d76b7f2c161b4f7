#include "core/PressedKeyTable.h"

#include <algorithm>

bool PressedKeyTable::contains(int virtualKey) const
{
    return std::find(m_codes, m_codes + m_count, static_cast<unsigned char>(virtualKey))
        != m_codes + m_count;
}

void PressedKeyTable::append(int virtualKey)
{
    if (m_count == Capacity) {
        std::move(m_codes + 1, m_codes + Capacity, m_codes);
        --m_count;
    }
    m_codes[m_count++] = static_cast<unsigned char>(virtualKey);
}

void PressedKeyTable::remove(int virtualKey)
{
    unsigned char* end = std::remove(m_codes, m_codes + m_count, static_cast<unsigned char>(virtualKey));
    m_count = static_cast<int>(end - m_codes);
}
