#pragma once
#include "game/Enums.h"
#include "game/ui/UIPreview.h"

namespace Tessel::Aeonfold::UI {

// The preview of a civilization's houses; the keys say which entity its template stands for.
class UIHousePreview : public UIPreview {
public:
    void Fields(Aeon::FieldBinder& f) override {
        UIPreview::Fields(f);
        f("CivilizationType", CivilizationType);
        f("HouseType", HouseType);
    }

    Civilizations CivilizationType = Civilizations::None;
    Houses HouseType = Houses::None;
};

} // namespace Tessel::Aeonfold::UI
