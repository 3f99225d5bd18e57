/*
 * Parses JSON text into a tree and copies single values out of it into typed fields, reporting
 * failure through a false, nullptr or nullopt result. Parse measures the text with WithinLimits
 * before the JSON library sees it. Numeric fields go through AsNumber and then NumberTo, while
 * bools and strings are checked for their type and copied directly.
 */
#include "engine/json/JsonRead.h"

#include "engine/json/PullReader.h"

namespace Aeon::Json {

namespace {

// The document's number in the form the pull reader gives, so that both readers share one conversion into fields.
bool AsNumber(const nlohmann::json& value, Number& out) {
    // The unsigned test comes first because is_number_integer is true for unsigned values too;
    // 18446744073709551615 would otherwise be read as signed and come out as -1.
    if (value.is_number_unsigned()) {
        out = Number{Number::Kind::Unsigned, 0, value.get<std::uint64_t>(), 0};
        return true;
    }
    if (value.is_number_integer()) {
        out = Number{Number::Kind::Signed, value.get<std::int64_t>(), 0, 0};
        return true;
    }
    if (value.is_number_float()) {
        out = Number{Number::Kind::Float, 0, 0, value.get<double>()};
        return true;
    }
    return false;
}

} // namespace

bool WithinLimits(std::string_view text, const ParseLimits& limits, std::string* error) {
    if (text.size() > limits.maxBytes) {
        if (error != nullptr) {
            *error = "the text is " + std::to_string(text.size()) + " bytes long, more than the " +
                     std::to_string(limits.maxBytes) + " allowed";
        }
        return false;
    }
    // Brackets inside strings do not count; an escaped quote does not end a string.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is used up before the quote test. Of two backslashes in a row
            // the first sets the flag and the second clears it, so a quote after them does end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit itself is allowed: with maxDepth 2, [[ passes and the third bracket of [[[
            // is refused at byte 2.
            if (++depth > limits.maxDepth) {
                if (error != nullptr) {
                    *error = "arrays and objects nest deeper than " + std::to_string(limits.maxDepth) +
                             " levels (at byte " + std::to_string(i) + ")";
                }
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Whether brackets match in kind and number is not checked here; that is left to the
            // parser.
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error) {
    return Parse(text, ParseLimits{}, error);
}

std::optional<nlohmann::json> Parse(std::string_view text, const ParseLimits& limits, std::string* error) {
    if (!WithinLimits(text, limits, error)) {
        return std::nullopt;
    }
    try {
        // The text null parses too, giving an optional that holds a JSON null rather than nullopt.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

// The result points into obj, so it is good only while obj lives and keeps that member. A member
// holding null is still found.
const nlohmann::json* FindMember(const nlohmann::json& obj, std::string_view name) {
    if (!obj.is_object()) {
        return nullptr;
    }
    const auto it = obj.find(name);
    return it != obj.end() ? &*it : nullptr;
}

const nlohmann::json* FindArray(const nlohmann::json& obj, std::string_view name) {
    const nlohmann::json* member = FindMember(obj, name);
    return member != nullptr && member->is_array() ? member : nullptr;
}

bool Read(const nlohmann::json& value, bool& out) {
    // The type is tested first because get would throw on any other; the numbers 0 and 1 are
    // refused.
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool Read(const nlohmann::json& value, int& out) {
    Number number;
    // A string, bool or null fails in AsNumber, so NumberTo is not reached and out stays as it
    // was.
    return AsNumber(value, number) && NumberTo(number, out);
}

bool Read(const nlohmann::json& value, std::int64_t& out) {
    Number number;
    return AsNumber(value, number) && NumberTo(number, out);
}

bool Read(const nlohmann::json& value, float& out) {
    Number number;
    return AsNumber(value, number) && NumberTo(number, out);
}

bool Read(const nlohmann::json& value, double& out) {
    Number number;
    return AsNumber(value, number) && NumberTo(number, out);
}

bool Read(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

bool Read(const nlohmann::json& value, std::optional<std::string>& out) {
    // A null clears the field and counts as read, whereas a missing member makes ReadMember return
    // false and leaves the field alone.
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

} // namespace Aeon::Json
