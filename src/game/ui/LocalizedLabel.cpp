/*
 * Keeps a text in the display language by looking its key up on enable, on each language change
 * and when the key is replaced.
 */
#include "game/ui/LocalizedLabel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/managers/MLocalize.h"

namespace Tessel::Aeonfold::UI {

void LocalizedLabel::OnEnable() {
    Refresh();
    _listener = Managers::MLocalize::Table().AddLanguageChangedListener([this](const std::string&) { Refresh(); });
}

void LocalizedLabel::OnDisable() {
    if (_listener) Managers::MLocalize::Table().RemoveListener(_listener);
    _listener = 0;
}

void LocalizedLabel::SetKey(std::string key) {
    _key = std::move(key);
    // A disabled label only stores the key; OnEnable writes its text later.
    if (IsActiveAndEnabled()) Refresh();
}

void LocalizedLabel::Refresh() {
    auto* text = GameObject().GetComponent<Aeon::Text>();
    if (!text || _key.empty()) return;
    text->SetText(Managers::MLocalize::Table().Get(_key));
}

} // namespace Tessel::Aeonfold::UI
