// The world's views through the real game scene: lock panels and the purchases they make, the taps that open
// the windows, stage skins and badges, the civilization unlock, the ruler figure and the tappable animals.
#include <algorithm>
#include <functional>

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/UIManagerX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/components/BuildingView.h"
#include "game/components/CivilizationRuler.h"
#include "game/components/CivilizationView.h"
#include "game/components/Creature.h"
#include "game/components/HouseView.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CSound.h"
#include "game/ui/CUIBuilding.h"
#include "game/ui/UIBuilding.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/engine/TestScreen.h"

namespace WorldTesting {
namespace {

using Aeon::LogLevel;
using Components::BuildingView;
using Components::CivilizationView;
using Components::EntityView;
using Components::HouseView;
constexpr auto Cro = Civilizations::CroMagnons;
constexpr auto Vik = Civilizations::Vikings;

// The world with a screen: the camera's view decides what is on screen (and so what answers taps), and taps go
// through the input queue to whatever is drawn under them.
class ViewTest : public WorldTest {
protected:
    // A saved game without walking humans, so that no delivery changes the resources between two lines.
    static SavedWorld Quiet(int level, double resources) {
        // Starts from the default save and keeps its first civilization and house. Only the humans
        // are taken out, because each of their trips would add resources.
        SavedWorld saved;
        saved.level = level;
        saved.resources = resources;
        saved.humans.clear();
        return saved;
    }
    // Starts the game and waits until the main screen's cover has faded and lets taps through to the world.
    void Begin(const SavedWorld& saved) {
        Start(saved);
        // A tap made before this wait would meet the cover and not reach the world. Tests that
        // need no taps, or that look at the first animation, call Start directly.
        rt.Step(1.1);
    }
    // Empties the purse first and then adds, so the result does not depend on what was there. The
    // level tests rely on the player level staying put, hence the command that gives no
    // experience.
    void SetResources(double amount) {
        userData->SubtractResources.Execute(userData->AllResourcesAmount.Value());
        userData->AddResourcesWithoutExp.Execute(amount);
    }
    static Aeon::Vec2 CentreOf(Aeon::SceneObject& o) { return Aeon::Testing::TestScreen::CentreOf(o); }
    void Tap(Aeon::SceneObject& o) { screen.Tap(o); }
    // The overloads pick the view type by the kind of entity. The result is null if the entity's
    // view is of another type.
    BuildingView* ViewOf(BuildingInfo* b) { return dynamic_cast<BuildingView*>(b->View()); }
    HouseView* ViewOf(HouseInfo* h) { return dynamic_cast<HouseView*>(h->View()); }
    CivilizationView* ViewOf(CivilizationInfo* c) { return dynamic_cast<CivilizationView*>(c->View()); }
    // A null object counts as not shown, so a check for hidden also passes when the object is
    // absent. Assert the pointer first where the difference matters.
    static bool Shown(Aeon::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    static bool Shown(Aeon::Component* c) { return c && c->GameObject().ActiveInHierarchy(); }
    // Missing text turns into a visible placeholder, so a comparison fails with a readable
    // message.
    static std::string TextOf(Aeon::Text* t) { return t ? t->GetText() : "<none>"; }

    // Built on the runtime of the base fixture, which is complete before this member is
    // constructed.
    Aeon::Testing::TestScreen screen{rt};
};

// The lock panel at the edge of the price, for a building and a house: a tenth short, nothing can be bought and
// the marker says so; at the price the button takes taps and the panel calls for attention.
struct PriceEdge {
    const char* name;
    bool building;
    // The amount missing from the price: 0.1 is a tenth short, 0 is exactly enough.
    double belowBy;
    bool affordable;
};

class LockPanelEdgeTest : public ViewTest, public ::testing::WithParamInterface<PriceEdge> {};

// Sets the resources just below or exactly at the price and reads the panel at once, without a
// frame. The checks go through the EntityView base, so buildings and houses share them.
TEST_P(LockPanelEdgeTest, TheButtonTheMarkerAndTheCallForAttentionFollowThePrice) {
    const PriceEdge& edge = GetParam();
    // Player level 2 is the level both panels ask for, so the level never holds the purchase back
    // and only the price decides.
    Begin(Quiet(2, 0));
    EntityView* view = nullptr;
    float price = 0;
    if (edge.building) {
        BuildingInfo* b = Building(Cro, Buildings::Bottom);
        view = ViewOf(b);
        // The first level's price is the purchase price. Buying leads from level 0, locked, to
        // level 1.
        price = b->Config()->LevelData()[0].price;
    } else {
        HouseInfo* h = House(Cro, Houses::Center);
        view = ViewOf(h);
        price = h->Config()->LevelData()[0].price;
    }
    ASSERT_NE(view, nullptr);
    SetResources(price - edge.belowBy);
    EXPECT_EQ(TextOf(view->UnlockPriceText()), App::FormatFloat(price));
    EXPECT_EQ(TextOf(view->RequiredLevelText()), "Level 2");
    EXPECT_TRUE(Shown(view->UnlockButton())) << "the player level allows the purchase";
    EXPECT_FALSE(Shown(view->LockedStateMarker()));
    // The button stays visible without enough resources and only stops taking taps. Below the
    // required level, as the next test shows, it is hidden altogether.
    EXPECT_EQ(view->UnlockButton()->Interactable(), edge.affordable);
    EXPECT_EQ(Shown(view->NoResourcesMarker()), !edge.affordable);
    EXPECT_EQ(view->Available(), edge.affordable);
}

INSTANTIATE_TEST_SUITE_P(Edges, LockPanelEdgeTest,
                         ::testing::Values(PriceEdge{"BuildingATenthShort", true, 0.1, false},
                                           PriceEdge{"BuildingAtThePrice", true, 0, true},
                                           PriceEdge{"HouseATenthShort", false, 0.1, false},
                                           PriceEdge{"HouseAtThePrice", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse of the price test: there is plenty of money and the level is one too low. Raising
// the level swaps the marker for the button without waiting for a frame.
TEST_F(ViewTest, BelowTheRequiredLevelOnlyTheLevelMarkerShows) {
    Begin(Quiet(1, 1e6));
    BuildingView* view = ViewOf(Building(Cro, Buildings::Bottom));
    EXPECT_TRUE(Shown(view->LockedStateMarker()));
    EXPECT_FALSE(Shown(view->UnlockButton()));
    EXPECT_FALSE(Shown(view->NoResourcesMarker())) << "rich enough: only the level holds the purchase back";
    userData->DevIncreaseLevel.Execute(1);
    EXPECT_FALSE(Shown(view->LockedStateMarker()));
    EXPECT_TRUE(Shown(view->UnlockButton()));
}

// Follows one purchase from the tap through the resources, the view, the sound and the effect to
// the saved record.
TEST_F(ViewTest, TappingTheUnlockButtonBuysTheBuildingForItsPrice) {
    Begin(Quiet(2, 100));
    BuildingInfo* b = Building(Cro, Buildings::Bottom);
    BuildingView* view = ViewOf(b);
    std::vector<Sounds> sounds;
    auto listen =
        App::Managers.Resolve<CSound>()->PlaySoundOnce.Subscribe([&](const Sounds& s) { sounds.push_back(s); });
    const float price = b->Config()->LevelData()[0].price;

    Tap(view->UnlockButton()->GameObject());

    EXPECT_TRUE(b->IsUnlocked.Value());
    // The player starts with 100 and has no walking humans, so the price is the only thing that
    // changes the total.
    EXPECT_NEAR(Resources(), 100 - price, TenthRounding);
    EXPECT_EQ(b->Level.Value(), 1);
    // A newly bought building is at stage 1, and the skin's number is the stage.
    EXPECT_EQ(view->ShownSkin(), "skins_upgrade_1");
    EXPECT_TRUE(Shown(view->SkeletonView()));
    EXPECT_FALSE(Shown(view->LockedHolder()));
    EXPECT_FALSE(Shown(view->UnlockButton()));
    EXPECT_TRUE(Shown(view->BuildingButton()));
    // Counts this one sound, since the tap may play others as well.
    EXPECT_TRUE(std::count(sounds.begin(), sounds.end(), Sounds::BuildingBought) == 1);
    ASSERT_NE(view->UpgradeEffect(), nullptr);
    EXPECT_TRUE(Shown(view->UpgradeEffect())) << "the purchase plays the upgrade effect";
    // The small extra time takes the clock past the end of the effect, so the check does not fall
    // on its last frame.
    rt.Step(view->UpgradeEffect()->Duration() + 0.05);
    EXPECT_FALSE(Shown(view->UpgradeEffect())) << "and hides it after its main duration";
    const auto saved = Saved();
    ASSERT_EQ(saved["BuildingsRx"].size(), 1u);
    EXPECT_EQ(saved["BuildingsRx"][0]["LevelRx"]["Value"], 1);
}

// A player taps the lock panel, not only its small unlock button: a tap on the panel away from the button buys as
// the button does, and only when the button would.
enum class LockedKind { Building, House, Civilization };

class LockPanelTapTest : public ViewTest, public ::testing::WithParamInterface<LockedKind> {};

// Taps the same point of the panel three times: below the required level, a tenth short of the
// price, and with enough of both. Only the last tap may buy, and it must charge once.
TEST_P(LockPanelTapTest, ATapAnywhereOnThePanelBuysAsItsUnlockButtonDoes) {
    EntityView* view = nullptr;
    Aeon::SceneObject* panel = nullptr;
    float price = 0;
    int level = 0;
    // Building, house and civilization have different types, so the check is wrapped in a function
    // that each case fills in.
    std::function<bool()> bought;
    // Level 1 and no resources, so both the level and the price can be missing before the test
    // provides them.
    SavedWorld saved = Quiet(1, 0);
    // The camera on the civilization whose panel is tapped: only a civilization in view shows its interface.
    saved.lastOpenedCiv = GetParam() == LockedKind::Civilization ? 2 : 1;
    // Each case starts the game first, because views and prices are read from the running scene.
    // It then provides the panel, the price, the level needed and the purchase check.
    switch (GetParam()) {
    case LockedKind::Building:
        Begin(saved);
        view = ViewOf(Building(Cro, Buildings::Bottom));
        panel = ViewOf(Building(Cro, Buildings::Bottom))->LockedHolder();
        price = Building(Cro, Buildings::Bottom)->Config()->LevelData()[0].price;
        level = Building(Cro, Buildings::Bottom)->Config()->LevelData()[0].requiredLevelForUnlock;
        bought = [this] { return Building(Cro, Buildings::Bottom)->IsUnlocked.Value(); };
        break;
    case LockedKind::House:
        Begin(saved);
        view = ViewOf(House(Cro, Houses::Center));
        panel = ViewOf(House(Cro, Houses::Center))->LockedHolder();
        price = House(Cro, Houses::Center)->Config()->LevelData()[0].price;
        level = House(Cro, Houses::Center)->Config()->LevelData()[0].requiredLevelForUnlock;
        bought = [this] { return House(Cro, Houses::Center)->IsUnlocked.Value(); };
        break;
    case LockedKind::Civilization:
        Begin(saved);
        view = ViewOf(Civ(Vik));
        // A civilization names its parts differently: its panel is LockedPanel, its price the
        // UnlockCost, and its level the requiredLevel of the first entry.
        panel = ViewOf(Civ(Vik))->LockedPanel();
        price = Civ(Vik)->Config()->UnlockCost();
        level = Civ(Vik)->Config()->LevelData()[0].requiredLevel;
        bought = [this] { return Civ(Vik)->IsUnlocked.Value(); };
        break;
    }
    ASSERT_NE(view, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown(panel));
    auto* panelRect = dynamic_cast<Aeon::RectTransform*>(&panel->GetTransform());
    auto* buttonRect = dynamic_cast<Aeon::RectTransform*>(&view->UnlockButton()->GetTransform());
    ASSERT_TRUE(panelRect && buttonRect);
    // A point on the left of the panel, well away from its button on the right.
    const Aeon::RectF r = panelRect->ScreenRect();
    // A fifth of the way across and half way down. A panel 300 wide that begins at x = 100 is
    // tapped at x = 160.
    const Aeon::Vec2 onPanel{r.x + r.w * 0.2f, r.y + r.h * 0.5f};
    const Aeon::RectF b = buttonRect->ScreenRect();
    // If a layout change moved the button under this point, the taps would hit the button and
    // prove nothing about the panel.
    ASSERT_FALSE(onPanel.x >= b.x && onPanel.x <= b.x + b.w && onPanel.y >= b.y && onPanel.y <= b.y + b.h);

    // Below the level the panel asks for, and then a tenth short of its price: the tap buys nothing.
    SetResources(price + 50);
    // A kind that is open from level 1 has no state below its level, so this part is skipped for
    // it.
    if (level > 1) {
        screen.Input().Tap(onPanel);
        rt.Frames(2);
        EXPECT_FALSE(bought()) << "below level " << level;
        EXPECT_NEAR(Resources(), price + 50, TenthRounding);
        // The player is at level 1, so adding level - 1 reaches exactly the level required.
        userData->DevIncreaseLevel.Execute(level - 1);
    }
    SetResources(price - 0.1);
    screen.Input().Tap(onPanel);
    rt.Frames(2);
    EXPECT_FALSE(bought()) << "a tenth short";
    EXPECT_NEAR(Resources(), price - 0.1, TenthRounding);
    // The purchase code logs this word when it turns a purchase down, as a later test shows. Its
    // absence means that the panel did not even try.
    EXPECT_FALSE(rt.Logs().Contains(LogLevel::Warning, "refused")) << "the panel holds back what the button would";

    SetResources(price + 50);
    screen.Input().Tap(onPanel);
    rt.Frames(2);
    EXPECT_TRUE(bought());
    // The 50 above the price must remain. A second charge for the same tap would leave less.
    EXPECT_NEAR(Resources(), 50, TenthRounding) << "charged the price once";
    EXPECT_FALSE(Shown(panel));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockPanelTapTest,
                         ::testing::Values(LockedKind::Building, LockedKind::House, LockedKind::Civilization),
                         [](const auto& info) {
                             switch (info.param) {
                             case LockedKind::Building:
                                 return std::string("Building");
                             case LockedKind::House:
                                 return std::string("House");
                             case LockedKind::Civilization:
                                 return std::string("Civilization");
                             }
                             // Reached for no listed kind. It gives the lambda a return value on
                             // every path.
                             return std::string();
                         });

// Tests two lines of defence: the button goes dead when the resources drop, and the purchase
// itself checks the price again if the button is pressed anyway.
TEST_F(ViewTest, APurchaseRefusedWhenTheResourcesFellBelowThePriceChargesNothing) {
    Begin(Quiet(2, 0));
    HouseInfo* h = House(Cro, Houses::Center);
    HouseView* view = ViewOf(h);
    const float price = h->Config()->LevelData()[0].price;
    SetResources(price);
    ASSERT_TRUE(view->UnlockButton()->Interactable()) << "the frame that enabled the button";

    // Before the click lands the resources drop: the button follows at once and ignores the tap.
    SetResources(price - 1);
    // No frame runs between the drop and the tap, so the button has to react to the change of the
    // resources itself.
    Tap(view->UnlockButton()->GameObject());
    EXPECT_FALSE(h->IsUnlocked.Value());
    EXPECT_NEAR(Resources(), price - 1, TenthRounding);

    // Even a button that still takes the click buys nothing the player cannot pay for.
    view->UnlockButton()->SetInteractable(true);
    view->UnlockButton()->Press();
    EXPECT_FALSE(h->IsUnlocked.Value());
    EXPECT_NEAR(Resources(), price - 1, TenthRounding);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "refused"));
    // The purchase must be turned down before anything is subtracted. This error would mean that
    // the subtraction was tried and failed there.
    EXPECT_FALSE(rt.Logs().Contains(LogLevel::Error, "CAN'T SUBTRACT RESOURCES"));
}

// The flag InBuilding is set by the tap and must be cleared again on both ways out: when the
// window closes, and at once when there is no window to close.
TEST_F(ViewTest, ATappedBuildingOpensTheBuildingWindowOrClearsItsFlagWithoutOne) {
    SavedWorld saved = Quiet(2, 0);
    // Saved at level 2, so the building is already bought and its button, not the lock panel,
    // takes the tap.
    saved.buildings.push_back({Cro, Buildings::Bottom, 2});
    Begin(saved);
    BuildingInfo* b = Building(Cro, Buildings::Bottom);
    Aeon::SceneObject& button = ViewOf(b)->BuildingButton()->GameObject();
    auto& windows = Orvane::Common::Modules::UI::UIManagerX::Windows;
    auto* manager = rt.Engine().ActiveScene()->FindObjectOfType<Orvane::Common::Modules::UI::UIManagerX>();
    ASSERT_NE(manager, nullptr);
    auto* buildingWindow = manager->Window<UI::UIBuilding>();
    ASSERT_NE(buildingWindow, nullptr);

    Tap(button);
    EXPECT_TRUE(b->InBuilding.Value()) << "the window clears it when it closes";
    EXPECT_EQ(buildingWindow->Building(), b);
    // Closed through the window's contract, which is also how the view finds the window to open.
    windows.Resolve<UI::CUIBuilding>()->Close.Execute();
    EXPECT_FALSE(b->InBuilding.Value());

    // A build without the building window: the flag is cleared at once, so that the next tap still gets through.
    buildingWindow->GameObject().SetActive(false);
    ASSERT_EQ(windows.Resolve<UI::CUIBuilding>(), nullptr);
    Tap(button);
    EXPECT_FALSE(b->InBuilding.Value()) << "with nothing to open, the next tap must still get through";
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "no building window"));
}

TEST_F(ViewTest, DuringTheTutorialTheTownHallAndTheHouseOpenNothing) {
    Begin(Quiet(1, 0)); // a first start: the tutorial runs
    ASSERT_FALSE(tutorial->IsCompleted.Value());
    // Stage 6 is the one in which the house may be opened, so the test must not run in it.
    ASSERT_NE(tutorial->CurrentStageNumber.Value(), 6);
    CivilizationInfo* civ = Civ(Cro);
    HouseInfo* house = House(Cro, Houses::Left);
    // Press skips the hit test and the cover, so the refusal has to come from the views' own
    // handlers.
    ViewOf(civ)->TownHallButton()->Press();
    ViewOf(house)->HouseButton()->Press();
    EXPECT_FALSE(civ->InTownHall.Value());
    EXPECT_FALSE(house->InHouse.Value());
}

// The skin of each stage a building reaches: bought, and after the stage advances at levels 5, 10 and 15 and at
// the last level. Each change plays "upgrade" once and then idles.
struct StageSkin {
    int level;
    int prestige;
};

class StageSkinTest : public ViewTest, public ::testing::WithParamInterface<StageSkin> {};

// Checks the skin, then catches the animation right after the start and looks again once it must
// have ended.
TEST_P(StageSkinTest, TheSkinFollowsTheStageAndTheUpgradeAnimationPlaysOnce) {
    SavedWorld saved = Quiet(40, 0);
    saved.buildings.push_back({Cro, Buildings::Center, GetParam().level, GetParam().prestige});
    // Start is used and not Begin: Begin lets 1.1 s pass, and the 0.6 s upgrade animation would be
    // over before it could be seen.
    Start(saved);
    rt.Frames(3); // the camera has seen the building: its skeleton animates
    BuildingView* view = ViewOf(Building(Cro, Buildings::Center));
    EXPECT_EQ(view->ShownSkin(), "skins_upgrade_" + std::to_string(GetParam().prestige));
    Aeon::Skeletal::SkeletonAnimation* skeleton = view->SkeletonView();
    auto* current = skeleton->AnimationState().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    // The name is copied before the step, because the track moves on to another animation and the
    // old entry may be gone by then.
    const std::string first = current->AnimationName();
    rt.Step(1.0); // the upgrade animation lasts 0.6 s
    EXPECT_EQ(first, "upgrade");
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->AnimationName(), "idle") << "no \"default\": idle";
    // The idle must loop, or the building would stand still after one round.
    EXPECT_TRUE(skeleton->AnimationState().GetCurrent(0)->Loop());
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSkinTest,
                         ::testing::Values(StageSkin{1, 1}, StageSkin{5, 2}, StageSkin{10, 3}, StageSkin{15, 4},
                                           StageSkin{20, 5}));

// The skins end at 5, so a stage of 9 must show the fifth one and not look for a skin that is
// missing.
TEST_F(ViewTest, AStageBeyondTheLastSkinKeepsTheLastOne) {
    SavedWorld saved = Quiet(40, 0);
    saved.buildings.push_back({Cro, Buildings::Center, 3});
    Begin(saved);
    BuildingInfo* b = Building(Cro, Buildings::Center);
    b->Prestige.SetValue(9);
    EXPECT_EQ(ViewOf(b)->ShownSkin(), "skins_upgrade_5");
}

// Compares two buildings at level 5 that differ only in place and stage. At stage 1 the advance is
// due and needs no money, while at stage 2 the badge depends on the price of the next level.
TEST_F(ViewTest, TheBuildingBadgeMarksADueStageWhateverTheResourcesAndOtherwiseTheNextLevel) {
    SavedWorld saved = Quiet(40, 0);
    saved.buildings.push_back({Cro, Buildings::Bottom, 5, 1});
    saved.buildings.push_back({Cro, Buildings::Upper, 5, 2});
    Begin(saved);
    Components::Reminder* due = ViewOf(Building(Cro, Buildings::Bottom))->Badge();
    BuildingInfo* upper = Building(Cro, Buildings::Upper);
    Components::Reminder* next = ViewOf(upper)->Badge();
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->IsShown()) << "level 5 at the first stage: the stage advance is due";
    EXPECT_EQ(due->Count(), 1);
    const Aeon::Vec2 dueAt = dynamic_cast<Aeon::RectTransform&>(due->GetTransform()).AnchoredPosition();

