#include "game/managers/MUserData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/rx/Operators.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/offlinebonus/COfflineBonusX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/analytics/StatbeamHelper.h"
#include "game/app/App.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CTutorial.h"
#include "game/managers/LogNumber.h"
#include "game/managers/MSave.h"
#include "game/systems/SavedLevels.h"

namespace Tessel::Aeonfold::Managers {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::OfflineBonus::COfflineBonusX;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

namespace {

// Rounds to one decimal place, midpoints to the even digit (2.25 -> 2.2, 2.75 -> 2.8).
double RoundToTenthHalfEven(double amount) {
    // From 2^52 on a double holds no fraction to round, and ten times the largest amounts would overflow.
    if (std::fabs(amount) >= 4503599627370496.0) return amount;
    const double scaled = amount * 10.0;
    const double floor = std::floor(scaled);
    const double diff = scaled - floor;
    double rounded;
    if (diff > 0.5)
        rounded = floor + 1;
    else if (diff < 0.5)
        rounded = floor;
    else
        rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    return rounded / 10.0;
}

} // namespace

void MUserData::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MUserData::OnDisable() {
    _lifetimeDisposables.Clear();
    _pendingSave.Clear();
    _saveSoonPending = false;
}

void MUserData::OnDestroy() {
    _tutorialCompletedOnce.Dispose();
}

Aeon::Async::Task MUserData::StartUp() {
    // 1. the contract
    _contract = Orvane::Common::Extensions::ContractExtension::Get<CUserData>(this, "");
    // 2. the saved game, once: enabling the manager again keeps the live record (reloading it would drop
    // whatever was earned since the last save)
    if (!_gameData) LoadGame();
    // 3. the contract's values: the record's own objects, or views of them
    Data::GameData& g = *_gameData;
    _contract->PlayerName = &g.PlayerNameRx;
    _contract->ViewedPrivacyNotice = &g.ViewedPrivacyNoticeRx;
    _contract->Civilizations = &g.CivilizationsRx;
    _contract->Buildings = &g.BuildingsRx;
    _contract->Houses = &g.HousesRx;
    _contract->Humans = &g.HumansRx;
    _contract->SettingsData = &_settingsData;
    _contract->Level.Follow(g.LevelRx.AsObservable());
    _contract->LastOpenedCiv.Follow(g.LastOpenedCivRx.AsObservable());
    _contract->AllResourcesAmount.Follow(g.AllResourcesAmountRx.AsObservable());
    _contract->LastPlayTime.Follow(g.LastPlayTimeRx.AsObservable());
    _contract->UnfocusedBonusTime.Follow(g.UnfocusedBonusTimeRx.AsObservable());
    _contract->BonusTimerLeft.Follow(g.BonusTimerLeftRx.AsObservable());
    _contract->UnclaimedOfflineBonus.Follow(g.UnclaimedOfflineBonusRx.AsObservable());
    _contract->TutorialData.Follow(g.TutorialDataRx.AsObservable());
    _contract->Experience.Follow(_experience.AsObservable());
    _contract->IsInitialized.Follow(_isInitialized.AsObservable());

    // 4. the command handlers
    _lifetimeDisposables.Add(_contract->SaveData.Subscribe([this] { SaveGame(); }));
    _lifetimeDisposables.Add(_contract->SaveSoon.Subscribe([this] { RequestSaveSoon(); }));
    _lifetimeDisposables.Add(_contract->AddResources.Subscribe([this](const double& a) { AddResources(a); }));
    _lifetimeDisposables.Add(
        _contract->AddResourcesWithoutExp.Subscribe([this](const double& a) { AddResourcesWithoutExp(a); }));
    _lifetimeDisposables.Add(_contract->SubtractResources.Subscribe([this](const double& a) { SubtractResources(a); }));
    _lifetimeDisposables.Add(_contract->IncreaseLevel.Subscribe([this](const bool& r) { IncreaseLevel(r); }));
    _lifetimeDisposables.Add(_contract->AddStormBonus.Subscribe([this](const bool& r) { AddStormReward(r); }));
    _lifetimeDisposables.Add(_contract->StormRewardOffered.Subscribe([this] {
        _gameData->UnclaimedStormRewardRx.SetValue(true);
        RequestSaveSoon();
    }));
    _lifetimeDisposables.Add(_contract->SetLastOpenedCiv.Subscribe([this](const int& n) {
        _gameData->LastOpenedCivRx.SetValue(n);
        RequestSaveSoon();
    }));
    _lifetimeDisposables.Add(_contract->SettleTimeAway.Subscribe([this](const double& a) { SettleTimeAway(a); }));
    _lifetimeDisposables.Add(_contract->OfflineBonusClaimed.Subscribe([this] { OfflineBonusClaimed(); }));
    _lifetimeDisposables.Add(_contract->BoosterTimeAwaySettled.Subscribe([this] { _boosterTimeAwayOpen = false; }));
    _lifetimeDisposables.Add(_contract->ResetGame.Subscribe([this] { ResetGame(); }));
    _lifetimeDisposables.Add(_contract->DevIncreaseLevel.Subscribe([this](const int& n) { DevIncreaseLevel(n); }));

    // 5. the configuration and the player level table
    _config = co_await App::Managers.ResolveAsync<CConfig>();
    _contract->LevelsData.Clear();
    for (const CommonLevelData& row : _config->CoreConfig().LevelsData.Levels)
        _contract->LevelsData.Add(row);
    ClampSavedValues();

    // 6. the vibration switch follows the settings record
    auto vibrations = co_await Modules::All.ResolveAsync<CVibrationsManager>();
    if (_settingsData.Value()) {
        _lifetimeDisposables.Add(_settingsData.Value()->VibrationRx.Subscribe(
            [vibrations](const bool& on) { vibrations->VibrationsEnabled.SetValue(on); }));
    }

    // 7. from here on other parts may execute the commands
    if (!_registered) {
        App::Managers.Register(_contract);
        _registered = true;
    }

    // 8. experience counts only once the tutorial is completed
    auto tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    _tutorialCompleted = tutorial->IsCompleted.Value();
    if (!_tutorialCompleted) {
        // One-shot and not tied to this object's subscriptions.
        _tutorialCompletedOnce =
            Aeon::Rx::FirstTrueStream(tutorial->IsCompleted.AsObservable()).Subscribe([this](const bool&) {
                _tutorialCompleted = true;
            });
    }

    // 9.-10. the experience counter and experience
    _currentResourcesForExp = _gameData->ExperienceRx.Value();
    _lifetimeDisposables.Add(_gameData->AllResourcesAmountRx.Subscribe([this](const double&) { UpdateExperience(); }));

    // 11.
    _isInitialized.SetValue(true);
    if (_gameData->UnclaimedStormRewardRx.Value()) {
        Aeon::Log::Info("A storm's reward was still unclaimed when the game last ended; it is paid plain");
        AddStormReward(false);
    }
    _lifetimeDisposables.Add(Autosave());
}

Aeon::Async::Task MUserData::Autosave() {
    // Unscaled: the privacy notice stops game time, not the player's progress from being kept. Every tenth one
    // (five minutes of play) is synced to the disk as well, so that a power cut loses no more than that.
    for (int count = 1;; ++count) {
        co_await Aeon::Async::SecondsRealtime(AutosaveIntervalSeconds);
        SaveGame(count % DurableAutosaveEvery == 0 ? SaveDepth::FoldedIntoFile : SaveDepth::Committed);
    }
}

void MUserData::RequestSaveSoon() {
    if (_saveSoonPending) return;
    _saveSoonPending = true;
    _pendingSave.Add(SaveAtNextFrame());
}

Aeon::Async::Task MUserData::SaveAtNextFrame() {
    co_await Aeon::Async::NextFrame();
    _saveSoonPending = false;
    SaveGame(SaveDepth::Committed);
}

bool MUserData::MaySaveOnPauseOrQuit() const {
    if (!_isInitialized.Value()) return false;
    const Aeon::Runtime* runtime = Aeon::Runtime::Current();
    return !(runtime && runtime->QuitRequested() && runtime->ExitCode() != 0);
}

void MUserData::LoadGame() {
    auto game = MSave::LoadWithStatus<Data::GameData>(MSave::GameDataKey);
    _gameData = game.record;
    _settingsData.SetValue(MSave::LoadSettings());
    if (game.status == LoadStatus::NotStored) {
        _saveBlocked = true;
        if (Aeon::Platform::Current().store == nullptr) {
            Aeon::Log::Error("MUserData: there is no store; this run plays on a fresh record and saves nothing");
        } else {
            // The progress may well be in the store still. A fresh game played now could never be kept, and would
            // look to the player as if everything were gone: the start is refused, the store left as it is.
            Aeon::Log::Error("MUserData: the saved game could not be read; the game does not start, and the stored "
                             "progress stays as it is");
            if (Aeon::Runtime* runtime = Aeon::Runtime::Current()) runtime->RequestQuit(UnreadableSaveExitCode);
        }
    }
    CarryClockStampsAcrossReboot();
    const auto& name = _gameData->PlayerNameRx.Value();
    if (!name || name->empty()) {
        ApplyDefaultValues(*_gameData);
        SaveGame();
    }
    OpenTimeAway();
}

void MUserData::OpenTimeAway() {
    _offlineTimeAwayOpen = true;
    _boosterTimeAwayOpen = _gameData->BonusTimerLeftRx.Value() > 0.0f;
}

void MUserData::SettleTimeAway(double unclaimed) {
    const double owed = std::isfinite(unclaimed) && unclaimed > 0.0 ? unclaimed : 0.0;
    _gameData->UnclaimedOfflineBonusRx.SetValue(owed);
    if (!_offlineTimeAwayOpen) return;
    _offlineTimeAwayOpen = false;
    // Measured up to now: the stamps move on, and the amount still owed is kept beside them, so that any save from
    // here on holds either the absence or what it paid, never both and never neither.
    if (auto offline = Modules::All.Resolve<COfflineBonusX>()) StampClock(offline->GetCurrentTime());
}

void MUserData::OfflineBonusClaimed() {
    _gameData->UnclaimedOfflineBonusRx.SetValue(0.0);
    RequestSaveSoon();
}

void MUserData::CarryClockStampsAcrossReboot() {
    Data::GameData& g = *_gameData;
    const float stamp = g.LastPlayTimeRx.Value();
    const std::optional<std::string> savedBoot = g.LastPlayBootIdRx.Value();
    const bool bootKnown = savedBoot && !savedBoot->empty();
    if (stamp < 0.0f && !bootKnown) {
        // Stamps below 0 are made only here, carried onto the boot that is then saved beside them; one without a
        // boot is damage and pays nothing.
        Aeon::Log::Warning("Saved clock stamp " + LogNumber(stamp) + " lies below 0; the time away counts as none");
        g.LastPlayTimeRx.SetValue(0.0f);
        g.UnfocusedBonusTimeRx.SetValue(0.0f);
        return;
    }
    const Aeon::Os::DeviceClock* clock = Aeon::Platform::Current().deviceClock;
    if (clock == nullptr || stamp == 0.0f || !bootKnown) return;
    const std::string boot = clock->BootId();
    // The same boot, or a system that does not tell boots apart: the boot clock measures the time away.
    if (boot.empty() || boot == *savedBoot) return;

    // The device restarted: its boot clock began again, and the time away is the wall clock's difference. A wall
    // clock set backwards pays nothing, one set far forward pays the longest absence that counts; both are logged.
    const double savedWall = g.LastPlayWallTimeRx.Value();
    double away = Aeon::Os::WallSeconds(*clock) - savedWall;
    if (!(savedWall > 0.0)) {
        Aeon::Log::Warning("The device restarted since the last save, which kept no wall clock; the time away counts "
                           "as none");
        away = 0.0;
    } else if (away < 0.0) {
        Aeon::Log::Warning("The device restarted since the last save and its wall clock now reads " + LogNumber(-away) +
                           " s earlier than then; the time away counts as none");
        away = 0.0;
    } else if (away > LongestAwayAcrossReboot) {
        Aeon::Log::Warning("The device restarted since the last save and its wall clock has moved " + LogNumber(away) +
                           " s on; the time away counts as " + LogNumber(LongestAwayAcrossReboot) + " s");
        away = LongestAwayAcrossReboot;
    } else {
        Aeon::Log::Info("The device restarted since the last save; " + LogNumber(away) + " s away by the wall clock");
    }
    // The saved stamps move onto this boot's clock, where they may lie before its start (below 0): every measure
    // of the time away (offline earnings, the booster) then finds the wall clock's difference.
    const double now = static_cast<double>(Aeon::Os::WholeSecondsSinceBoot(*clock));
    double carried = std::round(now - away);
    if (carried == 0.0) carried = -1.0; // 0 would read as "never stamped"
    const double shift = carried - stamp;
    g.LastPlayTimeRx.SetValue(static_cast<float>(carried));
    // The carried stamps belong to this boot now (the wall clock stamp still names the same moment): a save that
    // keeps them before the time away is measured leaves the next start nothing to carry again.
    g.LastPlayBootIdRx.SetValue(boot);
    if (g.UnfocusedBonusTimeRx.Value() != 0.0f)
        g.UnfocusedBonusTimeRx.SetValue(static_cast<float>(g.UnfocusedBonusTimeRx.Value() + shift));
}

void MUserData::ApplyDefaultValues(Data::GameData& g) {
    g.TutorialDataRx.SetValue(std::make_shared<Data::TutorialData>());
    g.PlayerNameRx.SetValue(std::string("Player"));
    g.LevelRx.SetValue(1);
    g.LastOpenedCivRx.SetValue(1);
    g.AllResourcesAmountRx.SetValue(1);

    auto civilization = std::make_shared<Data::CivilizationData>();
    civilization->CivilizationTypeRx.SetValue(Civilizations::CroMagnons);
    civilization->LevelRx.SetValue(1);
    civilization->PrestigeRx.SetValue(1);
    g.CivilizationsRx.Add(civilization);

    auto house = std::make_shared<Data::HouseData>();
    house->HouseTypeRx.SetValue(Houses::Left);
    house->CivilizationTypeRx.SetValue(Civilizations::CroMagnons);
    house->LevelRx.SetValue(1);
    g.HousesRx.Add(house);

    auto human = std::make_shared<Data::HumanData>();
    human->HumanTypeRx.SetValue(Humans::Upper);
    human->HouseTypeRx.SetValue(Houses::Left);
    human->CivilizationTypeRx.SetValue(Civilizations::CroMagnons);
    human->LevelRx.SetValue(1);
    g.HumansRx.Add(human);
}

void MUserData::StampClock(float now) {
    _gameData->LastPlayTimeRx.SetValue(now);
    if (const Aeon::Os::DeviceClock* clock = Aeon::Platform::Current().deviceClock) {
        _gameData->LastPlayWallTimeRx.SetValue(Aeon::Os::WallSeconds(*clock));
        const std::string boot = clock->BootId();
        _gameData->LastPlayBootIdRx.SetValue(boot.empty() ? std::nullopt : std::optional<std::string>(boot));
    }
}

bool MUserData::SaveGame(SaveDepth depth) {
    if (_resetGameTriggered || _saveBlocked || !_gameData) return true;
    // A start that was refused (the configuration could not be used) must leave the saved game as it was: stamping
    // the clock now would take the time away before this start from the next one.
    if (const Aeon::Runtime* runtime = Aeon::Runtime::Current();
        runtime && runtime->QuitRequested() && runtime->ExitCode() != 0 && !_isInitialized.Value()) {
        Aeon::Log::Warning("MUserData: the start was refused; the saved game is left as it was");
        return true;
    }
    if (auto offline = Modules::All.Resolve<COfflineBonusX>()) {
        const float now = offline->GetCurrentTime();
        // A time away not measured yet keeps the stamps it is measured from: a purchase, the autosave, a pause or
        // the quit right after a start or a return must not take the absence from the offline check or the booster.
        if (!_offlineTimeAwayOpen) StampClock(now);
        if (auto booster = App::Managers.Resolve<CBonusX2>(); booster && !_boosterTimeAwayOpen) {
            if (booster->IsActive.Value()) {
                _gameData->UnfocusedBonusTimeRx.SetValue(now);
                _gameData->BonusTimerLeftRx.SetValue(booster->BonusTimer.Value());
            } else {
                _gameData->UnfocusedBonusTimeRx.SetValue(0.0f);
                _gameData->BonusTimerLeftRx.SetValue(0.0f);
            }
        }
    }
    bool saved = true;
    if (_settingsData.Value()) saved = MSave::SaveSettings(*_settingsData.Value(), depth);
    saved = MSave::SaveGameData(*_gameData, depth) && saved;
    return saved;
}

void MUserData::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (MaySaveOnPauseOrQuit()) SaveGame();
    // The time in the background is the next time away; the return measures it from what this save stamped.
    OpenTimeAway();
}

