// The card hand's plays of battle events: the card-use result, the hand and pile synchronisation, cards changed or
// added by effects, and the results of discard and enchant selections.
#include "game/battle/Battle2.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleTutorials.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/tutorials/Tutorials.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/EffectComponents.h"
#include "ui/SoundManager.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <string>

namespace {

namespace R = Qorvel::LocalResponse;

// A missing node or transform yields the world origin, so callers can pass optional pivots without
// testing them first.
engine::Vector3 WorldOf(const engine::SceneObject* node) {
    const auto* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
    return transform ? transform->Position() : engine::Vector3::Zero();
}

// Cards are told apart by InstanceId, not by skill: two copies of one skill are two cards.
bool Holds(const std::vector<Qorvel::Skill_UserInfo>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const Qorvel::Skill_UserInfo& r) { return r.InstanceId == id; });
}

// The pointer leads into the given list and holds only until that list changes; null means the id
// is not there.
const Qorvel::Skill_UserInfo* Find(const std::vector<Qorvel::Skill_UserInfo>& list, int id) {
    for (const Qorvel::Skill_UserInfo& record : list) {
        if (record.InstanceId == id) {
            return &record;
        }
    }
    return nullptr;
}

// Ascending by id: 7, 3, 5 becomes 3, 5, 7. SyncHand does this to the deck and the grave but
// leaves the hand in the message's order.
void SortById(std::vector<Qorvel::Skill_UserInfo>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Qorvel::Skill_UserInfo& a, const Qorvel::Skill_UserInfo& b) {
        return a.InstanceId < b.InstanceId;
    });
}

// The card flights switch the layout on while cards gather under a pivot and off before they
// leave, so that it does not set positions against the movement.
void SetLayout(engine::SceneObject* node, bool on) {
    if (!node) {
        return;
    }
    for (auto* fitter : node->GetComponents<engine::ContentSizeFitter>()) {
        fitter->SetEnabled(on);
    }
    for (auto* group : node->GetComponents<engine::LayoutGroup>()) {
        group->SetEnabled(on);
    }
}

void PlayModel(PlayerInfo* who, std::string_view animation, std::string_view idle) {
    engine::SceneObject* model = who ? who->_CharacterModel.Get() : nullptr;
    if (auto* events = model ? model->GetComponentInChildren<SkeletalAnimationEvent>(true) : nullptr) {
        events->PlaySkeletalAnimation(animation, idle);
    }
}

// Stop comes first so that a card used while the effect still runs starts it again from the
// beginning.
void PlayCardEffect(PlayerInfo* who) {
    if (who && who->_cardUseEffectAni && who->_cardUseEffectAni->GetClip("EffectCardEffect")) {
        who->_cardUseEffectAni->Stop();
        who->_cardUseEffectAni->Play("EffectCardEffect");
    }
}

// Needs a current run, whose character decides the grade. A skill for which no grade is found
// counts as grade 1.
int RunGrade(const std::string& skillId) {
    const std::shared_ptr<const Qorvel::InGameInfo> run = CardTextHelper::GetIngameInfo();
    return util::GetSkillGrade(skillId, run->Character, -1).value_or(1);
}

void Release(engine::SceneObject* node) {
    if (node) {
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(node));
    }
}

} // namespace

// An event plays only if both its kind and the message's real type match; otherwise nothing
// happens. Just the card use and the hand synchronisation are awaited. The others return at once,
// even when they have started a flight: after AddCardDeck the next event need not wait for the
// cards to reach the deck. The shared pointer is held by value, which keeps the message alive
// through the waits.
engine::Routine Battle2::PlayHandEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind) {
    if (kind == "UseSkillCard") {
        if (const auto* use = dynamic_cast<const R::UseSkillCard*>(message.get())) {
            co_await PlayUseSkillCard(*use);
        }
    } else if (kind == "GetSkillCondition") {
        if (const auto* condition = dynamic_cast<const R::GetSkillCondition*>(message.get())) {
            co_await SyncHand(*condition);
        }
    } else if (kind == "HandCardChange") {
        if (const auto* change = dynamic_cast<const R::HandCardChange*>(message.get())) {
            HandCardChange(*change);
        }
    } else if (kind == "AddCardDeck") {
        if (const auto* add = dynamic_cast<const R::AddCardDeck*>(message.get())) {
            AddCardDeck(*add);
        }
    } else if (kind == "AddCardGrave") {
        if (const auto* add = dynamic_cast<const R::AddCardGrave*>(message.get())) {
            AddCardGrave(*add);
        }
    } else if (kind == "DiscardSelectCard") {
        if (const auto* discard = dynamic_cast<const R::DiscardSelectCard*>(message.get())) {
            ProcessDiscardCard(*discard);
        }
    } else if (kind == "EnchantSelectCardCount") {
        if (const auto* count = dynamic_cast<const R::EnchantSelectCardCount*>(message.get())) {
            EnchantSelectCardCount(*count);
        }
    } else if (kind == "EnchantSelectCard") {
        if (const auto* enchant = dynamic_cast<const R::EnchantSelectCard*>(message.get())) {
            EnchantSelectCard(*enchant);
        }
    }
}

