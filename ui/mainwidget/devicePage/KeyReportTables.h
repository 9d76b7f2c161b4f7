#pragma once

// Fixed tables of the key path, indexed by bit number 0..7.
namespace KeyReportTables {

// Modifier bit n of a key state is usage 0xE0 + n.
constexpr int kModifierUsages[8] = {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7};

constexpr int kBitValues[8] = {1, 2, 4, 8, 16, 32, 64, 128};

// Key codes under which the bits of input report 0x06 find their assignment:
// the media bits are the codes of the drawn media keys (bit 7 repeats Volume+),
// the tools' bit 2 is the drawn Calculator key, every other bit its own value.
constexpr int kMediaCodes[8] = {128, 129, 127, 153, 154, 155, 64, 128};
constexpr int kBrowserCodes[8] = {1, 2, 4, 8, 16, 32, 64, 128};
constexpr int kToolsCodes[8] = {1, 2, 215, 8, 16, 32, 64, 128};

// EventCategory: where a key event comes from.
enum EventCategory { KeyState = -1, MediaByte = 1, BrowserByte = 2, ToolsByte = 3 };

// The code table of a category of report 0x06 (null for the key state).
inline const int* codeTable(int category)
{
    switch (category) {
    case MediaByte:
        return kMediaCodes;
    case BrowserByte:
        return kBrowserCodes;
    case ToolsByte:
        return kToolsCodes;
    default:
        return nullptr;
    }
}

} // namespace KeyReportTables
