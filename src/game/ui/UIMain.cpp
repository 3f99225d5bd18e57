#include "game/ui/UIMain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Shown.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeStreams.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/misc/NumberFormat.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/managers/MLocalize.h"
#include "game/ui/CUIDev.h"
#include "game/ui/CUIExitFromGame.h"
#include "game/ui/CUILevelBonus.h"
#include "game/ui/CUISettings.h"

namespace Tessel::Aeonfold::UI {

using Aeon::Rx::Disposable;
using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Misc::FormatDouble;
using Orvane::Common::Misc::NumberPattern;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::UI::CUI;
using Orvane::Common::Modules::UI::UIManagerX;

namespace {
constexpr int CounterSteps = 10;
constexpr int PearlPoolSize = 10;

// The largest amounts the two formats still write briefly: FormatLong's suffixes end at 10^63 ("vg"), under which a
// quotient of more than ten digits would run the counter off the screen, and FormatFloat ends at the largest float.
constexpr double LongFormatLimit = 1e72;
constexpr double FloatFormatLimit = std::numeric_limits<float>::max();

// An amount past the formats' ends as a mantissa and a power of ten, "1.8e308": short enough for the counter.
std::string Exponential(double amount) {
    int exponent = static_cast<int>(std::floor(std::log10(amount)));
    double mantissa = amount / std::pow(10.0, exponent);
    if (mantissa >= 9.995) { // two decimals round it up to 10
        mantissa /= 10;
        ++exponent;
    }
    return FormatDouble(mantissa, NumberPattern::TwoDecimals) + "e" + std::to_string(exponent);
}

// Opens a window that may not be part of this build yet: a missing one is reported, never a crash.
template <typename C> void OpenWindow(const char* what) {
    if (auto window = UIManagerX::Windows.Resolve<C>())
        window->Open.Execute();
    else
        Aeon::Log::Warning(std::string("UIMain: the ") + what + " window is not loaded");
}
} // namespace

void UIMain::Fields(Aeon::FieldBinder& f) {
    UIBaseX::Fields(f);
    f("_fadeCg", _fadeCg);
    f("_gameTint", _gameTint);
    f("_rainFx", _rainFx);
    f("_rewardAnimator", _rewardAnimator);
    f("_blockInputObject", _blockInputObject);
    f("_resourcesAmountUpdateTime", _resourcesAmountUpdateTime);
    f("_showDevButton", _showDevButton);
    f("_resourcesAmountText", _resourcesAmountText);
    f("_roundedResourcesAmountText", _roundedResourcesAmountText);
    f("_levelText", _levelText);
    f("_levelUpButton", _levelUpButton);
    f("_progressFillImage", _progressFillImage);
    f("_settingsButton", _settingsButton);
    f("_devButton", _devButton);
}

std::shared_ptr<Orvane::Common::Contract<>> UIMain::GetContract() {
    if (!_contract) _contract = ContractExtension::Get<CUIMain>(this, "");
    return _contract;
}

void UIMain::OnZoneLoaded() {
    GetContract();
    // The main screen's tweens, and every tween made after it, go on while the game's time stands still.
    Aeon::Tween::TweenManager::Current().SetDefaultUnscaled(true);

    if (_fadeCg) {
        _fadeCg->SetAlpha(1);
        _fadeCg->SetBlocksRaycasts(true);
    }
    if (_gameTint) {
        _gameTint->GameObject().SetActive(true);
        Aeon::Tween::Tweens::Kill(_gameTint);
        _gameTint->SetAlpha(0);
    }
    SwitchRain(false);

    // Developers and testers get the button from the program's start as well (the shell's developer mode).
    const Aeon::Runtime* runtime = Aeon::Runtime::Current();
    const bool showDevButton = _showDevButton || (runtime && runtime->DeveloperMode());
    Aeon::Input::SetMultiTouchEnabled(showDevButton);
    SetShown(_devButton, showDevButton);

    auto& life = LifetimeDisposables();
    BindWindowCommands(*_contract);
    life.Add(_contract->SpawnPearl.Subscribe([this](const PearlSpawn& s) { SpawnPearlIncreaseFx(s); }));
    life.Add(_contract->DarkenGameScreen.Subscribe([this](const DarkenRequest& r) { DarkenGame(r); }));
    life.Add(_contract->SwitchStorm.Subscribe([this](const bool& on) { SwitchRain(on); }));
    _contract->BlockInputObject = _blockInputObject;

    if (_rewardAnimator) _rewardAnimator->InitPool(PearlPoolSize);

    life.Add(Disposable([this] {
        for (auto& task : _counterAnimations)
            task.Cancel();
        _counterAnimations.clear();
    }));
    life.Add(SetUp());
}

Aeon::Async::Task UIMain::SetUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _camera = co_await App::Managers.ResolveAsync<CCamera>();
    _game = co_await App::Managers.ResolveAsync<CGame>();
    auto& life = LifetimeDisposables();

