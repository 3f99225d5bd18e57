#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/WavFile.h"

namespace Aeon::Audio {

namespace {

constexpr int InitialChannels = 16;
constexpr int DeviceBufferFrames = 1024;
// A loop starts anywhere in its cycle (its first sample carries on from its last), so it comes in over this time
// rather than on a step the ear hears as a click.
constexpr double LoopFadeInSeconds = 0.25;
constexpr double FadeStepSeconds = 1.0 / 60.0;

// How far in a loop is after `elapsed` seconds of its fade: slowly at first, where the mixer's coarse steps would
// be heard on silence.
float FadeLevel(double elapsed) {
    const double progress = std::min(1.0, elapsed / LoopFadeInSeconds);
    return static_cast<float>(progress * progress);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// A voice id carries its channel in the low half and a never-repeating serial in the high half, so finding a
// voice's channel needs no table and a stale id never matches the channel's next voice.
VoiceId MakeVoice(std::uint32_t serial, int channel) {
    return (static_cast<VoiceId>(serial) << 32) | static_cast<std::uint32_t>(channel);
}

// Whether ALSA has somewhere to play: a sound card, or a configuration that may send it elsewhere (a sound server,
// a network sink). Asked without either, ALSA prints a screenful of errors on the terminal that nothing in SDL
// can quiet.
bool AlsaHasSomewhereToPlay() {
    if (std::ifstream cards("/proc/asound/cards"); cards) {
        std::string first;
        std::getline(cards, first);
        if (!first.empty() && first.find("no soundcards") == std::string::npos) return true;
    }
    std::error_code error;
    if (std::filesystem::exists("/etc/asound.conf", error)) return true;
    const char* home = std::getenv("HOME");
    return home && *home && std::filesystem::exists(std::filesystem::path(home) / ".asoundrc", error);
}

// Whether a sndio server is there to play through.
bool Sndiod() {
    std::error_code error;
    const char* device = std::getenv("AUDIODEVICE");
    return (device && *device) || std::filesystem::exists("/tmp/sndio", error);
}

// The drivers to try, in SDL's own order: the user's choice alone when SDL_AUDIODRIVER names one (empty: SDL's
// choice), else every driver SDL has but the ones it only uses on demand ("disk" writes a file, "dummy" plays into
// nothing) and ALSA with nowhere to play. Sound servers that are not running fail quietly.
std::vector<std::string> CandidateDrivers() {
    if (const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER); chosen && *chosen) return {std::string()};
    std::vector<std::string> drivers;
    const bool alsa = AlsaHasSomewhereToPlay();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        // sndio plays through its own server, or else through ALSA (and prints the same errors).
        if (name == "disk" || name == "dummy" || (name == "alsa" && !alsa) || (name == "sndio" && !alsa && !Sndiod()))
            continue;
        drivers.push_back(name);
    }
    return drivers;
}

// The mixer library with its codecs (and their own libraries) is loaded when a device is wanted, not at program
// start: a headless run, a screenshot and every test without a device never map it. Once loaded it stays.
struct Mixer {
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*Volume)(int, int) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Playing)(int) = nullptr;
};

// The loaded library, or null with the reason.
const Mixer* LoadMixer(std::string& error) {
    static Mixer mixer;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = dlerror();
        } else {
            bool all = true;
            auto bind = [&](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
                if (!function) {
                    all = false;
                    failure = std::string("no ") + name + " in the mixer library";
                }
            };
            bind(mixer.OpenAudio, "Mix_OpenAudio");
            bind(mixer.CloseAudio, "Mix_CloseAudio");
            bind(mixer.AllocateChannels, "Mix_AllocateChannels");
            bind(mixer.QuerySpec, "Mix_QuerySpec");
            bind(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
            bind(mixer.QuickLoad_RAW, "Mix_QuickLoad_RAW");
            bind(mixer.FreeChunk, "Mix_FreeChunk");
            bind(mixer.Volume, "Mix_Volume");
            bind(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
            bind(mixer.HaltChannel, "Mix_HaltChannel");
            bind(mixer.Playing, "Mix_Playing");
            if (all)
                failure.clear();
            else
                mixer = Mixer{};
        }
    }
    error = failure;
    return mixer.OpenAudio ? &mixer : nullptr;
}

