#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/PartPose.h"
#include "engine/skeleton/SkeletonData.h"

namespace Aeon::Skeletal {

// What the animations make of one part this frame, on top of its attachment's placement: an offset added to it,
// a turn added to its rotation, a factor on its scale, and its opacity. The set-up pose is all neutral.
struct PartState {
    Vec2 offset{};
    Vec2 scale{1, 1};
    float rotation = 0;
    float alpha = 1;
};

// One instance of a skeleton asset: its current skin, part states, flip and tint, and the pose drawn from them.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return _data; }

    // Makes the asset's skin of that name current. An unknown name logs a warning and keeps the current skin.
    // A new skeleton wears the asset's default skin.
    bool SetSkin(std::string_view name);
    // Makes a copy of `skin` current (skins built at run time, such as "new-skin" combining others).
    void SetSkin(const Skin& skin);
    // The current skin's name; "" before any skin is set.
    const std::string& SkinName() const { return _skin.Name(); }
    const Skin& CurrentSkin() const { return _skin; }
    // The asset's skin of that name, or null.
    const Skin* FindSkin(std::string_view name) const { return _data->FindSkin(name); }
    // The picture that a part shows in the current skin, or null: a part the skin lacks is not drawn.
    const Attachment* AttachmentOf(int part) const { return _skin.Find(part); }

    // Parts back to their attachments' placement and full opacity.
    void SetToSetupPose();
    // Placement only, or opacity only.
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Horizontal and vertical flip of the whole skeleton: -1 mirrors it.
    float ScaleX() const { return _scaleX; }
    void SetScaleX(float scaleX);
    float ScaleY() const { return _scaleY; }
    void SetScaleY(float scaleY);

    // The tint that multiplies every part's colour.
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void SetColor(float r, float g, float b, float a) { SetColor(Color{r, g, b, a}); }

    std::vector<PartState>& Parts() {
        _poseDirty = true;
        _shapeVersion = ++s_shapeStamps;
        return _parts;
    }
    const std::vector<PartState>& Parts() const { return _parts; }

    // The parts with a picture, in drawing order; rebuilt when something changed since it was last read.
    const std::vector<PartPose>& Pose() const {
        if (_poseDirty) BuildPose();
        return _pose;
    }
    // Changes whenever the pose is rebuilt: who derives something from the pose keeps it while this stays.
    uint64_t PoseVersion() const {
        Pose();
        return _poseVersion;
    }

    // Changes whenever the pose may show its parts elsewhere, at another size or clear instead of shown (or the
    // other way), but not for a mere change of tint: what is derived from the pose's outline (its bounds) keeps
    // while this stays. Counted across all skeletons, like the pose's version.
    uint64_t ShapeVersion() const { return _shapeVersion; }

private:
    void BuildPose() const;
    static inline uint64_t s_shapeStamps = 0;

    std::shared_ptr<const SkeletonData> _data;
    Skin _skin;
    std::vector<const Attachment*> _drawOrder; // the current skin's attachments, first drawn first
    std::vector<PartState> _parts;
    float _scaleX = 1;
    float _scaleY = 1;
    Color _color{};
    mutable std::vector<PartPose> _pose;
    mutable bool _poseDirty = true;
    mutable uint64_t _poseVersion = 0;
    uint64_t _shapeVersion = ++s_shapeStamps;
};

} // namespace Aeon::Skeletal
