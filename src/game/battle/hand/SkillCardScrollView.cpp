/*
 * Lays the player's hand out along a curved arc and runs the card movements that involve the whole
 * hand: drawing, reshuffling, sweeping to the grave pile, lowering while a button is held, and
 * choosing cards for an effect. A layout change goes through the arc samples, then the slot list
 * cut from them, then SortCard, which sends each resting card to its slot. The battle owns the
 * card list, and the code here reads it afresh, so slots go stale when the list or the held card
 * changes. A card's state decides who may move it: sorting touches cards in Hand and leaves those
 * in Move to their flights. Routines look up the battle and themselves again after a wait, since
 * either may be gone by then.
 */
#include "game/battle/hand/SkillCardScrollView.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxToast.h"
#include "game/battle/Battle2.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/SkillCardInfo.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// A missing node gives the world origin instead of a failure, so a flight whose anchor is absent
// heads for (0, 0, 0).
engine::Vector3 WorldOf(const engine::SceneObject* node) {
    const auto* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
    return transform ? transform->Position() : engine::Vector3::Zero();
}

// An absent key or an unknown curve name leaves `out` as it was, so the member's default curve
// stays in force.
void ReadEase(engine::ComponentFields<SkillCardScrollView>& fields, std::string_view key, engine::Ease& out) {
    std::string name;
    if (fields.Read(key, name)) {
        engine::Ease ease{};
        if (engine::Easing::FromName(name, ease)) {
            out = ease;
        }
    }
}

// An entry past the end of the card's clip list is silent, so cards with short lists need no
// special care from callers.
void PlayCardSound(const SkillCardInfo* card, std::size_t entry) {
    if (!card || entry >= card->_audioClips.size()) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFx(card->_audioClips[entry]);
    }
}

void Toast(std::string_view key) {
    if (UIManager* ui = UIManager::Instance()) {
        if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
            toast->Setup(key);
        }
    }
}

} // namespace

// The strings are the keys of the stored component data and several differ from the member they
// fill, such as "vertexCount" for _vertexCount. Renaming a member must leave its key alone, or the
// stored value no longer reaches it.
void SkillCardScrollView::RegisterReader() {
    engine::ComponentReaders::Register<SkillCardScrollView>(
        "SkillCardScrollView", [](SkillCardScrollView& hand, engine::ComponentFields<SkillCardScrollView>& fields) {
            fields.Read("CARD_DRAW_DELAY_TIME", hand.CARD_DRAW_DELAY_TIME);
            fields.Read("AUTO_TYPE_CARD_USE_DELAY_TIME", hand.AUTO_TYPE_CARD_USE_DELAY_TIME);
            fields.Read("drawDuration", hand.drawDuration);
            fields.Read("graveDuration", hand.graveDuration);
            fields.Read("vanishDuration", hand.vanishDuration);
            fields.Read("addCardFromSkillDuration", hand.addCardFromSkillDuration);
            fields.Read("moveCardVanishToHandDuration", hand._moveCardVanishToHandDuration);
            fields.Read("CARD_MOVE_TIME", hand.CARD_MOVE_TIME);
            fields.Read("CARD_ROTATE_TIME", hand.CARD_ROTATE_TIME);
            fields.Read("cardUseSize", hand.cardUseSize);
            fields.Read("CARD_HAND_SIZE", hand.CARD_HAND_SIZE);
            fields.Read("CARD_SELECT_MODE_SIZE", hand.CARD_SELECT_MODE_SIZE);
            fields.Read("CARD_ADD_INIT_SIZE", hand.CARD_ADD_INIT_SIZE);
            fields.Read("CARD_ADD_FROM_MONSTER_DELAY", hand.CARD_ADD_FROM_MONSTER_DELAY);
            fields.Read("permanentVanishEffectSetting", hand._permanentVanishEffectSetting);
            fields.Read("vertexCount", hand._vertexCount);
            fields.Read("cardDetailViewYPos", hand._cardDetailViewYPos);
            fields.Read("cardDetailViewScaleValue", hand._cardDetailViewScaleValue);
            fields.Read("cardDragTouchPointPos", hand._cardDragTouchPointPos);
            fields.Read("centerDepth", hand.centerDepth);
            ReadEase(fields, "drawDeckCurve", hand._drawDeckCurve);
            ReadEase(fields, "handleScaleCurve", hand.handleScaleCurve);
            ReadEase(fields, "graveCurve", hand._graveCurve);
            ReadEase(fields, "graveScaleCurve", hand.graveScaleCurve);
            ReadEase(fields, "handlerCurve", hand._handlerCurve);
            ReadEase(fields, "vanishCurve", hand._vanishCurve);
            ReadEase(fields, "addCardFromSkillMoveCurve", hand._addCardFromSkillMoveCurve);
            ReadEase(fields, "addCardFromSkillScaleCurve", hand.addCardFromSkillScaleCurve);
            ReadEase(fields, "moveCardVanishToHand", hand._moveCardVanishToHand);
        });
}

