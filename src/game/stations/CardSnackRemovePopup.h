#pragma once
// That one card has left the run (template "Common_CardSnackRemove_Popup"): the card is shown and destroyed, then
// the close button shows; closing plays the out clip, runs the opener's removal action once, lets the station
// result sequencer go on (NetworkManager::isNext) and closes. So far only the card form, without the flight out
// of the deck icon. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class CardSlot;

class CardSnackRemovePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_CardSnackRemove_Popup"};
    enum class RemoveType { Card = 0, Snack = 1 };
    using Action = std::function<void()>;

    CardSnackRemovePopup() = default;
    CardSnackRemovePopup(const CardSnackRemovePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CardSnackRemovePopup>& b);

    void Setup_Card(const Qorvel::Skill_UserInfo& card, Action removeCallback);
    void OnClickClose();
    bool OnPreBack() override { return false; }

    bool CloseShown() const;

    engine::Animation* _animation = nullptr;
    engine::Text* _textTitle = nullptr;
    engine::SceneObject* _goCardRemove = nullptr;
    CardSlot* _cardSlot = nullptr;
    CardSlot* _grayCardSlot = nullptr;
    engine::SceneObject* _goSnackRemove = nullptr;
    engine::SceneObject* _goButtonClose = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine Co_CardRemove();
    engine::Routine Co_CloseCardRemove();

    RemoveType _removeType = RemoveType::Card;
    Action _removeCallback;
};
