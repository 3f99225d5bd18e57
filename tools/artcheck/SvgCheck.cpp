/*
 * Checks SVG text against fixed lists of elements and attributes, and separately rasterizes SVG
 * files through SDL_image into surfaces the caller owns. Lint walks the text tag by tag without
 * building a tree: it cuts out a tag, has ReadAttributes split it into name and value pairs, tests
 * those pairs and gathers the problems as strings, so one run can report several. An empty list
 * means the text passed. Load and LoadSized read the file themselves and do not call Lint, so a
 * caller who wants both kinds of check has to run both. Nothing is kept between calls except the
 * two lists.
 */
#include "SvgCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <set>

namespace Aeon::Tools {

// Defined here rather than in the header, which only forward-declares SDL_Surface and so stays
// free of SDL includes.
void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

namespace {

// Names are matched exactly, case included, so "lineargradient" or a prefixed "svg:rect" is
// refused. The set is built on the first call and shared by reference afterwards.
const std::set<std::string>& AllowedElements() {
    static const std::set<std::string> allowed = {
        "svg",  "defs",    "g",        "rect",           "circle",         "ellipse",
        "path", "polygon", "polyline", "linearGradient", "radialGradient", "stop"};
    return allowed;
}

// One list serves all elements: an attribute accepted here is accepted on any allowed tag, whether
// or not it means anything there. Presentation has to come as separate attributes, since "style"
// and "class" are absent.
const std::set<std::string>& AllowedAttributes() {
    static const std::set<std::string> allowed = {"xmlns",
                                                  "width",
                                                  "height",
                                                  "viewBox",
                                                  "x",
                                                  "y",
                                                  "rx",
                                                  "ry",
                                                  "cx",
                                                  "cy",
                                                  "r",
                                                  "fx",
                                                  "fy",
                                                  "x1",
                                                  "y1",
                                                  "x2",
                                                  "y2",
                                                  "d",
                                                  "points",
                                                  "fill",
                                                  "stroke",
                                                  "stroke-width",
                                                  "stroke-linejoin",
                                                  "stroke-linecap",
                                                  "opacity",
                                                  "fill-opacity",
                                                  "stroke-opacity",
                                                  "fill-rule",
                                                  "transform",
                                                  "id",
                                                  "offset",
                                                  "stop-color",
                                                  "stop-opacity",
                                                  "gradientUnits"};
    return allowed;
}

// Reads the attributes of one tag body ("rect x=\"1\" ..."); returns false on malformed text.
bool ReadAttributes(const std::string& tag, size_t from, std::vector<std::pair<std::string, std::string>>& out) {
    // For the tag text rect x="1"/ the scan starts at index 4, takes the name x at 5, the value
    // between the quotes at 7 and 9, and stops at the slash at 10.
    size_t i = from;
    while (i < tag.size()) {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        // The slash of a self-closing tag ends the list; a slash inside a quoted value never gets
        // here, because values are skipped whole.
        if (i >= tag.size() || tag[i] == '/') {
            break;
        }
        size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        std::string name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        // An attribute without a value, such as a bare "hidden", is malformed.
        if (i >= tag.size() || tag[i] != '=') {
            return false;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            return false;
        }
        // The value runs to the next quote of the same kind, so a double-quoted value may contain
        // single quotes. It is stored as written, with entities left undecoded.
        const char quote = tag[i++];
        size_t valueEnd = tag.find(quote, i);
        if (valueEnd == std::string::npos) {
            return false;
        }
        out.emplace_back(name, tag.substr(i, valueEnd - i));
        i = valueEnd + 1;
    }
    return true;
}

// Accepts 1 to 8192 with nothing after the digits: "64" passes, while "64px", "64.5" and "0" fail.
// An overflowing number is clamped by strtol to the limit of long and fails the upper bound. On
// failure out is left untouched.
bool PositiveInteger(const std::string& value, int& out) {
    char* end = nullptr;
    long v = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0' || v <= 0 || v > 8192) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace

std::vector<std::string> SvgCheck::Lint(const std::string& text, int& width, int& height) {
    std::vector<std::string> problems;
    // Zero stands for "not given yet" in the test after the loop, so both outputs are cleared
    // before any tag is read.
    width = 0;
    height = 0;
    bool sawRoot = false;
    bool sawViewBox = false;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        size_t end = text.find('>', pos);
        if (end == std::string::npos) {
            problems.push_back("unterminated tag");
            // Without a closing bracket there is no next tag to resume from, so the scan ends, but
            // the checks after the loop still run.
            break;
        }
        std::string tag = text.substr(pos + 1, end - pos - 1);
        // Moved on before any continue below; otherwise a skipped tag would be found again
        // forever.
        pos = end + 1;
        // Closing tags and the XML declaration carry nothing to check.
        if (tag.empty() || tag[0] == '/' || tag[0] == '?') {
            continue;
        }
        if (tag[0] == '!') {
            problems.push_back("comments, doctypes and CDATA are not allowed");
            continue;
        }
        size_t nameEnd = 0;
        // Stopping at a slash as well as at a space lets <g/> yield the name "g".
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/') {
            ++nameEnd;
        }
        const std::string element = tag.substr(0, nameEnd);
        if (!AllowedElements().count(element)) {
            problems.push_back("element <" + element + "> is not allowed");
            continue;
        }
        std::vector<std::pair<std::string, std::string>> attributes;
        // Skipping the tag here also skips the root handling below. A malformed <svg> tag
        // therefore adds the missing root, size and view box messages to its own.
        if (!ReadAttributes(tag, nameEnd, attributes)) {
            problems.push_back("malformed attributes in <" + element + ">");
            continue;
        }
        for (auto& [name, value] : attributes) {
            if (!AllowedAttributes().count(name)) {
                problems.push_back("attribute '" + name + "' of <" + element + "> is not allowed");
            }
            if (name == "d") {
                for (char c : value) {
                    // Only letters are tested, so digits, signs and separators pass. H, V, S and T
                    // are refused in either case, and so is the exponent in "1e-5". The break
                    // limits the report to the first bad letter of each path.
                    if (std::isalpha(static_cast<unsigned char>(c)) &&
                        std::string("MLCQAZmlcqaz").find(c) == std::string::npos) {
                        problems.push_back(std::string("path command '") + c + "' is not allowed");
                        break;
                    }
                }
            }
            // The rfind from position 0 is a prefix test for a gradient reference. A colour needs
            // all seven characters, so "#fff" and named colours such as "red" are reported.
            if ((name == "fill" || name == "stroke") && value.rfind("url(#", 0) != 0 && value != "none" &&
                !(value.size() == 7 && value[0] == '#')) {
                problems.push_back("paint '" + value + "' must be none, #rrggbb or a gradient");
            }
        }
        if (element == "svg") {
            // Closing tags are not tracked, so any second <svg> counts as nested, even after the
            // first has ended.
            if (sawRoot) {
                problems.push_back("nested <svg>");
            }
            sawRoot = true;
            for (auto& [name, value] : attributes) {
                // A rejected value leaves the output at 0, so width="0" on the root is reported
                // here and again as missing after the loop.
                if (name == "width" && !PositiveInteger(value, width)) {
                    problems.push_back("width must be a positive integer of pixels");
                }
                if (name == "height" && !PositiveInteger(value, height)) {
                    problems.push_back("height must be a positive integer of pixels");
                }
                if (name == "viewBox") {
                    sawViewBox = true;
                }
            }
        }
    }
    if (!sawRoot) {
        problems.push_back("no <svg> root");
    }
    if (width == 0 || height == 0) {
        problems.push_back("missing width or height");
    }
    if (!sawViewBox) {
        problems.push_back("missing viewBox");
    }
    return problems;
}

SurfacePtr SvgCheck::Load(const std::string& path, std::string& error) {
    SurfacePtr surface(IMG_Load(path.c_str()));
    if (!surface) {
        error = std::string("IMG_Load failed: ") + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the alpha test
    // below relies on. The conversion makes a new surface, and the loaded one is freed on return.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = std::string("conversion failed: ") + SDL_GetError();
        return nullptr;
    }
    // A file the parser half-understood rasterizes to nothing rather than failing: treat blank as broken.
    bool anyInk = false;
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h && !anyInk; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond four bytes per
        // pixel.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Byte 3 of each pixel is alpha. One pixel that is not fully transparent is enough,
            // whatever its colour, and ends both loops.
            if (row[x * 4 + 3] != 0) {
                anyInk = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba.get());
    if (!anyInk) {
        error = "rasterized to a blank image";
        return nullptr;
    }
    return rgba;
}

// Returns null both when the file cannot be opened and when it cannot be rasterized, without a
// message, and does not look for a blank result as Load does.
SurfacePtr SvgCheck::LoadSized(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    // The sized loader leaves the stream open, so it is closed here whether or not a surface came
    // back.
    SDL_RWclose(rw);
    return surface;
}

} // namespace Aeon::Tools
