/*
 * Launches labelled pearls from a growing pool and flies them to a target. SpawnReward tops the
 * pool up, marks idle items as in flight and hands each to MoveRewardToTarget, whose tween ends in
 * DeactivateFX; that tells the arrival handlers and makes the item idle again. An item's isActive
 * flag, not the active state of its scene object, decides whether it can be taken. OnComplete runs
 * from a separate delayed call, once per SpawnReward and not once per pearl.
 */
#include "game/ui/PearlIncomeAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIMovingPearl.h"

namespace Tessel::Aeonfold::UI {

using Aeon::Tween::Ease;
using Aeon::Tween::Tweens;
using Orvane::Common::FX::RewardFX;

namespace {
// Shares of the flight: the label is shown fully, then fades out; the pearl, easing in, has covered only about a
// third of its way when the label is gone.
constexpr float LabelShownShare = 0.35f;
constexpr float LabelFadeShare = 0.35f;
} // namespace

void PearlIncomeAnimator::Fields(Aeon::FieldBinder& f) {
    f("_rewardNumber", _rewardNumber);
    f("_template", _template);
    f("_rewardParent", _rewardParent);
    f("_target", _target);
    f("_moveToTargetTime", _moveToTargetTime);
}

void PearlIncomeAnimator::OnDestroy() {
    // Drops the pending OnComplete calls, which SpawnReward registers with this component as their
    // target and which would otherwise use it after its end.
    Tweens::Kill(this);
}

int PearlIncomeAnimator::IdleCount() const {
    int idle = 0;
    for (auto& item : _pool)
        idle += item->isActive ? 0 : 1;
    return idle;
}

RewardFX* PearlIncomeAnimator::CreateItem(bool leaveActive) {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    Aeon::SceneObject* parent = _rewardParent ? _rewardParent : GameObjectPtr();
    if (!runtime || _template.Empty()) {
        Aeon::Log::Error("PearlIncomeAnimator: no pearl template is set");
        return nullptr;
    }
    std::string error;
    Aeon::SceneObject* item = Aeon::PrefabLoader::Instantiate(*runtime, _template.path, *parent, error);
    if (!item) {
        Aeon::Log::Error("PearlIncomeAnimator: " + error);
        return nullptr;
    }
    // The template's own offset and rotation are cleared, so that the offset given to SpawnReward
    // counts from the parent's centre.
    item->GetTransform().SetLocalPosition({0, 0, 0});
    item->GetTransform().SetLocalRotationZ(0);
    if (auto* rect = dynamic_cast<Aeon::RectTransform*>(&item->GetTransform())) rect->SetAnchoredPosition({0, 0});
    item->SetActive(true);
    auto fx = std::make_unique<RewardFX>();
    fx->Init(*item);
    RewardFX* raw = fx.get();
    // The pool holds pointers, so an item keeps its address when the vector grows; the flight
    // tween relies on this, as it keeps a pointer to its item.
    _pool.push_back(std::move(fx));
    if (!leaveActive) item->SetActive(false);
    return raw;
}

void PearlIncomeAnimator::InitPool(int poolCount) {
    // A template that cannot be made is reported once, not once per missing item.
    for (int idle = IdleCount(); idle < poolCount; ++idle) {
        if (!CreateItem(false)) return;
    }
}

void PearlIncomeAnimator::SpawnReward(const std::string& rewardMessage, std::optional<int> rewardNumber,
                                      std::optional<Aeon::Vec2> originOffset) {
    const int number = rewardNumber.value_or(_rewardNumber);
    const Aeon::Vec2 offset = originOffset.value_or(Aeon::Vec2{0, 0});
    // Timed by the flight length alone, so OnComplete also runs when no pearl could be launched.
    Tweens::DelayedCall(_moveToTargetTime, [this] { OnComplete.Execute(); }).SetTarget(this);
    // Only the shortfall is made: with 1 idle item and 3 wanted, two are created. If the template
    // fails, the idle items there are still fly.
    for (int idle = IdleCount(); idle < number; ++idle) {
        if (!CreateItem(true)) break;
    }
    int launched = 0;
    for (size_t i = 0; i < _pool.size() && launched < number; ++i) {
        RewardFX& item = *_pool[i];
        if (item.isActive || !item.GameObject()) continue;
        ++launched;
        Aeon::SceneObject& object = *item.GameObject();
        if (auto* pearl = object.GetComponent<UIMovingPearl>(); pearl && pearl->CountText())
            pearl->CountText()->SetText(rewardMessage);
        // Marked before the flight starts, so a later SpawnReward passes over this pearl until
        // DeactivateFX frees it.
        item.isActive = true;
        // A reused pearl still has the state its last flight left, such as the zero alpha set by
        // DeactivateFX, so scale, alpha and position are set anew.
        object.GetTransform().SetLocalScale({1, 1, 1});
        if (item.canvasGroup) item.canvasGroup->SetAlpha(1);
        if (item.rectTransform) item.rectTransform->SetAnchoredPosition(offset);
        if (!object.ActiveSelf()) object.SetActive(true);
        // Laid out now, so that the flight starts where the pearl is shown.
        if (item.rectTransform) item.rectTransform->Frame();
        MoveRewardToTarget(item);
    }
}

void PearlIncomeAnimator::MoveRewardToTarget(RewardFX& item) {
    Aeon::SceneObject* object = item.GameObject();
    if (!object) return;
    Aeon::CanvasGroup* group = item.canvasGroup;
    if (group) {
        // The pearl stays opaque for nearly the whole flight and vanishes in its last millisecond:
        // with 0.8 s the fade starts at 0.799 s.
        Tweens::FloatTo([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, 0.001f)
            .SetEase(Ease::InSine)
            .SetDelay(_moveToTargetTime - 0.001f)
            .SetTarget(object)
            .SetLink(*object);
    }
    // The amount is read on the way and gone before the pearl reaches the counter, whose digits it would cover.
    if (auto* pearl = object->GetComponent<UIMovingPearl>(); pearl && pearl->CountText()) {
        Aeon::Text* label = pearl->CountText();
        // The last flight faded the label to zero, so it is made visible again first. With a
        // flight of 0.8 s it stays full for 0.28 s, fades for another 0.28 s and is gone at 0.56
        // s.
        label->SetAlpha(1);
        Tweens::FloatTo([label] { return label->Alpha(); }, [label](float a) { label->SetAlpha(a); }, 0.0f,
                        _moveToTargetTime * LabelFadeShare)
            .SetDelay(_moveToTargetTime * LabelShownShare)
            .SetTarget(object)
            .SetLink(*object);
    }
    // Without a target the pearl stays where it is, yet the tween still runs its time and returns
    // the item to the pool. The end point is read once, so a target that moves later is not
    // followed.
    Aeon::Vec3 to = object->GetTransform().Position();
    if (_target) {
        if (auto* rect = dynamic_cast<Aeon::RectTransform*>(&_target->GetTransform())) rect->Frame();
        to = _target->GetTransform().Position();
    }
    RewardFX* fx = &item;
    Tweens::Move(*object, to, _moveToTargetTime).SetEase(Ease::InCubic).OnComplete([this, fx] { DeactivateFX(*fx); });
}

void PearlIncomeAnimator::DeactivateFX(RewardFX& item) {
    // Handlers may add or remove handlers; those added now first hear the next arrival.
    const size_t count = _onTargetHit.size();
    for (size_t i = 0; i < count && i < _onTargetHit.size(); ++i) {
        // The function is copied because a handler may remove itself, which would destroy the
        // stored one while it runs. The item still counts as in flight here, so a handler that
        // spawns pearls cannot take it.
        auto fn = _onTargetHit[i].fn;
        if (fn) fn();
    }
    if (Aeon::SceneObject* object = item.GameObject()) Tweens::Kill(object);
    item.isActive = false;
    if (item.canvasGroup) item.canvasGroup->SetAlpha(0);
    if (item.GameObject()) item.GameObject()->SetActive(false);
}

int PearlIncomeAnimator::AddOnTargetHit(std::function<void()> handler) {
    // Ids only rise and are not reused, so removing an old id twice cannot hit a newer handler.
    const int id = _nextHandler++;
    _onTargetHit.push_back({id, std::move(handler)});
    return id;
}

void PearlIncomeAnimator::RemoveOnTargetHit(int id) {
    std::erase_if(_onTargetHit, [id](const Handler& h) { return h.id == id; });
}

} // namespace Tessel::Aeonfold::UI
