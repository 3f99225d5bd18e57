/*
 * Shows and hides the helper panel with one speech bubble at a time. The first Show reads the
 * bubble templates and makes a pool for each usable one; after that a stage's placement picks the
 * pool. The bubble in use and its pool are remembered together, so that Hide or the next Show can
 * give it back to where it came from. The click subscription lasts as long as that bubble is
 * shown.
 */
#include "game/ui/UITutorialHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/configs/TutorialSettings.h"

namespace Tessel::Aeonfold::UI {

using Configs::HelperBubbleEnum;

namespace {
// The placement a bubble template is made for and where it puts the bubble, read from the template's own fields
// without building it.
std::optional<HelperBubbleEnum> ReadBubbleTemplate(const std::string& path, Aeon::Vec2& anchoredPosition) {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    if (!runtime) return std::nullopt;
    std::string error;
    const nlohmann::json* json = Aeon::PrefabLoader::ReadJson(*runtime, path, error);
    if (!json || !json->is_object() || !json->contains("components")) return std::nullopt;
    // Stays empty until a UIHelperBubble component is met, so a template without one is reported
    // as no bubble even if its position was read.
    std::optional<HelperBubbleEnum> type;
    for (const auto& c : (*json)["components"]) {
        if (!c.is_object() || !c.contains("fields")) continue;
        const auto& fields = c["fields"];
        if (c.value("type", "") == "RectTransform" && fields.contains("_anchoredPosition") &&
            fields["_anchoredPosition"].is_array() && fields["_anchoredPosition"].size() == 2) {
            anchoredPosition = {fields["_anchoredPosition"][0].get<float>(),
                                fields["_anchoredPosition"][1].get<float>()};
        }
        if (c.value("type", "") != "UIHelperBubble") continue;
        // A template that leaves the field out counts as TopRight, while a number outside 0 to 3,
        // such as 4, leaves the type as it was.
        if (!fields.contains("_bubbleType")) {
            type = HelperBubbleEnum::TopRight;
            continue;
        }
        const auto& t = fields["_bubbleType"];
        if (t.is_number_integer() && t.get<int>() >= 0 && t.get<int>() <= 3)
            type = static_cast<HelperBubbleEnum>(t.get<int>());
    }
    return type;
}
} // namespace

void UITutorialHelper::OnDestroy() {
    _showtimeDisposables.Clear();
    _currentBubble = nullptr;
    _currentPool = nullptr;
}

void UITutorialHelper::LoadPools() {
    // Set before the loop, so a template that fails is logged once and not read again at every
    // Show. The list is filled in this one pass, which matters because _currentPool points into
    // the vector and growing it later could leave that pointer dangling.
    _poolsLoaded = true;
    for (const Aeon::AssetPath& asset : _bubbleTemplates) {
        Aeon::Vec2 at{0, 0};
        const auto type = ReadBubbleTemplate(asset.path, at);
        if (!type) {
            Aeon::Log::Error("UITutorialHelper: " + asset.path + " is no speech bubble template; it is left out");
            continue;
        }
        _pools.push_back({*type, Aeon::Fx::ObjectPool::FromPrefab(asset.path), at});
    }
}

void UITutorialHelper::Show(const Configs::TutorialStageData& stageData) {
    // 1.
    if (!_panelRectTrans) {
        // The authored place is taken at the first Show, before step 4 can overwrite it; later
        // calls find the rect set and keep the stored value.
        _panelRectTrans = dynamic_cast<Aeon::RectTransform*>(&GetTransform());
        if (_panelRectTrans) _authoredPosition = _panelRectTrans->AnchoredPosition();
    }
    // 2.
    BindHelperBubble(stageData);
    // 3.
    const Configs::Vector2Value& scale = stageData.helperPanelScale;
    // The scale is written in both cases, since the panel may still carry the one of the stage
    // before.
    if (scale.X != 1 || scale.Y != 1)
        GetTransform().SetLocalScale({scale.X, scale.Y, 1});
    else
        GetTransform().SetLocalScale({1, 1, 1});
    // 4. a stage without a place of its own shows the panel where it was authored, not where the last one put it
    if (_panelRectTrans) {
        const Configs::Vector2Value& at = stageData.helperPanelPosition;
        // One coordinate other than 0 is enough to count as a place: 0, 120 is used as given,
        // while 0, 0 gives the authored position.
        _panelRectTrans->SetAnchoredPosition(at.X != 0 || at.Y != 0 ? Aeon::Vec2{at.X, at.Y} : _authoredPosition);
    }
    // 5.
    if (_helperImage && !stageData.helperSprite.empty())
        _helperImage->SetSprite(Aeon::AssetPath{stageData.helperSprite});
    GameObject().SetActive(true);
    if (_openFx) _openFx->StartFx();
}

// Ends with either a bubble and its pool both set or both null. When no bubble can be had, Show
// still goes on and the panel appears without a message.
void UITutorialHelper::BindHelperBubble(const Configs::TutorialStageData& stageData) {
    if (!_poolsLoaded) LoadPools();
    // A bubble still shown (a stage shown over another) goes back first.
    if (_currentBubble && _currentPool) _currentPool->pool.Release(_currentBubble->GameObject());
    _currentBubble = nullptr;
    _currentPool = nullptr;
    _showtimeDisposables.Clear();

    BubblePool* chosen = nullptr;
    // With two templates for the same placement, the one listed first is used.
    for (BubblePool& p : _pools) {
        if (p.type == stageData.helperBubble) {
            chosen = &p;
            break;
        }
    }
    if (!chosen) {
        Aeon::Log::Error("UITutorialHelper: no speech bubble for the placement of stage " +
                         std::to_string(stageData.stageNumber) + "; the helper shows no message");
        return;
    }
    Aeon::SceneObject& parent = _helperImage ? _helperImage->GameObject() : GameObject();
    Aeon::SceneObject* instance = chosen->pool.Get(parent);
    UIHelperBubble* bubble = instance ? instance->GetComponent<UIHelperBubble>() : nullptr;
    if (!bubble) {
        // An instance without the bubble component goes straight back, so it is not left under the
        // panel.
        if (instance) chosen->pool.Release(*instance);
        Aeon::Log::Error("UITutorialHelper: the speech bubble could not be made");
        return;
    }
    _currentBubble = bubble;
    _currentPool = chosen;
    bubble->BindBubble(stageData.helperMessageKey, stageData.helperType);
    // 4. An instance used before comes back from the pool with the template's transform but not its place among
    // the screen's anchors: it is put at its template's place again.
    if (auto* rect = dynamic_cast<Aeon::RectTransform*>(&instance->GetTransform()))
        rect->SetAnchoredPosition(chosen->anchoredPosition);
    // Bubbles are reused, so a subscription left from an earlier stage would pile up on the same
    // button. Both Hide and the next bind clear it.
    if (Aeon::Button* button = bubble->HelperButton())
        _showtimeDisposables.Add(button->OnClick().Subscribe([this] { Hide(); }));
}

// May be called with no bubble shown: the panel is then just switched off and its effect
// cancelled.
void UITutorialHelper::Hide() {
    if (_currentBubble && _currentPool) _currentPool->pool.Release(_currentBubble->GameObject());
    _currentBubble = nullptr;
    _currentPool = nullptr;
    _showtimeDisposables.Clear();
    GameObject().SetActive(false);
    if (_openFx) _openFx->CancelFx();
}

} // namespace Tessel::Aeonfold::UI
