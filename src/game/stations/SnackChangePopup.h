#pragma once
// The change confirmation of one snack (template "Snack_Change_Popup"): the snack with its grade effect and its
// description; OK runs the opener's action, then closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Text;
} // namespace engine

class SnackInfo;

class SnackChangePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_Change_Popup"};
    using Action = std::function<void()>;

    SnackChangePopup() = default;
    SnackChangePopup(const SnackChangePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackChangePopup>& b);

    void Setup(const Qorvel::InstanceBuffData& row, Action onClickOk);
    void OnClickOk();
    void OnClickBack() { Close(); }

    engine::Text* _textTitle = nullptr;
    SnackInfo* _snack = nullptr;
    engine::Text* _text = nullptr;

protected:
    void Awake() override;

private:
    Action _onClickOk;
};
