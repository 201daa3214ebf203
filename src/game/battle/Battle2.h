#pragma once
// The battle controller: one per battle scene, published as Battle2::Instance() from its creation until it is
// released or destroyed. It owns the turn state, the energy, the card piles, the combatant views and the queue of
// server events, sets the battle up from the battle data (StartBattle), plays the events one at a time
// (DeferredRun) and releases the battle's views when the scene is left (ReleaseAll). The server decides every
// outcome. Main thread only.

#include "data/enums/QorvelEnums.h"
#include "game/battle/ToggleButton.h"
#include "net/messages/BattleMessages.h"
#include "net/messages/ChapterRunMessages.h"
#include "state/records/ChapterInfo.h"
#include "state/records/IngamePlayer.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"
#include "engine/record/OrderedMap.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Image;
class Text;
} // namespace engine

class BattleNotice;
class Ingame_Root;
class MultiPlayRankList;
class PlayerInfo;
class SkillCardDrag;
class SkillCardInfo;
class SkillCardScrollView;

inline const engine::Logger BattleLog{"battle"};

class Battle2 : public engine::Component {
public:
    enum class BattleState { NONE = 0, PLAYER_TURN = 1, ENEMY_TURN = 2 };
    // The three card piles beside the hand.
    enum class Pile { Deck, Grave, Vanish };
    using OptionInfo = engine::OrderedMap<Qorvel::EquipmentOptionType, engine::OrderedMap<std::string, int>>;
    using EventQueue = std::deque<std::shared_ptr<Qorvel::ResponseHeader>>;
    // The anchors card flights pass through: the piles' ends and the curves' control points.
    struct FlightAnchors {
        engine::SceneObject* Deck = nullptr;
        engine::SceneObject* DeckControl = nullptr;
        engine::SceneObject* Grave = nullptr;
        engine::SceneObject* GraveControl = nullptr;
        engine::SceneObject* Vanish = nullptr;
        engine::SceneObject* VanishControl = nullptr;
        engine::SceneObject* MonsterToDeck = nullptr;
        engine::SceneObject* GraveToDeck = nullptr;
        engine::SceneObject* VanishToHand = nullptr;
        engine::SceneObject* HandRight = nullptr;
    };

    static constexpr std::string_view PressedClip = "Battle_Root_Pressed";
    static constexpr std::string_view CardAddedSound = "FX_ingame_CardAdded_Battle.wav";
    static constexpr std::string_view BackgroundFolder = "Assets/Bundles/Sprite/BG/";

    Battle2() = default;
    Battle2(const Battle2& other) : engine::Component(other) {}

    // The running controller, or none outside a battle.
    static Battle2* Instance() { return _instance.Get(); }

    // ---- what the battle's views read
    BattleState State() const { return _battleState; }
    bool IsMyTurn() const { return _isMyTurn; }
    bool IsEnemyTurn() const { return _isEnemyTurn; }
    // The stage is won (its clear message arrived); the hand takes no more plays.
    bool IsClear() const { return _isClear; }
    // The player's bar reached 0 before the game over message came.
    bool IsPlayerDown() const { return _isPlayerDown; }
    // A reconnect is being played: the next hand synchronisation lays the hand out without flights.
    bool IsReconnectBattle() const { return _isReconnectBattle; }
    const Qorvel::UserStage& Stage() const { return _stage; }
    // The equipment options of the battle data by option type.
    const OptionInfo& EquipmentOptions() const { return _optionInfo; }
    // The battle data of the set-up, once StartBattle has it.
    const std::optional<Qorvel::LocalResponse::GetBattleData>& BattleData() const { return _getBattleData; }
    PlayerInfo* Player() const { return _myInfo.Get(); }
    const std::vector<engine::Ref<PlayerInfo>>& Enemies() const { return _enemyList; }
    // The monster anchor of a slot (1 to 3), or none.
    engine::SceneObject* MonsterAnchor(int slot) const;
    engine::SceneObject* PlayerAnchor() const { return _myPivot; }
    SkillCardScrollView* Hand() const { return _skillCardScrollView; }
    const std::vector<engine::Ref<SkillCardInfo>>& HandCards() const { return _handCardList; }
    const FlightAnchors& Flights() const { return _flights; }
    BattleNotice* Notice() const { return _battleNotice; }
    int Mana() const { return _mana; }
    // Plays sent this player turn (the rule-compliance card allows three).
    int SkillCardUseCount() const { return _skillCardUseCount; }
    // The ids of the cards played this turn.
    const std::vector<int>& UsedThisTurn() const { return _useSkillList; }
    // The card of the last play sent.
    SkillCardInfo* CardInUse() const { return _useSkillcard.Get(); }
    const ToggleButton& TurnEndToggle() const { return _turnEndToggle; }
    // The monster whose end finishes the chapter (0 none).
    int BossIndex() const { return _bossIndex; }
    void SetBossIndex(int index) { _bossIndex = index; }
    // The game over message kept until the battle plays it.
    const std::optional<Qorvel::LocalResponse::GameOver>& PendingGameOver() const { return _gameOverResponse; }
    void KeepGameOver(Qorvel::LocalResponse::GameOver message) { _gameOverResponse = std::move(message); }
    // ReleaseAll has run: the views are back in their pools.
    bool Released() const { return _isReleased; }

