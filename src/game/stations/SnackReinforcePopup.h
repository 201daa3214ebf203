#pragma once
// The upgrade confirmation of one snack (template "Snack_Reinforce_Popup"): the snack and the row of the next
// grade of its kind, each with its description; OK runs the opener's action, then closes. A snack without a
// higher row logs "버프 리스트 필터 확인" and the popup closes at once. Main thread only.

#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "game/stations/StationConfirmPopup.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class SnackInfo;

class SnackReinforcePopup : public StationConfirmPopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_Reinforce_Popup"};

    SnackReinforcePopup() : StationConfirmPopup(AfterOk::Close) {}
    SnackReinforcePopup(const SnackReinforcePopup& other) : StationConfirmPopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackReinforcePopup>& b);

    void Setup(const Qorvel::InstanceBuffData& row, Action onClickOk);
    void OnClickOk() { Confirm(); }
    void OnClickBack() { Close(); }

    engine::Text* _title = nullptr;
    SnackInfo* _before = nullptr;
    SnackInfo* _after = nullptr;
    engine::Text* _beforeText = nullptr;
    engine::Text* _afterText = nullptr;

protected:
    void Awake() override;
};
