#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace Tessel::Aeonfold::UI {

// A fixed caption of a window template ("Next stage", "Max level"): the text of its key in the display language,
// written into the Text on the same object when enabled and again whenever the language changes.
class LocalizedText : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_key", _key); }
    void OnEnable() override;
    void OnDisable() override;

    const std::string& Key() const { return _key; }
    void Refresh();

private:
    std::string _key;
    int _listener = -1;
};

} // namespace Tessel::Aeonfold::UI
