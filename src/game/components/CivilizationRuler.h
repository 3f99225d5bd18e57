#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"

namespace Aeon::Skeletal {
class SkeletonAnimation;
}

namespace Tessel::Aeonfold {
class CGame;
class CRuler;
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;

// The ruler figure beside each town hall: it stands there, idling, while the ruler bonus runs and the
// civilization is unlocked (a civilization unlocked during the bonus gets its ruler at once), and is gone otherwise.
class CivilizationRuler : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }

    Aeon::Skeletal::SkeletonAnimation* Figure() const { return _skeletonAnimation; }
    bool IsShown() const;

private:
    Aeon::Async::Task StartUp();
    void Refresh();
    void Dress();

    Aeon::Skeletal::SkeletonAnimation* _skeletonAnimation = nullptr;
    CivilizationInfo* _civilizationInfo = nullptr;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<CRuler> _ruler;
    bool _shown = false;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
