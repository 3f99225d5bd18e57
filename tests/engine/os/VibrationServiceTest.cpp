/*
 * Checks that DesktopVibrationService reports no vibrator yet keeps a record of valid pulses, and
 * that it counts refused calls and cancellations separately.
 */
#include "engine/os/DesktopVibrationService.h"

#include <gtest/gtest.h>

namespace Aeon::Os {
namespace {

TEST(VibrationServiceTest, DesktopRecordsValidPulsesAndRefusesOthers) {
    DesktopVibrationService vibration;
    EXPECT_FALSE(vibration.HasVibrator());

    EXPECT_TRUE(vibration.Vibrate(10, 10));
    EXPECT_TRUE(vibration.Vibrate(1, VibrationService::MaxAmplitude));
    EXPECT_FALSE(vibration.Vibrate(0, 10));
    EXPECT_FALSE(vibration.Vibrate(-5, 10));
    EXPECT_FALSE(vibration.Vibrate(10, 0));
    EXPECT_FALSE(vibration.Vibrate(10, VibrationService::MaxAmplitude + 1));
    vibration.Cancel();

    // Only the two accepted calls appear, in call order. Writing 255 here also pins the value of
    // MaxAmplitude.
    const std::vector<VibrationPulse> expected = {{10, 10}, {1, 255}};
    EXPECT_EQ(vibration.Pulses(), expected);
    EXPECT_EQ(vibration.RefusedCount(), 4u);
    EXPECT_EQ(vibration.CancelCount(), 1u);
}

} // namespace
} // namespace Aeon::Os
