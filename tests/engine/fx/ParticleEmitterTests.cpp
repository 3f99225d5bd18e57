/*
 * Runs particle emitters for set lengths of time and compares the number, motion and look of their
 * particles with values worked out by hand. Each emitter is described by JSON fields and added to
 * the fixture's new scene, and `rt.Step` then moves time on by a number of seconds. Some counts
 * allow a margin of one, where births and deaths fall close together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/ParticleEmitter.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace {

using Aeon::Fx::ParticleEmitter;

class ParticleTest : public ::testing::Test {
protected:
    Aeon::Testing::EngineTestRuntime rt;
    void SetUp() override {
        Aeon::Fx::RegisterFxComponents();
        rt.NewScene();
    }
    // `fields` must be a complete JSON object, as it is pasted in as the value of the key. The
    // type name is known because `SetUp` registers it first.
    ParticleEmitter& Emitter(const std::string& fields) {
        auto& o = rt.AddFromJson(R"({ "name": "fx", "components": [ { "type": "ParticleEmitter", "fields": )" + fields +
                                 " } ] }");
        return *o.GetComponent<ParticleEmitter>();
    }
};

TEST_F(ParticleTest, RateFillsUpToLifetimeTimesRate) {
    auto& e = Emitter(R"({ "_emissionRate": 10, "_startLifetime": [1, 1] })");
    EXPECT_TRUE(e.IsPlaying()); // plays on its own when shown
    rt.Step(0.5);
    EXPECT_EQ(e.ParticleCount(), 5);
    rt.Step(1.5);
    EXPECT_NEAR(e.ParticleCount(), 10, 1); // as many are born as die
}

TEST_F(ParticleTest, OnceCycleStopsEmittingThenStopsPlayingWhenEmpty) {
    auto& e = Emitter(R"({ "_duration": 1, "_looping": false, "_emissionRate": 20, "_startLifetime": [0.5, 0.5] })");
    rt.Step(1);
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying());
    const int left = e.ParticleCount();
    // Those born in the last 0.5 s of the cycle are still alive: 20 x 0.5 = 10. The next 0.6 s
    // outlasts them all.
    EXPECT_NEAR(left, 10, 1);
    rt.Step(0.6);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
    e.Play();
    rt.Step(0.25);
    // Playing again starts a new cycle: 20 x 0.25 = 5.
    EXPECT_EQ(e.ParticleCount(), 5);
}

TEST_F(ParticleTest, BurstsFireOncePerCycleWithinCapacity) {
    auto& e = Emitter(R"({ "_duration": 0.5, "_emissionRate": 0, "_maxParticles": 15, "_startLifetime": [0.2, 0.2],
                           "_bursts": [ { "time": 0, "count": 20 }, { "time": 0.3, "count": 4 } ] })");
    rt.Frames(1);
    EXPECT_EQ(e.ParticleCount(), 15); // the rest of the burst does not fit
    rt.Step(0.3);
    EXPECT_EQ(e.ParticleCount(), 4); // the first burst died at 0.2 s
    // This reaches about 0.55 s, past the cycle's 0.5 s. The four particles from 0.3 s are gone by
    // then, so all 15 places are free.
    rt.Step(0.25);
    EXPECT_EQ(e.ParticleCount(), 15); // the next cycle bursts again
}

TEST_F(ParticleTest, StopLetsParticlesDieOutUnlessCleared) {
    auto& e = Emitter(R"({ "_emissionRate": 30, "_startLifetime": [1, 1] })");
    rt.Step(0.5);
    e.Stop();
    EXPECT_FALSE(e.IsPlaying());
    const int n = e.ParticleCount();
    rt.Step(0.25);
    // The oldest particle is 0.75 s old, short of its 1 s life, so none has died and none was
    // born.
    EXPECT_EQ(e.ParticleCount(), n);
    e.Play();
    rt.Step(0.1);
    EXPECT_GT(e.ParticleCount(), n);
    e.Stop(true);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleTest, StartDelayAndTimeScale) {
    auto& game = Emitter(R"({ "_emissionRate": 10, "_startDelay": 0.5 })");
    auto& screen = Emitter(R"({ "_emissionRate": 10, "_unscaledTime": true })");
    rt.Step(0.5);
    EXPECT_EQ(game.ParticleCount(), 0);
    // `game` has just used up its delay and now gets no more time, while `screen` goes on: 10 x
    // (0.5 + 0.5) = 10.
    Aeon::Time::SetTimeScale(0);
    rt.Step(0.5);
    EXPECT_EQ(game.ParticleCount(), 0);
    EXPECT_EQ(screen.ParticleCount(), 10);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    const char* fields = R"({ "_emissionRate": 0, "_playOnAwake": false, "_startSpeed": [1, 3], "_spread": 45,
                              "_radius": 0.5, "_startSize": [0.1, 0.3] })";
    auto& e = Emitter(fields);
    auto shot = [&](uint32_t seed) {
        // Seeding comes before `Emit`, which draws the random values, and `Clear` keeps the
        // previous shot out of the result.
        rt.Engine().Seed(seed);
        e.Clear();
        e.Emit(8);
        std::vector<float> out;
        for (auto& p : e.Particles()) {
            out.push_back(p.position.x);
            out.push_back(p.velocity.y);
            out.push_back(p.size);
        }
        return out;
    };
    const auto first = shot(7);
    EXPECT_EQ(first, shot(7));
    EXPECT_NE(first, shot(8));
    // These are the particles of the last shot, the one with seed 8.
    for (auto& p : e.Particles()) {
        EXPECT_LE(p.position.Length(), 0.5f + 1e-5f);
        EXPECT_GE(p.velocity.Length(), 1 - 1e-4f);
        EXPECT_LE(p.velocity.Length(), 3 + 1e-4f);
        EXPECT_GT(p.velocity.y, 0); // 90 +- 45 degrees: upwards
    }
}

TEST_F(ParticleTest, GravityPullsAndParticlesShrinkAndFade) {
    auto& e = Emitter(R"({ "_emissionRate": 0, "_playOnAwake": false, "_startSpeed": [0, 0], "_gravity": [0, -10],
                           "_startLifetime": [1, 1], "_startSize": [1, 1], "_endSize": 0, "_endAlpha": 0 })");
    e.Emit(1);
    rt.Step(0.5);
    const auto& p = e.Particles()[0];
    // Falling from rest gives 10 x 0.5 x 0.5 / 2 = 1.25 downwards. Half of the 1 s life has
    // passed, so size and alpha are half way to 0.
    EXPECT_NEAR(p.position.y, -1.25f, 0.05f);
    EXPECT_NEAR(p.size, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
}

} // namespace
