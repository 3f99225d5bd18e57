/*
 * Checks how FillPlaceholders fits arguments into a pattern, first through a table of patterns run
 * against the same two arguments, then with arguments that look like placeholders themselves.
 */
#include "engine/localization/PlaceholderFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Aeon::FillPlaceholders;

TEST(FillPlaceholders, FillsIndicesAndLeavesEverythingElseAlone) {
    // Two arguments make 0 and 1 the valid indices, so {2} and {10} must come back as written.
    const std::vector<std::string> args = {"5", "chief"};
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"x2 for {0} min", "x2 for 5 min"},
        {"{1}, {0} and {0}", "chief, 5 and 5"},
        {"{{0}} is a placeholder", "{0} is a placeholder"},
        {"}}{{", "}{"},
        {"beyond: {2} {10}", "beyond: {2} {10}"},
        {"not a placeholder: {x} {-1} {} { 0}", "not a placeholder: {x} {-1} {} { 0}"},
        {"unclosed {0", "unclosed {0"},
        {"stray } and {", "stray } and {"},
        {"%s %n %d stay text", "%s %n %d stay text"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.pattern, args), c.expected) << c.pattern;
    }
}

TEST(FillPlaceholders, ArgumentsAreNeverExpandedAgain) {
    const std::vector<std::string> args = {"{1}", "{{"};
    // A second pass would turn the inserted {1} into the other argument and shrink {{ to one
    // brace.
    EXPECT_EQ(FillPlaceholders("{0}|{1}", args), "{1}|{{");
}

} // namespace