void MUserData::OnApplicationQuit() {
    _pendingSave.Clear();
    if (!MaySaveOnPauseOrQuit()) return;
    if (!SaveGame()) {
        // The shell must not report success for a session whose progress did not reach the disk.
        Aeon::Log::Error("MUserData: the last save failed; the progress of this session since the last successful "
                         "save is lost");
        if (Aeon::Runtime* runtime = Aeon::Runtime::Current()) runtime->RequestQuit(LastSaveFailedExitCode);
    }
}

void MUserData::ClampSavedValues() {
    Data::GameData& g = *_gameData;
    g.LevelRx.SetValue(Systems::ClampSavedLevel(g.LevelRx.Value(), _contract->LevelsData.Count(), "player"));
    // The booster never has more left than a fresh booster with its extension; a larger saved value would double
    // the income for as long as it says.
    const Configs::CoreConfig& core = _config->CoreConfig();
    const float longest = std::max(0.0f, core.BonusX2Duration) + std::max(0.0f, core.BonusX2IncreasedDuration);
    const float left = g.BonusTimerLeftRx.Value();
    if (!(left >= 0.0f && left <= longest)) {
        const float played = left > longest ? longest : 0.0f;
        Aeon::Log::Warning("Saved booster: " + LogNumber(left) + " s left lies outside 0.." + LogNumber(longest) +
                           "; it is played as " + LogNumber(played));
        g.BonusTimerLeftRx.SetValue(played);
    }
    // A booster with no time left has no time away to settle.
    if (!(g.BonusTimerLeftRx.Value() > 0.0f)) _boosterTimeAwayOpen = false;
    const double unclaimed = g.UnclaimedOfflineBonusRx.Value();
    if (!(unclaimed >= 0.0 && std::isfinite(unclaimed))) {
        Aeon::Log::Warning("Saved unclaimed offline earnings " + LogNumber(unclaimed) +
                           " are no amount; none are offered");
        g.UnclaimedOfflineBonusRx.SetValue(0.0);
    }
}

