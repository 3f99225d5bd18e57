#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/fx/ObjectPool.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Image.h"
#include "game/configs/TutorialSettings.h"
#include "game/ui/UIHelperBubble.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Aeon {
class RectTransform;
}

namespace Tessel::Aeonfold::UI {

// The tutorial's helper panel: a character with a speech bubble. Showing it for a stage takes a bubble of the
// stage's placement from that placement's pool, writes the message, places and scales the panel as the stage
// asks and pops it in; the bubble's button hides it again.
class UITutorialHelper : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_openFx", _openFx);
        f("_helperImage", _helperImage);
        f("_bubbleTemplates", _bubbleTemplates);
    }
    void OnDestroy() override;

    void Show(const Configs::TutorialStageData& stageData);
    void Hide();
    void OnHelperButtonClick() { Hide(); }

    UIHelperBubble* CurrentBubble() const { return _currentBubble; }
    bool IsShown() const { return GameObject().ActiveSelf(); }

private:
    struct BubblePool {
        Configs::HelperBubbleEnum type;
        Aeon::Fx::ObjectPool pool;
        // Where the template places its bubble around the helper; every instance is put back there.
        Aeon::Vec2 anchoredPosition{0, 0};
    };
    void LoadPools();
    void BindHelperBubble(const Configs::TutorialStageData& stageData);

    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Image* _helperImage = nullptr;
    std::vector<Aeon::AssetPath> _bubbleTemplates;

    std::vector<BubblePool> _pools;
    bool _poolsLoaded = false;
    UIHelperBubble* _currentBubble = nullptr;
    BubblePool* _currentPool = nullptr;
    Aeon::RectTransform* _panelRectTrans = nullptr;
    Aeon::Vec2 _authoredPosition{0, 0};
    Aeon::Rx::CompositeDisposable _showtimeDisposables;
};

} // namespace Tessel::Aeonfold::UI
