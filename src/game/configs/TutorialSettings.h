#pragma once

#include "game/configs/ConfigValues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel::Aeonfold::Configs {

enum class HelperTypeEnum : int { None = -1, WithoutButton = 0, WithButtonOk = 1, WithButtonThanks = 2 };

enum class HelperBubbleEnum : int { TopRight = 0, TopLeft = 1, BottomRight = 2, BottomLeft = 3 };

// How one tutorial stage is shown and completed.
struct TutorialStageData {
    int stageNumber = 1;
    std::string eventNameForComplete; // named event that completes the stage; empty: a tap on its target
    bool withFinger = false;          // point at the target with the hand
    bool fingerSwipe = false;         // the hand swipes instead of tapping
    Vector2Value fingerOffsetVector;
    bool fingerRotated = false;       // the hand is turned by 180 degrees
    bool fingerInMainCanvas = false;  // the hand becomes a child of the target (a screen element)
    bool withHelper = false;          // show the helper panel; the dimmed area then catches taps
    std::string helperSprite;         // sprite path of the helper's picture
    std::string helperMessageKey;     // localization key of the bubble's message
    Vector2Value helperPanelPosition; // (0, 0) keeps the authored position
    Vector2Value helperPanelScale{1, 1};
    HelperTypeEnum helperType = HelperTypeEnum::WithoutButton;
    HelperBubbleEnum helperBubble = HelperBubbleEnum::TopRight;
};

struct TutorialSettings {
    int stageTargetForComplete = 0; // the tutorial is complete once this many stages are recorded
    std::string handTemplate;       // prefab path of the pointing hand
    std::vector<TutorialStageData> stages;

    // The first stage with this number, or null.
    const TutorialStageData* GetStageDataByNumber(int stageNumber) const {
        for (const TutorialStageData& stage : stages) {
            if (stage.stageNumber == stageNumber) {
                return &stage;
            }
        }
        return nullptr;
    }
};

// The values named as in the tutorial asset ("WithButtonOk", "TopRight"); an unknown name gives nothing.
std::optional<HelperTypeEnum> ParseHelperType(std::string_view name);
std::optional<HelperBubbleEnum> ParseHelperBubble(std::string_view name);

} // namespace Tessel::Aeonfold::Configs
