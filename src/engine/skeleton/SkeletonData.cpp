/*
 * Turns skeleton JSON into shared, read-only data and answers the lookups and curve evaluation
 * that playback needs. Load looks in a cache by path, then reads the file and passes the JSON to
 * Parse, which runs a SkeletonReader over it and drops the half-filled data at the first error.
 * Skins are read before animations, because attachments create the parts and tracks may only refer
 * to parts that exist. Parts are known everywhere else by their index in the part list.
 */
#include "engine/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Runtime.h"

namespace Aeon::Skeletal {

using nlohmann::json;

// Reads one file, failing at the first problem with a message that names where it is.
struct SkeletonReader {
    std::string origin;
    std::string error;
    // Filled in place through SkeletonData's friend declaration; the object must outlive the
    // reader.
    SkeletonData& data;

    // Returns false so that callers can write `return Fail(...)` and pass the failure straight up.
    // The first message wins.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = origin + ": " + where + ": " + what;
        return false;
    }

    // An optional number member; false only when it is there and not a number.
    bool Number(const json& obj, const char* key, const std::string& where, float& out) {
        auto it = obj.find(key);
        // A missing key leaves `out` alone, so whatever the caller put there beforehand is the
        // default.
        if (it == obj.end()) return true;
        if (!it->is_number()) return Fail(where + "." + key, "expected a number");
        out = it->get<float>();
        return true;
    }
    bool Text(const json& obj, const char* key, const std::string& where, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return Fail(where + "." + key, "expected a string");
        out = it->get<std::string>();
        return true;
    }

    // Gives a part's index, which attachments and timelines store. With `create`, an unknown name
    // is appended, so indices follow the order in which the skins first mention the parts; without
    // it, an unknown name gives -1.
    int PartOf(const std::string& name, bool create) {
        const int found = data.FindPart(name);
        if (found >= 0 || !create) return found;
        data._parts.push_back({name});
        return static_cast<int>(data._parts.size()) - 1;
    }

    bool Top(const json& j) {
        if (!j.is_object()) return Fail("top", "expected an object with skins and animations");
        // The file's stem is the fallback name: "Skeletons/human_Vikings.json" gives
        // "human_Vikings" unless the "name" member replaces it.
        data._name = std::filesystem::path(origin).stem().string();
        if (!Text(j, "name", "top", data._name) || !Text(j, "kind", "top", data._kind) ||
            !Number(j, "pixelsPerUnit", "top", data._pixelsPerUnit) ||
            !Text(j, "defaultSkin", "top", data._defaultSkin))
            return false;
        // Must come before the bounds, skins and animations, which all divide by this value.
        if (data._pixelsPerUnit <= 0) return Fail("pixelsPerUnit", "must be above 0");
        if (auto it = j.find("bounds"); it != j.end()) {
            const json& b = *it;
            if (!b.is_array() || b.size() != 4 ||
                !std::all_of(b.begin(), b.end(), [](auto& v) { return v.is_number(); }))
                return Fail("bounds", "expected [x0, y0, x1, y1]");
            // With 127 pixels per unit, a bound of 254 becomes 2 world units.
            const float ppu = data._pixelsPerUnit;
            data._boundsMin = {b[0].get<float>() / ppu, b[1].get<float>() / ppu};
            data._boundsMax = {b[2].get<float>() / ppu, b[3].get<float>() / ppu};
        }
        // Skins come first: the default skin is looked up among them, and the tracks need the
        // parts they create.
        if (auto it = j.find("skins"); it != j.end() && !Skins(*it)) return false;
        if (!data._defaultSkin.empty() && !data.FindSkin(data._defaultSkin))
            return Fail("defaultSkin", "no skin named \"" + data._defaultSkin + "\"");
        if (auto it = j.find("animations"); it != j.end() && !Animations(*it)) return false;
        return true;
    }

