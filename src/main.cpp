// The desktop shell: reads the command line, picks the backends and drives the frame loop.
#include <SDL.h>
#include <cmath>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/components/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/os/FakeDeviceClock.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "framework/FrameworkComponents.h"
#include "game/app/GameComponents.h"
#include "game/bot/PlayerBot.h"
#include "game/sound/SoundLibrary.h"

namespace {

constexpr const char* Usage = R"(Usage: aeonfold [options]

Plays Aeonfold in a phone-portrait window, or runs the same game headless on a virtual clock.

Options:
  --headless          no window and no audio device: 1/60 s frames on a virtual clock, as fast as possible
  --seconds N         quit (saving) after N seconds of game time, at most 1000000000; required with --headless
                      and --screenshot
  --screenshot FILE   headless, and the last frame is drawn offscreen into FILE as a 720 x 1280 PNG
  --data-dir DIR      where the saved game, the log and analytics live
                      (default: $XDG_DATA_HOME/aeonfold, else ~/.local/share/aeonfold)
  --script FILE       plays the timed input of FILE, in every mode: lines `SECONDS ACTION ARGS` with
                      `tap X Y`, `drag X1 Y1 X2 Y2 [DURATION]`, `back` and `screenshot FILE.png`, in canvas
                      pixels of the 720 x 1280 screen (origin top left, y down), at seconds of play since start
  --dev               for developers and testers: the main screen's developer button (the developer window)
                      and the debug tools (on-screen log console, frame-rate counter, crash marker)
  --bot STRATEGY      a bot plays: greedy (best payback first, 2 hours a day), casual (a few looks a day,
                      45 minutes in all) or idle (once a day); time away between its sessions passes on the
                      device clock, so offline earnings are paid as to a person; in the window too
  --days N            with --bot: how many days of the player's calendar to play (instead of --seconds)
  --report DIR        with --bot: writes timeline.csv, progress.png and summary.txt into DIR
  --help              show this text

SIGTERM, SIGINT and SIGHUP quit as the window's close box does: the game saves first.

Exit codes: 0 done, 1 the game could not start or go on (the log says why), 2 bad command line,
3 the progress could not be saved when quitting (the log says why).
)";

// The longest run --seconds accepts: 6e10 frames of 1/60 s, well within the frame counter.
constexpr double MaxSeconds = 1e9;

struct Options {
    bool headless = false;
    std::filesystem::path screenshot;
    std::optional<double> seconds;
    std::filesystem::path dataDir;
    std::filesystem::path script;
    bool dev = false;
    std::string bot;
    std::optional<double> days;
    std::filesystem::path report;
};

int BadArguments(const std::string& message) {
    std::cerr << "aeonfold: " << message << "\nTry 'aeonfold --help'.\n";
    return 2;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "aeonfold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "aeonfold";
    return std::filesystem::current_path() / "aeonfold-data";
}

// Returns an exit code when the program should stop now.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            (void)name;
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--seconds") {
            auto v = value("--seconds");
            if (!v) return BadArguments("--seconds needs a number of seconds");
            double s = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
            if (ec != std::errc() || end != v->data() + v->size() || !(s > 0) || s > MaxSeconds)
                return BadArguments("--seconds needs a positive number of seconds up to 1000000000, not '" + *v + "'");
            options.seconds = s;
        } else if (arg == "--screenshot") {
            auto v = value("--screenshot");
            if (!v || v->empty()) return BadArguments("--screenshot needs a file name");
            options.screenshot = *v;
        } else if (arg == "--script") {
            auto v = value("--script");
            if (!v || v->empty()) return BadArguments("--script needs a file");
            options.script = *v;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--bot") {
            auto v = value("--bot");
            if (!v || !Tessel::Aeonfold::Bot::ParseStrategy(*v))
                return BadArguments("--bot needs a strategy: greedy, casual or idle");
            options.bot = *v;
        } else if (arg == "--days") {
            auto v = value("--days");
            double d = 0;
            if (!v) return BadArguments("--days needs a number of days");
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), d);
            if (ec != std::errc() || end != v->data() + v->size() || !(d > 0) || d > 365)
                return BadArguments("--days needs a number of days from 0 to 365, not '" + *v + "'");
            options.days = d;
        } else if (arg == "--report") {
            auto v = value("--report");
            if (!v || v->empty()) return BadArguments("--report needs a folder");
            options.report = *v;
        } else if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v || v->empty()) return BadArguments("--data-dir needs a folder");
            options.dataDir = *v;
        } else {
            return BadArguments("unknown option '" + arg + "'");
        }
    }
    if ((options.days || !options.report.empty()) && options.bot.empty())
        return BadArguments("--days and --report go with --bot");
    if (options.days && options.seconds) return BadArguments("--days and --seconds are alternatives");
    if (options.headless && !options.seconds && !options.days) return BadArguments("--headless needs --seconds N");
    if (!options.screenshot.empty() && !options.seconds) return BadArguments("--screenshot needs --seconds N");
    return std::nullopt;
}

