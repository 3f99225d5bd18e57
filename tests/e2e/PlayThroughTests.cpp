#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/BuildingInfo.h"
#include "game/components/BuildingView.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/CivilizationView.h"
#include "game/components/HouseInfo.h"
#include "game/components/HouseView.h"
#include "game/components/HumanInfo.h"
#include "game/managers/CCamera.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIHouse.h"
#include "game/ui/UITownHall.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/InputScript.h"
#include "tests/support/engine/TestScreen.h"

using namespace Aeon::Testing;
using namespace Tessel::Aeonfold;

namespace {

// The game played in this process on the same saved game, to find where each tap of the script must go: every
// position is read from the screen as the engine has laid it out at the moment of the tap (world canvases through
// the world camera), the tap is played here through the input queue, and the line is written into the script that
// the program then plays on its own.
class Rehearsal {
public:
    explicit Rehearsal(const std::string& gameData) : _screen(rt), _input(_screen.Input()) {
        rt.Fakes().store.Set("GameData", gameData);
        rt.LoadScene("GameProd");
    }

    void Until(double time) {
        while (_now + TestRuntime::FrameSeconds / 2 < time) {
            rt.Frames(1);
            _now += TestRuntime::FrameSeconds;
        }
    }

    // Where a button shows on the screen, in the script's canvas pixels (origin top left, y down).
    static Aeon::Vec2 CanvasPoint(Aeon::Button& button) {
        const Aeon::Vec2 centre = TestScreen::CentreOf(button.GameObject());
        return {centre.x, Screen - centre.y};
    }

    void Tap(double time, Aeon::Button* button, const char* what) {
        ASSERT_NE(button, nullptr) << what;
        Until(time);
        ASSERT_TRUE(button->GameObject().ActiveInHierarchy() && button->IsInteractable())
            << what << " cannot be tapped at " << time << " s: active " << button->GameObject().ActiveInHierarchy()
            << " (self " << button->GameObject().ActiveSelf() << "), interactable " << button->IsInteractable() << " "
            << button->GameObject().Path();
        const Aeon::Vec2 p = CanvasPoint(*button);
        _script << "# " << what << "\n" << time << " tap " << std::lround(p.x) << " " << std::lround(p.y) << "\n";
        _input.Tap(Aeon::Vec2{static_cast<float>(std::lround(p.x)), Screen - static_cast<float>(std::lround(p.y))});
        _now += 2 * TestRuntime::FrameSeconds;
    }
    void Drag(double time, Aeon::Vec2 from, Aeon::Vec2 to, double seconds, const char* what) {
        Until(time);
        _script << "# " << what << "\n"
                << time << " drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << seconds << "\n";
        _input.Drag({from.x, Screen - from.y}, {to.x, Screen - to.y}, seconds);
        _now += seconds + 3 * TestRuntime::FrameSeconds;
    }
    void Back(double time) {
        Until(time);
        _script << time << " back\n";
        _input.PressBack();
        _now += 2 * TestRuntime::FrameSeconds;
    }
    void Picture(double time, const std::filesystem::path& file) {
        _script << time << " screenshot " << file.string() << "\n";
    }

