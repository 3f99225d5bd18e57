#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldBinder.h"

// The vibration module's own configuration record, read from the module's "_config" field in the scene. It is kept
// deliberately small: the manager only needs the list of ids it may play.
namespace Orvane::Common::Modules::Vibrations {

// The kind of haptic effect an author has in mind for an id. The manager plays the same short pulse for every kind;
// the value only documents the intent.
enum class VibrationType { Light = 0, Medium = 1, Heavy = 2 };

struct VibrationInfo {
    std::string description; // a label for the author
    int id = 0;              // the id callers request
    VibrationType type = VibrationType::Light;

    void Fields(Aeon::FieldBinder& f) {
        f("description", description);
        f("id", id);
        f("type", type);
    }
};

struct VibrationsConfig {
    std::vector<VibrationInfo> Vibrations;

    void Fields(Aeon::FieldBinder& f) { f("Vibrations", Vibrations); }
};

} // namespace Orvane::Common::Modules::Vibrations
