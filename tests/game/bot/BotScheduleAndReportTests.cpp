/*
 * Checks the bot's calendar of play sessions and the text of its run report, both as plain objects
 * with no scene or engine. The schedule is asked about single moments in seconds, and the report
 * is fed rows and waits and then read back as CSV and as a summary.
 */
#include <gtest/gtest.h>

#include "game/bot/BotReport.h"
#include "game/bot/BotSchedule.h"

namespace Tessel::Aeonfold::Bot {
namespace {

TEST(BotSchedule, EachKindOfPlayerHasItsSessionsEveryDay) {
    struct Case {
        Strategy strategy;
        double perDay;
        double t;            // a moment of the calendar
        bool playing;        // whether the game is open then
        double sessionStart; // the session under way then, or the next one
    };
    constexpr double h = 3600, m = 60, d = BotSchedule::Day;
    // The end of a session no longer belongs to it: Greedy plays at 29 minutes, but at 30 minutes
    // the game is closed and the next start is 4 h. After a day's last session the next start is
    // the following day's first, as for Greedy at 13 h 31 m.
    const Case cases[] = {
        {Strategy::Greedy, 2 * h, 0, true, 0},           {Strategy::Greedy, 2 * h, 29 * m, true, 0},
        {Strategy::Greedy, 2 * h, 30 * m, false, 4 * h}, {Strategy::Greedy, 2 * h, 13 * h + 31 * m, false, d},
        {Strategy::Casual, 45 * m, 20 * h, false, d},    {Strategy::Casual, 45 * m, d + 5 * h + 1, true, d + 5 * h},
        {Strategy::Idle, 3 * m, 2 * m, true, 0},         {Strategy::Idle, 3 * m, 3 * m, false, d},
        {Strategy::Idle, 3 * m, 6 * d + 1, true, 6 * d},
    };
    for (const Case& c : cases) {
        BotSchedule s(c.strategy);
        EXPECT_DOUBLE_EQ(s.PlayPerDay(), c.perDay) << StrategyName(c.strategy);
        EXPECT_EQ(s.InSession(c.t), c.playing) << StrategyName(c.strategy) << " at " << c.t;
        // Inside a session this gives the start of that same session, which lies before the moment
        // asked about: 29 minutes gives 0.
        EXPECT_DOUBLE_EQ(s.SessionAtOrAfter(c.t).start, c.sessionStart) << StrategyName(c.strategy) << " at " << c.t;
    }
    EXPECT_FALSE(ParseStrategy("lazy"));
    EXPECT_EQ(ParseStrategy("casual"), Strategy::Casual);
}

TEST(BotReport, TheTimelineAndTheSummaryTellTheRun) {
    BotReport r;
    r.SetStrategy("greedy");
    r.Add({0, 0, 1, 0.1, 1, 1, "civilization", "CroMagnons"});
    r.Add({40, 40, 0.5, 0.2, 1, 1, "purchase", "unlock-building CroMagnons Bottom for 3"});
    r.Add({700, 700, 12, 2, 3, 2, "civilization", "Vikings"});
    r.Add({800, 750, 15, 2, 4, 2, "level", "level 4"});
    r.Add({90000, 1800, 1e12, 3e9, 40, 8, "level", "level 40"});
    r.Add({90000, 1800, 1e12, 3e9, 40, 8, "claim", "offline doubled, \"big\""});
    // The arguments are the length of the wait and the play time it is reported at. The longest
    // wins, not the latest: 95 s at 500 s stays, shown as 1m 35s at 8m 20s.
    r.NoteWait(20, 60);
    r.NoteWait(95, 500);
    r.NoteWait(10, 900);

    const std::string csv = r.Csv();
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "game_time_s,play_time_s,resources,income_per_s,level,civilizations,event,detail");
    // A detail with a comma or quotes is put in quotes and its own quotes are doubled, so it
    // remains one column.
    EXPECT_NE(csv.find("90000,1800,1e+12,3e+09,40,8,claim,\"offline doubled, \"\"big\"\"\""), std::string::npos) << csv;

    const std::string summary = r.Summary();
    EXPECT_NE(summary.find("| Vikings | 11m 40s | 11m 40s |"), std::string::npos) << summary;
    // The two times are game time and play time: 90000 s is 1d 01h 00m, 1800 s is 30m 00s.
    EXPECT_NE(summary.find("| level 40 (highest reached) | 1d 01h 00m | 30m 00s |"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Longest wait between affordable goals in play: 1m 35s (at 8m 20s of play)"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("| purchase unlock-building | 1 |"), std::string::npos) << summary;
}

} // namespace
} // namespace Tessel::Aeonfold::Bot
