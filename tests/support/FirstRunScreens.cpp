/*
 * Hides the first-run windows by their scene paths and detaches the overlay from its manager;
 * whatever the scene lacks is skipped.
 */
#include "tests/support/FirstRunScreens.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/managers/MTutorial.h"

namespace Aeon::Testing {

void SkipFirstRunScreens(TestRuntime& rt) {
    Scene* scene = rt.Engine().ActiveScene();
    if (!scene) return;
    if (SceneObject* notice = scene->Find("App/Windows/UIManagerX/UIPrivacyNotice")) notice->SetActive(false);
    if (SceneObject* overlay = scene->Find("App/Windows/UITutorial")) overlay->SetActive(false);
    // Hiding the object is not enough: the manager holds its own pointer to the overlay.
    if (auto* manager = scene->FindObjectOfType<Tessel::Aeonfold::Managers::MTutorial>()) manager->SetOverlay(nullptr);
}

} // namespace Aeon::Testing
