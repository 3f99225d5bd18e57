/*
 * Builds trees of objects from prefab and scene JSON, all or nothing: errors gather in the
 * BuildContext, and a single one makes the load fail. BuildNode calls itself for children and goes
 * through BuildPrefabFile for a node that includes another file, then applies the node's own
 * settings. References met in component fields wait in the context until the tree they point into
 * is whole; an included file settles its own at its end, and ResolveAll settles the rest. Parsed
 * files stay in a cache shared by all loads.
 */
#include "engine/core/Prefab.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Aeon {
namespace {

using Json = nlohmann::json;
using Resolver = std::function<SceneObject*(std::string_view)>;

// Keyed by full path. A std::map does not move its elements when others are added, so a pointer
// from ReadJson stays good while nested prefabs are being loaded.
std::map<std::string, Json>& Cache() {
    static std::map<std::string, Json> cache;
    return cache;
}

// The state of one load. The file stack holds the files now being built, outermost first; it
// serves to find circular includes and to name the right file in an error.
struct BuildContext {
    Runtime& runtime;
    std::vector<std::string> errors;
    std::vector<PendingReference> refs;
    std::vector<std::string> fileStack;
};

std::string NodeContext(const std::string& file, const std::string& nodePath) {
    return file + ": node \"" + nodePath + "\"";
}

// Serves new nodes and overrides alike. A member that is not given keeps its present value, so an
// override with only a "position" leaves the prefab's scale and rotation alone.
void ReadTransform(const Json& t, SceneObject& obj, const std::string& ctx, std::vector<std::string>& errors) {
    if (!t.is_object()) {
        errors.push_back(ctx + ": \"transform\" must be an object");
        return;
    }
    auto vec3 = [&](const char* key, Vec3 fallback) {
        auto it = t.find(key);
        if (it == t.end()) return fallback;
        const Json& a = *it;
        if (a.is_array() && (a.size() == 2 || a.size() == 3)) {
            bool ok = true;
            for (auto& v : a)
                ok = ok && v.is_number();
            // Two numbers keep the old z: over a position of (1, 2, 3), [5, 6] gives (5, 6, 3). A
            // Vec3 read by FieldBinder would get a z of 0 instead.
            if (ok) return Vec3{a[0].get<float>(), a[1].get<float>(), a.size() == 3 ? a[2].get<float>() : fallback.z};
        }
        errors.push_back(ctx + ": transform \"" + key + "\" must be [x, y] or [x, y, z]");
        return fallback;
    };
    // An unknown member is reported, but the known ones are still applied, so that one load can
    // show further errors.
    for (auto& [key, _] : t.items()) {
        if (key != "position" && key != "scale" && key != "rotation")
            errors.push_back(ctx + ": unknown transform member \"" + key + "\"");
    }
    Transform& tr = obj.GetTransform();
    tr.SetLocalPosition(vec3("position", tr.LocalPosition()));
    tr.SetLocalScale(vec3("scale", tr.LocalScale()));
    if (auto it = t.find("rotation"); it != t.end()) {
        if (it->is_number())
            tr.SetLocalRotationZ(it->get<float>());
        else
            errors.push_back(ctx + ": transform \"rotation\" must be a number (degrees about z)");
    }
}

// Null means that no fields were given and is accepted. The component still gets its Fields call,
// with nothing to read.
void ApplyFields(Component& c, const Json& fields, const std::string& ctx, BuildContext& bc, const Resolver& resolve) {
    if (!fields.is_null() && !fields.is_object()) {
        bc.errors.push_back(ctx + ": \"fields\" must be an object");
        return;
    }
    // Static because the binder keeps only a reference to the JSON it reads.
    static const Json empty = Json::object();
    FieldBinder binder(fields.is_object() ? fields : empty, ctx, bc.errors, bc.refs, resolve);
    c.Fields(binder);
    for (auto& extra : binder.Unconsumed())
        bc.errors.push_back(ctx + ": unknown field \"" + extra + "\"");
}

std::unique_ptr<SceneObject> BuildNode(const Json& node, const std::string& file, const std::string& parentPath,
                                       BuildContext& bc, const Resolver& resolve);

void AddComponents(SceneObject& obj, const Json& node, const std::string& ctx, BuildContext& bc,
                   const Resolver& resolve) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) {
        bc.errors.push_back(ctx + ": \"components\" must be an array");
        return;
    }
    for (const Json& cj : *it) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            bc.errors.push_back(ctx + ": a component needs a \"type\"");
            continue;
        }
        const std::string type = cj["type"].get<std::string>();
        // A misspelt member does not stop the component from being made, so its fields are checked
        // in the same run.
        for (auto& [key, _] : cj.items()) {
            if (key != "type" && key != "fields" && key != "enabled")
                bc.errors.push_back(ctx + ": component \"" + type + "\": unknown member \"" + key + "\"");
        }
        auto component = ComponentRegistry::Create(type);
        if (!component) {
            bc.errors.push_back(ctx + ": unknown component type \"" + type + "\"");
            continue;
        }
        // Set before the component is attached, so that attaching already sees the wanted state.
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (e->is_boolean())
                component->SetEnabled(e->get<bool>());
            else
                bc.errors.push_back(ctx + ": component \"" + type + "\": \"enabled\" must be true or false");
        }
        // A transform type listed among the components (a screen element's RectTransform) takes the place of the
        // object's transform rather than sitting beside it.
        Component* placed = nullptr;
        if (dynamic_cast<Transform*>(component.get())) {
            // Ownership passes straight from the one pointer to the other; the cast is sound
            // because the dynamic_cast has just succeeded.
            std::unique_ptr<Transform> t(static_cast<Transform*>(component.release()));
            placed = &obj.ReplaceTransform(std::move(t));
        } else {
            placed = &obj.AttachComponent(std::move(component));
        }
        Component& c = *placed;
        // The JSON passed here is a temporary that ends with the call. References queued from it
        // are not affected, since they hold copies of their text.
        ApplyFields(c, cj.contains("fields") ? cj["fields"] : Json(), ctx + ": component \"" + type + "\"", bc,
                    resolve);
    }
}

