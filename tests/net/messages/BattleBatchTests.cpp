// A recorded batch reply of one winning card play decodes, message by message, into typed messages.

#include "net/CommonResponse.h"
#include "net/MessageJson.h"
#include "net/messages/BattleMessages.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qorvel::LocalResponse;

// The value of a present key; a missing key fails the test through the exception.
template <class Map, class Key> const auto& At(const Map& map, const Key& key) {
    // The maps come in as const references, where operator[] cannot be used because it may insert.
    // The returned reference points into the map and lasts only as long as the map does.
    auto it = map.find(key);
    if (it == map.end()) {
        throw std::out_of_range("key not in the map");
    }
    return it->second;
}

std::string ReadFixture(const std::string& name) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string
    // rather than an error, which is why the caller asserts that the text is not empty.
    std::ifstream in(std::string(QORVEL_SOURCE_DIR) + "/tests/net/messages/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BattleBatch, DecodesIntoTypedMessagesInOrder) {
    // Must exist before the first decode call, since the last check counts the warnings captured
    // during all the decoding in between.
    testsupport::LogCapture log;
    const std::string text = ReadFixture("battle_batch.json");
    ASSERT_FALSE(text.empty());
    engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
    ASSERT_TRUE(envelope) << envelope.ErrorText();
    std::unique_ptr<Qorvel::ResponseHeader> batch = Qorvel::FillMessage(envelope.Value());
    auto* common = dynamic_cast<CommonResponse*>(batch.get());
    // The pointer cast gives null both for an empty result and for an object of another class, so
    // one check covers both.
    ASSERT_NE(common, nullptr);
    // Asserted, because messages[0] to messages[4] are indexed below.
    ASSERT_EQ(common->responseList.size(), 5U);

    std::vector<std::unique_ptr<Qorvel::ResponseHeader>> messages;
    for (const Qorvel::ResponseHeader& item : common->responseList) {
        // A list element is an envelope of its own, with its own Id and result, and goes through
        // FillMessage just as the outer one did.
        EXPECT_EQ(item.ResultCode, Qorvel::ProtocolEnum::ResultCode::Success);
        messages.push_back(Qorvel::FillMessage(item));
        ASSERT_NE(messages.back(), nullptr) << item.Id;
    }

    // The reference cast throws std::bad_cast when the class differs, so these casts are what
    // check the order of the messages.
    const auto& condition = dynamic_cast<const GetSkillCondition&>(*messages[0]);
    ASSERT_EQ(condition.skillConditionMap.size(), 3U);
    EXPECT_FALSE(At(condition.skillConditionMap, 22));
    EXPECT_EQ(At(condition.skillCostMap, 22), 2);
    ASSERT_EQ(condition.HandCardList.size(), 3U);
    EXPECT_EQ(condition.HandCardList[2].SkillId, "1010");
    EXPECT_EQ(condition.HandCardList[2].Grade, 2);
    EXPECT_EQ(condition.GraveCardList.size(), 1U);
    EXPECT_EQ(condition.DeckCardList.size(), 2U);
    EXPECT_TRUE(condition.VanishCardList.empty());
    EXPECT_EQ(condition.EquipmentList, (std::vector<std::int64_t>{900000000001, 900000000002, 0, 0, 0}));

    const auto& hp = dynamic_cast<const ChangeHP&>(*messages[1]);
    EXPECT_EQ(hp.damage, -14);
    EXPECT_EQ(hp.defenceDamage, 4);
    EXPECT_EQ(hp.targetIndex, 2);
    EXPECT_EQ(hp.curHP, 0);
    EXPECT_EQ(hp.maxHP, 40);
    EXPECT_EQ(hp.fxType, "FX_Hit_Slash");
    EXPECT_TRUE(hp.isLast);

    const auto& buffs = dynamic_cast<const RefreshBuff&>(*messages[2]);
    ASSERT_TRUE(buffs.buffMap.has_value());
    ASSERT_EQ(buffs.buffMap->size(), 2U);
    // begin() pins which buff comes first, while At finds Power wherever it stands.
    EXPECT_EQ(buffs.buffMap->begin()->first, Qorvel::BuffId::Weak);
    EXPECT_EQ(At(*buffs.buffMap, Qorvel::BuffId::Power).TurnCount, 3);
    EXPECT_EQ(At(*buffs.buffMap, Qorvel::BuffId::Power).BuffId, Qorvel::BuffId::Power);
    ASSERT_TRUE(buffs.targetPlayer.has_value());
    EXPECT_EQ(buffs.targetPlayer->_Index, 2);
    EXPECT_EQ(buffs.targetPlayer->_MonsterId, "M_2001");

    const auto& badge = dynamic_cast<const ChangeBadge&>(*messages[3]);
    // This is 2^53 + 1, which a double cannot hold; a detour through one would give
    // 9007199254740992.
    EXPECT_EQ(badge.TotalIngameBadge, 9007199254740993);

    const auto& clear = dynamic_cast<const ClearStageIngame&>(*messages[4]);
    ASSERT_EQ(clear.RewardList.size(), 3U);
    // The values stay as raw JSON kinds: strings for Card, a number for MedicalKit.
    EXPECT_EQ(At(clear.RewardList, Qorvel::RewardTypes::Card),
              (Qorvel::Messages::EventParamList{"1005", "1011", "1020"}));
    EXPECT_EQ(At(clear.RewardList, Qorvel::RewardTypes::MedicalKit), (Qorvel::Messages::EventParamList{30}));
    EXPECT_EQ(clear.NextStageId, 105);
    EXPECT_EQ(clear.State, Define::UserState::IsChapter);
    EXPECT_TRUE(clear.ReceiveRewInstanceBuff);
    EXPECT_FALSE(clear.ReceiveRewBadge);
    ASSERT_TRUE(clear.instanceBuffList.has_value());
    EXPECT_EQ(clear.instanceBuffList->at(0).InstanceBuffId, "IB_101");
    ASSERT_TRUE(clear.StageClearSecs.has_value());
    EXPECT_EQ(At(*clear.StageClearSecs, 104), 80);
    EXPECT_TRUE(Qorvel::MessageRegistry::IsLockPacket(clear.Id));

    // The recorded text fits its classes exactly: nothing was reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

} // namespace
