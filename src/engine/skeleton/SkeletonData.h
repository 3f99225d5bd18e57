#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace Aeon::Skeletal {

// A named part of a skeleton. Where a part sits and what it shows come from the current skin.
struct PartData {
    std::string name;
};

// The picture a skin puts on a part and where: the picture's pivot sits at `offset` (from the skeleton's origin),
// and the picture turns and scales about it. Distances are world units (the file's pixels over its pixels per
// unit).
struct Attachment {
    int part = -1;
    std::string sprite; // resource path of the picture ("Art/Civs/Vikings/house_1.svg")
    Vec2 offset{};
    Vec2 size{};
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the picture's bottom left
    Vec2 scale{1, 1};
    float rotation = 0; // degrees, counter-clockwise
    int order = 0;      // drawing order: lower first; ties keep the skin's listing order
};

// A named set of attachments, one per part at most, in listing order. Skins of one skeleton combine into a new
// one ("new-skin" holding "skins_upgrade_2"): a later skin's attachment replaces an earlier one for its part.
class Skin {
public:
    explicit Skin(std::string name = "") : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    void SetAttachment(Attachment attachment);
    const Attachment* Find(int part) const;
    // Copies every attachment of `other` into this skin.
    void AddSkin(const Skin& other);
    const std::vector<Attachment>& Attachments() const { return _attachments; }

private:
    std::string _name;
    std::vector<Attachment> _attachments;
};

// What a timeline animates. Keys are relative to the set-up pose: offsets (x, y) add to the attachment's place,
// rotation adds to its rotation, scales multiply its scale, alpha multiplies its opacity (1 in the set-up pose).
enum class TimelineProperty { X, Y, Rotation, ScaleX, ScaleY, Alpha };

// How a key goes on to the next one: straight, eased in and out (u' = 3u² - 2u³), or held until the next key.
enum class Curve { Linear, Smooth, Step };

// One key of a timeline; its curve shapes the way to the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    Curve curve = Curve::Linear;
};

struct Timeline {
    int part = -1;
    TimelineProperty property = TimelineProperty::X;
    std::vector<Keyframe> keys; // by time
    // The value at `time`: the first key's before it, the last key's after it.
    float Evaluate(float time) const;
};

struct Animation {
    std::string name;
    float duration = 0;
    bool loop = false; // how the asset means it to play; the caller of SetAnimation decides
    std::vector<Timeline> timelines;
};

// A skeleton asset read from "Skeletons/<name>.json": skins of attachments by part, and animations of keyed
// part tracks. Immutable once read and shared by every skeleton made from it.
//
//   { "name", "kind", "pixelsPerUnit": 127, "defaultSkin": "skins_upgrade_1", "bounds": [x0, y0, x1, y1],
//     "skins": { "<skin>": [ { "part", "sprite", "width", "height", "x", "y", "pivotX", "pivotY", "scaleX",
//                              "scaleY", "rotation", "order" } ] },
//     "animations": { "<name>": { "duration", "loop",
//                                 "tracks": { "<part>": [ { "time", "x", "y", "rotation", "scaleX", "scaleY",
//                                                           "alpha", "curve" } ] } } } }
//
// Lengths are reference pixels, turned into world units by "pixelsPerUnit"; y points up; angles are degrees
// counter-clockwise. A key names only the values it sets; each value's keys form its own timeline. A key's
// "curve" ("linear" when absent, "smooth", "step") shapes every value it sets on the way to that value's next key.
class SkeletonData {
public:
    // Reads a skeleton file under the resources folder ("Skeletons/human_Vikings.json"), cached by path. Null with
    // `error` (naming the file and the element) when it cannot be read.
    static std::shared_ptr<const SkeletonData> Load(const std::string& relativePath, std::string& error);
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& json, const std::string& origin,
                                                     std::string& error);
    static void ClearCache();

    const std::string& Name() const { return _name; }
    const std::string& Kind() const { return _kind; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // The skin a new skeleton wears; may be empty.
    const std::string& DefaultSkinName() const { return _defaultSkin; }
    // The box around every pose, in world units from the skeleton's origin.
    Vec2 BoundsMin() const { return _boundsMin; }
    Vec2 BoundsMax() const { return _boundsMax; }

    const std::vector<PartData>& Parts() const { return _parts; }
    const std::vector<Skin>& Skins() const { return _skins; }
    const std::vector<Animation>& Animations() const { return _animations; }

    int FindPart(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

private:
    friend struct SkeletonReader;
    std::string _name;
    std::string _kind;
    float _pixelsPerUnit = 1;
    std::string _defaultSkin;
    Vec2 _boundsMin{};
    Vec2 _boundsMax{};
    std::vector<PartData> _parts;
    std::vector<Skin> _skins;
    std::vector<Animation> _animations;
};

} // namespace Aeon::Skeletal
