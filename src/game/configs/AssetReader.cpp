/*
 * Reads designer JSON into typed values and collects every problem as a line of text instead of
 * stopping at the first. An AssetReader loads the file, then FieldReader objects borrow its JSON
 * tree one object at a time. The typed getters fetch through Field, which notes the key as asked,
 * then check the value, and write the result only when the check passes. RejectUnknownFields
 * compares the object with those notes, so it has to run after the getters. The Detail functions
 * serve the ReadTable template in the header, which handles sheet-like tables.
 */
#include "game/configs/AssetReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Tessel::Aeonfold::Configs {

using nlohmann::json;

// The error list is held by reference, so it must outlive the reader.
AssetReader::AssetReader(std::filesystem::path resourcesRoot, std::string assetPath, std::vector<std::string>& errors)
    : _resourcesRoot(std::move(resourcesRoot)), _assetPath(std::move(assetPath)), _errors(errors) {}

bool AssetReader::Parse() {
    // Binary mode leaves line endings untranslated, so the parser sees the bytes as they are in
    // the file.
    std::ifstream file(_resourcesRoot / _assetPath, std::ios::binary);
    if (!file) {
        Fail("", "cannot be opened (missing file?)");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        _root = json::parse(text.str());
    } catch (const json::exception& error) {
        // The library's message starts with its own tag in brackets; the rest says where and what.
        std::string what = error.what();
        const std::size_t tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) {
            what.erase(0, tagEnd + 2);
        }
        Fail("", "not valid JSON: " + what);
        return false;
    }
    return true;
}

void AssetReader::Fail(std::string_view place, std::string_view what) {
    // Counted apart from the list, because a shared list may already hold lines from other readers
    // and Failed() must speak for this one alone.
    ++_failures;
    std::string line = _assetPath + ": ";
    if (!place.empty()) {
        line.append(place).append(": ");
    }
    line.append(what);
    _errors.push_back(std::move(line));
}

std::string DescribeJson(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case json::value_t::string: {
        std::string text = value.get<std::string>();
        // A text of 24 bytes is quoted whole; one of 30 keeps its first 21 and gains three dots,
        // so the quoted part never exceeds 24.
        if (text.size() > 24) {
            text = text.substr(0, 21) + "...";
        }
        return "\"" + text + "\"";
    }
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return value.dump();
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "a list";
    default:
        return std::string("a ") + value.type_name();
    }
}

std::string CheckNumber(double value, NumberRule rule) {
    // A stream prints -0.5 as "-0.5", where std::to_string would give "-0.500000".
    std::ostringstream found;
    found << value;
    switch (rule) {
    case NumberRule::Any:
        break;
    case NumberRule::NonNegative:
        if (value < 0) {
            return "must not be negative, found " + found.str();
        }
        break;
    case NumberRule::Positive:
        if (value <= 0) {
            return "must be above 0, found " + found.str();
        }
        break;
    case NumberRule::Fraction:
        if (value < 0 || value > 1) {
            return "must be between 0 and 1, found " + found.str();
        }
        break;
    }
    // An empty text means the number passed; callers test for that instead of a separate flag.
    return {};
}

namespace {

// A float field accepts any JSON number that fits a single-precision float.
std::string CheckFloat(const json& value, NumberRule rule) {
    if (!value.is_number()) {
        return "expected a number, found " + DescribeJson(value);
    }
    const double number = value.get<double>();
    // The range is tested on the double, before any cast: 1e39 is a valid double but lies above
    // FLT_MAX (about 3.4e38), and narrowing it would be undefined. The caller can therefore cast
    // whatever passes.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        return "is too large, found " + value.dump();
    }
    return CheckNumber(number, rule);
}

// An int field accepts whole numbers only, also when written as 5.0.
std::string CheckWholeNumber(const json& value, NumberRule rule) {
    if (!value.is_number()) {
        return "expected a whole number, found " + DescribeJson(value);
    }
    const double number = value.get<double>();
    // 5.0 equals its floor and passes, while 5.5 floors to 5 and is refused.
    if (std::floor(number) != number) {
        return "expected a whole number, found " + value.dump();
    }
    // A double holds every int exactly, so this comparison is reliable, and it must come before
    // the caller's cast, which is undefined outside the int range. With a 32-bit int, 3000000000
    // stops here.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return "is too large, found " + value.dump();
    }
    return CheckNumber(number, rule);
}

