#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace Aeon {
class SceneObject;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Aeon

namespace Tessel::Aeonfold::UI {

// The animated picture of an entity inside a window: a skeleton drawn in the window's layer, with the colours the
// window takes from it (its back images and its description). A window makes one from a template of the view
// configuration and shows the skin of the entity's stage (or level) on it.
class UIPreview : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;

    Aeon::Color BackColor() const { return _backColor; }
    Aeon::Color TextColor() const { return _textColor; }
    Aeon::Skeletal::SkeletonAnimation* SkeletonView() const { return _skeletonView; }

    // Puts the skin "skins_upgrade_" + the level on the skeleton, combined into a fresh skin of its own; with
    // normLvl false the level is first turned into a stage by GetLevelForSkin.
    void BindPreview(int lvl, bool normLvl);
    // The stage a level shows: 1 below 5, 2 below 10, 3 below 15, 4 below 20, 5 from 20.
    virtual int GetLevelForSkin(int lvl);

    // Builds a preview from a template file under `parent`; null (with the reason in `error`) when the template
    // cannot be built or holds no preview.
    static UIPreview* Create(const std::string& templatePath, Aeon::SceneObject& parent, std::string& error);
    // Takes a preview made by Create out of the window again.
    static void Destroy(UIPreview*& preview);

private:
    Aeon::Color _backColor = Aeon::Color::White();
    Aeon::Color _textColor{0.23f, 0.16f, 0.29f, 1};
    Aeon::Skeletal::SkeletonAnimation* _skeletonView = nullptr;
};

} // namespace Tessel::Aeonfold::UI
