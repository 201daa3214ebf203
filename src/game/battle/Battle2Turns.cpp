// The turn cycle's plays of battle events: turns, the reconnect, monster attacks, hit points, buffs and
// intentions, monster summons, replacements and escapes.
#include "game/battle/Battle2.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleTutorials.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/BattlePopups.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/SkillCardInfo.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/ZanforLocalize.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace R = Qorvel::LocalResponse;

namespace {

// Gives null when the message is of another type, and then the branch that asked plays nothing.
// The result is borrowed, so the shared pointer has to be held for as long as it is used.
template <class M> const M* As(const std::shared_ptr<Qorvel::ResponseHeader>& message) {
    return dynamic_cast<const M*>(message.get());
}

// Returns the whole scene object that carries the view to the pool, not just the component.
// Callers take the view out of _enemyList first, so the list never refers to an object the pool
// may hand out again.
void ReleaseView(PlayerInfo* view) {
    if (view) {
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(view->Owner()));
    }
}

} // namespace

// An index outside the vector counts as unmarked, so the marks need no sizing before the first
// attack.
bool Battle2::AttackMarked(int index) const {
    return index >= 0 && index < static_cast<int>(_playAttackAniCheck.size()) &&
           _playAttackAniCheck[static_cast<std::size_t>(index)];
}

// Records that this monster's attack animation has been played since the last TurnEnd. The vector
// is indexed by combatant index and grows to fit the largest index in the battle: marking 1 while
// monsters 1 to 3 stand resizes an empty vector to 4 entries, with entry 0 belonging to the
// player.
void Battle2::SetAttackMark(int index) {
    if (index < 0) {
        return;
    }
    int largest = index;
    for (const engine::Ref<PlayerInfo>& view : _enemyList) {
        if (view) {
            largest = std::max(largest, view->_index);
        }
    }
    if (static_cast<int>(_playAttackAniCheck.size()) <= largest) {
        _playAttackAniCheck.resize(static_cast<std::size_t>(largest) + 1, false);
    }
    _playAttackAniCheck[static_cast<std::size_t>(index)] = true;
}

// Its own frame owns the message while a handler is suspended. A kind without a branch here falls
// through with no effect.
engine::Routine Battle2::PlayTurnEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind) {
    if (kind == "GiveTurn") {
        if (const auto* turn = As<R::GiveTurn>(message)) {
            co_await PlayGiveTurn(*turn);
        }
    } else if (kind == "TurnEnd") {
        if (const auto* end = As<R::TurnEnd>(message)) {
            PlayTurnEnd(*end);
        }
    } else if (kind == "EndEnemyTurn") {
        // No payload is read: reaching this event in the queue is itself the signal to ask the
        // server for the next turn, so the request leaves only after the earlier events have
        // played.
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::GiveTurn);
        }
    } else if (kind == "ReconnectBattle") {
        if (const auto* reconnect = As<R::ReconnectBattle>(message)) {
            PlayReconnect(*reconnect);
        }
    } else if (kind == "NormalAttack") {
        if (const auto* attack = As<R::NormalAttack>(message)) {
            co_await PlayNormalAttack(*attack);
        }
    } else if (kind == "ChangeHP") {
        if (const auto* change = As<R::ChangeHP>(message)) {
            co_await PlayChangeHP(*change);
        }
    } else if (kind == "RefreshBuff") {
        if (const auto* refresh = As<R::RefreshBuff>(message)) {
            co_await PlayRefreshBuff(*refresh);
        }
    } else if (kind == "NoticeEnemyBehaviour") {
        if (const auto* notice = As<R::NoticeEnemyBehaviour>(message)) {
            co_await PlayNoticeEnemyBehaviour(*notice);
        }
    } else if (kind == "ReplaceMonster") {
        if (const auto* replace = As<R::ReplaceMonster>(message)) {
            co_await ReplaceMonster(*replace);
        }
    } else if (kind == "MusterMonster") {
        if (const auto* muster = As<R::MusterMonster>(message)) {
            co_await MusterMonster(*muster);
        }
    } else if (kind == "RunAwayMonster") {
        if (const auto* runAway = As<R::RunAwayMonster>(message)) {
            RunAwayMonster(*runAway);
        }
    } else if (kind == "ClearStageIngame") {
        if (const auto* clear = As<R::ClearStageIngame>(message)) {
            PlayClearStageIngame(*clear);
        }
    } else if (kind == "ClearChapter") {
        if (const auto* clear = As<R::ClearChapter>(message)) {
            co_await PlayClearChapter(*clear);
        }
    }
}

