#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace Tessel::Aeonfold::Bot {

enum class Strategy { Greedy, Casual, Idle };

std::optional<Strategy> ParseStrategy(std::string_view name);
const char* StrategyName(Strategy strategy);

// When a kind of player has the game open, in seconds of the calendar from the first start: the same sessions
// every day, the first one starting at once.
class BotSchedule {
public:
    static constexpr double Day = 86400;

    struct Session {
        double start = 0;
        double length = 0;
        double End() const { return start + length; }
    };

    explicit BotSchedule(Strategy strategy);

    // The session under way at `t`, or the next one after it.
    Session SessionAtOrAfter(double t) const;
    bool InSession(double t) const {
        const Session s = SessionAtOrAfter(t);
        return t >= s.start && t < s.End();
    }
    double PlayPerDay() const;

private:
    std::vector<Session> _day; // offsets within a day, in order
};

} // namespace Tessel::Aeonfold::Bot
