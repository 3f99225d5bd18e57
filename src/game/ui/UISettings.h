#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/configs/LinksConfig.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUISettings.h"
#include "game/ui/UIToggle.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::UI {

// The settings window: the sound, music and vibration switches, which change the saved settings record (the sound
// manager and the vibration module follow it; the record is saved with the game), and the links to the privacy
// policy and to the game's store page. Its labels are built at every opening, in the language of that moment.
class UISettings : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;
    void OnShowEnd() override;
    void OnHideBegin() override;

    UIToggle* SoundToggle() const { return _soundToggle; }
    UIToggle* MusicToggle() const { return _musicToggle; }
    UIToggle* VibrationToggle() const { return _vibrationToggle; }

private:
    Aeon::Async::Task Show();
    void BindSwitch(UIToggle* toggle, Aeon::Rx::ReactiveProperty<bool>& setting, Aeon::Text* text,
                    const std::string* label);

    UIToggle* _soundToggle = nullptr;
    UIToggle* _musicToggle = nullptr;
    UIToggle* _vibrationToggle = nullptr;
    Aeon::Text* _soundText = nullptr;
    Aeon::Text* _musicText = nullptr;
    Aeon::Text* _vibrationText = nullptr;
    Aeon::Button* _privacyPolicyButton = nullptr;
    Aeon::Button* _rateUsButton = nullptr;
    Aeon::Button* _backButton = nullptr;
    UIWindowPopupFx* _openFx = nullptr;
    std::shared_ptr<CSound> _sound;
    std::shared_ptr<CUserData> _userData;
    std::string _localizedSound;
    std::string _localizedMusic;
    std::string _localizedVibration;
    std::string _localizedOn;
    std::string _localizedOff;

    std::shared_ptr<CUISettings> _contract;
    std::optional<Configs::LinksConfig> _links;
};

} // namespace Tessel::Aeonfold::UI
