#pragma once

#include <string>
#include <vector>

namespace Orvane::Common::Modules::Vibrations {

// One vibration that callers may request by its id.
struct VibrationInfo {
    std::string description; // a label for the author
    int id = 0;
    std::string type; // the kind of haptic effect; every configured id gives the same pulse for now
};

struct VibrationsConfig {
    std::vector<VibrationInfo> Vibrations;

    // The first entry with this id, or null.
    const VibrationInfo* Find(int id) const {
        for (const VibrationInfo& info : Vibrations) {
            if (info.id == id) {
                return &info;
            }
        }
        return nullptr;
    }
};

} // namespace Orvane::Common::Modules::Vibrations
