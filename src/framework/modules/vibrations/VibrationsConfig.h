#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldBinder.h"

namespace Orvane::Common::Modules::Vibrations {

// One vibration that callers may request by its id.
struct VibrationInfo {
    std::string description; // a label for the author
    int id = 0;              // the id callers request
    std::string type;        // the kind of haptic effect the author has in mind; every id plays the same pulse

    void Fields(Aeon::FieldBinder& f) {
        f("description", description);
        f("id", id);
        f("type", type);
    }
};

struct VibrationsConfig {
    std::vector<VibrationInfo> Vibrations;

    // The first entry with this id, or null.
    const VibrationInfo* Find(int id) const {
        for (const VibrationInfo& info : Vibrations) {
            if (info.id == id) return &info;
        }
        return nullptr;
    }
    void Fields(Aeon::FieldBinder& f) { f("Vibrations", Vibrations); }
};

} // namespace Orvane::Common::Modules::Vibrations