std::filesystem::path ResourcesDir(const char* argv0) {
    if (const char* env = std::getenv("AEONFOLD_RESOURCES"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec) {
        for (auto dir : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources"}) {
            if (std::filesystem::exists(dir / "Scenes" / "Bootstrap.json", ec)) return dir;
        }
    }
    return AEON_RESOURCES_DIR;
}

int64_t FrameCount(double seconds, double step) {
    return static_cast<int64_t>(std::ceil(seconds / step - 1e-9));
}

// A stop signal asks for the same quit as the window's close box, which saves. The handler only notes it; the frame
// loop acts on it. A second signal of the kind ends the program at once, for a quit that hangs.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
    std::signal(signal, SIG_DFL);
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// Turns a noted stop signal into a quit request; true once one has come.
bool StopSignalled(Aeon::Runtime& runtime) {
    const int signal = g_stopSignal;
    if (signal == 0) return false;
    if (!runtime.QuitRequested()) {
        Aeon::Log::Info(std::string("Stop signal ") +
                        (signal == SIGTERM  ? "SIGTERM"
                         : signal == SIGINT ? "SIGINT"
                                            : "SIGHUP") +
                        " received: quitting");
        runtime.RequestQuit();
    }
    return true;
}

// The pictures a script asks for: drawn by the run's own offscreen renderer when it has one, else by one made at
// the first picture (the window's frames are not at canvas size).
class ScriptShots {
public:
    ScriptShots(Aeon::Runtime& runtime, Aeon::SoftwareRenderer* renderer, Aeon::RenderSystem* render)
        : _runtime(runtime), _renderer(renderer), _render(render) {}

    void Save(const std::filesystem::path& file) {
        if (!_renderer) {
            _ownRenderer = std::make_unique<Aeon::SoftwareRenderer>(_runtime.ResourcesDir());
            if (!_ownRenderer->Ok()) {
                Aeon::Log::Error("Cannot draw the script's screenshot offscreen: " + _ownRenderer->Error());
                return;
            }
            _ownRender = Aeon::RenderSystem::Install(_runtime, *_ownRenderer);
            _ownRender->SetDrawing(false);
            _ownRender->SetUndrawnInterval(1 << 30);
            _renderer = _ownRenderer.get();
            _render = _ownRender.get();
        }
        _render->DrawFrame();
        std::string error;
        if (_renderer->SavePng(file, error))
            Aeon::Log::Info("Screenshot saved: " + file.string());
        else
            Aeon::Log::Error("Cannot save the screenshot " + file.string() + ": " + error);
    }

private:
    Aeon::Runtime& _runtime;
    Aeon::SoftwareRenderer* _renderer;
    Aeon::RenderSystem* _render;
    std::unique_ptr<Aeon::SoftwareRenderer> _ownRenderer;
    std::unique_ptr<Aeon::RenderSystem> _ownRender;
};

// Feeds the script's input due by the end of the coming frame; the frame then delivers it.
void FeedScript(Aeon::ScriptedInput* script, double frameEnd, Aeon::InputQueue& queue) {
    if (script) script->Feed(frameEnd, queue);
}

void WarnAboutUnplayedScript(const Aeon::ScriptedInput* script, double played) {
    if (script && script->LastTime() > played + 1e-9)
        Aeon::Log::Warning("The script's actions after " + std::to_string(played) +
                           " s of play were not played: the run ended first");
}

// No window and no audio device: the frame loop on a virtual clock. Drawables still hear whether the camera sees
// them; nothing is drawn, but for the pictures a script or --screenshot asks for.
int RunHeadless(Aeon::Runtime& runtime, double seconds, Aeon::ScriptedInput* script,
                const std::filesystem::path& screenshot, Tessel::Aeonfold::Bot::PlayerBot* bot) {
    // A bot plays at a phone's thirty frames a second: its runs cover days of play, and the game keeps its pace by
    // the frame's length, not by the count of frames.
    const double step = bot ? 1.0 / 30.0 : 1.0 / 60.0;
    const bool drawsPictures = !screenshot.empty() || (script && script->HasScreenshots());
    std::unique_ptr<Aeon::Renderer> renderer;
    Aeon::SoftwareRenderer* offscreen = nullptr;
    if (drawsPictures) {
        auto software = std::make_unique<Aeon::SoftwareRenderer>(runtime.ResourcesDir());
        if (!software->Ok()) {
            Aeon::Log::Error("Cannot draw offscreen: " + software->Error());
            return 1;
        }
        offscreen = software.get();
        renderer = std::move(software);
    } else {
        renderer = std::make_unique<Aeon::NullRenderer>(runtime.ResourcesDir());
    }
    Aeon::InputQueue queue;
    auto input = Aeon::InputSystem::Install(runtime, queue);
    auto render = Aeon::RenderSystem::Install(runtime, *renderer);
    render->SetDrawing(false);
    // Nobody looks at the frames in between: ten visibility and layout passes per game second do.
    if (screenshot.empty()) render->SetUndrawnInterval(bot ? 8 : 6);
    ScriptShots shots(runtime, offscreen, render.get());
    bool drawn = false;
    // A bot's run follows its calendar: frames while it plays, a jump of the device clock while it is away.
    while (bot && !bot->Done() && !runtime.QuitRequested()) {
        if (!bot->InSession()) {
            bot->SkipToNextSession();
            continue;
        }
        bot->BeforeFrame(step);
        FeedScript(script, Aeon::Time::UnscaledTime() + step, queue);
        runtime.Tick(step);
        bot->AfterFrame();
        if (script) script->TakeScreenshots([&shots](const std::filesystem::path& file) { shots.Save(file); });
    }
    const int64_t frames = bot ? 0 : FrameCount(seconds, step);
    for (int64_t f = 0; f < frames && !runtime.QuitRequested(); ++f) {
        FeedScript(script, Aeon::Time::UnscaledTime() + step, queue);
        drawn = !screenshot.empty() && f == frames - 1;
        render->SetDrawing(drawn);
        runtime.Tick(step);
        if (script) script->TakeScreenshots([&shots](const std::filesystem::path& file) { shots.Save(file); });
    }
    WarnAboutUnplayedScript(script, Aeon::Time::UnscaledTime());
    if (!screenshot.empty()) {
        // A game that asked to quit early is pictured as it stood then.
        if (!drawn) render->DrawFrame();
    }
    runtime.Quit();
    if (!screenshot.empty()) {
        std::string error;
        if (!offscreen->SavePng(screenshot, error)) {
            Aeon::Log::Error("Cannot save the screenshot: " + error);
            std::cerr << "aeonfold: cannot save the screenshot: " << error << "\n";
            return 1;
        }
        Aeon::Log::Info("Screenshot saved: " + screenshot.string());
    }
    return 0;
}

// The window is minimized or hidden: the game hears the pause, then nothing runs until the window is back (the game
// hears the resume) or a quit comes (false; the game quits from its paused state, which saves again).
bool WaitWhileHidden(Aeon::Runtime& runtime) {
    Aeon::Log::Info("Window hidden: the game pauses");
    runtime.Pause(true);
    for (;;) {
        if (StopSignalled(runtime)) return false;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100) == 0) continue;
        if (e.type == SDL_QUIT) {
            runtime.RequestQuit();
            return false;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_MAXIMIZED)) {
            Aeon::Log::Info("Window shown again: the game resumes");
            runtime.Pause(false);
            return true;
        }
    }
}