void AddChildren(SceneObject& obj, const Json& node, const std::string& file, const std::string& path, BuildContext& bc,
                 const Resolver& resolve) {
    auto it = node.find("children");
    if (it == node.end()) return;
    if (!it->is_array()) {
        bc.errors.push_back(NodeContext(file, path) + ": \"children\" must be an array");
        return;
    }
    for (const Json& child : *it) {
        // A child that cannot be built has already recorded its error, so it is left out and its
        // siblings are still tried.
        if (auto built = BuildNode(child, file, path, bc, resolve)) obj.AddChild(std::move(built));
    }
}

void ResolveFrom(BuildContext& bc, size_t first);

// Works on the text alone, without touching the disk: "UI/../UI/Panel.json" becomes
// "UI/Panel.json".
std::string NormalPath(const std::string& relativePath) {
    return std::filesystem::path(relativePath).lexically_normal().generic_string();
}

// `including` names the node that instantiates the file ("" for a file built on its own).
std::unique_ptr<SceneObject> BuildPrefabFile(const std::string& relativePath, BuildContext& bc,
                                             const std::string& including) {
    const std::string prefix = including.empty() ? "" : including + ": ";
    const std::string normal = NormalPath(relativePath);
    // Only files still being built are on the stack. If A includes B and B includes A, the stack
    // holds A and B when A comes up again, and the build stops. Including the same file twice side
    // by side is fine, since the first has been taken off by then.
    for (auto& f : bc.fileStack) {
        if (NormalPath(f) == normal) {
            bc.errors.push_back(prefix + relativePath + ": the prefab includes itself");
            return nullptr;
        }
    }
    std::string error;
    const Json* json = PrefabLoader::ReadJson(bc.runtime, relativePath, error);
    if (!json) {
        bc.errors.push_back(prefix + error);
        return nullptr;
    }
    bc.fileStack.push_back(relativePath);
    // Marks where this file's references begin, so that those of the including files stay pending.
    const size_t firstRef = bc.refs.size();
    // The resolver is copied into queued references before the root exists. They all share this
    // cell, which is filled once the tree is built; until then a lookup finds nothing.
    auto holder = std::make_shared<SceneObject*>(nullptr);
    Resolver resolve = [holder](std::string_view path) -> SceneObject* {
        return *holder ? (*holder)->Find(path) : nullptr;
    };
    // The empty parent path makes node paths in messages start at this file's own root.
    auto root = BuildNode(*json, relativePath, "", bc, resolve);
    // A JSON exception skips this line, which leaves the innermost file on the stack for
    // UnexpectedShape to name.
    bc.fileStack.pop_back();
    // The file's tree is complete here, so its own references resolve now, before the including node applies its
    // overrides: an override then replaces a resolved value (even with null, or a shorter list) instead of racing a
    // pending reference into storage that it has just replaced.
    *holder = root.get();
    // If the root is null, each reference left by this file fails its lookup, so no callback
    // writes into objects that are gone.
    ResolveFrom(bc, firstRef);
    return root;
}