// With an empty hand this ends at once, without a call to the scroll view.
engine::Routine Battle2::MoveHandToGrave() {
    if (_skillCardScrollView && !_handCardList.empty()) {
        co_await _skillCardScrollView->CoMoveGraveCards();
    }
}

// ---- the card-use result

engine::Routine Battle2::PlayUseSkillCard(R::UseSkillCard message) {
    engine::Ref<Battle2> self(this);
    // A card use marked isClear shows the cut-in first and holds back the attack until it is over.
    if (message.isClear) {
        if (_bgAnimation && _bgAnimation->GetClip("Battle_Root_bg_black_cutin_attack_in")) {
            _bgAnimation->Play("Battle_Root_bg_black_cutin_attack_in");
        }
        if (_cutIn) {
            _cutIn->SetActive(true);
            if (auto* clip = _cutIn->GetComponent<engine::Animation>()) {
                engine::Ref<engine::Animation> cut(clip);
                // Named: g++ 12 destroys the captures of a lambda written inside the co_await twice.
                auto playing = [cut] { return cut && cut->Owner()->ActiveInHierarchy() && cut->IsPlaying(); };
                co_await engine::WaitWhile(playing);
                if (!self) {
                    co_return;
                }
            }
        }
    }
    // With no used card known, the play falls to the buff animation, as for every card that is not
    // an attack.
    const bool attack = _useSkillcard && _useSkillcard->_Skillcard.skillType == Qorvel::SkillType::Attack;
    if (!attack) {
        PlayModel(_myInfo.Get(), "buff", "idle");
    } else {
        PlayCardEffect(_myInfo.Get());
        PlayModel(_myInfo.Get(), "attack", "idle");
        // An aimed card shows its effect on that one enemy, an unaimed one on each enemy still in
        // the list. For the aimed enemy the text appears only along with an effect; for the others
        // the two are tested apart.
        if (PlayerInfo* target = _aimedTarget.Get()) {
            PlayCardEffect(target);
            if (!message.fxType.empty()) {
                // Effect and text run as routines of the enemy's own view and are not awaited, so
                // the new mana and badges do not wait for them to finish.
                target->StartRoutine(target->ShowCardFx(message.fxType, 0));
                if (!message.typography.empty()) {
                    target->StartRoutine(target->Co_ShowImageText(message));
                }
            }
        } else {
            for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
                if (!monster) {
                    continue;
                }
                PlayCardEffect(monster.Get());
                if (!message.fxType.empty()) {
                    monster->StartRoutine(monster->ShowCardFx(message.fxType, _eventPause));
                }
                if (!message.typography.empty()) {
                    monster->StartRoutine(monster->Co_ShowImageText(message));
                }
            }
        }
    }
    // The aim counts for one card. If it stayed, the next card without a target would play on this
    // enemy alone.
    _aimedTarget = nullptr;
    if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->InGameInfo) {
        // The HUD is given the badges as the run holds them after the update, not those of the
        // message.
        state->InGameInfo->SetIngameBadge(message.IngameBadge);
        BattleHud::SetBadge(state->InGameInfo->IngameBadge, true);
    }
    AfterUseSkillCard(message);
}

// The enemies refresh last, when the battle already holds the new defence count and mana.
void Battle2::AfterUseSkillCard(const R::UseSkillCard& message) {
    _defenceCardUseCount = message.DefenceCardUseCount;
    SetMana(message.mana);
    for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
        if (monster) {
            monster->RefreshBehaviour(false);
        }
    }
}

// ---- the hand synchronisation

