// The battle relays: what they queue, what acts at once, and what they drop.

#include "BattleTestWorld.h"

#include "net/messages/ChapterRunMessages.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battletest::Batch;
using battletest::BattleWorld;
using battletest::Envelope;
using battletest::json;

// Checks what each battle relay does with a message at the moment it is dispatched: put it in the
// controller's queue, act on the controller at once, or drop it. Most tests use a controller whose
// event loop never starts, so the queue keeps everything it was given and can be compared in
// order. Effects that show up without a loop must therefore come from the relay itself. The one
// test that needs combatants starts a full battle instead.
class BattleHandlersTest : public BattleWorld {
protected:
    // A controller with the page found, but no set-up and no event loop: queued events stay queued.
    void OpenIdleBattle() {
        OpenBattlePage();
        // InitComponent connects the controller to the page opened before it, so the order
        // matters. A failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(battle->InitComponent());
    }

    // Lists the queue from front to back, which is the order of playing. Each id is shortened to
    // its kind and stored as a string of its own, so the list can be compared with plain names
    // such as "SetMana".
    std::vector<std::string> QueuedKinds() const {
        std::vector<std::string> kinds;
        for (const auto& message : battle->QueuedEvents()) {
            kinds.emplace_back(Battle2::EventKind(message->Id));
        }
        return kinds;
    }
};

TEST_F(BattleHandlersTest, ABatchIsQueuedInServerOrderWithNoEffectBeforeItIsPlayed) {
    OpenIdleBattle();
    // Mana starts at 1 because two entries of the batch carry 0: if either were applied during
    // dispatch, the value or the label would change.
    battle->SetMana(1);
    Dispatch(Batch({Envelope("UseSkillCard", {{"useSkillIndex", 3}, {"mana", 0}}), battletest::ChangeHP(1, -6, 7, 13),
                    battletest::SetMana(0)}));
    ASSERT_EQ(QueuedKinds(), (std::vector<std::string>{"UseSkillCard", "ChangeHP", "SetMana"}));
    EXPECT_EQ(battle->Mana(), 1);
    EXPECT_EQ(page->_textManaOn->GetText(), "1");
    // The queue holds pointers to the common header, so the cast proves that the relay kept the
    // full message and the loop can still read fields such as useSkillIndex.
    auto* use = dynamic_cast<Qorvel::LocalResponse::UseSkillCard*>(battle->QueuedEvents().front().get());
    ASSERT_NE(use, nullptr) << "queued as its own class";
    EXPECT_EQ(use->useSkillIndex, 3);
}

TEST_F(BattleHandlersTest, EveryQueuingRelayQueuesItsOwnKind) {
    // The messages carry no payload, so queuing must not depend on their fields. Comparing the
    // whole list catches a kind that is missing, queued twice or out of order; a new queuing relay
    // belongs in this list.
    OpenIdleBattle();
    const std::vector<std::string> kinds = {"GiveTurn",          "ReconnectBattle",
                                            "NormalAttack",      "UseSkillCard",
                                            "TurnEnd",           "NoticeEnemyBehaviour",
                                            "RefreshBuff",       "DrawCard",
                                            "SetMana",           "ChangeHP",
                                            "GetSkillCondition", "ReplaceMonster",
                                            "ClearStageIngame",  "AddCardDeck",
                                            "AddCardGrave",      "EnchantSelectCardCount",
                                            "EnchantSelectCard", "DiscardSelectCard",
                                            "ChangeBadge",       "MusterMonster",
                                            "RunAwayMonster",    "EndEnemyTurn",
                                            "HandCardChange",    "NoticeBuffEffect"};
    std::vector<json> envelopes;
    for (const std::string& kind : kinds) {
        envelopes.push_back(Envelope(kind));
    }
    Dispatch(Batch(envelopes));
    EXPECT_EQ(QueuedKinds(), kinds);
}

// One message and the result code it arrives with. Name only labels the generated test and has to
// be unique.
struct RefusedCase {
    std::string Name;
    std::string Kind;
    json Payload;
    std::string Code;
};

class RefusedTest : public BattleHandlersTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, AResultOtherThanSuccessLeavesTheQueueAndTheControllerUntouched) {
    OpenIdleBattle();
    // The idle controller never ran the set-up that writes the counters, so the label gets a known
    // text to compare with.
    page->TextGraveCount()->SetText("0");
    Dispatch(Envelope(GetParam().Kind, GetParam().Payload, GetParam().Code));
    Run(2);
    // Each row would leave a different trace if it were accepted: a queued event, the clear flag,
    // a replaced used pile or stored battle data. All traces are checked for every row, so one
    // body serves the whole table.
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_FALSE(battle->IsClear());
    EXPECT_TRUE(battle->PileCards(Battle2::Pile::Grave).empty());
    EXPECT_EQ(page->TextGraveCount()->GetText(), "0");
    EXPECT_FALSE(battle->BattleData().has_value()) << "no set-up started";
}

