/*
 * Pulls battle messages off a queue one at a time and plays each to its end before touching the
 * next, so the messages appear on screen in the order they were queued. DeferredRun derives the
 * kind from the message id, looks it up in one table, and either drops the event or hands it to
 * PlayEvent. That method handles small events itself and awaits the card hand or the turn cycle
 * for the rest. _eventPlaying and _eventPause are shared state: the first is true while an event
 * is in progress, the second holds the delay after it.
 */
#include "game/battle/Battle2.h"

#include "game/battle/views/IcoBuff.h"
#include "game/battle/views/PlayerInfo.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct KindRow {
    std::string_view Kind;
    // Consulted only while SkipCondition() holds; false means the event still plays then.
    bool SkippedAfterClear;
    bool Hand; // the card hand plays it; else the turn cycle or this loop
};

// Every kind the loop plays; ChangeHP is skipped only when it names a monster, GetSkillCondition has its own rule.
constexpr std::array<KindRow, 26> Kinds{{
    {"GiveTurn", true, false},          {"TurnEnd", false, false},
    {"EndEnemyTurn", false, false},     {"ReconnectBattle", false, false},
    {"UseSkillCard", true, true},       {"NormalAttack", true, false},
    {"ChangeHP", true, false},          {"SetMana", false, false},
    {"RefreshBuff", true, false},       {"NoticeEnemyBehaviour", true, false},
    {"NoticeBuffEffect", true, false},  {"NoticeInstanceBuffActive", false, false},
    {"ChangeBadge", false, false},      {"DrawCard", true, false},
    {"GetSkillCondition", false, true}, {"HandCardChange", true, true},
    {"AddCardDeck", true, true},        {"AddCardGrave", true, true},
    {"DiscardSelectCard", true, true},  {"EnchantSelectCardCount", true, true},
    {"EnchantSelectCard", true, true},  {"ReplaceMonster", false, false},
    {"MusterMonster", false, false},    {"RunAwayMonster", false, false},
    {"ClearStageIngame", false, false}, {"ClearChapter", false, false},
}};

// The returned pointer refers to the constant table, so it stays valid; null means the kind is not
// one the loop plays.
const KindRow* Row(std::string_view kind) {
    for (const KindRow& row : Kinds) {
        if (row.Kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

// Takes what follows the last dot, so "A.B.GiveTurn" gives "GiveTurn", and an id without a dot
// comes back whole. The result views the caller's characters, which is why DeferredRun copies it
// into a string.
std::string_view Battle2::EventKind(std::string_view id) {
    const std::size_t dot = id.rfind('.');
    return dot == std::string_view::npos ? id : id.substr(dot + 1);
}

bool Battle2::IsKnownKind(std::string_view kind) {
    return Row(kind) != nullptr;
}

bool Battle2::SkippedAfterClear(std::string_view kind, const Qorvel::ResponseHeader& message) {
    const KindRow* row = Row(kind);
    if (!row || !row->SkippedAfterClear) {
        return false;
    }
    // targetIndex 0 is the player, whose hit points still change after a clear; any other index
    // names a monster.
    if (kind == "ChangeHP") {
        const auto* change = dynamic_cast<const Qorvel::LocalResponse::ChangeHP*>(&message);
        return change && change->targetIndex != 0;
    }
    return true;
}

engine::Routine Battle2::DeferredRun(EventQueue& queue) {
    engine::Ref<Battle2> self(this);
    // The loop keeps only this pointer across its waits, so the queue has to outlive the routine.
    EventQueue* events = &queue;
    auto hasEvent = [events] { return !events->empty(); };
    while (self) {
        co_await engine::WaitUntil(hasEvent);
        if (!self) {
            co_return;
        }
        std::shared_ptr<Qorvel::ResponseHeader> message = events->front();
        // Popped before it plays, so messages arriving meanwhile line up behind it; the shared
        // pointer keeps the popped one alive.
        events->pop_front();
        _eventPlaying = true;
        const std::string kind(EventKind(message->Id));
        if (!IsKnownKind(kind)) {
            BattleLog.Error("Error Protocol : " + message->Id);
        } else if (kind == "GetSkillCondition" && _isClear) {
            const auto* condition = dynamic_cast<const Qorvel::LocalResponse::GetSkillCondition*>(message.get());
            // After a clear this event no longer deals cards: an empty list sends the hand to the
            // grave, a filled one does nothing.
            if (condition && condition->HandCardList.empty()) {
                co_await MoveHandToGrave();
            }
            _eventPlaying = false;
            continue;
        } else if (SkipCondition() && SkippedAfterClear(kind, *message)) {
            _eventPlaying = false;
            continue;
        } else {
            if (kind == "UseSkillCard") {
                // Set before the play and spent once after it: 0.15 s after a card, 1 s after a
                // turn end, otherwise 0 unless something else set it.
                _eventPause = 0.15f;
            } else if (kind == "TurnEnd") {
                _eventPause = 1.0f;
            }
            co_await PlayEvent(message, kind);
            if (!self) {
                co_return;
            }
        }
        co_await Co_WaitforSeconds(_eventPause);
        _eventPause = 0;
        _eventPlaying = false;
    }
}

// The kind must already have passed IsKnownKind, because the table row is dereferenced unchecked
// near the end. Both parameters are held by value so they survive the awaits.
engine::Routine Battle2::PlayEvent(std::shared_ptr<Qorvel::ResponseHeader> message, std::string kind) {
    namespace R = Qorvel::LocalResponse;
    if (kind == "SetMana") {
        if (const auto* mana = dynamic_cast<const R::SetMana*>(message.get())) {
            SetMana(mana->Mana);
        }
    } else if (kind == "NoticeBuffEffect") {
        // The buff took effect: its icon on that combatant plays the alert.
        if (const auto* notice = dynamic_cast<const R::NoticeBuffEffect*>(message.get()); notice && notice->BuffInfo) {
            if (PlayerInfo* view = FindPlayerInfo(notice->triggerPlayerIndex)) {
                for (const engine::Ref<IcoBuff>& icon : view->_buffIconList) {
                    if (icon && icon->_buff.BuffId == notice->BuffInfo->BuffId) {
                        icon->StartRoutine("Alert",
                                           icon->PlayIconBuffAni(BottomBuffIconAniState::Alert, *notice->BuffInfo));
                    }
                }
            }
        }
    } else if (kind == "NoticeInstanceBuffActive") {
        if (const auto* notice = dynamic_cast<const R::NoticeInstanceBuffActive*>(message.get())) {
            NoticeInstanceBuffActive(*notice);
        }
    } else if (kind == "ChangeBadge") {
        if (const auto* badge = dynamic_cast<const R::ChangeBadge*>(message.get())) {
            ChangeBadge(*badge);
        }
    } else if (kind == "DrawCard") {
        // The drawn cards reach the hand with the GetSkillCondition that follows.
    } else if (Row(kind)->Hand) {
        co_await PlayHandEvent(std::move(message), std::move(kind));
    } else {
        co_await PlayTurnEvent(std::move(message), std::move(kind));
    }
}