    bool Skins(const json& j) {
        if (!j.is_object()) return Fail("skins", "expected an object of skins by name");
        // A plain nlohmann object iterates in key order, not file order, so skins are stored
        // sorted by name. The attachments inside a skin are an array and keep their listing order,
        // which settles ties in drawing order.
        for (auto& [name, list] : j.items()) {
            const std::string where = "skins." + name;
            if (!list.is_array()) return Fail(where, "expected an array of attachments");
            Skin skin(name);
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string at = where + "[" + std::to_string(i) + "]";
                const json& a = list[i];
                if (!a.is_object()) return Fail(at, "expected an object");
                std::string part, sprite;
                if (!Text(a, "part", at, part) || !Text(a, "sprite", at, sprite)) return false;
                if (part.empty()) return Fail(at, "an attachment needs a part");
                if (sprite.empty()) return Fail(at, "an attachment needs a sprite");
                // A part new to the asset is created here and so can't be in the skin yet. A
                // repeated part is refused because SetAttachment would quietly replace the earlier
                // picture.
                if (skin.Find(PartOf(part, true))) return Fail(at, "a second attachment for the part \"" + part + "\"");
                Attachment att;
                att.part = PartOf(part, true);
                att.sprite = std::move(sprite);
                // These start at 0 when the file leaves them out; pivot, scale and rotation keep
                // the defaults of Attachment.
                float x = 0, y = 0, w = 0, h = 0, order = 0;
                if (!Number(a, "x", at, x) || !Number(a, "y", at, y) || !Number(a, "width", at, w) ||
                    !Number(a, "height", at, h) || !Number(a, "pivotX", at, att.pivot.x) ||
                    !Number(a, "pivotY", at, att.pivot.y) || !Number(a, "scaleX", at, att.scale.x) ||
                    !Number(a, "scaleY", at, att.scale.y) || !Number(a, "rotation", at, att.rotation) ||
                    !Number(a, "order", at, order))
                    return false;
                const float ppu = data._pixelsPerUnit;
                att.offset = {x / ppu, y / ppu};
                att.size = {w / ppu, h / ppu};
                // Read as a number and cut towards zero, so 2.9 counts as 2.
                att.order = static_cast<int>(order);
                skin.SetAttachment(std::move(att));
            }
            data._skins.push_back(std::move(skin));
        }
        return true;
    }

    // Reads the key's curve, which is stored with each value the key sets. An absent or empty name
    // means linear.
    bool Curve(const json& key, const std::string& at, Keyframe& k) {
        std::string curve;
        if (!Text(key, "curve", at, curve)) return false;
        if (curve.empty() || curve == "linear")
            k.curve = Curve::Linear;
        else if (curve == "smooth")
            k.curve = Curve::Smooth;
        else if (curve == "step")
            k.curve = Curve::Step;
        else
            return Fail(at + ".curve", "unknown curve \"" + curve + "\" (linear, smooth, step)");
        return true;
    }

    bool Animations(const json& j) {
        static constexpr std::pair<const char*, TimelineProperty> properties[] = {
            {"x", TimelineProperty::X},
            {"y", TimelineProperty::Y},
            {"rotation", TimelineProperty::Rotation},
            {"scaleX", TimelineProperty::ScaleX},
            {"scaleY", TimelineProperty::ScaleY},
            {"alpha", TimelineProperty::Alpha},
        };
        if (!j.is_object()) return Fail("animations", "expected an object of animations by name");
        for (auto& [name, a] : j.items()) {
            const std::string where = "animations." + name;
            if (!a.is_object()) return Fail(where, "expected an object");
            Animation animation;
            animation.name = name;
            float lastKey = 0;
            if (auto it = a.find("loop"); it != a.end()) {
                if (!it->is_boolean()) return Fail(where + ".loop", "expected true or false");
                animation.loop = it->get<bool>();
            }
            if (auto tracks = a.find("tracks"); tracks != a.end()) {
                if (!tracks->is_object()) return Fail(where + ".tracks", "expected an object of key lists by part");
                for (auto& [partName, keys] : tracks->items()) {
                    const std::string at = where + ".tracks." + partName;
                    // Tracks never create parts: a part without an attachment in some skin could
                    // not be drawn, so an unknown name is an error.
                    const int part = PartOf(partName, false);
                    if (part < 0) return Fail(at, "no skin has this part");
                    if (!keys.is_array()) return Fail(at, "expected an array of keys");
                    // Goes over the part's keys once per property, splitting them into separate
                    // timelines. Keys {time 0, x 0, alpha 1} and {time 1, alpha 0} give an X
                    // timeline with one key and an Alpha timeline with two.
                    for (auto& [propName, property] : properties) {
                        Timeline timeline{part, property, {}};
                        for (size_t i = 0; i < keys.size(); ++i) {
                            const std::string kat = at + "[" + std::to_string(i) + "]";
                            const json& key = keys[i];
                            if (!key.is_object()) return Fail(kat, "expected an object");
                            // A key without this property is skipped, so the curve runs from the
                            // last key that set it straight to the next one that does.
                            if (!key.contains(propName)) continue;
                            Keyframe k;
                            if (!Number(key, "time", kat, k.time) || !Number(key, propName, kat, k.value) ||
                                !Curve(key, kat, k))
                                return false;
                            // Only the offsets are lengths; rotation, scale and alpha are stored
                            // as written.
                            if (property == TimelineProperty::X || property == TimelineProperty::Y)
                                k.value /= data._pixelsPerUnit;
                            // Evaluate searches the keys by time and needs them sorted. Equal
                            // times are allowed and make a jump: with keys at 0, at 1 (value 2)
                            // and again at 1 (value 5), a linear curve approaches 2 and reads 5 at
                            // time 1.
                            if (!timeline.keys.empty() && k.time < timeline.keys.back().time)
                                return Fail(kat, "keys must come in time order");
                            timeline.keys.push_back(k);
                        }
                        // A property that is never keyed gets no timeline. An empty one would
                        // evaluate to 0, which is not neutral for scale or alpha.
                        if (timeline.keys.empty()) continue;
                        lastKey = std::max(lastKey, timeline.keys.back().time);
                        animation.timelines.push_back(std::move(timeline));
                    }
                }
            }
            // Without a "duration" member the animation ends at its latest key in any track; the
            // member may set a longer or shorter time.
            animation.duration = lastKey;
            if (!Number(a, "duration", where, animation.duration)) return false;
            if (animation.duration < 0) return Fail(where + ".duration", "must not be negative");
            data._animations.push_back(std::move(animation));
        }
        return true;
    }
};

