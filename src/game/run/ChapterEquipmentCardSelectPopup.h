#pragma once
// The equipment card choice (template "Chapter_StartCardSelection_Popup") of the start point and of the
// equipment-card stage reward: one card per position (the five equipment slots), empty or unknown ids leaving
// their position empty. A pick sends "ingame/start-point-equipment-card" or "ingame/reward-equipment-card" with
// the position; the reply closes the popup. Outside the start point it can be skipped, which marks the reward
// row as skipped. The back action never closes it. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class ScrollRect;
} // namespace engine

class CardSlot;

class ChapterEquipmentCardSelectPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_StartCardSelection_Popup"};
    using Callback = std::function<void()>;

    ChapterEquipmentCardSelectPopup() = default;
    ChapterEquipmentCardSelectPopup(const ChapterEquipmentCardSelectPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ChapterEquipmentCardSelectPopup>& b);

    void Setup(const std::vector<std::string>& cardIdList, bool isStartPoint, Callback callBack);
    void OnclickSkillCard(int index);
    // Sends the pick of that position (once until the reply, or a refusal); then runs the callback.
    void OnClickReceive(int index);
    void OnClickSymbolInfo(bool on);
    // The skip control of the stage reward.
    void OnClickSkip() { Close(); }
    bool OnPreBack() override { return false; }
    // The server refused the pick: another may be sent.
    void OnPickRefused() { _isSkip = true; }

    bool IsStartPoint() const { return _isStartPoint; }
    bool IsSkip() const { return _isSkip; }
    const std::vector<std::string>& CardIds() const { return _cardIdList; }

    std::vector<engine::SceneObject*> _goSkillCard;
    std::vector<CardSlot*> _cardSlot;
    engine::SceneObject* _goSkip = nullptr;
    engine::SceneObject* _goCoverSymbol = nullptr;
    engine::SceneObject* _goHelpText = nullptr;
    engine::ScrollRect* _scrollRect = nullptr;
    int selectSymbolIndex = -1;

protected:
    void Awake() override;
    // However it closes: when nothing was picked, the open reward list marks its equipment-card row as skipped.
    void OnPop() override;

private:
    engine::Routine CoHelpText();
    bool Offered(int index) const;

    std::vector<std::string> _cardIdList;
    bool _isStartPoint = false;
    Callback _callBack;
    bool _isSkip = true;
};
