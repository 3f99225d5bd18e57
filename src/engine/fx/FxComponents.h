#pragma once

namespace Aeon::Fx {

// Makes the effect component types known to scene and prefab files: "ParticleEmitter", "BezierPath",
// "AnimatorParameters".
void RegisterFxComponents();

} // namespace Aeon::Fx
