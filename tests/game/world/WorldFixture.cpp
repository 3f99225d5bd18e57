/*
 * Writes a chosen saved game, starts the game scene on it and gives tests handles to the managers
 * and world objects. Start() keeps each manager the scene registered and puts a contract played by
 * the test in place of a missing one, driven by the fixture's own reactive properties. The lookups
 * then find world objects by scene path, and the save helpers read the same "GameData" entry from
 * the fake store. Start() has to run before the lookups, SetBooster() or Resources(), because it
 * fills the pointers and the scene they use.
 */
#include "tests/game/world/WorldFixture.h"
#include "tests/support/FirstRunScreens.h"

#include "framework/modules/ui/UIManagerX.h"
#include "game/data/GameData.h"
#include "game/managers/MSave.h"

namespace WorldTesting {

// Builds a complete GameData from the plain fields and saves it in one call. With the defaults
// that is one civilization, one house, one human and no buildings. Entries are not checked against
// each other, so a house may name a civilization that is not in the list.
void SavedWorld::Store() const {
    Data::GameData g;
    g.PlayerNameRx.SetValue(std::string("Player"));
    g.LevelRx.SetValue(level);
    g.LastOpenedCivRx.SetValue(lastOpenedCiv);
    g.AllResourcesAmountRx.SetValue(resources);
    auto tutorialData = std::make_shared<Data::TutorialData>();
    // Set before the property receives the object, since this plain field raises no change of its
    // own.
    tutorialData->tutorialIsCompleted = tutorialCompleted;
    g.TutorialDataRx.SetValue(tutorialData);
    // Each pass makes a new record: the collection holds shared pointers, so a reused one would
    // turn every entry into the last.
    for (const auto& c : civilizations) {
        auto r = std::make_shared<Data::CivilizationData>();
        r->CivilizationTypeRx.SetValue(c.type);
        r->LevelRx.SetValue(c.level);
        r->PrestigeRx.SetValue(c.prestige);
        g.CivilizationsRx.Add(r);
    }
    for (const auto& b : buildings) {
        auto r = std::make_shared<Data::BuildingData>();
        r->CivilizationTypeRx.SetValue(b.civilization);
        r->BuildingTypeRx.SetValue(b.type);
        r->LevelRx.SetValue(b.level);
        r->PrestigeRx.SetValue(b.prestige);
        g.BuildingsRx.Add(r);
    }
    for (const auto& h : houses) {
        auto r = std::make_shared<Data::HouseData>();
        r->CivilizationTypeRx.SetValue(h.civilization);
        r->HouseTypeRx.SetValue(h.type);
        r->LevelRx.SetValue(h.level);
        g.HousesRx.Add(r);
    }
    for (const auto& m : humans) {
        auto r = std::make_shared<Data::HumanData>();
        r->CivilizationTypeRx.SetValue(m.civilization);
        r->HouseTypeRx.SetValue(m.house);
        r->HumanTypeRx.SetValue(m.type);
        r->LevelRx.SetValue(m.level);
        g.HumansRx.Add(r);
    }
    Managers::MSave::SaveGameData(g);
}

void WorldTest::Start() {
    rt.LoadScene("GameProd");
    Aeon::Testing::SkipFirstRunScreens(rt);
    // The managers of the scene register in the first frames; only what is still missing then is played.
    rt.Frames(2);
    // Overwritten by each Play() call, so it must be tested before the next one. The booster and
    // the tutorial use members instead, because their answer is needed after this block.
    bool played = false;
    ruler = Play<CRuler>(played);
    // A manager found by Play() is already in the container; only a played one has to be added.
    if (played) App::Managers.Register(ruler);
    bird = Play<CBird>(played);
    if (played) App::Managers.Register(bird);
    storm = Play<CStorm>(played);
    if (played) App::Managers.Register(storm);
    camera = Play<CCamera>(played);
    if (played) App::Managers.Register(camera);
    booster = Play<CBonusX2>(boosterPlayed);
    if (boosterPlayed) {
        // Wired before it is registered, so whoever resolves the booster finds IsActive already
        // following boosterActive.
        booster->IsActive.Follow(boosterActive.AsObservable());
        // Like the booster itself, it handles its own Activate before anyone else hears it.
        _subscriptions.Add(booster->Activate.Subscribe([this] { boosterActive.SetValue(true); }));
        App::Managers.Register(booster);
    }
    tutorial = Play<CTutorial>(tutorialPlayed);
    if (tutorialPlayed) {
        tutorial->IsCompleted.Follow(tutorialCompleted.AsObservable());
        tutorial->CurrentStageNumber.Follow(tutorialStage.AsObservable());
        tutorial->IsInitialized.Follow(tutorialInitialized.AsObservable());
        App::Managers.Register(tutorial);
    }
    auto& windows = Orvane::Common::Modules::UI::UIManagerX::Windows;
    uiMain = windows.Resolve<UI::CUIMain>();
    if (!uiMain) {
        // The address of _playedOwner identifies the owner of the played contracts; its value is
        // not used.
        uiMain = Orvane::Common::Contract<UI::CUIMain>::GetForObject(&_playedOwner, "");
        windows.Register(uiMain);
    }
    rt.Frames(2);
    userData = App::Managers.Resolve<CUserData>();
    game = App::Managers.Resolve<CGame>();
    config = App::Managers.Resolve<Managers::CConfig>();
    // A failed ASSERT returns from Start() only; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_NE(userData, nullptr);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(game->SystemsIsInitialized.Value()) << "the four systems bound the world";
}

CivilizationInfo* WorldTest::Civ(Civilizations c) {
    // Looks in the active scene at the time of the call and gives nullptr when the path finds no
    // object.
    auto* o = rt.Engine().ActiveScene()->Find("World/" + std::string(NameOf(c)));
    return o ? o->GetComponent<CivilizationInfo>() : nullptr;
}

BuildingInfo* WorldTest::Building(Civilizations c, Buildings b) {
    auto* o =
        rt.Engine().ActiveScene()->Find("World/" + std::string(NameOf(c)) + "/Buildings/" + std::string(NameOf(b)));
    return o ? o->GetComponent<BuildingInfo>() : nullptr;
}

HouseInfo* WorldTest::House(Civilizations c, Houses h) {
    auto* o = rt.Engine().ActiveScene()->Find("World/" + std::string(NameOf(c)) + "/Houses/" + std::string(NameOf(h)));
    return o ? o->GetComponent<HouseInfo>() : nullptr;
}

HumanInfo* WorldTest::Human(Civilizations c, Houses h, Humans m) {
    auto* o = rt.Engine().ActiveScene()->Find("World/" + std::string(NameOf(c)) + "/Houses/" + std::string(NameOf(h)) +
                                              "/Humans/" + std::string(NameOf(m)));
    return o ? o->GetComponent<HumanInfo>() : nullptr;
}

// Adds up the straight segments between neighbouring waypoints. Points at (0,0), (3,0) and (3,4)
// give 3 + 4 = 7; with fewer than two points the loop does not run and the length is 0.
float WorldTest::PathLength(HouseInfo* house) const {
    float length = 0;
    const auto& points = house->Waypoints();
    for (size_t i = 1; i < points.size(); ++i)
        length += Aeon::Vec3::Distance(points[i - 1]->Position(), points[i]->Position());
    return length;
}

nlohmann::json WorldTest::Saved() {
    rt.Engine().Pause(true);
    // Resumes at once, so that later frames of the test run unpaused.
    rt.Engine().Pause(false);
    auto text = rt.Fakes().store.Get("GameData");
    // A missing entry gives a null JSON value, while malformed text makes parse throw.
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

nlohmann::json WorldTest::Stored() {
    auto text = rt.Fakes().store.Get("GameData");
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

void WorldTest::SetBooster(bool active) {
    if (active) {
        // With a played booster, the subscription made in Start() sets boosterActive, and IsActive
        // follows it.
        booster->Activate.Execute();
        return;
    }
    ASSERT_TRUE(boosterPlayed) << "the booster manager ends a booster by its own timer";
    boosterActive.SetValue(false);
}

} // namespace WorldTesting
