/*
 * Drives the on-disk raster cache through real files in a temporary folder: small SVG pictures are
 * loaded at twice their size and compared pixel for pixel with what was drawn before. Most checks
 * go through the cache that ImageFiles holds, which the fixture sets and clears around each test;
 * the cap test turns that one off and fills cache objects of its own. Writes must be flushed
 * before the folder is listed, so the loading helper flushes after each load. Damage, edits and
 * leftovers are made by writing the files directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ImageFiles.h"
#include "engine/render/RasterCache.h"
#include "tests/support/engine/EngineTestRuntime.h"
#include "tests/support/engine/TempDirectory.h"

namespace Aeon {
namespace {

// The left half is filled and a half see-through circle sits in the right half, so a raster has
// opaque, blended and clear pixels. At 40 x 20 the rectangle is 20 x 20 and the circle has centre
// (30, 10) and radius 6, by integer division.
std::string Svg(int w, int h, const char* fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w / 2) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + fill + "\"/><circle cx=\"" + std::to_string(w * 3 / 4) + "\" cy=\"" + std::to_string(h / 2) +
           "\" r=\"" + std::to_string(h / 3) + "\" fill=\"#20a040\" fill-opacity=\"0.5\"/></svg>";
}

// Rasters kept between runs: read back as drawn, drawn again when the picture changed, never trusted when the kept
// file is damaged, and held under the folder's cap.
class RasterCacheTest : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it.
    Testing::TempDirectory folder;
    std::filesystem::path cache = folder.Path() / "rasters";
    std::filesystem::path picture = folder.Path() / "picture.svg";
    Testing::LogCapture logs;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        Write(picture, Svg(40, 20, "#ff0000"));
        ImageFiles::SetRasterCache(cache);
    }
    // Lets go of the cache before the members are destroyed, the temporary folder among them.
    void TearDown() override { ImageFiles::SetRasterCache({}); }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // The pixels of `file` (native size 40 x 20) drawn at twice its size, as 32-bit RGBA, with the cache's writes
    // finished.
    std::vector<uint32_t> Pixels(const std::filesystem::path& file, Vec2 native = {40, 20}) {
        SDL_Surface* s = ImageFiles::Load(file, native, 2);
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        std::vector<uint32_t> out(static_cast<size_t>(rgba->w) * rgba->h);
        // Copied row by row because a surface's pitch may be larger than its width times four
        // bytes.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * rgba->w], static_cast<char*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        EXPECT_EQ(rgba->w, static_cast<int>(native.x * 2));
        SDL_FreeSurface(rgba);
        // There is no cache to flush while Fresh has it turned off.
        if (RasterCache* kept = ImageFiles::KeptRasters()) kept->Flush();
        return out;
    }
    // Draws with the cache turned off, which gives a reference that no kept entry can influence,
    // then sets the same folder again for the rest of the test.
    std::vector<uint32_t> Fresh(const std::filesystem::path& file) {
        const std::filesystem::path keep = cache;
        ImageFiles::SetRasterCache({});
        auto pixels = Pixels(file);
        ImageFiles::SetRasterCache(keep);
        return pixels;
    }
    std::vector<std::filesystem::path> Kept() {
        std::vector<std::filesystem::path> out;
        // With an error code, a folder that does not exist yields an empty list instead of
        // throwing.
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(cache, ec))
            out.push_back(e.path());
        return out;
    }
};

TEST_F(RasterCacheTest, APictureIsKeptCompressedReadBackAndDrawnAgainWhenItsContentChanges) {
    const auto drawn = Pixels(picture);
    ASSERT_EQ(Kept().size(), 1u);
    // An 80 x 40 raster is 3200 pixels or 12800 bytes; the entry must stay under 4266, a third of
    // that.
    EXPECT_LT(std::filesystem::file_size(Kept()[0]), drawn.size() * 4 / 3) << "stored compressed";
    EXPECT_EQ(Pixels(picture), drawn) << "read back as it was drawn";
    ASSERT_EQ(Kept().size(), 1u);

    // The picture is edited to another colour of the same length, and its time put back: only the content tells.
    const auto time = std::filesystem::last_write_time(picture);
    Write(picture, Svg(40, 20, "#0000ff"));
    std::filesystem::last_write_time(picture, time);
    const auto edited = Pixels(picture);
    EXPECT_NE(edited, drawn);
    EXPECT_EQ(edited, Fresh(picture));
    EXPECT_EQ(Kept().size(), 1u) << "the new raster replaced the stale one";
    EXPECT_EQ(Pixels(picture), edited);
    // Replacing a stale entry is ordinary work and must not be logged as damage.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
}

TEST_F(RasterCacheTest, ADamagedEntryIsReportedDroppedAndDrawnAgain) {
    const auto drawn = Pixels(picture);
    ASSERT_EQ(Kept().size(), 1u);
    const std::filesystem::path entry = Kept()[0];
    // The undamaged bytes are read once, so each case below starts from a good entry and not from
    // the previous case's result.
    std::string good;
    {
        std::ifstream in(entry, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Damage {
        const char* name;
        std::function<std::string(std::string)> apply;
    };
    const Damage damages[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut inside its header", [](std::string s) { return s.substr(0, 20); }},
        {"cut inside its pixels", [](std::string s) { return s.substr(0, s.size() - 30); }},
        {"one pixel byte flipped",
         [](std::string s) {
             // Counted from the end to land in the pixel data; XOR with a nonzero value changes
             // the byte whatever it was.
             s[s.size() - 40] = static_cast<char>(s[s.size() - 40] ^ 0x5a);
             return s;
         }},
        {"not ours", [](std::string s) { return std::string(s.size(), 'x'); }},
        {"overlong", [](std::string s) { return s + "trailing"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        logs.Clear();
        Write(entry, d.apply(good));
        EXPECT_EQ(Pixels(picture), drawn);
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "is damaged")) << "the damage is reported";
        ASSERT_EQ(Kept().size(), 1u);
        // Cleared again so that the second load is judged alone: a warning now would mean the
        // damaged entry had stayed.
        logs.Clear();
        EXPECT_EQ(Pixels(picture), drawn) << "and the entry written again is good";
        EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
    }
}

TEST_F(RasterCacheTest, TheFolderIsTidiedAndHeldUnderItsCap) {
    ImageFiles::SetRasterCache({});
    // Leftovers: a write cut off by a stop, and an uncompressed raster of the older layout.
    std::filesystem::create_directories(cache);
    Write(cache / "0123456789abcdef.kept.part", std::string(100, 'p'));
    Write(cache / "0123456789abcdef.raster", std::string(5000, 'r'));

    // Each raster of these pictures is a few hundred bytes; the cap holds about four.
    std::vector<std::filesystem::path> pictures;
    for (int i = 0; i < 8; ++i) {
        pictures.push_back(folder.Path() / ("p" + std::to_string(i) + ".svg"));
        // The numbered comment makes each file's content different although only two colours are
        // used.
        Write(pictures.back(), Svg(40, 20, i % 2 ? "#ff0000" : "#00ff00") + "<!-- " + std::to_string(i) + " -->");
    }
    uint64_t one = 0;
    {
        // This cap is far above one entry, so nothing is removed while the size of a single entry
        // is measured.
        RasterCache probe(cache, 1 << 30);
        EXPECT_TRUE(Kept().empty()) << "the leftovers are gone";
        const std::string content = [&] {
            std::ifstream in(pictures[0], std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 40, 32, SDL_PIXELFORMAT_RGBA32);
        probe.Keep(pictures[0], content, *s);
        SDL_FreeSurface(s);
        probe.Flush();
        one = probe.KeptBytes();
        ASSERT_GT(one, 0u);
        // Emptied so that the capped cache below starts with nothing kept.
        std::filesystem::remove_all(cache);
    }
    // Four and a half entries: if one takes 200 bytes the cap is 900, so four fit and a fifth does
    // not.
    RasterCache small(cache, one * 9 / 2);
    for (const auto& p : pictures) {
        std::ifstream in(p, std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(in), {});
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 40, 32, SDL_PIXELFORMAT_RGBA32);
        small.Keep(p, content, *s);
        SDL_FreeSurface(s);
        small.Flush();
        // Apart in time, so that "read least recently" has an order on any file system.
        auto t = std::filesystem::file_time_type::clock::now() - std::chrono::hours(10) +
                 std::chrono::minutes(&p - &pictures[0]);
        // Picture i gets a time ten hours back plus i minutes. Times are only moved backwards, so
        // entries stamped in earlier rounds keep theirs and just the new one changes.
        for (const auto& e : Kept())
            if (std::filesystem::last_write_time(e) > t) std::filesystem::last_write_time(e, t);
    }
    EXPECT_LE(small.KeptBytes(), one * 9 / 2);
    uint64_t onDisk = 0;
    for (const auto& e : Kept())
        onDisk += std::filesystem::file_size(e);
    // The cache's own count must agree with the files, or the cap would be held against a wrong
    // total.
    EXPECT_EQ(onDisk, small.KeptBytes());
    EXPECT_GE(Kept().size(), 2u);
    EXPECT_LT(Kept().size(), pictures.size());
    // The newest picture survives; the first one written went.
    auto readBack = [&](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(in), {});
        SDL_Surface* s = small.Read(p, content, 80, 40);
        const bool found = s != nullptr;
        SDL_FreeSurface(s);
        return found;
    };
    EXPECT_TRUE(readBack(pictures.back()));
    EXPECT_FALSE(readBack(pictures.front()));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "read least recently removed"));
}

TEST_F(RasterCacheTest, TheLastFirstPictureIsDecodedAheadAndTakenOnlyWhenItStillMatches) {
    const std::filesystem::path edited = folder.Path() / "edited.svg", damaged = folder.Path() / "damaged.svg";
    Write(edited, Svg(40, 20, "#ffff00"));
    Write(damaged, Svg(40, 20, "#00ffff"));
    const auto pictureDrawn = Pixels(picture);
    Pixels(edited);
    const auto damagedDrawn = Pixels(damaged);
    // Ends the recording of what the first picture reads; the three loads above are on the list.
    ImageFiles::FirstPictureShown();
    ASSERT_EQ(Kept().size(), 4u) << "three entries and the list of what the first picture read";
    // Read after the first picture: not on the list.
    const std::filesystem::path later = folder.Path() / "later.svg";
    Write(later, Svg(40, 20, "#ff00ff"));
    Pixels(later);
    ImageFiles::SetRasterCache({});
    std::ifstream listed(cache / "first-picture.list");
    int names = 0;
    for (std::string line; std::getline(listed, line);)
        ++names;
    EXPECT_EQ(names, 3);

    // Before the next start: one picture edited, one entry damaged.
    Write(edited, Svg(40, 20, "#ff8000"));
    for (const auto& e : Kept()) {
        // The list file lies in the same folder and is not an entry.
        if (e.extension() != ".kept") continue;
        std::fstream f(e, std::ios::binary | std::ios::in | std::ios::out);
        std::string bytes((std::istreambuf_iterator<char>(f)), {});
        // An entry holds its picture's file name, which is how the right one is found here.
        if (bytes.find("damaged.svg") == std::string::npos) continue;
        f.seekp(static_cast<std::streamoff>(bytes.size() - 40));
        f.put(static_cast<char>(bytes[bytes.size() - 40] ^ 0x5a));
    }
    // Drawn without the cache, so the stale entry is still there for the prefetch to meet.
    const auto editedFresh = Fresh(edited);
    ImageFiles::SetRasterCache(cache);
    ImageFiles::PrefetchFirstPicture();
    EXPECT_EQ(Pixels(picture), pictureDrawn);
    EXPECT_EQ(Pixels(edited), editedFresh) << "the edited picture is drawn again";
    EXPECT_EQ(Pixels(damaged), damagedDrawn);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "is damaged")) << "the damage is reported as without the prefetch";
    ImageFiles::FirstPictureShown();
}

} // namespace
} // namespace Aeon