void Battle2::SetTurnTexts(int turnCount) {
    for (engine::Text* text : _turnCountText) {
        if (!text) {
            continue;
        }
        // A text with a localisation key gets the number put into its localised string; one
        // without a key shows the bare number.
        if (auto* localize = text->Owner()->GetComponent<ZanforLocalize>(); localize && !localize->key.empty()) {
            localize->Set(turnCount);
        } else {
            text->SetText(std::to_string(turnCount));
        }
    }
}

void Battle2::HideHand() {
    if (_skillCardScrollView) {
        _skillCardScrollView->Owner()->SetActive(false);
    }
}

// Card descriptions are rebuilt against the selected target, so this has to follow a change of the
// player's buffs for the texts to keep up with it.
void Battle2::RefreshHandTexts() {
    for (const engine::Ref<SkillCardInfo>& card : _handCardList) {
        if (card) {
            card->SetDesc(_selectedTarget.Get(), false);
        }
    }
}

// Index 0 is the player and any other index a monster. Only the player's branch refills mana,
// re-enables the end-turn toggle and moves _battleState; a monster's turn shows at most a notice
// and hides its intention.
engine::Routine Battle2::PlayGiveTurn(R::GiveTurn message) {
    engine::Ref<Battle2> self(this);
    if (_skillCardScrollView) {
        _skillCardScrollView->_endTurnBlock = false;
    }
    SetTurnTexts(message.turnCount);
    if (message._index != 0) {
        // _isMyTurn is still true only for the first monster after the player, so with monsters 1,
        // 2 and 3 acting in a row the notice appears once, before monster 1.
        if (_isMyTurn) {
            if (_battleNotice) {
                co_await _battleNotice->SetTurnStart(false, message.turnCount);
                if (!self) {
                    co_return;
                }
            }
            _isMyTurn = false;
        }
        if (PlayerInfo* monster = FindPlayerInfo(message._index)) {
            co_await monster->CoHideIntentionAni();
        }
        co_return;
    }
    if (_battleNotice) {
        co_await _battleNotice->SetTurnStart(true, message.turnCount);
        if (!self) {
            co_return;
        }
    }
    // The turn opens only once the notice has finished, so the flags, the mana and the toggle do
    // not announce a turn while the banner is still running.
    _isMyTurn = true;
    _isEnemyTurn = false;
    // The list of used skills covers one player turn, so it starts empty here.
    _useSkillList.clear();
    SetMana(message.mana);
    _turnEndToggle.SetOnOff(true);
    _battleState = BattleState::PLAYER_TURN;
}

// Runs when any combatant ends its turn. For the player it closes input and enters the enemy
// phase; for a monster it only switches off the shown behaviour.
void Battle2::PlayTurnEnd(const R::TurnEnd& message) {
    if (message.triggerPlayerIndex != 0) {
        if (PlayerInfo* monster = FindPlayerInfo(message.triggerPlayerIndex)) {
            monster->SetOffBehaviour();
        }
    } else {
        // Mana drops to 0 and the toggle goes off together; PlayGiveTurn restores both when the
        // player's turn comes back.
        SetMana(0);
        _isEnemyTurn = true;
        _turnEndToggle.SetOnOff(false);
        _battleState = BattleState::ENEMY_TURN;
    }
    // Cleared at every turn end, whoever's it was, so each monster may play its attack animation
    // again in the next turn. The size is kept.
    std::fill(_playAttackAniCheck.begin(), _playAttackAniCheck.end(), false);
}

// Puts the player straight into their own turn with the counts, turn number and mana of the
// message, without the turn-start notice that PlayGiveTurn would show.
void Battle2::PlayReconnect(const R::ReconnectBattle& message) {
    _isMyTurn = true;
    _isReconnectBattle = true;
    if (NetworkManager* network = NetworkManager::Instance()) {
        // Not awaited: the advert list never holds the battle back.
        network->RequestGetPromise<R::GetAdList>(Qorvel::Paths::AdCallback)
            .Then([](const R::GetAdList& reply) {
                if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                    BattleLog.Error(reply.ErrorMessage.value_or(""));
                    return;
                }
                BattleLog.Info(fmt::format("adlistCount : {}", reply.AdList.size()));
                if (ClientGlobalData* state = ClientGlobalData::Instance()) {
                    state->RefreshAdList(reply.AdList);
                }
            })
            .Catch([](std::exception_ptr failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    BattleLog.Error(std::string("ad/callback: ") + error.what());
                } catch (...) {
                    BattleLog.Error("ad/callback: failed");
                }
            });
    }
    // The counters are overwritten from the message, not added to, before the three list counts
    // are refreshed below.
    _vanishCounter.Visible = message.vanishCount;
    _graveCounter.Visible = message.graveCount;
    _deckCounter.Visible = message.deckCount;
    SetTurnTexts(message.turnCount);
    RefreshDeckListCount();
    RefreshGraveListCount();
    RefreshVanishListCount();
    SetMana(message.mana);
    _turnEndToggle.SetOnOff(true);

    PushTutorialOnce<Tutorial_04_Battle>();
}