    std::string Script() const { return _script.str(); }
    double Now() const { return _now; }
    Orvane::Common::Modules::UI::UIBaseX* Current() {
        auto ui = Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::UI::CUI>();
        return ui ? ui->CurrentWindow.Value() : nullptr;
    }
    template <typename T> T* Window() {
        auto* manager = rt.Engine().ActiveScene()->FindObjectOfType<Orvane::Common::Modules::UI::UIManagerX>();
        return manager ? manager->Window<T>() : nullptr;
    }
    template <typename T> T* At(const std::string& path) {
        Aeon::SceneObject* o = rt.Engine().ActiveScene()->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    static constexpr float Screen = 1280;
    TestRuntime rt;

private:
    // The null renderer: what the camera sees decides which civilizations wake up, as in the program.
    TestScreen _screen;
    InputScript& _input;
    double _now = 0;
    std::ostringstream _script;
};

nlohmann::json Record(const nlohmann::json& records, std::initializer_list<std::pair<const char*, int>> keys) {
    for (const auto& r : records) {
        bool match = true;
        for (const auto& [field, value] : keys)
            match = match && r[field]["Value"] == value;
        if (match) return r;
    }
    return nullptr;
}

// A player who has finished the tutorial and saved enough resources buys the Bottom building, raises it to level
// 5 and advances its stage, buys and upgrades a human, upgrades the town hall and unlocks the Vikings, all by taps
// of the real program; the saved game then holds each step, paid at exactly the prices of the tables.
TEST(PlayThrough, BuyingUpgradingAndUnlockingByTapsIsSavedAtTheTablesPrices) {
    ScratchFolder scratch;
    const auto data = scratch.Path() / "data";

    // A first start writes the first-run record; the player then has finished the tutorial and saved up. The run
    // ends before the first trip of the day arrives at the town hall (about 12 s in), so that the resources change
    // by the purchases alone.
    ASSERT_EQ(RunProgram({"--headless", "--seconds", "1", "--data-dir", data.string()}).exitCode, 0);
    auto game = nlohmann::ordered_json::parse(StoreValue(data, "GameData"));
    const double startResources = 10'000'000; // the Vikings' unlock price and the rest
    const int playerLevel = 6;
    game["AllResourcesAmountRx"]["Value"] = startResources;
    game["LevelRx"]["Value"] = playerLevel;
    game["ViewedPrivacyNoticeRx"]["Value"] = true;
    game["TutorialDataRx"]["Value"]["tutorialIsCompleted"] = true;
    game["TutorialDataRx"]["Value"]["tutorialStage"] = 12;
    const double startExperience = game["ExperienceRx"]["Value"].get<double>();
    PutStoreKey(data, "GameData", game.dump());

    Rehearsal play(game.dump());
    play.Until(0.5);
    const auto cro = std::string("World/CroMagnons");
    auto* bottom = play.At<Components::BuildingInfo>(cro + "/Buildings/Bottom");
    auto* left = play.At<Components::HouseInfo>(cro + "/Houses/Left");
    auto* cromagnons = play.At<Components::CivilizationInfo>(cro);
    auto* vikings = play.At<Components::CivilizationInfo>("World/Vikings");
    ASSERT_TRUE(bottom && left && cromagnons && vikings);
    auto* bottomView = dynamic_cast<Components::BuildingView*>(bottom->View());
    auto* leftView = dynamic_cast<Components::HouseView*>(left->View());
    auto* croView = dynamic_cast<Components::CivilizationView*>(cromagnons->View());
    auto* vikingsView = dynamic_cast<Components::CivilizationView*>(vikings->View());
    ASSERT_TRUE(bottomView && leftView && croView && vikingsView);
    auto* buildingWindow = play.Window<UI::UIBuilding>();
    auto* houseWindow = play.Window<UI::UIHouse>();
    auto* townHallWindow = play.Window<UI::UITownHall>();
    ASSERT_TRUE(buildingWindow && houseWindow && townHallWindow);
    const auto* shots = std::getenv("AEON_E2E_SHOTS");

    // What the tables ask, read from the configuration the game itself loaded.
    const auto& bottomLevels = bottom->Config()->LevelData();
    Components::HumanInfo* center = nullptr;
    for (Components::HumanInfo* h : left->Humans()) {
        if (h->HumanType() == Humans::Center) center = h;
    }
    ASSERT_NE(center, nullptr);
    const auto& centerLevels = center->Config()->LevelData();
    const auto& hallLevels = cromagnons->Config()->LevelData();
    double expected = startResources;
    expected -= bottomLevels[0].price;

    play.Tap(1.4, bottomView->UnlockButton(), "the Bottom building's unlock button");
    ASSERT_TRUE(bottom->IsUnlocked.Value());
    play.Tap(1.8, bottomView->BuildingButton(), "the Bottom building");
    ASSERT_EQ(play.Current(), buildingWindow);
    Aeon::Button* upgrade = play.At<Aeon::Button>(buildingWindow->GameObject().Path() + "/Panel/Info/UpgradeButton");
    for (int level = 1; level < 5; ++level) {
        expected -= bottomLevels[static_cast<size_t>(level)].price;
        play.Tap(2.9 + 0.3 * (level - 1), upgrade, "the building window's upgrade button");
    }
    ASSERT_EQ(bottom->Level.Value(), 5);
    if (shots) play.Picture(4.0, std::filesystem::path(shots) / "e2e_stage_advance.png");
    play.Tap(4.2, play.At<Aeon::Button>(buildingWindow->GameObject().Path() + "/Panel/Reset/ResetButton"),
             "the stage advance button");
    ASSERT_EQ(bottom->Prestige.Value(), 2);
    ASSERT_NE(play.Current(), buildingWindow);

    play.Tap(4.6, leftView->HouseButton(), "the Left house");
    ASSERT_EQ(play.Current(), houseWindow);
    Aeon::Button* row = houseWindow->HumanRows()[1]->UpgradeButton();
    ASSERT_EQ(houseWindow->HumanRows()[1]->Human(), center);
    expected -= centerLevels[0].price;
    play.Tap(5.6, row, "the Center human's unlock button");
    ASSERT_TRUE(center->IsUnlocked.Value());
    expected -= centerLevels[1].price;
    play.Tap(5.9, row, "the Center human's upgrade button");
    ASSERT_EQ(center->Level.Value(), 2);
    if (shots) play.Picture(6.05, std::filesystem::path(shots) / "e2e_house.png");
    play.Back(6.2);
    ASSERT_NE(play.Current(), houseWindow);

    play.Tap(6.5, croView->TownHallButton(), "the CroMagnons' town hall");
    ASSERT_EQ(play.Current(), townHallWindow);
    expected -= hallLevels[1].price;
    play.Tap(7.5, play.At<Aeon::Button>(townHallWindow->GameObject().Path() + "/Panel/Info/UpgradeButton"),
             "the town hall window's upgrade button");
    ASSERT_EQ(cromagnons->Level.Value(), 2);
    if (shots) play.Picture(7.65, std::filesystem::path(shots) / "e2e_town_hall.png");
    play.Back(7.8);

    // Up one civilization: the finger pulls the world down, and the camera settles on the Vikings.
    play.Drag(7.9, {360, 300}, {360, 1150}, 0.4, "up to the Vikings");
    auto camera = App::Managers.Resolve<CCamera>();
    ASSERT_TRUE(camera && camera->Camera);
    // The tap waits until the camera has come to rest on the Vikings, as seen here.
    const float vikingsY = 10.08f;
    while (std::fabs(camera->Camera->GetTransform().Position().y - vikingsY) > 0.002f && play.Now() < 12)
        play.Until(play.Now() + TestRuntime::FrameSeconds);
    ASSERT_NEAR(camera->Camera->GetTransform().Position().y, vikingsY, 0.002f) << "the camera settles on the Vikings";
    const double unlockAt = std::ceil(play.Now() * 10) / 10 + 0.2;
    ASSERT_LT(unlockAt + 0.5, 11.5) << "the play must end before the first trip is paid";
    expected -= vikings->Config()->UnlockCost();
    play.Tap(unlockAt, vikingsView->UnlockButton(), "the Vikings' unlock button");
    ASSERT_TRUE(vikings->IsUnlocked.Value());
    if (shots) play.Picture(unlockAt + 0.2, std::filesystem::path(shots) / "e2e_vikings.png");

    const auto script = scratch.Path() / "play.txt";
    { std::ofstream(script) << play.Script(); }
    const auto run = RunProgram({"--headless", "--seconds", std::to_string(unlockAt + 0.5), "--data-dir", data.string(),
                                 "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << play.Script();

    const auto saved = nlohmann::json::parse(StoreValue(data, "GameData"));
    SCOPED_TRACE(play.Script());
    EXPECT_EQ(saved["ExperienceRx"]["Value"].get<double>(), startExperience)
        << "no trip was paid during the run, so the resources tell the purchases alone";
    EXPECT_EQ(saved["AllResourcesAmountRx"]["Value"].get<double>(), expected);
    const auto building = Record(saved["BuildingsRx"], {{"CivilizationTypeRx", 0}, {"BuildingTypeRx", 0}});
    ASSERT_FALSE(building.is_null()) << saved.dump();
    EXPECT_EQ(building["LevelRx"]["Value"], 5);
    EXPECT_EQ(building["PrestigeRx"]["Value"], 2);
    const auto human = Record(saved["HumansRx"], {{"CivilizationTypeRx", 0}, {"HouseTypeRx", 0}, {"HumanTypeRx", 1}});
    ASSERT_FALSE(human.is_null()) << saved.dump();
    EXPECT_EQ(human["LevelRx"]["Value"], 2);
    const auto hall = Record(saved["CivilizationsRx"], {{"CivilizationTypeRx", 0}});
    EXPECT_EQ(hall["LevelRx"]["Value"], 2);
    EXPECT_EQ(hall["PrestigeRx"]["Value"], 1);
    const auto vikingsRecord = Record(saved["CivilizationsRx"], {{"CivilizationTypeRx", 1}});
    ASSERT_FALSE(vikingsRecord.is_null()) << saved.dump();
    EXPECT_EQ(vikingsRecord["LevelRx"]["Value"], 1);
    EXPECT_EQ(vikingsRecord["PrestigeRx"]["Value"], 1);
    EXPECT_EQ(saved["LastOpenedCivRx"]["Value"], 2);
    EXPECT_FALSE(Record(saved["HousesRx"], {{"CivilizationTypeRx", 1}, {"HouseTypeRx", 0}}).is_null())
        << "the Vikings' Left house comes with them";
    EXPECT_EQ(saved["LevelRx"]["Value"], playerLevel);
}

} // namespace