    // Index 5 is the entry for level 6, the one a building at level 5 buys next.
    const float price = upper->Config()->LevelData()[5].price;
    EXPECT_FALSE(next->IsShown()) << "past that stage the badge waits for the price of level 6";
    SetResources(price - 0.1);
    // A tenth short is still not enough, and the exact price is, the same edge as on the lock
    // panel.
    EXPECT_FALSE(next->IsShown());
    SetResources(price);
    EXPECT_TRUE(next->IsShown());
    EXPECT_EQ(next->Count(), 1);
    const Aeon::Vec2 nextAt = dynamic_cast<Aeon::RectTransform&>(next->GetTransform()).AnchoredPosition();
    EXPECT_GT(nextAt.y, dueAt.y) << "the badge sits at its stage's place, higher for the taller stage";
    // The resources still cover the old price, so only the end of the table can hide the badge
    // here. It also keeps the code from reading a price past the last entry.
    upper->Level.SetValue(static_cast<int>(upper->Config()->LevelData().size()));
    EXPECT_FALSE(next->IsShown()) << "nothing after the last level";
}

// The town hall's badge reads the civilization's own table: past a stage it waits for the next level's price and
// for the player level that level needs (the civilization's unlock level); a due stage shows it whatever the rest.
TEST_F(ViewTest, TheTownHallBadgeWaitsForThePriceAndThePlayerLevelUnlessAStageIsDue) {
    SavedWorld saved = Quiet(1, 0);
    saved.civilizations.push_back({Vik, 5, 2});
    saved.lastOpenedCiv = 2; // the camera on the Vikings: only a civilization on the screen shows its interface
    Begin(saved);
    CivilizationInfo* vikings = Civ(Vik);
    Components::Reminder* badge = ViewOf(vikings)->Badge();
    ASSERT_NE(badge, nullptr);
    // Index 5 is level 6, the next one for a civilization saved at level 5.
    const float price = vikings->Config()->LevelData()[5].price;
    const int unlockLevel = Table(Vik).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationUnlockLevel;
    ASSERT_GT(unlockLevel, 1);
    // Every level check below rests on the next level needing exactly this player level, so the
    // table is tested for it first.
    ASSERT_EQ(vikings->Config()->LevelData()[5].requiredLevel, unlockLevel);

    SetResources(price);
    // The player is still at level 1. Enough money alone must not show the badge.
    EXPECT_FALSE(badge->IsShown()) << "the price is there but the player level is not";
    userData->DevIncreaseLevel.Execute(unlockLevel - 1);
    // Set again so that the check does not depend on what the level-up may have done to the
    // resources.
    SetResources(price);
    EXPECT_TRUE(badge->IsShown()) << "price and player level both there";
    SetResources(price - 0.1);
    EXPECT_FALSE(badge->IsShown());
    // Going back to stage 1 makes the advance due again. The badge returns although the resources
    // are still a tenth short.
    vikings->Prestige.SetValue(1);
    EXPECT_TRUE(badge->IsShown()) << "level 5 at the first stage: the stage advance is due";
    EXPECT_EQ(badge->Count(), 1);
}