// Plays a monster's attack once per turn. PlayRefreshBuff can play the same animation when a buff
// lands on the player first; the shared marks make whichever event comes second skip it.
engine::Routine Battle2::PlayNormalAttack(R::NormalAttack message) {
    const int index = message.triggerPlayerIndex;
    if (index == 0) {
        co_return;
    }
    // Held as a reference rather than a raw pointer because the routine suspends while the monster
    // is in use.
    engine::Ref<PlayerInfo> monster(FindPlayerInfo(index));
    if (!monster || AttackMarked(index)) {
        co_return;
    }
    // Marked before any waiting, so the animation already counts as played while it is still
    // running.
    SetAttackMark(index);
    if (monster->_monster && monster->_monster->Type == Qorvel::MonsterType::Boss) {
        // A boss attack holds the event loop until it has finished.
        co_await monster->MonsterAttackAnimation();
    } else {
        monster->StartRoutine(monster->MonsterAttackAnimation());
        // Other monsters animate on their own routine and the loop moves on after 0.3 s, so the
        // following hit overlaps the swing.
        co_await Co_WaitforSeconds(0.3f);
    }
}

// A combatant that is already dead ignores the change, so a late event cannot start another
// hit-point animation on it.
engine::Routine Battle2::PlayChangeHP(R::ChangeHP message) {
    if (message.targetIndex == 0) {
        if (_myInfo && !_myInfo->_isDead) {
            if (message.damage > 0) {
                BattleHud::SetOnEffHeal();
            }
            _myInfo->_totalDamageinBattle = message.targetTotalDamageinBattle;
            // Started on the view and not awaited, so the next event can play while the player's
            // bar is still moving.
            _myInfo->StartRoutine(_myInfo->SetHp(message));
        }
        co_return;
    }
    engine::Ref<PlayerInfo> monster(FindPlayerInfo(message.targetIndex));
    if (!monster || monster->_isDead) {
        co_return;
    }
    if (!_isClear) {
        monster->StartRoutine(monster->SetHp(message));
        co_return;
    }
    // Once the battle is cleared, the monster's last change is awaited in full with the hand out
    // of sight, so later events wait for it. Before that, changes run alongside the loop.
    HideHand();
    co_await monster->SetHp(message);
}

// Shows the new buffs of one combatant. When the target is the player, the monster that caused the
// change first gets its attack animation, and hand texts and monster intentions are refreshed
// afterwards because they can depend on the player's buffs.
engine::Routine Battle2::PlayRefreshBuff(R::RefreshBuff message) {
    engine::Ref<Battle2> self(this);
    if (!message.targetPlayer) {
        BattleLog.Warning("RefreshBuff without a target");
        co_return;
    }
    // A message without a map is treated as an empty one and is still passed on to the view.
    PlayerInfo::BuffMap buffs = message.buffMap.value_or(PlayerInfo::BuffMap{});
    const int target = message.targetPlayer->_Index;
    if (target == 0) {
        const int trigger = message.triggerPlayerIndex;
        // The loop walks a copy because it suspends inside: MonsterDead or a replacement may
        // change _enemyList during the 0.3 s and would invalidate the iteration. A view that
        // disappears meanwhile is caught by the null check.
        std::vector<engine::Ref<PlayerInfo>> monsters = _enemyList;
        for (const engine::Ref<PlayerInfo>& monster : monsters) {
            if (!monster || monster->_index != trigger) {
                continue;
            }
            monster->RefreshBehaviour(false);
            // Skipped when NormalAttack has already played the swing this turn; otherwise marking
            // it here makes a later NormalAttack skip it.
            if (!AttackMarked(monster->_index)) {
                SetAttackMark(monster->_index);
                monster->StartRoutine(monster->MonsterAttackAnimation());
                if (trigger != 0) {
                    co_await Co_WaitforSeconds(0.3f);
                    if (!self) {
                        co_return;
                    }
                }
            }
        }
        // Held as a reference and tested again below, since the player's view may go away while
        // its buffs are being drawn.
        engine::Ref<PlayerInfo> me(_myInfo);
        if (me) {
            co_await me->RefreshBuffUI(std::move(buffs));
            if (!self) {
                co_return;
            }
        }
        RefreshHandTexts();
        if (me && me->_isChangeBuff) {
            // The flag is used up here, so one change refreshes the monsters' intentions once;
            // without a change they are left as they are.
            me->_isChangeBuff = false;
            for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
                if (monster) {
                    monster->RefreshBehaviour(false);
                }
            }
        }
        co_return;
    }
    engine::Ref<PlayerInfo> monster(FindPlayerInfo(target));
    if (!monster || monster->_isDead) {
        co_return;
    }
    co_await monster->RefreshBuffUI(std::move(buffs));
    // The monster is tested again after the wait, and the flag is cleared only while at least 1
    // hit point is left.
    if (monster && monster->_isChangeBuff && monster->_CurHP >= 1) {
        monster->_isChangeBuff = false;
    }
}

