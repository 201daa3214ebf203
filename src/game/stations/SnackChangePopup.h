#pragma once
// The change confirmation of one snack (template "Snack_Change_Popup"): the snack with its grade effect and its
// description; OK runs the opener's action, then closes. Main thread only.

#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "game/stations/StationConfirmPopup.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class SnackInfo;

class SnackChangePopup : public StationConfirmPopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_Change_Popup"};

    SnackChangePopup() : StationConfirmPopup(AfterOk::Close) {}
    SnackChangePopup(const SnackChangePopup& other) : StationConfirmPopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackChangePopup>& b);

    void Setup(const Qorvel::InstanceBuffData& row, Action onClickOk);
    void OnClickOk() { Confirm(); }
    void OnClickBack() { Close(); }

    engine::Text* _textTitle = nullptr;
    SnackInfo* _snack = nullptr;
    engine::Text* _text = nullptr;

protected:
    void Awake() override;
};
