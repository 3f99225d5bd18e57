#pragma once

#include <cstddef>
#include <string_view>

namespace Aeon::Json {

// Length of the valid UTF-8 sequence starting at text[i] (no overlong forms, no surrogate halves, nothing above
// U+10FFFF), or, when it is not valid, minus the length of its longest valid-looking start (at least 1). The writer
// replaces such a start by one U+FFFD; the reader refuses the text over it, as every JSON parser must.
inline int Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogate halves
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // no overlong forms
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i + static_cast<std::size_t>(k) >= text.size()) {
            return -k;
        }
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if (next < low || next > high) {
            return -k;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

} // namespace Aeon::Json