// References come first because the listener is attached to the button that FindReferences looks
// up.
void SkillCardScrollView::Awake() {
    FindReferences();
    if (_selectBtn) {
        if (auto* button = _selectBtn->GetComponent<engine::Button>()) {
            // The listener holds a checked reference rather than a bare `this`, because nothing
            // here removes it from the button when the hand goes away.
            engine::Ref<SkillCardScrollView> self(this);
            button->OnClick.AddListener([self] {
                if (self) {
                    self->OnClickSelectOK();
                }
            });
        }
    }
}

// Node names are a contract with the scene layout. A node that isn't found leaves its pointer
// null, and the arc, shuffle, lowering and selection code test for that before use.
void SkillCardScrollView::FindReferences() {
    engine::SceneObject* owner = Owner();
    _p0 = owner->Find("P0");
    _p1 = owner->Find("P1");
    _p2 = owner->Find("P2");
    _center = owner->Find("Center");
    _useZone = owner->Find("UseZone");
    _cardDown = owner->Find("CardDown");
    if (engine::SceneObject* shuffle = owner->Find("ShuffleEffect")) {
        _shuffleEffect = shuffle->GetComponent<engine::ParticleSystem>();
    }
    _cards = owner->Find("Cards");
    _selectBG = owner->Find("Select/BG");
    leftPivot = owner->Find("Select/LeftPivot");
    rightPivot = owner->Find("Select/RightPivot");
    if (engine::SceneObject* title = owner->Find("Select/Express/Title")) {
        _selectCardExpress = title->GetComponent<engine::Text>();
    }
    _selectExplain = owner->Find("Select/Express/Explain");
    _selectArrow = owner->Find("Select/Express/Arrow");
    _selectBtn = owner->Find("Select/Button");
}

// Brings a reused hand back to normal play: no selection mode, no held card, and the lowering
// cycle back at Up so that a new long press can start it.
void SkillCardScrollView::OnEnable() {
    SetCardSortPivots();
    _mode = CardDragMode::Normal;
    _selectModeResult = SelectResult::None;
    util::Show(_selectBG, false);
    SelectCard = nullptr;
    _downState = CardDownState::Up;
}

// The point the cards fan around. Without a Center node it lies centerDepth below the hand,
// multiplied by the world scale so that it follows a resized UI: depth 10 at scale 0.5 gives 5
// units down.
engine::Vector3 SkillCardScrollView::CenterPoint() const {
    if (_center) {
        return WorldOf(_center);
    }
    const auto* transform = Owner()->GetComponent<engine::Transform>();
    const float scale = transform ? transform->LossyScale().y : 1.0f;
    return WorldOf(Owner()) - engine::Vector3{0, centerDepth * scale, 0};
}

engine::SceneObject* SkillCardScrollView::HandAnchor() const {
    return _cards ? _cards : Owner();
}

// The order is that of the battle's hand list, not of the scene's siblings, and slot numbers
// depend on it. Empty entries and cards without a drag behaviour are left out, so an index here
// can differ from one in HandCards().
std::vector<SkillCardDrag*> SkillCardScrollView::_children() const {
    std::vector<SkillCardDrag*> children;
    Battle2* battle = Battle2::Instance();
    if (!battle) {
        return children;
    }
    for (const engine::Ref<SkillCardInfo>& card : battle->HandCards()) {
        if (SkillCardDrag* drag = card ? card->Drag() : nullptr) {
            children.push_back(drag);
        }
    }
    return children;
}

// An empty hand gives 0, the same answer as a single card at the bottom.
int SkillCardScrollView::GetMaxSiblingIndex() const {
    int top = 0;
    for (SkillCardDrag* drag : _children()) {
        if (drag->_parent) {
            top = std::max(top, drag->_parent->Owner()->SiblingIndex());
        }
    }
    return top;
}

// The z rotation in degrees that points a card away from `target`. The arguments are x before y,
// so straight above gives 0, and a start one unit right and one up gives -45, a clockwise lean.
float SkillCardScrollView::GetAngle(engine::Vector3 start, engine::Vector3 target) {
    return std::atan2(start.x - target.x, start.y - target.y) * -57.29578f;
}

// Samples the arc for the current number of cards. With an empty hand or a missing arc point it
// returns early and the samples of the last call stay in place.
void SkillCardScrollView::SetCardSortPivots() {
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->HandCards().empty()) {
        return;
    }
    if (!_p0 || !_p1 || !_p2) {
        if (!_warnedNoArc) {
            BattleLog.Warning("SkillCardScrollView: no arc points");
            _warnedNoArc = true;
        }
        return;
    }
    const int count = static_cast<int>(battle->HandCards().size());
    // A held card is not spread on the arc, so the base rises by one to cancel it out: five cards
    // with one held give (9 - 5) * 0.5 = 2, the same as four cards with none held, (8 - 4) * 0.5.
    // Selected cards are cancelled the same way.
    const int base = SelectCard ? 9 : 8 + static_cast<int>(_selectCards.size());
    const float shrink = static_cast<float>(base - count) * 0.5f;
    engine::Vector3 start = WorldOf(_p0);
    engine::Vector3 end = WorldOf(_p2);
    // Both ends move inward by the same amount, which keeps a small hand close together and
    // centred. Above eight spread cards the value turns negative and the arc widens instead.
    start.x += shrink;
    end.x -= shrink;
    _linearVec = util::GetLinearVecs(start, WorldOf(_p1), end, _vertexCount);
}

