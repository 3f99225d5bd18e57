/*
 * Shows or hides the ruler figure from two conditions, the running ruler bonus and the unlocked
 * civilization. OnEnable dresses and hides the figure, then StartUp waits for the managers and for
 * a first higher civilization before it subscribes to both conditions. Either change leads to
 * Refresh, which works out the result afresh and acts only when it differs from _shown.
 */
#include "game/components/CivilizationRuler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Operators.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/app/App.h"
#include "game/components/CivilizationArt.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"

namespace Tessel::Aeonfold::Components {

void CivilizationRuler::Fields(Aeon::FieldBinder& f) {
    f("_skeletonAnimation", _skeletonAnimation);
}

void CivilizationRuler::OnEnable() {
    _civilizationInfo = GetComponent<CivilizationInfo>();
    Dress();
    if (_skeletonAnimation) _skeletonAnimation->GameObject().SetActive(false);
    // Must agree with the hidden figure above: Refresh returns early when nothing changed, so a
    // wrong value here would leave the figure in the wrong state.
    _shown = false;
    _lifetimeDisposables.Add(StartUp());
}

void CivilizationRuler::Dress() {
    // A skeleton already in place is kept, so enabling the object again does not load the file a
    // second time.
    if (!_skeletonAnimation || _skeletonAnimation->HasSkeleton()) return;
    const auto* art = GetComponent<CivilizationArt>();
    if (!art || art->RulerSkeleton().Empty()) return;
    std::string error;
    auto data = Aeon::Skeletal::SkeletonData::Load(art->RulerSkeleton().path, error);
    if (!data) {
        Aeon::Log::Error("CivilizationRuler " + GameObject().Path() + ": " + error);
        return;
    }
    _skeletonAnimation->SetSkeletonData(std::move(data));
}

Aeon::Async::Task CivilizationRuler::StartUp() {
    _game = co_await App::Managers.ResolveAsync<CGame>();
    _ruler = co_await App::Managers.ResolveAsync<CRuler>();
    co_await Aeon::Async::FirstTrue(Aeon::Rx::Select(_game->HigherCivilization.AsObservable(),
                                                     [](CivilizationInfo* const& c) { return c != nullptr; }));
    _lifetimeDisposables.Add(_ruler->IsActive.Subscribe([this](const bool&) { Refresh(); }));
    if (_civilizationInfo)
        _lifetimeDisposables.Add(_civilizationInfo->IsUnlocked.Subscribe([this](const bool&) { Refresh(); }));
}

void CivilizationRuler::Refresh() {
    const bool show = _ruler && _ruler->IsActive.Value() && _civilizationInfo && _civilizationInfo->IsUnlocked.Value();
    // If the bonus starts while the civilization is locked, show stays false and nothing happens;
    // unlocking then makes it true and the figure appears.
    if (show == _shown) return;
    _shown = show;
    if (!_skeletonAnimation) return;
    _skeletonAnimation->GameObject().SetActive(show);
    // The animation is looked up first, so a skeleton without "idle" is still shown, just not
    // animated.
    if (show && _skeletonAnimation->Skeleton().Data().FindAnimation("idle"))
        _skeletonAnimation->AnimationState().SetAnimation(0, "idle", true);
}

// Asks the scene rather than _shown, so a figure under an inactive parent counts as not shown.
bool CivilizationRuler::IsShown() const {
    return _skeletonAnimation && _skeletonAnimation->GameObject().ActiveInHierarchy();
}

} // namespace Tessel::Aeonfold::Components
