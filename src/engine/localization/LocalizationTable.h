#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Aeon {

enum class LocalizationSeverity { Warning, Error };

// Where the table reports what it cannot use: broken sheets (errors) and keys asked for but not found (warnings).
using LocalizationSink = std::function<void(LocalizationSeverity, std::string_view)>;

// A value that can fill a placeholder: text, or a number written in its shortest exact form.
template <typename T>
concept PlaceholderArgument = std::convertible_to<const T&, std::string_view> ||
    ((std::integral<T> || std::floating_point<T>)&&!std::same_as<T, bool> && !std::same_as<T, char>);

// The translated texts of the game: every sheet `*.csv` of a folder, each with the header `key,<language>,...`
// (the usual sheets carry English, Russian and French; the column order comes from the header, so a sheet may
// add languages). The current language starts as English, which is also the fallback for an empty cell.
//
// Everything runs on the main thread. References returned by `Get` stay valid until the table is loaded again.
class LocalizationTable {
public:
    static constexpr std::string_view FallbackLanguage = "English";

    using LanguageChangedListener = std::function<void(const std::string&)>;

    LocalizationTable() = default;
    LocalizationTable(const LocalizationTable&) = delete;
    LocalizationTable& operator=(const LocalizationTable&) = delete;

    // Replaces the table with every sheet of `folder`, in file-name order. Problems go to `sink` (kept for later
    // reports when given). A broken row is reported with its file and line and skipped; the rest still loads.
    // Returns true when the folder held at least one sheet and nothing had to be skipped.
    bool LoadFolder(const std::filesystem::path& folder, LocalizationSink sink = {});

    // Adds one sheet's text to the table; `sheetName` names it in reports. Returns true when nothing was skipped.
    bool LoadSheet(std::string_view csvText, std::string_view sheetName);

    void SetSink(LocalizationSink sink) { _sink = std::move(sink); }
    void Clear();

    const std::vector<std::string>& Languages() const { return _languages; }
    bool HasLanguage(std::string_view name) const;
    size_t KeyCount() const { return _entries.size(); }
    bool HasKey(std::string_view key) const;

    // Switches the display language. An unknown name changes nothing and returns false. The listeners hear of it
    // only when the language really changes.
    bool SetLanguage(std::string_view name);
    const std::string& CurrentLanguage() const { return _currentLanguage; }

    // The text of `key` in the current language, else in English. A key that has neither comes back as the key
    // itself, so the screen shows what is missing; each such key is reported once.
    const std::string& Get(std::string_view key) const;

    // The text of `key` with "{0}", "{1}", ... filled (see FillPlaceholders).
    std::string Format(std::string_view key, std::span<const std::string> args) const;

    template <PlaceholderArgument... Args> std::string Format(std::string_view key, const Args&... args) const {
        const std::array<std::string, sizeof...(Args)> texts{PlaceholderText(args)...};
        return Format(key, std::span<const std::string>(texts));
    }

    // Returns an id for RemoveListener. A listener removed while the listeners are being told is not called
    // afterwards; one added meanwhile first hears of the next change.
    int AddLanguageChangedListener(LanguageChangedListener listener);
    bool RemoveListener(int id);

private:
    struct Entry {
        std::vector<std::string> texts; // by index into _languages; may be shorter than it
        std::string sheet;
        int line = 0;
    };

    struct ListenerSlot {
        int id = 0;
        LanguageChangedListener callback;
        bool removed = false;
    };

    template <typename T> static std::string PlaceholderText(const T& value) {
        if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::array<char, 64> buffer{};
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            return std::string(buffer.data(), result.ptr);
        }
    }

    void Report(LocalizationSeverity severity, std::string_view message) const;
    const std::string& ReportMissing(std::string_view key, std::string_view reason) const;
    size_t LanguageIndex(std::string_view name) const;
    size_t AddLanguage(const std::string& name);
    void RefreshLanguageIndices();
    void NotifyLanguageChanged();

    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _languages;
    std::string _currentLanguage{FallbackLanguage};
    size_t _currentIndex = NoLanguage;
    size_t _fallbackIndex = NoLanguage;
    LocalizationSink _sink;
    mutable std::set<std::string, std::less<>> _missingKeys;

    std::vector<std::unique_ptr<ListenerSlot>> _listeners;
    int _nextListenerId = 1;
    int _notifyDepth = 0;

    static constexpr size_t NoLanguage = static_cast<size_t>(-1);
};

} // namespace Aeon
