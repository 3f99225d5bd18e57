#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"

namespace Aeon::Skeletal {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) _data = std::make_shared<SkeletonData>();
    _parts.resize(_data->Parts().size());
    _pose.reserve(_data->Parts().size());
    _drawOrder.reserve(_data->Parts().size());
    if (const Skin* skin = _data->FindSkin(_data->DefaultSkinName())) SetSkin(*skin);
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = _data->FindSkin(name);
    if (!skin) {
        Log::Warning("Skeleton " + _data->Name() + " has no skin \"" + std::string(name) + "\"; it keeps the skin \"" +
                     _skin.Name() + "\"");
        return false;
    }
    SetSkin(*skin);
    return true;
}

void Skeleton::SetSkin(const Skin& skin) {
    _skin = skin;
    // Drawing order: by the attachments' order, ties in listing order (an insertion sort keeps them).
    _drawOrder.clear();
    for (const Attachment& a : _skin.Attachments()) {
        if (a.part < 0 || a.part >= static_cast<int>(_parts.size())) continue; // a skin of another asset
        auto at = _drawOrder.end();
        while (at != _drawOrder.begin() && (*(at - 1))->order > a.order)
            --at;
        _drawOrder.insert(at, &a);
    }
    _poseDirty = true;
    _shapeVersion = ++s_shapeStamps;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (PartState& p : _parts) {
        p.offset = {};
        p.scale = {1, 1};
        p.rotation = 0;
    }
    _poseDirty = true;
    _shapeVersion = ++s_shapeStamps;
}

void Skeleton::SetSlotsToSetupPose() {
    for (PartState& p : _parts)
        p.alpha = 1;
    _poseDirty = true;
    _shapeVersion = ++s_shapeStamps;
}

void Skeleton::SetScaleX(float scaleX) {
    _scaleX = scaleX;
    _poseDirty = true;
    _shapeVersion = ++s_shapeStamps;
}

void Skeleton::SetScaleY(float scaleY) {
    _scaleY = scaleY;
    _poseDirty = true;
    _shapeVersion = ++s_shapeStamps;
}

void Skeleton::SetColor(Color color) {
    // A tint moves no part; only one that makes the parts clear, or no longer clear, changes what is shown where.
    const bool clearBefore = _color.a <= 0, clearAfter = color.a <= 0;
    _color = color;
    _poseDirty = true;
    if (clearBefore != clearAfter) _shapeVersion = ++s_shapeStamps;
}

void Skeleton::BuildPose() const {
    _poseDirty = false;
    // Counted across all skeletons, so that a skeleton made anew never repeats a version of the one it replaced.
    static uint64_t versions = 0;
    _poseVersion = ++versions;
    _pose.clear();
    // The flip comes last: mirroring a posed part moves it across, mirrors its picture and turns it the other way.
    const float turn = (_scaleX < 0) != (_scaleY < 0) ? -1.0f : 1.0f;
    for (const Attachment* a : _drawOrder) {
        const PartState& s = _parts[static_cast<size_t>(a->part)];
        PartPose p;
        p.part = a->part;
        p.sprite = a->sprite;
        p.offset = {(a->offset.x + s.offset.x) * _scaleX, (a->offset.y + s.offset.y) * _scaleY};
        p.scale = {a->scale.x * s.scale.x * _scaleX, a->scale.y * s.scale.y * _scaleY};
        p.rotation = (a->rotation + s.rotation) * turn;
        p.size = a->size;
        p.pivot = a->pivot;
        p.color = {_color.r, _color.g, _color.b, _color.a * s.alpha};
        p.order = static_cast<int>(_pose.size());
        _pose.push_back(p);
    }
}

} // namespace Aeon::Skeletal
