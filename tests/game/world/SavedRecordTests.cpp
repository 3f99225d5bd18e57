// Saved records: restoring levels and stages, writing changes back, and saves the world cannot play as they are.
#include <functional>

#include "tests/game/world/WorldFixture.h"

namespace WorldTesting {
namespace {

using Aeon::LogLevel;
constexpr auto Cro = Civilizations::CroMagnons;
constexpr auto Vik = Civilizations::Vikings;

// Loads a save with two civilizations and checks three things in turn: the world shows the saved
// values, no record is duplicated, and later changes reach the saved data.
TEST_F(WorldTest, SavedLevelsAndStagesAreRestoredWithoutNewRecords) {
    SavedWorld saved;
    // The values after the type are level and stage. The default save already holds the
    // CroMagnons, so this record gets index 1 in the saved list.
    saved.civilizations.push_back({Vik, 7, 2});
    saved.buildings = {{Cro, Buildings::Bottom, 4, 2}, {Vik, Buildings::Upper, 11, 3}};
    saved.houses.push_back({Vik, Houses::Left, 2});
    saved.humans.push_back({Vik, Houses::Left, Humans::Upper, 9});
    Start(saved);

    EXPECT_TRUE(Civ(Vik)->IsUnlocked.Value());
    EXPECT_EQ(Civ(Vik)->Level.Value(), 7);
    EXPECT_EQ(Civ(Vik)->Prestige.Value(), 2);
    BuildingInfo* bottom = Building(Cro, Buildings::Bottom);
    EXPECT_TRUE(bottom->IsUnlocked.Value());
    EXPECT_EQ(bottom->Level.Value(), 4);
    EXPECT_EQ(bottom->Prestige.Value(), 2);
    EXPECT_EQ(Building(Vik, Buildings::Upper)->Prestige.Value(), 3);
    EXPECT_EQ(House(Vik, Houses::Left)->Level.Value(), 2);
    EXPECT_EQ(Human(Vik, Houses::Left, Humans::Upper)->Level.Value(), 9);
    // The counts equal those put into the save, so restoring an unlocked entity must bind its
    // existing record, where a fresh purchase would add one.
    EXPECT_EQ(userData->Civilizations->Count(), 2);
    EXPECT_EQ(userData->Buildings->Count(), 2);
    EXPECT_EQ(userData->Houses->Count(), 2);
    EXPECT_EQ(userData->Humans->Count(), 2);
    EXPECT_EQ(game->HigherCivilization.Value(), Civ(Cro)) << "LastOpenedCiv is still 1";

    // Changes made by the windows reach the records.
    bottom->Prestige.SetValue(3);
    Civ(Vik)->Prestige.SetValue(3);
    // Taken after both changes, so the output must hold stage 3 in the first building record and
    // in the second civilization record.
    const auto g = Saved();
    EXPECT_EQ(g["BuildingsRx"][0]["PrestigeRx"]["Value"], 3);
    EXPECT_EQ(g["CivilizationsRx"][1]["PrestigeRx"]["Value"], 3);
    // A save within the range of its tables must load without a single warning. The damaged saves
    // below rely on warnings being specific to them.
    EXPECT_EQ(rt.Logs().Count(LogLevel::Warning), 0);
}

// One damaged save: how to break the default save, how to read the affected entity in the running
// world and in the written save, and the warning expected for it.
struct BadSave {
    const char* name;
    std::function<void(SavedWorld&)> damage;
    // Above the top the world plays the top level, below 1 level 1.
    bool aboveTop;
    // The entity's level now and its number of level entries.
    std::function<int(WorldTest&)> level;
    // The table size is read from the running world and not written into the case, so a longer
    // table does not break the test.
    std::function<int(WorldTest&)> levelCount;
    std::function<int(const nlohmann::json&)> savedLevel;
    // Only the start of the message, up to "1..". The test appends the number of levels and the
    // level played.
    const char* warning;
};

void PrintTo(const BadSave& c, std::ostream* os) { *os << c.name; }

// The lambdas in the case list are not members of the fixture, so these public wrappers give them
// its lookups by civilization, building, house and human.
class BadSaveTest : public WorldTest, public ::testing::WithParamInterface<BadSave> {
public:
    // The downcast holds because the test body passes itself, and the cases run only with this
    // fixture.
    static BadSaveTest& Of(WorldTest& t) { return static_cast<BadSaveTest&>(t); }
    CivilizationInfo* CivOf(Civilizations c) { return Civ(c); }
    BuildingInfo* BuildingOf(Civilizations c, Buildings b) { return Building(c, b); }
    HouseInfo* HouseOf(Civilizations c, Houses h) { return House(c, h); }
    HumanInfo* HumanOf(Civilizations c, Houses h, Humans m) { return Human(c, h, m); }
};

// Follows a damaged record through a whole start: the level played, the warning's exact text, the
// corrected record in the save, and the unchanged number of records.
TEST_P(BadSaveTest, ALevelOutsideItsTableIsPlayedAtTheNearestEndWithAWarningNamingTheRecord) {
    const BadSave& c = GetParam();
    SavedWorld saved;
    c.damage(saved);
    Start(saved);
    // An excessive level is cut to the last one and a level below 1 is raised to 1. Saved level 99
    // in a table of 20 entries would play as 20, saved level -3 as 1.
    const int played = c.aboveTop ? c.levelCount(*this) : 1;
    EXPECT_EQ(c.level(*this), played);
    // The number of levels closes the range that the case's text opens. With 20 levels, the
    // message reads "level 99 lies outside 1..20; it is played as 20".
    const std::string warning = std::string(c.warning) + std::to_string(c.levelCount(*this)) + "; it is played as " +
                                std::to_string(played);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, warning)) << warning;
    EXPECT_EQ(c.savedLevel(Saved()), played) << "the record now holds the level played";
    EXPECT_EQ(userData->Civilizations->Count(), static_cast<int>(saved.civilizations.size())) << "no record is added";
    EXPECT_EQ(userData->Humans->Count(), static_cast<int>(saved.humans.size()));
}

