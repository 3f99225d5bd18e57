#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace Tessel::Aeonfold::UI {

// A fixed caption of a window (a title, a button's word): the text of its localization key on the Text of the same
// object, written again whenever the display language changes.
class LocalizedCaption : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_key", _key); }
    void OnEnable() override;
    void OnDisable() override;

    const std::string& Key() const { return _key; }
    // Shows another key's text from now on, also after a change of language.
    void SetKey(const std::string& key);

private:
    void Refresh();

    std::string _key;
    int _listener = -1;
};

} // namespace Tessel::Aeonfold::UI
