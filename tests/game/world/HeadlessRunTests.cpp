// A headless run skips the drawing nobody looks at (visibility and layout only every sixth frame, nothing drawn),
// and must stay the same game: from the late game, it saves the very record that a run drawing every frame saves.
#include <gtest/gtest.h>

#include <string>

#include "game/managers/MSave.h"
#include "tests/support/LateGame.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace {

using Aeon::Testing::LateGameRecord;
using Aeon::Testing::TestRuntime;
using Aeon::Testing::TestScreen;
using Tessel::Aeonfold::Managers::MSave;

struct Presentation {
    const char* name;
    bool drawing;
    int undrawnInterval;
};

// Plays the late game for `seconds` under a presentation and returns the record saved on quitting.
std::string PlayLateGame(const Presentation& how, double seconds) {
    TestRuntime rt;
    rt.Fakes().store.Set(MSave::GameDataKey, LateGameRecord());
    rt.LoadScene("Bootstrap");
    TestScreen screen(rt);
    screen.Render().SetDrawing(how.drawing);
    screen.Render().SetUndrawnInterval(how.undrawnInterval);
    rt.Step(seconds);
    rt.Engine().Quit();
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0) << how.name;
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Exception), 0) << how.name;
    return rt.Fakes().store.Get(MSave::GameDataKey).value_or("<nothing saved>");
}

TEST(HeadlessRun, SavesTheSameRecordAsARunThatDrawsEveryFrame) {
    const std::string drawn = PlayLateGame({"drawing every frame", true, 1}, 180);
    ASSERT_NE(drawn, LateGameRecord()) << "three minutes of the late game change the record";
    for (const Presentation& how :
         {Presentation{"headless shell", false, 6}, Presentation{"undrawn, every frame", false, 1}}) {
        SCOPED_TRACE(how.name);
        EXPECT_EQ(PlayLateGame(how, 180), drawn);
    }
}

} // namespace
