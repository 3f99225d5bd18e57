#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/modules/ui/UIBaseX.h"
#include "game/managers/CCamera.h"
#include "game/managers/CGame.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIMain.h"
#include "game/ui/PearlIncomeAnimator.h"

namespace Tessel::Aeonfold::UI {

// The main screen: the window over the game world for as long as the game runs. It shows the pearl counter, the
// player level with its experience bar and the settings, level-up and developer buttons, and owns three
// world-wide effects: the flying pearls of delivered income, the darkening tint and the rain. The back key is
// read here: on the main screen it asks whether to leave the game, elsewhere it goes back.
class UIMain : public Orvane::Common::Modules::UI::UIBaseX {
public:
    void Fields(Aeon::FieldBinder& f) override;
    std::shared_ptr<Orvane::Common::Contract<>> GetContract() override;

    void OnZoneLoaded() override;

    void LevelUpButtonClick();
    // The bar's fill for this cumulative experience.
    void FillProgress(double currentXp);
    void SpawnPearlIncreaseFx(const PearlSpawn& spawn);
    void DarkenGame(const DarkenRequest& request);
    void SwitchRain(bool on);

    double DisplayedResourcesAmount() const { return _displayedResourcesAmount.Value(); }
    double RequiredExp() const { return _requiredExp; }
    double CurrentLevelExp() const { return _currentLvlExp; }
    Aeon::Button* LevelUpButton() const { return _levelUpButton; }

private:
    Aeon::Async::Task SetUp();
    Aeon::Async::Task AnimateCounter(double delta);
    void OnResourcesChanged(double total);
    void ShowAmount(double amount);
    void OnLevelChanged(int level);
    void OnExperienceChanged(double experience);
    void RefreshLevelCaption();
    void PollBackKey();
    int LevelCount() const;

    Aeon::CanvasGroup* _fadeCg = nullptr;
    Aeon::Image* _gameTint = nullptr;
    // The rain: a particle effect (or any effect object, shown while it rains).
    Aeon::SceneObject* _rainFx = nullptr;
    PearlIncomeAnimator* _rewardAnimator = nullptr;
    Aeon::SceneObject* _blockInputObject = nullptr;
    float _resourcesAmountUpdateTime = 1;
    bool _showDevButton = false;
    Aeon::Text* _resourcesAmountText = nullptr;
    Aeon::Text* _roundedResourcesAmountText = nullptr;
    Aeon::Text* _levelText = nullptr;
    Aeon::Button* _levelUpButton = nullptr;
    Aeon::Image* _progressFillImage = nullptr;
    Aeon::Button* _settingsButton = nullptr;
    Aeon::Button* _devButton = nullptr;

    std::shared_ptr<CUIMain> _contract;
    std::shared_ptr<CCamera> _camera;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CGame> _game;
    Aeon::Rx::ReactiveProperty<double> _displayedResourcesAmount{0.0};
    double _requiredExp = 0;
    // Both bounds are sums of the same rows, kept in double so that at the top level they are equal exactly.
    double _currentLvlExp = 0;
    double _lastSeenTotal = 0;
    std::vector<Aeon::Async::Task> _counterAnimations;
};

} // namespace Tessel::Aeonfold::UI
