/*
 * Turns the members of a JSON object into typed fields and collects every problem as text instead
 * of stopping at the first. A call of the binder goes through Take, which notes the name as asked
 * for, and then to the Read overload for the field's type. A plain value of the wrong form leaves
 * its field as it was and records an error through Fail. References to objects cannot be followed
 * while the tree is still growing, so ReadReference queues them for later. Unconsumed gives
 * meaningful results only after the owner has listed its fields, because it compares the keys with
 * the names taken so far.
 */
#include "engine/core/FieldBinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace Aeon {

// An absent member is no error: the caller then skips Read and the field keeps the value it had.
// The pointer leads into the JSON the binder was given, so that JSON must outlive its use.
const nlohmann::json* FieldBinder::Take(std::string_view name) {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(name);
    if (it == _fields.end()) return nullptr;
    _consumed.emplace_back(name);
    return &*it;
}

void FieldBinder::Read(const nlohmann::json& j, bool& out, const std::string& n) {
    if (j.is_boolean())
        out = j.get<bool>();
    else
        Fail(n, "expected true or false");
}

void FieldBinder::Read(const nlohmann::json& j, std::string& out, const std::string& n) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        Fail(n, "expected a string");
}

void FieldBinder::Read(const nlohmann::json& j, AssetPath& out, const std::string& n) {
    // Both spellings give the same path: {"asset": "Config/Core.json"} and plain
    // "Config/Core.json".
    if (j.is_object() && j.contains("asset") && j["asset"].is_string())
        out.path = j["asset"].get<std::string>();
    else if (j.is_string())
        out.path = j.get<std::string>();
    else
        Fail(n, "expected {\"asset\": \"path\"}");
}

void FieldBinder::Read(const nlohmann::json& j, Vec2& out, const std::string& n) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        out = {j[0].get<float>(), j[1].get<float>()};
    else
        Fail(n, "expected [x, y]");
}

void FieldBinder::Read(const nlohmann::json& j, Vec3& out, const std::string& n) {
    // The third number may be left out and then counts as zero: [3, 4] gives (3, 4, 0).
    if (j.is_array() && (j.size() == 2 || j.size() == 3) && j[0].is_number() && j[1].is_number() &&
        (j.size() == 2 || j[2].is_number()))
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    else
        Fail(n, "expected [x, y, z]");
}

void FieldBinder::Read(const nlohmann::json& j, SceneObject*& out, const std::string& n) {
    // Cleared before anything is queued, so a null, a malformed reference or one that finds no
    // object leaves the field empty rather than pointing at an earlier object.
    out = nullptr;
    // The callback keeps the address of the field, not its value, so the field must stay where it
    // is until the reference is resolved.
    SceneObject** target = &out;
    ReadReference(j, n, "object", [target](SceneObject* o) {
        *target = o;
        return true;
    });
}

bool FieldBinder::ReadSigned(const nlohmann::json& j, const std::string& n, long long min, long long max,
                             long long& out) {
    if (j.is_number_integer()) {
        // Read as the wider of the two so that a large unsigned value is not mistaken for a small negative one.
        if (j.is_number_unsigned()) {
            const auto v = j.get<unsigned long long>();
            // The test of max comes first because a negative max would turn into a huge unsigned
            // number in the cast. For a signed 8-bit field max is 127, so 200 is refused here and
            // -129 in the branch below.
            if (max >= 0 && v <= static_cast<unsigned long long>(max)) {
                out = static_cast<long long>(v);
                return true;
            }
        } else {
            const auto v = j.get<long long>();
            if (v >= min && v <= max) {
                out = v;
                return true;
            }
        }
        Fail(n, "out of range");
        return false;
    }
    // A number written with a fraction point still counts when it is whole: 3.0 is read as 3,
    // while 3.5 falls through to "expected an integer".
    if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
        const double v = j.get<double>();
        if (v >= static_cast<double>(min) && v <= static_cast<double>(max)) {
            out = static_cast<long long>(v);
            return true;
        }
        Fail(n, "out of range");
        return false;
    }
    Fail(n, "expected an integer");
    return false;
}

