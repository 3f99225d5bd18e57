#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace Aeon {

// Shows the frames per second of real time in the text on the same object, counted over `_interval` seconds.
class FrameRateCounter : public Component {
public:
    void Fields(FieldBinder& f) override { f("_interval", _interval); }
    void OnEnable() override;
    void Update() override;

    float FramesPerSecond() const { return _fps; }

private:
    float _interval = 0.5f;
    double _elapsed = 0;
    int _frames = 0;
    float _fps = 0;
    int _shown = -1;
};

} // namespace Aeon