engine::Routine Battle2::SyncHand(R::GetSkillCondition message) {
    // Brings hand and piles to the state in the message. The order matters: differences are worked
    // out against the old lists, then the piles are replaced, then new views are made and flown
    // in, and only then costs, usability and departures are applied. The message is a copy because
    // it is read after several waits.
    engine::Ref<Battle2> self(this);
    SkillCardScrollView* hand = _skillCardScrollView;
    if (!hand) {
        co_return;
    }
    // The scroll view can be destroyed apart from the battle, so after each wait both are tested
    // before the plain pointer is used again.
    engine::Ref<SkillCardScrollView> handRef(hand);
    _playAttackAniCheck.clear();

    // Collected before new cards join the hand. With 4, 7, 9 in the hand and 7, 9, 12 in the
    // message, card 4 is to leave and card 12 is added below. Ids are kept instead of views
    // because a view may be gone once the waits are over.
    std::vector<int> removal;
    for (const engine::Ref<SkillCardInfo>& card : _handCardList) {
        if (card && !Holds(message.HandCardList, card->_instanceId)) {
            removal.push_back(card->_instanceId);
        }
    }
    SortById(message.DeckCardList);
    SortById(message.GraveCardList);

    // A card has escaped when the old vanish list holds it, the new one does not, and it turns up
    // in the grave, hand or deck. One that is in none of the new lists is not counted.
    std::vector<Qorvel::Skill_UserInfo> escaped;
    for (const Qorvel::Skill_UserInfo& record : _vanishCardList) {
        const int id = record.InstanceId;
        if (!Holds(message.VanishCardList, id) &&
            (Holds(message.GraveCardList, id) || Holds(message.HandCardList, id) || Holds(message.DeckCardList, id))) {
            escaped.push_back(record);
        }
    }
    std::vector<Qorvel::Skill_UserInfo> vanishReturns;
    // With nothing escaped, or after a reconnect, the new vanish list is simply taken over and no
    // card flies back.
    if (escaped.empty() || _isReconnectBattle) {
        _vanishCardList = message.VanishCardList;
    } else {
        std::vector<Qorvel::Skill_UserInfo> toGrave;
        std::vector<Qorvel::Skill_UserInfo> toDeck;
        for (const Qorvel::Skill_UserInfo& record : escaped) {
            // The hand is searched before the grave and the deck, and the record kept is the
            // message's, not the old one from the vanish list.
            if (const auto* inHand = Find(message.HandCardList, record.InstanceId)) {
                vanishReturns.push_back(*inHand);
            } else if (const auto* inGrave = Find(message.GraveCardList, record.InstanceId)) {
                toGrave.push_back(*inGrave);
            } else if (const auto* inDeck = Find(message.DeckCardList, record.InstanceId)) {
                toDeck.push_back(*inDeck);
            }
        }
        // If all escaped cards return to the hand, neither branch applies: the vanish list keeps
        // its old content until their flights below are done. Cards that return to the deck get no
        // flight here.
        if (!toGrave.empty()) {
            StartRoutine(MoveFromVanishToGrave(toGrave));
            _vanishCardList = message.VanishCardList;
        } else if (!toDeck.empty()) {
            _vanishCardList = message.VanishCardList;
        }
    }
    // Both piles are replaced whole, so whatever AddCardDeck or AddCardGrave appended before gives
    // way to the message's lists.
    _deckCardList = message.DeckCardList;
    _graveCardList = message.GraveCardList;

    std::vector<int> added;
    for (const Qorvel::Skill_UserInfo& record : message.HandCardList) {
        const int id = record.InstanceId;
        // Skips cards that already have a view, those listed in _useSkillList, which would
        // otherwise reappear in the hand, and those from the vanish pile, which get their own
        // flight below.
        if (GetSkillCardInfo(id) || std::find(_useSkillList.begin(), _useSkillList.end(), id) != _useSkillList.end() ||
            Holds(vanishReturns, id)) {
            continue;
        }
        SkillCardInfo* view = NewCardView(hand->HandAnchor(), record, id);
        if (!view) {
            continue;
        }
        added.push_back(id);
        if (auto* transform = view->Owner()->GetComponent<engine::Transform>()) {
            // New cards start at the deck's place, from where AddCard brings them into the hand.
            transform->SetPosition(WorldOf(_flights.Deck));
            transform->SetLocalScale(hand->NORMAL_CARD_SIZE());
        }
        _handCardList.emplace_back(view);
        if (SkillCardDrag* drag = view->Drag()) {
            if (drag->_trail) {
                drag->_trail->SetActive(false);
            }
            drag->_cardState = CardState::None;
        }
    }

    // After a reconnect the cards are put straight into the hand without flights. The flag is
    // cleared here, so the next synchronisation animates again.
    if (_isReconnectBattle) {
        for (SkillCardDrag* drag : hand->_children()) {
            drag->_cardState = CardState::Hand;
        }
        hand->RefreshCard(true);
        _isReconnectBattle = false;
    } else {
        if (!added.empty()) {
            co_await hand->AddCard(added);
            if (!self || !handRef) {
                co_return;
            }
        }
        if (!vanishReturns.empty()) {
            added.clear();
            for (const Qorvel::Skill_UserInfo& record : vanishReturns) {
                SkillCardInfo* view = NewCardView(hand->HandAnchor(), record, record.InstanceId);
                if (!view) {
                    continue;
                }
                added.push_back(record.InstanceId);
                if (auto* transform = view->Owner()->GetComponent<engine::Transform>()) {
                    transform->SetPosition(WorldOf(_flights.Vanish));
                    transform->SetLocalScale(hand->NORMAL_CARD_SIZE());
                }
                // Returned cards go to the front, and each flight is awaited before the next
                // begins: with 1, 2 in the hand, returning 5 and then 8 gives 8, 5, 1, 2.
                _handCardList.insert(_handCardList.begin(), engine::Ref<SkillCardInfo>(view));
                SkillCardDrag* drag = view->Drag();
                if (!drag) {
                    continue;
                }
                if (drag->_trail) {
                    drag->_trail->SetActive(false);
                }
                drag->_cardState = CardState::Move;
                view->Owner()->SetActive(true);
                co_await drag->MoveVanishToHand();
                if (!self || !handRef) {
                    co_return;
                }
            }
            // Now that the cards have arrived, the vanish list can follow; the checks below read
            // it.
            _vanishCardList = message.VanishCardList;
            co_await hand->SortCard(-1);
            if (!self || !handRef) {
                co_return;
            }
        }
    }

    for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
        if (monster && monster->_intentionAnimation && monster->_intentionAnimation->GetClip("IntentionIdle")) {
            monster->_intentionAnimation->Play("IntentionIdle");
        }
    }
    // Costs and usability come after the new views exist, since an id without a view is skipped
    // and a card added just now would miss its values.
    for (const auto& [id, cost] : message.skillCostMap) {
        if (SkillCardInfo* view = GetSkillCardInfo(id)) {
            view->SetCost(cost, false);
        }
    }
    for (const auto& [id, usable] : message.skillConditionMap) {
        if (SkillCardInfo* view = GetSkillCardInfo(id)) {
            view->_isAvailableUse = usable;
            view->SetDesc(nullptr, false);
            view->SetUseEffect();
        }
    }
    // Walks a copy of the hand, so a Co_MoveToVanish that takes its card out of _handCardList
    // cannot disturb the loop.
    for (const engine::Ref<SkillCardInfo>& card : std::vector<engine::Ref<SkillCardInfo>>(_handCardList)) {
        if (card && Holds(_vanishCardList, card->_instanceId)) {
            StartRoutine(Co_MoveToVanish(card, false));
        }
    }
    // Sets a counter that has fallen out of step with the list: 2 shown for 3 cards becomes 3.
    // While _isVanish is set the correction is left out, but only for this synchronisation, as the
    // flag is cleared right after.
    if (static_cast<int>(_vanishCardList.size()) != _vanishCounter.Visible && !_isVanish) {
        _vanishCounter.Visible = static_cast<int>(_vanishCardList.size());
        RefreshVanishListCount();
    }
    _isVanish = false;

    // An empty hand in the message sends all cards off together; otherwise the leaving ones are
    // handled one by one.
    if (message.HandCardList.empty()) {
        co_await hand->CoMoveGraveCards();
        if (!self || !handRef) {
            co_return;
        }
    } else {
        // Each id is looked up again because its view may have gone during the waits above.
        for (int id : removal) {
            SkillCardInfo* view = GetSkillCardInfo(id);
            if (!view) {
                continue;
            }
            if (!Holds(_graveCardList, id)) {
                StartRoutine(Co_MoveToGrave(engine::Ref<SkillCardInfo>(view), false));
            }
            hand->RefreshCard(false);
        }
    }

    // The selection opens only if the hand can meet the minimum: with a minimum of 2 and one card
    // left, none starts. An open deck list is closed first so that it does not lie over the hand.
    if (message.DiscardMinCount > 0 && static_cast<int>(_handCardList.size()) >= message.DiscardMinCount) {
        UIManager* ui = UIManager::Instance();
        if (DeckListPopup* popup = ui ? ui->FindPopup<DeckListPopup>() : nullptr) {
            popup->Close();
        }
        hand->StartSelectSkillCardProcess(message.DiscardMinCount, message.DiscardMaxCount,
                                          SkillCardScrollView::SelectResult::Discard, -1);
    }

    // One tutorial at a time: every synchronisation would otherwise stack another copy until it is cleared.
    PushTutorialOnce<Tutorial_04_Battle>();
}

