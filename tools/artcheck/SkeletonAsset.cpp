/*
 * Reads a skeleton from JSON and works out where its parts are at a given time. Parse fills the
 * skins and animations, collecting problems as it goes instead of stopping at the first one. Pose
 * then picks a skin, maps the time into the animation and combines each part with the key values
 * that Sample interpolates, using Ease for the curve. Pose and Sample depend on what Parse sets up
 * or checks: parts sorted by draw order, tracks that are not empty and key times that do not go
 * backwards.
 */
#include "SkeletonAsset.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

namespace Aeon::Tools {

namespace {

using Json = nlohmann::json;

// A missing key silently gives the fallback, while a value of the wrong type is also reported.
// Callers make a number mandatory by passing a fallback that their own range check rejects, such
// as 0 for a width.
float Number(const Json& node, const char* key, float fallback, const std::string& where,
             std::vector<std::string>& errors) {
    auto it = node.find(key);
    if (it == node.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        errors.push_back(where + ": '" + key + "' is not a number");
        return fallback;
    }
    return it->get<float>();
}

// Missing and wrongly typed values are treated alike: an error if required, otherwise a silent
// empty string.
std::string Text(const Json& node, const char* key, const std::string& where, std::vector<std::string>& errors,
                 bool required = true) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) {
        if (required) {
            errors.push_back(where + ": '" + key + "' must be a string");
        }
        return {};
    }
    return it->get<std::string>();
}

float Ease(const std::string& curve, float u) {
    if (curve == "step") {
        // Holds the starting key's values for the whole segment; the change comes when Sample
        // moves on to the next key.
        return 0.0f;
    }
    if (curve == "smooth") {
        // Zero slope at both ends: a quarter of the way in time gives 0.0625 * 2.5 = 0.15625 of
        // the way in value.
        return u * u * (3.0f - 2.0f * u);
    }
    return u;
}

// Needs at least one key, in ascending time order. Times outside the keys hold the first or last
// key instead of extrapolating.
Keyframe Sample(const std::vector<Keyframe>& keys, float time) {
    if (time <= keys.front().time) {
        return keys.front();
    }
    if (time >= keys.back().time) {
        return keys.back();
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        // Strictly less, so a time exactly on a key belongs to the segment that starts there.
        // Where two keys share a time, the later one takes over at that moment.
        if (time < b.time) {
            const float span = b.time - a.time;
            // The curve is that of the key being left, not the one ahead. For keys at 0.2 and 0.6
            // with x 0 and 10, time 0.3 gives 0.25, so x is 2.5 when linear and 1.5625 when
            // smooth.
            const float u = span > 0.0f ? Ease(a.curve, (time - a.time) / span) : 1.0f;
            Keyframe k;
            k.time = time;
            k.x = a.x + (b.x - a.x) * u;
            k.y = a.y + (b.y - a.y) * u;
            k.scaleX = a.scaleX + (b.scaleX - a.scaleX) * u;
            k.scaleY = a.scaleY + (b.scaleY - a.scaleY) * u;
            k.rotation = a.rotation + (b.rotation - a.rotation) * u;
            k.alpha = a.alpha + (b.alpha - a.alpha) * u;
            return k;
        }
    }
    return keys.back();
}

} // namespace

