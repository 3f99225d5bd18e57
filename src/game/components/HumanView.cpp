/*
 * Switches a human's figure between its walking and cheering animations as the ruler's and the
 * bird's active states change. BindView starts the binding, which waits for both managers before
 * it subscribes to either.
 */
#include "game/components/HumanView.h"

#include "game/app/App.h"
#include "game/components/HumanSkeleton.h"
#include "game/managers/CBird.h"
#include "game/managers/CRuler.h"

namespace Tessel::Aeonfold::Components {

namespace {
void PlayWalkOrWin(HumanSkeleton* skeleton, bool bonusRuns) {
    if (!skeleton) return;
    skeleton->SetAnimation(0, bonusRuns ? "win" : "gait", true);
}
} // namespace

void HumanView::Fields(Aeon::FieldBinder& f) { f("_skeletonAnimation", _skeletonAnimation); }

void HumanView::BindView(HumanInfo&) {
    // Drops what an earlier binding left, so that binding again does not start each animation
    // twice.
    _lifetimeDisposables.Clear();
    _lifetimeDisposables.Add(BindAsync());
}

Aeon::Async::Task HumanView::BindAsync() {
    auto ruler = co_await App::Managers.ResolveAsync<CRuler>();
    auto bird = co_await App::Managers.ResolveAsync<CBird>();
    // Both write the same track; the later event wins.
    _lifetimeDisposables.Add(ruler->IsActive.Subscribe([this](const bool& v) { PlayWalkOrWin(_skeletonAnimation, v); }));
    _lifetimeDisposables.Add(bird->IsActive.Subscribe([this](const bool& v) { PlayWalkOrWin(_skeletonAnimation, v); }));
}

} // namespace Tessel::Aeonfold::Components
