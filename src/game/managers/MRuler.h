#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/rx/Disposable.h"
#include "game/managers/BonusTicker.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CConfig.h"
#include "game/managers/CRuler.h"
#include "game/ui/CUIConfirmBonus.h"

namespace Tessel::Aeonfold::Managers {

// The ruler bonus: when the queue offers the ruler, the offer stands for RulerOfferDuration seconds; accepted in
// the confirmation window, the bonus pays a tick at once and then every second for RulerDuration seconds.
class MRuler : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Aeon::Async::Task StartUp();
    void SuggestBonus();
    void UpdateSuggestingProgress();
    void OfferTimeOver();
    void ActivateRuler();
    void DeactivateRuler();
    void SuggestingFinished();

    std::shared_ptr<CRuler> _contract;
    std::shared_ptr<CConfig> _config;
    std::shared_ptr<CBonuses> _bonuses;
    // Known once the window manager has registered the window; until then the window counts as closed.
    std::shared_ptr<UI::CUIConfirmBonus> _confirmBonus;
    // Engine (game) time when the offer began.
    double _suggestionStartTime = 0;
    Aeon::Rx::Disposable _offerTimer;
    Aeon::Rx::Disposable _progressUpdate;
    BonusTicker _tickDisposable;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _registered = false;
};

} // namespace Tessel::Aeonfold::Managers
