#pragma once

// Reading the designer's JSON assets. A reader never throws: every problem becomes one line that names the file and
// the place in it ("Config/Civilizations/Vikings.json: HUMANS[3]: house1man2cost: expected a number, found
// \"ten\""), and reading goes on so that one pass reports everything that is wrong.
//
// Tables are written as a header of column names and rows of values, like a sheet:
//     "HUMANS": { "columns": ["house1man1cost", ...], "rows": [[0, 1, ...], ...] }
// Columns may come in any order, but each must be there exactly once and every row needs one value per column.

#include "game/configs/ConfigValues.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel::Aeonfold::Configs {

// What a number must satisfy besides being a number.
enum class NumberRule { Any, NonNegative, Positive, Fraction };

// One asset file: its text, its parsed JSON and the problems found in it.
class AssetReader {
public:
    // Problems are appended to `errors`, which may be shared by several readers.
    AssetReader(std::filesystem::path resourcesRoot, std::string assetPath, std::vector<std::string>& errors);

    // Reads and parses the file. False, with the problem recorded, when it cannot be read or is not JSON.
    bool Parse();

    const nlohmann::json& Root() const { return _root; }
    const std::string& AssetPath() const { return _assetPath; }
    const std::filesystem::path& ResourcesRoot() const { return _resourcesRoot; }

    // Records "file: place: what" ("file: what" when place is empty).
    void Fail(std::string_view place, std::string_view what);
    // Whether this reader has recorded any problem.
    bool Failed() const { return _failures > 0; }

private:
    std::filesystem::path _resourcesRoot;
    std::string _assetPath;
    std::vector<std::string>& _errors;
    nlohmann::json _root;
    int _failures = 0;
};

// "a list", "\"ten\"", "1.5": how a value is named in a problem.
std::string DescribeJson(const nlohmann::json& value);

// Checks one number against its rule; the problem text, or empty when it passes.
std::string CheckNumber(double value, NumberRule rule);

// The fields of one JSON object. Each getter records a missing or ill-typed field and leaves `out` unchanged.
class FieldReader {
public:
    // `place` names the object inside the file ("" for the top level, "stages[3]"). A value that is not an object
    // is recorded at once.
    FieldReader(AssetReader& asset, const nlohmann::json& object, std::string place);

    bool IsObject() const { return _object.is_object(); }
    AssetReader& Asset() const { return _asset; }
    // "stages[3]: eventNameForComplete": the place of one field, for problems found by the caller.
    std::string PlaceOf(std::string_view key) const;

    bool Float(std::string_view key, float& out, NumberRule rule = NumberRule::Any);
    bool Int(std::string_view key, int& out, int minimum = std::numeric_limits<int>::min());
    bool Bool(std::string_view key, bool& out);
    bool String(std::string_view key, std::string& out, bool allowEmpty = true);
    bool Vector2(std::string_view key, Vector2Value& out);
    bool Color(std::string_view key, ColorValue& out);

    // The raw value of a field; null (and recorded) when it is missing.
    const nlohmann::json* Field(std::string_view key);
    // The value of a field that must be a list; null (and recorded) when it is missing or not a list.
    const nlohmann::json* Array(std::string_view key);

    // Records every field that no getter asked for: a misspelt name would otherwise be ignored without a word.
    void RejectUnknownFields();

private:
    AssetReader& _asset;
    const nlohmann::json& _object;
    std::string _place;
    std::vector<std::string> _asked;
};

// One column of a table: its name and the row field it fills (an int or a float).
template <typename Row> struct TableColumn {
    std::string_view Name;
    float Row::*FloatField = nullptr;
    int Row::*IntField = nullptr;
    NumberRule Rule = NumberRule::Any;
};

// Reads the table under `key` of `fields` into `rows`. Problems name the table and the row ("HUMANS[3]: ...").
// Returns false when the table could not be read as a whole (rows may then be incomplete).
template <typename Row>
bool ReadTable(FieldReader& fields, std::string_view key, std::span<const TableColumn<Row>> columns,
               std::vector<Row>& rows);

// ---- implementation of the template ---------------------------------------------------------------------------

namespace Detail {
// Checks the "columns" header against the wanted names and gives, for each wanted column, its position in a row.
bool ReadTableHeader(FieldReader& table, std::string_view tableName, std::span<const std::string_view> wanted,
                     std::vector<std::size_t>& positions, const nlohmann::json*& rowsJson);
// Checks one cell; the problem text, or empty.
std::string CheckCell(const nlohmann::json& cell, bool wholeNumber, NumberRule rule);
} // namespace Detail

template <typename Row>
bool ReadTable(FieldReader& fields, std::string_view key, std::span<const TableColumn<Row>> columns,
               std::vector<Row>& rows) {
    const nlohmann::json* tableJson = fields.Field(key);
    if (tableJson == nullptr) {
        return false;
    }
    const std::string tableName = fields.PlaceOf(key);
    FieldReader table(fields.Asset(), *tableJson, tableName);
    if (!table.IsObject()) {
        return false;
    }

    std::vector<std::string_view> names;
    names.reserve(columns.size());
    for (const TableColumn<Row>& column : columns) {
        names.push_back(column.Name);
    }
    std::vector<std::size_t> positions;
    const nlohmann::json* rowsJson = nullptr;
    if (!Detail::ReadTableHeader(table, tableName, names, positions, rowsJson)) {
        return false;
    }

    rows.clear();
    rows.reserve(rowsJson->size());
    for (std::size_t r = 0; r < rowsJson->size(); ++r) {
        const nlohmann::json& rowJson = (*rowsJson)[r];
        const std::string place = tableName + "[" + std::to_string(r) + "]";
        Row row{};
        if (!rowJson.is_array()) {
            fields.Asset().Fail(place, "expected a list of values, found " + DescribeJson(rowJson));
            rows.push_back(row);
            continue;
        }
        if (rowJson.size() != columns.size()) {
            fields.Asset().Fail(place, "has " + std::to_string(rowJson.size()) + " values, expected " +
                                           std::to_string(columns.size()) + " (one per column)");
            rows.push_back(row);
            continue;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TableColumn<Row>& column = columns[c];
            const nlohmann::json& cell = rowJson[positions[c]];
            const std::string problem = Detail::CheckCell(cell, column.IntField != nullptr, column.Rule);
            if (!problem.empty()) {
                fields.Asset().Fail(place, std::string(column.Name) + ": " + problem);
                continue;
            }
            if (column.IntField != nullptr) {
                row.*column.IntField = static_cast<int>(cell.get<double>());
            } else {
                row.*column.FloatField = static_cast<float>(cell.get<double>());
            }
        }
        rows.push_back(row);
    }
    return true;
}

} // namespace Tessel::Aeonfold::Configs
