#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Aeon::Storage {

// Receives one line per failed store operation. The engine routes it to its log as an error.
using StoreErrorSink = std::function<void(std::string_view message)>;

// A persistent map of text keys to text values: where the saved game and the settings live.
//
// Every operation reports its own outcome: LastError() is empty after an operation that succeeded and holds
// the reason after one that failed (the same line also goes to the error sink). A failed Get returns nullopt,
// so a caller that must tell "not stored" from "could not read" checks LastError() after it; a failed write
// leaves the stored value as it was. Nothing throws.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The value stored under key, or nullopt when there is none (or it could not be read).
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    virtual bool Has(std::string_view key) = 0;
    // Stores value under key, replacing what was there. Committed when the call returns: it survives the program's
    // death; Flush makes it survive the machine's too.
    virtual void Set(std::string_view key, std::string_view value) = 0;
    // Removes key; removing a key that is not stored is not an error.
    virtual void Delete(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;
    // Makes sure everything written so far is on disk in its final place.
    virtual void Flush() = 0;

    const std::string& LastError() const { return _lastError; }
    void SetErrorSink(StoreErrorSink sink) { _errorSink = std::move(sink); }

protected:
    // Each public operation starts with BeginOperation() and calls Fail() for what went wrong.
    void BeginOperation() { _lastError.clear(); }
    void Fail(std::string message);

private:
    StoreErrorSink _errorSink;
    std::string _lastError;
};

} // namespace Aeon::Storage
