/*
 * Converts between modifier bit numbers, their names and the HID usages 224 to 231, where bit n
 * stands for usage 224 + n.
 */
#include "KeyAssignTypes.h"

namespace ModifierBits {

QString bitName(int bit)
{
    static const char* const kNames[] = {"L_CTRL", "L_SHIFT", "L_ALT",  "L_WIN",
                                         "R_CTRL", "R_SHIFT", "R_ALT", "R_WIN"};
    if (bit < 0 || bit > 7)
        return QString();
    return QString::fromLatin1(kNames[bit]);
}

QStringList names(int bits)
{
    QStringList result;
    for (int bit = 0; bit < 8; ++bit) {
        if (bits & (1 << bit))
            result << bitName(bit);
    }
    return result;
}

int bitOfUsage(int usage)
{
    if (usage < FirstModifierUsage || usage > LastModifierUsage)
        return 0;
    // Usage 225 gives 1 << 1, which is 2.
    return 1 << (usage - FirstModifierUsage);
}

int usageOfSingleBit(int bits)
{
    for (int bit = 0; bit < 8; ++bit) {
        // Only an exact match counts, so 0 and 3 both return -1.
        if (bits == (1 << bit))
            return FirstModifierUsage + bit;
    }
    return -1;
}

} // namespace ModifierBits
