/*
 * Builds hidden objects from templates and turns a holder of drawn paths into a list of paths in
 * both directions. BuildFlightPaths gets its holder through BuildHidden and fills the caller's
 * vector, from which PickFlightPath later draws one. The vector holds plain pointers into the
 * holder's children, so it must not be used once the holder is gone.
 */
#include "game/components/SkyFlight.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Tessel::Aeonfold::Components {

Aeon::SceneObject* BuildHidden(Aeon::SceneObject& parent, const std::string& templatePath, const char* who) {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    if (!runtime || templatePath.empty()) {
        Aeon::Log::Error(std::string(who) + ": no template to build");
        return nullptr;
    }
    std::string error;
    auto built = Aeon::PrefabLoader::Build(*runtime, templatePath, error);
    if (!built) {
        Aeon::Log::Error(std::string(who) + ": template " + templatePath + " not built: " + error);
        return nullptr;
    }
    built->SetActive(false);
    return &parent.AddChild(std::move(built));
}

Aeon::SceneObject* BuildFlightPaths(Aeon::SceneObject& owner, const std::string& holderTemplate,
                                    std::vector<Aeon::Fx::BezierPath*>& paths, const char* who) {
    paths.clear();
    Aeon::SceneObject* holder = BuildHidden(owner, holderTemplate, who);
    if (!holder) return nullptr;
    // Counted before the loop, because the twins join the same holder. With a live count they
    // would be mirrored in turn.
    const int templateChildren = holder->ChildCount();
    for (int i = 0; i < templateChildren; ++i) {
        Aeon::SceneObject* original = holder->Child(i);
        auto* path = original->GetComponent<Aeon::Fx::BezierPath>();
        if (!path) continue;
        Aeon::SceneObject& twin = holder->CreateChild(original->Name() + " mirrored");
        const Aeon::Transform& from = original->GetTransform();
        Aeon::Transform& to = twin.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotationZ(from.LocalRotationZ());
        Aeon::Vec3 scale = from.LocalScale();
        // The twin shares the original's points, so only the negated scale flips its course: a
        // scale of 2 becomes -2.
        scale.x = -scale.x;
        to.SetLocalScale(scale);
        twin.AddComponent<Aeon::Fx::BezierPath>().SetPoints(path->Points());
    }
    holder->SetActive(true);
    // This count is read after the twins were added, so two drawn paths yield four entries.
    for (int i = 0; i < holder->ChildCount(); ++i) {
        Aeon::SceneObject* child = holder->Child(i);
        child->SetActive(true);
        if (auto* path = child->GetComponent<Aeon::Fx::BezierPath>()) paths.push_back(path);
    }
    if (paths.empty()) Aeon::Log::Error(std::string(who) + ": " + holderTemplate + " holds no flight path");
    return holder;
}

Aeon::Fx::BezierPath* PickFlightPath(const std::vector<Aeon::Fx::BezierPath*>& paths) {
    // On an empty list, size() - 1 below would wrap around to a huge index.
    if (paths.empty()) return nullptr;
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    if (!runtime) return paths.front();
    std::uniform_int_distribution<size_t> pick(0, paths.size() - 1);
    return paths[pick(runtime->Random())];
}

} // namespace Tessel::Aeonfold::Components
