#include "engine/render/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace Aeon::ImageFiles {
namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of attribute `name` inside the opening tag `tag`, or "".
std::string Attribute(const std::string& tag, const std::string& name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        const bool boundary = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const size_t end = tag.find(quote, p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
        }
        at += name.size();
    }
    return {};
}

// A length in user units ("180", "180px"); 0 for percentages and physical units, which we leave to the viewBox.
float Length(const std::string& value) {
    if (value.empty()) return 0;
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    std::string unit(end ? end : "");
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
    if (!(v > 0) || !std::isfinite(v)) return 0;
    return unit.empty() || unit == "px" ? v : 0;
}

bool ReadSvgSize(const std::filesystem::path& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return false;
    const std::string tag = head.substr(open, close - open);
    float w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
    if (w <= 0 || h <= 0) {
        const std::string box = Attribute(tag, "viewBox");
        float v[4] = {0, 0, 0, 0};
        const char* p = box.c_str();
        for (float& x : v) {
            char* end = nullptr;
            x = std::strtof(p, &end);
            if (end == p) break;
            p = end;
            while (*p == ',' || std::isspace(static_cast<unsigned char>(*p)))
                ++p;
        }
        w = v[2];
        h = v[3];
    }
    if (!(w > 0) || !(h > 0)) return false;
    size = {w, h};
    return true;
}

bool ReadPngSize(const std::filesystem::path& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!std::equal(signature, signature + 8, b) || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return false;
    auto be = [&](int at) {
        return static_cast<float>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                  uint32_t(b[at + 3]));
    };
    size = {be(16), be(20)};
    return size.x > 0 && size.y > 0;
}

std::filesystem::path& CacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

// What a kept raster starts with: enough to tell that it is the one wanted and whole.
struct RasterHeader {
    char magic[8] = {'A', 'E', 'R', 'A', 'S', 'T', '0', '1'};
    uint64_t sourceSize = 0;
    int64_t sourceTime = 0;
    uint32_t width = 0, height = 0, format = 0, pathLength = 0;
};

struct RasterKey {
    std::string source; // the picture's absolute path
    uint64_t size = 0;
    int64_t time = 0;
    int width = 0, height = 0;
    std::filesystem::path file; // where it is kept
};

bool MakeKey(const std::filesystem::path& picture, int w, int h, RasterKey& key) {
    if (CacheFolder().empty()) return false;
    std::error_code ec;
    key.source = std::filesystem::absolute(picture, ec).lexically_normal().string();
    if (ec) return false;
    key.size = std::filesystem::file_size(picture, ec);
    if (ec) return false;
    const auto time = std::filesystem::last_write_time(picture, ec);
    if (ec) return false;
    key.time = static_cast<int64_t>(time.time_since_epoch().count());
    key.width = w;
    key.height = h;
    // FNV-1a over everything the raster depends on; the header inside is checked as well.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    mix(key.source.data(), key.source.size());
    mix(&key.size, sizeof key.size);
    mix(&key.time, sizeof key.time);
    mix(&w, sizeof w);
    mix(&h, sizeof h);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(hash));
    key.file = CacheFolder() / name;
    return true;
}

SDL_Surface* ReadKept(const RasterKey& key) {
    std::ifstream in(key.file, std::ios::binary);
    if (!in) return nullptr;
    RasterHeader h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    if (std::memcmp(h.magic, RasterHeader{}.magic, sizeof h.magic) != 0 || h.sourceSize != key.size ||
        h.sourceTime != key.time || h.width != static_cast<uint32_t>(key.width) ||
        h.height != static_cast<uint32_t>(key.height) || h.pathLength != key.source.size())
        return nullptr;
    std::string path(h.pathLength, '\0');
    if (!in.read(path.data(), static_cast<std::streamsize>(path.size())) || path != key.source) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, h.format);
    if (!s) return nullptr;
    const size_t row = static_cast<size_t>(key.width) * 4;
    bool ok = SDL_LockSurface(s) == 0;
    for (int y = 0; ok && y < key.height; ++y)
        ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                                       static_cast<std::streamsize>(row)));
    SDL_UnlockSurface(s);
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void Keep(const RasterKey& key, SDL_Surface* surface) {
    SDL_Surface* s = surface;
    SDL_Surface* converted = nullptr;
    if (surface->format->BytesPerPixel != 4) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return;
        s = converted;
    }
    std::error_code ec;
    std::filesystem::create_directories(CacheFolder(), ec);
    // Written aside and renamed into place: a run stopped halfway leaves no half raster to be read back.
    const std::filesystem::path part = key.file.string() + ".part";
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        RasterHeader h;
        h.sourceSize = key.size;
        h.sourceTime = key.time;
        h.width = static_cast<uint32_t>(s->w);
        h.height = static_cast<uint32_t>(s->h);
        h.format = s->format->format;
        h.pathLength = static_cast<uint32_t>(key.source.size());
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(key.source.data(), static_cast<std::streamsize>(key.source.size()));
        if (SDL_LockSurface(s) == 0) {
            for (int y = 0; y < s->h; ++y)
                out.write(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                          static_cast<std::streamsize>(static_cast<size_t>(s->w) * 4));
            SDL_UnlockSurface(s);
            ok = static_cast<bool>(out);
        }
    }
    if (ok) std::filesystem::rename(part, key.file, ec);
    if (!ok || ec) std::filesystem::remove(part, ec);
    if (converted) SDL_FreeSurface(converted);
}

} // namespace

void SetRasterCache(const std::filesystem::path& folder) {
    CacheFolder() = folder;
}

bool IsVector(const std::filesystem::path& file) {
    return Lower(file.extension().string()) == ".svg";
}

bool ReadSize(const std::filesystem::path& file, Vec2& size) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const std::string ext = Lower(file.extension().string());
    if (ext == ".svg") return ReadSvgSize(file, size);
    if (ext == ".png") return ReadPngSize(file, size);
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return false;
    size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return true;
}

SDL_Surface* Load(const std::filesystem::path& file, Vec2 nativeSize, float scale) {
    if (!IsVector(file)) return IMG_Load(file.string().c_str());
    const int w = std::max(1, static_cast<int>(std::lround(nativeSize.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(nativeSize.y * scale)));
    RasterKey key;
    const bool keeping = MakeKey(file, w, h, key);
    if (keeping) {
        if (SDL_Surface* kept = ReadKept(key)) return kept;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (s && keeping) Keep(key, s);
    return s;
}

} // namespace Aeon::ImageFiles