// Rebuilds samples, slots and draw order together, and has to run again whenever the hand's size
// or the held card changes. Slots are indexes into _linearVec, so they are worthless against
// samples from another call.
void SkillCardScrollView::SetSkillCardDataSetting() {
    SetCardSortPivots();
    _cardSlots.clear();
    _oneBlock = 0;
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->HandCards().empty()) {
        return;
    }
    // Held and selected cards get no slot. While SelectCard is set it counts as the one missing
    // card and the selected list is ignored.
    const int held = SelectCard ? 1 : static_cast<int>(_selectCards.size());
    const int m = std::max(0, static_cast<int>(battle->HandCards().size()) - held);
    // Dividing by m + 1 leaves a gap at both ends of the arc. With 100 samples and four cards the
    // block is 20 and the slots are 80, 60, 40 and 20, so the first card of the hand takes the
    // highest sample.
    _oneBlock = static_cast<int>(_linearVec.size()) / (m + 1);
    for (int k = m; k >= 1; --k) {
        _cardSlots.push_back(_oneBlock * k);
    }
    ResetCardSibling();
}

// Numbers the cards from the back of the hand to the front, so the first card ends with the
// highest sibling index and the last card with the lowest. Each index is also stored in the card's
// _sibling.
void SkillCardScrollView::ResetCardSibling() {
    Battle2* battle = Battle2::Instance();
    if (!battle || battle->HandCards().empty() || !battle->HandCards().front()) {
        return;
    }
    const std::vector<engine::Ref<SkillCardInfo>>& hand = battle->HandCards();
    // Moving one card to the bottom gives a starting index to read back, from which the loop
    // counts up.
    hand.front()->Owner()->SetAsFirstSibling();
    int index = hand.front()->Owner()->SiblingIndex();
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        if (!*it) {
            continue;
        }
        (*it)->Owner()->SetSiblingIndex(index);
        (*it)->_sibling = index;
        ++index;
    }
}

// A slot or sample out of range falls back to the hand's own position, so callers need not check
// the index first.
engine::Vector3 SkillCardScrollView::SlotPoint(int slot) const {
    if (slot >= 0 && slot < static_cast<int>(_cardSlots.size())) {
        const int sample = _cardSlots[static_cast<std::size_t>(slot)];
        if (sample >= 0 && sample < static_cast<int>(_linearVec.size())) {
            return _linearVec[static_cast<std::size_t>(sample)];
        }
    }
    return WorldOf(Owner());
}

void SkillCardScrollView::SlideTo(SkillCardDrag* card, engine::Vector3 point, engine::Ease curve) {
    card->MoveCard(card->Position(), point, curve, CARD_MOVE_TIME);
}

// Sends resting cards to their slots. In normal mode it returns as soon as the slides are started,
// so awaiting it does not mean the cards have arrived; in select mode it waits for one move time.
// A limitIndex of -1 places the whole hand, any other value stops after that many placed cards.
engine::Routine SkillCardScrollView::SortCard(int limitIndex) {
    for (SkillCardDrag* drag : _children()) {
        if (drag->_parent) {
            drag->_parent->SetActivateEffect(false, false);
        }
    }
    SetSkillCardDataSetting();
    const engine::Vector3 raise{0, _cardDetailViewYPos, 0};
    if (_mode == CardDragMode::Normal) {
        int counter = 0;
        for (SkillCardDrag* drag : _children()) {
            if (limitIndex != -1 && counter == limitIndex) {
                break;
            }
            // Skipped cards don't advance the counter, so the remaining ones close up without a
            // gap.
            if (drag->_cardState != CardState::Hand || (SelectCard && drag->_parent == SelectCard)) {
                continue;
            }
            // Slots may have been cut for another hand size, so a miss triggers one rebuild before
            // the card is given up. A card given up keeps its position and the counter stays put.
            const auto fits = [&] {
                return counter < static_cast<int>(_cardSlots.size()) &&
                       _cardSlots[static_cast<std::size_t>(counter)] < static_cast<int>(_linearVec.size());
            };
            if (!fits()) {
                SetSkillCardDataSetting();
            }
            if (!fits()) {
                BattleLog.Error(fmt::format("linearVecCount: {}\n cardslotsCount: {}\nindex: {} - ex: {}",
                                            _linearVec.size(), _cardSlots.size(), counter, "slot out of range"));
                continue;
            }
            const engine::Vector3 point = SlotPoint(counter);
            drag->SetScale(CARD_HAND_SIZE, CARD_MOVE_TIME);
            SlideTo(drag, point, _drawDeckCurve);
            // The reading position is tied to the slot, so it has to be renewed every time the
            // slot moves.
            drag->_detailViewPos = point + raise;
            ++counter;
        }
        co_return;
    }
    int counter = 0;
    for (SkillCardDrag* drag : _children()) {
        if (drag->_cardState != CardState::Hand || IsSelected(drag)) {
            continue;
        }
        // The card whose effect asked for the selection stays where it is but still uses up a slot
        // number, because the slot count includes it.
        if (drag->_index() != _selectSkillCardDragIndex) {
            SlideTo(drag, SlotPoint(counter), _drawDeckCurve);
        }
        ++counter;
    }
    // The selected row has a routine of its own. Stopping the earlier one first keeps a single row
    // routine alive when taps follow quickly.
    CoSelectCardsMoving.Stop();
    CoSelectCardsMoving = StartRoutine(SelectCardsSort());
    co_await engine::WaitSeconds(CARD_MOVE_TIME);
}