// The immediate counterpart of PlayRefreshBuff: it starts the drawing without waiting, plays no
// attack, and for index 0 refreshes the monsters' intentions whether or not the buffs changed.
void Battle2::RefreshBuff(const engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo>& buffMap, int index) {
    if (index != 0) {
        if (PlayerInfo* monster = FindPlayerInfo(index)) {
            monster->StartRoutine(monster->RefreshBuffUI(buffMap));
        }
        return;
    }
    if (_myInfo) {
        _myInfo->StartRoutine(_myInfo->RefreshBuffUI(buffMap));
    }
    RefreshHandTexts();
    for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
        if (monster) {
            monster->RefreshBehaviour(false);
        }
    }
}

// Index 0 is turned into null before the lookup, so the player never gets an intention.
engine::Routine Battle2::PlayNoticeEnemyBehaviour(R::NoticeEnemyBehaviour message) {
    engine::Ref<PlayerInfo> monster(message.targetIndex != 0 ? FindPlayerInfo(message.targetIndex) : nullptr);
    if (!monster) {
        co_return;
    }
    if (message.isSpecial) {
        // A special behaviour is awaited and delays the next event; an ordinary one is set at
        // once.
        co_await monster->SetSpecialBehaviour(message.EffectList, message.Intention);
    } else {
        monster->SetBehaviour(message.EffectList, message.Intention);
    }
}

// Takes effect for the player as well as for monsters, since index 0 is not filtered out; dead
// combatants are left alone.
void Battle2::SetUnitHP(const R::SetUnitHP& message) {
    if (!message.UnitInfo) {
        return;
    }
    PlayerInfo* view = FindPlayerInfo(message.UnitInfo->_Index);
    if (view && !view->_isDead) {
        view->StartRoutine(view->SetUnitHP(message));
    }
}

void Battle2::SetUserAttackValue(const R::SetUserAttackValue& message) {
    if (_myInfo) {
        _myInfo->_AtkValue = message.totalAtkValue;
    }
}

// Removes a dead monster from the battle and returns its view to the pool. Index 0 is refused, so
// the player's view cannot be released this way.
void Battle2::MonsterDead(int index) {
    PlayerInfo* view = index != 0 ? FindPlayerInfo(index) : nullptr;
    if (!view) {
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        if (Battle_Buff_Popup* popup = ui->FindPopup<Battle_Buff_Popup>();
            popup && popup->_triggerPlayer.Get() == view) {
            // The buff popup points at this view, so it closes before the view goes back to the
            // pool; a popup for another combatant stays open.
            popup->Close();
        }
    }
    engine::Ref<PlayerInfo> gone(view);
    // Also sweeps out entries whose view no longer exists.
    std::erase_if(_enemyList, [&gone](const engine::Ref<PlayerInfo>& other) { return !other || other == gone; });
    ReleaseView(gone.Get());
}

// Picks the place for a summoned monster: the index if it lies in 1 to 3, else the pivot, else 0
// for none. Index 2 with pivot 3 gives 2, index 5 with pivot 3 gives 3, and index 5 with pivot 0
// gives 0.
int Battle2::MusterSlot(const Qorvel::IngamePlayer& record) {
    if (record._Index >= 1 && record._Index <= 3) {
        return record._Index;
    }
    if (record._Pivot >= 1 && record._Pivot <= 3) {
        return record._Pivot;
    }
    return 0;
}