int RunWindow(Aeon::Runtime& runtime, std::optional<double> seconds, Aeon::ScriptedInput* script,
              Tessel::Aeonfold::Bot::PlayerBot* bot) {
    std::string error;
    auto window = Aeon::SdlWindowRenderer::Open(runtime.ResourcesDir(), {}, error);
    if (!window) {
        Aeon::Log::Error("Cannot open a window: " + error);
        std::cerr << "aeonfold: cannot open a window: " << error << "\n";
        SDL_Quit();
        return 1;
    }
    Aeon::InputQueue queue;
    Aeon::SdlInput sdlInput;
    auto input = Aeon::InputSystem::Install(runtime, queue);
    auto render = Aeon::RenderSystem::Install(runtime, *window);
    ScriptShots shots(runtime, nullptr, nullptr);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto opened = last;
    auto nextFrame = last;
    double played = 0;
    bool focused = (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    int64_t unfocusedFrames = 0;
    while (!runtime.QuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // A window that cannot be seen is a phone in the background: the game pauses for real (no frames, no
            // game time) and the return settles the time away once. Losing focus alone is no pause: the game
            // is still on screen and keeps playing, at a gentler pace.
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)) {
                if (!WaitWhileHidden(runtime)) break;
                last = Clock::now(); // the time away is settled by the game, not replayed as frames
                nextFrame = last;
                window->Invalidate();
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused = false;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The window's pixels are not the last frame's any more: the next one is shown whatever it holds.
                    window->Invalidate();
                    break;
                default:
                    break;
                }
            } else {
                sdlInput.Feed(e, window->WindowLetterbox(), queue);
            }
        }
        if (runtime.QuitRequested()) break;
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (dt > 0.25) dt = 0.25; // a stall (window drag, debugger) is not a jump in game time
        if (bot) {
            // The bot's time away passes at once, so that a person watches it play.
            if (!bot->InSession()) bot->SkipToNextSession();
            if (bot->Done()) break;
            bot->BeforeFrame(dt);
        }
        FeedScript(script, Aeon::Time::UnscaledTime() + dt, queue);
        runtime.Tick(dt);
        if (bot) bot->AfterFrame();
        if (runtime.FrameCount() == 2) {
            // The game scene comes up at the end of the first frame; the second is its first picture.
            Aeon::Log::Info("First game picture shown");
            Aeon::ImageFiles::FirstPictureShown();
            Tessel::Aeonfold::SoundLibrary::AllowMaking();
        }
        if (script) script->TakeScreenshots([&shots](const std::filesystem::path& file) { shots.Save(file); });
        played += dt;
        if (!bot && seconds && played >= *seconds) break;
        // Frames are due on a fixed grid, so that the time spent in a frame does not add up into drift; after a
        // stall the grid starts again from now. A frame presented in step with the display has waited for it
        // already; one that was not shown (nothing changed) or not presented in step sleeps until its time. A
        // window without focus plays at half the rate: still moving, at half the processor.
        int fps = Aeon::Time::TargetFrameRate();
        if (fps <= 0) fps = 60;
        if (!focused) {
            fps = std::max(1, fps / 2);
            ++unfocusedFrames;
        }
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto done = Clock::now();
        nextFrame += period;
        if (nextFrame < done - period) nextFrame = done;
        if (!window->VSync() || !window->LastFrameShown() || !focused)
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = std::max(nextFrame, Clock::now());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - opened).count();
    Aeon::Log::Info("Window frames: " + std::to_string(runtime.FrameCount()) + " in " + std::to_string(wall) + " s, " +
                    std::to_string(window->FramesShown()) +
                    " of them shown (the others showed what was on "
                    "the screen already), " +
                    std::to_string(unfocusedFrames) + " without focus");
    WarnAboutUnplayedScript(script, Aeon::Time::UnscaledTime());
    runtime.Quit();
    render.reset();
    input.reset();
    window.reset();
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = Parse(argc, argv, options)) return *exitCode;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    // A script that cannot be read stops the program before anything is started or saved.
    std::optional<Aeon::ScriptedInput> script;
    if (!options.script.empty()) {
        std::string scriptError;
        script = Aeon::ScriptedInput::Load(options.script, scriptError);
        if (!script) {
            std::cerr << "aeonfold: --script " << scriptError << "\n";
            return 2;
        }
    }
    Aeon::ScriptedInput* scriptToPlay = script ? &*script : nullptr;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "aeonfold: cannot create the data folder " << options.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    InstallStopSignals();
    // The shell handles the stop signals itself, in every mode; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Aeon::Log::SetFile((options.dataDir / "aeonfold.log").string());
    Aeon::ImageFiles::SetRasterCache(options.dataDir / "cache" / "rasters");
    // The window's first picture reads the same rasters as the last one did: they are decoded while the game loads.
    if (!options.headless && options.screenshot.empty()) Aeon::ImageFiles::PrefetchFirstPicture();
    Aeon::Log::Info("Aeonfold starting; data in " + options.dataDir.string());

    std::string error;
    auto platform = Aeon::DesktopPlatform::Create(
        {options.dataDir, {"gamepulse", "statbeam", "attribution"}, !options.headless && options.screenshot.empty()},
        error);
    if (!platform) {
        Aeon::Log::Error("Cannot start: " + error);
        std::cerr << "aeonfold: " << error << "\n";
        return 1;
    }

    // Headless runs have no audio device: the null backend keeps time and records what would have played.
    std::unique_ptr<Aeon::Audio::AudioBackend> audio;
    if (options.headless || !options.screenshot.empty())
        audio = std::make_unique<Aeon::Audio::NullAudioBackend>();
    else
        audio = std::make_unique<Aeon::Audio::SdlMixerAudioBackend>(Tessel::Aeonfold::SoundLibrary::EngineLog());
    Aeon::Platform::Current().audio = audio.get();
    // A device that plays gets its clips from a worker: read back from the data folder, or made once the first
    // picture is up. Whatever is left of the making stops when the program does.
    if (audio->NeedsSamples())
        Tessel::Aeonfold::SoundLibrary::PrepareInBackground(options.dataDir / "cache" / "sounds");
    struct SoundLibraryStop {
        ~SoundLibraryStop() { Tessel::Aeonfold::SoundLibrary::Shutdown(); }
    } soundLibraryStop;

    // A bot's device clock is its own: it starts at the real one's reading and moves with the bot's calendar. Its
    // calendar is laid out so as to end now, so that the real game, opening the folder after the bot, counts only
    // the time since the bot stopped as time away instead of the months between a fixed start date and today.
    std::unique_ptr<Aeon::Os::FakeDeviceClock> botClock;
    const double calendar = options.days ? *options.days * 86400 : options.seconds.value_or(86400);
    if (!options.bot.empty()) {
        const Aeon::Os::DeviceClock* realClock = Aeon::Platform::Current().deviceClock;
        botClock = std::make_unique<Aeon::Os::FakeDeviceClock>(realClock ? realClock->MillisecondsSinceBoot() : 0);
        if (realClock)
            botClock->SetWallMilliseconds(std::llround(Aeon::Os::WallSeconds(*realClock) * 1000.0 - calendar * 1000.0));
        Aeon::Platform::Current().deviceClock = botClock.get();
        if (!Tessel::Aeonfold::Bot::PlayerBot::PrepareFirstStart()) {
            std::cerr << "aeonfold: the saved game in " << options.dataDir
                      << " cannot be read; the bot does not play\n";
            return 1;
        }
    }

    Aeon::Runtime runtime(ResourcesDir(argv[0]));
    runtime.SetDeveloperMode(options.dev);
    if (options.dev) Aeon::Log::Info("Developer mode: the developer window and the debug tools are on");
    runtime.AddHook(Aeon::FramePhase::Input, [&platform, &audio, &runtime](float dt) {
        StopSignalled(runtime);
        platform->PollFrame();
        audio->Update(dt);
    });
    Aeon::RegisterEngineComponents();
    Orvane::Common::RegisterFrameworkComponents();
    Tessel::Aeonfold::RegisterGameComponents();
    if (!runtime.LoadSceneNow("Bootstrap")) return 1;

    std::unique_ptr<Tessel::Aeonfold::Bot::PlayerBot> bot;
    if (!options.bot.empty()) {
        bot = std::make_unique<Tessel::Aeonfold::Bot::PlayerBot>(
            runtime, *Tessel::Aeonfold::Bot::ParseStrategy(options.bot), *botClock, calendar);
        Aeon::Log::Info("Bot " + options.bot + " plays " + Tessel::Aeonfold::Bot::BotReport::Duration(calendar) +
                        " of calendar");
    }

    const auto wallStart = std::chrono::steady_clock::now();
    int code = 0;
    if (options.headless || !options.screenshot.empty())
        code = RunHeadless(runtime, options.seconds.value_or(0), scriptToPlay, options.screenshot, bot.get());
    else
        code = RunWindow(runtime, options.seconds, scriptToPlay, bot.get());
    if (bot) {
        bot->Finish();
        bot->Report().SetSimulatedWallSeconds(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        std::cout << bot->Report().Summary();
        if (!options.report.empty()) {
            std::string reportError, warning;
            if (!bot->Report().Write(options.report, reportError, warning)) {
                Aeon::Log::Error("Cannot write the bot's report: " + reportError);
                std::cerr << "aeonfold: cannot write the bot's report: " << reportError << "\n";
                if (code == 0) code = 1;
            } else {
                if (!warning.empty()) Aeon::Log::Warning(warning);
                Aeon::Log::Info("Bot report written to " + options.report.string());
            }
        }
    }
    if (code == 0) code = runtime.ExitCode();
    // The rasters drawn this run are written before the program ends.
    Aeon::ImageFiles::SetRasterCache({});
    Aeon::Log::Info("Aeonfold stopped");
    Aeon::Log::CloseFile();
    return code;
}
