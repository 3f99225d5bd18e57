/*
 * Shortcuts for render tests: they put a camera or a sprite into a scene with its position and
 * look already set, and return the new component for further changes.
 */
#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Aeon::Testing {

// Test images next to these tests.
inline std::string TestImage(const std::string& name) {
    // Built from this header's own path, so the data folder is the same whichever test includes
    // it.
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

inline Camera& AddCamera(Scene& scene, Vec3 position, float size, Color background = {0, 0, 0, 1}) {
    SceneObject& o = scene.CreateRoot("Camera");
    o.GetTransform().SetLocalPosition(position);
    Camera& c = o.AddComponent<Camera>();
    c.SetOrthographicSize(size);
    c.SetBackgroundColor(background);
    return c;
}

inline SpriteRenderer& AddSprite(SceneObject& parent, const std::string& name, const std::string& image, Vec3 position,
                                 Vec2 size, Color color = Color::White()) {
    // The position is relative to the parent.
    SceneObject& o = parent.CreateChild(name);
    o.GetTransform().SetLocalPosition(position);
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.SetSprite({image});
    s.SetSize(size);
    s.SetColor(color);
    return s;
}

} // namespace Aeon::Testing