std::unique_ptr<SceneObject> BuildNode(const Json& node, const std::string& file, const std::string& parentPath,
                                       BuildContext& bc, const Resolver& resolve) {
    if (!node.is_object()) {
        bc.errors.push_back(file + ": a node under \"" + parentPath + "\" must be an object");
        return nullptr;
    }
    static const char* known[] = {"name", "active", "transform", "components", "children", "prefab", "overrides"};
    std::string name;
    // A wrong name is only noted here, because the error text needs the path that is put together
    // below.
    bool nameIsText = true;
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            nameIsText = false;
    }
    // This path serves messages only: a node "Tribe" under "World" is reported as "World/Tribe".
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string ctx = NodeContext(file, path);
    if (!nameIsText) bc.errors.push_back(ctx + ": \"name\" must be text");
    for (auto& [key, _] : node.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) bc.errors.push_back(ctx + ": unknown member \"" + key + "\"");
    }

    std::unique_ptr<SceneObject> obj;
    if (auto p = node.find("prefab"); p != node.end()) {
        if (!p->is_string()) {
            bc.errors.push_back(ctx + ": \"prefab\" must be a path");
            return nullptr;
        }
        obj = BuildPrefabFile(p->get<std::string>(), bc, ctx);
        if (!obj) return nullptr;
        // A name on the node replaces that of the prefab's root; without one the prefab's name
        // stays.
        if (!name.empty()) obj->SetName(name);
        if (auto o = node.find("overrides"); o != node.end()) {
            if (!o->is_object()) {
                bc.errors.push_back(ctx + ": \"overrides\" must be an object");
            } else {
                // Two levels: a path inside the prefab leads to component types, and each type
                // leads to the fields to change. A bad entry is reported and skipped, and the
                // others still apply.
                for (auto& [target, comps] : o->items()) {
                    SceneObject* t = obj->Find(target);
                    const std::string tctx = ctx + ": override \"" + target + "\"";
                    if (!t) {
                        bc.errors.push_back(tctx + ": no such object in " + p->get<std::string>());
                        continue;
                    }
                    if (!comps.is_object()) {
                        bc.errors.push_back(tctx + ": must map component types to fields");
                        continue;
                    }
                    for (auto& [type, fields] : comps.items()) {
                        // "active" and "transform" are taken before the search for components, so
                        // they act on the object itself.
                        if (type == "active") {
                            if (fields.is_boolean())
                                t->SetActive(fields.get<bool>());
                            else
                                bc.errors.push_back(tctx + ": \"active\" must be true or false");
                            continue;
                        }
                        if (type == "transform") {
                            ReadTransform(fields, *t, tctx, bc.errors);
                            continue;
                        }
                        Component* match = nullptr;
                        // The first component of the type is taken; a second of the same type on
                        // one object cannot be reached by an override.
                        for (auto& c : t->Components()) {
                            if (ComponentRegistry::NameOf(*c) == type) {
                                match = c.get();
                                break;
                            }
                        }
                        if (!match) {
                            bc.errors.push_back(tctx + ": no component \"" + type + "\" there");
                            continue;
                        }
                        // The resolver is that of the including file, so a reference in an
                        // override is looked up from that file's root and not from the prefab's.
                        ApplyFields(*match, fields, tctx + ": component \"" + type + "\"", bc, resolve);
                    }
                }
            }
        }
    } else {
        if (node.contains("overrides")) bc.errors.push_back(ctx + ": \"overrides\" needs \"prefab\"");
        // The fallback name goes to the object only; messages about the node show its name as
        // empty.
        obj = std::make_unique<SceneObject>(name.empty() ? "Object" : name);
    }

    // From here on the steps are the same for both kinds of node. They come after the prefab's
    // content and the overrides, so the node's own "active" and "transform" have the last word on
    // its root object.
    if (auto a = node.find("active"); a != node.end()) {
        if (a->is_boolean())
            obj->SetActive(a->get<bool>());
        else
            bc.errors.push_back(ctx + ": \"active\" must be true or false");
    }
    if (auto t = node.find("transform"); t != node.end()) ReadTransform(*t, *obj, ctx, bc.errors);
    // On a prefab node these components and children are added to the ones the prefab brought.
    AddComponents(*obj, node, ctx, bc, resolve);
    AddChildren(*obj, node, file, path, bc, resolve);
    return obj;
}

