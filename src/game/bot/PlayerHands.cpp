/*
 * Works the game's own buttons on behalf of the bot. Buying and answering a window are queued as a
 * row of small steps; Step polls the front one until it succeeds or its time runs out, and the
 * callback stored with the row then learns how it ended. Offers and creature taps are pressed at
 * once, without a row. When a window that can be answered opens in the middle of a row, its answer
 * goes into a second queue that runs first. New actions are refused while Busy() holds, so Step
 * has to be called regularly for a row to finish.
 */
#include "game/bot/PlayerHands.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "framework/modules/ui/UIBaseX.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/BirdInfo.h"
#include "game/components/BuildingInfo.h"
#include "game/components/BuildingView.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/CivilizationView.h"
#include "game/components/Creature.h"
#include "game/components/HouseInfo.h"
#include "game/components/HouseView.h"
#include "game/components/HumanInfo.h"
#include "game/components/StormInfo.h"
#include "game/managers/CCamera.h"
#include "game/ui/UIBonusX2.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIConfirmBonus.h"
#include "game/ui/UIHouse.h"
#include "game/ui/UIHuman.h"
#include "game/ui/UILevelBonus.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIOfflineBonus.h"
#include "game/ui/UIRewardWindow.h"
#include "game/ui/UIRulerOffer.h"
#include "game/ui/UIStormReward.h"
#include "game/ui/UITownHall.h"

