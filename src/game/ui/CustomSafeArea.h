#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"

namespace Tessel::Aeonfold::UI {

// A strip of fixed height (the top bar under a phone's status area): when created its rectangle keeps its width
// and takes `_heightForHD` canvas pixels of height.
class CustomSafeArea : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_rectTransform", _rectTransform);
        f("_heightForHD", _heightForHD);
    }
    void Awake() override;

private:
    Aeon::SceneObject* _rectTransform = nullptr; // the object whose rectangle it sets; its own when unset
    float _heightForHD = 160;
};

} // namespace Tessel::Aeonfold::UI