// Settles the references from `first` to the end. A failed one is recorded and the loop goes on,
// so that all broken references show up in one load.
void ResolveFrom(BuildContext& bc, size_t first) {
    for (size_t i = first; i < bc.refs.size(); ++i) {
        PendingReference& r = bc.refs[i];
        SceneObject* target = r.resolve ? r.resolve(r.path) : nullptr;
        if (!target) {
            bc.errors.push_back(r.context + ": no object at \"" + r.path + "\"");
            continue;
        }
        // The callback stores the target in the field. It returns false when the object exists but
        // lacks the component the field needs.
        if (!r.assign(target)) bc.errors.push_back(r.context + ": \"" + r.path + "\" has no " + r.wanted);
    }
    // Cuts off what was handled, so it is not resolved twice, and leaves the earlier entries to
    // the including files.
    bc.refs.resize(first);
}

// The result covers the whole load: an error from any earlier stage also makes it false, even when
// every reference was found.
bool ResolveAll(BuildContext& bc) {
    ResolveFrom(bc, 0);
    return bc.errors.empty();
}

// A shape the loader's checks did not foresee surfaced as a JSON library error: it fails the load like any other
// error, naming the file being built and the last node that was reported on, rather than ending the program.
std::string UnexpectedShape(const BuildContext& bc, const std::string& file, const nlohmann::json::exception& e) {
    const std::string& innermost = bc.fileStack.empty() ? file : bc.fileStack.back();
    return innermost + ": unexpected JSON shape: " + e.what();
}

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (size_t i = 0; i < errors.size(); ++i) {
        if (i) out += "\n";
        out += errors[i];
    }
    return out;
}

// Runs `build` for the root of `origin` and resolves the references it left; `built` hears of the root first. A
// document of a shape the checks did not foresee fails like any other error. Null, with every error in `error`,
// when anything failed.
template <typename Build, typename Built>
std::unique_ptr<SceneObject> BuildAndResolve(BuildContext& bc, const std::string& origin, std::string& error,
                                             Build build, Built built) {
    std::unique_ptr<SceneObject> root;
    try {
        root = build();
    } catch (const nlohmann::json::exception& e) {
        bc.errors.push_back(UnexpectedShape(bc, origin, e));
        bc.refs.clear(); // they point into objects the unwinding has freed
        root.reset();
    }
    // Must come before ResolveAll, because a resolver may find the root only through what `built`
    // stores.
    built(root.get());
    // References are resolved even when errors are already known, so that the joined text is as
    // complete as possible.
    if (!ResolveAll(bc) || !root) {
        error = JoinErrors(bc.errors);
        return nullptr;
    }
    return root;
}

} // namespace

// The cache owns the result, which stays good until ClearCache. A file that changes on disk is not
// read again before that, while a failed read is not kept and is tried afresh the next time.
const nlohmann::json* PrefabLoader::ReadJson(Runtime& runtime, const std::string& relativePath, std::string& error) {
    auto& cache = Cache();
    // Joining with an absolute path yields that path alone, so a file outside the resources folder
    // can be named too.
    const std::string key = (runtime.ResourcesDir() / relativePath).lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    std::ifstream in(key, std::ios::binary);
    if (!in) {
        error = relativePath + ": cannot open " + key;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        Json parsed = Json::parse(ss.str());
        return &cache.emplace(key, std::move(parsed)).first->second;
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers beyond a double's range alike.
        error = relativePath + ": not valid JSON: " + e.what();
        return nullptr;
    }
}

