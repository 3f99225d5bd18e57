#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Aeon {

// How a record-valued field written as {"asset": "Config/Vibrations.json"} in a scene is read from that file. The
// layer that owns the file's rules registers the reader for the record's type, so a settings file has one reader
// and one set of checks, and a scene only says where its component's settings live. A record type without a
// reader can still be written out in the scene itself.
class RecordAssets {
public:
    // Reads the asset at a path relative to the resources folder into the record; false, with one line per
    // problem (each naming the file), when the asset is refused.
    template <typename T>
    using Reader = std::function<bool(const std::string& assetPath, T& record, std::vector<std::string>& problems)>;

    template <typename T> static void Register(Reader<T> reader) { Slot<T>() = std::move(reader); }
    // The reader of T's assets, or null when no layer registered one.
    template <typename T> static const Reader<T>* Find() {
        const Reader<T>& reader = Slot<T>();
        return reader ? &reader : nullptr;
    }

private:
    template <typename T> static Reader<T>& Slot() {
        static Reader<T> reader;
        return reader;
    }
};

} // namespace Aeon
