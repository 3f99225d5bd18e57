#include "game/bot/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/FakeDeviceClock.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/CGame.h"
#include "game/managers/CUserData.h"
#include "game/managers/MSave.h"
#include "game/managers/MUserData.h"

namespace Tessel::Aeonfold::Bot {

namespace {
// How often the player looks at the screen and decides, in seconds of play.
constexpr double ThinkInterval = 0.5;
// How often the timeline takes a sample, in seconds of play.
constexpr double SampleInterval = 30;
// Seconds of play between coming back to the game and the first decision.
constexpr double LookAfterResume = 2;
// The stages a first run plays before the tutorial counts as completed.
constexpr int TutorialStageCount = 11;
} // namespace

PlayerBot::PlayerBot(Aeon::Runtime& runtime, Strategy strategy, Aeon::Os::FakeDeviceClock& deviceClock,
                     double calendarSeconds)
    : _runtime(runtime), _strategy(strategy), _schedule(strategy), _clock(deviceClock), _hands(runtime),
      _calendarEnd(calendarSeconds) {
    _report.SetStrategy(StrategyName(strategy));
    _goals.reserve(128);
    _hands.SetInterruptionListener([this](const std::string& what) { Record("claim", what); });
}

PlayerBot::~PlayerBot() = default;

bool PlayerBot::PrepareFirstStart() {
    auto game = Managers::MSave::LoadWithStatus<Data::GameData>(Managers::MSave::GameDataKey);
    if (game.status == Managers::LoadStatus::NotStored) {
        Aeon::Log::Error("Bot: the saved game cannot be read; the bot does not play");
        return false;
    }
    const auto& name = game.record->PlayerNameRx.Value();
    if (game.status == Managers::LoadStatus::Loaded && name && !name->empty()) {
        Aeon::Log::Info("Bot: plays on from the saved game");
        return true;
    }
    Data::GameData& g = *game.record;
    Managers::MUserData::ApplyDefaultValues(g);
    g.ViewedPrivacyNoticeRx.SetValue(true);
    auto tutorial = g.TutorialDataRx.Value();
    tutorial->tutorialIsCompleted = true;
    tutorial->completedStages = std::make_shared<std::vector<int>>();
    const int stages = TutorialStageCount;
    for (int stage = 1; stage <= stages; ++stage)
        tutorial->completedStages->push_back(stage);
    tutorial->tutorialStage = stages + 1;
    Managers::MSave::SaveGameData(g);
    Aeon::Log::Info("Bot: a new player who has been through the first run (privacy notice seen, tutorial completed)");
    return true;
}

double PlayerBot::Resources() const {
    return _userData ? _userData->AllResourcesAmount.Value() : 0;
}
int PlayerBot::PlayerLevel() const {
    return _userData ? _userData->Level.Value() : 0;
}

void PlayerBot::Record(const std::string& event, const std::string& detail) {
    BotReport::Row row;
    row.gameTime = _calendar;
    row.playTime = _playTime;
    row.resources = Resources();
    row.incomePerSec = _game ? _game->TotalResourcesPerSec.Value() : 0;
    row.level = PlayerLevel();
    row.civilizations = static_cast<int>(std::count(_unlocked.begin(), _unlocked.end(), true));
    row.event = event;
    row.detail = detail;
    _report.Add(std::move(row));
}

void PlayerBot::Bind() {
    if (_bound) return;
    _userData = App::Managers.Resolve<CUserData>();
    _game = App::Managers.Resolve<CGame>();
    if (!_userData || !_game || !_game->SystemsIsInitialized.Value()) return;
    _bound = true;
    _world = World::Find(*_runtime.ActiveScene());
    _lastLevel = PlayerLevel();
    _unlocked.assign(AllCivilizations.size(), false);
    Record("session-start", "first start");
}

void PlayerBot::SkipToNextSession() {
    const BotSchedule::Session next = _schedule.SessionAtOrAfter(_calendar);
    const double until = std::min(next.start, _calendarEnd);
    const double away = until - _calendar;
    if (away <= 0) return;
    if (_bound) Record("session-end", "away for " + BotReport::Duration(away));
    // The phone goes to the background: the game saves and stops; time passes on the device's clock alone.
    _runtime.Pause(true);
    _clock.AdvanceSeconds(away);
    _calendar = until;
    if (Done()) return;
    _runtime.Pause(false);
    _waitingSince = -1;
    // A person back at the phone looks at it for a moment before the first tap; the game's offline check comes in
    // that moment (a purchase before it would save, and the save's new stamp would leave no time away to pay).
    _nextThink = _playTime + LookAfterResume;
    if (_bound) Record("session-start", "back after " + BotReport::Duration(away));
}

void PlayerBot::BeforeFrame(double dt) {
    _calendar += dt;
    _playTime += dt;
    _clock.AdvanceSeconds(dt);
    Bind();
    if (!_bound) return;
    _hands.Step();
    if (_playTime >= _nextThink) {
        _nextThink = _playTime + ThinkInterval;
        Think();
    }
}

void PlayerBot::AfterFrame() {
    if (!_bound) return;
    // Openings of civilizations and new levels, whoever caused them.
    for (const auto* civ : _world.civilizations) {
        const int order = OrderNumberOf(civ->CivilizationType());
        if (order < 1 || order > int(_unlocked.size())) continue;
        const bool unlocked = civ->IsUnlocked.Value();
        if (unlocked && !_unlocked[size_t(order - 1)]) {
            _unlocked[size_t(order - 1)] = true;
            Record("civilization", std::string(NameOf(civ->CivilizationType())));
        }
    }
    if (PlayerLevel() != _lastLevel) {
        _lastLevel = PlayerLevel();
        Record("level", "level " + std::to_string(_lastLevel));
    }
    if (_playTime >= _nextSample) {
        _nextSample = _playTime + SampleInterval;
        Record("sample", "");
    }
}

void PlayerBot::Finish() {
    if (_bound) Record("end", "");
}

void PlayerBot::Think() {
    if (_hands.Busy()) return;
    // What a window on screen asks for comes first: a player answers it before looking at the world.
    if (_hands.AnswerOpenWindow(_strategy, [this](const std::string& what) { Record("claim", what); })) return;
    if (_hands.TakeOffers(_strategy, [this](const std::string& what) { Record("offer", what); })) return;
    if (Purchase()) return;
    if (_strategy == Strategy::Greedy) _hands.TapCreature(PlayerLevel());
}

bool PlayerBot::Purchase() {
    const int level = PlayerLevel();
    const double resources = Resources();
    const double income = _game ? std::max(0.0f, _game->TotalResourcesPerSec.Value()) : 0.0;
    CollectGoals(_world, _goals);

    const Goal* choice = nullptr;
    bool anyAffordable = false;
    double best = std::numeric_limits<double>::infinity();
    for (const Goal& g : _goals) {
        if (g.requiredLevel > level) continue;
        const bool affordable = g.price <= resources;
        anyAffordable = anyAffordable || affordable;
        double score = 0;
        switch (_strategy) {
        case Strategy::Greedy: {
            // The goal that pays back soonest counting the wait to afford it.
            const double wait = affordable ? 0 : (income > 0 ? (g.price - resources) / income : 1e300);
            score = wait + g.Payback();
            break;
        }
        case Strategy::Casual:
            if (!affordable) continue;
            score = g.Payback();
            break;
        case Strategy::Idle:
            if (!affordable) continue;
            score = g.price;
            break;
        }
        // Free advances and the next civilization go first when they can be had.
        if (affordable && (g.price == 0 || g.kind == Goal::Kind::UnlockCivilization)) score = -1;
        if (score < best) {
            best = score;
            choice = &g;
        }
    }

    if (!anyAffordable) {
        if (_waitingSince < 0) _waitingSince = _playTime;
    } else if (_waitingSince >= 0) {
        _report.NoteWait(_playTime - _waitingSince, _playTime);
        _waitingSince = -1;
    }
    if (!choice || choice->price > resources) return false;
    const Goal goal = *choice;
    return _hands.Buy(goal, [this, goal](bool done) {
        if (done)
            Record("purchase", goal.Label() + " for " + std::to_string(goal.price));
        else
            Aeon::Log::Warning("Bot: could not " + goal.Label());
    });
}

} // namespace Tessel::Aeonfold::Bot
