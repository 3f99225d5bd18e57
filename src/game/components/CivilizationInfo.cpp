#include "game/components/CivilizationInfo.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/app/App.h"
#include "game/components/HumanInfo.h"
#include "game/components/HumanMovement.h"
#include "game/configs/ConfigLoader.h"
#include "game/managers/CBird.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"

namespace Tessel::Aeonfold::Components {

using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::Vibrations::CVibrationsManager;

namespace {
// The pulse a road tap gives (the vibration settings list it as a light impact).
constexpr int RoadTapVibration = 2;
// The released human asks for a new drawing order once it stands on its path.
constexpr int FramesBeforeSorting = 2;
} // namespace

void CivilizationInfo::Awake() {
    LoadTables();
    // A civilization has nine humans; more only if a designer adds some.
    HumansQueue.Reserve(16);
    _pendingSorts.reserve(16);
}

void CivilizationInfo::LoadTables() {
    if (_civilizationData.Empty()) {
        Aeon::Log::Error("CivilizationInfo " + GameObject().Path() + ": no civilization table is set");
        return;
    }
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    const auto root = runtime ? runtime->ResourcesDir() : Configs::DefaultResourcesRoot();
    auto loaded = Configs::LoadCivilizationData(root, _civilizationData.path);
    if (!loaded.Ok()) {
        for (const std::string& e : loaded.Errors)
            Aeon::Log::Error("CivilizationInfo " + GameObject().Path() + ": " + e);
        return;
    }
    _table = std::make_shared<const Configs::CivilizationData>(std::move(*loaded.Value));
}

void CivilizationInfo::OnEnable() {
    BuildingsMultiplier.SetValue(1.0f);
    // The configuration depends on the tables alone, which the editor set; building it before the waits means
    // the system can never bind a civilization whose configuration is not there yet.
    _config.reset();
    if (_table) {
        try {
            _config = std::make_unique<Configs::CivilizationConfig>(*_table);
            // The humans read it when they are bought, which may be before the system binds this civilization.
            BaseIncomePerEnter.SetValue(_config->BaseIncomePerEnter());
        } catch (const std::exception& e) {
            Aeon::Log::Error("CivilizationInfo " + GameObject().Path() + ": " + _civilizationData.path + ": " +
                             e.what());
        }
    }
    _lifetimeDisposables.Add(StartUp());
}

Aeon::Async::Task CivilizationInfo::StartUp() {
    _configContract = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _rulerManager = co_await App::Managers.ResolveAsync<CRuler>();
    _birdManager = co_await App::Managers.ResolveAsync<CBird>();
    _vibration = co_await Modules::All.ResolveAsync<CVibrationsManager>();
    _lifetimeDisposables.Add(SpeedUpHumans.Subscribe([this] { _vibration->PlayVibration.Execute(RoadTapVibration); }));
    // The first release comes one period after start.
    const double period = _configContract->CoreConfig().CooldownForDequeue;
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    if (_releaseTimer) scheduler.CancelTimer(_releaseTimer);
    _releaseTimer = scheduler.AddTimer(
        period, true, [this] { ReleaseHuman(); }, period);
}

void CivilizationInfo::OnDisable() {
    _lifetimeDisposables.Clear();
    if (_releaseTimer) Aeon::Scheduler::Main().CancelTimer(_releaseTimer);
    _releaseTimer = 0;
    _pendingSorts.clear();
}

void CivilizationInfo::ReleaseHuman() {
    if (HumansQueue.Empty()) return;
    if (_rulerManager && _rulerManager->IsActive.Value()) return;
    if (_birdManager && _birdManager->IsActive.Value()) return;
    HumanInfo* human = HumansQueue.Dequeue();
    if (!human || !human->Movement()) return;
    human->Movement()->IsMoving.SetValue(true);
    _pendingSorts.push_back({human, Aeon::Time::FrameCount() + FramesBeforeSorting});
}

void CivilizationInfo::Update() {
    if (_pendingSorts.empty()) return;
    const int now = Aeon::Time::FrameCount();
    for (size_t i = 0; i < _pendingSorts.size();) {
        if (_pendingSorts[i].frame > now) {
            ++i;
            continue;
        }
        HumanInfo* human = _pendingSorts[i].human;
        _pendingSorts.erase(_pendingSorts.begin() + static_cast<std::ptrdiff_t>(i));
        human->UpdateSortingOrder.Execute();
    }
}

} // namespace Tessel::Aeonfold::Components
