#pragma once
#include "engine/core/Component.h"

namespace Tessel::Aeonfold {

// The only object of the first scene: fixes the frame rate and loads the game scene.
class Bootstrap : public Aeon::Component {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr const char* GameSceneName = "GameProd";
    void Awake() override;
};

} // namespace Tessel::Aeonfold