// Sets the house's values directly and so tests the badge alone: first the number of humans ready,
// then the house's own upgrade, and nothing once the house is complete.
TEST_F(ViewTest, TheHouseBadgeCountsTheHumansReadyAndGoesWhenTheHouseIsComplete) {
    SavedWorld saved = Quiet(40, 0);
    Begin(saved);
    HouseInfo* house = House(Cro, Houses::Left);
    Components::Reminder* badge = ViewOf(house)->Badge();
    ASSERT_NE(badge, nullptr);
    house->HumanCountReadyForUpgrade.SetValue(2);
    EXPECT_TRUE(badge->IsShown());
    EXPECT_EQ(badge->Count(), 2);
    // Set before the count drops to zero, so the badge has a reason to stay when the humans no
    // longer give one.
    house->CanUpgrade.SetValue(true);
    house->HumanCountReadyForUpgrade.SetValue(0);
    EXPECT_TRUE(badge->IsShown()) << "all humans at the cap: the house upgrade is due";
    // With no human left to count, the due house upgrade counts as one.
    EXPECT_EQ(badge->Count(), 1);
    house->FullUpgraded.SetValue(true);
    EXPECT_FALSE(badge->IsShown());
    // FullUpgraded outranks the count, so even three humans reported as ready must not bring the
    // badge back.
    house->HumanCountReadyForUpgrade.SetValue(3);
    EXPECT_FALSE(badge->IsShown()) << "a complete house shows nothing more";
}

