#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Scheduler.h"
#include "engine/rx/Disposable.h"

namespace Tessel::Aeonfold {
class CUserData;
class CRuler;
class CBird;
namespace UI {
class CUIMain;
}
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class HumanInfo;

// The pearl a human carries to the town hall (on a child of the human). It shows while the human walks; on
// arrival, and on every tick of the ruler or bird bonus, it is handed to the main screen, which flies a pearl
// labelled with the trip's income to the counter. The amount is only shown here: the income itself is paid by
// the humans system.
class Pearl : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_pearlObject", _pearlObject); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Aeon::SceneObject* PearlObject() const { return _pearlObject; }

private:
    Aeon::Async::Task StartUp();
    void OnPathFinished();
    void OnBonusTick();
    void SpawnOnMainScreen();
    void Show(bool shown);
    void CancelTimers();

    Aeon::SceneObject* _pearlObject = nullptr;
    HumanInfo* _hInfo = nullptr;
    std::shared_ptr<UI::CUIMain> _uiMain;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CRuler> _ruler;
    std::shared_ptr<CBird> _bird;
    Aeon::Scheduler::Id _hidePost = 0;
    Aeon::Scheduler::Id _showTimer = 0;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
