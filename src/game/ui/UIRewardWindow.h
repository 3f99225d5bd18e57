#pragma once
#include <memory>

#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/Sounds.h"
#include "game/managers/CSound.h"
#include "game/managers/CUserData.h"
#include "game/ui/UIWindowPopupFx.h"

namespace Tessel::Aeonfold::UI {

// What the three payout windows (level bonus, offline earnings, storm reward) share: a plain claim button and a
// doubled claim button, the amount, and the window's back and border tints. Both buttons only choose the payout
// and go back; the payout itself runs on every CUI.Back while the window is shown, so the back key pays the plain
// reward and no way of closing the window can skip it. Every doubled reward is paid by its button at once.
class UIRewardWindow : public Orvane::Common::Modules::UI::UIBaseX {
public:
    // The bindings refer to the payout subscription, which goes first.
    ~UIRewardWindow() override { ButtonBindings().Clear(); }
    void Fields(Aeon::FieldBinder& f) override;
    void OnShowEnd() override;

    // The buttons as the player taps them.
    void OnClaimButtonClick();
    void OnRewardedButtonClick();
    bool Rewarded() const { return _rewarded; }
    Aeon::Button* ClaimButton() const { return _claimButton; }
    Aeon::Button* RewardedButton() const { return _rewardedButton; }

protected:
    // Binds the two buttons to the claims, for the window's lifetime.
    void BindClaimButtons();
    // What the buttons do; each window names its own claim.
    virtual void Claim(bool rewarded) { ChooseAndGoBack(rewarded); }
    // Remembers which button was used and goes back, which pays.
    void ChooseAndGoBack(bool rewarded);
    // Pays with the button chosen (plain when none was).
    virtual void Payout() = 0;
    virtual Sounds OpeningSound() const = 0;
    virtual void ShowAmount() = 0;
    // Anything else a window does at the end of its opening.
    virtual void OnShown() {}
    void GoBack();
    void SetAmountText(const std::string& text);

    UIWindowPopupFx* _openFx = nullptr;
    Aeon::Button* _claimButton = nullptr;
    Aeon::Button* _rewardedButton = nullptr;
    Aeon::Text* _rewardAmountText = nullptr;
    Aeon::Image* _backImage = nullptr;
    Aeon::Image* _borderImage = nullptr;
    Aeon::Color _backColor = Aeon::Color::White();
    Aeon::Color _borderColor = Aeon::Color::White();
    bool _rewarded = false;
    // The one payout subscription to CUI.Back while shown, however often the window is shown.
    Aeon::Rx::Disposable _payoutBinding;

    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CSound> _sound;
};

} // namespace Tessel::Aeonfold::UI
