#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/RecordAssets.h"
#include "engine/core/SceneObject.h"

namespace Aeon {

// A path to a resource file, relative to the resources folder ("Config/Core.json"). Written {"asset": "..."}.
struct AssetPath {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// A reference written in a scene or prefab file ({"ref": "World/CroMagnons"}), resolved once the whole file is built.
struct PendingReference {
    std::string path;
    std::string context;
    std::function<SceneObject*(std::string_view)> resolve;
    std::function<bool(SceneObject*)> assign; // false: the object lacks the component the field wants
    std::string wanted;
};

// Reads the editor-set fields of one component from its "fields" object. Each component lists its fields once:
//   void Fields(FieldBinder& f) override { f("_systemsHolder", _systemsHolder); f("_speed", _speed); }
// Unknown members, wrong types and unresolvable references become load errors naming the file and the node.
class FieldBinder {
public:
    FieldBinder(const nlohmann::json& fields, std::string context, std::vector<std::string>& errors,
                std::vector<PendingReference>& refs, std::function<SceneObject*(std::string_view)> resolve)
        : _fields(fields), _context(std::move(context)), _errors(errors), _refs(refs), _resolve(std::move(resolve)) {}

    template <typename T> void operator()(std::string_view name, T& field) {
        if (const nlohmann::json* j = Take(name)) Read(*j, field, std::string(name));
    }

    // Members of the "fields" object that no Fields() call asked for.
    std::vector<std::string> Unconsumed() const;
    const std::string& Context() const { return _context; }

private:
    // The member `name` of the fields, marked as asked for, or null when there is none. The JSON itself is only
    // looked at in FieldBinder.cpp, so that every component header need not parse the JSON library.
    const nlohmann::json* Take(std::string_view name);

    void Fail(const std::string& field, const std::string& what) {
        _errors.push_back(_context + ": field \"" + field + "\": " + what);
    }

    void Read(const nlohmann::json& j, bool& out, const std::string& n);
    void Read(const nlohmann::json& j, std::string& out, const std::string& n);
    void Read(const nlohmann::json& j, AssetPath& out, const std::string& n);
    void Read(const nlohmann::json& j, Vec2& out, const std::string& n);
    void Read(const nlohmann::json& j, Vec3& out, const std::string& n);
    void Read(const nlohmann::json& j, Color& out, const std::string& n);
    void Read(const nlohmann::json& j, SceneObject*& out, const std::string& n);
    template <typename T>
    requires std::is_base_of_v<Component, T>
    void Read(const nlohmann::json& j, T*& out, const std::string& n) {
        out = nullptr;
        T** target = &out;
        ReadReference(j, n, FullTypeNameOf<T>(), [target](SceneObject* o) {
            *target = o->GetComponent<T>();
            return *target != nullptr;
        });
    }
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void Read(const nlohmann::json& j, T& out,
                                                                            const std::string& n) {
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            long long v = 0;
            if (ReadSigned(j, n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
                out = static_cast<T>(v);
        } else if constexpr (std::is_integral_v<T>) {
            unsigned long long v = 0;
            if (ReadUnsigned(j, n, std::numeric_limits<T>::max(), v)) out = static_cast<T>(v);
        } else {
            double v = 0;
            if (ReadFloating(j, n, v)) out = static_cast<T>(v);
        }
    }
    template <typename T>
    requires std::is_enum_v<T>
    void Read(const nlohmann::json& j, T& out, const std::string& n) {
        int v = 0;
        if (ReadEnumeration(j, n, v)) out = static_cast<T>(v);
    }
    template <typename T> void Read(const nlohmann::json& j, std::vector<T>& out, const std::string& n) {
        const size_t count = ArraySize(j, n);
        if (count == NotAnArray) return;
        out.clear();
        out.resize(count); // sized once: pending references point into the elements
        for (size_t i = 0; i < count; ++i)
            Read(Element(j, i), out[i], n + "[" + std::to_string(i) + "]");
    }
    // Nested plain records that list their own fields, written out or kept in an asset file of their own
    // ({"asset": "Config/OfflineBonus.json"}, read by the reader registered for the record's type).
    template <typename T>
    requires requires(T& t, FieldBinder& f) { t.Fields(f); }
    void Read(const nlohmann::json& j, T& out, const std::string& n) {
        if (std::string asset; AssetReferenceOf(j, asset)) return ReadRecordAsset(asset, out, n);
        if (!IsObject(j)) return Fail(n, "expected an object");
        FieldBinder nested(j, _context + ": " + n, _errors, _refs, _resolve);
        out.Fields(nested);
        for (auto& extra : nested.Unconsumed())
            Fail(n, "unknown field \"" + extra + "\"");
    }

    template <typename T> void ReadRecordAsset(const std::string& asset, T& out, const std::string& n) {
        const RecordAssets::Reader<T>* reader = RecordAssets::Find<T>();
        if (!reader) return Fail(n, "\"" + asset + "\": nothing here reads this kind of asset");
        std::vector<std::string> problems;
        if ((*reader)(asset, out, problems)) return;
        if (problems.empty()) problems.push_back(asset + ": refused");
        for (const std::string& problem : problems)
            Fail(n, problem);
    }

    // Whole numbers only, and only those the field can hold: a typo must not wrap around silently. False (with
    // the error recorded) when the value does not fit.
    bool ReadSigned(const nlohmann::json& j, const std::string& n, long long min, long long max, long long& out);
    bool ReadUnsigned(const nlohmann::json& j, const std::string& n, unsigned long long max, unsigned long long& out);
    bool ReadFloating(const nlohmann::json& j, const std::string& n, double& out);
    bool ReadEnumeration(const nlohmann::json& j, const std::string& n, int& out);
    static constexpr size_t NotAnArray = static_cast<size_t>(-1);
    size_t ArraySize(const nlohmann::json& j, const std::string& n);
    static const nlohmann::json& Element(const nlohmann::json& j, size_t i);
    static bool IsObject(const nlohmann::json& j);
    // True, with the path, for {"asset": "..."}.
    static bool AssetReferenceOf(const nlohmann::json& j, std::string& path);
    // A {"ref": "path"} (or null, which leaves the field empty) resolved once the whole file is built.
    void ReadReference(const nlohmann::json& j, const std::string& n, std::string wanted,
                       std::function<bool(SceneObject*)> assign);

    template <typename T> static std::string FullTypeNameOf();

    const nlohmann::json& _fields;
    std::string _context;
    std::vector<std::string>& _errors;
    std::vector<PendingReference>& _refs;
    std::function<SceneObject*(std::string_view)> _resolve;
    std::vector<std::string> _consumed;
};

} // namespace Aeon

#include "engine/core/TypeName.h"
template <typename T> std::string Aeon::FieldBinder::FullTypeNameOf() {
    return Aeon::FullTypeName<T>();
}