INSTANTIATE_TEST_SUITE_P(Relays, RefusedTest,
                         ::testing::Values(RefusedCase{"GiveTurn", "GiveTurn", {{"mana", 3}}, "Fail"},
                                           RefusedCase{"ClearStageIngame", "ClearStageIngame", json::object(), "Fail"},
                                           RefusedCase{"RefreshGraveList",
                                                       "RefreshGraveList",
                                                       {{"GraveCardList", json::array({{{"InstanceId", 4}}})}},
                                                       "NotEnoughStamina"},
                                           RefusedCase{"GetBattleData", "GetBattleData", {{"ChapterId", 101}}, "Fail"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.Name; });

TEST_F(BattleHandlersTest, WithoutAControllerEveryMessageIsDropped) {
    // Dispatched before a controller exists. Opening the battle afterwards shows that the relays
    // neither fail without one nor keep a message for the next one.
    Dispatch(Batch({battletest::GiveTurn(0, 1), Envelope("RefreshGraveList", {{"GraveCardList", json::array()}}),
                    BattleData(), Envelope("ClearStageIngame")}));
    OpenIdleBattle();
    EXPECT_TRUE(battle->QueuedEvents().empty()) << "nothing was kept for a later battle";
    EXPECT_FALSE(battle->IsClear());
}

// Records what the battle looks like when the entry after ClearStageIngame is dispatched.
std::vector<bool> seenClear;
// Looks at the controller during dispatch, which a check after Dispatch could not do. Without a
// controller it records false.
void RecordClear(Qorvel::LocalResponse::GameOver&, Qorvel::ProtocolEnum::ResultCode) {
    seenClear.push_back(Battle2::Instance() && Battle2::Instance()->IsClear());
}
// Lets the recorder join the registration like any other group of relays, with GameOver as the
// message it reacts to.
void RegisterProbe(ReceivePacketHandler::HandlerTable& table) {
    table.Add(&RecordClear);
}

TEST_F(BattleHandlersTest, TheClearFlagIsSetBeforeTheNextEntryOfTheBatchIsDispatched) {
    ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterBattleHandlers, &RegisterProbe});
    OpenIdleBattle();
    // The list is a variable of the whole file and outlives a test, so entries from an earlier run
    // have to be removed.
    seenClear.clear();
    Dispatch(Batch({Envelope("GameOver"), Envelope("ClearStageIngame"), Envelope("GameOver")}));
    // The first GameOver comes before the clear and sees false, the second comes after it and sees
    // true, though no frame has run in between and the clear has not been played.
    EXPECT_EQ(seenClear, (std::vector<bool>{false, true}));
    EXPECT_EQ(battle->QueuedEvents().size(), 1u) << "the clear itself waits its turn";
}

TEST_F(BattleHandlersTest, PileRefreshesReplaceThePileAtOnceAheadOfQueuedEvents) {
    OpenIdleBattle();
    battle->SetShownPileCount(Battle2::Pile::Grave, 2);
    // AddCardGrave comes first in the batch yet is still queued at the end, while the refreshes
    // behind it have already replaced the three piles.
    Dispatch(Batch(
        {Envelope("AddCardGrave"),
         Envelope("RefreshGraveList", {{"GraveCardList", json::array({{{"InstanceId", 4}, {"SkillId", "C1_STRIKE"}},
                                                                      {{"InstanceId", 5}, {"SkillId", "C1_GUARD"}}})}}),
         Envelope("RefreshDeckList", {{"DeckCardList", json::array({{{"InstanceId", 6}}})}}),
         Envelope("RefreshVanishList", {{"VanishList", json::array({{{"InstanceId", 7}}})}})}));
    ASSERT_EQ(battle->PileCards(Battle2::Pile::Grave).size(), 2u);
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Grave)[1].InstanceId, 5);
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Deck).size(), 1u);
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Vanish).size(), 1u);
    EXPECT_EQ(page->TextGraveCount()->GetText(), "2") << "the visible count, not the list";
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 2);
    EXPECT_EQ(battle->QueuedEvents().size(), 1u) << "the flight's event still waits";
}

TEST_F(BattleHandlersTest, DirectRelaysReachTheControllerAtOnce) {
    StartDirect(BattleData());
    ASSERT_TRUE(RunUntilLoop());
    // The loop is running, but no frame passes before the check, so the value of 17 can only have
    // been set during dispatch.
    Dispatch(Envelope("SetUserAttackValue", {{"totalAtkValue", 17}}));
    EXPECT_EQ(battle->Player()->_AtkValue, 17);
    Dispatch(Envelope("SetUnitHP", {{"UnitInfo", battletest::Unit(1, 1, "slime", 4, 13)}, {"ChangeHp", 4}}));
    // 2 s are 128 frames; 135 leave a few to spare before the hit points are read.
    Run(135);
    EXPECT_EQ(battle->FindPlayerInfo(1)->_CurHP, 4) << "after the developer change's 2 s";
}

TEST_F(BattleHandlersTest, AddCardDrawAndMonsterDeadChangeNothing) {
    OpenIdleBattle();
    // Both kinds have a relay, so no missing handler is reported, but neither puts anything in the
    // queue.
    Dispatch(Batch({Envelope("AddCardDraw"), Envelope("MonsterDead", {{"targetIndex", 1}})}));
    EXPECT_TRUE(battle->QueuedEvents().empty());
    EXPECT_FALSE(log.HasWarning("no handler"));
}

} // namespace
