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

namespace Tessel::Aeonfold::Bot {

// The bot's fingers: every purchase, claim and offer is a row of button presses on what is on screen, one step a
// frame, as a player's taps would be; a step that waits (for a window to open) gives up after a few seconds.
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
    // Takes the offers on screen: the booster, the ruler, the bird, the storm and the level-up.
    bool TakeOffers(Strategy strategy, std::function<void(const std::string&)> taken);
    // Taps an animal of the highest civilization on screen, for its pay.
    bool TapCreature(int playerLevel);

private:
    // A step answers true when it is done; one that is not done within its time fails the whole row.
    struct StepEntry {
        std::function<bool()> step;
        double timeout;
    };
    void Then(std::function<bool()> step, double timeout = 5);
    void Press(Aeon::Button* button);
    void Finish(std::function<void(bool)> done);

    Aeon::Runtime& _runtime;
    std::deque<StepEntry> _steps;
    std::function<void(bool)> _done;
    double _stepStarted = -1;
};

} // namespace Tessel::Aeonfold::Bot
