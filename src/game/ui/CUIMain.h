#pragma once
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/ReactiveCommand.h"
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// Income delivered somewhere in the world: a pearl labelled with the amount flies from there to the counter.
struct PearlSpawn {
    Aeon::Vec3 WorldPosition;
    float Amount = 0;
};

// The world tint fades to `Alpha` over `Duration` seconds.
struct DarkenRequest {
    float Alpha = 0;
    float Duration = 0;
};

// The main screen's contract: the window's commands and the three world-wide effects it owns.
class CUIMain : public Orvane::Common::Modules::UI::WindowContract<CUIMain> {
public:
    Aeon::Rx::ReactiveCommand<PearlSpawn> SpawnPearl;
    Aeon::Rx::ReactiveCommand<DarkenRequest> DarkenGameScreen;
    // true starts the rain, false stops it.
    Aeon::Rx::ReactiveCommand<bool> SwitchStorm;
    // A full-screen input blocker, shown by the camera while a drag is under way.
    Aeon::SceneObject* BlockInputObject = nullptr;
};

} // namespace Tessel::Aeonfold::UI
