/*
 * Translates the game's enumerations to and from their names and stored integers. Each enumeration
 * has one constant table of value and name pairs, and three generic linear searches serve all the
 * public functions, so a value missing from its table is unknown in every direction. Order numbers
 * are separate from this: they come from positions in AllCivilizations.
 */
#include "game/Enums.h"

#include <utility>

namespace Tessel::Aeonfold {

namespace {

template <typename E, std::size_t N> using NameTable = std::array<std::pair<E, std::string_view>, N>;

// One row per entry of the list, plus one for None, which AllCivilizations leaves out; hence the +
// 1.
constexpr NameTable<Civilizations, AllCivilizations.size() + 1> CivilizationNames = {{
    {Civilizations::None, "None"},
#define AEON_CIVILIZATION(name, value) {Civilizations::name, #name},
#include "game/CivilizationList.inc"
#undef AEON_CIVILIZATION
}};

// The count must match the rows. Too small does not compile, but too large leaves a row with value
// 0 and an empty name.
constexpr NameTable<Buildings, 4> BuildingNames = {{
    {Buildings::None, "None"},
    {Buildings::Bottom, "Bottom"},
    {Buildings::Center, "Center"},
    {Buildings::Upper, "Upper"},
}};

constexpr NameTable<Houses, 4> HouseNames = {{
    {Houses::None, "None"},
    {Houses::Left, "Left"},
    {Houses::Center, "Center"},
    {Houses::Right, "Right"},
}};

// Humans count from Upper = 0 down to Bottom = 2, the reverse of Buildings, so the integers of the
// two are not interchangeable.
constexpr NameTable<Humans, 4> HumanNames = {{
    {Humans::None, "None"},
    {Humans::Upper, "Upper"},
    {Humans::Center, "Center"},
    {Humans::Bottom, "Bottom"},
}};

constexpr NameTable<Bonuses, 3> BonusNames = {{
    {Bonuses::None, "None"},
    {Bonuses::Ruler, "Ruler"},
    {Bonuses::Bird, "Bird"},
}};

// The fallback covers values cast from a foreign integer; the caller cannot tell them from a real
// None.
template <typename E, std::size_t N> std::string_view NameIn(const NameTable<E, N>& table, E value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) {
            return name;
        }
    }
    return "None";
}

// The match is exact and case-sensitive: "Left" is found, "left" is not.
template <typename E, std::size_t N> std::optional<E> ValueNamed(const NameTable<E, N>& table, std::string_view name) {
    for (const auto& [entry, entryName] : table) {
        if (entryName == name) {
            return entry;
        }
    }
    return std::nullopt;
}

// Searching instead of casting is what refuses gaps and out-of-range integers. -1 is in every
// table and gives None, not an empty result.
template <typename E, std::size_t N> std::optional<E> ValueOf(const NameTable<E, N>& table, int value) {
    for (const auto& [entry, name] : table) {
        if (static_cast<int>(entry) == value) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view NameOf(Civilizations value) {
    return NameIn(CivilizationNames, value);
}
std::string_view NameOf(Buildings value) {
    return NameIn(BuildingNames, value);
}
std::string_view NameOf(Houses value) {
    return NameIn(HouseNames, value);
}
std::string_view NameOf(Humans value) {
    return NameIn(HumanNames, value);
}
std::string_view NameOf(Bonuses value) {
    return NameIn(BonusNames, value);
}

std::optional<Civilizations> ParseCivilization(std::string_view name) {
    return ValueNamed(CivilizationNames, name);
}
std::optional<Buildings> ParseBuilding(std::string_view name) {
    return ValueNamed(BuildingNames, name);
}
std::optional<Houses> ParseHouse(std::string_view name) {
    return ValueNamed(HouseNames, name);
}
std::optional<Humans> ParseHuman(std::string_view name) {
    return ValueNamed(HumanNames, name);
}
std::optional<Bonuses> ParseBonus(std::string_view name) {
    return ValueNamed(BonusNames, name);
}

// The same integer means something different in each table: 2 is Upper for buildings, Right for
// houses and Bottom for humans.
std::optional<Civilizations> CivilizationFromInt(int value) {
    return ValueOf(CivilizationNames, value);
}
std::optional<Buildings> BuildingFromInt(int value) {
    return ValueOf(BuildingNames, value);
}
std::optional<Houses> HouseFromInt(int value) {
    return ValueOf(HouseNames, value);
}
std::optional<Humans> HumanFromInt(int value) {
    return ValueOf(HumanNames, value);
}
std::optional<Bonuses> BonusFromInt(int value) {
    return ValueOf(BonusNames, value);
}

// The position is searched for because the values have a gap and cannot be turned into it by
// arithmetic. None is not in the list and falls through to 0.
int OrderNumberOf(Civilizations value) {
    for (std::size_t i = 0; i < AllCivilizations.size(); ++i) {
        if (AllCivilizations[i] == value) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

Civilizations CivilizationByOrderNumber(int orderNumber) {
    // Checked before the subtraction, since 0 would otherwise become a huge unsigned index. Number
    // 1 reads index 0.
    if (orderNumber < 1 || orderNumber > static_cast<int>(AllCivilizations.size())) {
        return Civilizations::None;
    }
    return AllCivilizations[static_cast<std::size_t>(orderNumber - 1)];
}

} // namespace Tessel::Aeonfold
