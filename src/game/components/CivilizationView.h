#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "game/components/EntityViews.h"
#include "game/configs/CivilizationConfig.h"

namespace Aeon {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace Aeon

namespace Tessel::Aeonfold {
class CTutorial;
}

namespace Tessel::Aeonfold::Components {

// A civilization in the world. Locked, it is a panel with its name, the player level it needs, its price and the
// unlock button, and nothing of it answers the player; unlocked, its town hall stands in the skin of its stage,
// opens the town hall window once the tutorial is over, and carries a badge for the next level or stage. Its
// interface shows and answers only while the civilization is on the screen.
class CivilizationView : public ICivilizationView {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;

    void Bind(CivilizationInfo& civilization) override;
    void OnLocalizationChanged();

    Aeon::Button* TownHallButton() const { return _townHallButton; }
    Aeon::SceneObject* LockedPanel() const { return _lockedPanel; }
    Aeon::CanvasGroup* CivilizationCanvasGroup() const { return _civilizationCanvasGroup; }
    Aeon::Text* NameText() const { return _nameText; }

private:
    Aeon::Async::Task BindAsync();
    Aeon::Async::Task Unlock();
    Aeon::Async::Task RaiseHigherCivilization();
    void ShowLocked();
    void ShowUnlocked();
    void ApplyVisibility();
    void SetInterface(bool shown);

    Aeon::SceneObject* _lockedPanel = nullptr;
    Aeon::CanvasGroup* _civilizationCanvasGroup = nullptr;
    Aeon::Button* _townHallButton = nullptr;
    Aeon::Text* _nameText = nullptr;
    // The ribbon under the name, in the civilization's colours.
    Aeon::Image* _nameRibbon = nullptr;
    std::vector<Aeon::SceneObject*> _lockedObjects;
    CivilizationInfo* _civilization = nullptr;
    std::shared_ptr<CTutorial> _tutorial;
    bool _onScreen = false;
};

} // namespace Tessel::Aeonfold::Components
