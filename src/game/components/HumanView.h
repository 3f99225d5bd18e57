#pragma once
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/input/PointerHandlers.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCommand.h"

namespace Tessel::Aeonfold::Components {

class HumanInfo;
class HumanSkeleton;

// The presentation of a human: its figure walks with "gait" and cheers with "win" while the ruler or the bird
// bonus holds every human still; a tap on the human is forwarded as OnHumanTap.
class HumanView : public Aeon::Component, public Aeon::IPointerClickHandler {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnDestroy() override { _lifetimeDisposables.Clear(); }

    HumanSkeleton* SkeletonAnimation() const { return _skeletonAnimation; }
    // Executed on each tap of the human.
    Aeon::Rx::ReactiveCommand<> OnHumanTap;

    // Called once by the humans system. The binding outlives the object's deactivation: the system switches a
    // locked human's object off and a bought one's on while it binds.
    void BindView(HumanInfo& human);
    // The player tapped the human.
    void Tap() { OnHumanTap.Execute(); }
    void OnPointerClick(Aeon::PointerEventData&) override { Tap(); }

private:
    Aeon::Async::Task BindAsync();

    HumanSkeleton* _skeletonAnimation = nullptr;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
