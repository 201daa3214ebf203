#pragma once
// The result of a card gained, reinforced or changed in a run (template "Card_ReinforceResult_Popup"). A gain's OK
// flies the card into the top bar's deck icon and then runs the opener's action; a change first flies the old card
// out of the deck icon and shows OK after the flight. Without the top bar the flights are skipped (the OK still
// shows and the action still runs). The action runs exactly once, right before the popup closes; the back action
// never closes it. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/enums/DefineEnums.h"
#include "data/rows/SkillData.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class CardSlot;
class Hud_Battle;

class EnchantCardResult : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_ReinforceResult_Popup"};
    // Where the card pool of the flights lives.
    static constexpr const char* FlightPool = "Common_Card_Slot";
    using Action = std::function<void()>;

    EnchantCardResult() = default;
    EnchantCardResult(const EnchantCardResult& other)
        : UIBasePopup(other), _cardMoveSec(other._cardMoveSec), _addCardCurve(other._addCardCurve) {}
    static void DescribeBindings(engine::ViewBindings<EnchantCardResult>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("cardMoveSec", view._cardMoveSec);
    }

    // before is read only for a change.
    void Setup(Define::CardResultEnum resultEnum, const Qorvel::SkillData& skillData, Action onClickOK,
               const std::optional<Qorvel::SkillData>& before = std::nullopt);
    void OnClickOk();
    bool OnPreBack() override { return false; }

    Define::CardResultEnum ResultKind() const { return _resultEnum; }
    bool OkShown() const;
    // The pooled card in flight, or null.
    engine::SceneObject* FlyingCard() const { return _flying.Get(); }

    engine::Text* _titleText = nullptr;
    CardSlot* _resultCard = nullptr;
    CardSlot* _changeCard = nullptr;
    engine::Animation* _animation = nullptr;
    engine::SceneObject* _deleteEffObj = nullptr;
    engine::SceneObject* _successBG = nullptr;
    engine::SceneObject* _failBG = nullptr;
    engine::SceneObject* _cardMovePivot1 = nullptr;
    engine::SceneObject* _btn = nullptr;
    float _cardMoveSec = 0.42f;

protected:
    void Awake() override;
    void OnClear() override;

private:
    engine::Routine CoBringCard(Qorvel::SkillData before);
    engine::Routine CoInsertCard();
    void ShowOk(bool on);
    void Finish();
    // A pooled card view under parent, set up with the row at the character's grade; null without the pool.
    CardSlot* TakeFlyingCard(engine::SceneObject* parent, const Qorvel::SkillData& row);
    void ReleaseFlyingCard();
    static bool IsNegative(const Qorvel::SkillData& row);
    static Hud_Battle* Bar();

    Action onClickOK;
    Define::CardResultEnum _resultEnum = Define::CardResultEnum::Gain;
    Qorvel::SkillData _skillData;
    std::optional<engine::AnimationCurve> _addCardCurve;
    engine::Ref<engine::SceneObject> _flying;
    bool _finished = false;
};