    // ---- piles
    const std::vector<Qorvel::Skill_UserInfo>& PileCards(Pile pile) const;
    // The number the pile's counter shows (flights move it before the lists catch up).
    int ShownPileCount(Pile pile) const;
    // Shows `count` (never below 0) on the pile's counter: a change presses it, one more on the draw pile sounds.
    void SetShownPileCount(Pile pile, int count);

    // ---- targets and plays
    // The monster under the held card, or none.
    PlayerInfo* SelectedTarget() const { return _selectedTarget.Get(); }
    void SetSelectedTarget(PlayerInfo* target);
    // The target a released targeted card goes to, kept until its play is sent.
    void SetAimedTarget(PlayerInfo* target);
    // A targeted card is held over the monsters.
    bool SelectingEnemy() const { return _isSelectEnemyPhase; }
    void SetSelectingEnemy(bool on) { _isSelectEnemyPhase = on; }
    // An attack card was sent and its hit has not shown yet.
    bool AttackAnimationPlaying() const { return _isPlayAttackAni; }
    void EndAttackAnimation() { _isPlayAttackAni = false; }
    // The target a targeted discard card was aimed at, kept with its pending selection.
    engine::Ref<PlayerInfo> PendingSelectTarget() const { return _pendingSelectTarget; }
    // Takes a card view out of the hand list (its view is left as it is).
    void RemoveFromHand(const engine::Ref<SkillCardInfo>& card);
    // The end-turn button: once per player turn, not after the clear, not while the hand blocks it; sends
    // "battle/turn-end".
    void EndPlayerTurn();

    // ---- what the battle's views show on the page
    // The low-health frame of the page.
    void ShowLowHealthWarning(bool on);
    // Plays a clip of the page's background clip player, when it has one.
    void PlayBackgroundClip(std::string_view clip);
    // Restarts a shake clip on the camera clip player, when it has that clip.
    void ShakeCamera(std::string_view clip);

    // ---- events
    // Appends a server event to the queue the event loop plays in order.
    void Enqueue(std::shared_ptr<Qorvel::ResponseHeader> event);
    const EventQueue& QueuedEvents() const { return _receiveQueue; }
    // The stage-clear message arrived: the loop drops the kinds SkippedAfterClear once no monster is left.
    void MarkCleared() { _isClear = true; }

    // ---- set-up
    // Looks up the root page and its anchors and resets the page for a new battle. False (logged) without a root
    // page on the page stack.
    bool InitComponent();
    engine::Routine StartBattle(Qorvel::LocalResponse::GetBattleData message);
    engine::Routine FinishCardTutorial();
    // Combatant views the caller took and filled itself, in place of the battle data's (view-level set-ups).
    void TakeCombatants(PlayerInfo* player, std::vector<engine::Ref<PlayerInfo>> monsters);
    // The model address of a character skin and of a monster sprite.
    static std::string CharacterModelAddress(int characterId, std::string_view resources);
    static std::string MonsterModelAddress(std::string_view sprite);
    // Sum of the current hit points over the battle data's monster records.
    static int MonsterHitPoints(const Qorvel::LocalResponse::GetBattleData& message);

    // ---- the event loop
    engine::Routine DeferredRun(EventQueue& queue);
    // The last "." part of an Id.
    static std::string_view EventKind(std::string_view id);
    // Kinds dropped once the stage is cleared and no monster view is left.
    static bool SkippedAfterClear(std::string_view kind, const Qorvel::ResponseHeader& message);
    // Whether the kind is one the loop knows.
    static bool IsKnownKind(std::string_view kind);
    bool SkipCondition() const { return _isClear && _enemyList.empty(); }
    // The loop has been started and runs.
    bool EventLoopRunning() const { return _eventLoop.IsRunning(); }
    // An event is being played (or its pause runs); false while the loop waits for the next one.
    bool EventPlaying() const { return _eventPlaying; }

