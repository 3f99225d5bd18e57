#pragma once

// The game's shared enumerations, as the saved records store them: by these integer values. Civilizations has no
// value 4; a save keeps whatever number it holds, so the values must never be renumbered.
namespace Tessel::Aeonfold {

enum class Civilizations : int {
    None = -1,
    CroMagnons = 0,
    Vikings = 1,
    Aztecs = 2,
    Egyptians = 3,
    Indians = 5,
    Romans = 6,
    Chinese = 7,
    Arabs = 8
};

enum class Buildings : int { None = -1, Bottom = 0, Center = 1, Upper = 2 };

enum class Houses : int { None = -1, Left = 0, Center = 1, Right = 2 };

enum class Humans : int { None = -1, Upper = 0, Center = 1, Bottom = 2 };

enum class Bonuses : int { None = -1, Ruler = 0, Bird = 1 };

} // namespace Tessel::Aeonfold
