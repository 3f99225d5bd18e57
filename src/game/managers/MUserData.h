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
#include "game/managers/MSave.h"

namespace Tessel::Aeonfold::Managers {

// Owns the player's progress for the whole run: loads the saved game and settings, applies the first-run
// defaults, publishes everything through CUserData and is the only place where resources, experience and the
// level change. Saves when the application is paused or quits, when asked, right after every change the player must
// not lose (SaveSoon), and every AutosaveIntervalSeconds of unscaled play.
class MUserData : public Aeon::Component {
public:
    // Seconds of unscaled play between two autosaves: a crash or a kill loses at most this much.
    static constexpr double AutosaveIntervalSeconds = 30.0;
    // Every this many autosaves one is synced to the disk (survives a power cut, not only a crash).
    static constexpr int DurableAutosaveEvery = 10;
    // What the program exits with when the save on quitting failed.
    static constexpr int LastSaveFailedExitCode = 3;
    // What it exits with when the saved game could not be read at the start (the start is refused).
    static constexpr int UnreadableSaveExitCode = 1;
    // The longest absence a restart of the device can account for by the wall clock: as much as offline earnings
    // count at most (three days).
    static constexpr double LongestAwayAcrossReboot = 3 * 24 * 3600.0;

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
    // After a restart of the device the saved boot-clock stamps are moved onto this boot's clock by the wall clock's
    // measure of the time away, so that offline earnings and the booster pay that time once.
    void CarryClockStampsAcrossReboot();
    // A damaged or outdated save is played within the bounds the configuration sets: the player level within the
    // level table, the booster's time left within one extended booster.
    void ClampSavedValues();
    // True when the settings and the game record both reached the store (or nothing was to be saved).
    bool SaveGame(SaveDepth depth = SaveDepth::FoldedIntoFile);
    // The record's clock stamps (boot clock, wall clock, boot) set to `now`.
    void StampClock(float now);
    // A start or a pause begins a time away that the offline check and the booster measure from the stamps saved
    // last; until each has measured it, saves leave its stamps as they are.
    void OpenTimeAway();
    void SettleTimeAway(double unclaimed);
    void OfflineBonusClaimed();
    void RequestSaveSoon();
    Aeon::Async::Task SaveAtNextFrame();
    Aeon::Async::Task Autosave();
    // The start-up has finished, and the start was not refused: only then do a pause and a quit save.
    bool MaySaveOnPauseOrQuit() const;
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
    Aeon::Rx::CompositeDisposable _pendingSave;
    bool _saveSoonPending = false;
    // The time away since the last start or pause is not measured yet by the offline check, or by the booster
    // (which has one to measure only when it was running at the last save).
    bool _offlineTimeAwayOpen = false;
    bool _boosterTimeAwayOpen = false;
};

} // namespace Tessel::Aeonfold::Managers
