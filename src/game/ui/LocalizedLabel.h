#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/ui/Text.h"

namespace Tessel::Aeonfold::UI {

// Writes the localized text of `_key` into the text on the same object, and again whenever the display
// language changes: the fixed captions of windows (titles, button labels).
class LocalizedLabel : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_key", _key); }
    void OnEnable() override;
    void OnDisable() override;

    const std::string& Key() const { return _key; }
    void SetKey(std::string key);

private:
    void Refresh();

    std::string _key;
    int _listener = 0;
};

} // namespace Tessel::Aeonfold::UI