// Builds the value digit by digit in base 16 and scales it to 0..1: "80" gives 8 * 16 + 0 = 128,
// then 128 / 255, about 0.502. The scale holds only for two digits, which is what Color passes. A
// character that is no hex digit returns false and leaves out untouched.
bool ParseHexByte(std::string_view text, float& out) {
    int value = 0;
    for (char c : text) {
        value *= 16;
        if (c >= '0' && c <= '9') {
            value += c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value += c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value += c - 'A' + 10;
        } else {
            return false;
        }
    }
    out = static_cast<float>(value) / 255.0f;
    return true;
}

} // namespace

// Both the asset and the object are kept by reference, so they must outlive this reader. A value
// of the wrong type is reported here once; the getters then fail quietly.
FieldReader::FieldReader(AssetReader& asset, const json& object, std::string place)
    : _asset(asset), _object(object), _place(std::move(place)) {
    if (!_object.is_object()) {
        _asset.Fail(_place, "expected an object with named fields, found " + DescribeJson(_object));
    }
}

std::string FieldReader::PlaceOf(std::string_view key) const {
    if (_place.empty()) {
        return std::string(key);
    }
    return _place + ": " + std::string(key);
}

const json* FieldReader::Field(std::string_view key) {
    // Noted before any check, so a field that is present but ill-typed is reported once for its
    // type and not again as unknown.
    _asked.emplace_back(key);
    // The constructor has already recorded this, so no second line is added for each field asked.
    if (!_object.is_object()) {
        return nullptr;
    }
    const auto found = _object.find(key);
    if (found == _object.end()) {
        _asset.Fail(PlaceOf(key), "missing");
        return nullptr;
    }
    // Points into the asset's JSON tree, so it is valid only while that tree stays unchanged.
    return &*found;
}

// Only the container is checked; the elements are left to the caller.
const json* FieldReader::Array(std::string_view key) {
    const json* value = Field(key);
    if (value != nullptr && !value->is_array()) {
        _asset.Fail(PlaceOf(key), "expected a list, found " + DescribeJson(*value));
        return nullptr;
    }
    return value;
}

bool FieldReader::Float(std::string_view key, float& out, NumberRule rule) {
    const json* value = Field(key);
    if (value == nullptr) {
        return false;
    }
    const std::string problem = CheckFloat(*value, rule);
    if (!problem.empty()) {
        _asset.Fail(PlaceOf(key), problem);
        return false;
    }
    out = static_cast<float>(value->get<double>());
    return true;
}

bool FieldReader::Int(std::string_view key, int& out, int minimum) {
    const json* value = Field(key);
    if (value == nullptr) {
        return false;
    }
    // The lower bound comes from minimum, so no NumberRule is needed: with minimum 1, a value of 0
    // gives "must be at least 1, found 0". The type check has to come first, since get<double>
    // throws on a text.
    std::string problem = CheckWholeNumber(*value, NumberRule::Any);
    if (problem.empty() && value->get<double>() < minimum) {
        problem = "must be at least " + std::to_string(minimum) + ", found " + value->dump();
    }
    if (!problem.empty()) {
        _asset.Fail(PlaceOf(key), problem);
        return false;
    }
    out = static_cast<int>(value->get<double>());
    return true;
}

