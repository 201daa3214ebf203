#pragma once
// The chapter's reward information popup of the chapter selection (template "SingleMode_RewardInfo_Popup"). So
// far only the view; the chapter-move reply closes it when the run starts.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class SingleModeRewardInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"SingleMode_RewardInfo_Popup"};

    SingleModeRewardInfoPopup() = default;
    SingleModeRewardInfoPopup(const SingleModeRewardInfoPopup& other) : UIBasePopup(other) {}
};
