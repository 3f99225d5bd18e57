#pragma once
#include <deque>
#include <functional>
#include <string>

#include "game/bot/BotGoals.h"
#include "game/bot/BotSchedule.h"

namespace Aeon {
class Runtime;
class Button;
} // namespace Aeon

namespace Orvane::Common::Modules::UI {
class UIBaseX;
class UIManagerX;
} // namespace Orvane::Common::Modules::UI

namespace Tessel::Aeonfold {
class CCamera;
}

namespace Tessel::Aeonfold::Components {
class BirdInfo;
class StormInfo;
class Creature;
} // namespace Tessel::Aeonfold::Components

namespace Tessel::Aeonfold::UI {
class UIMain;
class UIBonusX2;
class UIRulerOffer;
} // namespace Tessel::Aeonfold::UI

namespace Tessel::Aeonfold::Bot {

// The bot's fingers: every purchase, claim and offer is a row of button presses on what is on screen, one step a
// frame, as a player's taps would be; a step that waits (for a window to open) gives up after a few seconds.
// A reward or confirmation window that comes up by itself in the middle of a row (the storm's reward a moment
// after its last tap, the offline earnings on coming back) is answered first, as a player answers what pops up
// over the screen, and the row goes on where it was once that window has closed.
// Nothing here writes the saved record: what a press does is the game's own business.
class PlayerHands {
public:
    explicit PlayerHands(Aeon::Runtime& runtime) : _runtime(runtime) {}

    bool Busy() const { return !_steps.empty(); }
    // Runs the current step; called once a frame.
    void Step();

    // Starts the presses that buy or advance the goal; `done` hears whether it went through. False when the way
    // to it is not there.
    bool Buy(const Goal& goal, std::function<void(bool)> done);
    // Answers a reward or confirmation window that is open (the doubled claim where there is one); true when it
    // started something.
    bool AnswerOpenWindow(Strategy strategy, std::function<void(const std::string&)> claimed);
    // Takes the offers on screen: the booster, the ruler, the bird, the storm and the level-up (an idle player only
    // the level-up).
    bool TakeOffers(Strategy strategy, std::function<void(const std::string&)> taken);
    // Taps an animal of the highest civilization on screen, for its pay.
    bool TapCreature(int playerLevel);

    // Hears every claim the hands make on a window that came up in the middle of a row ("storm x2", ...).
    void SetInterruptionListener(std::function<void(const std::string&)> claimed) {
        _interruptionClaimed = std::move(claimed);
    }

    // Whether the button would answer a finger now: shown, enabled and interactable.
    static bool Ready(const Aeon::Button* button);

private:
    // A step answers true when it is done; one that is not done within its time fails the whole row.
    struct StepEntry {
        std::function<bool()> step;
        double timeout;
    };
    using Steps = std::deque<StepEntry>;
    void Then(std::function<bool()> step, double timeout = 5);
    // Runs the front step of `steps`; true when the row is over (done or failed), with `ok` telling which.
    bool RunFront(Steps& steps, double& started, bool& ok);
    // The steps that answer a reward or confirmation window (the doubled claim where there is one, the accept) into
    // `into`, and what the claim is called; false for any other window.
    bool PlanAnswer(Orvane::Common::Modules::UI::UIBaseX* window, Steps& into, std::string& what);
    // A reward or confirmation window that the running row did not ask for is in front: its answer goes first.
    bool Interrupted();
    // Waits until the button answers, then presses it once.
    void Press(std::function<Aeon::Button*()> button, double timeout = 5);
    void Finish(std::function<void(bool)> done);
    // Flies the camera to the civilization of this order number, as a swipe would.
    void Show(int order);
    // Taps the entity's world button, waits for its window, runs `inside` there and goes back out of it.
    void ThroughWindow(std::function<Aeon::Button*()> opener, Orvane::Common::Modules::UI::UIBaseX* window,
                       std::function<Aeon::Button*()> inside, std::function<Aeon::Button*()> back);
    bool Find();

    Aeon::Runtime& _runtime;
    Steps _steps;
    std::function<void(bool)> _done;
    double _stepStarted = -1;
    // The window the running row answers, if it answers one.
    Orvane::Common::Modules::UI::UIBaseX* _answering = nullptr;
    // The answer to a window that came up in the middle of the row, run before the row's next step.
    Steps _aside;
    double _asideStarted = -1;
    std::function<void(const std::string&)> _interruptionClaimed;
    double _nextCreatureTap = 0;

    bool _found = false;
    Orvane::Common::Modules::UI::UIManagerX* _manager = nullptr;
    UI::UIMain* _main = nullptr;
    UI::UIBonusX2* _booster = nullptr;
    UI::UIRulerOffer* _rulerOffer = nullptr;
    Components::BirdInfo* _bird = nullptr;
    Components::StormInfo* _storm = nullptr;
    std::vector<Components::Creature*> _creatures;
};

} // namespace Tessel::Aeonfold::Bot