// Passing true also shows cards that were hidden, such as the one StartSelectSkillCardProcess
// switches off. The sort starts only while the hand is active in the scene, and replaces one still
// waiting.
void SkillCardScrollView::RefreshCard(bool isActive) {
    Battle2* battle = Battle2::Instance();
    if (!battle) {
        return;
    }
    if (isActive) {
        for (const engine::Ref<SkillCardInfo>& card : battle->HandCards()) {
            if (card) {
                card->Owner()->SetActive(true);
            }
        }
    }
    if (!battle->HandCards().empty() && Owner()->ActiveInHierarchy()) {
        _coSort.Stop();
        _coSort = StartRoutine(SortCard(-1));
    }
}

// Turns each card towards the fan's centre from where it is now, not from its slot, so a call made
// during a slide uses a passing position. The held card, or in select mode the selected ones, keep
// their own tilt.
void SkillCardScrollView::RotateCard() {
    const engine::Vector3 center = CenterPoint();
    for (SkillCardDrag* drag : _children()) {
        if (_mode == CardDragMode::Normal ? (SelectCard && drag->_parent == SelectCard) : IsSelected(drag)) {
            continue;
        }
        drag->SetRotate(drag->Position(), center, CARD_ROTATE_TIME);
    }
}

void SkillCardScrollView::SetScale(float size) {
    for (SkillCardDrag* drag : _children()) {
        if (engine::Transform* transform = drag->CardTransform()) {
            transform->SetLocalScale(engine::Vector3::One() * size);
        }
    }
}

// Draws the cards with the given instance ids one after another and ends when they have landed.
// The ids are taken by value so that they live as long as the routine, since `drawn` refers to
// them across the waits.
engine::Routine SkillCardScrollView::AddCard(std::vector<int> addIndex) {
    engine::Ref<SkillCardScrollView> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle) {
        co_return;
    }
    SetSkillCardDataSetting();
    const auto drawn = [&addIndex](int id) { return std::find(addIndex.begin(), addIndex.end(), id) != addIndex.end(); };
    std::vector<engine::Ref<SkillCardDrag>> flying;
    for (const engine::Ref<SkillCardInfo>& card : battle->HandCards()) {
        SkillCardDrag* drag = card ? card->Drag() : nullptr;
        if (!drag) {
            continue;
        }
        if (drawn(card->_instanceId)) {
            if (engine::Transform* transform = drag->CardTransform()) {
                // Drawn cards are already in the hand list, so they start at scale zero to stay
                // unseen until their turn to fly. The Move state keeps a sort that runs meanwhile
                // from placing them.
                transform->SetLocalScale(engine::Vector3::Zero());
            }
            card->Owner()->SetActive(true);
            card->PlayAnimation("skillcard_reset");
            drag->_cardState = CardState::Move;
            flying.emplace_back(drag);
        }
        util::Show(drag->_trail, true);
    }
    const engine::Vector3 raise{0, _cardDetailViewYPos, 0};
    // The loop waits between cards and the battle's list may change during that time, so it walks
    // a copy.
    const std::vector<engine::Ref<SkillCardInfo>> hand = battle->HandCards();
    // Counts slots handed out, not cards visited: a held card or one that isn't resting in the
    // hand takes none.
    int i = 0;
    for (const engine::Ref<SkillCardInfo>& card : hand) {
        SkillCardDrag* drag = card ? card->Drag() : nullptr;
        if (!drag) {
            continue;
        }
        if (!drawn(card->_instanceId)) {
            if (drag->_cardState == CardState::Hand && card != SelectCard) {
                const engine::Vector3 point = SlotPoint(i);
                SlideTo(drag, point, engine::Ease::Linear);
                drag->_detailViewPos = point + raise;
                ++i;
            }
            continue;
        }
        co_await engine::WaitSeconds(CARD_DRAW_DELAY_TIME);
        battle = Battle2::Instance();
        if (!self || !battle) {
            co_return;
        }
        drag = card ? card->Drag() : nullptr;
        if (!drag) {
            continue;
        }
        // The reshuffle is played when the shown deck runs out in the middle of a draw. With deck
        // 0 and grave 7, Shuffle leaves grave 0 and deck 7, and the subtraction below then shows
        // 6.
        if (battle->ShownPileCount(Battle2::Pile::Deck) == 0 && battle->ShownPileCount(Battle2::Pile::Grave) > 0) {
            const bool held = static_cast<bool>(SelectCard);
            co_await Shuffle();
            battle = Battle2::Instance();
            if (!self || !battle || !card) {
                co_return;
            }
            if (held != static_cast<bool>(SelectCard) && i > 0) {
                --i;
            }
        }
        // Slots are cut again if the hand changed size during the waits. While a card is held
        // there is one slot fewer than there are cards, so this then runs for each drawn card.
        if (_cardSlots.size() != battle->HandCards().size()) {
            SetSkillCardDataSetting();
        }
        if (i >= static_cast<int>(_cardSlots.size()) && i > 0) {
            --i;
        }
        battle->SetShownPileCount(Battle2::Pile::Deck, battle->ShownPileCount(Battle2::Pile::Deck) - 1);
        PlayCardSound(card.Get(), 2);
        // The sample at _oneBlock is the slot of the last card in the hand. If the samples can't
        // supply it, the card's own slot stands in.
        const engine::Vector3 entry =
            _oneBlock < static_cast<int>(_linearVec.size()) ? _linearVec[static_cast<std::size_t>(_oneBlock)]
                                                             : SlotPoint(i);
        const engine::Vector3 point = SlotPoint(i);
        drag->MoveAddCard(WorldOf(battle->Flights().Deck), WorldOf(battle->Flights().DeckControl), entry,
                          _drawDeckCurve, drawDuration, point);
        drag->SetScale(CARD_HAND_SIZE, drawDuration, handleScaleCurve);
        drag->_detailViewPos = point + raise;
        ++i;
    }
    // The controller takes its next message once every drawn card has reached its slot.
    const auto landed = [flying] {
        // A card whose reference has gone empty counts as landed, so a destroyed card can't block
        // the wait. Both tests matter: a card still in Move holds the routine, and so does one
        // whose tween is running.
        return std::none_of(flying.begin(), flying.end(), [](const engine::Ref<SkillCardDrag>& drag) {
            return drag && (drag->_cardState == CardState::Move || drag->_moveTween.IsActive());
        });
    };
    co_await engine::WaitUntil(landed);
}

