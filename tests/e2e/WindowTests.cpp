// The window on a virtual display: its renderer driven directly, and the program played in it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/SdlWindowRenderer.h"
#include "tests/e2e/ProgramRun.h"

namespace Aeon::Testing {
namespace {

namespace fs = std::filesystem;

// One virtual display for the whole suite; each test opens its own window on it.
class WindowRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display = std::make_unique<VirtualDisplay>("1024x1400x24");
        if (!display->Display().empty()) setenv("DISPLAY", display->Display().c_str(), 1);
    }
    static void TearDownTestSuite() { display.reset(); }
    void SetUp() override {
        if (!display->Installed()) GTEST_SKIP() << "no Xvfb to open a window on (scripts/setup.sh installs it)";
        ASSERT_FALSE(display->Display().empty()) << "Xvfb is installed but its server did not come up";
        ASSERT_EQ(SDL_Init(0), 0);
        std::ofstream(folder.Path() / "blue.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#0000ff"/></svg>)";
        std::string error;
        window = SdlWindowRenderer::Open(folder.Path(), {"test", 720, 1280}, error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override { window.reset(); }

    // The window's pixel at (x, y), as 0xRRGGBB.
    uint32_t Pixel(int x, int y) {
        SDL_Renderer* r = SDL_GetRenderer(window->Window());
        uint32_t p = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGB888, &p, 4), 0) << SDL_GetError();
        return p & 0xffffff;
    }
    // One frame: a red rectangle at x, then the given texture (if any) at its own size. Whether it was shown.
    bool Frame(float x, const Texture* texture = nullptr, RectF textureAt = {}) {
        window->BeginFrame(Color{0, 1, 0, 1});
        Quad q;
        q.dest = {x, 100, 200, 100};
        q.color = Color{1, 0, 0, 1};
        window->DrawQuad(q);
        if (texture) {
            Quad t;
            t.texture = texture;
            t.dest = textureAt;
            window->DrawQuad(t);
        }
        window->EndFrame();
        return window->LastFrameShown();
    }

    static inline std::unique_ptr<VirtualDisplay> display;
    TempDirectory folder;
    std::unique_ptr<SdlWindowRenderer> window;
};

TEST_F(WindowRendererTest, AFrameIsShownOnlyWhenItDiffersFromTheOneOnTheScreen) {
    EXPECT_FALSE(window->VSync()) << "software drawing keeps no pace of its own, the frame loop does";
    EXPECT_TRUE(Frame(10));
    EXPECT_FALSE(Frame(10));
    EXPECT_EQ(window->Stats().quads, 1) << "a frame not shown still counts what it drew";
    EXPECT_TRUE(Frame(11)) << "moved";
    EXPECT_FALSE(Frame(11));
    window->Invalidate();
    EXPECT_TRUE(Frame(11)) << "the window's pixels were lost";

    // Text replaced by text of the same size, made where the old one was freed: a new picture all the same.
    TextStyle style;
    style.pixelSize = 40;
    auto text = window->RenderText("12", style);
    ASSERT_TRUE(text);
    const RectF at{300, 400, static_cast<float>(text->PixelWidth()), static_cast<float>(text->PixelHeight())};
    EXPECT_TRUE(Frame(11, text.get(), at));
    EXPECT_FALSE(Frame(11, text.get(), at));
    text.reset();
    text = window->RenderText("13", style);
    EXPECT_TRUE(Frame(11, text.get(), at));
    EXPECT_EQ(window->FramesShown(), 5);
}

TEST_F(WindowRendererTest, TheScreenKeepsTheLastFrameShownAndARasterWithinAPixelIsDrawnAtItsOwnSize) {
    auto blue = window->GetTexture("blue.svg");
    window->EnsureRaster(*blue, 2);
    ASSERT_EQ(blue->PixelWidth(), 80);
    // Drawn a pixel wider than its raster: drawn at the raster's own 80 pixels.
    const RectF at{400, 600, 81, 40};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Frame(10, blue.get(), at), i == 0);
        EXPECT_EQ(Pixel(700, 1200), 0x00ff00u) << "the background";
        EXPECT_EQ(Pixel(100, 150), 0xff0000u) << "the rectangle";
        EXPECT_EQ(Pixel(401, 620), 0x0000ffu) << "the picture";
        EXPECT_EQ(Pixel(479, 620), 0x0000ffu);
        EXPECT_EQ(Pixel(480, 620), 0x00ff00u) << "not stretched over the 81st pixel";
    }
    // A text released while its frame is drawn stays until the frame is on the screen.
    TextStyle style;
    auto text = window->RenderText("gone", style);
    window->BeginFrame(Color{0, 1, 0, 1});
    Quad q;
    q.texture = text.get();
    q.dest = {0, 0, static_cast<float>(text->PixelWidth()), static_cast<float>(text->PixelHeight())};
    window->DrawQuad(q);
    text.reset();
    window->EndFrame();
    EXPECT_TRUE(window->LastFrameShown());
}

