#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading stored records field by field: a member the text lacks, or one holding a value of the wrong type,
// leaves the field as the record's constructor made it. Nothing here throws.
namespace Aeon::Json {

// How large and how deeply nested a text may be before it is refused unparsed. Parsing builds a tree many times
// the text's size, so a damaged or hostile text is measured first, in one pass that allocates nothing.
struct ParseLimits {
    std::size_t maxBytes = 64u * 1024u * 1024u;
    int maxDepth = 256;
};

// False, saying why in *error (when given), when text is larger or nests arrays and objects deeper than limits allow.
bool WithinLimits(std::string_view text, const ParseLimits& limits, std::string* error = nullptr);

// The parsed text, or nullopt when it is not JSON (or breaks the limits); then *error (when given) says why and
// where. Every error of the JSON library (a syntax error, a number beyond a double's range) ends up here.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::json> Parse(std::string_view text, const ParseLimits& limits, std::string* error = nullptr);

// The member called name, or nullptr when obj is not an object or has no such member.
const nlohmann::json* FindMember(const nlohmann::json& obj, std::string_view name);
// The member called name when it holds an array; nullptr when it is missing, null or anything else.
const nlohmann::json* FindArray(const nlohmann::json& obj, std::string_view name);

// One JSON value into a field. Each returns false and leaves out unchanged when the value is of the wrong
// type or does not fit the field:
// - bool takes only true and false;
// - integers take whole numbers within their range (2 and 2.0 alike, not 2.5);
// - double takes any finite number, float takes the double nearest the text narrowed to float (the writer
//   makes that exact) and refuses numbers beyond float's range;
// - text takes only strings; optional text also takes null (as nullopt).
bool Read(const nlohmann::json& value, bool& out);
bool Read(const nlohmann::json& value, int& out);
bool Read(const nlohmann::json& value, std::int64_t& out);
bool Read(const nlohmann::json& value, float& out);
bool Read(const nlohmann::json& value, double& out);
bool Read(const nlohmann::json& value, std::string& out);
bool Read(const nlohmann::json& value, std::optional<std::string>& out);

// The member called name of obj into out; false, leaving out unchanged, when it is missing or unreadable.
template <class T> bool ReadMember(const nlohmann::json& obj, std::string_view name, T& out) {
    const nlohmann::json* member = FindMember(obj, name);
    return member != nullptr && Read(*member, out);
}

// The member called name holding an observable value, stored as {"Value": x}: reads x into out.
template <class T> bool ReadValueMember(const nlohmann::json& obj, std::string_view name, T& out) {
    const nlohmann::json* member = FindMember(obj, name);
    return member != nullptr && ReadMember(*member, "Value", out);
}

} // namespace Aeon::Json