// Each saved value sits in an object under the key "Value", so the level is one step deeper than
// its field name. The get throws if the value has another type.
int LevelOf(const nlohmann::json& records, size_t i) { return records[i]["LevelRx"]["Value"].get<int>(); }

// The argument is pasted behind the fixture reference, so it has to be a call of one of the public
// wrappers, such as CivOf(Vik). Both macros are undefined again right after the case list.
#define LEVEL_OF(entity) [](WorldTest& t) { return BadSaveTest::Of(t).entity->Level.Value(); }
#define COUNT_OF(entity) [](WorldTest& t) { return static_cast<int>(BadSaveTest::Of(t).entity->Config()->LevelData().size()); }

// The record index depends on the damage: the pushed Vikings follow the default civilization at
// index 1, while a damaged default record, or the first building added, sits at index 0.
INSTANTIATE_TEST_SUITE_P(
    Records, BadSaveTest,
    ::testing::Values(
        BadSave{"CivilizationAboveTop", [](SavedWorld& s) { s.civilizations.push_back({Vik, 99}); }, true,
                LEVEL_OF(CivOf(Vik)), COUNT_OF(CivOf(Vik)),
                [](const nlohmann::json& g) { return LevelOf(g["CivilizationsRx"], 1); },
                "Saved CivilizationData (Vikings): level 99 lies outside 1.."},
        BadSave{"CivilizationAtZero", [](SavedWorld& s) { s.civilizations[0].level = 0; }, false,
                LEVEL_OF(CivOf(Cro)), COUNT_OF(CivOf(Cro)),
                [](const nlohmann::json& g) { return LevelOf(g["CivilizationsRx"], 0); },
                "Saved CivilizationData (CroMagnons): level 0 lies outside 1.."},
        BadSave{"BuildingAtZero", [](SavedWorld& s) { s.buildings.push_back({Cro, Buildings::Center, 0}); }, false,
                LEVEL_OF(BuildingOf(Cro, Buildings::Center)), COUNT_OF(BuildingOf(Cro, Buildings::Center)),
                [](const nlohmann::json& g) { return LevelOf(g["BuildingsRx"], 0); },
                "Saved BuildingData (CroMagnons, Center): level 0 lies outside 1.."},
        BadSave{"HouseAboveTop", [](SavedWorld& s) { s.houses[0].level = 7; }, true,
                LEVEL_OF(HouseOf(Cro, Houses::Left)), COUNT_OF(HouseOf(Cro, Houses::Left)),
                [](const nlohmann::json& g) { return LevelOf(g["HousesRx"], 0); },
                "Saved HouseData (CroMagnons, Left): level 7 lies outside 1.."},
        BadSave{"HumanBelowOne", [](SavedWorld& s) { s.humans[0].level = -3; }, false,
                LEVEL_OF(HumanOf(Cro, Houses::Left, Humans::Upper)), COUNT_OF(HumanOf(Cro, Houses::Left, Humans::Upper)),
                [](const nlohmann::json& g) { return LevelOf(g["HumansRx"], 0); },
                "Saved HumanData (CroMagnons, Left, Upper): level -3 lies outside 1.."}),
    [](const auto& info) { return std::string(info.param.name); });

#undef LEVEL_OF
#undef COUNT_OF

// The start must survive an order number that belongs to no civilization: it picks the CroMagnons
// and names the bad value in a warning.
TEST_F(WorldTest, AnUnknownLastOpenedCivilizationFallsBackToTheFirst) {
    SavedWorld saved;
    saved.lastOpenedCiv = 42;
    Start(saved);
    EXPECT_EQ(game->HigherCivilization.Value(), Civ(Cro));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Saved LastOpenedCiv 42 matches no civilization"));
}

} // namespace
} // namespace WorldTesting
