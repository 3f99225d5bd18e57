/*
 * Turns CSV sheets into one map from key to texts, and answers lookups from it in the current
 * language. A language is a position in _languages, and each entry keeps its texts at those same
 * positions, so the list only grows until Clear empties it together with the entries. Loading goes
 * from folder to sheet to header to rows; a row is stored whole or not at all. Lookups use two
 * cached positions, for the current and the fallback language, which have to be refreshed after
 * the list changes. Changing the language updates this state first and then calls the listeners.
 */
#include "engine/localization/LocalizationTable.h"

#include "engine/localization/CsvParser.h"
#include "engine/localization/PlaceholderFormat.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace Aeon {

namespace {

// The result is a view into the caller's text, so it must not outlive that text. Text made only of
// these four characters comes back empty.
std::string_view TrimAscii(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds only A to Z; other bytes must match exactly. The sizes are compared first because
// std::equal is given no end for b and would read past a shorter one.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The font renderer is not forgiving of
// broken text, so a broken cell is better reported at load than drawn as garbage.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned int codePoint = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            // The lead byte gives the sequence length and its own low bits; each following byte
            // adds six more. For D0 96: 0xD0 & 0x1F is 0x10, and (0x10 << 6) | 0x16 is U+0416.
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read beyond it.
        if (i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length; entries 0 and 1 are
        // never used. C0 AF decodes to 0x2F, below the 0x80 that two bytes require, so it is
        // refused as overlong.
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Also true for a record without fields, so a record that fails this test has at least one field
// and fields[0] can be read.
bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return TrimAscii(f).empty(); });
}

bool HasCsvExtension(const std::filesystem::path& path) {
    return EqualsIgnoringCase(path.extension().string(), ".csv");
}

// Problems are gathered while a sheet is read and reported at its end, so they come out in line
// order.
struct SheetProblem {
    int line = 0;
    std::string message;
};

} // namespace

void LocalizationTable::Report(LocalizationSeverity severity, std::string_view message) const {
    if (_sink) {
        _sink(severity, message);
    }
}

// Returns the copy of the key held in the set, not the caller's view, so Get can hand out a
// reference; set elements do not move when others are added. Clear leaves the set alone, so a key
// already reported stays quiet after a reload.
const std::string& LocalizationTable::ReportMissing(std::string_view key, std::string_view reason) const {
    const auto [it, inserted] = _missingKeys.emplace(key);
    if (inserted) {
        Report(LocalizationSeverity::Warning, "Localization key \"" + std::string(key) + "\" " + std::string(reason));
    }
    return *it;
}

// The chosen language name is kept while its index becomes NoLanguage; loading a sheet that has
// that language makes it current again without a SetLanguage call.
void LocalizationTable::Clear() {
    _entries.clear();
    _languages.clear();
    RefreshLanguageIndices();
}

bool LocalizationTable::LoadFolder(const std::filesystem::path& folder, LocalizationSink sink) {
    if (sink) {
        _sink = std::move(sink);
    }
    // The old texts go before the folder is examined, so a load that fails leaves the table empty.
    Clear();

    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Report(LocalizationSeverity::Error, "Localization folder not found: " + folder.string());
        return false;
    }
    std::vector<std::filesystem::path> sheets;
    std::filesystem::directory_iterator item(folder, error);
    for (; !error && item != std::filesystem::directory_iterator(); item.increment(error)) {
        // A separate error code, so an entry whose type cannot be read is passed over without
        // ending the listing.
        std::error_code itemError;
        if (item->is_regular_file(itemError) && HasCsvExtension(item->path())) {
            sheets.push_back(item->path());
        }
    }
    if (error) {
        Report(LocalizationSeverity::Error,
               "Cannot list localization folder " + folder.string() + ": " + error.message());
        return false;
    }
    if (sheets.empty()) {
        Report(LocalizationSeverity::Error, "No localization sheets (*.csv) in " + folder.string());
        return false;
    }
    // Directory order is unspecified. Sorting makes it predictable which sheet wins a duplicate
    // key and in what order languages get their positions.
    std::sort(sheets.begin(), sheets.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });

    bool clean = true;
    for (const auto& path : sheets) {
        std::ifstream file(path, std::ios::binary);
        std::string content;
        if (file) {
            content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        if (!file.is_open() || file.bad()) {
            Report(LocalizationSeverity::Error, "Cannot read localization sheet " + path.string());
            clean = false;
            continue;
        }
        // LoadSheet stands on the left of && so that it still runs after an earlier sheet had
        // problems.
        clean = LoadSheet(content, path.filename().string()) && clean;
    }
    return clean;
}

