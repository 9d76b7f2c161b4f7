#pragma once

// How a key plays its macro (the mode attribute of a macro item). A plain
// enumeration in its own scope: the mode is stored and compared as a number.
namespace MacroPlayMode {
enum Mode : int {
    PlayOnce = 1,
    PlayTimes = 2,
    PlayToggle = 3,
    PlayWhileHeld = 4,
};
} // namespace MacroPlayMode
