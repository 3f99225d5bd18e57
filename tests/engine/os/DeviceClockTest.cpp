#include "engine/os/DeviceClock.h"
#include "engine/os/DesktopDeviceClock.h"
#include "engine/os/FakeDeviceClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace Aeon::Os {
namespace {

TEST(DeviceClockTest, WholeSecondsRoundHalfToEven) {
    struct Case {
        int64_t milliseconds;
        int64_t seconds;
    };
    const Case cases[] = {
        {0, 0},
        {499, 0},
        {500, 0},
        {501, 1},
        {1499, 1},
        {1500, 2},
        {2500, 2},
        {2501, 3},
        {3500, 4},
        {4500, 4},
        {-499, 0},
        {-500, 0},
        {-1500, -2},
        {-2500, -2},
        {-2501, -3},
        // After long uptimes single precision could no longer tell x.499 from x.5; integers still can.
        {16777216499, 16777216},
        {16777216500, 16777216},
        {16777217500, 16777218},
        {INT64_MAX, INT64_MAX / 1000 + 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeSecondsHalfEven(c.milliseconds), c.seconds) << c.milliseconds << " ms";
    }
}

TEST(DeviceClockTest, FakeClockMovesOnlyWhenTold) {
    FakeDeviceClock clock(1499);
    EXPECT_EQ(WholeSecondsSinceBoot(clock), 1);
    clock.Advance(1);
    EXPECT_EQ(WholeSecondsSinceBoot(clock), 2);
    clock.AdvanceSeconds(150.0);
    EXPECT_EQ(clock.MillisecondsSinceBoot(), 151500);
    clock.Set(200); // the device restarted
    EXPECT_EQ(WholeSecondsSinceBoot(clock), 0);
}

TEST(DeviceClockTest, DesktopClockCountsFromBootIncludingSleep) {
    const DesktopDeviceClock clock;
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    const int64_t monotonicMs = static_cast<int64_t>(monotonic.tv_sec) * 1000 + monotonic.tv_nsec / 1000000;

    const int64_t first = clock.MillisecondsSinceBoot();
    const int64_t second = clock.MillisecondsSinceBoot();
    // The boot clock never runs behind the monotonic one (it adds the time asleep) and never goes backwards.
    EXPECT_GE(first, monotonicMs);
    EXPECT_GE(second, first);
}

} // namespace
} // namespace Aeon::Os

namespace Aeon::Os {
namespace {

// The desktop's boot identifier is the kernel's: the same for every reading in one boot. Its wall clock is the
// system's calendar time.
TEST(DeviceClockTest, TheDesktopTellsItsBootAndTheCalendarTime) {
    DesktopDeviceClock clock;
    const std::string boot = clock.BootId();
    std::ifstream kernel("/proc/sys/kernel/random/boot_id");
    std::string expected;
    std::getline(kernel, expected);
    EXPECT_EQ(boot, expected);
    EXPECT_EQ(DesktopDeviceClock().BootId(), boot);
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(WallSeconds(clock), now, 5.0);
}

TEST(DeviceClockTest, TheFakeMovesBothClocksAndRebootsOnRequest) {
    FakeDeviceClock clock(10'000);
    const std::string first = clock.BootId();
    const double wall = WallSeconds(clock);
    clock.AdvanceSeconds(2.5);
    EXPECT_EQ(clock.MillisecondsSinceBoot(), 12'500);
    EXPECT_DOUBLE_EQ(WallSeconds(clock), wall + 2.5);
    clock.Reboot(1'000);
    EXPECT_NE(clock.BootId(), first);
    EXPECT_EQ(clock.MillisecondsSinceBoot(), 1'000);
    EXPECT_DOUBLE_EQ(WallSeconds(clock), wall + 2.5);
}

} // namespace
} // namespace Aeon::Os
