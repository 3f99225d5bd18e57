#include "game/systems/SHumans.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"
#include "game/components/HumanMovement.h"
#include "game/components/HumanSkeleton.h"
#include "game/components/HumanView.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CUserData.h"
#include "game/systems/SavedLevels.h"

namespace Tessel::Aeonfold::Systems {

using Components::CivilizationInfo;
using Components::HouseInfo;
using Components::HumanInfo;

namespace {
// The drawing order of the human in front; the others count down from it.
constexpr int FrontSortingOrder = 200;

Civilizations CivilizationOf(const HumanInfo& info) {
    const CivilizationInfo* civilization = info.CivilizationInfo.Value();
    return civilization ? civilization->CivilizationType() : Civilizations::None;
}

Houses HouseOf(const HumanInfo& info) {
    const HouseInfo* house = info.HouseInfo.Value();
    return house ? house->HouseType() : Houses::None;
}

std::string RecordName(const HumanInfo& info) {
    return "HumanData (" + std::string(NameOf(CivilizationOf(info))) + ", " + std::string(NameOf(HouseOf(info))) +
           ", " + std::string(NameOf(info.HumanType())) + ")";
}

// A house of level 1, 2 or 3 holds its humans at the multiples of 5, 10 or 15; higher houses hold nobody.
bool BlockedByHouse(int humanLevel, int houseLevel) {
    int step = 0;
    if (houseLevel == 1)
        step = 5;
    else if (houseLevel == 2)
        step = 10;
    else if (houseLevel == 3)
        step = 15;
    return step > 0 && humanLevel > 0 && humanLevel % step == 0;
}
} // namespace

Aeon::Async::Task SHumans::StartUp() {
    co_await Aeon::Async::NextFrame();
    CollectFromScene(_humanInfos);
    _sortScratch.clear();
    _sortScratch.reserve(static_cast<size_t>(_humanInfos.Count()));
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _ruler = co_await App::Managers.ResolveAsync<CRuler>();
    _bird = co_await App::Managers.ResolveAsync<CBird>();
    _bonusX2 = co_await App::Managers.ResolveAsync<CBonusX2>();
    for (HumanInfo* info : _humanInfos) {
        if (!info->Config() || !info->CivilizationInfo.Value() || !info->HouseInfo.Value()) {
            Aeon::Log::Error("SHumans: " + info->GameObject().Path() + " has no configuration and stays unbought");
            continue;
        }
        BindInfo(*info, FindRecord(*info));
    }
    IsInitialized.SetValue(true);
}

std::shared_ptr<Data::HumanData> SHumans::FindRecord(const HumanInfo& info) const {
    if (!_userData || !_userData->Humans) return nullptr;
    const Civilizations civilization = CivilizationOf(info);
    const Houses house = HouseOf(info);
    for (const auto& record : *_userData->Humans) {
        if (record && record->CivilizationTypeRx.Value() == civilization && record->HouseTypeRx.Value() == house &&
            record->HumanTypeRx.Value() == info.HumanType())
            return record;
    }
    return nullptr;
}

void SHumans::BindInfo(HumanInfo& info, std::shared_ptr<Data::HumanData> record) {
    if (record) {
        const int levelCount = static_cast<int>(info.Config()->LevelData().size());
        info.Level.SetValue(ClampSavedLevel(record->LevelRx.Value(), levelCount, RecordName(info)));
    }
    if (Components::HumanView* view = info.View()) view->BindView(info);
    // IsUnlocked starts false, so every human passes the locked steps first.
    _lifetimeDisposables.Add(info.IsUnlocked.Subscribe([this, &info, record](const bool& unlocked) {
        if (unlocked)
            OnUnlocked(info, record);
        else
            OnLocked(info);
    }));
    if (info.Level.Value() > 0 && !info.IsUnlocked.Value()) info.IsUnlocked.SetValue(true);
    // At the top level the next-level entry stays the last one.
    _lifetimeDisposables.Add(info.Level.Subscribe([&info](const int& level) {
        const Configs::HumanConfig* config = info.Config();
        if (!config || config->LevelData().empty()) {
            info.NextLevelData.SetValue(std::nullopt);
            return;
        }
        const int last = static_cast<int>(config->LevelData().size()) - 1;
        info.NextLevelData.SetValue(config->LevelData()[static_cast<size_t>(std::clamp(level, 0, last))]);
    }));
    _lifetimeDisposables.Add(
        _userData->AllResourcesAmount.Subscribe([this, &info](const double& r) { UpdateAffordability(info, r); }));
}

void SHumans::OnLocked(HumanInfo& info) {
    // Neither drawn nor moved.
    info.GameObject().SetActive(false);
    // The Upper human comes free with its house; the other two are bought in the human window.
    HouseInfo* house = info.HouseInfo.Value();
    if (house && !house->IsUnlocked.Value()) {
        _lifetimeDisposables.Add(house->IsUnlocked.Subscribe([&info](const bool& houseUnlocked) {
            if (houseUnlocked && !info.IsUnlocked.Value() && info.HumanType() == Humans::Upper)
                info.IsUnlocked.SetValue(true);
        }));
    }
}

void SHumans::OnUnlocked(HumanInfo& info, const std::shared_ptr<Data::HumanData>& record) {
    info.GameObject().SetActive(true);
    std::shared_ptr<Data::HumanData> bound = record && info.Level.Value() != 0 ? record : nullptr;
    if (!bound) {
        info.Level.SetValue(1);
        bound = std::make_shared<Data::HumanData>();
        bound->HumanTypeRx.SetValue(info.HumanType());
        bound->HouseTypeRx.SetValue(HouseOf(info));
        bound->CivilizationTypeRx.SetValue(CivilizationOf(info));
        bound->LevelRx.SetValue(1);
        _userData->Humans->Add(bound);
    }
    CivilizationInfo* civilization = info.CivilizationInfo.Value();
    _lifetimeDisposables.Add(info.Level.Subscribe([this, &info, bound, civilization](const int& level) {
        bound->LevelRx.SetValue(level);
        if (level <= 0) return;
        const Configs::HumanConfig* config = info.Config();
        if (!config || config->LevelData().empty()) return;
        const int count = static_cast<int>(config->LevelData().size());
        const float factor =
            config->LevelData()[static_cast<size_t>(LevelEntryIndex(level, count))].resourcesMultiplier;
        info.ResourcesIncome.SetValue(civilization->BaseIncomePerEnter.Value() * factor);
        UpdateCurrentIncome(info);
    }));
    // Each delivery recomputes before paying, so the end of a booster shows at the next trip.
    _lifetimeDisposables.Add(info.EnterInTownHall.Subscribe([this, &info](const float&) {
        UpdateCurrentIncome(info);
        if (HouseInfo* house = info.HouseInfo.Value())
            house->OnHumanEnteredInTownHall.Execute(info.CurrentTotalIncome.Value());
    }));
    // Every tick of a running ruler or bird bonus is one more trip of every bought human.
    _lifetimeDisposables.Add(
        _ruler->Tick.Subscribe([&info] { info.EnterInTownHall.Execute(info.ResourcesIncome.Value()); }));
    _lifetimeDisposables.Add(
        _bird->Tick.Subscribe([&info] { info.EnterInTownHall.Execute(info.ResourcesIncome.Value()); }));
    Components::HumanMovement* movement = info.Movement();
    if (movement) {
        movement->StartMove();
        // A newly bought human is queued at once.
        _lifetimeDisposables.Add(movement->IsMoving.Subscribe([&info, civilization](const bool& moving) {
            if (!moving) civilization->HumansQueue.Enqueue(&info);
        }));
    }
    _lifetimeDisposables.Add(info.ResourcesPerSec.Subscribe([this](const float&) { CalculateTotalIncome(); }));
    _lifetimeDisposables.Add(
        civilization->BuildingsMultiplier.Subscribe([this](const float&) { CalculateTotalIncome(); }));
    _lifetimeDisposables.Add(info.UpdateSortingOrder.Subscribe([this] { UpdateHumansRenderOrder(); }));
    // The booster has made itself active when this runs: it subscribed to its own command first.
    _lifetimeDisposables.Add(_bonusX2->Activate.Subscribe([this, &info] { UpdateCurrentIncome(info); }));
}

void SHumans::UpdateCurrentIncome(HumanInfo& info) {
    const CivilizationInfo* civilization = info.CivilizationInfo.Value();
    const float buildings = civilization ? civilization->BuildingsMultiplier.Value() : 1.0f;
    const float income = info.ResourcesIncome.Value() * buildings;
    const bool doubled = _bonusX2 && _bonusX2->IsActive.Value();
    info.CurrentTotalIncome.SetValue(doubled ? income * 2 : income);
}

void SHumans::CalculateTotalIncome() {
    float total = 0;
    for (const HumanInfo* info : _humanInfos) {
        if (!info->IsUnlocked.Value()) continue;
        const CivilizationInfo* civilization = info->CivilizationInfo.Value();
        total += info->ResourcesPerSec.Value() * (civilization ? civilization->BuildingsMultiplier.Value() : 1.0f);
    }
    if (_game) _game->TotalResourcesPerSec.SetValue(total);
}

void SHumans::UpdateAffordability(HumanInfo& info, double resources) {
    const auto& next = info.NextLevelData.Value();
    if (!next) return;
    const HouseInfo* house = info.HouseInfo.Value();
    const bool blocked = BlockedByHouse(info.Level.Value(), house ? house->Level.Value() : 0);
    info.EnoughResourcesForUpgrade.SetValue(resources >= static_cast<double>(next->price) && !blocked);
}

void SHumans::UpdateHumansRenderOrder() {
    // The order of the last sort is the start of this one: between two sorts the humans move a little, so the
    // insertion sort below moves only the few that changed places. The key is the distance, largest first, then
    // the world's order, the order a stable sort from the world's order gives.
    if (_sortScratch.size() != static_cast<size_t>(_humanInfos.Count())) {
        _sortScratch.clear();
        int index = 0;
        for (HumanInfo* info : _humanInfos)
            _sortScratch.push_back({info, 0.0f, index++});
    }
    for (SortEntry& entry : _sortScratch) {
        const Components::HumanMovement* movement = entry.human->Movement();
        entry.distance = movement ? movement->DistanceToFinish() : 0.0f;
    }
    const auto inFront = [](const SortEntry& a, const SortEntry& b) {
        return a.distance > b.distance || (a.distance == b.distance && a.worldIndex < b.worldIndex);
    };
    for (size_t i = 1; i < _sortScratch.size(); ++i) {
        const SortEntry entry = _sortScratch[i];
        size_t j = i;
        for (; j > 0 && inFront(entry, _sortScratch[j - 1]); --j)
            _sortScratch[j] = _sortScratch[j - 1];
        _sortScratch[j] = entry;
    }
    // Two places each: a human's carried pearl lies just in front of its own figure and behind the humans nearer
    // the viewer, so it never covers the face of the human ahead nor is it drawn over the one behind. Only the
    // places that changed are written.
    for (size_t i = 0; i < _sortScratch.size(); ++i) {
        const int order = FrontSortingOrder - 2 * static_cast<int>(i);
        if (Components::HumanSkeleton* renderer = _sortScratch[i].human->MeshRenderer()) {
            if (renderer->SortingOrder() != order) renderer->SetSortingOrder(order);
        }
        if (Aeon::SpriteRenderer* pearl = _sortScratch[i].human->CarriedPearl()) {
            if (pearl->SortingOrder() != order + 1) pearl->SetSortingOrder(order + 1);
        }
    }
}

} // namespace Tessel::Aeonfold::Systems
