#pragma once

namespace Orvane::Common::Modules::OfflineBonus {

// Settings of the offline earnings: how long an absence counts and from when it pays.
struct OfflineBonusConfig {
    float maxWaitDays = 3;               // at most this many days of absence count
    bool limitMaxBonusAmount = false;    // whether the amount is capped
    float maxBonusAmount = 0;            // the cap, when capped
    float secondsForGenerateBonus = 300; // an absence must be longer than this to pay anything
};

} // namespace Orvane::Common::Modules::OfflineBonus
