#include "game/components/TutorialHand.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tessel::Aeonfold::Components {

namespace {
// The tween library's default ease.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
} // namespace

void TutorialHand::PlayTap() {
    Stop();
    const Aeon::Transform& t = GetTransform();
    _startY = t.LocalPosition().y;
    _rise = t.LocalScale().y * 0.5f;
    _elapsed = 0;
    _playing = true;
}

void TutorialHand::Stop() { _playing = false; }

void TutorialHand::Reset() { Stop(); }

void TutorialHand::Update() {
    if (!_playing) return;
    _elapsed += Aeon::Time::DeltaTime();
    const double loops = _elapsed / HalfCycleSeconds;
    const double whole = std::floor(loops);
    const float fraction = static_cast<float>(loops - whole);
    // Odd loops play the way up backwards (ping-pong).
    const bool down = static_cast<long long>(whole) % 2 == 1;
    const float progress = OutQuad(down ? 1.0f - fraction : fraction);
    Aeon::Transform& t = GetTransform();
    Aeon::Vec3 p = t.LocalPosition();
    p.y = _startY + _rise * progress;
    t.SetLocalPosition(p);
}

} // namespace Tessel::Aeonfold::Components
