/*
 * Tests skeletal animation from JSON to pose: SkeletonData::Parse builds shared data, a
 * SkeletonAnimation component plays it on numbered tracks, and the tests read the resulting list
 * of part poses. The fixture's runtime advances time in frames of 1/60 s, so expected moments can
 * be written as frame counts. Changes to skin, flip or tint are read back without running a frame,
 * while tests that reset to the setup pose or clear tracks call ApplyNow first. Further tests
 * cover parse errors and the skeleton files in the resources folder, and skip when those files are
 * not there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace {

using namespace Aeon::Skeletal;
using Aeon::LogLevel;

// A small building: one body, a flag from the second stage on, a banner in a skin of its own. 100 pixels a unit.
const char* const HutJson = R"({
  "name": "hut", "kind": "building", "pixelsPerUnit": 100, "defaultSkin": "skins_upgrade_1",
  "bounds": [-100, 0, 100, 200],
  "skins": {
    "skins_upgrade_1": [
      { "part": "body", "sprite": "Art/hut_1.svg", "width": 200, "height": 200, "x": 0, "y": 0,
        "pivotX": 0.5, "pivotY": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "order": 10 } ],
    "skins_upgrade_2": [
      { "part": "flag", "sprite": "Art/flag.svg", "width": 40, "height": 30, "x": -50, "y": 150, "order": 20 },
      { "part": "body", "sprite": "Art/hut_2.svg", "width": 200, "height": 200, "x": 0, "y": 0, "order": 10 } ],
    "banner": [ { "part": "banner", "sprite": "Art/banner.svg", "x": 50, "y": 100, "rotation": 10, "order": 5 } ]
  },
  "animations": {
    "upgrade": { "duration": 0.5, "loop": false,
                 "tracks": { "body": [ { "time": 0, "scaleY": 0.5 }, { "time": 0.5, "scaleY": 1 } ] } },
    "idle": { "duration": 0.25, "loop": true,
              "tracks": { "body": [ { "time": 0, "x": 0 }, { "time": 0.25, "x": 20 } ],
                          "flag": [ { "time": 0, "rotation": 0 }, { "time": 0.25, "rotation": 10 } ] } },
    "blink": { "duration": 1,
               "tracks": { "body": [ { "time": 0, "alpha": 1, "curve": "step" }, { "time": 0.5, "alpha": 0 },
                                     { "time": 1, "alpha": 0 } ] } },
    "sway": { "duration": 1,
              "tracks": { "banner": [ { "time": 0, "rotation": 0, "y": 0, "curve": "smooth" },
                                      { "time": 1, "rotation": 90, "y": 50 } ] } }
  }
})";

// Parses afresh on each call. A failed parse is recorded with its message, but EXPECT does not
// stop the test, so the caller then receives null.
std::shared_ptr<const SkeletonData> Hut() {
    std::string error;
    auto data = SkeletonData::Parse(nlohmann::json::parse(HutJson), "Skeletons/hut.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

class SkeletonTest : public ::testing::Test {
protected:
    // Must stay above scene: members are initialised in order of declaration, and scene is created
    // through rt.
    Aeon::Testing::EngineTestRuntime rt;
    Aeon::Scene& scene = rt.NewScene();

    SkeletonAnimation& Make(const std::string& name = "hut") {
        auto& s = scene.CreateRoot(name).AddComponent<SkeletonAnimation>();
        s.SetSkeletonData(Hut());
        return s;
    }
    // Returns the first part that shows the given sprite, or null if none does. The pointer leads
    // into the component's own pose list, so look the part up again after anything that may
    // rebuild the pose.
    static const PartPose* Find(const SkeletonAnimation& s, std::string_view sprite) {
        for (auto& p : s.Pose()) {
            if (p.sprite == sprite) return &p;
        }
        return nullptr;
    }
    // Keeps the order of the pose list, so comparing the result checks the drawing order as well
    // as the pictures.
    static std::vector<std::string> Sprites(const SkeletonAnimation& s) {
        std::vector<std::string> out;
        for (auto& p : s.Pose())
            out.emplace_back(p.sprite);
        return out;
    }
};

TEST_F(SkeletonTest, OnceAnimationCompletesOnTheFrameItEndsAndHoldsItsLastFrame) {
    auto& s = Make();
    // Frames are counted from here, since the counter need not be at zero when the test starts.
    const int start = Aeon::Time::FrameCount();
    std::vector<int> frames;
    auto entry = s.AnimationState().SetAnimation(0, "upgrade", false);
    ASSERT_TRUE(entry);
    auto sub = entry->Complete.Subscribe([&](TrackEntry* e) {
        EXPECT_EQ(e, entry.get());
        frames.push_back(Aeon::Time::FrameCount() - start);
    });
    rt.Frames(15);
    // 15 frames are 0.25 s, half of the animation, so scaleY is halfway from 0.5 to 1.
    EXPECT_NEAR(Find(s, "Art/hut_1.svg")->scale.y, 0.75f, 1e-4);
    rt.Frames(14);
    // After 29 frames the time is about 0.483 s, still short of 0.5, so Complete must not have
    // fired yet.
    EXPECT_TRUE(frames.empty());
    rt.Frames(1);
    EXPECT_EQ(frames, (std::vector<int>{30})); // 0.5 s at 60 frames a second
    EXPECT_TRUE(entry->IsComplete());
    rt.Frames(60);
    // A full second past the end adds no second completion.
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(Find(s, "Art/hut_1.svg")->scale.y, 1);
    // A finished entry stays current on its track until something replaces it, which is why its
    // last frame goes on showing.
    EXPECT_EQ(s.AnimationState().GetCurrent(0), entry.get());
}

TEST_F(SkeletonTest, LoopingAnimationCompletesEveryPeriod) {
    auto& s = Make();
    const int start = Aeon::Time::FrameCount();
    std::vector<int> frames;
    int stateLevel = 0;
    auto entry = s.AnimationState().SetAnimation(0, "idle", true);
    auto a = entry->Complete.Subscribe([&](TrackEntry*) { frames.push_back(Aeon::Time::FrameCount() - start); });
    auto b = s.AnimationState().Complete.Subscribe([&](TrackEntry*) { ++stateLevel; });
    // One second is 60 frames and the period is 0.25 s, or 15 frames, so the loop ends four times.
    rt.Step(1);
    EXPECT_EQ(frames, (std::vector<int>{15, 30, 45, 60}));
    // The state's own Complete event fires along with the entry's, once for each loop.
    EXPECT_EQ(stateLevel, 4);
    EXPECT_EQ(entry->CompletedLoops(), 4);
    // A looping entry counts its loops but does not become complete.
    EXPECT_FALSE(entry->IsComplete());
}

TEST_F(SkeletonTest, TimeScalesAndGameTime) {
    auto& fast = Make("fast");
    auto& paused = Make("paused");
    auto& screen = Make("screen");
    // At double speed the 0.5 s animation needs 0.25 s, which is the first 15 frames below.
    fast.SetTimeScale(2);
    screen.SetUnscaledTime(true);
    int fastDone = 0, screenDone = 0, pausedDone = 0;
    auto a =
        fast.AnimationState().SetAnimation(0, "upgrade", false)->Complete.Subscribe([&](TrackEntry*) { ++fastDone; });
    auto b = screen.AnimationState().SetAnimation(0, "upgrade", false)->Complete.Subscribe([&](TrackEntry*) {
        ++screenDone;
    });
    auto c = paused.AnimationState().SetAnimation(0, "upgrade", false)->Complete.Subscribe([&](TrackEntry*) {
        ++pausedDone;
    });
    rt.Frames(15);
    EXPECT_EQ(fastDone, 1);
    // By now the two other skeletons have both played 0.25 s. The 30 frames that follow take the
    // unscaled one to 0.75 s, past its end at 0.5, while the one on game time stays at 0.25.
    Aeon::Time::SetTimeScale(0);
    rt.Frames(30);
    EXPECT_EQ(screenDone, 1); // real time goes on
    EXPECT_EQ(pausedDone, 0); // game time stands still
    EXPECT_NEAR(paused.AnimationState().GetCurrent(0)->TrackTime(), 0.25, 1e-4);
}

TEST_F(SkeletonTest, DisabledSkeletonFreezesInItsPose) {
    auto& s = Make();
    s.AnimationState().SetAnimation(0, "idle", true);
    // 6 frames are 0.1 s, so x has moved 20 * 0.1 / 0.25 = 8 pixels, or 0.08 units. The value is
    // away from both ends of the loop, so a reset or a jump would show.
    rt.Frames(6);
    const float x = Find(s, "Art/hut_1.svg")->offset.x;
    s.SetEnabled(false);
    rt.Frames(6);
    EXPECT_EQ(Find(s, "Art/hut_1.svg")->offset.x, x);
    s.SetEnabled(true);
    // The whole test runs 13 frames, less than the 15 of one period, so x cannot have wrapped back
    // to 0 and a larger value means that playback went on.
    rt.Frames(1);
    EXPECT_GT(Find(s, "Art/hut_1.svg")->offset.x, x);
}

TEST_F(SkeletonTest, KeysAreRelativeToTheAttachmentAndFollowTheirCurves) {
    auto& s = Make();
    // The banner part exists only in this skin, so "sway" has nothing to move until the skin is
    // set.
    s.Skeleton().SetSkin("banner");
    s.AnimationState().SetAnimation(0, "sway", false);
    rt.Step(0.25);
    const PartPose* banner = Find(s, "Art/banner.svg");
    ASSERT_TRUE(banner);
    // Smooth: 3u² - 2u³ (0.15625 at a quarter); the offset keys add pixels, at 100 a unit, to the attachment's place.
    EXPECT_NEAR(banner->rotation, 10 + 90 * 0.15625f, 1e-3);
    // The attachment sits at 100 pixels, or 1.0 unit, and the key adds up to 50 pixels, or 0.5
    // units: 1.0 + 0.078125 = 1.078125.
    EXPECT_NEAR(banner->offset.y, 1.0f + 0.5f * 0.15625f, 1e-4);
    // "sway" has no x keys, so x keeps the attachment's own 50 pixels.
    EXPECT_NEAR(banner->offset.x, 0.5f, 1e-6);

    s.Skeleton().SetSkin("skins_upgrade_1");
    s.AnimationState().SetAnimation(0, "blink", false);
    // 0.45 s lies just before the key at 0.5 and the next 0.1 s leads just past it. With a linear
    // curve alpha would already be near 0.1 here.
    rt.Step(0.45);
    EXPECT_EQ(Find(s, "Art/hut_1.svg")->color.a, 1); // stepped: held until the next key
    rt.Step(0.1);
    EXPECT_EQ(Find(s, "Art/hut_1.svg")->color.a, 0);
}

TEST_F(SkeletonTest, SkinsSwapPicturesAndDrawInOrder) {
    auto& s = Make();
    EXPECT_EQ(s.Skeleton().SkinName(), "skins_upgrade_1");
    // No frame has run yet: setting the data is enough to fill the pose with the default skin.
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"Art/hut_1.svg"}));
    EXPECT_TRUE(s.Skeleton().SetSkin("skins_upgrade_2"));
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"Art/hut_2.svg", "Art/flag.svg"})); // by order, not listing
    const PartPose* flag = Find(s, "Art/flag.svg");
    // Pixels become units by pixelsPerUnit: -50 / 100 here, and 40 / 100 for the width below.
    EXPECT_NEAR(flag->offset.x, -0.5f, 1e-6);
    EXPECT_NEAR(flag->size.x, 0.4f, 1e-6);
    // The pose holds the part's rank after sorting, not the number from the file: body with 10
    // becomes 0 and flag with 20 becomes 1.
    EXPECT_EQ(flag->order, 1);
}

TEST_F(SkeletonTest, UnknownSkinWarnsAndKeepsTheCurrentOne) {
    auto& s = Make();
    s.Skeleton().SetSkin("skins_upgrade_2");
    // Empties the log, so that the warning found below can only come from the call that follows.
    rt.Logs().Clear();
    EXPECT_FALSE(s.Skeleton().SetSkin("skins_upgrade_9"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "skins_upgrade_9"));
    EXPECT_EQ(s.Skeleton().SkinName(), "skins_upgrade_2");
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"Art/hut_2.svg", "Art/flag.svg"}));
}

TEST_F(SkeletonTest, CompositeSkinCombinesSkinsLaterOnesWinning) {
    auto& s = Make();
    // Skins are merged part by part. Both stage skins define "body", so the one added last
    // supplies hut_2, while "banner" and "flag" each come from a single skin. The result is sorted
    // by the orders 5, 10 and 20.
    Skin combined("new-skin");
    combined.AddSkin(*s.Skeleton().FindSkin("banner"));
    combined.AddSkin(*s.Skeleton().FindSkin("skins_upgrade_1"));
    combined.AddSkin(*s.Skeleton().FindSkin("skins_upgrade_2"));
    s.Skeleton().SetSkin(combined);
    s.Skeleton().SetToSetupPose();
    // Rebuilds the pose now, since no frame runs before it is read.
    s.ApplyNow();
    EXPECT_EQ(s.Skeleton().SkinName(), "new-skin");
    EXPECT_EQ(Sprites(s), (std::vector<std::string>{"Art/banner.svg", "Art/hut_2.svg", "Art/flag.svg"}));
}

TEST_F(SkeletonTest, ScaleXFlipsThePoseAndTintColoursIt) {
    auto& s = Make();
    s.Skeleton().SetSkin("banner");
    s.Skeleton().SetScaleX(-1);
    s.Skeleton().SetColor(1, 0.5f, 0.5f, 0.25f);
    const PartPose& banner = s.Pose().at(0);
    // Mirroring negates x, the horizontal scale and the rotation, since a turned picture leans the
    // other way in a mirror. The height and the vertical scale stay as they were.
    EXPECT_NEAR(banner.offset.x, -0.5f, 1e-6);
    EXPECT_NEAR(banner.offset.y, 1.0f, 1e-6);
    EXPECT_EQ(banner.scale.x, -1);
    EXPECT_EQ(banner.scale.y, 1);
    EXPECT_EQ(banner.rotation, -10);
    EXPECT_EQ(banner.color, (Aeon::Color{1, 0.5f, 0.5f, 0.25f}));
    s.Skeleton().SetScaleX(1);
    // The flip is worked out from the setup values each time, so setting 1 again brings back the
    // rotation of 10 exactly.
    EXPECT_EQ(s.Pose().at(0).rotation, 10);
}

TEST_F(SkeletonTest, UpgradeThenLoopDefaultFromItsCompletion) {
    auto& s = Make();
    std::vector<std::string> played;
    auto started = s.AnimationState().Start.Subscribe([&](TrackEntry* e) { played.push_back(e->AnimationName()); });
    // Declared before the subscription because the callback captures it by reference and disposes
    // it from inside. The callback first runs while frames are stepped, when the handle has
    // already been assigned.
    Aeon::Rx::Disposable onComplete;
    auto upgrade = s.AnimationState().SetAnimation(0, "upgrade", false);
    onComplete = upgrade->Complete.Subscribe([&](TrackEntry*) {
        // Replaces the current animation while its own Complete event is still being delivered,
        // which the state has to withstand.
        s.AnimationState().SetAnimation(0, "idle", true);
        onComplete.Dispose();
    });
    int ended = 0;
    auto end = upgrade->End.Subscribe([&](TrackEntry*) { ++ended; });
    // 0.5 s is exactly the length of "upgrade", so "idle" must start on the very frame of the
    // completion, with no gap.
    rt.Step(0.5);
    EXPECT_EQ(played, (std::vector<std::string>{"upgrade", "idle"}));
    // Being replaced ends the old entry, and it does so once, although it had already completed.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(s.AnimationState().GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(s.AnimationState().GetCurrent(0)->Loop());
}

TEST_F(SkeletonTest, QueuedAnimationFollowsAndCarriesTheTimeOver) {
    auto& s = Make();
    s.AnimationState().SetAnimation(0, "upgrade", false);
    // Queued without a delay, so it starts when "upgrade" ends at 0.5 s.
    auto next = s.AnimationState().AddAnimation(0, "idle", true);
    auto later = s.AnimationState().AddAnimation(1, "blink", false, 0.5f); // an empty track waits out its delay
    rt.Step(0.25);
    EXPECT_EQ(s.AnimationState().GetCurrent(0)->AnimationName(), "upgrade");
    // An entry that waits has a negative track time: 0.25 s into a delay of 0.5 it stands at
    // -0.25.
    EXPECT_LT(later->TrackTime(), 0);
    rt.Step(0.3);
    EXPECT_EQ(s.AnimationState().GetCurrent(0), next.get());
    // 0.55 s have passed and "upgrade" took 0.5 of them. The remaining 0.05 goes to the next
    // entry, so a chain of animations does not fall behind by part of a frame at each change.
    EXPECT_NEAR(next->TrackTime(), 0.05, 1e-4);
    EXPECT_NEAR(later->TrackTime(), 0.05, 1e-4);
}

// A track writes only the properties its animation has keys for. "upgrade" on track 1 has none for
// x, so the x from "idle" on track 0 shows through.
TEST_F(SkeletonTest, HigherTracksWinAndClearedTracksLeaveTheSetupPose) {
    auto& s = Make();
    s.AnimationState().SetAnimation(0, "idle", true);
    s.AnimationState().SetAnimation(1, "upgrade", false);
    rt.Frames(15);
    const PartPose* body = Find(s, "Art/hut_1.svg");
    EXPECT_GT(body->offset.x, 0);            // track 0 keys x
    EXPECT_NEAR(body->scale.y, 0.75f, 1e-4); // track 1 keys scale
    s.AnimationState().ClearTracks();
    // Clearing the tracks is followed by an explicit rebuild because no frame runs before the pose
    // is read again.
    s.ApplyNow();
    body = Find(s, "Art/hut_1.svg");
    EXPECT_EQ(body->offset.x, 0);
    EXPECT_EQ(body->scale.y, 1);
    EXPECT_EQ(s.AnimationState().GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, UnknownAnimationWarnsAndKeepsTheTrack) {
    auto& s = Make();
    auto idle = s.AnimationState().SetAnimation(0, "idle", true);
    // An unknown name gives a null entry, so callers that chain onto the result must be sure of
    // the name.
    EXPECT_EQ(s.AnimationState().SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "dance"));
    EXPECT_EQ(s.AnimationState().GetCurrent(0), idle.get());
}

TEST_F(SkeletonTest, FieldsFromAPrefabAndAMissingAsset) {
    // Must come before the JSON is read, so that the component's type name can be resolved.
    RegisterSkeletonComponents();
    auto& o = rt.AddFromJson(R"({ "name": "ghost", "components": [ { "type": "SkeletonAnimation", "fields": {
        "_skeletonData": { "asset": "Skeletons/no_such_skeleton.json" }, "_animationName": "idle" } } ] })");
    auto* s = o.GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "no_such_skeleton"));
    // The component is still created when its asset fails to load. It then has no skeleton, and
    // running frames leaves its pose empty.
    EXPECT_FALSE(s->HasSkeleton());
    EXPECT_FALSE(s->Skeleton().SetSkin("skins_upgrade_1")); // an empty skeleton answers, and warns
    rt.Frames(3);
    EXPECT_TRUE(s->Pose().empty());
}

// The complaint is a fragment that the error must contain, not the whole message.
struct BadCase {
    const char* json;
    const char* complaint;
};

TEST(SkeletonData, BadFilesNameTheFileAndThePlace) {
    // Each text is well-formed JSON, since nlohmann's parser would throw before SkeletonData saw
    // it otherwise. The faults lie in the content: missing or mistyped fields, names that lead
    // nowhere, keys out of order and a scale of 0.
    const BadCase cases[] = {
        {R"({"skins": {"a": [ {"part": "body"} ]}})", "skins.a[0]: an attachment needs a sprite"},
        {R"({"skins": {"a": [ {"part": "body", "sprite": "s.svg", "x": "left"} ]}})",
         "skins.a[0].x: expected a number"},
        {R"({"defaultSkin": "b", "skins": {"a": []}})", "defaultSkin: no skin named \"b\""},
        {R"({"animations": {"idle": {"tracks": {"arm": [ {"time": 0, "x": 1} ]}}}})",
         "animations.idle.tracks.arm: no skin"},
        {R"({"skins": {"a": [ {"part": "p", "sprite": "s"} ]},
             "animations": {"idle": {"tracks": {"p": [ {"time": 1, "x": 1}, {"time": 0, "x": 2} ]}}}})",
         "keys must come in time order"},
        {R"({"skins": {"a": [ {"part": "p", "sprite": "s"} ]},
             "animations": {"idle": {"tracks": {"p": [ {"time": 0, "x": 1, "curve": "wiggly"} ]}}}})",
         "unknown curve \"wiggly\""},
        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit: must be above 0"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(nlohmann::json::parse(c.json), "Skeletons/bad.json", error), nullptr) << c.json;
        EXPECT_NE(error.find("Skeletons/bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
    }
}

// No duration is given, so the latest key time, 0.7, takes its place.
TEST(SkeletonData, DurationDefaultsToTheLastKey) {
    std::string error;
    auto data = SkeletonData::Parse(nlohmann::json::parse(R"({"skins": {"a": [ {"part": "p", "sprite": "s"} ]},
        "animations": {"wave": {"tracks": {"p": [ {"time": 0, "rotation": 0}, {"time": 0.7, "alpha": 0} ]}}}})"),
                                    "Skeletons/wave.json", error);
    ASSERT_TRUE(data) << error;
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 0.7f);
    // One timeline for each keyed property: rotation and alpha, though each is set in only one of
    // the two keys.
    EXPECT_EQ(data->FindAnimation("wave")->timelines.size(), 2u);
}

// Every skeleton the game ships must read, and every skin it names must exist.
TEST(SkeletonData, EveryShippedSkeletonReads) {
    const std::filesystem::path dir = std::filesystem::path(AEON_RESOURCES_DIR) / "Skeletons";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no skeletons in " << dir;
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // Counted so that a folder without skeletons is reported as skipped and does not look like
        // a pass.
        ++files;
        std::string error;
        auto data = SkeletonData::Load("Skeletons/" + entry.path().filename().string(), error);
        // Stops at the first file that does not read, since the checks below use the data.
        ASSERT_TRUE(data) << error;
        EXPECT_FALSE(data->Skins().empty()) << entry.path();
        EXPECT_FALSE(data->Animations().empty()) << entry.path();
    }
    if (files == 0) GTEST_SKIP() << "no skeletons in " << dir;
}

} // namespace

namespace {

// A shipped building as the views use it: a stage skin put into "new-skin", "upgrade" once, then "idle".
TEST_F(SkeletonTest, ShippedBuildingUpgradesThenIdles) {
    std::string error;
    auto data = SkeletonData::Load("Skeletons/building_Vikings_Bottom.json", error);
    // A load that fails skips the test and gives the error as the reason.
    if (!data) GTEST_SKIP() << error;
    auto& s = scene.CreateRoot("building").AddComponent<SkeletonAnimation>();
    s.SetSkeletonData(data);
    Skin skin("new-skin");
    // The skin is dereferenced without a check, so the file must contain "skins_upgrade_3".
    skin.AddSkin(*s.Skeleton().FindSkin("skins_upgrade_3"));
    s.Skeleton().SetSkin(skin);
    s.Skeleton().SetSlotsToSetupPose();
    s.ApplyNow();
    EXPECT_EQ(s.Pose().size(), 3u); // body, flag and smoke from the third stage on
    EXPECT_EQ(data->FindAnimation("default"), nullptr);
    const int start = Aeon::Time::FrameCount();
    int completedAt = -1;
    // Lives outside the callback so that the callback can end its own subscription after the first
    // completion.
    Aeon::Rx::Disposable sub;
    sub = s.AnimationState().SetAnimation(0, "upgrade", false)->Complete.Subscribe([&](TrackEntry*) {
        completedAt = Aeon::Time::FrameCount() - start;
        s.AnimationState().SetAnimation(0, "idle", true);
        sub.Dispose();
    });
    rt.Step(1);
    // 36 frames at 60 a second. The full second stepped above leaves "idle" 0.4 s to run after the
    // change.
    EXPECT_EQ(completedAt, 36); // 0.6 s
    EXPECT_EQ(s.AnimationState().GetCurrent(0)->AnimationName(), "idle");
}

} // namespace
