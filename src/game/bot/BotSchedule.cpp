/*
 * Turns a strategy into a daily list of play sessions and answers which session covers or follows
 * a moment of the calendar. The list is filled once in the constructor, and the lookup repeats it
 * for each day.
 */
#include "game/bot/BotSchedule.h"

#include <cmath>

namespace Tessel::Aeonfold::Bot {

std::optional<Strategy> ParseStrategy(std::string_view name) {
    if (name == "greedy") return Strategy::Greedy;
    if (name == "casual") return Strategy::Casual;
    if (name == "idle") return Strategy::Idle;
    return std::nullopt;
}

const char* StrategyName(Strategy strategy) {
    switch (strategy) {
    case Strategy::Greedy:
        return "greedy";
    case Strategy::Casual:
        return "casual";
    case Strategy::Idle:
        return "idle";
    }
    return "?";
}

// The sessions must be in ascending order, because the lookup takes the first one that has not
// ended.
BotSchedule::BotSchedule(Strategy strategy) {
    constexpr double hour = 3600, minute = 60;
    switch (strategy) {
    case Strategy::Greedy:
        // Two hours a day, in four sittings.
        _day = {{0, 30 * minute}, {4 * hour, 30 * minute}, {9 * hour, 30 * minute}, {13 * hour, 30 * minute}};
        break;
    case Strategy::Casual:
        // A few looks a day, 45 minutes in all.
        _day = {{0, 15 * minute}, {5 * hour, 15 * minute}, {12 * hour, 15 * minute}};
        break;
    case Strategy::Idle:
        // Once a day, long enough to claim and buy.
        _day = {{0, 3 * minute}};
        break;
    }
}

// The end is exclusive. For Casual, t = 900 is past the first sitting and gives the one at 18000;
// t = 50000 is past the last and gives the next day's first, at 86400.
BotSchedule::Session BotSchedule::SessionAtOrAfter(double t) const {
    const double day = std::floor(t / Day);
    for (int d = 0; d < 2; ++d) {
        const double base = (day + d) * Day;
        for (const Session& s : _day) {
            const Session at{base + s.start, s.length};
            if (t < at.End()) return at;
        }
    }
    return {(day + 1) * Day + _day.front().start, _day.front().length};
}

double BotSchedule::PlayPerDay() const {
    double total = 0;
    for (const Session& s : _day)
        total += s.length;
    return total;
}

} // namespace Tessel::Aeonfold::Bot