double MUserData::ResourcesForExperience() const {
    const float r = _config ? _config->CoreConfig().ResourcesForExperience : 10.0f;
    return r > 0 ? r : 10.0;
}

void MUserData::UpdateExperience() {
    _experience.SetValue(std::floor(_currentResourcesForExp / ResourcesForExperience()));
}

void MUserData::AddResources(double amount) {
    if (_tutorialCompleted) _currentResourcesForExp += std::floor(amount);
    AddResourcesWithoutExp(amount);
}

void MUserData::AddResourcesWithoutExp(double amount) {
    Data::GameData& g = *_gameData;
    if (std::fabs(_currentResourcesForExp) < 0.01 && g.ExperienceRx.Value() > 0) {
        Aeon::Log::Warning(std::string("MUserData. ADD RESOURCES WITHOUT EXP, BUT LOCAL VARIABLE IZ ZERO! "
                                       "IsInitialized: ") +
                           (_isInitialized.Value() ? "True" : "False"));
    } else {
        g.ExperienceRx.SetValue(_currentResourcesForExp);
    }
    // The total stops at the largest amount: an infinite one could not be saved, and the progress would be lost.
    const double total = g.AllResourcesAmountRx.Value() + RoundToTenthHalfEven(amount);
    g.AllResourcesAmountRx.SetValue(std::isfinite(total) ? total : std::numeric_limits<double>::max());
}

