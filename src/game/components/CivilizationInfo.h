#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Scheduler.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Enums.h"
#include "game/components/EntityViews.h"
#include "game/configs/CivilizationConfig.h"
#include "game/configs/CivilizationData.h"

namespace Orvane::Common::Modules::Vibrations {
class CVibrationsManager;
}

namespace Tessel::Aeonfold {
class CGame;
class CRuler;
class CBird;
namespace Managers {
class CConfig;
}
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class HumanInfo;

// Humans that have finished a trip and wait to be sent out again, first in first out. Its storage is reused, so
// the steady coming and going of humans does not allocate.
class HumanQueue {
public:
    void Enqueue(HumanInfo* human) { _items.push_back(human); }
    HumanInfo* Dequeue() {
        if (_items.empty()) return nullptr;
        HumanInfo* first = _items.front();
        _items.erase(_items.begin());
        return first;
    }
    bool Empty() const { return _items.empty(); }
    int Count() const { return static_cast<int>(_items.size()); }
    const std::vector<HumanInfo*>& Items() const { return _items; }
    void Reserve(size_t n) { _items.reserve(n); }
    void Clear() { _items.clear(); }

private:
    std::vector<HumanInfo*> _items;
};

// The live state of one civilization: unlocked or not, the town hall's level and stage, the factors its town hall
// and buildings give its humans, and the release queue that sends its humans out one by one. Its buildings,
// houses, humans and road are its descendants. The civilizations system binds it to its saved record.
class CivilizationInfo : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_civilizationData", _civilizationData);
        f("_civilizationType", _civilizationType);
        f("_view", _view);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The civilization's tables, read from the asset set in the editor; null when the asset could not be read.
    const Configs::CivilizationData* CivilizationData() const { return _table.get(); }
    const Aeon::AssetPath& CivilizationDataAsset() const { return _civilizationData; }
    Civilizations CivilizationType() const { return _civilizationType; }
    ICivilizationView* View() const { return _view; }
    // Built from the tables each time the civilization is enabled; null without tables.
    const Configs::CivilizationConfig* Config() const { return _config.get(); }
    Configs::CivilizationConfig* MutableConfig() { return _config.get(); }

    Aeon::Rx::ReactiveProperty<bool> IsUnlocked{false};
    // The town hall's level: 0 while locked, then 1 to the number of town-hall level entries.
    Aeon::Rx::ReactiveProperty<int> Level{0};
    // The town hall's stage, 1 to 5; selects skins.
    Aeon::Rx::ReactiveProperty<int> Prestige{0};
    // Set by the view when the town hall is tapped, cleared by the town hall window when it closes.
    Aeon::Rx::ReactiveProperty<bool> InTownHall{false};
    Aeon::Rx::ReactiveProperty<float> MoveSpeedMultiplier{0.0f};
    Aeon::Rx::ReactiveProperty<float> BuildingsMultiplier{1.0f};
    Aeon::Rx::ReactiveProperty<float> BaseIncomePerEnter{0.0f};
    // A tap on the road or on one of the humans: the humans speed up and the device gives a short pulse.
    Aeon::Rx::ReactiveCommand<> SpeedUpHumans;
    HumanQueue HumansQueue;

    // Sends the first waiting human on its trip, unless the ruler or the bird bonus holds every human back.
    void ReleaseHuman();

private:
    Aeon::Async::Task StartUp();
    void LoadTables();

    Aeon::AssetPath _civilizationData;
    Civilizations _civilizationType = Civilizations::None;
    ICivilizationView* _view = nullptr;

    std::shared_ptr<const Configs::CivilizationData> _table;
    std::unique_ptr<Configs::CivilizationConfig> _config;
    std::shared_ptr<Managers::CConfig> _configContract;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<CRuler> _rulerManager;
    std::shared_ptr<CBird> _birdManager;
    std::shared_ptr<Orvane::Common::Modules::Vibrations::CVibrationsManager> _vibration;

    // Released humans whose drawing order is asked for two frames after their release.
    struct PendingSort {
        HumanInfo* human;
        int frame;
    };
    std::vector<PendingSort> _pendingSorts;
    Aeon::Scheduler::Id _releaseTimer = 0;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
