/*
 * Holds the easing curves to worked-out values and to the rules a tween leans on. Evaluate turns
 * an ease and a progress into a blend factor, which is compared at single points, at and beyond
 * both ends, and over a fine sweep for the curves that leave the 0..1 range. ParseEase is checked
 * separately, and nothing here needs a running engine.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using Aeon::Tween::Ease;
using Aeon::Tween::Evaluate;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, ValuesAtFixedProgress) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},     // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},    // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f}, // (1 - cos(pi/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f}, // the library default is OutQuad
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndLandsExactlyOnOne) {
    // Walks the numeric range from Unset to InOutBounce, so an ease numbered outside it would go
    // unchecked. The comparisons are exact because a tween has to land on its end value, and
    // progress outside 0..1 is clamped: -0.5 gives 0 and 1.5 gives 1.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(Ease, BackEasesOvershootByTheirOvershoot) {
    float peak = 0, dip = 0;
    for (int i = 1; i < 100; ++i) {
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
        dip = std::min(dip, Evaluate(Ease::InBack, i / 100.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f); // the customary 10% past the end
    EXPECT_NEAR(dip, -0.1f, 0.01f);
    // No overshoot, no pull-back.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
}

TEST(Ease, ParsesNamesOfDataFiles) {
    Ease e = Ease::Unset;
    EXPECT_TRUE(Aeon::Tween::ParseEase("InOutCubic", e));
    EXPECT_EQ(e, Ease::InOutCubic);
    // An unknown name returns false and leaves the output as the earlier parse set it.
    EXPECT_FALSE(Aeon::Tween::ParseEase("Wobbly", e));
    EXPECT_EQ(e, Ease::InOutCubic);
}

} // namespace