    // ---- small operations
    void SetMana(int mana);
    SkillCardInfo* GetSkillCardInfo(int instanceId) const;
    engine::Routine Co_WaitforSeconds(float seconds);
    engine::Routine DelayDelete(float seconds, engine::Ref<engine::SceneObject> object);
    void ClearCardPivots();
    void RefreshDeckListCount();
    void RefreshGraveListCount();
    void RefreshVanishListCount();
    void RefreshDeck(const Qorvel::LocalResponse::RefreshDeckList& message);
    void RefreshGrave(const Qorvel::LocalResponse::RefreshGraveList& message);
    void RefreshVanish(const Qorvel::LocalResponse::RefreshVanishList& message);
    void ViewDeckCardList();
    void ViewUsedCardList();
    void ViewVanishCardList();
    void OnClickToolTipClose();
    void NoticeInstanceBuffActive(const Qorvel::LocalResponse::NoticeInstanceBuffActive& message);
    void ChangeBadge(const Qorvel::LocalResponse::ChangeBadge& message);
    void SetUnitHP(const Qorvel::LocalResponse::SetUnitHP& message);
    void SetUserAttackValue(const Qorvel::LocalResponse::SetUserAttackValue& message);
    // The server refused a play: the server's hand comes back as new views, a toast, and the pile counters
    // follow the lists 1 s later. The refused play no longer counts toward this turn's plays.
    void AddCancelUseSkillCard(const Qorvel::LocalResponse::CancelUseSkillCard& message);

    // ---- card use
    // May the card be played now: the rules in order, the first failing one refuses (with its toast when asked).
    bool AvaliableUseSkill(SkillCardInfo* card, bool isToast, bool selectSequenceCard, int selectMin, int selectMax);
    // May the held card be dropped now (its toasts are always shown).
    bool AvaliableDragSkill(SkillCardInfo* card);
    // Plays a hand card: the local check, "battle/use-skillcard", and the flight to its predicted pile.
    void UseSkillCard(int instanceId);
    // The card in use of a confirmed discard selection: a targeted card goes out only while the target it was
    // aimed at still stands; otherwise it returns to the hand and nothing is sent.
    void UseSelectedCard(int instanceId, engine::Ref<PlayerInfo> target);
    void SetOffPlayerTargetObj();
    // Flights of one card out of the hand; isUse counts the move as a play (the id joins UsedThisTurn).
    engine::Routine Co_MoveToGrave(engine::Ref<SkillCardInfo> card, bool isUse);
    engine::Routine Co_MoveToVanish(engine::Ref<SkillCardInfo> card, bool isUse);
    engine::Routine Co_MoveToVanishForever(engine::Ref<SkillCardInfo> card, bool isUse);
    // A released discard card: back to the hand when the hand lacks the cards to choose, else select mode.
    void SelectDiscardCard(int instanceId, int min, int max);
    engine::Routine CoCardCountSet();
    // ---- hand and pile events
    engine::Routine PlayUseSkillCard(Qorvel::LocalResponse::UseSkillCard message);
    void AfterUseSkillCard(const Qorvel::LocalResponse::UseSkillCard& message);
    engine::Routine SyncHand(Qorvel::LocalResponse::GetSkillCondition message);
    void HandCardChange(const Qorvel::LocalResponse::HandCardChange& message);
    void AddCardDeck(const Qorvel::LocalResponse::AddCardDeck& message);
    void AddCardGrave(const Qorvel::LocalResponse::AddCardGrave& message);
    engine::Routine CoAddCardFromMonster(int playerIndex, std::vector<Qorvel::Skill_UserInfo> records);
    engine::Routine CoAddCardGrave(std::vector<Qorvel::Skill_UserInfo> records);
    engine::Routine MoveFromVanishToGrave(std::vector<Qorvel::Skill_UserInfo> records);
    void ProcessDiscardCard(const Qorvel::LocalResponse::DiscardSelectCard& message);
    void EnchantSelectCardCount(const Qorvel::LocalResponse::EnchantSelectCardCount& message);
    void EnchantSelectCard(const Qorvel::LocalResponse::EnchantSelectCard& message);
    // A card view from the pool under the anchor, bound to the record (the instance id given); none when the
    // record's skill has no row.
    SkillCardInfo* NewCardView(engine::SceneObject* anchor, const Qorvel::Skill_UserInfo& record, int instanceId);
    // The combatant with that index (0 the player), or none.
    PlayerInfo* FindPlayerInfo(int index) const;
    // Attack marks by combatant index (a monster's attack animation plays once per turn).
    bool AttackMarked(int index) const;
    void SetAttackMark(int index);
    // A monster view whose hit points reached 0 leaves the battle's list.
    void MonsterDead(int index);
    // The end of the battle by a game over: hand hidden, every routine of the controller stopped, the battle
    // objects and the top bar gone, the game over popup set up with the message. Without a message nothing ends:
    // the player is only marked down, and the message plays as soon as it is kept (KeepGameOver).
    void GameOver(const std::optional<Qorvel::LocalResponse::GameOver>& message);
    // The stage-clear routine: waits for the monsters' deaths, then takes the result into the run and opens the
    // stage reward list (unless the chapter is cleared too).
    engine::Routine ClearStage(Qorvel::LocalResponse::ClearStageIngame message);
    engine::Routine ReplaceMonster(Qorvel::LocalResponse::ReplaceMonster message);
    engine::Routine MusterMonster(Qorvel::LocalResponse::MusterMonster message);
    void RunAwayMonster(const Qorvel::LocalResponse::RunAwayMonster& message);
    // Refreshes the buffs of one combatant at once (the player's also redraws card texts and intentions).
    void RefreshBuff(const engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo>& buffMap, int index);
    // The slot a summoned monster stands in: its Index when that names a slot, else its Pivot, else 0 (none).
    static int MusterSlot(const Qorvel::IngamePlayer& record);
    // "UIRoot_FullShaking_die" on the camera clip player, restarted when it plays.
    void ShakeScreen();

