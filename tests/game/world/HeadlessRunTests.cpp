// A headless run skips the drawing nobody looks at (visibility and layout only every sixth frame, and then only
// for what someone hears; nothing drawn or posed), and must stay the same game: from the late game, with the
// player scrolling the world, it saves the very record that a run drawing every frame saves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/managers/CCamera.h"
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
    // The camera flies down to the cave people and back up to the newest civilization, so that figures come into
    // its view and leave it: what a run that draws nothing judges less often, or by the pose a figure last showed.
    rt.Step(30);
    const auto camera = Tessel::Aeonfold::App::Managers.Resolve<Tessel::Aeonfold::CCamera>();
    const float before = camera && camera->Camera ? camera->Camera->GetTransform().Position().y : 0;
    if (camera) camera->ScrollToClosestForUnlockCiv.Execute(1);
    rt.Step(40);
    EXPECT_TRUE(camera && camera->Camera && camera->Camera->GetTransform().Position().y < before - 10)
        << how.name << ": the camera went down the world";
    if (camera) camera->ScrollToClosestForUnlockCiv.Execute(0);
    rt.Step(seconds - 70);
    rt.Engine().Quit();
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Error), 0) << how.name;
    EXPECT_EQ(rt.Logs().Count(Aeon::LogLevel::Exception), 0) << how.name;
    return rt.Fakes().store.Get(MSave::GameDataKey).value_or("<nothing saved>");
}

TEST(HeadlessRun, SavesTheSameRecordAsARunThatDrawsEveryFrame) {
    const std::string drawn = PlayLateGame({"drawing every frame", true, 1}, 180);
    ASSERT_NE(drawn, LateGameRecord()) << "three minutes of the late game change the record";
    for (const Presentation& how :
         {Presentation{"headless shell", false, 6}, Presentation{"undrawn, every frame", false, 1},
          Presentation{"the bot's pace", false, 8}}) {
        SCOPED_TRACE(how.name);
        EXPECT_EQ(PlayLateGame(how, 180), drawn);
    }
}

// Wherever the camera rests, the houses and buildings of the civilization in view keep their buttons out: the
// many humans walking in and out of sight must not hold back the judging of the civilization itself, drawn or not.
TEST(HeadlessRun, TheCivilizationInViewKeepsItsButtonsOutWhileItsHumansComeAndGo) {
    for (const Presentation& how :
         {Presentation{"drawing every frame", true, 1}, Presentation{"the bot's pace", false, 8}}) {
        SCOPED_TRACE(how.name);
        TestRuntime rt;
        rt.Fakes().store.Set(MSave::GameDataKey, LateGameRecord());
        rt.LoadScene("Bootstrap");
        TestScreen screen(rt);
        screen.Render().SetDrawing(how.drawing);
        screen.Render().SetUndrawnInterval(how.undrawnInterval);
        rt.Step(3);
        const auto camera = Tessel::Aeonfold::App::Managers.Resolve<Tessel::Aeonfold::CCamera>();
        ASSERT_NE(camera, nullptr);
        int order = 0;
        for (const auto civ : Tessel::Aeonfold::AllCivilizations) {
            ++order;
            const std::string root = "World/" + std::string(Tessel::Aeonfold::NameOf(civ));
            camera->ScrollToClosestForUnlockCiv.Execute(order);
            rt.Step(2);
            int hidden = 0;
            for (int look = 0; look < 40; ++look) {
                rt.Step(0.25);
                for (const char* place : {"Houses/Left", "Houses/Center", "Houses/Right", "Buildings/Bottom",
                                          "Buildings/Center", "Buildings/Upper"}) {
                    Aeon::SceneObject* button =
                        rt.Engine().ActiveScene()->Find(root + "/" + place + "/Interface/Button");
                    ASSERT_NE(button, nullptr) << root << "/" << place;
                    hidden += !button->ActiveInHierarchy();
                }
            }
            EXPECT_EQ(hidden, 0) << root << ": buttons out of sight while the civilization is in view";
        }
    }
}

} // namespace
