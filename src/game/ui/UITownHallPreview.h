#pragma once
#include "game/Enums.h"
#include "game/ui/UIPreview.h"

namespace Tessel::Aeonfold::UI {

// The preview of a civilization's town hall; the key says which civilization its template stands for.
class UITownHallPreview : public UIPreview {
public:
    void Fields(Aeon::FieldBinder& f) override {
        UIPreview::Fields(f);
        f("CivType", CivType);
    }

    Civilizations CivType = Civilizations::None;
};

} // namespace Tessel::Aeonfold::UI