void MUserData::SubtractResources(double amount) {
    Data::GameData& g = *_gameData;
    if (amount > g.AllResourcesAmountRx.Value()) {
        Aeon::Log::Error("CAN'T SUBTRACT RESOURCES " + LogNumber(amount));
        return;
    }
    g.AllResourcesAmountRx.SetValue(g.AllResourcesAmountRx.Value() - amount);
    // Every purchase, upgrade and unlock spends: what was bought is kept at once.
    RequestSaveSoon();
}

void MUserData::IncreaseLevel(bool rewarded) {
    const int rows = _contract->LevelsData.Count();
    const int level = _gameData->LevelRx.Value();
    if (level >= rows) {
        Aeon::Log::Warning("Reached MAX LEVEL!");
        return;
    }
    const CommonLevelData row = _contract->LevelsData[level];
    _gameData->LevelRx.SetValue(level + 1);
    Analytics::GamepulseHelper::Track::PlayerLeveledUp(level + 1);
    Analytics::StatbeamHelper::Track::PlayerLeveledUp(level + 1);
    float bonus = row.levelUpBonus;
    if (rewarded) {
        bonus *= 2;
        Aeon::Log::Info("Increased level, rewarded bonus resources: " + LogNumber(bonus));
    } else {
        Aeon::Log::Info("Increased level, bonus resources: " + LogNumber(bonus));
    }
    AddResourcesWithoutExp(bonus);
    RequestSaveSoon();
}

