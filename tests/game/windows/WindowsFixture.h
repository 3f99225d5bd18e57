#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/managers/CSound.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIHouse.h"
#include "game/ui/UITownHall.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/engine/InputScript.h"

namespace WindowsTesting {

using namespace WorldTesting;
using Orvane::Common::Modules::UI::UIBaseX;
using Orvane::Common::Modules::UI::UIManagerX;

// The game scene on a saved game with the tutorial behind the player, its real window manager and the three
// upgrade windows; the sounds asked for are written down as they are asked.
class WindowsTest : public WorldTest {
protected:
    void Begin(SavedWorld saved, bool tutorialDone = true) {
        saved.tutorialCompleted = tutorialDone;
        Start(saved);
        manager = rt.Engine().ActiveScene()->FindObjectOfType<UIManagerX>();
        ASSERT_NE(manager, nullptr);
        building = manager->Window<UI::UIBuilding>();
        house = manager->Window<UI::UIHouse>();
        townHall = manager->Window<UI::UITownHall>();
        ASSERT_NE(building, nullptr);
        ASSERT_NE(house, nullptr);
        ASSERT_NE(townHall, nullptr);
        ui = Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::UI::CUI>();
        ASSERT_NE(ui, nullptr);
        auto sound = App::Managers.Resolve<CSound>();
        ASSERT_NE(sound, nullptr);
        _sounds.Add(sound->PlaySoundOnce.Subscribe([this](const Sounds& s) { sounds.push_back(s); }));
    }

    // A part of a window by its path under the window.
    static Aeon::SceneObject* Part(UIBaseX* window, const std::string& path) {
        Aeon::SceneObject* found = window->GameObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    static bool Shown(UIBaseX* window, const std::string& path) {
        Aeon::SceneObject* o = Part(window, path);
        return o && o->ActiveInHierarchy();
    }
    // Switched on itself, whether or not a holder above it shows.
    static bool Raised(UIBaseX* window, const std::string& path) {
        Aeon::SceneObject* o = Part(window, path);
        return o && o->ActiveSelf();
    }
    static Aeon::Button* ButtonOf(UIBaseX* window, const std::string& path) {
        Aeon::SceneObject* o = Part(window, path);
        return o ? o->GetComponent<Aeon::Button>() : nullptr;
    }
    static std::string TextOf(UIBaseX* window, const std::string& path) {
        Aeon::SceneObject* o = Part(window, path);
        auto* t = o ? o->GetComponent<Aeon::Text>() : nullptr;
        return t ? t->GetText() : "<no text>";
    }
    // Presses a button as the player would; false when it could not be pressed (hidden or disabled).
    static bool Press(UIBaseX* window, const std::string& path) {
        Aeon::Button* b = ButtonOf(window, path);
        if (!b || !b->GameObject().ActiveInHierarchy() || !b->IsInteractable()) return false;
        b->Press();
        return true;
    }
    bool IsCurrent(UIBaseX* window) const { return ui->CurrentWindow.Value() == window; }
    int Count(Sounds s) const {
        int n = 0;
        for (Sounds played : sounds)
            n += played == s;
        return n;
    }
    int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : rt.Fakes().gamepulse.Events())
            n += e.name == name;
        return n;
    }

    UIManagerX* manager = nullptr;
    UI::UIBuilding* building = nullptr;
    UI::UIHouse* house = nullptr;
    UI::UITownHall* townHall = nullptr;
    std::shared_ptr<Orvane::Common::Modules::UI::CUI> ui;
    std::vector<Sounds> sounds;

private:
    Aeon::Rx::CompositeDisposable _sounds;
};

} // namespace WindowsTesting
