/*
 * Serves every operation from one ordered map in memory. Each operation first clears the last
 * error; those that change values then ask RefuseWrite, which reports the failure itself, so they
 * simply return when it says true. Reads and Flush are never refused.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace Aeon::Storage {

std::optional<std::string> MemoryKeyValueStore::Get(std::string_view key) {
    BeginOperation();
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryKeyValueStore::Has(std::string_view key) {
    BeginOperation();
    return _values.find(key) != _values.end();
}

void MemoryKeyValueStore::Set(std::string_view key, std::string_view value) {
    BeginOperation();
    if (RefuseWrite("write", key)) {
        return;
    }
    // Overwriting counts as well, even with an equal value; refused writes and deletions do not.
    ++_writeCount;
    const auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::string(value));
    } else {
        it->second.assign(value);
    }
}

void MemoryKeyValueStore::Delete(std::string_view key) {
    BeginOperation();
    if (RefuseWrite("delete", key)) {
        return;
    }
    const auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
    }
}

void MemoryKeyValueStore::DeleteAll() {
    BeginOperation();
    if (RefuseWrite("delete all keys", {})) {
        return;
    }
    _values.clear();
}

void MemoryKeyValueStore::Flush() {
    BeginOperation();
    ++_flushCount;
}

// The key part is skipped for an empty key, so DeleteAll, which has none, still gets a readable
// line.
bool MemoryKeyValueStore::RefuseWrite(std::string_view what, std::string_view key) {
    if (!_failWrites) {
        return false;
    }
    std::string message = "memory store: cannot ";
    message += what;
    if (!key.empty()) {
        message += " key \"";
        message += key;
        message += '"';
    }
    message += ": writes are switched off";
    Fail(std::move(message));
    return true;
}

} // namespace Aeon::Storage