// Set once a backend got the library; every call below goes through it.
const Mixer* g_mixer = nullptr;

} // namespace

void SdlMixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    if (g_mixer) g_mixer->FreeChunk(chunk);
}

SdlMixerAudioBackend::SdlMixerAudioBackend(LogSink log) : _log(std::move(log)) {
    const std::vector<std::string> drivers = CandidateDrivers();
    if (drivers.empty()) {
        Emit(_log, LogLevel::Error,
             "Audio is off: there is no audio device (no sound card, no sound server). The game plays silently.");
        return;
    }
    std::string missing;
    g_mixer = LoadMixer(missing);
    if (!g_mixer) {
        Emit(_log, LogLevel::Error,
             "Audio is off: the sound library could not be loaded (" + missing + "). The game plays silently.");
        return;
    }
    // The user's own choice is reported as it failed; of several tried, each driver's answer.
    std::string failure;
    for (const std::string& driver : drivers) {
        // An empty name leaves the choice the user made to SDL.
        if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        std::string why;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = std::string("the sound system could not start (") + SDL_GetError() + ")";
        } else if (g_mixer->OpenAudio(ClipSampleRate, MIX_DEFAULT_FORMAT, 2, DeviceBufferFrames) != 0) {
            why = std::string("the audio device could not be opened (") + Mix_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            _audioSubsystemStarted = true;
            break;
        }
        failure += (failure.empty() ? "" : "; ") + (driver.empty() ? why : driver + ": " + why);
    }
    if (!_audioSubsystemStarted) {
        if (!drivers.front().empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        Emit(_log, LogLevel::Error,
             std::string("Audio is off: ") +
                 (drivers.front().empty() ? failure : "no driver could play (" + failure + ")") +
                 ". The game plays silently.");
        return;
    }
    _open = true;
    _fades.reserve(InitialChannels);
    _channelVoice.assign(static_cast<std::size_t>(g_mixer->AllocateChannels(InitialChannels)), NoVoice);

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    g_mixer->QuerySpec(&frequency, &format, &channels);
    _deviceTakesClipsAsTheyAre = frequency == ClipSampleRate && format == AUDIO_S16SYS;
    _deviceChannels = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    Emit(_log, LogLevel::Info,
         "Audio opened: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
             " output channels, driver " + (driver ? driver : "unknown") + ".");
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (_open) {
        // Halt before freeing: the mixer thread must not read a chunk that is gone.
        g_mixer->HaltChannel(-1);
        _clips.clear();
        g_mixer->CloseAudio();
    }
    if (_audioSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

ClipId SdlMixerAudioBackend::LoadClip(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) {
        return NoClip;
    }
    auto found = _clipIds.find(clip.get());
    if (found != _clipIds.end()) {
        return found->second;
    }
    LoadedClip loaded;
    loaded.clip = clip;
    if (_open && !clip->IsSilent() && _deviceTakesClipsAsTheyAre && clip->Channels() == _deviceChannels) {
        // The device plays the clip's own samples: the mixer reads them where they are (the clip lives as long as
        // its chunk), so a clip costs its memory once, not three times.
        auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->Samples().data()));
        loaded.chunk.reset(
            g_mixer->QuickLoad_RAW(samples, static_cast<Uint32>(clip->Samples().size() * sizeof(std::int16_t))));
        if (!loaded.chunk) {
            Emit(_log, LogLevel::Error,
                 "Audio clip '" + clip->Name() + "' could not be prepared for playing (" + Mix_GetError() +
                     "); it stays silent.");
        }
    } else if (_open) {
        // Going through a WAV image lets the mixer convert rate, format and channels to whatever the device took.
        const std::vector<std::uint8_t> wav = EncodeWav(*clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        loaded.chunk.reset(rw ? g_mixer->LoadWAV_RW(rw, 1) : nullptr);
        if (!loaded.chunk) {
            Emit(_log, LogLevel::Error,
                 "Audio clip '" + clip->Name() + "' could not be prepared for playing (" + Mix_GetError() +
                     "); it stays silent.");
        }
    }
    const ClipId id = static_cast<ClipId>(_clips.size());
    _clips.push_back(std::move(loaded));
    _clipIds.emplace(clip.get(), id);
    return id;
}

