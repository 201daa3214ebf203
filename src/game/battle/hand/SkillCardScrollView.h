#pragma once
// The battle hand (the battle page's "Shaking_Group2/Bottom/skillpivot"). The cards are the views of
// Battle2::_handCardList in hand order, each with a SkillCardDrag. The hand lays them out on a quadratic arc
// sampled into a fixed number of points (one slot per card), fans them toward a centre point, plays the draw (with
// the reshuffle of the used pile) and the end-of-turn sweep, hosts the select mode of discards and enchants with its
// confirm requests, and lowers itself while its button is held. Which cards are in the hand is decided by the
// controller from the server's messages; the hand only presents. Main thread only.

#include "game/battle/hand/SkillCardDrag.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Easing.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
class Text;
} // namespace engine

class PlayerInfo;
class SkillCardInfo;

class SkillCardScrollView : public engine::Component {
public:
    enum class CardDragMode { Normal = 0, Select = 1 };
    enum class SelectResult { None = 0, Discard = 1, Enchant = 2 };
    enum class CardDownState { DownStart = 0, DownFinish = 1, Up = 2 };

    static constexpr std::string_view ShuffleSound = "FX_ingame_CardPileMove.wav";
    static constexpr float ShuffleSeconds = 0.7f;
    static constexpr float LowerAfterSeconds = 0.1f;
    static constexpr int MaxSelectable = 4;

    SkillCardScrollView() = default;
    SkillCardScrollView(const SkillCardScrollView& other) = default;

    static void RegisterReader();

    // ---- tunables (template values may replace them)
    float CARD_DRAW_DELAY_TIME = 0.01f;
    float AUTO_TYPE_CARD_USE_DELAY_TIME = 0.01f;
    float drawDuration = 0;
    float graveDuration = 0;
    float vanishDuration = 0;
    float addCardFromSkillDuration = 0;
    float _moveCardVanishToHandDuration = 1;
    float CARD_MOVE_TIME = 0.01f;
    float CARD_ROTATE_TIME = 0.01f;
    float cardUseSize = 0.15f;
    float CARD_HAND_SIZE = 0.5f;
    float CARD_SELECT_MODE_SIZE = 0.5f;
    float CARD_ADD_INIT_SIZE = 0.4f;
    float CARD_ADD_FROM_MONSTER_DELAY = 0.01f;
    float _permanentVanishEffectSetting = 1;
    int _vertexCount = 100;
    float _cardDetailViewYPos = 4;
    float _cardDetailViewScaleValue = 1;
    float _cardDragTouchPointPos = 2;
    engine::Ease _drawDeckCurve = engine::Ease::Linear;
    engine::Ease handleScaleCurve = engine::Ease::Linear;
    engine::Ease _graveCurve = engine::Ease::Linear;
    engine::Ease graveScaleCurve = engine::Ease::Linear;
    engine::Ease _handlerCurve = engine::Ease::Linear;
    engine::Ease _vanishCurve = engine::Ease::Linear;
    engine::Ease _addCardFromSkillMoveCurve = engine::Ease::Linear;
    engine::Ease addCardFromSkillScaleCurve = engine::Ease::Linear;
    engine::Ease _moveCardVanishToHand = engine::Ease::Linear;

    // ---- scene references (children of the hand's object, found by name)
    engine::SceneObject* _p0 = nullptr;
    engine::SceneObject* _p1 = nullptr;
    engine::SceneObject* _p2 = nullptr;
    // The point the cards turn from: the node "Center" when the template has one, else `centerDepth` below the
    // hand (a point that far below would lie outside every phone screen as a node of its own).
    engine::SceneObject* _center = nullptr;
    float centerDepth = 1500;
    engine::Vector3 CenterPoint() const;
    engine::SceneObject* _useZone = nullptr;
    engine::SceneObject* _cardDown = nullptr;
    engine::ParticleSystem* _shuffleEffect = nullptr;
    engine::SceneObject* _cards = nullptr;
    engine::SceneObject* leftPivot = nullptr;
    engine::SceneObject* rightPivot = nullptr;
    engine::Text* _selectCardExpress = nullptr;
    engine::SceneObject* _selectExplain = nullptr;
    engine::SceneObject* _selectArrow = nullptr;
    engine::SceneObject* _selectBtn = nullptr;
    engine::SceneObject* _selectBG = nullptr;
    // Finds the references; a hand without its arc ends logs it once and lays nothing out.
    void FindReferences();

