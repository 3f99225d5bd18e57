#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"
#include "game/components/HumanMovement.h"
#include "game/components/HumanSkeleton.h"
#include "game/components/HumanView.h"
#include "game/configs/CoreConfig.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CCamera.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CStorm.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIMain.h"
#include "tests/support/TestRuntime.h"

namespace WorldTesting {

using namespace Tessel::Aeonfold;
using Components::BuildingInfo;
using Components::CivilizationInfo;
using Components::HouseInfo;
using Components::HumanInfo;
using Components::HumanMovement;

// A saved game written to the store before the scene starts. The default is what a first start writes.
struct SavedWorld {
    struct Civilization {
        Civilizations type;
        int level;
        int prestige = 1;
    };
    struct Building {
        Civilizations civilization;
        Buildings type;
        int level;
        int prestige = 1;
    };
    struct House {
        Civilizations civilization;
        Houses type;
        int level;
    };
    struct Human {
        Civilizations civilization;
        Houses house;
        Humans type;
        int level;
    };
    int level = 1;
    int lastOpenedCiv = 1;
    double resources = 1;
    bool tutorialCompleted = false;
    std::vector<Civilization> civilizations{{Civilizations::CroMagnons, 1}};
    std::vector<Building> buildings;
    std::vector<House> houses{{Civilizations::CroMagnons, Houses::Left, 1}};
    std::vector<Human> humans{{Civilizations::CroMagnons, Houses::Left, Humans::Upper, 1}};

    void Store() const;

    // The cave people with their three houses at the top level and all nine humans bought: the most crowded road.
    static SavedWorld CrowdedCaveRoad() {
        SavedWorld saved;
        saved.houses.clear();
        saved.humans.clear();
        for (Houses house : {Houses::Left, Houses::Center, Houses::Right}) {
            saved.houses.push_back({Civilizations::CroMagnons, house, 3});
            for (Humans type : {Humans::Upper, Humans::Center, Humans::Bottom})
                saved.humans.push_back({Civilizations::CroMagnons, house, type, 1});
        }
        return saved;
    }
};

// The game scene with its real managers and world, and the contracts whose managers the game does not have yet
// played by the test: each is looked up first and only played when no manager registered it.
class WorldTest : public ::testing::Test {
protected:
    // Loads the game scene on the saved game as it stands in the store (none: a first start).
    void Start();
    void Start(const SavedWorld& saved) {
        saved.Store();
        Start();
    }

    CivilizationInfo* Civ(Civilizations c);
    BuildingInfo* Building(Civilizations c, Buildings b);
    HouseInfo* House(Civilizations c, Houses h);
    HumanInfo* Human(Civilizations c, Houses h, Humans m);
    static HumanMovement* Move(HumanInfo* h) { return h->Movement(); }
    static Components::HumanSkeleton* Skeleton(HumanInfo* h) { return h->View()->SkeletonAnimation(); }
    const Configs::CoreConfig& Core() const { return config->CoreConfig(); }
    const Configs::CivilizationData& Table(Civilizations c) { return *Civ(c)->CivilizationData(); }

    // The length of a house's path, from the world's own waypoints.
    float PathLength(HouseInfo* house) const;
    // Pauses the game (which saves) and reads the saved game.
    nlohmann::json Saved();
    // What the store holds now, without the save that Saved() makes.
    nlohmann::json Stored();
    double Resources() const { return userData->AllResourcesAmount.Value(); }
    // Plays the booster being switched on or off.
    void SetBooster(bool active);

    template <typename T> std::shared_ptr<T> Play(bool& played) {
        if (auto real = App::Managers.Resolve<T>()) {
            played = false;
            return real;
        }
        played = true;
        auto contract = Orvane::Common::Contract<T>::GetForObject(&_playedOwner, "");
        return contract;
    }

    Aeon::Testing::TestRuntime rt;
    std::shared_ptr<CUserData> userData;
    std::shared_ptr<CGame> game;
    std::shared_ptr<Managers::CConfig> config;
    std::shared_ptr<CRuler> ruler;
    std::shared_ptr<CBird> bird;
    std::shared_ptr<CStorm> storm;
    std::shared_ptr<CBonusX2> booster;
    std::shared_ptr<CTutorial> tutorial;
    std::shared_ptr<CCamera> camera;
    std::shared_ptr<UI::CUIMain> uiMain;
    bool boosterPlayed = false;
    bool tutorialPlayed = false;
    Aeon::Rx::ReactiveProperty<bool> boosterActive{false};
    Aeon::Rx::ReactiveProperty<bool> tutorialCompleted{false};
    Aeon::Rx::ReactiveProperty<int> tutorialStage{1};
    Aeon::Rx::ReactiveProperty<bool> tutorialInitialized{true};

private:
    int _playedOwner = 0;
    Aeon::Rx::CompositeDisposable _subscriptions;
};

// The progress manager keeps resources to a tenth: a delivery adds its amount within this.
inline constexpr double TenthRounding = 0.05 + 1e-9;

} // namespace WorldTesting