// Moves the shown grave count over to the deck around an effect of ShuffleSeconds. The final step
// sets the deck count instead of adding to it, so it is meant for a deck showing zero, as AddCard
// checks.
engine::Routine SkillCardScrollView::Shuffle() {
    engine::Ref<SkillCardScrollView> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle) {
        co_return;
    }
    // Read before the counter is cleared, because it supplies both the number of particles, one
    // for each card, and the later deck count.
    const int used = battle->ShownPileCount(Battle2::Pile::Grave);
    if (_shuffleEffect) {
        engine::ParticleBurst burst;
        burst.Time = 0;
        burst.Count = used;
        burst.Cycles = 1;
        burst.Interval = 1;
        // The first burst is replaced if the effect has one, so repeated shuffles don't pile up
        // bursts.
        if (_shuffleEffect->BurstCount() > 0) {
            _shuffleEffect->SetBurst(0, burst);
        } else {
            _shuffleEffect->Bursts.push_back(burst);
        }
        _shuffleEffect->Play();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFx(ShuffleSound);
    }
    battle->SetShownPileCount(Battle2::Pile::Grave, 0);
    co_await engine::WaitSeconds(ShuffleSeconds);
    battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    battle->SetShownPileCount(Battle2::Pile::Deck, used);
}

// Empties the hand in three stages: settle every card in a slot, gather them on the first card's
// place, then send them to the grave pile one by one. The views go back to the pool only after the
// last flight has had its full time.
engine::Routine SkillCardScrollView::CoMoveGraveCards() {
    engine::Ref<SkillCardScrollView> self(this);
    Battle2* battle = Battle2::Instance();
    if (!battle) {
        co_return;
    }
    // Dropping the held card and forcing the Hand state makes SortCard include every card, even
    // one under the player's finger.
    SelectCard = nullptr;
    for (SkillCardDrag* drag : _children()) {
        drag->_cardState = CardState::Hand;
    }
    _coSort.Stop();
    co_await SortCard(-1);
    const auto settled = [self] {
        if (!self) {
            // A destroyed hand ends the wait at once; the check after it then leaves the routine.
            return true;
        }
        const std::vector<SkillCardDrag*> children = self->_children();
        return std::none_of(children.begin(), children.end(),
                            [](SkillCardDrag* drag) { return drag->_cardState == CardState::Move; });
    };
    co_await engine::WaitUntil(settled);
    battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    // A copy, so that the waits below and the removals at the end can't disturb the loops.
    const std::vector<engine::Ref<SkillCardInfo>> hand = battle->HandCards();
    if (hand.empty()) {
        co_return;
    }
    const int firstSample = _cardSlots.empty() ? 0 : _cardSlots.front();
    for (std::size_t k = 1; k < hand.size(); ++k) {
        SkillCardDrag* drag = hand[k] ? hand[k]->Drag() : nullptr;
        if (!drag || k >= _cardSlots.size()) {
            continue;
        }
        std::vector<engine::Vector3> run;
        // Each card follows the arc samples between its slot and the first card's. With slots 80,
        // 60, 40 and 20, the fourth card runs through 20 to 79 and stops just short of sample 80.
        for (int s = _cardSlots[k]; s < firstSample && s < static_cast<int>(_linearVec.size()); ++s) {
            run.push_back(_linearVec[static_cast<std::size_t>(s)]);
        }
        drag->MoveHandToGrave(std::move(run), _graveCurve, 0.1f, static_cast<int>(k));
        // Out of the Hand state, the card is ignored by any sort that starts during the sweep.
        drag->_cardState = CardState::Move;
    }
    co_await engine::WaitSeconds(0.1);
    for (const engine::Ref<SkillCardInfo>& card : hand) {
        battle = Battle2::Instance();
        if (!self || !battle) {
            co_return;
        }
        SkillCardDrag* drag = card ? card->Drag() : nullptr;
        if (!drag) {
            continue;
        }
        const engine::Vector3 target = WorldOf(battle->Flights().Grave);
        drag->MoveCard(drag->Position(), WorldOf(battle->Flights().GraveControl), target, _graveCurve, graveDuration,
                       target, std::function<void()>{});
        drag->SetScale(0, graveDuration, graveScaleCurve);
        const std::string sound = card->_audioClips.size() > 4 ? card->_audioClips[4] : std::string();
        // Runs beside the flight with the same duration, so the pile counter goes up as this card
        // arrives while the loop moves on to the next one.
        StartRoutine(AddGraveProduction(graveDuration, card->_instanceId, sound));
        co_await engine::WaitSeconds(0.03);
    }
    // The last card left just before the loop ended, so one more full flight time covers all of
    // them.
    co_await engine::WaitSeconds(graveDuration);
    battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    for (const engine::Ref<SkillCardInfo>& card : hand) {
        if (!card) {
            continue;
        }
        battle->RemoveFromHand(card);
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(card->Owner()));
    }
}

