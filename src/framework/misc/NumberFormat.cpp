/*
 * Turns numbers into screen text in two stages. The compact and long forms pick a divisor and
 * suffix by size, then pass the quotient to one of two renderers: one writes the whole value with
 * group separators, the other cuts a string of significant digits and rounds that. Both get their
 * digits from std::to_chars, which ignores the process locale, so separators come only from the
 * caller or from the one shared setting.
 */
#include "framework/misc/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Orvane::Common::Misc {

namespace {

constexpr int SingleSignificantDigits = 7;
constexpr int DoubleSignificantDigits = 15;

// Created on first use, so it is ready even for a call made during static initialization.
NumberSeparators& Separators() {
    static NumberSeparators separators;
    return separators;
}

int MaxDecimals(NumberPattern pattern) {
    switch (pattern) {
    case NumberPattern::OneDecimal:
        return 1;
    case NumberPattern::TwoDecimals:
        return 2;
    case NumberPattern::Whole:
    case NumberPattern::WholeGrouped:
        break;
    }
    return 0;
}

std::string Grouped(std::string_view integerDigits, const std::string& group) {
    std::string result;
    result.reserve(integerDigits.size() + integerDigits.size() / 3 * group.size());
    for (size_t i = 0; i < integerDigits.size(); ++i) {
        // A separator goes in front of a digit when the digits left, this one included, are a
        // multiple of three: 1234567 gets one at i = 1 and i = 4, giving 1,234,567. The i > 0 test
        // keeps 123456 from starting with one.
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) {
            result += group;
        }
        result += integerDigits[i];
    }
    return result;
}

std::string NonFinite(double value) {
    // NaN must be caught first: it compares false with zero and would otherwise come out as minus
    // infinity.
    if (std::isnan(value)) {
        return {};
    }
    return value > 0 ? "\u221E" : "-\u221E";
}

// Whole number of the exact value, halves away from zero (std::round), with group separators.
std::string FormatWholeExact(double value, const NumberSeparators& separators) {
    // The sign is dropped here and put back from value below. Since zero returns first, -0.4 gives
    // "0" and not "-0".
    const double rounded = std::fabs(std::round(value));
    if (rounded == 0.0) {
        return "0";
    }
    // The largest double has 309 integer digits; to_chars of a whole value writes them exactly.
    std::array<char, 320> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed, 0);
    const std::string_view digits(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
    std::string result;
    if (value < 0) {
        result += '-';
    }
    result += Grouped(digits, separators.group);
    return result;
}

// The value taken to `significant` digits (correctly rounded), then rounded half away from zero to at most
// `maxDecimals` decimals, trailing zero decimals dropped.
std::string FormatRounded(double value, int significant, int maxDecimals, const NumberSeparators& separators) {
    // Also true for negative zero, so that loses its sign here.
    if (value == 0.0) {
        return "0";
    }
    // "d.ddddddde-XX": the significant digits and the decimal exponent.
    std::array<char, 64> buffer{};
    // One digit stands before the point, hence significant - 1 after it. With 7 digits, 99.95f
    // becomes "9.995000e+01": digits 9995000, exponent 1.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
    const size_t exponentAt = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, exponentAt)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(exponentAt + 1);
    // std::from_chars accepts a minus sign but not a plus, so a plus is skipped.
    const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

    // The number is 0.<digits> x 10^integerDigits.
    int integerDigits = exponent + 1;
    // Count of leading digits that survive the rounding. For 99.95f with one decimal it is 2 + 1 =
    // 3. If it reaches past the digits held, nothing is cut. A negative count means the value is
    // too small to round up to the last decimal: 0.001 with one decimal gives -1 and ends as "0".
    const int keep = integerDigits + maxDecimals;
    if (keep < 0) {
        digits.clear();
    } else if (static_cast<size_t>(keep) < digits.size()) {
        // The first dropped digit alone decides, because the sign is already gone and halves go
        // away from zero. A keep of 0 is valid: 0.06 with one decimal looks at the 6, keeps no
        // digits, and the carry below makes it 0.1.
        const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            // Carries the one leftwards through the nines. If it runs off the front, a new leading
            // 1 is inserted and the integer part grows by a digit: 999 with two integer digits
            // becomes 1000 with three, so 99.95f ends as "100" once the zero decimal is dropped.
            size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            } else {
                ++digits[i - 1];
            }
        }
    }

    // Positions outside the digits read as zero. Negative ones are the zeros after the point in
    // 0.05, and those past the end fill up integers longer than the significant digits.
    const auto digitAt = [&](int position) {
        return (position >= 0 && static_cast<size_t>(position) < digits.size()) ? digits[static_cast<size_t>(position)]
                                                                                : '0';
    };
    std::string integerPart;
    for (int position = 0; position < integerDigits; ++position) {
        integerPart += digitAt(position);
    }
    if (integerPart.empty()) {
        integerPart.push_back('0');
    }
    std::string fraction;
    for (int position = integerDigits; position < integerDigits + maxDecimals; ++position) {
        fraction += digitAt(position);
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }

    // Tested on the rounded text and not on value, so -0.04 with one decimal gives "0".
    const bool isZero = fraction.empty() && integerPart.find_first_not_of('0') == std::string::npos;
    std::string result;
    if (value < 0 && !isZero) {
        result += '-';
    }
    result += integerPart;
    if (!fraction.empty()) {
        result += separators.decimal;
        result += fraction;
    }
    return result;
}

std::string Format(double value, int significant, NumberPattern pattern, const NumberSeparators& separators) {
    // Must come before the renderers, which expect digits and, in FormatRounded, an exponent.
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    if (pattern == NumberPattern::WholeGrouped) {
        return FormatWholeExact(value, separators);
    }
    return FormatRounded(value, significant, MaxDecimals(pattern), separators);
}

