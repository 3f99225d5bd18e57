/*
 * Counts frames against unscaled time and, once per interval, turns them into a rate for the text:
 * 30 frames in 0.5 seconds show as 60 FPS.
 */
#include "engine/ui/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Aeon {

void FrameRateCounter::OnEnable() {
    _elapsed = 0;
    _frames = 0;
    // No real rate is -1, so the first result after enabling is written.
    _shown = -1;
}

void FrameRateCounter::Update() {
    _elapsed += Time::UnscaledDeltaTime();
    ++_frames;
    if (_elapsed < (_interval > 0.05f ? _interval : 0.05f)) return;
    _fps = static_cast<float>(_frames / _elapsed);
    _elapsed = 0;
    _frames = 0;
    const int rounded = static_cast<int>(std::lround(_fps));
    // The text changes only when the number does.
    if (rounded == _shown) return;
    _shown = rounded;
    if (auto* text = GameObject().GetComponent<Text>()) text->SetText(std::to_string(rounded) + " FPS");
}

} // namespace Aeon
