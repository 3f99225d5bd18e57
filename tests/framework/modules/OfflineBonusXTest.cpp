/*
 * Checks the bonus paid for time away, calculated from a last play time, an income and the faked
 * device clock. Each test builds the module from a prefab, sets the clock, then sends a request
 * whose callback receives the amount. The amount is seconds away times income, rounded down, with
 * a minimum absence, a limit on counted days and an optional cap. The answer arrives inside
 * Execute, so results are compared without stepping frames.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "framework/modules/Modules.h"
#include "framework/modules/offlinebonus/OfflineBonusX.h"
#include "tests/support/framework/FrameworkTestRuntime.h"

namespace {

using Aeon::Testing::FrameworkTestRuntime;
using Orvane::Common::Modules::Modules;
using Orvane::Common::Modules::OfflineBonus::COfflineBonusX;
using Orvane::Common::Modules::OfflineBonus::GenerateBonusDoubleRequest;
using Orvane::Common::Modules::OfflineBonus::GenerateBonusRequest;

constexpr int64_t Day = 24 * 3600;

class OfflineBonusXTest : public ::testing::Test {
protected:
    // The text is placed unquoted into the prefab, so it must be a complete JSON object; the
    // default leaves all settings at the module's own values.
    std::shared_ptr<COfflineBonusX> Build(const std::string& configJson = "{}") {
        object = &rt.AddFromJson(R"({ "name": "OfflineBonus", "components": [ { "type": "OfflineBonusX", "fields": {
                          "_config": )" +
                                 configJson + " } } ] }");
        return Modules::All.Resolve<COfflineBonusX>();
    }
    // The fake clock takes milliseconds, while the tests and the module's requests work in
    // seconds.
    void SetClockSeconds(int64_t seconds) { rt.Fakes().deviceClock.Set(seconds * 1000); }
    float Generate(COfflineBonusX& module, float lastPlayTime, float income) {
        // -1 stands for no answer; the amounts expected in these tests are zero or more, so it
        // cannot be mistaken for one.
        float answer = -1.0f;
        module.GenerateBonus.Execute(GenerateBonusRequest{lastPlayTime, income, [&answer](float a) { answer = a; }});
        return answer; // the answer is in before Execute returns
    }

    FrameworkTestRuntime rt;
    Aeon::SceneObject* object = nullptr;
};

TEST_F(OfflineBonusXTest, AmountForTheTimeAway) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    struct Case {
        const char* name;
        int64_t now;
        float lastPlayTime;
        float income;
        float expected;
    };
    // Ten days are 864000 s, below 2^24, so float holds these whole seconds exactly and one second
    // at the threshold still makes a difference.
    const int64_t now = 10 * Day;
    // The default minimum is exclusive: 300 s pays nothing and 301 s pays for all 301. Five days
    // are cut to three, 3 x 86400 = 259200. A clock behind the stamp pays zero, not a negative
    // amount.
    const Case cases[] = {
        {"nothing stamped yet", now, 0.0f, 12.5f, 0.0f},
        {"away 10 minutes", now, float(now - 600), 12.5f, 7500.0f},
        {"away exactly the minimum", now, float(now - 300), 100.0f, 0.0f},
        {"away one second longer", now, float(now - 301), 1.0f, 301.0f},
        {"away 5 days counts 3", now, float(now - 5 * Day), 1.0f, 259200.0f},
        {"device restarted meanwhile", 4000, float(now), 50.0f, 0.0f},
        {"fractional amount rounds down", now, float(now - 1000), 0.33f, 330.0f},
        {"negative income pays nothing", now, float(now - 1000), -5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClockSeconds(c.now);
        EXPECT_EQ(Generate(*module, c.lastPlayTime, c.income), c.expected);
    }
}

TEST_F(OfflineBonusXTest, ConfiguredCapAndThreshold) {
    auto module = Build(R"({ "limitMaxBonusAmount": true, "maxBonusAmount": 1000, "secondsForGenerateBonus": 60,
                             "maxWaitDays": 1 })");
    ASSERT_NE(module, nullptr);
    const int64_t now = 10 * Day;
    SetClockSeconds(now);
    // 600 s x 12.5 = 7500, which the configured maximum cuts to 1000.
    EXPECT_EQ(Generate(*module, float(now - 600), 12.5f), 1000.0f) << "7500 capped";
    EXPECT_EQ(Generate(*module, float(now - 61), 1.0f), 61.0f) << "the shorter threshold";
    // Exactly 60 s still pays nothing, so a configured threshold is exclusive like the default
    // one.
    EXPECT_EQ(Generate(*module, float(now - 60), 1.0f), 0.0f);
}

TEST_F(OfflineBonusXTest, MaxWaitDaysLimitsTheCountedTime) {
    auto module = Build(R"({ "maxWaitDays": 1 })");
    ASSERT_NE(module, nullptr);
    SetClockSeconds(10 * Day);
    EXPECT_EQ(Generate(*module, float(10 * Day - 5 * Day), 1.0f), float(Day));
}

TEST_F(OfflineBonusXTest, DoublePrecisionKeepsLargeAmountsExact) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    const int64_t now = 10 * Day;
    SetClockSeconds(now);
    double answer = -1.0;
    module->GenerateBonusDouble.Execute(
        GenerateBonusDoubleRequest{float(now - 600), 123456789.123, [&answer](double a) { answer = a; }});
    EXPECT_EQ(answer, 74074073473.0); // floor(600 x 123456789.123); single precision could not hold it
    // 200 s is under the default minimum. The variable still holds the previous amount, so zero
    // shows that the callback was called again.
    module->GenerateBonusDouble.Execute(
        GenerateBonusDoubleRequest{float(now - 200), 123456789.123, [&answer](double a) { answer = a; }});
    EXPECT_EQ(answer, 0.0);
}

TEST_F(OfflineBonusXTest, CurrentTimeIsWholeSecondsOfTheDeviceClock) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    struct Case {
        int64_t milliseconds;
        float seconds;
    };
    // Halves go to the even second: 1500 ms gives 2, 2500 ms also gives 2 and 3500 ms gives 4.
    // Rounding half up would give 3 for 2500 ms.
    const Case cases[] = {{0, 0.0f}, {1499, 1.0f}, {1500, 2.0f}, {2500, 2.0f}, {3500, 4.0f}, {86'400'400, 86400.0f}};
    for (const Case& c : cases) {
        rt.Fakes().deviceClock.Set(c.milliseconds);
        EXPECT_EQ(module->GetCurrentTime(), c.seconds) << c.milliseconds << " ms";
    }
}

TEST_F(OfflineBonusXTest, StampAndMeasureWithTheSameClock) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    rt.Fakes().deviceClock.Set(5 * Day * 1000);
    const float stamped = module->GetCurrentTime();
    // 432000 s plus 600.4 s reads as 432600 whole seconds, so 600 s count and 600 x 2 = 1200.
    rt.Fakes().deviceClock.AdvanceSeconds(600.4);
    EXPECT_EQ(Generate(*module, stamped, 2.0f), 1200.0f);
}

TEST_F(OfflineBonusXTest, RequestWithoutCallbackIsRefused) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    EXPECT_THROW(module->GenerateBonus.Execute(GenerateBonusRequest{100.0f, 1.0f, nullptr}),
                 Aeon::ArgumentNullException);
}

TEST_F(OfflineBonusXTest, NotANumberIncomePaysNothingWithAWarning) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    SetClockSeconds(10 * Day);
    // A day away is well past the minimum, so the zero comes from the income and not from the
    // time.
    EXPECT_EQ(Generate(*module, float(9 * Day), std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_TRUE(rt.Logs().Contains(Aeon::LogLevel::Warning, "not a number"));
}

TEST_F(OfflineBonusXTest, DisabledModuleAnswersNothingButStaysRegistered) {
    auto module = Build();
    ASSERT_NE(module, nullptr);
    SetClockSeconds(10 * Day);
    object->SetActive(false);
    EXPECT_EQ(Generate(*module, float(10 * Day - 600), 1.0f), -1.0f) << "the callback is not called";
    // Being registered is therefore no sign that a request will be answered; callers must allow
    // for a callback that does not come.
    EXPECT_EQ(Modules::All.Resolve<COfflineBonusX>(), module);
}

} // namespace