// Adds one card to the shown grave count after `sec` seconds. The sound name is passed by value
// because the routine outlives the caller's loop variable.
engine::Routine SkillCardScrollView::AddGraveProduction(float sec, int instanceId, std::string sound) {
    (void)instanceId;
    engine::Ref<SkillCardScrollView> self(this);
    co_await engine::WaitSeconds(sec);
    Battle2* battle = Battle2::Instance();
    if (!self || !battle) {
        co_return;
    }
    // The count is read after the wait, not before it, so overlapping flights each add their own
    // card.
    battle->SetShownPileCount(Battle2::Pile::Grave, battle->ShownPileCount(Battle2::Pile::Grave) + 1);
    if (!sound.empty()) {
        if (SoundManager* player = SoundManager::Instance()) {
            player->PlayFx(sound);
        }
    }
}

void SkillCardScrollView::BtnDown() {
    cardDownBtnPressing = true;
}

void SkillCardScrollView::BtnUp() {
    cardDownBtnPressing = false;
}

// Lowers the hand after a long press and raises it on release. A press shorter than
// LowerAfterSeconds changes nothing, because the timer is cleared on release. After lowering, the
// state stays at DownFinish, so a button still held doesn't lower the hand again.
void SkillCardScrollView::Update() {
    if (cardDownBtnPressing) {
        // The timer stands still while a card is held or a selection is open, so the hand can't
        // drop during either.
        if (!SelectCard && _mode != CardDragMode::Select) {
            keyDownSec += engine::Time::DeltaTime();
        }
    } else if (_downState == CardDownState::DownFinish) {
        // Running tweens are stopped before the sort, or the lowering move could still pull a card
        // down while it slides back to its slot.
        for (SkillCardDrag* drag : _children()) {
            drag->StopTweens();
        }
        RefreshCard(false);
        _downState = CardDownState::Up;
        keyDownSec = 0;
    }
    if (keyDownSec > LowerAfterSeconds && _downState == CardDownState::Up) {
        _downState = CardDownState::DownStart;
        CardDown();
        _downState = CardDownState::DownFinish;
    }
    if (!cardDownBtnPressing) {
        keyDownSec = 0;
    }
}

// Changes the height alone, so the cards keep their spread and depth. The marker's local y is used
// as the card's local y, so the frames of their two parents have to line up.
void SkillCardScrollView::CardDown() {
    const auto* down = _cardDown ? _cardDown->GetComponent<engine::Transform>() : nullptr;
    if (!down) {
        return;
    }
    const float height = down->LocalPosition().y;
    for (SkillCardDrag* drag : _children()) {
        engine::Transform* transform = drag->CardTransform();
        if (!transform) {
            continue;
        }
        const engine::Vector3 local = transform->LocalPosition();
        // The tween in progress is killed first; two tweens on one position would overwrite each
        // other at every step.
        drag->_moveTween.Kill();
        drag->_moveTween = engine::Tweens::LocalMove(transform, {local.x, height, local.z}, 0.1f);
        drag->_moveTween.SetEase(engine::Ease::Linear);
    }
}

// ---- select mode

bool SkillCardScrollView::IsSelected(const SkillCardDrag* card) const {
    return std::any_of(_selectCards.begin(), _selectCards.end(),
                       [card](const engine::Ref<SkillCardDrag>& selected) { return selected.Get() == card; });
}

