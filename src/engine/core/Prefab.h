#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/SceneObject.h"

namespace Aeon {

class Runtime;
class Scene;

// Builds scene objects from the JSON of scene and prefab files.
//
// A node is { "name", "active", "transform": {"position", "scale", "rotation"}, "components": [ {"type",
// "enabled", "fields"} ], "children": [...] }, or { "prefab": "Scenes/Civilization.json", "name", "active",
// "transform", "overrides": { "<path in the prefab>": { "<component type>": { fields } } }, "components",
// "children" } to instantiate another file. A scene file is { "objects": [ nodes ] }. References ({"ref": path})
// resolve against the top of the file they are written in, once the whole tree is built, and before any component
// of it is created; so every field is set when Awake runs.
class PrefabLoader {
public:
    // Fills `scene` (not yet loaded) with the objects of a scene file.
    static bool LoadSceneFile(Runtime& runtime, const std::filesystem::path& file, Scene& scene, std::string& error);
    // Builds a detached tree from a prefab file under the resources folder ("Windows/UIMain.json").
    static std::unique_ptr<SceneObject> Build(Runtime& runtime, const std::string& relativePath, std::string& error);
    // Builds from JSON in memory; `origin` names it in errors.
    static std::unique_ptr<SceneObject> BuildFromJson(Runtime& runtime, const nlohmann::json& node,
                                                      const std::string& origin, std::string& error);
    // Builds and attaches under `parent` (activating it when the parent is live); null with `error` on failure.
    static SceneObject* Instantiate(Runtime& runtime, const std::string& relativePath, SceneObject& parent,
                                    std::string& error);

    // Parses a JSON file under the resources folder, cached by path.
    static const nlohmann::json* ReadJson(Runtime& runtime, const std::string& relativePath, std::string& error);
    static void ClearCache();
};

} // namespace Aeon
