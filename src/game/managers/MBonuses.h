#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/Enums.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"
#include "game/managers/CSound.h"

namespace Tessel::Aeonfold::Managers {

// The bonus queue: after a first delay it offers one of the two timed bonuses (ruler, bird), and from then on,
// every time nothing is offered or running any more, it waits a cool-down and offers the other kind. Every turn
// also tells the storms that a storm may follow. While a ruler or bird bonus runs it plays the happy-humans loop.
// The queue pays nothing itself: the bonus managers run the offers and report back through ActiveBonus and
// SuggestingBonus.
class MBonuses : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_startingBonusSuggestion", _startingBonusSuggestion); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Aeon::Async::Task StartUp();
    Aeon::Async::Task InitBonusTimer(float firstDelay);
    void InitBonusQueueSubscriptions();
    void BonusQueue();
    Aeon::Async::Task CooldownThenSuggest();
    void SuggestBonus(Bonuses bonus);
    void SoundManagement(Bonuses activatedBonus);

    // The kind offered first: Ruler or Bird.
    Bonuses _startingBonusSuggestion = Bonuses::Ruler;

    std::shared_ptr<CBonuses> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<CSound> _sound;
    std::shared_ptr<Orvane::Common::Modules::Vibrations::CVibrationsManager> _vibration;
    // A cool-down wait is running; a turn asked for meanwhile schedules a storm but no second offer.
    bool _bonusQueuing = false;
    // The queue's two subscriptions exist.
    bool _initialized = false;
    Bonuses _nextBonus = Bonuses::Bird;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    // The running cool-down; at most one at a time.
    Aeon::Rx::Disposable _cooldown;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
