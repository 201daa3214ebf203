// The slot lists of the replies keep their fixed size when the server sends null: eleven score slots at a
// chapter's end, five equipment slots with the battle's card conditions.

#include "net/MessageJson.h"
#include "net/MessageRegistry.h"
#include "net/messages/BattleMessages.h"
#include "net/messages/ChapterRunMessages.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qorvel::LocalResponse;

// Whole vectors are compared, so a list of the wrong length fails just as a non-zero slot does.
// Both replies are decoded because each type has a ScoreInfo of its own.
TEST(SlotListMessages, NullScoresAtAChaptersEndAreElevenZeroSlots) {
    testsupport::LogCapture log;
    auto clear = Qorvel::DecodeAs<ClearChapter>(R"({"Id": "Qorvel.LocalResponse.ClearChapter", "ScoreInfo": null})");
    ASSERT_TRUE(clear.Ok()) << clear.ErrorText();
    EXPECT_EQ(clear.Value().ScoreInfo, std::vector<int>(11, 0));
    auto over = Qorvel::DecodeAs<GameOver>(R"({"Id": "Qorvel.LocalResponse.GameOver", "ScoreInfo": null})");
    ASSERT_TRUE(over.Ok()) << over.ErrorText();
    EXPECT_EQ(over.Value().ScoreInfo, std::vector<int>(11, 0));
    // Eleven values with the 9 last: index 10 is the highest valid one, and at() throws if the
    // list comes back shorter. The text carries no Id, and decoding is expected to succeed all the
    // same.
    auto sent = Qorvel::DecodeAs<GameOver>(R"({"ScoreInfo": [0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 9]})");
    ASSERT_TRUE(sent.Ok());
    EXPECT_EQ(sent.Value().ScoreInfo.at(10), 9) << "a list that is sent is read as it stands";
}

TEST(SlotListMessages, NullEquipmentOfTheCardConditionsIsFiveEmptySlots) {
    testsupport::LogCapture log;
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(GetSkillCondition::ClassId);
    ASSERT_NE(info, nullptr);
    auto decoded = info->Decode(R"({"Id": "Qorvel.LocalResponse.GetSkillCondition", "EquipmentList": null})");
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
    // static_cast checks nothing at run time. It holds here because the entry was found by
    // GetSkillCondition's own ClassId, and the reference is good only while decoded lives.
    const auto& message = static_cast<const GetSkillCondition&>(*decoded.Value());
    EXPECT_EQ(message.EquipmentList, std::vector<std::int64_t>(5, 0));
}

} // namespace
