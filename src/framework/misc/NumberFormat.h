#pragma once

#include <string>

namespace Orvane::Common::Misc {

// The decimal and group separators of number texts. UTF-8 strings, since some languages group digits with a
// (narrow) no-break space.
struct NumberSeparators {
    std::string decimal = ".";
    std::string group = ",";
};

// The separators every format below uses unless it is given others; a point and a comma until changed.
// Main thread only.
void SetNumberSeparators(const NumberSeparators& separators);
const NumberSeparators& CurrentNumberSeparators();

// The four number patterns of the screen texts:
//   Whole        "0"    a rounded whole number
//   OneDecimal   "0.#"  at most one decimal, rounded, no trailing zero
//   TwoDecimals  "0.##" at most two decimals, likewise
//   WholeGrouped "N0"   a rounded whole number with group separators between thousands
// Halves round away from zero. The three short patterns first take the number to the digits its type holds
// reliably (7 significant digits for single, 15 for double precision), so 99.95f reads as the 99.95 it was
// meant to be and shows "100", not "99.9". WholeGrouped rounds the exact value. A result of zero never carries
// a minus sign. Not-a-number gives "", infinities "∞" and "-∞".
enum class NumberPattern { Whole, OneDecimal, TwoDecimals, WholeGrouped };

std::string FormatSingle(float value, NumberPattern pattern, const NumberSeparators& separators);
std::string FormatSingle(float value, NumberPattern pattern);
std::string FormatDouble(double value, NumberPattern pattern, const NumberSeparators& separators);
std::string FormatDouble(double value, NumberPattern pattern);

// The compact form for buttons, pearls, costs, incomes and rewards: "99.9", "1000", "1.5k", "12k", "2.5m",
// "1.5b", "5000qu", "2sp". Thresholds and divisors are the single-precision powers of ten.
std::string FormatFloat(float value, const NumberSeparators& separators);
std::string FormatFloat(float value);

// The long form of the resource counter: grouped whole numbers below a billion, then at least seven digits
// before a suffix: "999,999,999", "1,234,568k", "1,000,000b", "1,000,000T".
std::string FormatLong(double value, const NumberSeparators& separators);
std::string FormatLong(double value);

} // namespace Orvane::Common::Misc
