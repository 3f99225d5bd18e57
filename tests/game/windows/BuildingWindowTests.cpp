/*
 * Plays the building window against a running world: opening, upgrading, advancing a stage, being
 * refused and closing. Each test describes a SavedWorld, starts it with Begin, then raises the
 * building's InBuilding flag and runs a frame so that the window becomes current. From there it
 * presses buttons by their panel path and compares what the window shows with the entity's values,
 * the player's resources, the sounds, the events and the saved record. Prices come from the config
 * table, so the tests follow the table when it is rebalanced.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "tests/game/windows/WindowsFixture.h"

namespace WindowsTesting {
namespace {

// Big enough that price never decides a test that is not about resources. A double still holds
// whole numbers exactly at this size (up to about 9e15), so subtracting a whole price loses
// nothing.
constexpr double Plenty = 1e15;

// The default player level of 12 keeps the level requirement out of the way. A test that wants a
// lower player level has to pass the resources as well, since they come first.
SavedWorld WithBottom(int level, int prestige, double resources = Plenty, int playerLevel = 12) {
    SavedWorld saved;
    saved.level = playerLevel;
    saved.resources = resources;
    saved.buildings = {{Civilizations::CroMagnons, Buildings::Bottom, level, prestige}};
    return saved;
}

class BuildingWindowTest : public WindowsTest {
protected:
    BuildingInfo* Bottom() { return Building(Civilizations::CroMagnons, Buildings::Bottom); }
    // The table counts from zero and levels from one: Levels()[L - 1] describes level L, and
    // Levels()[L] holds the price of rising from L to L + 1. At level 2 the window therefore shows
    // the multiplier of Levels()[1] and the price of Levels()[2].
    const std::vector<Configs::BuildingLevelData>& Levels() { return Bottom()->Config()->LevelData(); }
    // The window is opened through the entity's flag, not by a call on the window, and needs a
    // frame to come up. Tests that open it twice first check that closing lowered the flag.
    void OpenBottom() {
        Bottom()->InBuilding.SetValue(true);
        rt.Frames(1);
    }
    nlohmann::json SavedBottom() { return BottomIn(Saved()); }
    nlohmann::json StoredBottom() { return BottomIn(Stored()); }
    // Finds the record by its stored enum numbers, 0 and 0 for the Cro-Magnon Bottom building.
    // Without a match it returns a null json, so a comparison on its fields fails instead of
    // throwing. The list itself must be present, because operator[] on a const json does not
    // create a missing key.
    static nlohmann::json BottomIn(const nlohmann::json& saved) {
        for (const auto& b : saved["BuildingsRx"]) {
            if (b["CivilizationTypeRx"]["Value"] == 0 && b["BuildingTypeRx"]["Value"] == 0) return b;
        }
        return {};
    }
};

TEST_F(BuildingWindowTest, UpgradeChargesTheNextLevelsPriceAndSavesTheLevel) {
    Begin(WithBottom(2, 1));
    OpenBottom();
    ASSERT_TRUE(IsCurrent(building));
    EXPECT_EQ(building->Building(), Bottom());
    EXPECT_EQ(TextOf(building, "Panel/Info/Level"), "Level 2");
    EXPECT_EQ(TextOf(building, "Panel/Info/UpgradeButton/Price/Text"), App::FormatFloat(Levels()[2].price));
    EXPECT_EQ(TextOf(building, "Panel/Info/Multiplier"),
              "x" + UI::UIUpgradeWindow::GeneralFormat(Levels()[1].baseBonusMultiplier));
    EXPECT_EQ(Count(Sounds::WindowOpening), 1);

    // Read after opening, so the difference below belongs to the press alone.
    const double before = Resources();
    ASSERT_TRUE(Press(building, "Panel/Info/UpgradeButton"));
    EXPECT_EQ(Resources(), before - static_cast<double>(Levels()[2].price));
    EXPECT_EQ(Bottom()->Level.Value(), 3);
    EXPECT_TRUE(IsCurrent(building)) << "an upgrade below a stage threshold keeps the window open";
    EXPECT_EQ(TextOf(building, "Panel/Info/Level"), "Level 3");
    EXPECT_EQ(TextOf(building, "Panel/Info/UpgradeButton/Price/Text"), App::FormatFloat(Levels()[3].price));
    EXPECT_TRUE(Shown(building, "Panel/Info/ButtonFx")) << "the upgrade plays its effects";
    EXPECT_EQ(Count(Sounds::UpgradeButtonClick), 1);
    EXPECT_EQ(EventCount("BUILDING_UPDATE"), 1);
    ASSERT_FALSE(rt.Fakes().vibration.Pulses().empty());
    // Read without running another frame after the press, so the new level must already be in the
    // save here.
    EXPECT_EQ(SavedBottom()["LevelRx"]["Value"], 3);
    // The step has to outlast the effect; a shorter one would find it still showing.
    rt.Step(2);
    EXPECT_FALSE(Shown(building, "Panel/Info/ButtonFx")) << "the effect is hidden after its duration";
}

// Which building levels and stages offer the stage advance instead of the upgrade.
struct StageCase {
    int level;
    int prestige;
    bool offered;
};

class StageAdvanceTest : public BuildingWindowTest, public ::testing::WithParamInterface<StageCase> {};

// The offered and the plain cases share one body. The reset and info panels must exclude each
// other, and only an offered advance goes on to the press.
TEST_P(StageAdvanceTest, OfferedExactlyAtTheThresholdOfTheCurrentStage) {
    const StageCase c = GetParam();
    Begin(WithBottom(c.level, c.prestige));
    OpenBottom();
    ASSERT_TRUE(IsCurrent(building));
    EXPECT_EQ(building->ResetOffered(), c.offered);
    EXPECT_EQ(Shown(building, "Panel/Reset"), c.offered);
    EXPECT_EQ(Shown(building, "Panel/Info"), !c.offered);
    if (!c.offered) return;

    const double before = Resources();
    ASSERT_TRUE(Press(building, "Panel/Reset/ResetButton"));
    EXPECT_EQ(Resources(), before) << "the stage advance is free";
    EXPECT_EQ(Bottom()->Prestige.Value(), c.prestige + 1);
    // The advance raises the stage alone. The level stays, and it is the higher stage that moves
    // the threshold away from it.
    EXPECT_EQ(Bottom()->Level.Value(), c.level);
    EXPECT_FALSE(IsCurrent(building)) << "the advance closes the window";
    EXPECT_FALSE(Bottom()->InBuilding.Value());
    EXPECT_EQ(Count(Sounds::BuildingUnlocked), 1);
    EXPECT_EQ(EventCount("BUILDING_RESET"), 1);
    // One frame is all the save gets, so an advance kept only by a later, unrelated save would
    // fail here.
    rt.Frames(1);
    EXPECT_EQ(StoredBottom()["PrestigeRx"]["Value"], c.prestige + 1) << "kept at once, with nothing spent";

    OpenBottom();
    ASSERT_TRUE(IsCurrent(building)) << "the building opens its window again";
    EXPECT_TRUE(Shown(building, "Panel/Info")) << "the new stage lifts the threshold";
    EXPECT_TRUE(ButtonOf(building, "Panel/Info/UpgradeButton")->IsInteractable());
}

// In these stages the threshold is five times the stage: 5, 10 and 15. The refused cases are a
// level short of it (4 at stage 1), levels whose stage has already moved on (5 at stage 2, 10 at
// stage 3) and levels beyond it (10 at stage 1, 15 at stage 2), which show that the match is exact
// and not "at least".
INSTANTIATE_TEST_SUITE_P(Thresholds, StageAdvanceTest,
                         ::testing::Values(StageCase{5, 1, true}, StageCase{10, 2, true}, StageCase{15, 3, true},
                                           StageCase{4, 1, false}, StageCase{5, 2, false}, StageCase{10, 1, false},
                                           StageCase{10, 3, false}, StageCase{15, 2, false}));

TEST_F(BuildingWindowTest, TheLastLevelAdvancesToTheLastStageClosesAndShowsTheMaxMark) {
    Begin(WithBottom(1, 4));
    const int top = static_cast<int>(Levels().size());
    // Set after Begin because the size of the table is known only from the loaded config. One
    // level below the top leaves a single upgrade to buy.
    Bottom()->Level.SetValue(top - 1);
    OpenBottom();
    ASSERT_TRUE(IsCurrent(building));
    EXPECT_FALSE(Shown(building, "Panel/Info/MaxMark"));

    const double before = Resources();
    ASSERT_TRUE(Press(building, "Panel/Info/UpgradeButton"));
    EXPECT_EQ(Resources(), before - static_cast<double>(Levels().back().price));
    EXPECT_EQ(Bottom()->Level.Value(), top);
    // The one paid press does both: it reaches the top level and moves stage 4 to stage 5, with no
    // separate stage advance.
    EXPECT_EQ(Bottom()->Prestige.Value(), 5);
    EXPECT_FALSE(IsCurrent(building));
    EXPECT_FALSE(Bottom()->InBuilding.Value());

    OpenBottom();
    ASSERT_TRUE(IsCurrent(building));
    EXPECT_TRUE(Shown(building, "Panel/Info/MaxMark"));
    EXPECT_FALSE(Shown(building, "Panel/Info/UpgradeButton/Price"));
    EXPECT_FALSE(Shown(building, "Panel/Info/UpgradeButton/Required"));
    EXPECT_FALSE(Raised(building, "Panel/Info/UpgradeButton/Price/NoResources"));
    EXPECT_FALSE(ButtonOf(building, "Panel/Info/UpgradeButton")->IsInteractable());
    // With no next level there is no price to meet, so this is false even though the resources are
    // still plentiful.
    EXPECT_FALSE(building->EnoughResources());
}

// A record can hold a building at its top level short of its last stage: opened, it takes the stage and closes,
// and closing in the middle of the opening is not a missing building to warn about.
TEST_F(BuildingWindowTest, OpenedAtItsTopLevelShortOfTheLastStageItTakesItAndClosesWithoutAWarning) {
    Begin(WithBottom(1, 4));
    Bottom()->Level.SetValue(static_cast<int>(Levels().size()));
    // Starts listening after Begin, so warnings from loading the world are not counted.
    Aeon::Testing::LogCapture log;
    OpenBottom();
    // Leaves time for a warning that comes some frames after the window has closed.
    rt.Frames(30);
    EXPECT_EQ(Bottom()->Prestige.Value(), 5);
    EXPECT_FALSE(IsCurrent(building));
    EXPECT_FALSE(Bottom()->InBuilding.Value());
    EXPECT_EQ(log.Count(Aeon::LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

TEST_F(BuildingWindowTest, ANextLevelAboveThePlayersLevelShowsTheLevelItNeeds) {
    // Player level 1 with plentiful resources leaves the level requirement as the only thing that
    // can hold the button back.
    Begin(WithBottom(2, 1, Plenty, 1));
    const int required = Levels()[2].requiredLevelForUnlock;
    // If the table asked for no more than level 1, the checks below would fail for a reason that
    // has nothing to do with the window.
    ASSERT_GT(required, 1) << "the table makes the Bottom building wait for a player level";
    OpenBottom();
    EXPECT_TRUE(Shown(building, "Panel/Info/UpgradeButton/Required"));
    EXPECT_FALSE(Shown(building, "Panel/Info/UpgradeButton/Price"));
    EXPECT_EQ(TextOf(building, "Panel/Info/UpgradeButton/Required/Text"), "Level " + std::to_string(required));
    EXPECT_FALSE(ButtonOf(building, "Panel/Info/UpgradeButton")->IsInteractable()) << "whatever the resources";
}

TEST_F(BuildingWindowTest, SpendingOrEarningWhileOpenSwitchesTheButtonAtOnce) {
    Begin(WithBottom(2, 1, 0));
    OpenBottom();
    Aeon::Button* upgrade = ButtonOf(building, "Panel/Info/UpgradeButton");
    const double price = Levels()[2].price;
    EXPECT_FALSE(upgrade->IsInteractable());
    EXPECT_TRUE(Shown(building, "Panel/Info/UpgradeButton/Price/NoResources"));
    // No frame runs between these changes and the checks, so the button has to follow the
    // resources directly. From 0, earning price + 1 is enough; spending 2 leaves price - 1, which
    // is not.
    userData->AddResourcesWithoutExp.Execute(price + 1);
    EXPECT_TRUE(upgrade->IsInteractable());
    EXPECT_FALSE(Shown(building, "Panel/Info/UpgradeButton/Price/NoResources"));
    userData->SubtractResources.Execute(2.0);
    EXPECT_FALSE(upgrade->IsInteractable());
}

TEST_F(BuildingWindowTest, AClickAfterTheResourcesFellBelowThePriceBuysNothing) {
    Begin(WithBottom(2, 1, 0));
    const double price = Levels()[2].price;
    userData->AddResourcesWithoutExp.Execute(price);
    OpenBottom();
    ASSERT_TRUE(ButtonOf(building, "Panel/Info/UpgradeButton")->IsInteractable());
    // The resources go down in the same frame as the click, before the click is handled.
    userData->SubtractResources.Execute(1.0);
    const double before = Resources();
    // Calls the handler directly, since the button has already gone inactive with the spending.
    // What is tested is the handler's own check of the resources, behind the button's state.
    building->OnUpgradeButtonClick();
    EXPECT_EQ(Resources(), before);
    EXPECT_EQ(Bottom()->Level.Value(), 2);
    EXPECT_EQ(EventCount("BUILDING_UPDATE"), 0);
}

TEST_F(BuildingWindowTest, TheBackKeyClosesAndTheSameBuildingOpensAgain) {
    Begin(WithBottom(2, 1));
    Aeon::Testing::InputScript input(rt);
    OpenBottom();
    ASSERT_TRUE(IsCurrent(building));
    input.PressBack();
    // The back key is handled in a frame, unlike the direct calls on the window.
    rt.Frames(1);
    EXPECT_FALSE(IsCurrent(building));
    EXPECT_FALSE(Bottom()->InBuilding.Value()) << "so that the next tap opens the window again";
    // Closing must drop both the entity and its preview, so that nothing of the old building is
    // left for the next opening.
    EXPECT_EQ(building->Building(), nullptr);
    EXPECT_EQ(building->Preview(), nullptr);
    OpenBottom();
    EXPECT_TRUE(IsCurrent(building));

    ASSERT_TRUE(Press(building, "Panel/BackButton"));
    EXPECT_FALSE(IsCurrent(building));
    EXPECT_FALSE(Bottom()->InBuilding.Value());
    EXPECT_EQ(Count(Sounds::BuildingUnlocked), 0) << "closing without an advance plays no effect";
}

TEST_F(BuildingWindowTest, ThePreviewWearsTheSkinOfTheBuildingsStage) {
    Begin(WithBottom(7, 2));
    OpenBottom();
    UI::UIPreview* preview = building->Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->SkeletonView(), nullptr);
    const auto& skeleton = preview->SkeletonView()->Skeleton();
    // The skeleton wears a skin with a name of its own, so the name cannot tell the stage. The
    // test compares the number of attachments with those of the skin for stage 2 instead.
    EXPECT_EQ(skeleton.SkinName(), "new-skin");
    const auto* stage = skeleton.FindSkin("skins_upgrade_2");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(skeleton.CurrentSkin().Attachments().size(), stage->Attachments().size());
    EXPECT_EQ(Part(building, "Panel/PreviewBox/PreviewBack")->GetComponent<Aeon::Image>()->GetColor(),
              preview->BackColor());
    EXPECT_EQ(Part(building, "Panel/Description")->GetComponent<Aeon::Text>()->GetColor(), preview->TextColor());
}

} // namespace
} // namespace WindowsTesting