// Opens a selection of `min` to `max` cards and forgets any earlier one. A cardIndex of -1 means
// that no played card is behind it; otherwise that card is hidden until OnClickSelectOK shows the
// hand again.
void SkillCardScrollView::StartSelectSkillCardProcess(int min, int max, SelectResult selectResult, int cardIndex) {
    _mode = CardDragMode::Select;
    _selectModeResult = selectResult;
    _selectSkillCardMinCount = min;
    _selectSkillCardMaxCount = max;
    _selectSkillCardDragIndex = cardIndex;
    _selectConfirmed = false;
    _selectCards.clear();
    if (_selectCardExpress) {
        util::Show(_selectCardExpress->Owner()->Parent(), true);
    }
    SetSelectExpressionUI();
    if (cardIndex != -1) {
        if (Battle2* battle = Battle2::Instance()) {
            if (SkillCardInfo* card = battle->GetSkillCardInfo(cardIndex)) {
                card->Owner()->SetActive(false);
            }
        }
    }
}

// Toggles a card in the selection and returns whether the tap was accepted. For an enchant, a card
// without an EnchantID is refused, though a selected card can always be taken out again.
bool SkillCardScrollView::SelectTap(SkillCardDrag* card) {
    if (!card || !card->_parent) {
        return false;
    }
    // Cleared before the refresh below, because the slot count would otherwise allow for one held
    // card instead of the selected ones.
    SelectCard = nullptr;
    SkillCardInfo* view = card->_parent.Get();
    if (IsSelected(card)) {
        std::erase_if(_selectCards, [card](const engine::Ref<SkillCardDrag>& selected) { return selected.Get() == card; });
        if (engine::Transform* transform = card->CardTransform()) {
            transform->SetLocalScale(NORMAL_CARD_SIZE());
        }
        view->SetActiveSymbol(false, true);
    } else {
        if (_selectModeResult == SelectResult::Enchant && view->_Skillcard.EnchantID.empty()) {
            return false;
        }
        if (_selectSkillCardMaxCount > MaxSelectable) {
            BattleLog.Error("선택 카드가 4장을 넘어감");
        } else if (!_selectCards.empty() && static_cast<int>(_selectCards.size()) >= _selectSkillCardMaxCount) {
            // A full selection gives up its oldest card instead of refusing the new one: with a
            // maximum of two and A, B chosen, tapping C leaves B, C. The empty test above keeps
            // front() valid when the maximum is 0.
            engine::Ref<SkillCardDrag> oldest = _selectCards.front();
            _selectCards.erase(_selectCards.begin());
            if (oldest) {
                oldest->SetScale(CARD_HAND_SIZE, CARD_ROTATE_TIME);
                if (oldest->_parent) {
                    oldest->_parent->SetActiveSymbol(false, true);
                }
            }
        }
        _selectCards.emplace_back(card);
        view->SetActiveSymbol(false, true);
        view->Owner()->SetAsLastSibling();
    }
    RefreshCard(false);
    if (card->_trail) {
        card->_trail->SetActive(false);
    }
    return true;
}

// Spreads the selected cards in a level row between the two pivots, upright and at the selection
// size, in the order they were tapped.
engine::Routine SkillCardScrollView::SelectCardsSort() {
    engine::Ref<SkillCardScrollView> self(this);
    if (leftPivot && rightPivot) {
        const engine::Vector3 left = WorldOf(leftPivot);
        const engine::Vector3 right = WorldOf(rightPivot);
        // Dividing by one more than the count keeps cards off the pivots: with pivots at -3 and 3
        // and two cards, the spacing is 2 and the cards stand at -1 and 1.
        const float spacing = (right.x - left.x) / static_cast<float>(_selectCards.size() + 1);
        for (std::size_t j = 0; j < _selectCards.size(); ++j) {
            SkillCardDrag* drag = _selectCards[j].Get();
            if (!drag) {
                continue;
            }
            drag->MoveCard(engine::Vector3{left.x + spacing * static_cast<float>(j + 1), left.y, left.z},
                           CARD_MOVE_TIME, engine::Ease::Linear);
            drag->_rotateTween.Kill();
            if (engine::Transform* transform = drag->CardTransform()) {
                drag->_rotateTween = engine::Tweens::LocalRotateZ(transform, 0, CARD_ROTATE_TIME);
            }
            drag->SetScale(CARD_SELECT_MODE_SIZE, CARD_ROTATE_TIME);
        }
    }
    SetSelectExpressionUI();
    co_await engine::WaitSeconds(CARD_MOVE_TIME);
}