// The slot must be 1 to 3, which both callers check first, because slot - 1 indexes the pivot
// arrays directly. The record is a copy, so it stays valid through the model load.
engine::Routine Battle2::SpawnMonster(Qorvel::IngamePlayer record, int slot, bool isMuster) {
    engine::Ref<Battle2> self(this);
    engine::SceneObject* anchor = _enemyPivot[static_cast<std::size_t>(slot - 1)];
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::MonsterInfo, anchor);
    engine::Ref<PlayerInfo> view(copy ? copy->GetComponent<PlayerInfo>() : nullptr);
    if (!view) {
        co_return;
    }
    copy->SetActive(true);
    // A pooled object keeps the transform from its last use, so scale and position are reset under
    // the new anchor.
    if (auto* transform = copy->GetComponent<engine::Transform>()) {
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
    // Drops the model a reused view may still carry before the new one is loaded.
    view->ClearModelMonster();
    const Qorvel::MonsterData* row = util::GetMonster(record._MonsterId.value_or(""));
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    // A missing data row, catalog or model pivot skips only the model; the monster still gets its
    // info and joins the battle. A failed load ends the same way.
    if (row && catalog && view->_modelPivot) {
        auto load = catalog->InstantiateAsync(MonsterModelAddress(row->Sprite), view->_modelPivot);
        while (!load.IsDone()) {
            co_await engine::NextFrame();
            // The load spans frames, and the battle or the view may be gone by then; in that case
            // nothing is added to _enemyList.
            if (!self || !view) {
                co_return;
            }
        }
        if (load.Succeeded() && load.Result()) {
            engine::SceneObject* model = load.Result().Get();
            if (engine::SceneObject* main = model->Find("main"); main && main->ChildCount() > 0) {
                if (auto* rect = main->Child(0)->GetComponent<engine::RectTransform>()) {
                    rect->SetSizeDelta({0, 0});
                }
            }
            view->_CharacterModel = model;
            view->_animation = model->GetComponent<engine::Animation>();
            view->_skeletalAnimation = model->GetComponentInChildren<engine::SkeletalModel>(true);
        }
    }
    if (view->_charPortrait) {
        view->_charPortrait->SetEnabled(true);
    }
    view->SetInfo(record);
    // Added only after the model load and SetInfo, so code walking _enemyList during the load does
    // not meet a half-filled view.
    _enemyList.push_back(view);
    if (isMuster) {
        if (engine::SceneObject* cards = _enemyAddCardPivot[static_cast<std::size_t>(slot - 1)]) {
            // Moves the slot's card pivot to the end of its siblings, which draws it over them in
            // the UI.
            cards->SetAsLastSibling();
        }
    }
    // Not awaited, so the caller goes on while the monster is still appearing.
    view->StartRoutine(view->PlayApearAni());
}

// Empties each named slot and fills it with the new monster, one slot after another, as every
// spawn is awaited before the next begins.
engine::Routine Battle2::ReplaceMonster(R::ReplaceMonster message) {
    engine::Ref<Battle2> self(this);
    for (const auto& [slot, record] : message.MonsterSetMap) {
        if (slot < 1 || slot > 3) {
            BattleLog.Warning("ReplaceMonster: no slot " + std::to_string(slot));
            continue;
        }
        // The leaving views are collected first because erasing from _enemyList while iterating
        // over it would invalidate the loop.
        std::vector<engine::Ref<PlayerInfo>> leaving;
        for (const engine::Ref<PlayerInfo>& view : _enemyList) {
            if (view && view->_pivot == slot) {
                leaving.push_back(view);
            }
        }
        for (const engine::Ref<PlayerInfo>& view : leaving) {
            std::erase(_enemyList, view);
            ReleaseView(view.Get());
        }
        co_await SpawnMonster(record, slot, false);
        if (!self) {
            co_return;
        }
    }
}

// Unlike a replacement, a summon releases no monster that already stands in the slot.
engine::Routine Battle2::MusterMonster(R::MusterMonster message) {
    if (!message.musterMonster) {
        co_return;
    }
    const int slot = MusterSlot(*message.musterMonster);
    if (slot == 0) {
        BattleLog.Warning(fmt::format("MusterMonster: index {} and pivot {} name no slot; the summon is skipped",
                                      message.musterMonster->_Index, message.musterMonster->_Pivot));
        co_return;
    }
    co_await SpawnMonster(*message.musterMonster, slot, true);
}

// Only starts the escape animation; nothing here takes the monster out of _enemyList or waits for
// it to leave.
void Battle2::RunAwayMonster(const R::RunAwayMonster& message) {
    if (PlayerInfo* monster = message.runAwayIndex != 0 ? FindPlayerInfo(message.runAwayIndex) : nullptr) {
        monster->StartRoutine(monster->RunAway());
    }
}