// Maps the header's columns to language positions, then checks each row fully before storing it.
// Only collected problems make the result false; the warnings about a sheet without rows or
// without a fallback column do not.
bool LocalizationTable::LoadSheet(std::string_view csvText, std::string_view sheetName) {
    CsvDocument document = ParseCsv(csvText);
    std::vector<SheetProblem> problems;
    for (const CsvError& error : document.errors) {
        problems.push_back({error.line, error.message});
    }

    const auto header = std::find_if(document.records.begin(), document.records.end(),
                                     [](const CsvRecord& r) { return !AllEmpty(r.fields); });
    bool headerUsable = header != document.records.end();
    // When the parser dropped rows, its own errors explain the lack of records, so this warning
    // would add nothing.
    if (!headerUsable && document.errors.empty()) {
        Report(LocalizationSeverity::Warning, std::string(sheetName) + " has no rows");
    }
    if (headerUsable && !EqualsIgnoringCase(TrimAscii(header->fields[0]), "key")) {
        problems.push_back({header->line, "the header must start with the column \"key\"; the sheet is skipped"});
        headerUsable = false;
    }

    // Column -> index into _languages; NoLanguage for columns that are not read.
    std::vector<size_t> columns;
    if (headerUsable) {
        // The key column takes a place too, so columns and fields share the same numbering and the
        // row width can be checked against columns.size().
        columns.push_back(NoLanguage);
        bool hasFallback = false;
        for (size_t c = 1; c < header->fields.size(); ++c) {
            const std::string name(TrimAscii(header->fields[c]));
            size_t index = NoLanguage;
            if (!IsValidUtf8(name)) {
                problems.push_back({header->line, "language name in column " + std::to_string(c + 1) +
                                                      " is not valid UTF-8; the column is skipped"});
            } else if (!name.empty()) {
                // In an empty table, the header key,English,French,English gives columns
                // {NoLanguage, 0, 1, NoLanguage}: the second English finds 0 already listed. A
                // column with a blank name stays NoLanguage and is passed over without a report.
                index = AddLanguage(name);
                if (std::find(columns.begin(), columns.end(), index) != columns.end()) {
                    problems.push_back({header->line, "language \"" + name +
                                                          "\" appears twice; the second column "
                                                          "is skipped"});
                    index = NoLanguage;
                }
            }
            // The match is exact: a column named "english" is a language of its own and does not
            // serve as the fallback.
            hasFallback = hasFallback || name == FallbackLanguage;
            columns.push_back(index);
        }
        if (!hasFallback) {
            Report(LocalizationSeverity::Warning, std::string(sheetName) + ": no \"" + std::string(FallbackLanguage) +
                                                      "\" column, so its keys have no fallback text");
        }
    }

    for (auto record = headerUsable ? header + 1 : document.records.end(); record != document.records.end(); ++record) {
        if (AllEmpty(record->fields)) {
            continue;
        }
        if (record->fields.size() != columns.size()) {
            problems.push_back({record->line, "the row has " + std::to_string(record->fields.size()) +
                                                  " columns but the header has " + std::to_string(columns.size()) +
                                                  "; the row is skipped"});
            continue;
        }
        const std::string key(TrimAscii(record->fields[0]));
        if (key.empty()) {
            problems.push_back({record->line, "the row has no key; the row is skipped"});
            continue;
        }
        // Covers every cell, including those in columns that are not read, so one broken cell
        // drops the whole row.
        if (!std::all_of(record->fields.begin(), record->fields.end(), [](const auto& f) { return IsValidUtf8(f); })) {
            problems.push_back({record->line, "the row \"" + key + "\" is not valid UTF-8; the row is skipped"});
            continue;
        }
        // Entries from earlier sheets count as well; the first definition stays.
        if (const auto existing = _entries.find(key); existing != _entries.end()) {
            problems.push_back({record->line, "duplicate key \"" + key + "\" (first defined in " +
                                                  existing->second.sheet + ":" + std::to_string(existing->second.line) +
                                                  "); the row is skipped"});
            continue;
        }
        Entry entry;
        entry.sheet = std::string(sheetName);
        entry.line = record->line;
        // Sized for the languages known now. If a later sheet adds a third language, entries made
        // with two keep two texts, which is why Get checks the index against the size.
        entry.texts.resize(_languages.size());
        for (size_t c = 1; c < columns.size(); ++c) {
            if (columns[c] != NoLanguage) {
                // Moving is fine because the checks are over, the key has its own copy, and no two
                // columns share a language. The text is stored untrimmed.
                entry.texts[columns[c]] = std::move(record->fields[c]);
            }
        }
        _entries.emplace(key, std::move(entry));
    }

    // The header may have added the current or the fallback language, whose cached index was
    // NoLanguage until now.
    RefreshLanguageIndices();
    // Parser errors were collected ahead of row problems; sorting merges them by line, and
    // stability keeps the order found within one line.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SheetProblem& a, const SheetProblem& b) { return a.line < b.line; });
    for (const SheetProblem& problem : problems) {
        Report(LocalizationSeverity::Error,
               std::string(sheetName) + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    return problems.empty();
}

size_t LocalizationTable::LanguageIndex(std::string_view name) const {
    const auto it = std::find(_languages.begin(), _languages.end(), name);
    return it == _languages.end() ? NoLanguage : static_cast<size_t>(it - _languages.begin());
}

// Positions already given out are stored implicitly in every entry's texts, so new names go at the
// end and existing ones are never reordered.
size_t LocalizationTable::AddLanguage(const std::string& name) {
    const size_t index = LanguageIndex(name);
    if (index != NoLanguage) {
        return index;
    }
    _languages.push_back(name);
    return _languages.size() - 1;
}

void LocalizationTable::RefreshLanguageIndices() {
    _currentIndex = LanguageIndex(_currentLanguage);
    _fallbackIndex = LanguageIndex(FallbackLanguage);
}

bool LocalizationTable::HasLanguage(std::string_view name) const {
    return LanguageIndex(name) != NoLanguage;
}

bool LocalizationTable::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

// Only languages from loaded sheets are known, so with no sheet loaded every name is refused, even
// the current one.
bool LocalizationTable::SetLanguage(std::string_view name) {
    const size_t index = LanguageIndex(name);
    if (index == NoLanguage) {
        Report(LocalizationSeverity::Warning,
               "Unknown language \"" + std::string(name) + "\"; staying with " + _currentLanguage);
        return false;
    }
    if (index == _currentIndex) {
        return true;
    }
    // Both fields change before the notification, so a listener that calls Get already receives
    // the new language.
    _currentLanguage = std::string(name);
    _currentIndex = index;
    NotifyLanguageChanged();
    return true;
}

const std::string& LocalizationTable::Get(std::string_view key) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) {
        return ReportMissing(key, "is missing");
    }
    const std::vector<std::string>& texts = it->second.texts;
    // NoLanguage is the largest size_t, so this bounds check also covers a language that is not
    // loaded. A cell of spaces is not empty and is returned as it stands.
    if (_currentIndex < texts.size() && !texts[_currentIndex].empty()) {
        return texts[_currentIndex];
    }
    if (_fallbackIndex < texts.size() && !texts[_fallbackIndex].empty()) {
        return texts[_fallbackIndex];
    }
    return ReportMissing(key, "has no text");
}