    // The cover stays until the world is bound, then the world shows through.
    life.Add(Aeon::Rx::FirstTrueStream(_game->SystemsIsInitialized.AsObservable()).Subscribe([this](const bool&) {
        if (!_fadeCg) return;
        Aeon::CanvasGroup* cover = _fadeCg;
        Aeon::Tween::Tweens::FloatTo([cover] { return cover->Alpha(); }, [cover](float a) { cover->SetAlpha(a); }, 0.0f,
                                     1.0f)
            .SetTarget(cover)
            .SetLink(cover->GameObject())
            .OnComplete([cover] { cover->SetBlocksRaycasts(false); });
    }));

    _lastSeenTotal = _userData->AllResourcesAmount.Value();
    _displayedResourcesAmount.SetValue(_lastSeenTotal);

    life.Add(_userData->AllResourcesAmount.Subscribe([this](const double& total) { OnResourcesChanged(total); }));
    life.Add(_displayedResourcesAmount.Subscribe([this](const double& amount) { ShowAmount(amount); }));
    life.Add(_userData->Level.Subscribe([this](const int& level) { OnLevelChanged(level); }));
    life.Add(_userData->Experience.Subscribe([this](const double& xp) { OnExperienceChanged(xp); }));
    if (_levelUpButton) life.Add(_levelUpButton->OnClick().Subscribe([this] { LevelUpButtonClick(); }));
    if (_settingsButton) life.Add(_settingsButton->OnClick().Subscribe([] { OpenWindow<CUISettings>("settings"); }));
    if (_devButton) life.Add(_devButton->OnClick().Subscribe([] { OpenWindow<CUIDev>("developer"); }));
    life.Add(Aeon::Rx::EveryUpdate().Subscribe([this](const Aeon::Rx::Unit&) { PollBackKey(); }));
    auto& table = Managers::MLocalize::Table();
    const int listener = table.AddLanguageChangedListener([this](const std::string&) { RefreshLevelCaption(); });
    life.Add(Disposable([listener] { Managers::MLocalize::Table().RemoveListener(listener); }));
}

void UIMain::OnResourcesChanged(double total) {
    const double delta = total - _lastSeenTotal;
    _lastSeenTotal = total;
    if (delta < 0) {
        // Spending shows at once; with no rise under way that is the real total itself.
        const bool rising = std::any_of(_counterAnimations.begin(), _counterAnimations.end(),
                                        [](const Aeon::Async::Task& t) { return !t.IsDone(); });
        _displayedResourcesAmount.SetValue(rising ? _displayedResourcesAmount.Value() + delta : total);
        return;
    }
    if (delta == 0) return;
    std::erase_if(_counterAnimations, [](const Aeon::Async::Task& t) { return t.IsDone(); });
    _counterAnimations.push_back(AnimateCounter(delta));
}

Aeon::Async::Task UIMain::AnimateCounter(double delta) {
    // Each rise adds only its own share, so overlapping rises commute and the counter ends at the real total.
    const double step = delta / CounterSteps;
    for (int i = 0; i < CounterSteps; ++i) {
        _displayedResourcesAmount.SetValue(_displayedResourcesAmount.Value() + step);
        co_await Aeon::Async::Seconds(_resourcesAmountUpdateTime / CounterSteps);
    }
    // The steps' rounding must not stay on the counter (nor add up past the largest amount): the last rise to end
    // shows the real total.
    const auto running = std::count_if(_counterAnimations.begin(), _counterAnimations.end(),
                                       [](const Aeon::Async::Task& t) { return !t.IsDone(); });
    if (running <= 1) _displayedResourcesAmount.SetValue(_lastSeenTotal);
}

