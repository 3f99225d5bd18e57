#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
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
        if (!_fields.is_object()) return;
        auto it = _fields.find(name);
        if (it == _fields.end()) return;
        _consumed.emplace_back(name);
        Read(*it, field, std::string(name));
    }

    // Members of the "fields" object that no Fields() call asked for.
    std::vector<std::string> Unconsumed() const;
    const std::string& Context() const { return _context; }

private:
    void Fail(const std::string& field, const std::string& what) {
        _errors.push_back(_context + ": field \"" + field + "\": " + what);
    }

    void Read(const nlohmann::json& j, bool& out, const std::string& n) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            Fail(n, "expected true or false");
    }
    void Read(const nlohmann::json& j, std::string& out, const std::string& n) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            Fail(n, "expected a string");
    }
    void Read(const nlohmann::json& j, AssetPath& out, const std::string& n) {
        if (j.is_object() && j.contains("asset") && j["asset"].is_string())
            out.path = j["asset"].get<std::string>();
        else if (j.is_string())
            out.path = j.get<std::string>();
        else
            Fail(n, "expected {\"asset\": \"path\"}");
    }
    void Read(const nlohmann::json& j, Vec2& out, const std::string& n) {
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            out = {j[0].get<float>(), j[1].get<float>()};
        else
            Fail(n, "expected [x, y]");
    }
    void Read(const nlohmann::json& j, Vec3& out, const std::string& n) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3) && j[0].is_number() && j[1].is_number() &&
            (j.size() == 2 || j[2].is_number()))
            out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        else
            Fail(n, "expected [x, y, z]");
    }
    void Read(const nlohmann::json& j, Color& out, const std::string& n);
    void Read(const nlohmann::json& j, SceneObject*& out, const std::string& n) {
        out = nullptr;
        if (j.is_null()) return;
        if (!IsRef(j)) return Fail(n, "expected {\"ref\": \"path\"} or null");
        SceneObject** target = &out;
        AddRef(j, n, "object", [target](SceneObject* o) {
            *target = o;
            return true;
        });
    }
    template <typename T>
    requires std::is_base_of_v<Component, T>
    void Read(const nlohmann::json& j, T*& out, const std::string& n) {
        out = nullptr;
        if (j.is_null()) return;
        if (!IsRef(j)) return Fail(n, "expected {\"ref\": \"path\"} or null");
        T** target = &out;
        AddRef(j, n, FullTypeNameOf<T>(), [target](SceneObject* o) {
            *target = o->GetComponent<T>();
            return *target != nullptr;
        });
    }
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void Read(const nlohmann::json& j, T& out,
                                                                            const std::string& n) {
        if constexpr (std::is_integral_v<T>) {
            // Whole numbers only, and only those the field can hold: a typo must not wrap around silently.
            const bool whole =
                j.is_number_integer() || (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>());
            const double v = whole ? j.get<double>() : 0;
            if (whole && v >= static_cast<double>(std::numeric_limits<T>::min()) &&
                v <= static_cast<double>(std::numeric_limits<T>::max()))
                out = j.is_number_integer() ? j.get<T>() : static_cast<T>(v);
            else if (whole)
                Fail(n, "out of range");
            else
                Fail(n, "expected an integer");
        } else {
            if (j.is_number())
                out = j.get<T>();
            else
                Fail(n, "expected a number");
        }
    }
    template <typename T>
    requires std::is_enum_v<T>
    void Read(const nlohmann::json& j, T& out, const std::string& n) {
        if (j.is_number_integer())
            out = static_cast<T>(j.get<int>());
        else
            Fail(n, "expected an integer enumeration value");
    }
    template <typename T> void Read(const nlohmann::json& j, std::vector<T>& out, const std::string& n) {
        if (!j.is_array()) return Fail(n, "expected an array");
        out.clear();
        out.resize(j.size()); // sized once: pending references point into the elements
        for (size_t i = 0; i < j.size(); ++i)
            Read(j[i], out[i], n + "[" + std::to_string(i) + "]");
    }
    // Nested plain records that list their own fields.
    template <typename T>
    requires requires(T& t, FieldBinder& f) { t.Fields(f); }
    void Read(const nlohmann::json& j, T& out, const std::string& n) {
        if (!j.is_object()) return Fail(n, "expected an object");
        FieldBinder nested(j, _context + ": " + n, _errors, _refs, _resolve);
        out.Fields(nested);
        for (auto& extra : nested.Unconsumed())
            Fail(n, "unknown field \"" + extra + "\"");
    }

    static bool IsRef(const nlohmann::json& j) { return j.is_object() && j.contains("ref") && j["ref"].is_string(); }
    template <typename T> static std::string FullTypeNameOf();
    void AddRef(const nlohmann::json& j, const std::string& n, std::string wanted,
                std::function<bool(SceneObject*)> assign) {
        _refs.push_back({j["ref"].get<std::string>(), _context + ": field \"" + n + "\"", _resolve, std::move(assign),
                         std::move(wanted)});
    }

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