VoiceId SdlMixerAudioBackend::Play(ClipId clip, float volume, bool loop) {
    if (!_open || clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) {
        return NoVoice;
    }
    Mix_Chunk* chunk = _clips[static_cast<std::size_t>(clip)].chunk.get();
    if (!chunk) {
        return NoVoice;
    }
    const int channel = TakeFreeChannel();
    if (channel < 0) {
        Emit(_log, LogLevel::Warning,
             "Audio clip '" + _clips[static_cast<std::size_t>(clip)].clip->Name() +
                 "' skipped: no free mixer channel.");
        return NoVoice;
    }
    // The volume goes on before the sound starts, so the first mixed buffer is already at the right level: a
    // one-shot's own, a loop's the start of its fade.
    g_mixer->Volume(channel, loop ? 0 : MixerVolume(volume));
    if (g_mixer->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Emit(_log, LogLevel::Warning,
             "Audio clip '" + _clips[static_cast<std::size_t>(clip)].clip->Name() + "' could not start (" +
                 Mix_GetError() + ").");
        return NoVoice;
    }
    const VoiceId voice = MakeVoice(_nextSerial++, channel);
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    if (loop) _fades.push_back(Fade{voice, std::clamp(volume, 0.0f, 1.0f), 0.0});
    return voice;
}

SdlMixerAudioBackend::Fade* SdlMixerAudioBackend::FadeOf(VoiceId voice) {
    for (Fade& fade : _fades)
        if (fade.voice == voice) return &fade;
    return nullptr;
}

float SdlMixerAudioBackend::HeardVolume(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel < 0 ? 0.0f : static_cast<float>(g_mixer->Volume(channel, -1)) / MIX_MAX_VOLUME;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    g_mixer->HaltChannel(channel);
    _channelVoice[static_cast<std::size_t>(channel)] = NoVoice;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    if (Fade* fade = FadeOf(voice)) {
        // Still coming in: the fade goes on towards the new level.
        fade->target = std::clamp(volume, 0.0f, 1.0f);
        volume = fade->target * FadeLevel(fade->elapsed);
    }
    g_mixer->Volume(channel, MixerVolume(volume));
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlMixerAudioBackend::Update(double deltaSeconds) {
    // The mixer keeps its own time and frees channels by itself; voice ids need no upkeep. Loops coming in are
    // raised a step every frame, which the mixer takes at its next buffer.
    for (std::size_t i = 0; i < _fades.size();) {
        Fade& fade = _fades[i];
        const int channel = ChannelOf(fade.voice);
        // A long frame (the first ones, a stall) moves the fade on by one ordinary frame only: it never jumps.
        fade.elapsed += std::clamp(deltaSeconds, 0.0, FadeStepSeconds);
        const double progress = std::min(1.0, fade.elapsed / LoopFadeInSeconds);
        if (channel >= 0) g_mixer->Volume(channel, MixerVolume(fade.target * FadeLevel(fade.elapsed)));
        if (channel < 0 || progress >= 1.0) {
            _fades[i] = _fades.back();
            _fades.pop_back();
        } else {
            ++i;
        }
    }
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (!_open || voice == NoVoice) {
        return -1;
    }
    const std::uint32_t channel = static_cast<std::uint32_t>(voice & 0xffffffffu);
    if (channel >= _channelVoice.size() || _channelVoice[channel] != voice) {
        return -1;
    }
    const int index = static_cast<int>(channel);
    return g_mixer->Playing(index) != 0 ? index : -1;
}

int SdlMixerAudioBackend::TakeFreeChannel() {
    const int count = static_cast<int>(_channelVoice.size());
    for (int i = 0; i < count; ++i) {
        if (g_mixer->Playing(i) == 0) {
            return i;
        }
    }
    // Every channel is busy: double them rather than cut a sound off.
    const int grown = g_mixer->AllocateChannels(std::max(count * 2, InitialChannels));
    if (grown <= count) {
        return -1;
    }
    _channelVoice.resize(static_cast<std::size_t>(grown), NoVoice);
    return count;
}

} // namespace Aeon::Audio
