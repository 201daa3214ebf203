#pragma once
// The behaviour every battle card view carries (on the view's "Front", where its touches land). It turns a touch
// on a hand card into the player's actions (hold it up to read, drag it above the use line to aim, release to play,
// drag back down to put it back) and carries the flights of the one card: into the hand, to the piles, out of the
// battle, along the hand's arc. Pointer handlers run in the event system's order: down, drag begin, drag, up, drag
// end. Positions are world positions of the UI. Main thread only.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class SkillCardInfo;
class SkillCardScrollView;

enum class CardState { None = 0, Detail = 1, Move = 2, Hand = 3, Drag = 4, Use = 5 };

class SkillCardDrag : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr std::string_view TrailPath = "Root/Card/trail";
    static constexpr std::string_view ForeverVanishPath = "Root/Card/eff_card_disappearance";
    static constexpr std::string_view VanishTrashPath = "Root/Card/eff_card_extinction";
    static constexpr float TiltStep = 0.05f;
    static constexpr float TiltLimit = 30.0f;

    SkillCardDrag() = default;
    SkillCardDrag(const SkillCardDrag& other) : engine::Component(other) {}

    // Binds the behaviour to its card view: the scene's hand, the effect objects, the discard counts of the first
    // selection effect, rotation 0, the use glows refreshed, state None.
    void SetInfo(SkillCardInfo* parent);

    // ---- pointer input (the event system's handlers convert the pointer to a world point)
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void PointerDown();
    void BeginDrag();
    void Drag(engine::Vector3 pointer);
    void PointerUp();
    void EndDrag(engine::Vector3 pointer);
    // Above the hand's use line.
    bool CheckMoveField(engine::Vector3 pointer) const;
    // Beside either end of the arc, or at or above the use line.
    bool CheckUseField(engine::Vector3 pointer) const;
    // The tilt for a sideways move between two fixed steps, in degrees.
    static float TiltAngle(float deltaX);

    // ---- properties
    bool TargetCard() const;
    bool AllTarget() const;
    // An attack on every enemy: the player's bubble with the predicted damage, each monster marked with its own.
    void ShowAllTargetDamage() const;
    int _index() const;
    float permanentVanishEffectSec() const;
    engine::Transform* CardTransform() const;
    engine::Vector3 Position() const;

    // ---- rise and release
    engine::Routine HandleMove(engine::Vector3 point, float time, engine::Ease curve, std::function<void()> action);
    engine::Routine CoCardUse();

    // ---- flights
    void MoveCard(engine::Vector3 end, float duration, engine::Ease curve = engine::Ease::Linear);
    void MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Ease curve, float duration);
    void MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve, float duration,
                  engine::Vector3 anglevec, std::function<void()> callBack);
    void MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve, float duration,
                  engine::Vector3 anglevec, float endScaleValue, std::function<void()> callBack);
    void MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve, float duration,
                  std::function<void()> callBack, bool reverseDirection);
    void MoveHandToGrave(std::vector<engine::Vector3> points, engine::Ease curve, float duration, int dragIndex);
    void MoveAddCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Ease curve, float duration,
                     engine::Vector3 vec);
    engine::Routine MoveDeck();
    engine::Routine MoveGrave();
    engine::Routine MoveVanish();
    engine::Routine MovePermanentVanish();
    engine::Routine MoveVanishToHand();
    void SetScale(float end, float duration, engine::Ease curve = engine::Ease::Linear);
    void SetRotate(engine::Vector3 pos1, engine::Vector3 pos2, float duration, float delay = 0);
    void SetZ(float degrees);
    void StopTweens();

    // ---- state
    CardState _cardState = CardState::None;
    engine::Ref<SkillCardInfo> _parent;
    engine::Ref<SkillCardScrollView> _scroll;
    engine::SceneObject* _trail = nullptr;
    engine::SceneObject* _foreverVanishEffObj = nullptr;
    engine::SceneObject* _vanishEffTrashObj = nullptr;
    bool _isDiscard = false;
    int _discardMinCount = 0;
    int _discardMaxCount = 0;
    engine::Vector3 _detailViewPos;
    engine::Vector3 _beforePos;
    float _cardUseAngle = 0;
    engine::Vector3 moveTempPos;
    float delayDrag = 0.1f;
    bool _moveDrag = false;
    float _rate = 0;
    std::vector<engine::SceneObject*> _outLines;
    engine::RoutineHandle _coMove;
    engine::Tween _moveTween;
    engine::Tween _rotateTween;
    engine::Tween _scaleTween;

protected:
    void FixedUpdate() override;

private:
    engine::Vector3 PointerWorld(const engine::PointerEventData& eventData) const;
    void ShowTrail(bool on);
    void RefreshGlows();
    void PlayPlayer(std::string_view animation, std::string_view idle) const;
    void HideDamageBubble() const;
    void ShowTargetHints(bool on) const;
    // Steps a curve flight: _rate from 0 to 1 over the duration, `place` at every step, `done` at the end.
    void RunCurve(float duration, engine::Ease curve, std::function<void(float)> place, std::function<void()> done);
    // An eased 0..1 tween on the card that places it at every step.
    engine::Vector3 CenterPosition() const;
    void TurnToCenter(float duration);
};