bool SkeletonAsset::Parse(const std::string& text, SkeletonAsset& out, std::vector<std::string>& errors) {
    // The caller may pass a list that already holds errors, so success means that no new ones were
    // added.
    const size_t before = errors.size();
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back("not a JSON object");
        return false;
    }
    out.name = Text(root, "name", "skeleton", errors);
    out.kind = Text(root, "kind", "skeleton", errors);
    out.defaultSkin = Text(root, "defaultSkin", "skeleton", errors);
    out.pixelsPerUnit = Number(root, "pixelsPerUnit", 0.0f, "skeleton", errors);
    // Also catches a missing value, which Number turned into 0 without a message.
    if (out.pixelsPerUnit <= 0.0f) {
        errors.push_back("skeleton: 'pixelsPerUnit' must be positive");
    }

    auto skins = root.find("skins");
    if (skins == root.end() || !skins->is_object() || skins->empty()) {
        errors.push_back("skeleton: 'skins' must be a non-empty object");
    } else {
        for (auto& [skinName, list] : skins->items()) {
            const std::string where = "skin '" + skinName + "'";
            if (!list.is_array() || list.empty()) {
                errors.push_back(where + ": must be a non-empty array of parts");
                continue;
            }
            // Added to whatever the asset already holds, as Parse does not clear it; pass a fresh
            // asset. A skin rejected above gets no entry.
            std::vector<SkeletonPart>& parts = out.skins[skinName];
            std::set<std::string> seen;
            for (const Json& p : list) {
                if (!p.is_object()) {
                    errors.push_back(where + ": a part is not an object");
                    continue;
                }
                SkeletonPart part;
                part.name = Text(p, "part", where, errors);
                const std::string at = where + " part '" + part.name + "'";
                // Tracks find parts by name, so two parts sharing a name within a skin would both
                // follow the same track. The same name in different skins is fine, as the set is
                // new for each skin.
                if (!seen.insert(part.name).second) {
                    errors.push_back(at + ": appears twice");
                }
                part.sprite = Text(p, "sprite", at, errors);
                part.width = static_cast<int>(Number(p, "width", 0.0f, at, errors));
                part.height = static_cast<int>(Number(p, "height", 0.0f, at, errors));
                // Tested after the cast to int, so 0.5 becomes 0 and is reported, as is a missing
                // size.
                if (part.width <= 0 || part.height <= 0) {
                    errors.push_back(at + ": 'width' and 'height' must be positive");
                }
                part.x = Number(p, "x", 0.0f, at, errors);
                part.y = Number(p, "y", 0.0f, at, errors);
                part.pivotX = Number(p, "pivotX", 0.5f, at, errors);
                part.pivotY = Number(p, "pivotY", 0.5f, at, errors);
                part.scaleX = Number(p, "scaleX", 1.0f, at, errors);
                part.scaleY = Number(p, "scaleY", 1.0f, at, errors);
                part.rotation = Number(p, "rotation", 0.0f, at, errors);
                part.order = static_cast<int>(Number(p, "order", 0.0f, at, errors));
                // Kept even when faulty, so that one run reports the problems of the later fields
                // and parts too.
                parts.push_back(part);
            }
            // Pose returns parts in this order without sorting again. Stability lets parts of
            // equal order keep their order in the file.
            std::stable_sort(parts.begin(), parts.end(),
                             [](const SkeletonPart& a, const SkeletonPart& b) { return a.order < b.order; });
        }
    }
    // Skipped when the name or the skins are missing, since that has already been reported.
    if (!out.defaultSkin.empty() && !out.skins.empty() && !out.skins.count(out.defaultSkin)) {
        errors.push_back("skeleton: default skin '" + out.defaultSkin + "' is not among the skins");
    }

    // Names from the skins taken together: a track may move a part that only some skins have, and
    // Pose ignores it for the others.
    std::set<std::string> partNames;
    for (auto& [skinName, parts] : out.skins) {
        for (auto& p : parts) {
            partNames.insert(p.name);
        }
    }

    auto animations = root.find("animations");
    // Animations are optional; only a value of the wrong type is an error.
    if (animations != root.end() && !animations->is_object()) {
        errors.push_back("skeleton: 'animations' must be an object");
    } else if (animations != root.end()) {
        for (auto& [animName, node] : animations->items()) {
            const std::string where = "animation '" + animName + "'";
            SkeletonAnimation& anim = out.animations[animName];
            anim.duration = Number(node, "duration", 0.0f, where, errors);
            if (anim.duration <= 0.0f) {
                errors.push_back(where + ": 'duration' must be positive");
            }
            auto loop = node.find("loop");
            // Loops unless the file holds a boolean false; a value of another type counts as true
            // without an error.
            anim.loop = loop != node.end() && loop->is_boolean() ? loop->get<bool>() : true;
            auto tracks = node.find("tracks");
            if (tracks == node.end() || !tracks->is_object()) {
                errors.push_back(where + ": 'tracks' must be an object");
                continue;
            }
            for (auto& [partName, keys] : tracks->items()) {
                const std::string at = where + " track '" + partName + "'";
                if (!partNames.count(partName)) {
                    errors.push_back(at + ": no skin has this part");
                }
                if (!keys.is_array() || keys.empty()) {
                    errors.push_back(at + ": must be a non-empty array of keys");
                    // Skips before the track is created, so no empty key list is stored.
                    continue;
                }
                std::vector<Keyframe>& list = anim.tracks[partName];
                for (const Json& k : keys) {
                    Keyframe key;
                    key.time = Number(k, "time", 0.0f, at, errors);
                    key.x = Number(k, "x", 0.0f, at, errors);
                    key.y = Number(k, "y", 0.0f, at, errors);
                    key.scaleX = Number(k, "scaleX", 1.0f, at, errors);
                    key.scaleY = Number(k, "scaleY", 1.0f, at, errors);
                    key.rotation = Number(k, "rotation", 0.0f, at, errors);
                    key.alpha = Number(k, "alpha", 1.0f, at, errors);
                    std::string curve = Text(k, "curve", at, errors, false);
                    // Without a curve the key keeps its default, "linear".
                    if (!curve.empty()) {
                        key.curve = curve;
                    }
                    if (key.curve != "linear" && key.curve != "smooth" && key.curve != "step") {
                        errors.push_back(at + ": unknown curve '" + key.curve + "'");
                    }
                    // The small tolerance admits a key meant for the very end whose time was
                    // rounded slightly past the duration.
                    if (key.time < 0.0f || key.time > anim.duration + 1e-4f) {
                        errors.push_back(at + ": key time outside 0..duration");
                    }
                    // Equal times are allowed and make an instant jump: with two keys at 0.5, the
                    // values run towards the first and continue from the second.
                    if (!list.empty() && key.time < list.back().time) {
                        errors.push_back(at + ": key times go backwards");
                    }
                    list.push_back(key);
                }
            }
        }
    }
    return errors.size() == before;
}

