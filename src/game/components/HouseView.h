#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "game/components/EntityViews.h"

namespace Aeon {
class Button;
}

namespace Tessel::Aeonfold {
class CTutorial;
}

namespace Tessel::Aeonfold::Components {

class HouseInfo;

// A house in the world: its lock panel and unlock button while it is not bought (buying it brings its first
// human), then its skeleton in the skin of its level, the button that opens the house window and the badge that
// counts the humans ready for an upgrade.
class HouseView : public IHouseView {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;

    void Bind(HouseInfo& house) override;

    Aeon::Button* HouseButton() const { return _houseButton; }
    Aeon::SceneObject* LockedHolder() const { return _lockedHolder; }

private:
    Aeon::Async::Task BindAsync();
    void ShowLocked();
    void ShowUnlocked();
    void Buy();
    void OpenWindow();
    void RefreshBadge();

    Aeon::Button* _houseButton = nullptr;
    Aeon::SceneObject* _lockedHolder = nullptr;
    Aeon::SceneObject* _plot = nullptr;
    HouseInfo* _house = nullptr;
    std::shared_ptr<CTutorial> _tutorial;
};

} // namespace Tessel::Aeonfold::Components
