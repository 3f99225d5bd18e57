/*
 * Ties the buildings found in the scene to the records in the player's saved data. StartUp
 * collects the buildings, looks up a record for each and hands both to BindBuildingInfo, which
 * restores level and stage and then lets the unlock flag drive the rest. Once a building is
 * unlocked, its Level and Prestige properties lead and the record follows them; a level change
 * also recomputes the civilization's multiplier. The subscriptions go into _lifetimeDisposables,
 * so switching the system off ends them together.
 */
#include "game/systems/SBuildings.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/CUserData.h"
#include "game/systems/SavedLevels.h"
#include "game/ui/CUIBuilding.h"

namespace Tessel::Aeonfold::Systems {

using Components::BuildingInfo;
using Components::CivilizationInfo;

namespace {
Civilizations CivilizationOf(const BuildingInfo& info) {
    const CivilizationInfo* civilization = info.CivilizationInfo.Value();
    return civilization ? civilization->CivilizationType() : Civilizations::None;
}

std::string RecordName(const BuildingInfo& info) {
    return "BuildingData (" + std::string(NameOf(CivilizationOf(info))) + ", " +
           std::string(NameOf(info.BuildingType())) + ")";
}
} // namespace

Aeon::Async::Task SBuildings::StartUp() {
    co_await Aeon::Async::NextFrame();
    CollectFromScene(_buildingInfos);
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    // A building skipped in this loop stays in _buildingInfos without a binding or a tap handler,
    // so code that walks the list cannot count on a configuration or a civilization.
    for (BuildingInfo* info : _buildingInfos) {
        if (!info->Config() || !info->CivilizationInfo.Value()) {
            Aeon::Log::Error("SBuildings: " + info->GameObject().Path() + " has no configuration and stays unbought");
            continue;
        }
        BindBuildingInfo(*info, FindRecord(*info));
        _lifetimeDisposables.Add(info->InBuilding.Subscribe([this, info](const bool& tapped) {
            if (tapped) OpenBuildingWindow(*info);
        }));
    }
    IsInitialized.SetValue(true);
}

std::shared_ptr<Data::BuildingData> SBuildings::FindRecord(const BuildingInfo& info) const {
    if (!_userData || !_userData->Buildings) return nullptr;
    const Civilizations civilization = CivilizationOf(info);
    // Civilization and building type together are the key; should two records share it, the first
    // in the list wins.
    for (const auto& record : *_userData->Buildings) {
        if (record && record->CivilizationTypeRx.Value() == civilization &&
            record->BuildingTypeRx.Value() == info.BuildingType())
            return record;
    }
    return nullptr;
}

void SBuildings::BindBuildingInfo(BuildingInfo& info, std::shared_ptr<Data::BuildingData> record) {
    if (record) {
        const int levelCount = static_cast<int>(info.Config()->LevelData().size());
        info.Level.SetValue(ClampSavedLevel(record->LevelRx.Value(), levelCount, RecordName(info)));
        info.Prestige.SetValue(record->PrestigeRx.Value());
    }
    // The level has to be restored before this point, because the handler reads it to tell a saved
    // building from a new purchase. The record is held by shared pointer but the building by
    // reference, so the building must outlive the subscription.
    _lifetimeDisposables.Add(info.IsUnlocked.Subscribe([this, &info, record](const bool& unlocked) {
        if (!unlocked) return;
        // A record restored at level 4 is bound as it is; with no record, or a restored level of
        // 0, the building counts as newly bought and gets a fresh record at level 1 and stage 1.
        std::shared_ptr<Data::BuildingData> bound = record && info.Level.Value() != 0 ? record : nullptr;
        if (!bound) {
            info.Prestige.SetValue(1);
            info.Level.SetValue(1);
            bound = std::make_shared<Data::BuildingData>();
            bound->BuildingTypeRx.SetValue(info.BuildingType());
            bound->CivilizationTypeRx.SetValue(CivilizationOf(info));
            bound->LevelRx.SetValue(1);
            bound->PrestigeRx.SetValue(1);
            _userData->Buildings->Add(bound);
        }
        _lifetimeDisposables.Add(info.Level.Subscribe([this, &info, bound](const int& level) {
            bound->LevelRx.SetValue(level);
            if (CivilizationInfo* civilization = info.CivilizationInfo.Value())
                UpdateCivilizationMultiplier(*civilization);
        }));
        _lifetimeDisposables.Add(
            info.Prestige.Subscribe([bound](const int& prestige) { bound->PrestigeRx.SetValue(prestige); }));
    }));
    // A saved building unlocks itself and takes its record in step 2.
    if (info.Level.Value() > 0 && !info.IsUnlocked.Value()) info.IsUnlocked.SetValue(true);
    if (Components::IBuildingView* view = info.View()) view->Bind(info);
}

void SBuildings::UpdateCivilizationMultiplier(CivilizationInfo& civilization) {
    // Starts from the neutral factor and is rebuilt from the whole list at each call, so the old
    // factor of an upgraded building does not linger. Two bought buildings with factors 1.5 and 2
    // give 3; with none bought the result is 1.
    float multiplier = 1;
    for (const BuildingInfo* info : _buildingInfos) {
        const CivilizationInfo* owner = info->CivilizationInfo.Value();
        if (!info->IsUnlocked.Value() || !owner || owner->CivilizationType() != civilization.CivilizationType())
            continue;
        multiplier *= info->ResourcesMultiplier();
    }
    civilization.BuildingsMultiplier.SetValue(multiplier);
}

void SBuildings::OpenBuildingWindow(BuildingInfo& info) {
    auto window = Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIBuilding>();
    if (!window) {
        // Nothing would ever clear the flag, and the next tap could not open the window: it is cleared here.
        Aeon::Log::Warning("SBuildings: no building window to open for " + info.GameObject().Path());
        info.InBuilding.SetValue(false);
        return;
    }
    window->Open.Execute(&info);
}

} // namespace Tessel::Aeonfold::Systems
