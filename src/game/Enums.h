#pragma once

// The game's shared enumerations. Saves and configuration store them as their integer values, so the values
// below are part of the saved game's format and never change. Civilizations have no value 4.

#include <array>
#include <optional>
#include <string_view>

namespace Tessel::Aeonfold {

// The civilizations come from the designer's one list (resources/Config/CivilizationList.json), from which the
// configuration generator writes CivilizationList.inc.
enum class Civilizations : int {
    None = -1,
#define AEON_CIVILIZATION(name, value) name = value,
#include "game/CivilizationList.inc"
#undef AEON_CIVILIZATION
};

enum class Buildings : int { None = -1, Bottom = 0, Center = 1, Upper = 2 };

enum class Houses : int { None = -1, Left = 0, Center = 1, Right = 2 };

enum class Humans : int { None = -1, Upper = 0, Center = 1, Bottom = 2 };

enum class Bonuses : int { None = -1, Ruler = 0, Bird = 1 };

// The civilizations from the bottom of the world upwards; civilization i of this list has the order number i + 1
// (the number in its localization keys and its place in the world). Code that walks the civilizations walks this.
inline constexpr std::array AllCivilizations = {
#define AEON_CIVILIZATION(name, value) Civilizations::name,
#include "game/CivilizationList.inc"
#undef AEON_CIVILIZATION
};

inline constexpr std::array<Buildings, 3> AllBuildings = {Buildings::Bottom, Buildings::Center, Buildings::Upper};
inline constexpr std::array<Houses, 3> AllHouses = {Houses::Left, Houses::Center, Houses::Right};
inline constexpr std::array<Humans, 3> AllHumans = {Humans::Upper, Humans::Center, Humans::Bottom};

// Names as written in the code and in the designer's assets ("CroMagnons", "Left", ...); "None" for None and
// for a value outside the enumeration.
std::string_view NameOf(Civilizations value);
std::string_view NameOf(Buildings value);
std::string_view NameOf(Houses value);
std::string_view NameOf(Humans value);
std::string_view NameOf(Bonuses value);

// Name to value. "None" gives None; an unknown name gives nothing.
std::optional<Civilizations> ParseCivilization(std::string_view name);
std::optional<Buildings> ParseBuilding(std::string_view name);
std::optional<Houses> ParseHouse(std::string_view name);
std::optional<Humans> ParseHuman(std::string_view name);
std::optional<Bonuses> ParseBonus(std::string_view name);

// Stored integer to value; an integer that is not a value of the enumeration (4 for civilizations) gives nothing.
std::optional<Civilizations> CivilizationFromInt(int value);
std::optional<Buildings> BuildingFromInt(int value);
std::optional<Houses> HouseFromInt(int value);
std::optional<Humans> HumanFromInt(int value);
std::optional<Bonuses> BonusFromInt(int value);

// 1 for the first civilization (CroMagnons) up to the number of civilizations for the last; 0 for None.
int OrderNumberOf(Civilizations value);
// The civilization with that order number; None outside 1 to AllCivilizations.size().
Civilizations CivilizationByOrderNumber(int orderNumber);

} // namespace Tessel::Aeonfold