    // ---- run-time state
    CardDragMode _mode = CardDragMode::Normal;
    SelectResult _selectModeResult = SelectResult::None;
    int _selectSkillCardMinCount = 0;
    int _selectSkillCardMaxCount = 0;
    int _selectSkillCardDragIndex = -1;
    std::vector<engine::Ref<SkillCardDrag>> _selectCards;
    // The card held for reading or drag (normal mode), read by the damage previews.
    engine::Ref<SkillCardInfo> SelectCard;
    std::vector<engine::Vector3> _linearVec;
    std::vector<int> _cardSlots;
    int _oneBlock = 0;
    CardDownState _downState = CardDownState::Up;
    float keyDownSec = 0;
    bool cardDownBtnPressing = false;
    // Set by the end-turn button; no card can be picked up, dragged or released until the next player turn.
    bool _endTurnBlock = false;
    engine::RoutineHandle _coSort;
    engine::RoutineHandle CoSelectCardsMoving;
    // One confirm per selection: set when the choice is sent, cleared when a selection starts or ends.
    bool _selectConfirmed = false;

    // ---- the hand's cards
    // The drag behaviour of every hand view, in hand order (built anew on each call).
    std::vector<SkillCardDrag*> _children() const;
    engine::Vector3 NORMAL_CARD_SIZE() const { return engine::Vector3::One() * CARD_HAND_SIZE; }
    int GetMaxSiblingIndex() const;
    // The object the hand's card views are children of.
    engine::SceneObject* HandAnchor() const;

    // ---- layout
    // atan2(Δx, Δy) × −57.29578: the z turn that stands a card at start with its top away from target.
    static float GetAngle(engine::Vector3 start, engine::Vector3 target);
    // The arc: base 9 while a card is held, else 8 + the selected count; its ends pulled in by (base − n) × 0.5.
    void SetCardSortPivots();
    // Arc, slots (_oneBlock × m … 1) and drawing order.
    void SetSkillCardDataSetting();
    void ResetCardSibling();
    engine::Routine SortCard(int limitIndex);
    void RefreshCard(bool isActive);
    void RotateCard();
    void SetScale(float size);
    // The arc point of slot i, or the hand's position when there is none.
    engine::Vector3 SlotPoint(int slot) const;

    // ---- draw and sweep
    engine::Routine AddCard(std::vector<int> addIndex);
    engine::Routine Shuffle();
    engine::Routine CoMoveGraveCards();
    // After sec one more card counts on the used pile and its landing sound plays.
    engine::Routine AddGraveProduction(float sec, int instanceId, std::string sound);

    // ---- lowering
    void BtnDown();
    void BtnUp();
    void CardDown();

    // ---- select mode
    void StartSelectSkillCardProcess(int min, int max, SelectResult selectResult, int cardIndex);
    // A tap on a hand card in select mode; false when the tap was ignored.
    bool SelectTap(SkillCardDrag* card);
    engine::Routine SelectCardsSort();
    void SetSelectExpressionUI();
    void OnClickSelectOK();
    // Leaves select mode: Normal, no result, nothing selected, every hand card back in state Hand, grey covers off.
    void InitUseSelectSkillCard();
    bool IsSelected(const SkillCardDrag* card) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // A straight slide of a card to a point over CARD_MOVE_TIME (the two-point flight).
    void SlideTo(SkillCardDrag* card, engine::Vector3 point, engine::Ease curve);
    bool _warnedNoArc = false;
};