// ---- cards changed or added by effects

void Battle2::HandCardChange(const R::HandCardChange& message) {
    // The card keeps its view and instance id and only its content is exchanged, so later messages
    // still find it by the same id. A change whose view or skill is not found is passed over.
    for (const InGame_SkillcardInfo& change : message.ChangeCards) {
        const Qorvel::Skill_UserInfo& record = change.skillUserInfo;
        SkillCardInfo* view = GetSkillCardInfo(record.InstanceId);
        const Qorvel::SkillData* row = util::GetSkill(record.SkillId.value_or(""));
        if (!view || !row) {
            continue;
        }
        view->SetInfo(record.InstanceId, *row, record, util::GetDetailSkill(row->Id, RunGrade(row->Id)), false);
    }
    // Done once after all changes, not per card.
    if (_skillCardScrollView) {
        _skillCardScrollView->InitUseSelectSkillCard();
        _skillCardScrollView->RefreshCard(false);
        _skillCardScrollView->RotateCard();
    }
}

// The deck list grows at once and the flight is only for show, so the list is right even if no
// card can be shown.
void Battle2::AddCardDeck(const R::AddCardDeck& message) {
    std::vector<Qorvel::Skill_UserInfo> records;
    if (message.addCardList) {
        for (const InGame_SkillcardInfo& card : *message.addCardList) {
            records.push_back(card.skillUserInfo);
            _deckCardList.push_back(card.skillUserInfo);
        }
    }
    StartRoutine(CoAddCardFromMonster(message.triggerPlayerIndex, std::move(records)));
}

