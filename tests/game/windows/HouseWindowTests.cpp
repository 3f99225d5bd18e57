/*
 * Plays the house window, which shows one house and a row for each of its residents. LeftHouse
 * describes the saved world, Begin starts it, and OpenHouse raises the house's InHouse flag and
 * runs a frame. The rows buy and upgrade humans up to a cap set by the house level; once the
 * residents are at the cap the house can rise for free, which closes the window and opens the next
 * five levels. The last tests leave the tutorial running and check how it holds the closing back
 * and which buttons it is handed.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/windows/WindowsFixture.h"

namespace WindowsTesting {
namespace {

constexpr double Plenty = 1e15;
constexpr Civilizations Cro = Civilizations::CroMagnons;

// The human levels go by position: Upper, Center, Bottom. {5, 5, 4} fills all three, while {3}
// records only Upper and leaves the other two still to be bought. The list may hold three entries
// at most, the size of the types array.
SavedWorld LeftHouse(int houseLevel, std::vector<int> humanLevels, double resources = Plenty) {
    SavedWorld saved;
    saved.level = 12;
    saved.resources = resources;
    saved.houses = {{Cro, Houses::Left, houseLevel}};
    // Removes whatever humans a SavedWorld starts with, so that only those listed are owned.
    saved.humans.clear();
    const Humans types[3] = {Humans::Upper, Humans::Center, Humans::Bottom};
    for (size_t i = 0; i < humanLevels.size(); ++i)
        saved.humans.push_back({Cro, Houses::Left, types[i], humanLevels[i]});
    return saved;
}

class HouseWindowTest : public WindowsTest {
protected:
    HouseInfo* Left() { return House(Cro, Houses::Left); }
    HumanInfo* LeftHuman(Humans type) { return Human(Cro, Houses::Left, type); }
    void OpenHouse(HouseInfo* h) {
        h->InHouse.SetValue(true);
        rt.Frames(1);
    }
    // Builds a path such as "Panel/Rows/Row1/Level". The rows keep the order of LeftHouse: 0 is
    // Upper, 1 is Center and 2 is Bottom.
    static std::string Row(int i, const std::string& part) { return "Panel/Rows/Row" + std::to_string(i) + "/" + part; }
};

// What a human row shows of a human's level under each house level: five levels per house level.
struct CapCase {
    int houseLevel;
    // Counted from the human's first level, while the text counts within the current house level.
    int humanLevel;
    const char* text;
    // True once the human has used up the levels this house level allows; its upgrade button is
    // then off.
    bool ready;
};

class HumanCapTest : public HouseWindowTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(HumanCapTest, TheHouseLevelOpensFiveHumanLevels) {
    const CapCase c = GetParam();
    Begin(LeftHouse(c.houseLevel, {c.humanLevel}));
    OpenHouse(Left());
    ASSERT_TRUE(IsCurrent(house));
    UI::UIHuman* row = house->HumanRows()[0];
    ASSERT_EQ(row->Human(), LeftHuman(Humans::Upper));
    EXPECT_EQ(TextOf(house, Row(0, "Level")), c.text);
    EXPECT_EQ(row->ReadyForReset(), c.ready);
    EXPECT_EQ(Shown(house, Row(0, "Ready")), c.ready);
    // Resources cannot be the reason for an inactive button here, so only the cap decides.
    EXPECT_EQ(ButtonOf(house, Row(0, "UpgradeButton"))->IsInteractable(), !c.ready) << "with plenty of resources";
}

// The shown number is the human's level less five for each house level before the current one.
// Level 7 in a level 2 house gives 7 - 5 = 2, so "2/5"; level 15 in a level 3 house gives 15 - 10
// = 5, so "5/5" and ready.
INSTANTIATE_TEST_SUITE_P(Levels, HumanCapTest,
                         ::testing::Values(CapCase{1, 3, "3/5", false}, CapCase{1, 5, "5/5", true},
                                           CapCase{2, 7, "2/5", false}, CapCase{2, 10, "5/5", true},
                                           CapCase{3, 12, "2/5", false}, CapCase{3, 15, "5/5", true}));

TEST_F(HouseWindowTest, ARowBuysItsHumanAndThenPaysForEachLevelAtTheTablesPrice) {
    // Only Upper has a record, so the Center row starts out locked.
    Begin(LeftHouse(1, {3}));
    OpenHouse(Left());
    HumanInfo* center = LeftHuman(Humans::Center);
    ASSERT_FALSE(center->IsUnlocked.Value());
    // Here levels[0] is the price of buying the human, which puts it at level 1; levels[1] is then
    // the price of level 2.
    const auto& levels = center->Config()->LevelData();
    EXPECT_TRUE(Shown(house, Row(1, "Lock")));
    EXPECT_FALSE(Shown(house, Row(1, "Level")));
    EXPECT_EQ(TextOf(house, Row(1, "UpgradeButton/State")), "Unlock");
    EXPECT_EQ(TextOf(house, Row(1, "UpgradeButton/Price/Text")), App::FormatFloat(levels[0].price));

    double before = Resources();
    ASSERT_TRUE(Press(house, Row(1, "UpgradeButton")));
    EXPECT_EQ(Resources(), before - static_cast<double>(levels[0].price));
    EXPECT_TRUE(center->IsUnlocked.Value());
    EXPECT_EQ(center->Level.Value(), 1);
    EXPECT_FALSE(Shown(house, Row(1, "Lock")));
    EXPECT_EQ(TextOf(house, Row(1, "Level")), "1/5");
    EXPECT_EQ(TextOf(house, Row(1, "UpgradeButton/State")), "Upgrade");
    // The income shown is the multiplier of the level just bought times the civilization's base
    // income per enter.
    EXPECT_EQ(TextOf(house, Row(1, "Income")),
              App::FormatFloat(levels[0].resourcesMultiplier * Civ(Cro)->Config()->BaseIncomePerEnter()));
    EXPECT_EQ(EventCount("NEW_HUMAN"), 1);

    // Taken again, so that the second price is measured apart from the first.
    before = Resources();
    ASSERT_TRUE(Press(house, Row(1, "UpgradeButton")));
    EXPECT_EQ(Resources(), before - static_cast<double>(levels[1].price));
    EXPECT_EQ(center->Level.Value(), 2);
    EXPECT_EQ(TextOf(house, Row(1, "Level")), "2/5");
    EXPECT_EQ(EventCount("HUMAN_UPDATE"), 1);
    EXPECT_EQ(Count(Sounds::UpgradeButtonClick), 2);

    const nlohmann::json saved = Saved();
    // Without this flag the loop would pass silently if the human had no record at all. House type
    // 0 with human type 1 is the Center human of the Left house.
    bool found = false;
    for (const auto& h : saved["HumansRx"]) {
        if (h["HouseTypeRx"]["Value"] == 0 && h["HumanTypeRx"]["Value"] == 1) {
            found = true;
            EXPECT_EQ(h["LevelRx"]["Value"], 2);
        }
    }
    EXPECT_TRUE(found) << "the bought human has its record";
}

TEST_F(HouseWindowTest, AClickAfterTheResourcesFellBelowThePriceIsRefusedAndChargesNothing) {
    Begin(LeftHouse(1, {2}, 0));
    HumanInfo* upper = LeftHuman(Humans::Upper);
    const float price = upper->Config()->LevelData()[2].price;
    // Exactly the price, which must be enough: the button is active at equality, and taking away 1
    // puts the player just below.
    userData->AddResourcesWithoutExp.Execute(static_cast<double>(price));
    OpenHouse(Left());
    ASSERT_TRUE(ButtonOf(house, Row(0, "UpgradeButton"))->IsInteractable());
    userData->SubtractResources.Execute(1.0);
    // Cleared so that the error found below can only come from the click.
    rt.Logs().Clear();
    const double before = Resources();
    // Goes to the row's handler directly, as the player's click would if it arrived after the
    // spending. The refusal shows up as a logged error, and the level must not rise after it.
    house->HumanRows()[0]->OnUpgradeButtonClick();
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Error, "CAN'T SUBTRACT RESOURCES"));
    EXPECT_EQ(Resources(), before);
    EXPECT_EQ(upper->Level.Value(), 2) << "nothing is handed out for a refused payment";
    EXPECT_EQ(EventCount("HUMAN_UPDATE"), 0);
}

TEST_F(HouseWindowTest, HumansAtTheCapLetTheHouseRiseAFreeLevel) {
    Begin(LeftHouse(1, {5, 5, 4}));
    OpenHouse(Left());
    EXPECT_FALSE(Shown(house, "Panel/Top/Ready")) << "one human is below the cap";
    EXPECT_EQ(TextOf(house, "Panel/Top/Hint"), "Bring every resident to 5/5 to upgrade the house");
    EXPECT_TRUE(Shown(house, "Panel/Top/Stars/Star0"));
    EXPECT_FALSE(Shown(house, "Panel/Top/Stars/Star1"));
    // Takes the third human from 4 to 5. With that the last resident reaches the cap, and
    // CanUpgrade turns true with no frame in between.
    ASSERT_TRUE(Press(house, Row(2, "UpgradeButton")));
    ASSERT_TRUE(Left()->CanUpgrade.Value());
    EXPECT_TRUE(Shown(house, "Panel/Top/Ready"));
    // With this save out of the way, the stored house level checked further down has to come from
    // the rise itself.
    rt.Frames(2); // the human's purchase is saved

    const double before = Resources();
    ASSERT_TRUE(Press(house, "Panel/Top/Ready/UpgradeButton"));
    EXPECT_EQ(Resources(), before);
    EXPECT_EQ(Left()->Level.Value(), 2);
    // The residents stay at 5, but the cap has moved to 10, so the house is not ready to rise
    // again.
    EXPECT_FALSE(Left()->CanUpgrade.Value());
    EXPECT_FALSE(IsCurrent(house));
    EXPECT_FALSE(Left()->InHouse.Value());
    EXPECT_EQ(Count(Sounds::BuildingUnlocked), 1);
    EXPECT_EQ(EventCount("BUILDING_RESET"), 1) << "the house's own rise is reported";
    rt.Frames(1);
    EXPECT_EQ(Stored()["HousesRx"][0]["LevelRx"]["Value"], 2) << "kept at once, with nothing spent";

    OpenHouse(Left());
    // Level 5 in a level 2 house reads 5 - 5 = 0.
    EXPECT_EQ(TextOf(house, Row(0, "Level")), "0/5");
    EXPECT_TRUE(ButtonOf(house, Row(0, "UpgradeButton"))->IsInteractable()) << "the next five levels are open";
    EXPECT_TRUE(Shown(house, "Panel/Top/Stars/Star1"));
    // As the worn skin is a combined one, its number of attachments is compared with the skin for
    // level 2.
    EXPECT_EQ(house->Preview()->SkeletonView()->Skeleton().CurrentSkin().Attachments().size(),
              house->Preview()->SkeletonView()->Skeleton().FindSkin("skins_upgrade_2")->Attachments().size());
}

TEST_F(HouseWindowTest, AHumanAtItsLastLevelShowsMaxLevelWithoutAPriceToPay) {
    // Upper is at the end of its table and Center is below it, both without resources. The two
    // rows tell "nothing left to buy" apart from "cannot pay".
    Begin(LeftHouse(3, {15, 12}, 0));
    OpenHouse(Left());
    // Guards the setup: with a longer table, level 15 would no longer be the last and the texts
    // below would not apply.
    ASSERT_GE(LeftHuman(Humans::Upper)->Level.Value(),
              static_cast<int>(LeftHuman(Humans::Upper)->Config()->LevelData().size()));
    EXPECT_EQ(TextOf(house, Row(0, "UpgradeButton/State")), "Max level");
    EXPECT_FALSE(Shown(house, Row(0, "UpgradeButton/Price"))) << "no pearl and no price under it";
    EXPECT_FALSE(Shown(house, Row(0, "UpgradeButton/NoResources"))) << "nothing is missing for what cannot be bought";
    EXPECT_FALSE(ButtonOf(house, Row(0, "UpgradeButton"))->IsInteractable());
    // The row below its last level, without the resources for it, reads as before.
    EXPECT_EQ(TextOf(house, Row(1, "UpgradeButton/State")), "Upgrade");
    EXPECT_TRUE(Shown(house, Row(1, "UpgradeButton/Price")));
    EXPECT_TRUE(Shown(house, Row(1, "UpgradeButton/NoResources")));
    EXPECT_EQ(TextOf(house, "Panel/Top/Hint"), "The house has reached its highest level")
        << "the house itself has no level left to ask its residents for";
}

TEST_F(HouseWindowTest, TheHousesOfACivilizationShareOnePreviewAndTheRowsLetGoOnClose) {
    SavedWorld saved = LeftHouse(1, {1});
    saved.houses.push_back({Cro, Houses::Center, 2});
    Begin(saved);
    OpenHouse(House(Cro, Houses::Center));
    ASSERT_TRUE(IsCurrent(house));
    ASSERT_NE(house->Preview(), nullptr);
    // The skeleton is named after the civilization, not the house, so the Center house here and
    // the Left one below give the same name.
    EXPECT_EQ(house->Preview()->SkeletonView()->Skeleton().Data().Name(), "house_CroMagnons");
    ASSERT_TRUE(Press(house, "Panel/BackButton"));
    EXPECT_FALSE(IsCurrent(house));
    // A row that kept its human after closing would still be tied to the house shown before.
    for (UI::UIHuman* row : house->HumanRows())
        EXPECT_EQ(row->Human(), nullptr);
    EXPECT_FALSE(House(Cro, Houses::Center)->InHouse.Value());

    Aeon::Testing::InputScript input(rt);
    OpenHouse(Left());
    ASSERT_TRUE(IsCurrent(house));
    EXPECT_EQ(house->Preview()->SkeletonView()->Skeleton().Data().Name(), "house_CroMagnons");
    input.PressBack();
    rt.Frames(1);
    EXPECT_FALSE(IsCurrent(house));
    EXPECT_FALSE(Left()->InHouse.Value());
    OpenHouse(Left());
    EXPECT_TRUE(IsCurrent(house)) << "the back key lets the house open its window again";
}

TEST_F(HouseWindowTest, DuringTheTutorialTheBackButtonWaitsForItsStage) {
    // The second argument leaves the tutorial unfinished, which the assertion below confirms.
    Begin(LeftHouse(1, {1}), false);
    ASSERT_FALSE(tutorial->IsCompleted.Value());
    ASSERT_NE(tutorial->CurrentStageNumber.Value(), 8);
    OpenHouse(Left());
    ASSERT_TRUE(IsCurrent(house));
    // The press itself goes through; it is the window that declines to close.
    ASSERT_TRUE(Press(house, "Panel/BackButton"));
    EXPECT_TRUE(IsCurrent(house)) << "the back button is locked until its stage";
    EXPECT_TRUE(Left()->InHouse.Value());
    // So is the back key: the house opens only in the stage before, so a window closed now could not come back.
    Aeon::Testing::InputScript input(rt);
    input.PressBack();
    rt.Frames(1);
    EXPECT_TRUE(IsCurrent(house)) << "the back key waits for the tutorial as well";
    EXPECT_TRUE(Left()->InHouse.Value());
    // In its stage the back button closes the window, and the house lets go of it.
    for (int stage = tutorial->CurrentStageNumber.Value(); stage < 8; ++stage)
        tutorial->StageCompleted.Execute(stage);
    ASSERT_EQ(tutorial->CurrentStageNumber.Value(), 8);
    ASSERT_TRUE(Press(house, "Panel/BackButton"));
    EXPECT_FALSE(IsCurrent(house));
    EXPECT_FALSE(Left()->InHouse.Value());
}

TEST_F(HouseWindowTest, DuringTheTutorialTheWindowHandsItsButtonsToTheNextStages) {
    Begin(LeftHouse(1, {1}), false);
    std::vector<TutorialStageInitData> begun;
    // Declared after the list, so it is destroyed first and the subscription does not outlive the
    // list it writes to.
    Aeon::Rx::CompositeDisposable listening;
    listening.Add(tutorial->BeginStage.Subscribe([&](const TutorialStageInitData& d) { begun.push_back(d); }));
    OpenHouse(Left());
    // Gives the object of the first announcement for a stage that carries one, or null if there
    // was none. Announcements without an object are passed over.
    auto targetOf = [&](int stage) -> Aeon::SceneObject* {
        for (const auto& d : begun) {
            if (d.StageNumber == stage && d.StageObject) return d.StageObject;
        }
        return nullptr;
    };
    // Asking for the stage after 6 makes the window announce stage 7 with its own button, and
    // asking after 7 does the same for stage 8.
    tutorial->BeginNextStage.Execute(6);
    EXPECT_EQ(targetOf(7), Part(house, Row(0, "UpgradeButton"))) << "the bought human's button";
    int sevens = 0;
    for (const auto& d : begun)
        sevens += d.StageNumber == 7 && d.StageObject;
    EXPECT_EQ(sevens, 1) << "the rows of humans not bought take no part";
    tutorial->BeginNextStage.Execute(7);
    EXPECT_EQ(targetOf(8), Part(house, "Panel/BackButton"));
}

} // namespace
} // namespace WindowsTesting
