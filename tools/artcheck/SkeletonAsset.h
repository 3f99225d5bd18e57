#pragma once

#include <map>
#include <string>
#include <vector>

namespace Aeon::Tools {

// One sprite of a skin in its set-up pose. Positions are reference pixels relative to the skeleton's origin,
// y pointing up; the pivot is a fraction of the sprite measured from its bottom-left corner.
struct SkeletonPart {
    std::string name;
    std::string sprite;
    int width = 0;
    int height = 0;
    float x = 0.0f;
    float y = 0.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f; // degrees, counter-clockwise
    int order = 0;
};

// A key of one part's track. Values are relative to the set-up pose: offsets and rotation add, scales and
// alpha multiply. `curve` shapes the way to the next key: "linear", "smooth" (ease in and out) or "step".
struct Keyframe {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float alpha = 1.0f;
    std::string curve = "linear";
};

struct SkeletonAnimation {
    float duration = 0.0f;
    bool loop = true;
    std::map<std::string, std::vector<Keyframe>> tracks;
};

// A part placed for drawing: the set-up pose combined with the animation at one moment.
struct PosedPart {
    const SkeletonPart* part = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float alpha = 1.0f;
};

// The skeleton asset as the engine reads it (resources/Skeletons/*.json), with the same evaluation rules, so
// that what the review sheets show is what the game will draw.
class SkeletonAsset {
public:
    std::string name;
    std::string kind;
    std::string defaultSkin;
    float pixelsPerUnit = 0.0f;
    std::map<std::string, std::vector<SkeletonPart>> skins;
    std::map<std::string, SkeletonAnimation> animations;

    // Reads the JSON text; every problem found is appended to `errors` (the asset may be partly filled).
    static bool Parse(const std::string& text, SkeletonAsset& out, std::vector<std::string>& errors);

    // The parts of `skin` in draw order, posed by `animation` at `time` seconds (no animation: set-up pose).
    std::vector<PosedPart> Pose(const std::string& skin, const SkeletonAnimation* animation, float time) const;
};

} // namespace Aeon::Tools
