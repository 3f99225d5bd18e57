#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Disposable.h"
#include "game/bot/BotGoals.h"
#include "game/bot/BotReport.h"
#include "game/bot/BotSchedule.h"
#include "game/bot/PlayerHands.h"

namespace Aeon {
class Runtime;
namespace Os {
class FakeDeviceClock;
}
} // namespace Aeon

namespace Tessel::Aeonfold {
class CUserData;
class CGame;
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Bot {

// A player that plays the real game by the strategy's rules: in its sessions it claims what the windows offer,
// takes the offers its kind of player takes, and buys through the same buttons a finger would press; between
// sessions the game is sent to the background and the device clock moves on by the time away, so the offline
// earnings are paid as they would be to a person. It never writes the saved record itself.
class PlayerBot {
public:
    PlayerBot(Aeon::Runtime& runtime, Strategy strategy, Aeon::Os::FakeDeviceClock& deviceClock,
              double calendarSeconds);
    ~PlayerBot();

    // Before the game starts: with no saved game, stores the record of a new player who has been through the first
    // run (the privacy notice seen, the tutorial completed), so that the bot plays the game proper from its first
    // second. A saved game is played on as it is. False when the store cannot be read.
    static bool PrepareFirstStart();

    // Calendar seconds since the first start, time away included.
    double Calendar() const { return _calendar; }
    double PlayTime() const { return _playTime; }
    bool Done() const { return _calendar >= _calendarEnd; }
    bool InSession() const { return _schedule.InSession(_calendar); }
    // Sends the game to the background until the next session (or the end of the run) and brings it back.
    void SkipToNextSession();
    // Before each frame of play: the clock, the decisions and the fingers.
    void BeforeFrame(double dt);
    // After each frame: what the timeline records.
    void AfterFrame();

    // Closes the timeline with the state at the end of the run.
    void Finish();
    BotReport& Report() { return _report; }

private:
    void Bind();
    void Think();
    bool Purchase();
    void Record(const std::string& event, const std::string& detail);
    double Resources() const;
    int PlayerLevel() const;

    Aeon::Runtime& _runtime;
    Strategy _strategy;
    BotSchedule _schedule;
    Aeon::Os::FakeDeviceClock& _clock;
    PlayerHands _hands;
    BotReport _report;

    double _calendar = 0;
    double _calendarEnd = 0;
    double _playTime = 0;
    double _nextThink = 0;
    double _nextSample = 0;
    // Play time since which no goal has been affordable; negative while one is.
    double _waitingSince = -1;
    bool _bound = false;
    int _lastLevel = 0;
    std::vector<bool> _unlocked;
    std::vector<Goal> _goals;
    World _world;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CGame> _game;
};

} // namespace Tessel::Aeonfold::Bot