struct FloatStep {
    float threshold;
    const char* suffix;
};

// From a billion on, the highest threshold the value reaches gives divisor and suffix. There is deliberately no
// step at 10^21: "qu" covers everything up to 10^24, with quotients up to 999,999.
constexpr std::array<FloatStep, 9> FloatSteps{{
    {1e9f, "b"},
    {1e12f, "tr"},
    {1e15f, "qa"},
    {1e18f, "qu"},
    {1e24f, "sp"},
    {1e27f, "ot"},
    {1e30f, "nn"},
    {1e33f, "dc"},
    {1e36f, "ud"},
}};

// In LongRows each limit is 10^9 times its divisor and each divisor 1000 times the one before, so
// from a billion up quotients lie between a million and a billion. The inclusive flag decides the
// borders: 1e15 fails the strict "m" row and shows as 1,000,000b, while 1e18 still fits "b" as
// 1,000,000,000b.
struct LongRow {
    double limit;
    bool inclusive; // true: the value may equal the limit
    double divisor;
    const char* suffix;
};

// The first row whose limit the value stays under gives divisor and suffix; above the last one, 10^63 and "vg".
constexpr std::array<LongRow, 20> LongRows{{
    {1e12, false, 1e3, "k"},  {1e15, false, 1e6, "m"},  {1e18, true, 1e9, "b"},   {1e21, true, 1e12, "T"},
    {1e24, true, 1e15, "q"},  {1e27, true, 1e18, "Q"},  {1e30, true, 1e21, "s"},  {1e33, true, 1e24, "S"},
    {1e36, true, 1e27, "o"},  {1e39, true, 1e30, "N"},  {1e42, true, 1e33, "d"},  {1e45, true, 1e36, "u"},
    {1e48, true, 1e39, "D"},  {1e51, true, 1e42, "td"}, {1e54, true, 1e45, "qa"}, {1e57, true, 1e48, "qi"},
    {1e60, true, 1e51, "sx"}, {1e63, true, 1e54, "sd"}, {1e66, true, 1e57, "od"}, {1e69, true, 1e60, "nv"},
}};
// Used above 10^69, where the quotient starts at about 1,000,000. No limit follows, so larger
// values just get more digits.
constexpr double LongTopDivisor = 1e63;
constexpr const char* LongTopSuffix = "vg";

} // namespace

void SetNumberSeparators(const NumberSeparators& separators) {
    Separators() = separators;
}

// Returns a reference to the live setting, so a later SetNumberSeparators shows through it.
const NumberSeparators& CurrentNumberSeparators() {
    return Separators();
}

std::string FormatSingle(float value, NumberPattern pattern, const NumberSeparators& separators) {
    return Format(value, SingleSignificantDigits, pattern, separators);
}

std::string FormatSingle(float value, NumberPattern pattern) {
    return FormatSingle(value, pattern, Separators());
}

std::string FormatDouble(double value, NumberPattern pattern, const NumberSeparators& separators) {
    return Format(value, DoubleSignificantDigits, pattern, separators);
}

std::string FormatDouble(double value, NumberPattern pattern) {
    return FormatDouble(value, pattern, Separators());
}

std::string FormatFloat(float value, const NumberSeparators& separators) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // The thresholds ascend and the loop does not stop at a match, so the last one reached wins:
    // 5e21 passes 1e18 but not 1e24 and shows as 5000qu.
    const FloatStep* step = nullptr;
    for (const FloatStep& candidate : FloatSteps) {
        if (value >= candidate.threshold) {
            step = &candidate;
        }
    }
    if (step != nullptr) {
        return FormatSingle(value / step->threshold, NumberPattern::OneDecimal, separators) + step->suffix;
    }
    // Negative values of every size end here too, without a suffix: -1500 stays "-1500".
    if (value < 100.0f) {
        return FormatSingle(value, NumberPattern::OneDecimal, separators);
    }
    // Branches are chosen before rounding, so a value just under a limit keeps its branch's form:
    // 999.6 gives "1000", not "1k", and 9999 gives "10k".
    if (value < 1000.0f) {
        return FormatSingle(value, NumberPattern::Whole, separators);
    }
    if (value < 10000.0f) {
        return FormatSingle(value / 1000.0f, NumberPattern::TwoDecimals, separators) + "k";
    }
    if (value < 1000000.0f) {
        return FormatSingle(value / 1000.0f, NumberPattern::Whole, separators) + "k";
    }
    if (value < 10000000.0f) {
        return FormatSingle(value / 1000000.0f, NumberPattern::TwoDecimals, separators) + "m";
    }
    return FormatSingle(value / 1000000.0f, NumberPattern::OneDecimal, separators) + "m";
}

std::string FormatFloat(float value) {
    return FormatFloat(value, Separators());
}

std::string FormatLong(double value, const NumberSeparators& separators) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // Negative values also stop here and are written in full, whatever their size.
    if (value < 1e9) {
        return FormatWholeExact(value, separators);
    }
    // The limits ascend, so the first match is the smallest fitting unit. 1234567890 is under
    // 1e12, is divided by 1e3 to 1234567.89 and rounds to 1,234,568k.
    for (const LongRow& row : LongRows) {
        if (row.inclusive ? value <= row.limit : value < row.limit) {
            return FormatWholeExact(value / row.divisor, separators) + row.suffix;
        }
    }
    return FormatWholeExact(value / LongTopDivisor, separators) + LongTopSuffix;
}

std::string FormatLong(double value) {
    return FormatLong(value, Separators());
}

} // namespace Orvane::Common::Misc