// Lets the cards grow out of the one who caused them, gathers them at that side's pivot, and after
// a pause sends them to the deck together.
engine::Routine Battle2::CoAddCardFromMonster(int playerIndex, std::vector<Qorvel::Skill_UserInfo> records) {
    engine::Ref<Battle2> self(this);
    SkillCardScrollView* hand = _skillCardScrollView;
    if (!hand || records.empty()) {
        co_return;
    }
    std::vector<engine::SceneObject*> anchors;
    const auto anchorOf = [this](int index) -> engine::SceneObject* {
        if (index == 0) {
            return _myAddCardPivot;
        }
        // A summon may carry an index beyond the slots: it stands in its Pivot's slot.
        int slot = index;
        // Indices 1 to 3 are slots themselves. A summon with index 5 and _pivot 2 uses
        // _enemyAddCardPivot[1]; an index that leads to no slot gives no anchor, and then no views
        // are made.
        if (slot < 1 || slot > 3) {
            const PlayerInfo* source = FindPlayerInfo(index);
            slot = source ? source->_pivot : 0;
        }
        return slot >= 1 && slot <= 3 ? _enemyAddCardPivot[static_cast<std::size_t>(slot - 1)] : nullptr;
    };
    engine::SceneObject* anchor = anchorOf(playerIndex);
    SetLayout(anchor, true);
    PlayerInfo* source = FindPlayerInfo(playerIndex);
    std::vector<engine::Ref<SkillCardInfo>> views;
    for (const Qorvel::Skill_UserInfo& record : records) {
        // The mark keeps the attack animation to one play: an enemy that adds three cards attacks
        // with the first and not again for the other two.
        if (playerIndex != 0 && source && !AttackMarked(playerIndex)) {
            SetAttackMark(playerIndex);
            source->StartRoutine(source->MonsterAttackAnimation());
        }
        const std::string skillId = record.SkillId.value_or("");
        const std::optional<Qorvel::Skill_UserInfo> owned =
            util::GetUserSkill(skillId, record.InstanceId, RunGrade(skillId));
        SkillCardInfo* view = anchor && owned ? NewCardView(anchor, *owned, record.InstanceId) : nullptr;
        if (!view) {
            continue;
        }
        if (auto* transform = view->Owner()->GetComponent<engine::Transform>()) {
            // The view starts at its source with no size and grows to CARD_ADD_INIT_SIZE within
            // 0.2 seconds.
            transform->SetPosition(source ? WorldOf(source->Owner()) : WorldOf(anchor));
            transform->SetLocalScale(engine::Vector3::Zero());
            engine::Tweens::Scale(transform, hand->CARD_ADD_INIT_SIZE, 0.2f);
        }
        view->SetActivateEffect(false, true);
        view->PlayAnimation("skillcard_reset");
        views.emplace_back(view);
    }
    // The pause leaves the cards in sight at the pivot before they fly off.
    co_await engine::WaitSeconds(hand->CARD_ADD_FROM_MONSTER_DELAY);
    if (!self) {
        co_return;
    }
    SetLayout(anchor, false);
    co_await FlyAllAndRelease(std::move(views), &SkillCardDrag::MoveDeck, true);
}

