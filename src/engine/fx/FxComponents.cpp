/*
 * Registers the effect components under fixed names. Scene and prefab files refer to these
 * strings, so changing one breaks the files using it.
 */
#include "engine/fx/FxComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/fx/AnimatorParameters.h"
#include "engine/fx/BezierPath.h"
#include "engine/fx/ParticleEmitter.h"

namespace Aeon::Fx {

void RegisterFxComponents() {
    ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
    ComponentRegistry::Register<BezierPath>("BezierPath");
    ComponentRegistry::Register<AnimatorParameters>("AnimatorParameters");
}

} // namespace Aeon::Fx
