#pragma once
// The battle controller: one per battle scene, published in Battle2::_Instance from its creation until it is
// released or destroyed. It owns the turn state, the energy, the card piles, the combatant views and the queue of
// server events, sets the battle up from the battle data (StartBattle), plays the events one at a time
// (DeferredRun) and releases the battle's views when the scene is left (ReleaseAll). The server decides every
// outcome. Main thread only.

#include "data/enums/GameEnums.h"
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
#include "engine/record/OrderedMap.h"

#include <array>
#include <deque>
#include <map>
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
class SkillCardInfo;
class SkillCardScrollView;

inline const engine::Logger BattleLog{"battle"};

class Battle2 : public engine::Component {
public:
    enum class BattleState { NONE = 0, PLAYER_TURN = 1, ENEMY_TURN = 2 };
    using OptionInfo = engine::OrderedMap<Qorvel::EquipmentOptionType, engine::OrderedMap<std::string, int>>;
    using EventQueue = std::deque<std::shared_ptr<Qorvel::ResponseHeader>>;

    static constexpr std::string_view PressedClip = "Battle_Root_Pressed";
    static constexpr std::string_view CardAddedSound = "FX_ingame_CardAdded_Battle.wav";
    static constexpr std::string_view BackgroundFolder = "Assets/Bundles/Sprite/BG/";

    Battle2() = default;
    Battle2(const Battle2& other) : engine::Component(other) {}

    // The running controller, or none outside a battle.
    static Battle2* Instance() { return _Instance.Get(); }
    static inline engine::Ref<Battle2> _Instance;

    // ---- state (see the fields of the battle data for their sources)
    BattleState _battleState = BattleState::NONE;
    Qorvel::UserStage _stage;
    engine::Ref<PlayerInfo> _myInfo;
    std::vector<engine::Ref<PlayerInfo>> _enemyList;
    engine::Ref<Ingame_Root> _ingameRoot;
    engine::SceneObject* _myPivot = nullptr;
    engine::SceneObject* _myAddCardPivot = nullptr;
    std::array<engine::SceneObject*, 3> _enemyPivot{};
    std::array<engine::SceneObject*, 3> _enemyAddCardPivot{};
    engine::Image* _bgImage_R = nullptr;
    engine::Image* _bgImage_L = nullptr;
    engine::Ref<SkillCardInfo> _useSkillcard;
    std::vector<engine::Ref<SkillCardInfo>> _handCardList;
    int _CurrentMana = 0;
    std::vector<Qorvel::Skill_UserInfo> _deckCardList;
    std::vector<Qorvel::Skill_UserInfo> _graveCardList;
    std::vector<Qorvel::Skill_UserInfo> _vanishCardList;
    engine::Text* _textDeckCard = nullptr;
    engine::Text* _textGraveCard = nullptr;
    engine::Text* _textVanish = nullptr;
    engine::Animation* _deckCardAni = nullptr;
    engine::Animation* _graveCardAni = nullptr;
    engine::Animation* _vanishCardAni = nullptr;
    std::map<float, engine::TimedWait> WaitForSecondsMap;
    OptionInfo _optionInfo;
    ToggleButton ManaObj;
    ToggleButton TurnEndObj;
    bool _isSelectEnemyPhase = false;
    engine::Ref<PlayerInfo> _SelectPlayerInfo;
    engine::Ref<PlayerInfo> _TemporarySelectPlayerInfo;
    int _deckVisibleCount = 0;
    int _graveVisibleCount = 0;
    int _vanishVisibleCount = 0;
    MultiPlayRankList* _rankList = nullptr;
    engine::SceneObject* _cutIn = nullptr;
    engine::SceneObject* _goGravep2 = nullptr;
    engine::SceneObject* _goDeckp2 = nullptr;
    engine::SceneObject* _goVanishp2 = nullptr;
    engine::SceneObject* _goCnterPivot = nullptr;
    engine::SceneObject* _goGravep1 = nullptr;
    engine::SceneObject* _goDeckp1 = nullptr;
    engine::SceneObject* _goVanishp1 = nullptr;
    engine::SceneObject* _goFromMonToDeck = nullptr;
    engine::SceneObject* _goFromGraveToDeck = nullptr;
    engine::SceneObject* _goFromVanishToHand = nullptr;
    engine::SceneObject* _goHandCardsRight = nullptr;
    BattleNotice* _battleNotice = nullptr;
    bool _isEnemyTurn = false;
    std::optional<Qorvel::LocalResponse::GameOver> _gameOverResponse;
    EventQueue _receiveQueue;
    std::vector<int> _useSkillList;
    bool _isClear = false;
    std::array<engine::SceneObject*, 3> _stageClearInactiveObj{};
    SkillCardScrollView* _skillCardScrollView = nullptr;
    engine::Animation* _cameraEffect = nullptr;
    int _skillCardUseCount = 0;
    bool _isReconnectBattle = false;
    // Attack marks by combatant index, as long as the largest index seen (summons may take higher ones).
    std::vector<bool> _playAttackAniCheck;
    bool AttackMarked(int index) const;
    void SetAttackMark(int index);
    engine::SceneObject* _warningObj = nullptr;
    engine::SceneObject* _goVanishToUse = nullptr;
    engine::Animation* _rootAnimation = nullptr;
    engine::Animation* _bgAnimation = nullptr;
    std::array<engine::Text*, 2> _turnCountText{};
    bool _isMyTurn = false;
    bool _isPlayAttackAni = false;
    bool _isVanish = false;
    int _defenceCardUseCount = 0;
    int _bossIndex = 0;
    std::vector<engine::SceneObject*> _toolTips;
    std::optional<Qorvel::LocalResponse::GetBattleData> _getBattleData;
    float deferredRunDelay = 0;
    bool isRelease = false;

