#include "game/bot/PlayerHands.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace Tessel::Aeonfold::Bot {

void PlayerHands::Then(std::function<bool()> step, double timeout) {
    _steps.push_back({std::move(step), timeout});
}

void PlayerHands::Press(Aeon::Button* button) {
    Then([button] {
        if (!button) return false;
        button->Press();
        return true;
    });
}

void PlayerHands::Finish(std::function<void(bool)> done) {
    _done = std::move(done);
}

void PlayerHands::Step() {
    if (_steps.empty()) return;
    const double now = Aeon::Time::UnscaledTime();
    if (_stepStarted < 0) _stepStarted = now;
    StepEntry& current = _steps.front();
    if (current.step()) {
        _steps.pop_front();
        _stepStarted = -1;
        if (_steps.empty() && _done) {
            auto done = std::move(_done);
            _done = nullptr;
            done(true);
        }
        return;
    }
    if (now - _stepStarted > current.timeout) {
        _steps.clear();
        _stepStarted = -1;
        if (_done) {
            auto done = std::move(_done);
            _done = nullptr;
            done(false);
        }
    }
}

bool PlayerHands::Buy(const Goal&, std::function<void(bool)>) {
    return false;
}
bool PlayerHands::AnswerOpenWindow(Strategy, std::function<void(const std::string&)>) {
    return false;
}
bool PlayerHands::TakeOffers(Strategy, std::function<void(const std::string&)>) {
    return false;
}
bool PlayerHands::TapCreature(int) {
    return false;
}

} // namespace Tessel::Aeonfold::Bot
