/*
 * Plays the town hall window, whose entity is the civilization itself: its level sets the movement
 * speed and its prestige is the stage. TownHallAt describes the world, Begin starts it, and
 * OpenTownHall raises the InTownHall flag and runs a frame. The tests then upgrade, advance a
 * stage, reach the top and close, checking the window together with the civilization's values and
 * its saved record.
 */
#include <gtest/gtest.h>

#include "tests/game/windows/WindowsFixture.h"

namespace WindowsTesting {
namespace {

constexpr double Plenty = 1e15;
constexpr Civilizations Cro = Civilizations::CroMagnons;

// Resources are always plentiful here; only the level, the stage and the player's level vary.
SavedWorld TownHallAt(int level, int prestige, int playerLevel = 12) {
    SavedWorld saved;
    saved.level = playerLevel;
    saved.resources = Plenty;
    saved.civilizations = {{Cro, level, prestige}};
    return saved;
}

class TownHallWindowTest : public WindowsTest {
protected:
    // As levels count from one, Levels()[1] describes level 2 and Levels()[2] holds the price and
    // speed of level 3.
    const std::vector<Configs::CivilizationLevelData>& Levels() { return Civ(Cro)->Config()->LevelData(); }
    void OpenTownHall() {
        Civ(Cro)->InTownHall.SetValue(true);
        rt.Frames(1);
    }
};

TEST_F(TownHallWindowTest, UpgradeChargesThePriceAndTheSpeedFollowsAtOnce) {
    // Player level 1 is needed for the event checked below, which is tied to that level.
    Begin(TownHallAt(2, 1, 1));
    OpenTownHall();
    ASSERT_TRUE(IsCurrent(townHall));
    EXPECT_EQ(EventCount("PLAYER_1_LEVEL_OPEN_CAVE"), 1);
    EXPECT_EQ(TextOf(townHall, "Panel/Info/Speed"),
              "Speed " + UI::UIUpgradeWindow::GeneralFormat(Levels()[1].moveSpeedMultiplier));
    EXPECT_EQ(TextOf(townHall, "Panel/Info/UpgradeButton/Price/Text"), App::FormatFloat(Levels()[2].price));

    const double before = Resources();
    ASSERT_TRUE(Press(townHall, "Panel/Info/UpgradeButton"));
    EXPECT_EQ(Resources(), before - static_cast<double>(Levels()[2].price));
    EXPECT_EQ(Civ(Cro)->Level.Value(), 3);
    // Read straight after the press with no frame run, so the speed text has to follow the level
    // at once.
    EXPECT_EQ(TextOf(townHall, "Panel/Info/Speed"),
              "Speed " + UI::UIUpgradeWindow::GeneralFormat(Levels()[2].moveSpeedMultiplier));
    EXPECT_EQ(TextOf(townHall, "Panel/Info/Level"), "Level 3");
    EXPECT_EQ(EventCount("BUILDING_UPDATE"), 1);
    EXPECT_EQ(Saved()["CivilizationsRx"][0]["LevelRx"]["Value"], 3);

    // The window has to close before it can be opened a second time; the event then counts 2, one
    // for each opening and none for the upgrade.
    ASSERT_TRUE(Press(townHall, "Panel/BackButton"));
    OpenTownHall();
    EXPECT_EQ(EventCount("PLAYER_1_LEVEL_OPEN_CAVE"), 2) << "once per opening";
}

TEST_F(TownHallWindowTest, TheStageAdvanceAtLevelFiveClosesTheWindow) {
    Begin(TownHallAt(5, 1));
    OpenTownHall();
    EXPECT_TRUE(Shown(townHall, "Panel/Reset"));
    EXPECT_FALSE(Shown(townHall, "Panel/Info"));
    ASSERT_TRUE(Press(townHall, "Panel/Reset/ResetButton"));
    EXPECT_EQ(Civ(Cro)->Prestige.Value(), 2);
    // Only the stage moves, from 1 to 2; the level that brought the offer is kept.
    EXPECT_EQ(Civ(Cro)->Level.Value(), 5);
    EXPECT_FALSE(IsCurrent(townHall));
    EXPECT_FALSE(Civ(Cro)->InTownHall.Value());
    EXPECT_EQ(Count(Sounds::BuildingUnlocked), 1);
    rt.Frames(1);
    EXPECT_EQ(Stored()["CivilizationsRx"][0]["PrestigeRx"]["Value"], 2) << "kept at once, with nothing spent";
}

TEST_F(TownHallWindowTest, AtTheTopTheMaxMarkAndTheNoResourcesMarkShowTogether) {
    Begin(TownHallAt(1, 4));
    const int top = static_cast<int>(Levels().size());
    // The top comes from the loaded table, so the level is set after Begin, one purchase short of
    // the end.
    Civ(Cro)->Level.SetValue(top - 1);
    OpenTownHall();
    ASSERT_TRUE(Press(townHall, "Panel/Info/UpgradeButton"));
    EXPECT_EQ(Civ(Cro)->Level.Value(), top);
    // Buying the last level also moves stage 4 to stage 5 and closes the window, so the marks can
    // be seen only after opening it again.
    EXPECT_EQ(Civ(Cro)->Prestige.Value(), 5);
    EXPECT_FALSE(IsCurrent(townHall));

    OpenTownHall();
    EXPECT_TRUE(Shown(townHall, "Panel/Info/MaxMark"));
    // The player still has plenty, so this mark does not come from a shortage: at the top there is
    // no next price to meet.
    EXPECT_TRUE(Raised(townHall, "Panel/Info/UpgradeButton/Price/NoResources"));
    EXPECT_FALSE(ButtonOf(townHall, "Panel/Info/UpgradeButton")->IsInteractable());
}

TEST_F(TownHallWindowTest, TheBackKeyClosesAndTheTownHallOpensAgain) {
    Begin(TownHallAt(3, 1));
    Aeon::Testing::InputScript input(rt);
    OpenTownHall();
    ASSERT_TRUE(IsCurrent(townHall));
    ASSERT_NE(townHall->Preview(), nullptr);
    input.PressBack();
    rt.Frames(1);
    EXPECT_FALSE(IsCurrent(townHall));
    EXPECT_FALSE(Civ(Cro)->InTownHall.Value());
    // The preview is let go on closing, and the next opening must manage without it.
    EXPECT_EQ(townHall->Preview(), nullptr);
    OpenTownHall();
    EXPECT_TRUE(IsCurrent(townHall));
}

} // namespace
} // namespace WindowsTesting
