/*
 * Restores the world's civilizations from the saved data, keeps their records up to date and
 * points the camera at the one the player unlocks next. StartUp works in a fixed order: it
 * collects the civilizations, awaits the user data, binds each configured one, publishes one to
 * CGame and only then listens to the player's level. BindCivilizationInfo sets up a chain in which
 * unlocking starts the Level and Prestige subscriptions that write into the record. The handlers
 * are kept in _lifetimeDisposables and end when the system is switched off.
 */
#include "game/systems/SCivilizations.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/CCamera.h"
#include "game/managers/CGame.h"
#include "game/managers/CUserData.h"
#include "game/systems/SavedLevels.h"
#include "game/ui/CUITownHall.h"

namespace Tessel::Aeonfold::Systems {

using Components::CivilizationInfo;

namespace {
// The level delivered while the game starts never moves the camera.
constexpr double SecondsBeforeScrolling = 5;

std::string RecordName(const CivilizationInfo& info) {
    return "CivilizationData (" + std::string(NameOf(info.CivilizationType())) + ")";
}
} // namespace

Aeon::Async::Task SCivilizations::StartUp() {
    // The world, enabled right after the systems, has enabled its civilizations by then.
    co_await Aeon::Async::NextFrame();
    CollectFromScene(_civilizationInfos);
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    for (CivilizationInfo* info : _civilizationInfos) {
        if (!info->Config()) {
            Aeon::Log::Error("SCivilizations: " + info->GameObject().Path() + " has no configuration and stays locked");
            continue;
        }
        BindCivilizationInfo(*info, FindRecord(*info));
        _lifetimeDisposables.Add(info->InTownHall.Subscribe([this, info](const bool& tapped) {
            if (tapped) OpenTownHall(*info);
        }));
    }
    // A save may name a civilization the world does not have; the camera then starts at the first one.
    auto game = App::Managers.Resolve<CGame>();
    // The civilization handed to CGame is the one whose OrderNumber equals this saved number;
    // whether it is unlocked plays no part. Those without a configuration cannot match, since the
    // number lives there.
    const int lastOpened = _userData->LastOpenedCiv.Value();
    CivilizationInfo* higher = nullptr;
    for (CivilizationInfo* info : _civilizationInfos) {
        if (info->Config() && info->Config()->OrderNumber() == lastOpened) {
            higher = info;
            break;
        }
    }
    // The fallback takes the first entry without asking for a configuration. In a world without
    // civilizations `higher` stays null, and that null is what gets published.
    if (!higher && _civilizationInfos.Count() > 0) {
        higher = _civilizationInfos[0];
        Aeon::Log::Warning("Saved LastOpenedCiv " + std::to_string(lastOpened) +
                           " matches no civilization; the first civilization, " +
                           std::string(NameOf(higher->CivilizationType())) + ", is taken instead");
    }
    if (game) game->HigherCivilization.SetValue(higher);
    // Comes after the binding loop, so that saved civilizations are already unlocked and drop out
    // of the search for the next one.
    _lifetimeDisposables.Add(_userData->Level.Subscribe([this](const int& level) { ScrollToNextCivilization(level); }));
    IsInitialized.SetValue(true);
}

std::shared_ptr<Data::CivilizationData> SCivilizations::FindRecord(const CivilizationInfo& info) const {
    if (!_userData || !_userData->Civilizations) return nullptr;
    // If two records name the same civilization, the first one is used.
    for (const auto& record : *_userData->Civilizations) {
        if (record && record->CivilizationTypeRx.Value() == info.CivilizationType()) return record;
    }
    return nullptr;
}

void SCivilizations::BindCivilizationInfo(CivilizationInfo& info, std::shared_ptr<Data::CivilizationData> record) {
    const int levelCount = static_cast<int>(info.Config()->LevelData().size());
    // The configuration is read at each use: it is rebuilt whenever the civilization is enabled again.
    auto speedOf = [&info](int level) {
        // With no configuration or no levels the multiplier is 0. The handlers below take their
        // own copies of this lambda, but the civilization is captured by reference and has to
        // outlive them.
        const Configs::CivilizationConfig* config = info.Config();
        if (!config || config->LevelData().empty()) return 0.0f;
        const int count = static_cast<int>(config->LevelData().size());
        return config->LevelData()[static_cast<size_t>(LevelEntryIndex(level, count))].moveSpeedMultiplier;
    };

    info.BaseIncomePerEnter.SetValue(info.Config()->BaseIncomePerEnter());
    if (record) {
        info.Level.SetValue(ClampSavedLevel(record->LevelRx.Value(), levelCount, RecordName(info)));
        // Set directly, because the subscription that keeps the speed in step with the level is
        // only made once the civilization unlocks.
        info.MoveSpeedMultiplier.SetValue(speedOf(info.Level.Value()));
        info.Prestige.SetValue(record->PrestigeRx.Value());
    }
    _lifetimeDisposables.Add(info.IsUnlocked.Subscribe([this, &info, record, speedOf](const bool& unlocked) {
        if (!unlocked) return;
        // The restored level decides, not the mere presence of a record: at level 3 the saved
        // record stays in use, while at 0 a new one is started at level 1 and stage 1.
        std::shared_ptr<Data::CivilizationData> bound = record && info.Level.Value() != 0 ? record : nullptr;
        if (!bound) {
            info.Prestige.SetValue(1);
            info.Level.SetValue(1);
            bound = std::make_shared<Data::CivilizationData>();
            bound->CivilizationTypeRx.SetValue(info.CivilizationType());
            bound->LevelRx.SetValue(1);
            bound->PrestigeRx.SetValue(1);
            _userData->Civilizations->Add(bound);
        }
        _lifetimeDisposables.Add(info.Level.Subscribe([&info, bound, speedOf](const int& level) {
            bound->LevelRx.SetValue(level);
            info.MoveSpeedMultiplier.SetValue(speedOf(level));
        }));
        _lifetimeDisposables.Add(
            info.Prestige.Subscribe([bound](const int& prestige) { bound->PrestigeRx.SetValue(prestige); }));
    }));
    // A saved civilization unlocks itself and takes its record in step 3.
    if (info.Level.Value() > 0 && !info.IsUnlocked.Value()) info.IsUnlocked.SetValue(true);
    if (Components::ICivilizationView* view = info.View()) view->Bind(info);
}

void SCivilizations::OpenTownHall(CivilizationInfo& info) {
    auto window = Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUITownHall>();
    if (!window) {
        // Nothing would ever clear the flag, and the next tap could not open the window: it is cleared here.
        Aeon::Log::Warning("SCivilizations: no town hall window to open for " + info.GameObject().Path());
        info.InTownHall.SetValue(false);
        return;
    }
    window->Open.Execute(&info);
}

void SCivilizations::ScrollToNextCivilization(int playerLevel) {
    // The locked civilizations by the player level that unlocks them; ties keep the world's order.
    const CivilizationInfo* next = nullptr;
    // This 0 is never compared: while `next` is null, the first locked candidate is taken whatever
    // its level. With unlock levels 12, 8 and 8, the 12 is taken first, the first 8 replaces it,
    // and the second 8 does not, as it is not smaller.
    int nextUnlockLevel = 0;
    for (CivilizationInfo* info : _civilizationInfos) {
        if (info->IsUnlocked.Value() || !info->CivilizationData()) continue;
        const auto& rows = info->CivilizationData()->LEVEL_REQUIREMENTS_AND_INCOME;
        if (rows.empty()) continue;
        const int unlockLevel = rows[0].civilizationUnlockLevel;
        if (!next || unlockLevel < nextUnlockLevel) {
            next = info;
            nextUnlockLevel = unlockLevel;
        }
    }
    if (!next || Aeon::Time::TimeSinceStart() <= SecondsBeforeScrolling) return;
    // Only the exact level triggers the scroll: with the next unlock at 8, a player level of 8
    // moves the camera, while 7 or 9 does nothing.
    if (playerLevel != nextUnlockLevel) return;
    // Row 0 is sure to exist, since a civilization without rows is passed over in the search.
    if (auto camera = App::Managers.Resolve<CCamera>())
        camera->ScrollToClosestForUnlockCiv.Execute(
            next->CivilizationData()->LEVEL_REQUIREMENTS_AND_INCOME[0].civilizationLocalizationID);
}

} // namespace Tessel::Aeonfold::Systems
