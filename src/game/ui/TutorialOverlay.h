#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/configs/TutorialSettings.h"

namespace Tessel::Aeonfold::Components {
class TutorialStage;
}

namespace Tessel::Aeonfold::UI {

// What the tutorial manager asks of the screen layer that presents its stages (the hand, the helper bubble and
// the dimmed tap area). The overlay component derives from this; the manager holds it as an optional pointer and
// plays its stages without any presentation while there is none.
class TutorialOverlay : public Aeon::Component {
public:
    // Shows the helper bubble for a stage that begins on the bubble's own button.
    virtual void BindHelperFromOutside(const Configs::TutorialStageData& stageData) = 0;
    // The object of the button of the bubble shown now, or null: the target of a stage begun on the helper.
    virtual Aeon::SceneObject* HelperButtonObject() const = 0;
    // Presents the stage as its data asks, then calls its StartWaitingForComplete().
    virtual void StartStage(Components::TutorialStage* stage) = 0;
};

} // namespace Tessel::Aeonfold::UI