void PrefabLoader::ClearCache() {
    // Ends every pointer that ReadJson has handed out, so this must not run while a build is using
    // one.
    Cache().clear();
}

// BuildPrefabFile has resolved the file's references by the time it returns, so the last step only
// checks for errors and the callback has nothing to do.
std::unique_ptr<SceneObject> PrefabLoader::Build(Runtime& runtime, const std::string& relativePath,
                                                 std::string& error) {
    BuildContext bc{runtime, {}, {}, {}};
    return BuildAndResolve(
        bc, relativePath, error, [&] { return BuildPrefabFile(relativePath, bc, ""); }, [](SceneObject*) {});
}

// The node comes from memory, so there is no file to open and `origin` only names it in messages.
// References start at the node's own root, which the second callback puts into the holder.
std::unique_ptr<SceneObject> PrefabLoader::BuildFromJson(Runtime& runtime, const nlohmann::json& node,
                                                         const std::string& origin, std::string& error) {
    BuildContext bc{runtime, {}, {}, {}};
    auto holder = std::make_shared<SceneObject*>(nullptr);
    Resolver resolve = [holder](std::string_view path) -> SceneObject* {
        return *holder ? (*holder)->Find(path) : nullptr;
    };
    return BuildAndResolve(
        bc, origin, error, [&] { return BuildNode(node, origin, "", bc, resolve); },
        [&](SceneObject* root) { *holder = root; });
}

SceneObject* PrefabLoader::Instantiate(Runtime& runtime, const std::string& relativePath, SceneObject& parent,
                                       std::string& error) {
    auto built = Build(runtime, relativePath, error);
    if (!built) return nullptr;
    // The parent takes ownership and the caller gets a pointer it does not own. When the build
    // fails the parent is left as it was.
    return &parent.AddChild(std::move(built));
}

bool PrefabLoader::LoadSceneFile(Runtime& runtime, const std::filesystem::path& file, Scene& scene,
                                 std::string& error) {
    std::error_code ec;
    const auto rel = std::filesystem::relative(file, runtime.ResourcesDir(), ec);
    // Messages use the path relative to the resources folder. If none can be formed, the path is
    // used as it was given.
    const std::string relName = ec || rel.empty() ? file.string() : rel.string();
    const Json* json = ReadJson(runtime, relName, error);
    if (!json) return false;
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        error = relName + ": a scene file is {\"objects\": [ ... ]}";
        return false;
    }
    // The scene file starts on the stack, so a prefab node that names it is refused as including
    // itself.
    BuildContext bc{runtime, {}, {}, {relName}};
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Scene references start at the scene's top: "Systems/SCivilizations".
    Resolver resolve = [&roots](std::string_view path) -> SceneObject* {
        // Traced for "/Systems/SCivilizations": the leading slash is dropped, "Systems" picks the
        // root and "SCivilizations" goes to its Find. A path without a slash means the root
        // itself. Among roots of equal name the first one decides, even if the rest of the path is
        // not found under it.
        while (!path.empty() && path.front() == '/')
            path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (auto& r : roots) {
            if (r->Name() == first) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
        }
        return nullptr;
    };
    try {
        for (const Json& node : (*json)["objects"]) {
            // Growing the vector moves only the owning pointers, not the objects, so field
            // addresses held by queued references stay good.
            if (auto built = BuildNode(node, relName, "", bc, resolve)) roots.push_back(std::move(built));
        }
    } catch (const nlohmann::json::exception& e) {
        bc.errors.push_back(UnexpectedShape(bc, relName, e));
        bc.refs.clear(); // they point into objects the unwinding has freed
        roots.clear();
    }
    if (!ResolveAll(bc)) {
        error = JoinErrors(bc.errors);
        return false;
    }
    // The roots join the scene only after everything has succeeded, so a failed load leaves the
    // scene as it was.
    for (auto& r : roots)
        scene.AddRoot(std::move(r));
    return true;
}

} // namespace Aeon
