/*
 * Finds the size of image files cheaply and decodes them into SDL surfaces. ReadSize picks a
 * reader by extension: SVG and PNG sizes come from the start of the file, while other formats are
 * decoded in full. Load hands bitmaps to SDL_image and rasterizes SVGs at the requested scale,
 * asking the raster cache first and giving it each new raster. The cache is shared state, built on
 * first use from the folder given to SetRasterCache, so that folder must be set before pictures
 * are loaded.
 */
#include "engine/render/ImageFiles.h"

#include "engine/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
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
        // The name must start the tag or follow white space, so a search for "width" does not stop
        // at "stroke-width".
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
                // Without a closing quote the search moves on to the next occurrence of the name.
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
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(v > 0) || !std::isfinite(v)) return 0;
    return unit.empty() || unit == "px" ? v : 0;
}

bool ReadSvgSize(const std::filesystem::path& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // The opening tag has to end within these first 8192 bytes; otherwise the size counts as
    // unreadable.
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return false;
    const std::string tag = head.substr(open, close - open);
    float w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
    // One unusable side discards both, so width and height come from the same source: width="100%"
    // height="50" with viewBox "0 0 200 80" gives 200 by 80.
    if (w <= 0 || h <= 0) {
        const std::string box = Attribute(tag, "viewBox");
        float v[4] = {0, 0, 0, 0};
        const char* p = box.c_str();
        for (float& x : v) {
            char* end = nullptr;
            x = std::strtof(p, &end);
            // No number here leaves the remaining values at 0, so a viewBox that is absent or too
            // short is refused below.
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
    // A PNG begins with an 8-byte signature, then the IHDR chunk: length at 8, type at 12, width
    // at 16 and height at 20, which makes 24 bytes enough.
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!std::equal(signature, signature + 8, b) || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return false;
    // PNG integers are big-endian: 00 00 01 2C reads as 256 + 44 = 300.
    auto be = [&](int at) {
        return static_cast<float>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                  uint32_t(b[at + 3]));
    };
    size = {be(16), be(20)};
    return size.x > 0 && size.y > 0;
}

struct KeptState {
    std::filesystem::path folder;
    std::unique_ptr<RasterCache> cache;
};

// A function-local static, so the state exists from its first use whatever the order of static
// initialization.
KeptState& Kept() {
    static KeptState state;
    return state;
}

// Made when the first picture is drawn: a run that draws nothing (headless) neither tidies the folder nor starts
// the writer.
RasterCache* Cache() {
    KeptState& k = Kept();
    if (!k.cache && !k.folder.empty()) k.cache = std::make_unique<RasterCache>(k.folder);
    return k.cache.get();
}

bool ReadAll(const std::filesystem::path& file, std::string& out) {
    // Opened at the end, so the first tellg is the file's length; the read then starts again from
    // 0.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), size));
}

} // namespace

void SetRasterCache(const std::filesystem::path& folder) {
    // The old cache finishes its writes before a new one tidies the folder.
    Kept().cache.reset();
    Kept().folder = folder;
}

RasterCache* KeptRasters() {
    return Cache();
}

void PrefetchFirstPicture() {
    if (RasterCache* cache = Cache()) cache->PrefetchFirstPicture();
}

void FirstPictureShown() {
    if (RasterCache* cache = Cache()) cache->FirstPictureShown();
}

bool IsVector(const std::filesystem::path& file) {
    return Lower(file.extension().string()) == ".svg";
}

bool ReadSize(const std::filesystem::path& file, Vec2& size) {
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing.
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
    // Rounded to whole pixels and kept at 1 or more, so a tiny scale still gives a picture: 25
    // wide at 1.5 is 37.5, rounded to 38.
    const int w = std::max(1, static_cast<int>(std::lround(nativeSize.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(nativeSize.y * scale)));
    // The picture is read once: its bytes both stamp the kept raster and feed the rasterizer.
    std::string content;
    if (!ReadAll(file, content)) {
        SDL_SetError("cannot read %s", file.string().c_str());
        return nullptr;
    }
    RasterCache* cache = Cache();
    if (cache) {
        // The lookup takes the bytes and the pixel size as well as the path, and a hit skips
        // rasterizing.
        if (SDL_Surface* kept = cache->Read(file, content, w, h)) return kept;
    }
    // The stream reads straight from `content`, which must stay alive and unchanged until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // The sized SVG loader leaves its stream open, so it is closed here whether or not rasterizing
    // worked.
    SDL_RWclose(rw);
    // The cache gets the surface by reference; it is still returned, and the caller frees it.
    if (s && cache) cache->Keep(file, content, *s);
    return s;
}

} // namespace Aeon::ImageFiles