// "Window frames: N in T s, M of them shown ..." of a run's log.
struct FrameCounts {
    long frames = -1, shown = -1;
    double seconds = 0;
};
FrameCounts Counts(const std::string& log) {
    FrameCounts c;
    const auto at = log.find("Window frames: ");
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at, "Window frames: %ld in %lf s, %ld of them shown", &c.frames, &c.seconds,
                    &c.shown);
    return c;
}

TEST(WindowMode, OpensWithoutAPausePacesItsFramesDrawsAStillScreenOnceAndKeepsItsRastersSmall) {
    VirtualDisplay display;
    if (!display.Installed()) GTEST_SKIP() << "no Xvfb to open a window on (scripts/setup.sh installs it)";
    ASSERT_FALSE(display.Display().empty()) << "Xvfb is installed but its server did not come up";
    ScratchFolder folder;
    const fs::path data = folder.Path() / "data";
    // SDL's video opens the desktop's message bus and leaves it to the process's end; under a leak checker that is
    // the library's, not the game's.
    const fs::path busLeak = folder.Path() / "bus.supp";
    std::ofstream(busLeak) << "leak:libdbus-1.so\n";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const fs::path output = folder.Path() / ("run" + std::to_string(run) + ".out");
        RunningProgram game(
            {"--seconds", "3", "--data-dir", data.string()}, output,
            {"DISPLAY=" + display.Display(), "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=suppressions=" + busLeak.string()});
        ASSERT_TRUE(game.Started());
        ASSERT_EQ(game.Wait(), 0) << ReadFile(output);
        const std::string log = ReadFile(data / "aeonfold.log");
        EXPECT_NE(log.find("drawing with software because the display offers no direct rendering"), std::string::npos)
            << log;
        EXPECT_EQ(log.find("Window hidden"), std::string::npos) << "opening the window is no pause: " << log;
        EXPECT_EQ(log.find("is damaged"), std::string::npos) << log;
        const FrameCounts c = Counts(log);
        ASSERT_GT(c.frames, 0) << log;
        EXPECT_LE(c.frames / c.seconds, 63) << "frames come on the 60-a-second grid, not as fast as they can";
        // The first start waits behind the privacy notice: once it has popped in, nothing moves.
        EXPECT_GE(c.shown, 2);
        EXPECT_LT(c.shown, c.frames * 3 / 4) << log;
        fs::remove(data / "aeonfold.log");
    }
    uint64_t bytes = 0;
    int entries = 0;
    for (const auto& e : fs::directory_iterator(data / "cache" / "rasters")) {
        bytes += fs::file_size(e.path());
        entries += e.path().extension() == ".kept";
    }
    EXPECT_GT(entries, 10);
    EXPECT_LT(bytes, 8u << 20) << "kept compressed";
}

// A window with a sound device makes its music and sounds on a worker once its first picture is up, keeps them in
// the data folder, and the next start reads them back.
TEST(WindowMode, TheFirstPictureNeverWaitsForTheSoundsAndASecondStartReadsThemBack) {
    VirtualDisplay display;
    if (!display.Installed()) GTEST_SKIP() << "no Xvfb to open a window on (scripts/setup.sh installs it)";
    ASSERT_FALSE(display.Display().empty()) << "Xvfb is installed but its server did not come up";
    ScratchFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path busLeak = folder.Path() / "bus.supp";
    std::ofstream(busLeak) << "leak:libdbus-1.so\n";
    auto play = [&](const char* seconds, int run) {
        const fs::path output = folder.Path() / ("run" + std::to_string(run) + ".out");
        RunningProgram game(
            {"--seconds", seconds, "--data-dir", data.string()}, output,
            {"DISPLAY=" + display.Display(), "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=suppressions=" + busLeak.string()});
        EXPECT_TRUE(game.Started());
        EXPECT_EQ(game.Wait(), 0) << ReadFile(output);
        const std::string log = ReadFile(data / "aeonfold.log");
        fs::remove(data / "aeonfold.log");
        return log;
    };
    // Long enough for a sanitizer build to make every clip.
    const std::string first = play("12", 1);
    ASSERT_NE(first.find("Audio opened"), std::string::npos) << first;
    const auto shown = first.find("First game picture shown");
    const auto made = first.find("Sounds ready: 0 read back, 15 made in ");
    ASSERT_NE(shown, std::string::npos) << first;
    ASSERT_NE(made, std::string::npos) << first;
    EXPECT_LT(shown, made) << "the sounds are made after the first picture: " << first;
    int kept = 0;
    for (const auto& e : fs::directory_iterator(data / "cache" / "sounds"))
        kept += e.path().extension() == ".clip";
    EXPECT_EQ(kept, 15);

    const std::string second = play("1", 2);
    EXPECT_NE(second.find("Sounds read from " + (data / "cache" / "sounds").string() + ": 15 in "), std::string::npos)
        << second;
    EXPECT_EQ(second.find(" made in "), std::string::npos) << "nothing made again: " << second;
    EXPECT_EQ(second.find("is damaged"), std::string::npos) << second;
}

} // namespace
} // namespace Aeon::Testing
