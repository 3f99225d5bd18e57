/*
 * Pins down IntExtension::Every: it calls the action with 0 up to the count minus one, in rising
 * order, does nothing for a zero or negative count, and throws std::invalid_argument for an empty
 * action.
 */
#include "framework/extensions/IntExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Orvane::Common::Extensions::IntExtension;

TEST(IntExtensionEvery, RunsTheActionWithEachIndexInOrder) {
    std::vector<int> seen;
    IntExtension::Every(3, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(IntExtensionEvery, RunsNothingForZeroOrLess) {
    int calls = 0;
    IntExtension::Every(0, [&](int) { ++calls; });
    IntExtension::Every(-1, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(IntExtensionEvery, RejectsAnEmptyAction) {
    EXPECT_THROW(IntExtension::Every(3, {}), std::invalid_argument);
}

} // namespace