    engine::Routine ReleaseAll();

protected:
    void Awake() override;
    void OnDestroy() override;

    // Plays of the kinds the card hand owns (UseSkillCard, GetSkillCondition, HandCardChange, AddCardDeck,
    // AddCardGrave, DiscardSelectCard, EnchantSelectCardCount, EnchantSelectCard) and the hand's flight of every
    // card to the used pile once the stage is won.
    engine::Routine PlayHandEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind);
    engine::Routine MoveHandToGrave();
    // Plays of the kinds the turn cycle owns (GiveTurn, TurnEnd, EndEnemyTurn, ReconnectBattle, NormalAttack,
    // ChangeHP, RefreshBuff, NoticeEnemyBehaviour, ReplaceMonster, MusterMonster, RunAwayMonster,
    // ClearStageIngame, ClearChapter).
    engine::Routine PlayTurnEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind);

private:
    friend struct Battle2TestAccess;

    // A pile's counter: the label, its press clip, the number to show and the number shown.
    struct PileCounter {
        engine::Text* Label = nullptr;
        engine::Animation* Press = nullptr;
        int Visible = 0;
        int Shown = 0;
    };

    // Fills the combatants from the battle data; the player's model and the monsters' models load side by side.
    engine::Task<void> SetCharacter(Qorvel::LocalResponse::GetBattleData message);
    engine::Task<void> PlayerSet(Qorvel::IngamePlayer player);
    engine::Task<void> EnemySet(std::vector<std::optional<Qorvel::IngamePlayer>> records);
    engine::Routine PlayGiveTurn(Qorvel::LocalResponse::GiveTurn message);
    void PlayTurnEnd(const Qorvel::LocalResponse::TurnEnd& message);
    void PlayReconnect(const Qorvel::LocalResponse::ReconnectBattle& message);
    engine::Routine PlayNormalAttack(Qorvel::LocalResponse::NormalAttack message);
    engine::Routine PlayChangeHP(Qorvel::LocalResponse::ChangeHP message);
    engine::Routine PlayRefreshBuff(Qorvel::LocalResponse::RefreshBuff message);
    engine::Routine PlayNoticeEnemyBehaviour(Qorvel::LocalResponse::NoticeEnemyBehaviour message);
    void PlayClearStageIngame(const Qorvel::LocalResponse::ClearStageIngame& message);
    engine::Routine PlayClearChapter(Qorvel::LocalResponse::ClearChapter message);
    // A new monster view in a slot (1 to 3), its model loaded, filled with the record and in _enemyList.
    engine::Routine SpawnMonster(Qorvel::IngamePlayer record, int slot, bool isMuster);
    enum class OutOfHand { Grave, Vanish, Forever };
    engine::Routine MoveOut(engine::Ref<SkillCardInfo> card, bool isUse, OutOfHand to);
    // Every card view flies at once by `fly` and the last flight is awaited; then the views go back to their pool
    // (the last one first when releaseLastFirst).
    engine::Routine FlyAllAndRelease(std::vector<engine::Ref<SkillCardInfo>> views,
                                     engine::Routine (SkillCardDrag::*fly)(), bool releaseLastFirst);
    void SetTurnTexts(int turnCount);
    void HideHand();
    void RefreshHandTexts();
    void CloseRunHud();
    PileCounter& Counter(Pile pile);
    const PileCounter& Counter(Pile pile) const;
    void RefreshCount(PileCounter& counter, bool isDeck);
    engine::Routine PlayEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind);
    engine::Routine StartCombatants();
    void ShowPilePopup(const std::vector<Qorvel::Skill_UserInfo>& list, std::string_view titleKey, int listType);

    static inline engine::Ref<Battle2> _instance;

    // ---- state (see the fields of the battle data for their sources)
    BattleState _battleState = BattleState::NONE;
    Qorvel::UserStage _stage;
    std::optional<Qorvel::LocalResponse::GetBattleData> _getBattleData;
    OptionInfo _optionInfo;
    bool _isMyTurn = false;
    bool _isEnemyTurn = false;
    bool _isClear = false;
    bool _isPlayerDown = false;
    bool _isReconnectBattle = false;
    bool _isSelectEnemyPhase = false;
    bool _isPlayAttackAni = false;
    bool _isVanish = false;
    bool _isReleased = false;
    int _mana = 0;
    int _skillCardUseCount = 0;
    int _defenceCardUseCount = 0;
    int _bossIndex = 0;
    std::vector<int> _useSkillList;
    std::optional<Qorvel::LocalResponse::GameOver> _gameOverResponse;
    EventQueue _receiveQueue;
    engine::RoutineHandle _eventLoop;
    // The pause after the event being played (UseSkillCard and TurnEnd wait longer).
    float _eventPause = 0;
    bool _eventPlaying = false;
    // Attack marks by combatant index, as long as the largest index seen (summons may take higher ones).
    std::vector<bool> _playAttackAniCheck;

    // ---- combatants, targets and cards
    engine::Ref<PlayerInfo> _myInfo;
    std::vector<engine::Ref<PlayerInfo>> _enemyList;
    engine::Ref<PlayerInfo> _selectedTarget;
    engine::Ref<PlayerInfo> _aimedTarget;
    engine::Ref<PlayerInfo> _pendingSelectTarget;
    engine::Ref<SkillCardInfo> _useSkillcard;
    std::vector<engine::Ref<SkillCardInfo>> _handCardList;
    std::vector<Qorvel::Skill_UserInfo> _deckCardList;
    std::vector<Qorvel::Skill_UserInfo> _graveCardList;
    std::vector<Qorvel::Skill_UserInfo> _vanishCardList;

    // ---- the root page's parts
    engine::Ref<Ingame_Root> _ingameRoot;
    engine::SceneObject* _myPivot = nullptr;
    engine::SceneObject* _myAddCardPivot = nullptr;
    std::array<engine::SceneObject*, 3> _enemyPivot{};
    std::array<engine::SceneObject*, 3> _enemyAddCardPivot{};
    engine::Image* _bgRight = nullptr;
    engine::Image* _bgLeft = nullptr;
    PileCounter _deckCounter;
    PileCounter _graveCounter;
    PileCounter _vanishCounter;
    ToggleButton _manaToggle;
    ToggleButton _turnEndToggle;
    MultiPlayRankList* _rankList = nullptr;
    engine::SceneObject* _cutIn = nullptr;
    FlightAnchors _flights;
    engine::SceneObject* _goCenterPivot = nullptr;
    engine::SceneObject* _goVanishToUse = nullptr;
    BattleNotice* _battleNotice = nullptr;
    std::array<engine::SceneObject*, 3> _stageClearInactiveObj{};
    SkillCardScrollView* _skillCardScrollView = nullptr;
    engine::Animation* _cameraEffect = nullptr;
    engine::SceneObject* _warningObj = nullptr;
    engine::Animation* _rootAnimation = nullptr;
    engine::Animation* _bgAnimation = nullptr;
    std::array<engine::Text*, 2> _turnCountText{};
    std::vector<engine::SceneObject*> _toolTips;
};
