#include "engine/localization/PlaceholderFormat.h"

namespace Aeon {

namespace {

// Reads "{digits}" at `pos`; returns the index and the length of the placeholder, or length 0 when there is none.
// Indices are capped far above any real argument count so that a long run of digits cannot overflow.
size_t ReadPlaceholder(std::string_view pattern, size_t pos, size_t& index) {
    constexpr size_t MaxIndex = 1'000'000;
    size_t end = pos + 1;
    index = 0;
    while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') {
        if (index < MaxIndex) {
            index = index * 10 + static_cast<size_t>(pattern[end] - '0');
        }
        ++end;
    }
    if (end == pos + 1 || end >= pattern.size() || pattern[end] != '}') {
        return 0;
    }
    return end - pos + 1;
}

} // namespace

std::string FillPlaceholders(std::string_view pattern, std::span<const std::string> args) {
    std::string result;
    result.reserve(pattern.size());
    size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        const bool doubled = pos + 1 < pattern.size() && pattern[pos + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            result += c;
            pos += 2;
            continue;
        }
        if (c == '{') {
            size_t index = 0;
            const size_t length = ReadPlaceholder(pattern, pos, index);
            if (length > 0 && index < args.size()) {
                result += args[index];
                pos += length;
                continue;
            }
            if (length > 0) {
                result.append(pattern.substr(pos, length));
                pos += length;
                continue;
            }
        }
        result += c;
        ++pos;
    }
    return result;
}

} // namespace Aeon