TEST_F(ViewTest, ALockedCivilizationShowsItsPanelAndNothingOfItsTownHall) {
    Begin(Quiet(1, 0));
    CivilizationView* view = ViewOf(Civ(Vik));
    EXPECT_TRUE(Shown(view->LockedPanel()));
    EXPECT_FALSE(Shown(view->SkeletonView())) << "a locked civilization's town hall is not drawn";
    EXPECT_FALSE(Shown(view->TownHallButton()));
    // The town hall's interface is made invisible and is also closed to input, since an alpha of
    // zero alone would not stop taps.
    EXPECT_EQ(view->CivilizationCanvasGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(view->CivilizationCanvasGroup()->Interactable());
    EXPECT_EQ(TextOf(view->NameText()), "Vikings");
    // The panel's price is the civilization's unlock cost, formatted by the same function that the
    // game's texts use.
    EXPECT_EQ(TextOf(view->UnlockPriceText()), App::FormatFloat(Civ(Vik)->Config()->UnlockCost()));
    EXPECT_EQ(TextOf(view->RequiredLevelText()),
              "Level " + std::to_string(Table(Vik).LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationUnlockLevel));
}

// Buys the Vikings during a running bonus. Payment, unlock and last opened civilization must take
// effect at once, and only the change of the higher civilization has to wait for the bonus to end.
TEST_F(ViewTest, ACivilizationUnlockedWhileTheRulerRunsBecomesTheHigherOneOnlyWhenTheRulerEnds) {
    // Player level 6 must be enough for the Vikings, or the tap below could not buy them.
    SavedWorld saved = Quiet(6, 0);
    saved.lastOpenedCiv = 2; // the camera looks at the Vikings
    Begin(saved);
    CivilizationInfo* vikings = Civ(Vik);
    CivilizationView* view = ViewOf(vikings);
    const float cost = vikings->Config()->UnlockCost();
    SetResources(cost + 50);
    auto bonuses = App::Managers.Resolve<CBonuses>();
    ASSERT_NE(bonuses, nullptr);
    // The bonus is marked in two places, the list of bonuses and the ruler itself. Both are set
    // here and both are cleared below.
    bonuses->ActiveBonus.SetValue(Bonuses::Ruler);
    ruler->IsActive.SetValue(true);
    auto* vikingRuler = vikings->GetComponent<Components::CivilizationRuler>();
    auto* aztecRuler = Civ(Civilizations::Aztecs)->GetComponent<Components::CivilizationRuler>();
    EXPECT_FALSE(vikingRuler->IsShown()) << "no ruler in a locked civilization";
    EXPECT_TRUE(Civ(Cro)->GetComponent<Components::CivilizationRuler>()->IsShown());
    // Remembered before the purchase, because it must still be the value after it.
    CivilizationInfo* before = game->HigherCivilization.Value();

    Tap(view->UnlockButton()->GameObject());
    rt.Frames(2);

    EXPECT_TRUE(vikings->IsUnlocked.Value());
    EXPECT_NEAR(Resources(), 50, TenthRounding) << "charged the unlock cost at once";
    // The save already names the Vikings as last opened, by order number, while the running game
    // still keeps the old one as the higher civilization.
    EXPECT_EQ(userData->LastOpenedCiv.Value(), vikings->Config()->OrderNumber());
    EXPECT_EQ(game->HigherCivilization.Value(), before) << "the ruler's civilization stays the higher one";
    EXPECT_TRUE(vikingRuler->IsShown()) << "unlocked during the bonus, it gets its ruler at once";
    // The Aztecs are still locked, so the ruler appears only in civilizations that are bought.
    EXPECT_FALSE(aztecRuler->IsShown());
    EXPECT_TRUE(Shown(view->SkeletonView()));
    EXPECT_FALSE(Shown(view->LockedPanel()));
    EXPECT_TRUE(vikings->GameObject().Find("Creatures")->ActiveSelf()) << "its animals come out";

    ruler->IsActive.SetValue(false);
    bonuses->ActiveBonus.SetValue(Bonuses::None);
    // The delayed change is picked up in the following frames, not inside the calls that end the
    // bonus.
    rt.Frames(2);
    EXPECT_EQ(game->HigherCivilization.Value(), vikings);
    EXPECT_FALSE(vikingRuler->IsShown());
}

// Uses the default save and not Quiet, because it needs a bought human. Each bonus must switch the
// animation by itself and without a frame in between.
TEST_F(ViewTest, AHumanWalksAndCheersWhileTheRulerOrTheBirdRuns) {
    Begin(SavedWorld{});
    HumanInfo* human = Human(Cro, Houses::Left, Humans::Upper);
    EXPECT_EQ(Skeleton(human)->Animation(), "gait");
    ruler->IsActive.SetValue(true);
    EXPECT_EQ(Skeleton(human)->Animation(), "win");
    ruler->IsActive.SetValue(false);
    EXPECT_EQ(Skeleton(human)->Animation(), "gait");
    bird->IsActive.SetValue(true);
    EXPECT_EQ(Skeleton(human)->Animation(), "win");
}

// A tap on an animal pays the civilization's trip income over the denominator times the buildings' factor,
// twice that with the booster, every time.
class CreatureTapTest : public ViewTest, public ::testing::WithParamInterface<bool> {};

// Works out the pay from the civilization's own values, compares it with what the animal
// announces, and then taps twice to show that no tap is lost or paid differently.
TEST_P(CreatureTapTest, ATapPaysItsShareOfATripAtOnceAndEveryTapPays) {
    const bool boosted = GetParam();
    SavedWorld saved = Quiet(6, 0);
    saved.lastOpenedCiv = 2;
    // The Vikings are bought and have one building, so the factor differs from 1 and a forgotten
    // factor would show. Their house has no human, so no trip adds to the total.
    saved.civilizations.push_back({Vik, 1});
    saved.buildings.push_back({Vik, Buildings::Bottom, 1});
    saved.houses.push_back({Vik, Houses::Left, 1});
    Begin(saved);
    if (boosted) SetBooster(true);
    CivilizationInfo* vikings = Civ(Vik);
    Aeon::SceneObject* animal = vikings->GameObject().Find("Creatures/Creature2");
    ASSERT_NE(animal, nullptr);
    auto* creature = animal->GetComponent<Components::Creature>();
    std::vector<UI::PearlSpawn> pearls;
    auto watchPearls = uiMain->SpawnPearl.Subscribe([&](const UI::PearlSpawn& p) { pearls.push_back(p); });
    std::vector<int> pulses;
    auto vibration =
        Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::Vibrations::CVibrationsManager>();
    auto watchPulses = vibration->PlayVibration.Subscribe([&](const int& v) { pulses.push_back(v); });

    const float factor = vikings->BuildingsMultiplier.Value();
    ASSERT_GT(factor, 1.0f) << "the bought building raises the factor";
    // A base income of 10 with a denominator of 5 and a factor of 1.5 gives 10 / 5 * 1.5 = 3, or 6
    // with the booster.
    const double expected =
        static_cast<double>(vikings->BaseIncomePerEnter.Value() / Core().CreatureIncomeDenominator * factor) *
        (boosted ? 2 : 1);
    // The income is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(creature->TapIncome().has_value());
    EXPECT_NEAR(*creature->TapIncome(), expected, 1e-6);

    // Tapped where it is drawn, through the input queue, twice in a row.
    const Aeon::Vec3 at = rt.Engine().ActiveScene()->FindObjectOfType<Aeon::Camera>()->WorldToScreenPoint(
        animal->GetTransform().Position() + Aeon::Vec3{0, 0.3f, 0});
    // Both taps go to one screen point, so the animal must still take the second while the effect
    // of the first is running.
    screen.Input().Tap({at.x, at.y});
    screen.Input().Tap({at.x, at.y});

    // Each tap may be rounded by itself, so two taps get twice the tolerance.
    EXPECT_NEAR(Resources(), 2 * expected, 2 * TenthRounding);
    ASSERT_EQ(pearls.size(), 2u);
    EXPECT_FLOAT_EQ(pearls[0].Amount, static_cast<float>(expected));
    // Only this pulse value is counted, so that other vibrations cannot change the result.
    EXPECT_EQ(std::count(pulses.begin(), pulses.end(), 4), 2);
    EXPECT_EQ(creature->EffectsPlaying(), 2) << "each tap plays an effect of its own";
    // One second must be longer than the main duration of the effect, or the count would not be
    // back at zero.
    rt.Step(1.0);
    EXPECT_EQ(creature->EffectsPlaying(), 0) << "and hands it back after its main duration";
}

INSTANTIATE_TEST_SUITE_P(Booster, CreatureTapTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Boosted") : std::string("Plain"); });

} // namespace
} // namespace WorldTesting