void UIMain::ShowAmount(double amount) {
    const bool finite = std::isfinite(amount);
    if (_resourcesAmountText)
        _resourcesAmountText->SetText(finite && amount > LongFormatLimit ? Exponential(amount)
                                      : amount > 100                     ? App::FormatLong(amount)
                                                     : FormatDouble(amount, NumberPattern::OneDecimal));
    if (_roundedResourcesAmountText)
        _roundedResourcesAmountText->SetText(finite && amount > FloatFormatLimit ? Exponential(amount)
                                             : amount < 100 ? FormatDouble(amount, NumberPattern::Whole)
                                                            : App::FormatFloat(static_cast<float>(amount)));
}

int UIMain::LevelCount() const {
    return _userData ? _userData->LevelsData.Count() : 0;
}

void UIMain::OnLevelChanged(int level) {
    _currentLvlExp = 0;
    _requiredExp = 0;
    RefreshLevelCaption();
    const int rows = LevelCount();
    const int count = level < rows ? level + 1 : rows;
    // The experience is cumulative over the game: the bar runs from the sum for the levels already passed to the
    // sum that includes the current one. Row 0 is never used.
    for (int i = 1; i < count; ++i) {
        const double required = _userData->LevelsData[i].requiredExperience;
        if (i < level) _currentLvlExp += required;
        _requiredExp += required;
    }
    const double xp = _userData->Experience.Value();
    SetShown(_levelUpButton, xp >= _requiredExp && level < rows);
    FillProgress(xp);
}

void UIMain::OnExperienceChanged(double experience) {
    if (!_userData) return;
    SetShown(_levelUpButton, experience >= _requiredExp && _userData->Level.Value() < LevelCount());
    FillProgress(experience);
}

void UIMain::FillProgress(double currentXp) {
    if (!_progressFillImage) return;
    const double span = _requiredExp - _currentLvlExp;
    // At the top level both bounds are the same sum: the bar is full.
    const double fill = span > 0 ? std::min((currentXp - _currentLvlExp) / span, 1.0) : 1.0;
    _progressFillImage->SetFillAmount(static_cast<float>(fill));
}

void UIMain::RefreshLevelCaption() {
    if (!_levelText || !_userData) return;
    _levelText->SetText(Managers::MLocalize::Table().Get("KEY_LEVEL") + " " + std::to_string(_userData->Level.Value()));
}

void UIMain::LevelUpButtonClick() {
    OpenWindow<CUILevelBonus>("level bonus");
}

void UIMain::PollBackKey() {
    if (!Aeon::Input::GetKeyDown(Aeon::KeyCode::Escape)) return;
    auto ui = Modules::All.Resolve<CUI>();
    if (!ui) return;
    if (ui->CurrentWindow.Value() == this)
        OpenWindow<CUIExitFromGame>("exit");
    else
        ui->Back.Execute();
}

void UIMain::SpawnPearlIncreaseFx(const PearlSpawn& spawn) {
    if (!_rewardAnimator || !_camera || !_camera->Camera) return;
    const Aeon::Vec3 viewport = _camera->Camera->WorldToViewportPoint(spawn.WorldPosition);
    // Income earned out of view shows no pearl.
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&GetTransform());
    if (!rect) return;
    const Aeon::RectF r = rect->Rect();
    const Aeon::Vec2 offset{viewport.x * r.w - r.w / 2, viewport.y * r.h - r.h / 2};
    _rewardAnimator->SpawnReward(App::FormatFloat(spawn.Amount), 1, offset);
}

void UIMain::DarkenGame(const DarkenRequest& request) {
    if (!_gameTint) return;
    Aeon::Image* tint = _gameTint;
    Aeon::Tween::Tweens::Kill(tint);
    Aeon::Tween::Tweens::FloatTo([tint] { return tint->Alpha(); }, [tint](float a) { tint->SetAlpha(a); },
                                 request.Alpha, request.Duration)
        .SetTarget(tint)
        .SetLink(tint->GameObject());
}

void UIMain::SwitchRain(bool on) {
    if (!_rainFx) return;
    auto* rain = _rainFx->GetComponent<Aeon::Fx::ParticleEmitter>();
    if (on) {
        if (!_rainFx->ActiveSelf()) _rainFx->SetActive(true);
        if (rain) rain->Play();
    } else if (rain) {
        // The drops already falling finish their fall.
        rain->Stop();
    } else {
        _rainFx->SetActive(false);
    }
}

} // namespace Tessel::Aeonfold::UI