void MUserData::AddStormReward(bool rewarded) {
    const int rows = _contract->LevelsData.Count();
    if (rows == 0) return;
    int i = _gameData->LevelRx.Value() - 1;
    if (i >= rows) i = rows - 1;
    if (i < 0) i = 0;
    float reward = _contract->LevelsData[i].levelUpBonus * 0.5f;
    if (rewarded) reward *= 2;
    Aeon::Log::Info("Storm reward, bonus resources: " + LogNumber(reward));
    AddResourcesWithoutExp(reward);
    _gameData->UnclaimedStormRewardRx.SetValue(false);
    RequestSaveSoon();
}

void MUserData::ResetGame() {
    Aeon::Log::Warning("RESET GAME TRIGGERED!");
    _resetGameTriggered = true;
    if (auto* store = Aeon::Platform::Current().store) store->DeleteAll();
}

void MUserData::DevIncreaseLevel(int count) {
    const int rows = _contract->LevelsData.Count();
    int target = _gameData->LevelRx.Value() + count;
    if (target >= rows) target = rows;
    double sum = 0;
    for (int r = 1; r <= target - 1 && r < rows; ++r)
        sum += _contract->LevelsData[r].requiredExperience;
    _currentResourcesForExp = std::floor(sum * ResourcesForExperience());
    _experience.SetValue(std::floor(_currentResourcesForExp / ResourcesForExperience()));
    _gameData->LevelRx.SetValue(target);
}

} // namespace Tessel::Aeonfold::Managers