bool FieldBinder::ReadUnsigned(const nlohmann::json& j, const std::string& n, unsigned long long max,
                               unsigned long long& out) {
    if (j.is_number_integer()) {
        // The parser stores whole numbers from zero up as unsigned, so a negative one such as -1
        // fails the first test and is reported as out of range.
        if (j.is_number_unsigned() && j.get<unsigned long long>() <= max) {
            out = j.get<unsigned long long>();
            return true;
        }
        Fail(n, "out of range");
        return false;
    }
    if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
        const double v = j.get<double>();
        if (v >= 0 && v <= static_cast<double>(max)) {
            out = static_cast<unsigned long long>(v);
            return true;
        }
        Fail(n, "out of range");
        return false;
    }
    Fail(n, "expected an integer");
    return false;
}

bool FieldBinder::ReadFloating(const nlohmann::json& j, const std::string& n, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    Fail(n, "expected a number");
    return false;
}

bool FieldBinder::ReadEnumeration(const nlohmann::json& j, const std::string& n, int& out) {
    if (j.is_number_integer()) {
        out = j.get<int>();
        return true;
    }
    Fail(n, "expected an integer enumeration value");
    return false;
}

size_t FieldBinder::ArraySize(const nlohmann::json& j, const std::string& n) {
    if (j.is_array()) return j.size();
    // The special result keeps a wrong type apart from an empty array: an empty array empties the
    // vector, a wrong type leaves it untouched.
    Fail(n, "expected an array");
    return NotAnArray;
}

const nlohmann::json& FieldBinder::Element(const nlohmann::json& j, size_t i) {
    return j[i];
}

bool FieldBinder::IsObject(const nlohmann::json& j) {
    return j.is_object();
}

bool FieldBinder::AssetReferenceOf(const nlohmann::json& j, std::string& path) {
    // Exactly one member is required, so a record written out in full that happens to have an
    // "asset" field beside others is still read field by field.
    if (!j.is_object() || j.size() != 1) return false;
    const auto it = j.find("asset");
    if (it == j.end() || !it->is_string()) return false;
    path = it->get<std::string>();
    return true;
}

void FieldBinder::ReadReference(const nlohmann::json& j, const std::string& n, std::string wanted,
                                std::function<bool(SceneObject*)> assign) {
    // Nothing is queued for null, since the callers have already cleared the field.
    if (j.is_null()) return;
    if (!(j.is_object() && j.contains("ref") && j["ref"].is_string()))
        return Fail(n, "expected {\"ref\": \"path\"} or null");
    // The entry carries its own resolver and a finished context text, because the binder is gone
    // by the time the reference is resolved.
    _refs.push_back({j["ref"].get<std::string>(), _context + ": field \"" + n + "\"", _resolve, std::move(assign),
                     std::move(wanted)});
}

std::vector<std::string> FieldBinder::Unconsumed() const {
    std::vector<std::string> out;
    if (!_fields.is_object()) return out;
    for (auto& [key, _] : _fields.items()) {
        if (std::find(_consumed.begin(), _consumed.end(), key) == _consumed.end()) out.push_back(key);
    }
    return out;
}

void FieldBinder::Read(const nlohmann::json& j, Color& out, const std::string& n) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        bool ok = true;
        for (auto& v : j)
            ok = ok && v.is_number();
        // An array holding something other than numbers goes on to the shared error at the end.
        // Three numbers mean an opaque colour.
        if (ok) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
            return;
        }
    }
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        // The digits are checked up front because strtol stops quietly at the first character it
        // cannot read.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t at) {
                // Two hex digits scaled to 0..1: in "#ff8000" the pairs are 255, 128 and 0, which
                // give 1.0, about 0.502 and 0.0.
                return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
            };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return;
        }
    }
    Fail(n, "expected [r, g, b, a] or \"#rrggbb\"");
}

} // namespace Aeon
