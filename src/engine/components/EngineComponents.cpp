/*
 * Fills the component registry with the engine's own types, so that objects can later be built
 * from a type name alone. The skeleton and effects modules are called first to register theirs,
 * and the rest are listed here. Each Register call ties a name to a factory that also sets the new
 * component's frame-call flags from the callbacks its class overrides.
 */
#include "engine/components/EngineComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/fx/FxComponents.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Aeon {

void RegisterEngineComponents() {
    Skeletal::RegisterSkeletonComponents();
    Fx::RegisterFxComponents();
    // The string, not the C++ class name, is the lookup key: a class can be renamed freely, but
    // changing its string makes Create return null for the old name.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<SkeletonRenderer>("SkeletonRenderer");
    ComponentRegistry::Register<ParticleRenderer>("ParticleRenderer");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
}

} // namespace Aeon
