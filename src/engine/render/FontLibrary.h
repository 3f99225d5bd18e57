#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace Aeon {

// The two faces the game writes with (DejaVu Sans and DejaVu Sans Bold, which cover Latin and Cyrillic), opened once
// per pixel size and outline width. Holds the font library open while it lives.
class FontLibrary {
public:
    static constexpr const char* DefaultFontsDir = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(std::filesystem::path fontsDir = DefaultFontsDir);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    bool Ready() const { return _ready; }
    // Null (with one ERROR in the log per face) when the font file cannot be opened.
    TTF_Font* Get(bool bold, int pixelSize, int outline = 0);
    // Whether the face has a glyph for every character of the text (so nothing is drawn as a missing-glyph box).
    bool ProvidesAll(bool bold, std::string_view utf8);

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    std::filesystem::path _dir;
    bool _ready = false;
    bool _reported[2] = {false, false};
    // Each face's file, read once: every size opens from memory instead of reading and seeking through the file
    // again. Declared before the fonts, which read from it until they close.
    std::string _faces[2];
    std::map<std::tuple<bool, int, int>, std::unique_ptr<TTF_Font, FontCloser>> _fonts;
};

// Decodes one UTF-8 character at `at`, moving `at` past it; U+FFFD for a malformed sequence.
char32_t NextCodepoint(std::string_view text, size_t& at);

} // namespace Aeon
