/*
 * Connects the houses of the scene with their saved records and follows the humans living in them.
 * StartUp finds the houses and binds each one that has a configuration and a civilization;
 * BindHouseInfo restores the level and leaves the remaining wiring to the moment the house is
 * unlocked. From then on the house's level flows into its record, delivered income goes to the
 * user data, and changes in the humans feed the two methods that publish upgrade readiness and the
 * ready count. _lifetimeDisposables holds the subscriptions until the system is switched off.
 */
#include "game/systems/SHouses.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"
#include "game/managers/CUserData.h"
#include "game/systems/SavedLevels.h"
#include "game/ui/CUIHouse.h"

namespace Tessel::Aeonfold::Systems {

using Components::CivilizationInfo;
using Components::HouseInfo;
using Components::HumanInfo;

namespace {
Civilizations CivilizationOf(const HouseInfo& info) {
    const CivilizationInfo* civilization = info.CivilizationInfo.Value();
    return civilization ? civilization->CivilizationType() : Civilizations::None;
}

std::string RecordName(const HouseInfo& info) {
    return "HouseData (" + std::string(NameOf(CivilizationOf(info))) + ", " + std::string(NameOf(info.HouseType())) +
           ")";
}

// The level at which a house of this level stops its humans: 5, 10 and 15 for house levels 1, 2 and 3; none
// above.
int CapStepOf(int houseLevel) {
    switch (houseLevel) {
    case 1:
        return 5;
    case 2:
        return 10;
    case 3:
        return 15;
    default:
        return 0;
    }
}
} // namespace

Aeon::Async::Task SHouses::StartUp() {
    co_await Aeon::Async::NextFrame();
    CollectFromScene(_houseInfos);
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    for (HouseInfo* info : _houseInfos) {
        if (!info->Config() || !info->CivilizationInfo.Value()) {
            Aeon::Log::Error("SHouses: " + info->GameObject().Path() + " has no configuration and stays unbought");
            continue;
        }
        BindHouseInfo(*info, FindRecord(*info));
        _lifetimeDisposables.Add(info->InHouse.Subscribe([this, info](const bool& tapped) {
            if (tapped) OpenHouseWindow(*info);
        }));
    }
    IsInitialized.SetValue(true);
}

std::shared_ptr<Data::HouseData> SHouses::FindRecord(const HouseInfo& info) const {
    if (!_userData || !_userData->Houses) return nullptr;
    const Civilizations civilization = CivilizationOf(info);
    // A house is identified by its civilization and house type together; the first matching record
    // wins.
    for (const auto& record : *_userData->Houses) {
        if (record && record->CivilizationTypeRx.Value() == civilization &&
            record->HouseTypeRx.Value() == info.HouseType())
            return record;
    }
    return nullptr;
}

void SHouses::BindHouseInfo(HouseInfo& info, std::shared_ptr<Data::HouseData> record) {
    if (record) {
        const int levelCount = static_cast<int>(info.Config()->LevelData().size());
        info.Level.SetValue(ClampSavedLevel(record->LevelRx.Value(), levelCount, RecordName(info)));
    }
    _lifetimeDisposables.Add(info.IsUnlocked.Subscribe([this, &info, record](const bool& unlocked) {
        if (!unlocked) return;
        // The saved record is kept only if it gave the house a level other than 0. Otherwise this
        // is a purchase: the house starts at level 1 with a new record, which joins the saved list
        // once its fields are filled in.
        std::shared_ptr<Data::HouseData> bound = record && info.Level.Value() != 0 ? record : nullptr;
        if (!bound) {
            info.Level.SetValue(1);
            bound = std::make_shared<Data::HouseData>();
            bound->CivilizationTypeRx.SetValue(CivilizationOf(info));
            bound->HouseTypeRx.SetValue(info.HouseType());
            bound->LevelRx.SetValue(1);
            _userData->Houses->Add(bound);
        }
        _lifetimeDisposables.Add(info.Level.Subscribe([bound](const int& level) { bound->LevelRx.SetValue(level); }));
        // Delivered income counts towards experience.
        _lifetimeDisposables.Add(info.OnHumanEnteredInTownHall.Subscribe(
            [this](const float& income) { _userData->AddResources.Execute(static_cast<double>(income)); }));
        // A human's level can change both the readiness and the count, so it goes through
        // UpdateUpgradeReadiness, which also recounts; a change in affordability needs the recount
        // alone.
        for (HumanInfo* human : info.Humans()) {
            if (!human) continue;
            _lifetimeDisposables.Add(
                human->Level.Subscribe([this, &info](const int&) { UpdateUpgradeReadiness(info); }));
            _lifetimeDisposables.Add(human->EnoughResourcesForUpgrade.Subscribe(
                [this, &info](const bool&) { HumanCountReadyForUpgrade(info); }));
        }
    }));
    // Has to follow both the restored level and the subscription above: the handler then finds a
    // level other than 0 and carries on with the saved record instead of starting a new one.
    if (info.Level.Value() > 0 && !info.IsUnlocked.Value()) info.IsUnlocked.SetValue(true);
    if (Components::IHouseView* view = info.View()) view->Bind(info);
    // The Left house is bought with its civilization, at no price of its own.
    CivilizationInfo* civilization = info.CivilizationInfo.Value();
    // Setting the house's IsUnlocked sends it through the same handler as a purchase, which is
    // where its record comes from. If the civilization is already unlocked at this point, no
    // subscription is made.
    if (civilization && !civilization->IsUnlocked.Value() && info.HouseType() == Houses::Left) {
        _lifetimeDisposables.Add(civilization->IsUnlocked.Subscribe([&info](const bool& unlocked) {
            if (unlocked) info.IsUnlocked.SetValue(true);
        }));
    }
}

void SHouses::UpdateUpgradeReadiness(HouseInfo& house) {
    const int houseLevel = house.Level.Value();
    const int step = CapStepOf(houseLevel);
    // A step of 0 means this house level has no cap. `ready` then starts false, and the
    // short-circuit below keeps the remainder from being taken with a divisor of 0.
    bool ready = step > 0 && !house.Humans().empty();
    for (const HumanInfo* human : house.Humans()) {
        const int level = human ? human->Level.Value() : 0;
        // The test is for a multiple of the step, not for equality. In a level 1 house, humans at
        // 5, 5 and 5 pass, and so would 5, 10 and 5, but 5, 4 and 5 fail. A null entry counts as
        // level 0 and fails too.
        ready = ready && level > 0 && level % step == 0;
    }
    // Written at house level 3 only; at other levels FullUpgraded keeps the value it had, while
    // CanUpgrade is refreshed on each call.
    if (houseLevel == 3) house.FullUpgraded.SetValue(ready);
    house.CanUpgrade.SetValue(ready);
    HumanCountReadyForUpgrade(house);
}

void SHouses::HumanCountReadyForUpgrade(HouseInfo& house) {
    int count = 0;
    for (const HumanInfo* human : house.Humans()) {
        // A human in the list counts only while its own HouseInfo points back at this house.
        if (human && human->EnoughResourcesForUpgrade.Value() && human->HouseInfo.Value() == &house) ++count;
    }
    house.HumanCountReadyForUpgrade.SetValue(count);
}

void SHouses::OpenHouseWindow(HouseInfo& info) {
    auto window = Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIHouse>();
    if (!window) {
        // Nothing would ever clear the flag, and the next tap could not open the window: it is cleared here.
        Aeon::Log::Warning("SHouses: no house window to open for " + info.GameObject().Path());
        info.InHouse.SetValue(false);
        return;
    }
    window->Open.Execute(&info);
}

} // namespace Tessel::Aeonfold::Systems