bool FieldReader::Bool(std::string_view key, bool& out) {
    const json* value = Field(key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        _asset.Fail(PlaceOf(key), "expected true or false, found " + DescribeJson(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool FieldReader::String(std::string_view key, std::string& out, bool allowEmpty) {
    const json* value = Field(key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        _asset.Fail(PlaceOf(key), "expected a text, found " + DescribeJson(*value));
        return false;
    }
    if (!allowEmpty && value->get_ref<const std::string&>().empty()) {
        _asset.Fail(PlaceOf(key), "must not be empty");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Vector2(std::string_view key, Vector2Value& out) {
    const json* value = Field(key);
    if (value == nullptr) {
        return false;
    }
    // The list test and the size test come before the indexing, because reading [0] or [1] of a
    // shorter list is not allowed on a const value.
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        _asset.Fail(PlaceOf(key), "expected [x, y], found " + DescribeJson(*value));
        return false;
    }
    const std::string problem = CheckFloat((*value)[0], NumberRule::Any) + CheckFloat((*value)[1], NumberRule::Any);
    if (!problem.empty()) {
        _asset.Fail(PlaceOf(key), problem);
        return false;
    }
    out = {static_cast<float>((*value)[0].get<double>()), static_cast<float>((*value)[1].get<double>())};
    return true;
}

bool FieldReader::Color(std::string_view key, ColorValue& out) {
    const json* value = Field(key);
    if (value == nullptr) {
        return false;
    }
    // A value that is not a string becomes an empty text and fails the shape test below, so one
    // message covers wrong type, wrong length and bad digits.
    const std::string text = value->is_string() ? value->get<std::string>() : std::string();
    ColorValue color;
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // For "#FF8000" the pairs at 1, 3 and 5 give 1.0, about 0.502 and 0. With 7 characters the
    // alpha pair is skipped and A keeps the default of ColorValue. The pairs go into a local
    // colour, so a bad later pair cannot leave out half written.
    const bool parsed = shaped && ParseHexByte(std::string_view(text).substr(1, 2), color.R) &&
                        ParseHexByte(std::string_view(text).substr(3, 2), color.G) &&
                        ParseHexByte(std::string_view(text).substr(5, 2), color.B) &&
                        (text.size() == 7 || ParseHexByte(std::string_view(text).substr(7, 2), color.A));
    if (!parsed) {
        _asset.Fail(PlaceOf(key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + DescribeJson(*value));
        return false;
    }
    out = color;
    return true;
}

void FieldReader::RejectUnknownFields() {
    if (!_object.is_object()) {
        return;
    }
    for (const auto& [key, value] : _object.items()) {
        if (std::find(_asked.begin(), _asked.end(), key) == _asked.end()) {
            _asset.Fail(PlaceOf(key), "unknown field");
        }
    }
}

namespace Detail {

// Works in two passes: the first checks each given name, the second looks up each wanted one.
// Problems are gathered in ok rather than returned at once, so a single run lists them all.
bool ReadTableHeader(FieldReader& table, std::string_view tableName, std::span<const std::string_view> wanted,
                     std::vector<std::size_t>& positions, const json*& rowsJson) {
    AssetReader& asset = table.Asset();
    const json* columnsJson = table.Array("columns");
    rowsJson = table.Array("rows");
    // Both legal fields have been asked for by now, so anything else in the table is unknown. This
    // runs before the early return so that stray fields are reported even when a list is missing.
    table.RejectUnknownFields();
    if (columnsJson == nullptr || rowsJson == nullptr) {
        return false;
    }

    const std::string columnsPlace = std::string(tableName) + ": columns";
    bool ok = true;
    std::vector<std::string> given;
    for (const json& name : *columnsJson) {
        if (!name.is_string()) {
            asset.Fail(columnsPlace, "expected column names, found " + DescribeJson(name));
            ok = false;
            continue;
        }
        const std::string& text = name.get_ref<const std::string&>();
        if (std::find(given.begin(), given.end(), text) != given.end()) {
            asset.Fail(columnsPlace, "\"" + text + "\" appears twice");
            ok = false;
        } else if (std::find(wanted.begin(), wanted.end(), text) == wanted.end()) {
            asset.Fail(columnsPlace, "unknown column \"" + text + "\"");
            ok = false;
        }
        // Unknown and repeated names are kept too, so that an index in given matches the column's
        // index in a row. An entry that is not a string is left out and shifts the later ones, but
        // ok is then false and ReadTable stops before using positions.
        given.push_back(text);
    }

    // With wanted a, b, c and a header of c, a, b, positions becomes 1, 2, 0, and ReadTable takes
    // the cell for a from index 1 of each row.
    positions.assign(wanted.size(), 0);
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        const auto found = std::find(given.begin(), given.end(), wanted[w]);
        if (found == given.end()) {
            asset.Fail(columnsPlace, "missing \"" + std::string(wanted[w]) + "\"");
            ok = false;
            continue;
        }
        positions[w] = static_cast<std::size_t>(found - given.begin());
    }
    return ok;
}

// ReadTable asks for a whole number when the column fills an int field, so the cell it then casts
// is known to fit the target type.
std::string CheckCell(const json& cell, bool wholeNumber, NumberRule rule) {
    return wholeNumber ? CheckWholeNumber(cell, rule) : CheckFloat(cell, rule);
}

} // namespace Detail

} // namespace Tessel::Aeonfold::Configs
