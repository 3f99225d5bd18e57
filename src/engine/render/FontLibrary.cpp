/*
 * Opens the two font faces on demand and decodes the UTF-8 text checked against them. Get reads a
 * face's file into memory once, opens each size and outline from those bytes, and keeps the opened
 * font for later calls. ProvidesAll walks a text with NextCodepoint and asks the font for each
 * glyph. Returned fonts belong to the library and die with it.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace Aeon {

void FontLibrary::FontCloser::operator()(TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
}

FontLibrary::FontLibrary(std::filesystem::path fontsDir) : _dir(std::move(fontsDir)) {
    // TTF_Init counts its callers, so several libraries (a window and an offscreen renderer) can live together.
    _ready = TTF_Init() == 0;
    if (!_ready) Log::Error(std::string("The font library cannot start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit shuts the library down, and while the face bytes they read
    // from still exist.
    _fonts.clear();
    if (_ready) TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int outline) {
    if (!_ready) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_tuple(bold, pixelSize, outline);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    const std::filesystem::path file = _dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    std::string& face = _faces[bold ? 1 : 0];
    if (face.empty()) {
        std::ifstream in(file, std::ios::binary);
        face.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream points into the face's bytes without copying them, so that string must not change
    // while a font is open.
    SDL_RWops* rw = face.empty() ? nullptr : SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
    // The 1 hands the stream to SDL_ttf, which closes it along with the font.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : TTF_OpenFont(file.string().c_str(), pixelSize);
    // A failure is not cached: the next call tries again, but the log hears of it once per face.
    if (!font) {
        if (!_reported[bold ? 1 : 0]) {
            _reported[bold ? 1 : 0] = true;
            Log::Error("Cannot open the font " + file.string() + ": " + TTF_GetError() + "; text is not drawn");
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    _fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

bool FontLibrary::ProvidesAll(bool bold, std::string_view utf8) {
    TTF_Font* font = Get(bold, 16);
    if (!font) return false;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = NextCodepoint(utf8, at);
        // Layout characters need no glyph.
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
    }
    return true;
}

char32_t NextCodepoint(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    // The lead byte's high bits give the number of continuation bytes: 0xD0 >> 5 is 6, so one
    // follows.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xe ? 2 : (b0 >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) {
        ++at;
        return U'\uFFFD';
    }
    char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1f) : extra == 2 ? (b0 & 0x0f) : (b0 & 0x07);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + static_cast<size_t>(i));
        if ((b >> 6) != 0x2) {
            // Stops at the byte that broke the sequence, so it is decoded afresh as a possible
            // lead byte.
            at += static_cast<size_t>(i);
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: D0 96 gives 0x10, then (0x10 << 6) | 0x16 =
        // U+0416.
        c = (c << 6) | (b & 0x3f);
    }
    at += static_cast<size_t>(extra) + 1;
    return c;
}

} // namespace Aeon