namespace WorldTesting {
namespace {

// The tutorial's chain through the world's views: after stage 5 the bought house begins the stage that opens it,
// after stage 9 the first civilization's animal begins its own, and its fifth tap in that stage completes it.
TEST_F(WorldTest, TheHouseAndTheAnimalBeginTheirTutorialStagesAndFiveTapsCompleteTheAnimals) {
    // This test has no screen. The animal is tapped by calling its method, so neither the cover
    // nor the camera matters.
    Start();
    ASSERT_FALSE(tutorial->IsCompleted.Value());
    CivilizationInfo* civ = Civ(Civilizations::CroMagnons);
    // The animals' group is switched on by hand, and one frame then lets its objects start before
    // they are used.
    civ->GameObject().Find("Creatures")->SetActive(true);
    rt.Frames(1);
    Aeon::SceneObject* animal = civ->GameObject().Find("Creatures/Creature1");
    auto* creature = animal->GetComponent<Components::Creature>();
    // The hand points at the animal during its stage, so it must appear when the stage begins and
    // go when it is completed.
    Aeon::SceneObject* hand = animal->Find("Hand");
    ASSERT_NE(hand, nullptr);
    std::vector<TutorialStageInitData> begun;
    auto watchStages = tutorial->BeginStage.Subscribe([&](const TutorialStageInitData& d) { begun.push_back(d); });
    int completed = 0;
    auto watchEvent =
        Orvane::Common::Misc::EventManager::StartListening("TutorialStage10Completed", [&] { ++completed; });

    // Plays the part of the tutorial for stages 1 to 9, so that the views hear each completion and
    // can begin the stages that belong to them.
    for (int stage = 1; stage <= 9; ++stage) {
        tutorial->StageCompleted.Execute(stage);
        // What the tutorial's overlay announces after each completed stage.
        tutorial->BeginNextStage.Execute(stage);
        // When the fixture plays the tutorial, nobody else advances the stage number, so the test
        // does it here.
        if (tutorialPlayed) tutorialStage.SetValue(stage + 1);
    }
    // Searches the stages begun so far by number and returns the end of the list if there is none.
    // The result must be checked against the end before it is used.
    auto begunAs = [&](int number) {
        return std::find_if(begun.begin(), begun.end(),
                            [number](const TutorialStageInitData& d) { return d.StageNumber == number; });
    };
    ASSERT_NE(begunAs(6), begun.end()) << "the bought house begins the stage that opens it";
    auto* houseView = dynamic_cast<HouseView*>(House(Civilizations::CroMagnons, Houses::Left)->View());
    // Compares addresses: the stage has to point at the house's own button, not at another object
    // that looks the same.
    EXPECT_EQ(begunAs(6)->StageObject, &houseView->HouseButton()->GameObject());
    ASSERT_NE(begunAs(10), begun.end());
    EXPECT_EQ(begunAs(10)->StageObject, animal);
    EXPECT_FALSE(begunAs(10)->PreBindHelper);
    EXPECT_TRUE(hand->ActiveSelf());
    if (tutorialPlayed) tutorialStage.SetValue(10);
    // The animal counts taps only towards its own stage, so the five taps below need stage 10 to
    // be the current one.
    ASSERT_EQ(tutorial->CurrentStageNumber.Value(), 10);

    // Four taps, one short of the number needed, must not complete anything.
    for (int tap = 1; tap <= 4; ++tap)
        creature->Tap();
    EXPECT_EQ(completed, 0);
    creature->Tap();
    EXPECT_EQ(completed, 1) << "the fifth tap completes the stage";
    EXPECT_FALSE(hand->ActiveSelf());
    // A sixth tap must not announce the completion again, so the count stays at 1.
    creature->Tap();
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace WorldTesting