    // ---- set-up
    // Looks up the root page and its anchors and resets the page for a new battle. False (logged) without a root
    // page on the page stack.
    bool InitComponent();
    engine::Routine StartBattle(Qorvel::LocalResponse::GetBattleData message);
    engine::Routine FinishCardTutorial();
    void SetCharacter(const Qorvel::LocalResponse::GetBattleData& message);
    engine::Routine PlayerSet(Qorvel::IngamePlayer player);
    engine::Routine EnemySet(std::vector<std::optional<Qorvel::IngamePlayer>> records);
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
    // Flights of one card out of the hand; isUse counts the move as a play (the id joins _useSkillList).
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
    // The target a targeted discard card was aimed at, kept with its pending selection.
    engine::Ref<PlayerInfo> _pendingSelectTarget;
    // The combatant with that index (0 the player), or none.
    PlayerInfo* FindPlayerInfo(int index) const;
    // A monster view whose hit points reached 0 leaves the battle's list.
    void MonsterDead(int index);
    // The end of the battle by a game over: hand hidden, every routine of the controller stopped, the battle
    // objects and the top bar gone, the game over popup set up with the message. Without a message nothing ends:
    // the player is only marked down, and the message plays as soon as it is kept (_gameOverResponse).
    void GameOver(const std::optional<Qorvel::LocalResponse::GameOver>& message);
    // The player's bar reached 0 before the game over message came.
    bool _isPlayerDown = false;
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
    void SetTurnTexts(int turnCount);
    void HideHand();
    void RefreshHandTexts();
    void CloseRunHud();
    void RefreshCount(engine::Text* counter, engine::Animation* press, int& visible, bool isDeck);
    engine::Routine PlayEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind);
    engine::Routine LoadBackground(std::string address, bool right);
    engine::Routine StartCombatants();
    void ShowPilePopup(const std::vector<Qorvel::Skill_UserInfo>& list, std::string_view titleKey, int listType);

    engine::RoutineHandle _eventLoop;
    int _pendingMonsterLoads = 0;
    bool _combatantsReady = false;
    bool _eventPlaying = false;
};
