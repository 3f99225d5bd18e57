/*
 * Builds entity previews from templates, dresses their skeletons and removes them again. Create
 * hands back the component of a new object, BindPreview may then be called for each change of
 * level, and Destroy ends it and clears the caller's pointer.
 */
#include "game/ui/UIPreview.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Tessel::Aeonfold::UI {

void UIPreview::Fields(Aeon::FieldBinder& f) {
    f("_backColor", _backColor);
    f("_textColor", _textColor);
    f("_skeletonView", _skeletonView);
}

void UIPreview::BindPreview(int lvl, bool normLvl) {
    if (!_skeletonView) {
        Aeon::Log::Error("UIPreview " + GameObject().Path() + ": no skeleton; the skin cannot be set");
        return;
    }
    // Level 12 with normLvl false becomes stage 3 and looks for "skins_upgrade_3"; with normLvl
    // true it looks for "skins_upgrade_12".
    if (!normLvl) lvl = GetLevelForSkin(lvl);
    Aeon::Skeletal::Skeleton& skeleton = _skeletonView->Skeleton();
    const std::string name = "skins_upgrade_" + std::to_string(lvl);
    const Aeon::Skeletal::Skin* stage = skeleton.FindSkin(name);
    if (!stage) {
        // Every stage an entity can reach has its skin; a missing one keeps the picture as it was.
        Aeon::Log::Warning("UIPreview " + GameObject().Path() + ": the skeleton has no skin " + name);
        return;
    }
    Aeon::Skeletal::Skin skin("new-skin");
    skin.AddSkin(*stage);
    skeleton.SetSkin(skin);
    // The order matters: the slots are reset with the new skin already on, and the result is
    // applied last.
    skeleton.SetSlotsToSetupPose();
    _skeletonView->ApplyNow();
}

// Zero and negative levels also give 1, and there is no upper limit, so level 500 gives 5.
int UIPreview::GetLevelForSkin(int lvl) {
    if (lvl < 5) return 1;
    if (lvl < 10) return 2;
    if (lvl < 15) return 3;
    if (lvl < 20) return 4;
    return 5;
}

UIPreview* UIPreview::Create(const std::string& templatePath, Aeon::SceneObject& parent, std::string& error) {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    if (!runtime) {
        error = "no runtime";
        return nullptr;
    }
    Aeon::SceneObject* made = Aeon::PrefabLoader::Instantiate(*runtime, templatePath, parent, error);
    if (!made) return nullptr;
    auto* preview = made->GetComponent<UIPreview>();
    if (!preview) {
        error = templatePath + " holds no preview";
        // The object already hangs under the parent, and the caller gets no pointer to remove it
        // by, so it is destroyed here.
        if (Aeon::Scene* scene = made->GetScene()) scene->Destroy(*made);
        return nullptr;
    }
    return preview;
}

void UIPreview::Destroy(UIPreview*& preview) {
    if (!preview) return;
    Aeon::SceneObject& object = preview->GameObject();
    // The object was taken from the pointer first, because it is still needed below.
    preview = nullptr;
    // Out of sight at once; freed at the end of the frame.
    object.SetActive(false);
    if (Aeon::Scene* scene = object.GetScene()) scene->Destroy(object);
}

} // namespace Tessel::Aeonfold::UI
