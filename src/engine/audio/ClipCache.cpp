/*
 * Stores clips as binary files and gives one back only if the checks on its header, name, size and
 * sample hash hold. Write fills a Header, Encode lays it out byte by byte, and the name and
 * samples follow; Read goes the same way back through Decode. The hash covers the samples in
 * stored byte order, so Write converts before hashing and Read hashes before converting. Tidy
 * deletes part files, and so must not run while a Write is under way in the same folder.
 */
#include "engine/audio/ClipCache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Aeon::Audio {

namespace {

// "AECLIP" and the layout's version. A file of another version is stale, not damaged: an older build wrote it.
constexpr std::string_view MagicPrefix = "AECLIP";
// Exactly eight characters, to fill Header::magic without a terminator; Write copies that many
// bytes from it.
constexpr std::string_view Magic = "AECLIP01";
constexpr const char* Extension = ".clip";
constexpr const char* PartExtension = ".part";
constexpr std::uint16_t BitsPerSample = 16;
// Nothing the game plays is longer than this; a header that says otherwise is not believed.
constexpr std::uint64_t MaxFrames = std::uint64_t(ClipSampleRate) * 600;
constexpr std::size_t MaxNameLength = 128;

// The fixed part of a file, little-endian whatever the machine: magic, key, rate, channels, bits, frames, samples'
// hash, name length. The name and then the samples follow.
constexpr std::size_t HeaderSize = 8 + 8 + 4 + 2 + 2 + 8 + 8 + 4;

// Only the in-memory form: it is never copied to the file whole, since the compiler may pad it,
// while the file's fields lie back to back in 44 bytes.
struct Header {
    std::array<char, 8> magic{};
    std::uint64_t key = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bits = 0;
    std::uint64_t frames = 0;
    std::uint64_t samplesHash = 0;
    std::uint32_t nameLength = 0;
};

// Writes the low byte first and leaves `at` just behind the value, so consecutive calls lay fields
// end to end: 0x1234 as 16 bits becomes 0x34, 0x12.
template <typename T> void Put(std::uint8_t*& at, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        *at++ = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
}

template <typename T> T Get(const std::uint8_t*& at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(*at++) << (8 * i);
    return static_cast<T>(value);
}

// The order of the Put calls is the file's layout. Decode must read the same fields at the same
// widths, and their sum must stay HeaderSize, or Put would run past the array.
std::array<std::uint8_t, HeaderSize> Encode(const Header& h) {
    std::array<std::uint8_t, HeaderSize> bytes{};
    std::memcpy(bytes.data(), h.magic.data(), h.magic.size());
    std::uint8_t* at = bytes.data() + h.magic.size();
    Put(at, h.key);
    Put(at, h.sampleRate);
    Put(at, h.channels);
    Put(at, h.bits);
    Put(at, h.frames);
    Put(at, h.samplesHash);
    Put(at, h.nameLength);
    return bytes;
}

Header Decode(const std::array<std::uint8_t, HeaderSize>& bytes) {
    Header h;
    std::memcpy(h.magic.data(), bytes.data(), h.magic.size());
    const std::uint8_t* at = bytes.data() + h.magic.size();
    h.key = Get<std::uint64_t>(at);
    h.sampleRate = Get<std::uint32_t>(at);
    h.channels = Get<std::uint16_t>(at);
    h.bits = Get<std::uint16_t>(at);
    h.frames = Get<std::uint64_t>(at);
    h.samplesHash = Get<std::uint64_t>(at);
    h.nameLength = Get<std::uint32_t>(at);
    return h;
}

// Samples are stored little-endian; a big-endian machine swaps them on the way in and out.
void ToStored(std::int16_t* samples, std::size_t count) {
    // Swapping twice gives the value back (0x1234, 0x3412, 0x1234), so the same function serves
    // reading and writing.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto u = static_cast<std::uint16_t>(samples[i]);
            samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
        }
    } else {
        (void)samples;
        (void)count;
    }
}

} // namespace

ClipCache::ClipCache(std::filesystem::path folder, LogSink log) : _folder(std::move(folder)), _log(std::move(log)) {}

bool ClipCache::IsKeepableName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::filesystem::path ClipCache::FileOf(std::string_view name) const {
    return _folder / (std::string(name) + Extension);
}

std::uint64_t ClipCache::HashSamples(const std::int16_t* samples, std::size_t count) {
    // FNV-1a over whole 64-bit words of the stored bytes: enough to tell damaged bytes apart (nobody forges the
    // cache), at a few milliseconds for the music.
    std::uint64_t hash = 1469598103934665603ull ^ count;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples);
    const std::size_t size = count * sizeof(std::int16_t);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // Copied rather than read through a 64-bit pointer, as the samples are only sure to be
        // aligned for 16 bits.
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    // Takes the bytes that fill no whole word: five samples are 10 bytes, one word and then two
    // single bytes.
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