// A missing key comes back from Get as its own text and is filled like any other pattern.
std::string LocalizationTable::Format(std::string_view key, std::span<const std::string> args) const {
    return FillPlaceholders(Get(key), args);
}

int LocalizationTable::AddLanguageChangedListener(LanguageChangedListener listener) {
    auto slot = std::make_unique<ListenerSlot>();
    slot->id = _nextListenerId++;
    slot->callback = std::move(listener);
    const int id = slot->id;
    _listeners.push_back(std::move(slot));
    return id;
}

// A slot already marked as removed no longer matches, so removing the same id twice returns false
// the second time.
bool LocalizationTable::RemoveListener(int id) {
    const auto it = std::find_if(_listeners.begin(), _listeners.end(),
                                 [id](const auto& slot) { return slot->id == id && !slot->removed; });
    if (it == _listeners.end()) {
        return false;
    }
    if (_notifyDepth > 0) {
        (*it)->removed = true; // erased once the notification is over: the slot may be running right now
    } else {
        _listeners.erase(it);
    }
    return true;
}

void LocalizationTable::NotifyLanguageChanged() {
    // Keeps the depth right even when a listener throws, so removals are never left pending for good.
    struct DepthGuard {
        LocalizationTable& table;
        explicit DepthGuard(LocalizationTable& t) : table(t) { ++table._notifyDepth; }
        ~DepthGuard() {
            // A listener may call SetLanguage and start a nested notification. Only the outermost
            // one erases removed slots, since erasing earlier would shift the indices the outer
            // loop still uses.
            if (--table._notifyDepth == 0) {
                std::erase_if(table._listeners, [](const auto& slot) { return slot->removed; });
            }
        }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    };
    const DepthGuard guard(*this);
    // Fixed before the first call, so listeners added during the loop are left out. The list
    // cannot shrink meanwhile, which keeps every index below count valid.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i) {
        // The slot is held by pointer, so a listener added meanwhile cannot move the one being called.
        ListenerSlot& slot = *_listeners[i];
        // Checked right before each call, because an earlier listener may have removed this one.
        // Calling an empty std::function would throw.
        if (!slot.removed && slot.callback) {
            // After a nested language change, the remaining listeners of this loop receive the
            // newer name.
            slot.callback(_currentLanguage);
        }
    }
}

} // namespace Aeon
