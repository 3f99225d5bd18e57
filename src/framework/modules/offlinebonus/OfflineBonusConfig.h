#pragma once
#include "engine/core/FieldBinder.h"

namespace Orvane::Common::Modules::OfflineBonus {

// How the time away turns into an amount. The defaults hold for every field the scene leaves out.
struct OfflineBonusConfig {
    float maxWaitDays = 3.0f;               // at most this many days of absence count
    bool limitMaxBonusAmount = false;       // whether the amount is capped
    float maxBonusAmount = 0.0f;            // the cap, when capped
    float secondsForGenerateBonus = 300.0f; // an absence must be longer than this to pay anything

    void Fields(Aeon::FieldBinder& f) {
        f("maxWaitDays", maxWaitDays);
        f("limitMaxBonusAmount", limitMaxBonusAmount);
        f("maxBonusAmount", maxBonusAmount);
        f("secondsForGenerateBonus", secondsForGenerateBonus);
    }
};

} // namespace Orvane::Common::Modules::OfflineBonus
