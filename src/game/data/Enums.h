#pragma once

// The game's shared enumerations. They are stored as integers in the saved game and the configuration, so the
// values are fixed (there is no civilization 4).
namespace Tessel::Aeonfold::Enums {

enum class Civilizations {
    None = -1,
    CroMagnons = 0,
    Vikings = 1,
    Aztecs = 2,
    Egyptians = 3,
    Indians = 5,
    Romans = 6,
    Chinese = 7,
    Arabs = 8,
};

enum class Buildings { None = -1, Bottom = 0, Center = 1, Upper = 2 };

enum class Houses { None = -1, Left = 0, Center = 1, Right = 2 };

enum class Humans { None = -1, Upper = 0, Center = 1, Bottom = 2 };

enum class Bonuses { None = -1, Ruler = 0, Bird = 1 };

} // namespace Tessel::Aeonfold::Enums
