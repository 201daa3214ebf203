#pragma once
// The stage reward list after a won battle (template "Battle_StageClear_Popup"). So far it keeps the stage-clear
// reply it was set up with; the back key does not close it.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "net/messages/BattleMessages.h"

#include "engine/assets/ViewBinding.h"

#include <optional>

class RewardListPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_StageClear_Popup"};

    RewardListPopup() = default;
    RewardListPopup(const RewardListPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RewardListPopup>&) {}

    void Setup(const Qorvel::LocalResponse::ClearStageIngame& message);
    bool OnPreBack() override { return false; }

    const std::optional<Qorvel::LocalResponse::ClearStageIngame>& Message() const { return _message; }

private:
    std::optional<Qorvel::LocalResponse::ClearStageIngame> _message;
};