namespace Tessel::Aeonfold::Bot {

using Orvane::Common::Modules::UI::UIBaseX;
using Orvane::Common::Modules::UI::UIManagerX;
using Orvane::Common::Modules::UI::VisibilityState;

namespace {
// How long a window may take to open or close, and a world button to come on screen, in seconds.
constexpr double WindowTimeout = 5;
// A greedy player pokes an animal now and then while waiting, not without a pause.
constexpr double CreatureTapInterval = 10;

// Gives 0 when there is no civilization or it has no config.
int OrderOf(const Components::CivilizationInfo* civ) {
    return civ && civ->Config() ? civ->Config()->OrderNumber() : 0;
}
} // namespace

bool PlayerHands::Ready(const Aeon::Button* button) {
    return button && button->IsActiveAndEnabled() && button->IsInteractable();
}

// A step that returns false is tried again on the next Step, so it must have no effect until the
// try on which it returns true.
void PlayerHands::Then(std::function<bool()> step, double timeout) {
    _steps.push_back({std::move(step), timeout});
}

// Takes a function rather than a button, since the button is looked up again on each try: it may
// appear only after an earlier step has opened its window. Returning true right after the press
// keeps it to a single press.
void PlayerHands::Press(std::function<Aeon::Button*()> button, double timeout) {
    Then(
        [button = std::move(button)] {
            Aeon::Button* b = button();
            if (!Ready(b)) return false;
            b->Press();
            return true;
        },
        timeout);
}

// Replaces the callback kept before. Step calls it once, when the row ends.
void PlayerHands::Finish(std::function<void(bool)> done) {
    _done = std::move(done);
}

// Returns true when the queue is over, with `ok` telling success from a timeout, and false while
// there is more to do. At most one step completes per call.
bool PlayerHands::RunFront(Steps& steps, double& started, bool& ok) {
    const double now = Aeon::Time::UnscaledTime();
    // A negative start means the front step has not been tried yet, so its time counts from the
    // first try and not from when it was queued.
    if (started < 0) started = now;
    StepEntry& current = steps.front();
    if (current.step()) {
        steps.pop_front();
        started = -1;
        ok = true;
        return steps.empty();
    }
    // Checked only after the step has failed, so even a timeout of 0 allows one try. A timeout
    // drops the whole queue, because the later steps build on this one.
    if (now - started <= current.timeout) return false;
    steps.clear();
    started = -1;
    ok = false;
    return true;
}

// Runs one try of either the interrupting answer or the row, never both. With no row under way,
// windows are left to AnswerOpenWindow.
void PlayerHands::Step() {
    if (_steps.empty()) return;
    bool ok = false;
    if (!_aside.empty() || Interrupted()) {
        if (!RunFront(_aside, _asideStarted, ok)) return;
        // The row waits again from now: the time the other window took is not its own.
        _stepStarted = -1;
        // The row stays where it was and goes on with the next call.
        if (ok) return;
        // A window in front that cannot be answered would hold the row for ever; it ends here, and the next look
        // at the screen deals with what is open.
        Aeon::Log::Warning("Bot: a window that came up in the middle of a row could not be answered; the row ends");
        _steps.clear();
    } else if (!RunFront(_steps, _stepStarted, ok)) {
        return;
    }
    // Reached only when the row has ended, by success, by a timeout or by an interruption that
    // could not be answered.
    _answering = nullptr;
    if (_done) {
        // The callback is taken out before it is called, so a new row started from inside it can
        // store its own without losing it.
        auto done = std::move(_done);
        _done = nullptr;
        done(ok);
    }
}

// Notices a window that the row did not open and fills `_aside` with its answer. The window being
// answered by the row itself is excluded, and so is one still opening or closing.
bool PlayerHands::Interrupted() {
    if (!Find()) return false;
    UIBaseX* current = _manager->CurrentWindow();
    if (!current || current == _main || current == _answering || current->State() != VisibilityState::Opened)
        return false;
    std::string what;
    // The windows a purchase goes through have no planned answer, so they do not count as
    // interruptions.
    if (!PlanAnswer(current, _aside, what)) return false;
    _asideStarted = -1;
    Aeon::Log::Info("Bot: " + current->GameObject().Name() + " came up in the middle of a row; answered first");
    // Placed last, so the claim is reported only once the window has closed. It succeeds on its
    // first try, which is why it needs no time.
    _aside.push_back({[this, what] {
                          if (_interruptionClaimed) _interruptionClaimed(what);
                          return true;
                      },
                      0});
    return true;
}

// Looks the objects up until the main window is there, then keeps the pointers. The main window
// alone is required; the booster, ruler offer, bird and storm may be null, and their users check
// for it.
bool PlayerHands::Find() {
    if (_found) return true;
    Aeon::Scene* scene = _runtime.ActiveScene();
    if (!scene) return false;
    _manager = scene->FindObjectOfType<UIManagerX>();
    if (!_manager) return false;
    _main = _manager->Window<UI::UIMain>();
    _booster = scene->FindObjectOfType<UI::UIBonusX2>();
    _rulerOffer = scene->FindObjectOfType<UI::UIRulerOffer>();
    _bird = scene->FindObjectOfType<Components::BirdInfo>();
    _storm = scene->FindObjectOfType<Components::StormInfo>();
    for (const auto& root : scene->Roots())
        root->CollectInChildren(_creatures, true);
    _found = _main != nullptr;
    return _found;
}

// Succeeds even without a camera; the press that follows then decides by its own timeout whether
// the button can be reached.
void PlayerHands::Show(int order) {
    Then([order] {
        if (auto camera = App::Managers.Resolve<CCamera>()) camera->ScrollToClosestForUnlockCiv.Execute(order);
        return true;
    });
}

// Five steps in a fixed order: open, wait until opened, press inside, leave, wait until closed.
// Waiting for the end state keeps the next action from meeting a window that is still closing.
void PlayerHands::ThroughWindow(std::function<Aeon::Button*()> opener, UIBaseX* window,
                                std::function<Aeon::Button*()> inside, std::function<Aeon::Button*()> back) {
    Press(std::move(opener), WindowTimeout);
    Then([window] { return window->State() == VisibilityState::Opened; }, WindowTimeout);
    Press(std::move(inside));
    // An upgrade to the last level and a stage advance close the window themselves; otherwise back out of it.
    Then([window, back = std::move(back)] {
        if (window->State() != VisibilityState::Opened) return true;
        Aeon::Button* b = back();
        if (!Ready(b)) return false;
        b->Press();
        return true;
    });
    Then([window] { return window->State() == VisibilityState::Closed; }, WindowTimeout);
}

// Plans the whole purchase as a row and returns before anything is pressed. A false return means
// `done` will not be called; after a true one it is called from a later Step, with true only if
// the game's state really changed.
bool PlayerHands::Buy(const Goal& goal, std::function<void(bool)> done) {
    if (Busy() || !Find() || !goal.civilization) return false;
    using Kind = Goal::Kind;
    auto* civ = goal.civilization;
    const int order = OrderOf(civ);
    Show(order);

    switch (goal.kind) {
    case Kind::UnlockCivilization: {
        auto* view = civ->View();
        if (!view) return false;
        Press([view] { return view->UnlockButton(); }, WindowTimeout);
        // A press alone proves nothing, so the row succeeds only when the game reports the unlock.
        Then([civ] { return civ->IsUnlocked.Value(); });
        break;
    }
    case Kind::UnlockBuilding: {
        auto* building = goal.building;
        if (!building || !building->View()) return false;
        auto* view = building->View();
        Press([view] { return view->UnlockButton(); }, WindowTimeout);
        Then([building] { return building->IsUnlocked.Value(); });
        break;
    }
    case Kind::UnlockHouse: {
        auto* house = goal.house;
        if (!house || !house->View()) return false;
        auto* view = house->View();
        Press([view] { return view->UnlockButton(); }, WindowTimeout);
        Then([house] { return house->IsUnlocked.Value(); });
        break;
    }
    case Kind::UpgradeTownHall:
    case Kind::AdvanceTownHall: {
        auto* view = dynamic_cast<Components::CivilizationView*>(civ->View());
        auto* window = _manager->Window<UI::UITownHall>();
        if (!view || !window) return false;
        const bool advance = goal.kind == Kind::AdvanceTownHall;
        // Taken before the row runs, to compare with afterwards. From level 12 and prestige 0,
        // both level 13 and prestige 1 count as done; a press that changed nothing fails the check
        // after a second.
        const int level = civ->Level.Value(), prestige = civ->Prestige.Value();
        ThroughWindow([view] { return view->TownHallButton(); }, window,
                      [window, advance] { return advance ? window->ResetButton() : window->UpgradeButton(); },
                      [window] { return window->BackButton(); });
        Then([civ, level, prestige] { return civ->Level.Value() != level || civ->Prestige.Value() != prestige; }, 1);
        break;
    }
    case Kind::UpgradeBuilding:
    case Kind::AdvanceBuilding: {
        auto* building = goal.building;
        auto* view = building ? dynamic_cast<Components::BuildingView*>(building->View()) : nullptr;
        auto* window = _manager->Window<UI::UIBuilding>();
        if (!view || !window) return false;
        // An advance and an upgrade share the window and the check and differ only in the button
        // pressed inside.
        const bool advance = goal.kind == Kind::AdvanceBuilding;
        const int level = building->Level.Value(), prestige = building->Prestige.Value();
        ThroughWindow([view] { return view->BuildingButton(); }, window,
                      [window, advance] { return advance ? window->ResetButton() : window->UpgradeButton(); },
                      [window] { return window->BackButton(); });
        Then([building, level,
              prestige] { return building->Level.Value() != level || building->Prestige.Value() != prestige; },
             1);
        break;
    }
    case Kind::UpgradeHouse:
    case Kind::UnlockHuman:
    case Kind::UpgradeHuman: {
        auto* house = goal.house;
        auto* view = house ? dynamic_cast<Components::HouseView*>(house->View()) : nullptr;
        auto* window = _manager->Window<UI::UIHouse>();
        if (!view || !window) return false;
        // Three kinds go through the same house window; only the button inside and the value that
        // must change depend on the kind.
        std::function<Aeon::Button*()> inside;
        std::function<bool()> check;
        if (goal.kind == Kind::UpgradeHouse) {
            inside = [window] { return window->UpgradeButton(); };
            const int level = house->Level.Value();
            check = [house, level] { return house->Level.Value() != level; };
        } else {
            // Unlocking a human and upgrading one are the same press on its row, and both show as
            // a change of its level.
            auto* human = goal.human;
            if (!human) return false;
            // The row of this human, whichever place the window gave it.
            inside = [window, human]() -> Aeon::Button* {
                for (UI::UIHuman* row : window->HumanRows())
                    if (row && row->Human() == human) return row->UpgradeButton();
                return nullptr;
            };
            const int level = human->Level.Value();
            check = [human, level] { return human->Level.Value() != level; };
        }
        ThroughWindow([view] { return view->HouseButton(); }, window, std::move(inside),
                      [window] { return window->BackButton(); });
        Then(std::move(check), 1);
        break;
    }
    }
    // The callback is stored only after the full row is planned, so the early returns above leave
    // none behind.
    Finish(std::move(done));
    return true;
}

// Only queues steps, into the row or into the interrupting queue, whichever the caller passes. For
// a window it does not know it returns false and leaves the queue untouched.
bool PlayerHands::PlanAnswer(UIBaseX* window, Steps& into, std::string& what) {
    auto waitClosed = [window] { return window->State() == VisibilityState::Closed; };
    if (auto* confirm = dynamic_cast<UI::UIConfirmBonus*>(window)) {
        what = confirm->WindowVariant() == 1 ? "bird" : "ruler";
        into.push_back({[confirm] {
                            Aeon::Button* accept = confirm->AcceptButton();
                            if (!Ready(accept)) return false;
                            accept->Press();
                            return true;
                        },
                        WindowTimeout});
        into.push_back({waitClosed, WindowTimeout});
        return true;
    }
    if (auto* reward = dynamic_cast<UI::UIRewardWindow*>(window)) {
        what = "reward";
        // The more specific window types overwrite the general name.
        if (dynamic_cast<UI::UIOfflineBonus*>(reward)) what = "offline";
        if (dynamic_cast<UI::UILevelBonus*>(reward)) what = "level";
        if (dynamic_cast<UI::UIStormReward*>(reward)) what = "storm";
        // The doubled claim where it is offered, the plain one otherwise.
        const bool doubled = Ready(reward->RewardedButton());
        into.push_back({[reward, doubled] {
                            Aeon::Button* claim = doubled ? reward->RewardedButton() : reward->ClaimButton();
                            if (!Ready(claim)) return false;
                            claim->Press();
                            return true;
                        },
                        WindowTimeout});
        into.push_back({waitClosed, WindowTimeout});
        what += doubled ? " x2" : " x1";
        return true;
    }
    return false;
}

// A window still opening or closing is left for a later call.
bool PlayerHands::AnswerOpenWindow(Strategy, std::function<void(const std::string&)> claimed) {
    if (Busy() || !Find()) return false;
    UIBaseX* current = _manager->CurrentWindow();
    if (!current || current == _main) return false;
    if (current->State() != VisibilityState::Opened) return false;

    std::string what;
    if (PlanAnswer(current, _steps, what)) {
        // Without this, Interrupted would take the row's own window for an intruder and plan a
        // second answer to it.
        _answering = current;
        Finish([claimed, what](bool done) {
            if (done) claimed(what);
        });
        return true;
    }
    // Anything else left open (the settings, a window a failed purchase left up) is closed with the back key.
    _manager->MakeBack();
    // Closing the window uses up this turn: the true result makes PlayerBot::Think stop here.
    return true;
}

// Makes at most one press per call, so the order of the checks is the order of preference. It acts
// only from the main window.
bool PlayerHands::TakeOffers(Strategy strategy, std::function<void(const std::string&)> taken) {
    if (Busy() || !Find()) return false;
    if (_manager->CurrentWindow() != _main) return false;
    auto press = [&](Aeon::Button* button, const char* what) {
        if (!Ready(button)) return false;
        button->Press();
        taken(what);
        return true;
    };
    // A player who looks in once a day takes the new level, which the purchases wait for, and nothing else.
    if (strategy == Strategy::Idle) return _main && press(_main->LevelUpButton(), "level-up");
    if (_booster && press(_booster->ActivateButton(), "booster")) return true;
    if (_booster && press(_booster->IncreaseDurationButton(), "booster-extension")) return true;
    if (_rulerOffer && _rulerOffer->Shown() && press(_rulerOffer->ActivateButton(), "ruler-offer")) return true;
    if (_bird && _bird->Flying() && press(_bird->BirdButton(), "bird-tap")) return true;
    if (_storm && _storm->Drifting() && Ready(_storm->CloudButton())) {
        // A storm takes several taps; a finger drums on it.
        const int before = _storm->ClicksLeft();
        _storm->CloudButton()->Press();
        if (before == 1) taken("storm");
        return true;
    }
    // Comes last, so a level-up waits while any offer above can be pressed.
    if (_main && press(_main->LevelUpButton(), "level-up")) return true;
    return false;
}

// Taps the active creature that pays most. A creature without a tap income, or with one of 0, is
// never chosen, and of equals the first found wins.
bool PlayerHands::TapCreature(int) {
    if (Busy() || !Find()) return false;
    const double now = Aeon::Time::UnscaledTime();
    if (now < _nextCreatureTap || _manager->CurrentWindow() != _main) return false;
    Components::Creature* best = nullptr;
    double bestPay = 0;
    for (Components::Creature* c : _creatures) {
        if (!c->IsActiveAndEnabled()) continue;
        const auto pay = c->TapIncome();
        if (pay && *pay > bestPay) {
            bestPay = *pay;
            best = c;
        }
    }
    if (!best) return false;
    // The pause starts only after a real tap; a search that finds nothing may be repeated at once.
    _nextCreatureTap = now + CreatureTapInterval;
    // The input layer's click on the animal.
    Aeon::PointerEventData click;
    // The handler is called directly with just the target filled in, since a creature is not
    // pressed through a Button.
    click.pointerClick = &best->GameObject();
    best->OnPointerClick(click);
    return true;
}

} // namespace Tessel::Aeonfold::Bot