std::shared_ptr<const AudioClip> ClipCache::Read(std::string_view name, std::uint64_t key, Outcome* outcome) const {
    Outcome ignored = Outcome::Missing;
    Outcome& result = outcome ? *outcome : ignored;
    result = Outcome::Missing;
    if (_folder.empty() || !IsKeepableName(name)) return nullptr;
    const std::filesystem::path file = FileOf(name);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;

    const std::string label = "The kept sound " + std::string(name);
    auto damaged = [&](std::string_view why) -> std::shared_ptr<const AudioClip> {
        result = Outcome::Damaged;
        Emit(_log, LogLevel::Warning, label + " is damaged (" + std::string(why) + "); it is made again");
        return nullptr;
    };
    auto stale = [&](std::string_view why) -> std::shared_ptr<const AudioClip> {
        result = Outcome::Stale;
        Emit(_log, LogLevel::Info, label + " was made " + std::string(why) + "; it is made again");
        return nullptr;
    };

    std::array<std::uint8_t, HeaderSize> headerBytes{};
    if (size < HeaderSize || !in.read(reinterpret_cast<char*>(headerBytes.data()), HeaderSize))
        return damaged("shorter than its header");
    const Header header = Decode(headerBytes);
    const std::string_view magic(header.magic.data(), header.magic.size());
    // The prefix is tested before the whole magic, so that AECLIP02 counts as stale and foreign
    // bytes as damaged.
    if (magic.substr(0, MagicPrefix.size()) != MagicPrefix) return damaged("not a kept sound");
    if (magic != Magic) return stale("by another version of the game");
    if (header.sampleRate != static_cast<std::uint32_t>(ClipSampleRate) || header.bits != BitsPerSample ||
        (header.channels != 1 && header.channels != 2))
        return stale("in another sample format");
    if (header.key != key) return stale("by another version of its recipe");
    // Compared before the string below is allocated, which bounds it by the length IsKeepableName
    // already accepted.
    if (header.nameLength != name.size()) return damaged("made for another sound");
    // The bound must come before the multiplications: it keeps the sample count and the byte size
    // from overflowing, whatever the header says.
    if (header.frames == 0 || header.frames > MaxFrames) return damaged("of an impossible length");
    const std::uint64_t count = header.frames * header.channels;
    // The exact size is known by now: 100 stereo frames named "rain" take 44 + 4 + 400 = 448
    // bytes. Checking it here means the samples are allocated only when the file has room for that
    // many.
    if (size != HeaderSize + header.nameLength + count * sizeof(std::int16_t)) return damaged("cut short or overlong");
    std::string kept(header.nameLength, '\0');
    if (!in.read(kept.data(), static_cast<std::streamsize>(kept.size())) || kept != name)
        return damaged("made for another sound");
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * sizeof(std::int16_t))))
        return damaged("cut short");
    // Must run before ToStored, as the sum was taken over the stored bytes.
    if (HashSamples(samples.data(), samples.size()) != header.samplesHash)
        return damaged("its samples do not match their sum");
    ToStored(samples.data(), samples.size());
    result = Outcome::Hit;
    return std::make_shared<const AudioClip>(std::string(name), header.channels, std::move(samples));
}

bool ClipCache::Write(const AudioClip& clip, std::uint64_t key) const {
    // Nothing to keep is answered with false but without a log line, unlike the failures below.
    if (_folder.empty() || clip.IsSilent() || clip.FrameCount() == 0) return false;
    const std::string& name = clip.Name();
    auto fail = [&](const std::string& why) {
        Emit(_log, LogLevel::Warning, "Cannot keep the sound " + name + " in " + _folder.string() + ": " + why);
        return false;
    };
    if (!IsKeepableName(name)) return fail("its name is not one a file can take");
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) return fail(ec.message());

    const std::vector<std::int16_t>& samples = clip.Samples();
    // The clip itself may not be changed, so a big-endian machine swaps a copy; elsewhere `stored`
    // points straight at the clip's samples.
    std::vector<std::int16_t> swapped;
    const std::int16_t* stored = samples.data();
    if constexpr (std::endian::native == std::endian::big) {
        swapped = samples;
        ToStored(swapped.data(), swapped.size());
        stored = swapped.data();
    }
    Header header;
    std::memcpy(header.magic.data(), Magic.data(), header.magic.size());
    header.key = key;
    header.sampleRate = static_cast<std::uint32_t>(clip.SampleRate());
    header.channels = static_cast<std::uint16_t>(clip.Channels());
    header.bits = BitsPerSample;
    header.frames = clip.FrameCount();
    header.samplesHash = HashSamples(stored, samples.size());
    header.nameLength = static_cast<std::uint32_t>(name.size());
    const auto headerBytes = Encode(header);

    // Written aside and renamed into place: a reader sees the old file or the new one, never half of one.
    const std::filesystem::path file = FileOf(name);
    const std::filesystem::path part = file.string() + PartExtension;
    // The inner block closes the file before the rename. If opening fails, the writes do nothing
    // and the stream stays failed, so ok ends up false.
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(headerBytes.data()), static_cast<std::streamsize>(headerBytes.size()));
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
        out.write(reinterpret_cast<const char*>(stored),
                  static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        // Pushes out what is still buffered, so that a failed write shows in the stream's state
        // before it is tested.
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (ok) std::filesystem::rename(part, file, ec);
    // When the writing failed, ec is still clear from create_directories and the general text is
    // used; when the rename failed, ec says why. Either way the part file is not left for later if
    // it can be removed.
    if (!ok || ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return fail(ec ? ec.message() : "the file could not be written");
    }
    return true;
}

void ClipCache::Tidy(const std::vector<std::string>& names) const {
    if (_folder.empty()) return;
    std::error_code ec;
    // Files are collected first and removed after the walk, because changing a folder while
    // iterating over it leaves unspecified what the iterator still sees.
    std::vector<std::filesystem::path> gone;
    for (auto it = std::filesystem::directory_iterator(_folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        const std::string extension = file.extension().string();
        // extension() gives the last part only, so "rain.clip.part" is caught here and not by the
        // test for clips. Files with other extensions are left alone.
        if (extension == PartExtension) {
            gone.push_back(file);
        } else if (extension == Extension &&
                   std::find(names.begin(), names.end(), file.stem().string()) == names.end()) {
            gone.push_back(file);
        }
    }
    for (const std::filesystem::path& file : gone) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

} // namespace Aeon::Audio