// Flies all views at once and gives them back to the pool afterwards; the member pointer chooses
// the flight, MoveDeck or MoveGrave. Each drag is started only when the next one is found, which
// leaves the last to be awaited: of A, B and C, A and B run on their own and C sets the time of
// the release.
engine::Routine Battle2::FlyAllAndRelease(std::vector<engine::Ref<SkillCardInfo>> views,
                                          engine::Routine (SkillCardDrag::*fly)(), bool releaseLastFirst) {
    engine::Ref<Battle2> self(this);
    engine::Ref<SkillCardDrag> last;
    for (const engine::Ref<SkillCardInfo>& view : views) {
        SkillCardDrag* drag = view ? view->Drag() : nullptr;
        if (!drag) {
            continue;
        }
        if (last) {
            last->StartRoutine((last.Get()->*fly)());
        }
        last = drag;
    }
    // If no view has a drag there is nothing to wait for, and the views are released straight
    // away.
    if (last) {
        co_await (last.Get()->*fly)();
        if (!self) {
            co_return;
        }
    }
    // With the flag set, A, B, C are released as C, B, A.
    if (releaseLastFirst) {
        std::reverse(views.begin(), views.end());
    }
    for (const engine::Ref<SkillCardInfo>& view : views) {
        if (view) {
            Release(view->Owner());
        }
    }
}

// Only gathers the records. Unlike AddCardDeck it leaves the pile's list to the routine.
void Battle2::AddCardGrave(const R::AddCardGrave& message) {
    std::vector<Qorvel::Skill_UserInfo> records;
    if (message.addGraveCardList) {
        for (const InGame_SkillcardInfo& card : *message.addGraveCardList) {
            records.push_back(card.skillUserInfo);
        }
    }
    StartRoutine(CoAddCardGrave(std::move(records)));
}

engine::Routine Battle2::CoAddCardGrave(std::vector<Qorvel::Skill_UserInfo> records) {
    engine::Ref<Battle2> self(this);
    SkillCardScrollView* hand = _skillCardScrollView;
    if (!hand || records.empty()) {
        co_return;
    }
    SetLayout(_goCenterPivot, true);
    std::vector<engine::Ref<SkillCardInfo>> views;
    for (const Qorvel::Skill_UserInfo& record : records) {
        // The view is made with -1, where the hand's own views get the card's instance id.
        SkillCardInfo* view = _goCenterPivot ? NewCardView(_goCenterPivot, record, -1) : nullptr;
        // Stands before the test of the view, so a card that cannot be shown still enters the
        // grave list.
        _graveCardList.push_back(record);
        if (!view) {
            continue;
        }
        if (auto* transform = view->Owner()->GetComponent<engine::Transform>()) {
            transform->SetLocalScale(engine::Vector3::Zero());
            transform->SetLocalEulerAngles(engine::Vector3::Zero());
            engine::Tweens::Scale(transform, hand->CARD_ADD_INIT_SIZE, 0.2f);
        }
        view->SetActivateEffect(false, true);
        view->PlayAnimation("skillcard_reset");
        views.emplace_back(view);
    }
    co_await engine::WaitSeconds(hand->CARD_ADD_FROM_MONSTER_DELAY);
    if (!self) {
        co_return;
    }
    SetLayout(_goCenterPivot, false);
    co_await FlyAllAndRelease(std::move(views), &SkillCardDrag::MoveGrave, false);
}

