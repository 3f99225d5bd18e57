#include "game/managers/BonusTicker.h"

#include "engine/core/Time.h"
#include "engine/rx/TimeStreams.h"

namespace Tessel::Aeonfold::Managers {

namespace {
// The interval's due times are sums of whole seconds and the end's is one sum: they may differ by rounding.
constexpr double SameMoment = 1e-4;
} // namespace

void BonusTicker::Start(float durationSeconds, std::function<void()> tick, std::function<void()> end) {
    Stop();
    _running = true;
    _endsAt = Aeon::Time::TimeSinceStart() + durationSeconds;
    _end = Aeon::Rx::Timer(durationSeconds).Subscribe([this, end](const Aeon::Rx::Unit&) {
        Stop();
        if (end) end();
    });
    _interval = Aeon::Rx::Interval(1.0).Subscribe([this, tick](const Aeon::Rx::Unit&) {
        if (Aeon::Time::TimeSinceStart() >= _endsAt - SameMoment) return;
        if (tick) tick();
    });
    if (tick) tick();
}

void BonusTicker::Stop() {
    _running = false;
    _interval.Dispose();
    _end.Dispose();
}

} // namespace Tessel::Aeonfold::Managers