// Matches the prompt, arrow and confirm button to the mode and the number of selected cards, so
// both must be up to date before the call.
void SkillCardScrollView::SetSelectExpressionUI() {
    if (_mode == CardDragMode::Normal) {
        util::Show(_selectBG, false);
        util::Show(_selectBtn, false);
        util::Show(_selectArrow, false);
        return;
    }
    util::Show(_selectBG, true);
    const int min = _selectSkillCardMinCount;
    const int max = _selectSkillCardMaxCount;
    const int count = static_cast<int>(_selectCards.size());
    if (engine::Text* explain = _selectExplain ? _selectExplain->GetComponentInChildren<engine::Text>(true) : nullptr) {
        explain->SetText(min == max ? StringHelper::GetStringFormat("인게임_전투_카드선택단일", min)
                                    : StringHelper::GetStringFormat("인게임_전투_카드선택최소최대", min, max));
    }
    if (_selectCardExpress) {
        _selectCardExpress->SetText(StringHelper::GetStringFormat("인게임_전투_카드선택타이틀", count, max));
    }
    const auto set = [this](bool explain, bool button) {
        util::Show(_selectExplain, explain);
        util::Show(_selectArrow, explain);
        util::Show(_selectBtn, button);
    };
    // An exact count shows the prompt at zero, the button at the full number and neither in
    // between. A range shows the button from its minimum on; at the maximum nothing is changed, so
    // with 1 to 3 the button shown at 2 is still there at 3.
    if (min == max) {
        if (count == 0) {
            set(true, false);
        } else if (count == max) {
            set(false, true);
        } else {
            set(false, false);
        }
    } else if (count < min) {
        set(true, false);
    } else if (count != max) {
        set(false, true);
    }
}

// Sends the selection to the server once. The exact-count case is checked here, while for a range
// the button appears only from the minimum on.
void SkillCardScrollView::OnClickSelectOK() {
    if (_mode != CardDragMode::Select || _selectConfirmed) {
        return;
    }
    const int count = static_cast<int>(_selectCards.size());
    if (_selectSkillCardMinCount == _selectSkillCardMaxCount && count != _selectSkillCardMinCount) {
        Toast("토스트_카드선택");
        return;
    }
    Battle2* battle = Battle2::Instance();
    if (battle) {
        // Shows the card that was hidden when the selection opened, along with the rest of the
        // hand.
        for (const engine::Ref<SkillCardInfo>& card : battle->HandCards()) {
            if (card) {
                card->Owner()->SetActive(true);
            }
        }
    }
    std::vector<int> ids;
    for (const engine::Ref<SkillCardDrag>& card : _selectCards) {
        if (card) {
            ids.push_back(card->_index());
        }
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return;
    }
    if (_selectModeResult == SelectResult::Discard) {
        // Set before the request goes out, so a second click while the answer is pending sends
        // nothing. Opening or resetting a selection clears it.
        _selectConfirmed = true;
        Qorvel::DiscardSelectCard body;
        body.SelectIndex = ids;
        body.UseSkillInstanceId = _selectSkillCardDragIndex;
        const int usedId = _selectSkillCardDragIndex;
        // The target is taken now and kept by the callback, so the card is played on the one
        // pending at the time of the click.
        engine::Ref<PlayerInfo> target = battle ? battle->PendingSelectTarget() : engine::Ref<PlayerInfo>();
        network
            ->RequestPromise<Qorvel::DiscardSelectCard, Qorvel::LocalResponse::DiscardSelectCard>(
                Qorvel::Paths::DiscardSelectCard, body)
            .Then([usedId, target](const Qorvel::LocalResponse::DiscardSelectCard&) {
                // With no played card behind the selection, the discard itself was the whole
                // action.
                if (usedId == -1) {
                    return;
                }
                // The battle is looked up again because it may have ended before the answer came.
                if (Battle2* current = Battle2::Instance()) {
                    current->UseSelectedCard(usedId, target);
                }
            })
            .Catch([](std::exception_ptr error) {
                // An exception_ptr can't be read directly; it has to be thrown again to reach the
                // message.
                try {
                    if (error) {
                        std::rethrow_exception(error);
                    }
                } catch (const std::exception& e) {
                    BattleLog.Error(std::string("discard-select-card: ") + e.what());
                } catch (...) {
                    BattleLog.Error("discard-select-card failed");
                }
            });
    } else if (_selectModeResult == SelectResult::Enchant) {
        _selectConfirmed = true;
        Qorvel::EnchantSelectCard body;
        body.CardIds = ids;
        network->Request(Qorvel::Paths::EnchantSelectCard, body);
    }
}

// Ends select mode and returns the cards to the normal hand. It starts no sort of its own, so the
// cards slide back to the arc at the next SortCard.
void SkillCardScrollView::InitUseSelectSkillCard() {
    _selectSkillCardMinCount = 0;
    _selectSkillCardMaxCount = 0;
    _selectSkillCardDragIndex = -1;
    _selectCards.clear();
    _selectConfirmed = false;
    if (_selectCardExpress) {
        util::Show(_selectCardExpress->Owner()->Parent(), true);
    }
    // The mode has to be Normal before SetSelectExpressionUI runs, since that is what makes it
    // hide the selection widgets.
    _mode = CardDragMode::Normal;
    _selectModeResult = SelectResult::None;
    SetSelectExpressionUI();
    for (SkillCardDrag* drag : _children()) {
        // Every card becomes eligible for sorting again, whatever state the selection left it in.
        drag->_cardState = CardState::Hand;
        if (drag->_parent) {
            util::Show(drag->_parent->_goGray, false);
        }
    }
}
