#pragma once

#include "game/configs/CommonLevelData.h"
#include "game/configs/SoundConfig.h"

namespace Tessel::Aeonfold::Configs {

// The game's tuning values. The defaults are those of a fresh record; the asset's values replace them.
// Durations are in seconds.
struct CoreConfig {
    float ResourcesForExperience = 10;   // resources earned per experience point
    CommonLevelDatas LevelsData;         // the player level table (its own asset)
    float CreatureIncomeDenominator = 5; // a creature tap pays the base income divided by this
    float BaseMoveSpeed = 0.5f;          // walking speed at speed factor 1, world units per second
    float BoostDuration = 0.2f;          // the speed-up after a tap on a human or the road
    float BoostSpeedMultiplier = 3;
    float CooldownForDequeue = 0.75f;  // between two humans leaving the same town hall
    float FadeDuration = 0.25f;        // a human's fade-out on arrival
    float BonusesDelayFirstTime = 150; // first ruler or bird offer on a first start
    float BonusesDelay = 50;           // first offer on any later start
    float CommonBonusesCooldown = 60;  // from the end of one offer to the next
    float RulerOfferDuration = 15;
    float RulerDuration = 30;
    float BirdSuggestionDuration = 15;
    float BirdBonusDuration = 5;
    float StormDelayAfterBonus = 30;
    float StormSuggestionDuration = 20;
    int StormClicksToDestroy = 6;
    float StormSlow = 0.5f; // factor on the walking step during a storm
    float StormDarkening = 0.5f;
    float BonusX2Duration = 300;
    float BonusX2IncreasedDuration = 900;
    float BonusX2IncreaseSuggestionDelay = 10;
    float BonusX2Cooldown = 180;
    float BonusX2DelayFirstTime = 50;
    float CamSpeed = 7.5f;
    float CamClampMaxY = 20.16f;      // highest camera position; 10.08 per civilization above the first
    Configs::SoundConfig SoundConfig; // the sounds (their own asset)
};

} // namespace Tessel::Aeonfold::Configs