// Shows cards going from the vanish pile to the grave in two steps: first out into a row one after
// another, then on to the grave in reverse order. It moves only the two visible counters; the
// lists themselves are set by SyncHand, which starts it. Three cards take about 3 x 0.03 + 0.5 + 3
// x 0.1 = 0.89 seconds.
engine::Routine Battle2::MoveFromVanishToGrave(std::vector<Qorvel::Skill_UserInfo> records) {
    engine::Ref<Battle2> self(this);
    SkillCardScrollView* hand = _skillCardScrollView;
    if (!hand || !_flights.Vanish) {
        co_return;
    }
    SetLayout(_goVanishToUse, true);
    std::vector<engine::Ref<SkillCardInfo>> views;
    for (const Qorvel::Skill_UserInfo& record : records) {
        SkillCardInfo* view = NewCardView(_flights.Vanish, record, record.InstanceId);
        if (!view) {
            continue;
        }
        engine::Transform* transform = view->Owner()->GetComponent<engine::Transform>();
        if (transform) {
            transform->SetPosition(WorldOf(_flights.Vanish));
            transform->SetLocalScale(engine::Vector3::One() * hand->CARD_ADD_INIT_SIZE);
        }
        view->SetActivateEffect(false, true);
        // Counts down with each card that leaves, so the number follows what is seen; a card
        // without a view changes neither counter.
        --_vanishCounter.Visible;
        RefreshVanishListCount();
        if (transform) {
            engine::Ref<engine::SceneObject> node(view->Owner());
            engine::SceneObject* row = _goVanishToUse;
            // The card joins the row only after its move, so the row's layout does not pull at it
            // on the way. The node is held by reference and tested because the view may be gone by
            // then.
            engine::Tweens::Move(transform, WorldOf(row), 0.3f).OnComplete([node, row] {
                if (node && row) {
                    node->SetParent(row);
                }
            });
        }
        views.emplace_back(view);
        co_await engine::WaitSeconds(0.03);
        if (!self) {
            co_return;
        }
    }
    // Long enough for the last card's move of 0.3 seconds to end before the layout is switched
    // off.
    co_await engine::WaitSeconds(0.5);
    if (!self) {
        co_return;
    }
    std::reverse(views.begin(), views.end());
    SetLayout(_goVanishToUse, false);
    for (const engine::Ref<SkillCardInfo>& view : views) {
        SkillCardDrag* drag = view ? view->Drag() : nullptr;
        if (!drag) {
            continue;
        }
        drag->MoveCard(drag->Position(), WorldOf(_flights.Vanish), WorldOf(_flights.Grave), hand->_graveCurve, 0.3f,
                       WorldOf(_flights.Grave), 0.05f, std::function<void()>{});
        // The delay equals the flight's 0.3 seconds, so the view goes away as the card arrives.
        // The loop does not wait for that and sends the next card after 0.1 seconds.
        StartRoutine(DelayDelete(0.3f, engine::Ref<engine::SceneObject>(view->Owner())));
        // Index 4 is the fifth clip, hence the test for more than four.
        if (view->_audioClips.size() > 4) {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayFx(view->_audioClips[4]);
            }
        }
        ++_graveCounter.Visible;
        RefreshGraveListCount();
        co_await engine::WaitSeconds(0.1);
        if (!self) {
            co_return;
        }
    }
}

// ---- selection results

