#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/components/BirdInfo.h"
#include "game/components/StormInfo.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CStorm.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace EventsTesting {

using namespace Tessel::Aeonfold;

// A player's saved game, written to the store before the game starts.
struct SavedPlayer {
    int level = 3;
    // The experience counter, in resources.
    double experience = 0;
    double resources = 500;
    bool tutorialCompleted = true;
    // Device clock seconds of the last save; 0: never saved.
    float lastPlayTime = 0;
    // Humans of the cave people's left house, each at level 1.
    int humans = 3;
    // The booster as the last save found it: seconds left (0: not running) and the clock when they were counted.
    float bonusTimerLeft = 0;
    float unfocusedBonusTime = 0;

    void Store() const;
};

// The real game scene on the test runtime, started from a saved game, with a screen to tap on and the device clock
// of the fake platform. Taps land where the player would put a finger: on a window's button, on the bird or the
// storm cloud where the camera shows them.
class EventsGame : public ::testing::Test {
protected:
    void TearDown() override;

    // Sets the device clock (seconds since boot), stores the save and loads the game scene; runs until the world
    // is bound and every window is registered.
    void Start(const SavedPlayer& save, double deviceClockSeconds);

    Orvane::Common::Modules::UI::UIBaseX* CurrentWindow() const;
    template <typename T> T* Window() const { return manager ? manager->Window<T>() : nullptr; }
    // The centre of a screen element, in input coordinates (canvas pixels, origin lower-left).
    static Aeon::Vec2 CentreOf(Aeon::SceneObject& element);
    // Where a world point shows on the screen.
    Aeon::Vec2 OnScreen(Aeon::Vec3 world) const;
    void Tap(Aeon::Vec2 at) { screen->Input().Tap(at); }
    void TapElement(Aeon::SceneObject& element) { Tap(CentreOf(element)); }
    // Taps the element at this path under the window.
    void TapIn(Orvane::Common::Modules::UI::UIBaseX& window, const char* path);
    void PressBack() { screen->Input().PressBack(); }
    std::string TextIn(Aeon::SceneObject& root, const char* path) const;
    Aeon::SceneObject& MainScreen() const;

    // Analytics events of both services, by name.
    int Reported(const std::string& name);
    double Resources() const { return userData->AllResourcesAmount.Value(); }
    // The last log line containing `fragment`, or "".
    bool Logged(const std::string& fragment);
    int LoggedCount(const std::string& fragment);

    Aeon::Testing::TestRuntime rt;
    // Drawn by the software renderer when a test wants to look at the picture; set before Start.
    bool softwareScreen = false;
    std::unique_ptr<Aeon::Testing::TestScreen> screen;
    Orvane::Common::Modules::UI::UIManagerX* manager = nullptr;
    std::shared_ptr<Orvane::Common::Modules::UI::CUI> ui;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CGame> game;
    std::shared_ptr<CBonuses> bonuses;
    std::shared_ptr<CBonusX2> booster;
    std::shared_ptr<CRuler> ruler;
    std::shared_ptr<CBird> bird;
    std::shared_ptr<CStorm> storm;
    std::shared_ptr<CTutorial> tutorial;
    Components::BirdInfo* birdInfo = nullptr;
    Components::StormInfo* stormInfo = nullptr;
};

} // namespace EventsTesting