namespace {

// A static inside the function is built on first use, so it is ready even for calls made while
// other statics are being set up.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

} // namespace

// ---- Skin ----

void Skin::SetAttachment(Attachment attachment) {
    // Replacing in place keeps the part's position in the listing, and with it the way ties in
    // drawing order fall.
    for (auto& a : _attachments) {
        if (a.part == attachment.part) {
            a = std::move(attachment);
            return;
        }
    }
    _attachments.push_back(std::move(attachment));
}

// The pointer leads into the skin's own vector, so adding attachments to the skin may leave it
// dangling.
const Attachment* Skin::Find(int part) const {
    for (auto& a : _attachments) {
        if (a.part == part) return &a;
    }
    return nullptr;
}

// Parts are matched by index, so both skins must come from the same asset.
void Skin::AddSkin(const Skin& other) {
    for (auto& a : other._attachments)
        SetAttachment(a);
}

// ---- Timeline ----

float Timeline::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Besides holding the first value, this ensures that a key at or before `time` exists, so
    // `next - 1` below is valid.
    if (time <= keys.front().time) return keys.front().value;
    // The first key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    // Past the last key, or on a step curve, the value is held.
    if (next == keys.end() || a.curve == Curve::Step) return a.value;
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // For keys at time 1 (value 0) and time 3 (value 10), time 1.5 gives u = 0.25 and a linear
    // value of 2.5. Smooth turns u into 0.15625, so the value is 1.5625.
    float u = span > 0 ? Clamp01((time - a.time) / span) : 1.0f;
    if (a.curve == Curve::Smooth) u = u * u * (3 - 2 * u);
    return Lerp(a.value, b.value, u);
}

// ---- SkeletonData ----

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const json& j, const std::string& origin, std::string& error) {
    // `origin` starts every error message and supplies the fallback name; no file is opened here.
    auto data = std::make_shared<SkeletonData>();
    SkeletonReader reader{origin, "", *data};
    if (!reader.Top(j)) {
        error = reader.error;
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& relativePath, std::string& error) {
    auto& cache = Cache();
    // The key is the path exactly as given. A hit returns the shared object and leaves `error`
    // untouched.
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    const Runtime* runtime = Runtime::Current();
    // Without a current Runtime the resources folder fixed at build time is used.
    const std::filesystem::path root = runtime ? runtime->ResourcesDir() : std::filesystem::path(AEON_RESOURCES_DIR);
    const std::filesystem::path file = root / relativePath;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = relativePath + ": cannot open " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad text gives a discarded value, tested next,
    // instead of a throw.
    json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        error = relativePath + ": not valid JSON";
        return nullptr;
    }
    auto data = Parse(j, relativePath, error);
    // Only successes are cached, so a file that failed is read again on the next call.
    if (data) cache[relativePath] = data;
    return data;
}

// Skeletons already made keep their data through their own shared pointers; the next Load of a
// path reads the file again into a new object.
void SkeletonData::ClearCache() {
    Cache().clear();
}

int SkeletonData::FindPart(std::string_view name) const {
    for (size_t i = 0; i < _parts.size(); ++i) {
        if (_parts[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Null when there is no such skin. The pointer stays good as long as the data lives, since the
// skin list no longer changes after reading.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (auto& s : _skins) {
        if (s.Name() == name) return &s;
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (auto& a : _animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

} // namespace Aeon::Skeletal
