#pragma once
#include <functional>

#include "engine/rx/Disposable.h"

namespace Tessel::Aeonfold::Managers {

// The pay-out clock of a timed bonus (the ruler, the bird): one tick at once, then one every second of game time,
// and the end after the bonus's duration. The tick that falls due together with the end is not paid, so a bonus
// of N whole seconds pays exactly N ticks, whatever rounding the two timers meet with.
class BonusTicker {
public:
    BonusTicker() = default;
    BonusTicker(const BonusTicker&) = delete;
    BonusTicker& operator=(const BonusTicker&) = delete;
    ~BonusTicker() { Stop(); }

    // Stops a run still going, then starts a new one. `end` runs once, after the ticker has stopped.
    void Start(float durationSeconds, std::function<void()> tick, std::function<void()> end);
    // Stops the ticks and the pending end; nothing more is called.
    void Stop();
    bool IsRunning() const { return _running; }

private:
    Aeon::Rx::Disposable _interval;
    Aeon::Rx::Disposable _end;
    double _endsAt = 0;
    bool _running = false;
};

} // namespace Tessel::Aeonfold::Managers
