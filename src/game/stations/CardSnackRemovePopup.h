#pragma once
// That one card or one snack has left the run (template "Common_CardSnackRemove_Popup"). A card flies out of the
// top bar's deck icon into the popup (a pooled "Common_SkillCard" view, always returned when the flight ends or is
// cut short) and is destroyed; a snack card is destroyed in place. The close button shows only after the
// destruction; closing plays the out clip, runs the opener's removal action once, lets the station result
// sequencer go on (NetworkManager::isNext) and closes. Every showing starts with the button hidden. Main thread
// only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class CardSlot;
class SnackView;

class CardSnackRemovePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_CardSnackRemove_Popup"};
    static constexpr const char* FlightPool = "Common_SkillCard";
    static constexpr float StartScale = 0.1f;
    static constexpr float EndScale = 0.55f;
    static constexpr float TurnSec = 0.1f;
    enum class RemoveType { Card = 0, Snack = 1 };
    using Action = std::function<void()>;

    CardSnackRemovePopup() = default;
    CardSnackRemovePopup(const CardSnackRemovePopup& other)
        : UIBasePopup(other), _instaceBuffAtlas(other._instaceBuffAtlas), _cardMoveSec(other._cardMoveSec) {}
    static void DescribeBindings(engine::ViewBindings<CardSnackRemovePopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("cardMoveSec", view._cardMoveSec);
        fields.Read("snackAtlas", view._instaceBuffAtlas);
    }

    void Setup_Card(const Qorvel::Skill_UserInfo& card, Action removeCallback);
    void Setup_Snack(const Qorvel::UserInstanceBuffInfo& snack, Action removeCallback);
    void OnClickClose();
    bool OnPreBack() override { return false; }

    bool CloseShown() const;
    RemoveType Kind() const { return _removeType; }
    // The card in flight (null when none).
    engine::SceneObject* FlyingCard() const { return _flying.Get(); }
    float CardMoveSec() const { return _cardMoveSec; }

    engine::Animation* _animation = nullptr;
    engine::Text* _textTitle = nullptr;
    engine::SceneObject* _goCardRemove = nullptr;
    CardSlot* _cardSlot = nullptr;
    CardSlot* _grayCardSlot = nullptr;
    engine::SceneObject* _goSnackRemove = nullptr;
    SnackView* _snack = nullptr;
    std::string _instaceBuffAtlas;
    engine::SceneObject* _goButtonClose = nullptr;
    engine::SceneObject* _cardMovePivot = nullptr;

protected:
    void Awake() override;
    void OnPop() override;
    void OnClear() override;

private:
    void Restart(const char* routine, engine::Routine body);
    engine::Routine Co_CardRemove(Qorvel::Skill_UserInfo card);
    engine::Routine CoCardMove(Qorvel::Skill_UserInfo card);
    engine::Routine Co_SnackRemove();
    engine::Routine Co_Close(const char* clip);
    void ReleaseFlyingCard();

    float _cardMoveSec = 0.6f;
    RemoveType _removeType = RemoveType::Card;
    Action _removeCallback;
    engine::Ref<engine::SceneObject> _flying;
};
