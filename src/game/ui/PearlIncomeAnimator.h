#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "framework/fx/RewardFX.h"

namespace Tessel::Aeonfold::UI {

// The pool of flying pearls that carry delivered income to the counter. Items are made from a template once and
// reused: idle, then in flight, then idle again; the pool only grows when every item is in flight.
class PearlIncomeAnimator : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnDestroy() override;

    // Makes idle items until at least `poolCount` are idle.
    void InitPool(int poolCount);
    // Launches `rewardNumber` items (the default count when unset) labelled `rewardMessage`, starting at
    // `originOffset` from the centre of the items' parent; OnComplete runs when they arrive.
    void SpawnReward(const std::string& rewardMessage, std::optional<int> rewardNumber = std::nullopt,
                     std::optional<Aeon::Vec2> originOffset = std::nullopt);
    void MoveRewardToTarget(Orvane::Common::FX::RewardFX& item);
    void DeactivateFX(Orvane::Common::FX::RewardFX& item);

    // Called each time an item arrives; returns an id for RemoveOnTargetHit.
    int AddOnTargetHit(std::function<void()> handler);
    void RemoveOnTargetHit(int id);
    Aeon::Rx::ReactiveCommand<> OnComplete;

    const std::vector<std::unique_ptr<Orvane::Common::FX::RewardFX>>& Pool() const { return _pool; }
    int IdleCount() const;
    float MoveToTargetTime() const { return _moveToTargetTime; }

private:
    Orvane::Common::FX::RewardFX* CreateItem(bool leaveActive);

    int _rewardNumber = 1;
    Aeon::AssetPath _template;
    Aeon::SceneObject* _rewardParent = nullptr;
    Aeon::SceneObject* _target = nullptr;
    float _moveToTargetTime = 0.8f;

    struct Handler {
        int id;
        std::function<void()> fn;
    };
    std::vector<Handler> _onTargetHit;
    int _nextHandler = 1;
    std::vector<std::unique_ptr<Orvane::Common::FX::RewardFX>> _pool;
};

} // namespace Tessel::Aeonfold::UI