// An unknown skin gives an empty result, not an error. The returned parts point into this asset's
// skins, so they are valid only while the asset lives and its part lists are unchanged.
std::vector<PosedPart> SkeletonAsset::Pose(const std::string& skin, const SkeletonAnimation* animation,
                                           float time) const {
    std::vector<PosedPart> posed;
    auto it = skins.find(skin);
    if (it == skins.end()) {
        return posed;
    }
    float local = time;
    if (animation != nullptr && animation->duration > 0.0f) {
        // Looping wraps the time, so 2.7 in a 1.2 second animation becomes 0.3 and exactly 1.2
        // becomes 0. Otherwise the time is clamped and the end pose holds. Negative times count as
        // 0 either way.
        local = animation->loop ? std::fmod(std::max(time, 0.0f), animation->duration)
                                : std::clamp(time, 0.0f, animation->duration);
    }
    for (const SkeletonPart& part : it->second) {
        PosedPart p;
        p.part = &part;
        p.x = part.x;
        p.y = part.y;
        p.scaleX = part.scaleX;
        p.scaleY = part.scaleY;
        p.rotation = part.rotation;
        if (animation != nullptr) {
            auto track = animation->tracks.find(part.name);
            // A part without a track keeps its set-up pose. The empty check protects Sample, which
            // reads the first key unconditionally.
            if (track != animation->tracks.end() && !track->second.empty()) {
                const Keyframe k = Sample(track->second, local);
                p.x += k.x;
                p.y += k.y;
                // Multiplying preserves mirroring: a part with scaleX -1 and a key of 1.2 ends at
                // -1.2.
                p.scaleX *= k.scaleX;
                p.scaleY *= k.scaleY;
                p.rotation += k.rotation;
                p.alpha *= k.alpha;
            }
        }
        posed.push_back(p);
    }
    return posed;
}

} // namespace Aeon::Tools
