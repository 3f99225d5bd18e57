#pragma once

#include "engine/storage/KeyValueStore.h"

#include <map>
#include <string>
#include <vector>

namespace Aeon::Storage {

// The store held in memory, for tests and for runs that must leave no trace on disk. It behaves as the SQLite
// store does, and can be told to refuse writes so that callers' handling of a failing disk can be tested.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view key) override;
    bool Has(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override;

    // While set, Set, Delete and DeleteAll fail (reported as errors) and change nothing.
    void SetFailWrites(bool failWrites) { _failWrites = failWrites; }
    // How many times Flush has been called: lets a test see that a save asked for the disk write.
    int FlushCount() const { return _flushCount; }
    // How many values have been written: lets a test see when a save happened.
    int WriteCount() const { return _writeCount; }
    size_t Count() const { return _values.size(); }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : _values)
            keys.push_back(entry.first);
        return keys;
    }

private:
    bool RefuseWrite(std::string_view what, std::string_view key);

    std::map<std::string, std::string, std::less<>> _values;
    bool _failWrites = false;
    int _flushCount = 0;
    int _writeCount = 0;
};

} // namespace Aeon::Storage
