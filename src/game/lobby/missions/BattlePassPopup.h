#pragma once
// The battle pass popup (template "BattlePass_Popup"): the header with the pass level or the repeat mark and the
// experience bar, the remaining season time, the premium mark or buy button, and the horizontal list of level
// rows, every row a live view, scrolled to the player's level. Drawn from the client state by every Setup, so
// the reply handlers call it again after each change. Closing it shows the lobby HUD's top groups again.
// Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BattlePassData.h"
#include "game/lobby/missions/BattlePassPopupElement.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Slider;
class Text;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

class BattlePassPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"BattlePass_Popup"};
    using BattlePassRewardType = ::BattlePassRewardType;

    BattlePassPopup() = default;
    BattlePassPopup(const BattlePassPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<BattlePassPopup>& b);

    void Setup();
    void OnClickBuy();
    void OnClick_AllReceive();
    void Close() override;
    bool OnPreBack() override;
    void OnFilled_BattlePass(int index, ScrollItem* item);
    engine::Routine Co_RemainTime();

    engine::Text* _textRemainTime = nullptr;
    engine::SceneObject* _BattlePassButton = nullptr;
    engine::SceneObject* _goPassBuy = nullptr;
    engine::Slider* _sliderPass = nullptr;
    engine::Text* _textSlider = nullptr;
    engine::Text* _textPassLevel = nullptr;
    engine::SceneObject* _goPassRepeat = nullptr;
    InfiniteScroll* _infiniteScroll = nullptr;
    engine::RectTransform* _goContent = nullptr;
    std::vector<Qorvel::BattlePassRewardData> rewardList;
    std::vector<BattlePassPopupElement*> _battlePassElementList;
    bool _isRepeat = false;

protected:
    void Awake() override;

private:
    engine::RoutineHandle _remainTime;
    std::int64_t _passEnd = 0;
};
