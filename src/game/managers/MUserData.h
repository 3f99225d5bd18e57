#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/data/GameData.h"
#include "game/data/UserSettingsData.h"
#include "game/managers/CConfig.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Managers {

// Owns the player's progress for the whole run: loads the saved game and settings, applies the first-run
// defaults, publishes everything through CUserData and is the only place where resources, experience and the
// level change. Saves when the application is paused or quits and when asked.
class MUserData : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The record of a new player: the cave people's town hall, their left house and its first human.
    static void ApplyDefaultValues(Data::GameData& g);

private:
    Aeon::Async::Task StartUp();
    void LoadGame();
    void SaveGame();
    void AddResources(double amount);
    void AddResourcesWithoutExp(double amount);
    void SubtractResources(double amount);
    void IncreaseLevel(bool rewarded);
    void AddStormReward(bool rewarded);
    void ResetGame();
    void DevIncreaseLevel(int count);
    void UpdateExperience();
    double ResourcesForExperience() const;

    std::shared_ptr<CUserData> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<Data::GameData> _gameData;
    bool _resetGameTriggered = false;
    // The stored record could not be read: saving now would overwrite progress the store may still hold.
    bool _saveBlocked = false;
    bool _tutorialCompleted = false;
    double _currentResourcesForExp = 0;
    Aeon::Rx::ReactiveProperty<double> _experience{0.0};
    Aeon::Rx::ReactiveProperty<bool> _isInitialized{false};
    Aeon::Rx::ReactiveProperty<std::shared_ptr<Data::UserSettingsData>> _settingsData;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    // Outlives disabling: the tutorial's completion is remembered even while this object is off.
    Aeon::Rx::Disposable _tutorialCompletedOnce;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
