#pragma once

// The virtual-key codes of the keys seen going down and not yet up, in the
// order they were pressed; a press of a key already in it is an auto-repeat.
class PressedKeyTable
{
public:
    static constexpr int Capacity = 128;

    void clear() { m_count = 0; }
    bool contains(int virtualKey) const;
    // A full table forgets its oldest key (one whose release was missed).
    void append(int virtualKey);
    // Removes every entry of the key; the later ones move up.
    void remove(int virtualKey);
    int count() const { return m_count; }
    int at(int index) const { return m_codes[index]; }

private:
    unsigned char m_codes[Capacity] = {};
    int m_count = 0;
};