void Battle2::ProcessDiscardCard(const R::DiscardSelectCard& message) {
    // Ends the selection mode first, then moves the chosen cards out of the hand.
    SkillCardScrollView* hand = _skillCardScrollView;
    if (hand) {
        hand->InitUseSelectSkillCard();
    }
    // One destination holds for all chosen cards and comes from the effects of the skill that
    // asked for the choice. The permanent effect wins over the vanish effect if a skill has both;
    // without either, or without details for the skill, the cards go to the grave.
    enum class Destination { Grave, Vanish, Forever } destination = Destination::Grave;
    if (!message.UseSkillId.empty()) {
        const Qorvel::Skill_DetailInfo* detail = util::GetDetailSkill(message.UseSkillId, RunGrade(message.UseSkillId));
        const auto has = [detail](Qorvel::EffectType type) {
            return detail && std::any_of(detail->Effects.begin(), detail->Effects.end(),
                                         [type](const Qorvel::SkillEffect& e) { return e.EffectType == type; });
        };
        if (has(Qorvel::EffectType::SelectCardPermanent)) {
            destination = Destination::Forever;
        } else if (has(Qorvel::EffectType::SelectCardVanish)) {
            destination = Destination::Vanish;
        }
    }
    if (message.SelectDiscardIndex) {
        for (int id : *message.SelectDiscardIndex) {
            SkillCardInfo* view = GetSkillCardInfo(id);
            if (!view) {
                continue;
            }
            // Taken before the erase: the list's own reference is dropped there, while the move
            // routines still need the card.
            engine::Ref<SkillCardInfo> card(view);
            std::erase(_handCardList, card);
            // Follows each erase so that the scroll view works with the shortened hand.
            if (hand) {
                hand->SetSkillCardDataSetting();
            }
            // A card removed forever is entered in no pile list. The other two destinations append
            // its record, if it has one, before the movement starts.
            if (destination == Destination::Forever) {
                StartRoutine(Co_MoveToVanishForever(card, false));
            } else if (destination == Destination::Vanish) {
                if (card->_userInfo) {
                    _vanishCardList.push_back(*card->_userInfo);
                }
                StartRoutine(Co_MoveToVanish(card, false));
            } else {
                if (card->_userInfo) {
                    _graveCardList.push_back(*card->_userInfo);
                }
                StartRoutine(Co_MoveToGrave(card, false));
            }
        }
    }
    RefreshGraveListCount();
    RefreshDeckListCount();
}

// Opens the enchant selection only if enough cards in the hand have an EnchantID. With a minimum
// of 2 and just one such card nothing happens, nor does it with a minimum below 1.
void Battle2::EnchantSelectCardCount(const R::EnchantSelectCardCount& message) {
    SkillCardScrollView* hand = _skillCardScrollView;
    if (!hand) {
        return;
    }
    const auto enchantable = [](const engine::Ref<SkillCardInfo>& card) {
        return card && !card->_Skillcard.EnchantID.empty();
    };
    const int count = static_cast<int>(std::count_if(_handCardList.begin(), _handCardList.end(), enchantable));
    if (count < message.SelectCardMinCount || message.SelectCardMinCount < 1) {
        return;
    }
    // Cards without an EnchantID are greyed before the selection opens, so the player sees which
    // ones can be picked.
    for (const engine::Ref<SkillCardInfo>& card : _handCardList) {
        if (card && !enchantable(card) && card->_goGray) {
            card->_goGray->SetActive(true);
        }
    }
    hand->StartSelectSkillCardProcess(message.SelectCardMinCount, message.SelectCardMaxCount,
                                      SkillCardScrollView::SelectResult::Enchant, -1);
}

// Turns each chosen card into its enchanted skill in place, under the same instance id. If the
// skill or its record cannot be found, that card stays as it was.
void Battle2::EnchantSelectCard(const R::EnchantSelectCard& message) {
    if (message.EnchantResultCardIds) {
        for (int id : *message.EnchantResultCardIds) {
            for (const engine::Ref<SkillCardInfo>& card : _handCardList) {
                if (!card || card->_instanceId != id) {
                    continue;
                }
                const Qorvel::SkillData* enchanted = util::GetSkill(card->_Skillcard.EnchantID);
                if (!enchanted) {
                    continue;
                }
                // The grade is looked up for the enchanted skill, not carried over from the old
                // one, and serves both the record and the details.
                const int grade = RunGrade(enchanted->Id);
                const std::optional<Qorvel::Skill_UserInfo> record = util::GetUserSkill(enchanted->Id, id, grade);
                if (!record) {
                    continue;
                }
                card->SetInfo(id, *enchanted, *record, util::GetDetailSkill(enchanted->Id, grade), false);
                card->PlayAnimation("skillcard_reset");
            }
        }
    }
    // Runs even when the message names no cards, so the selection mode does not stay open.
    if (_skillCardScrollView) {
        _skillCardScrollView->InitUseSelectSkillCard();
        _skillCardScrollView->RefreshCard(false);
    }
}
