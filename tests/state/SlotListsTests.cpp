// The fixed-size lists of the player and run records (eleven score slots, five equipment slots) keep their size
// whether the key is absent or null, so the readers that index them by slot stay inside them.

#include "state/records/InGameInfo.h"
#include "state/records/IngamePlayer.h"
#include "state/records/UserInfo.h"

#include "data/enums/GlobalEnums.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

// One row of the test table: a JSON text, the record to read it into, and the length its list must
// have afterwards.
struct SlotListCase {
    const char* Name;
    const char* Json;
    // Reads the JSON into a fresh record and answers the length of its slot list.
    std::function<std::size_t(const std::string&)> ReadLength;
    std::size_t Length;
};

// Wraps the record type and the member pointer in a std::function, so that cases for different
// records fit into one table. The lambda captures the member pointer by value and stays valid
// after this function returns.
template <class Record, class Member> std::function<std::size_t(const std::string&)> LengthOf(Member member) {
    return [member](const std::string& json) {
        Record record;
        EXPECT_TRUE(engine::ReadJson(json, record).Ok()) << json;
        return (record.*member).size();
    };
}

// The readers differ only in record and member; each call starts from a new record, so no case
// sees the list of another.
const auto Scores = LengthOf<Qorvel::InGameInfo>(&Qorvel::InGameInfo::ScoreInfo);
const auto ProfileSlots = LengthOf<Qorvel::UserInfo>(&Qorvel::UserInfo::UserEquipmentSlotList);
const auto UnitSlots = LengthOf<Qorvel::IngamePlayer>(&Qorvel::IngamePlayer::_EquipemtSlotList);

class SlotListTest : public ::testing::TestWithParam<SlotListCase> {};

TEST_P(SlotListTest, KeepsItsLength) {
    testsupport::LogCapture log;
    EXPECT_EQ(GetParam().ReadLength(GetParam().Json), GetParam().Length);
}

// Covers a null and an absent key for each of the three lists. The names become part of the test
// names, so they must be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Records, SlotListTest,
    ::testing::Values(SlotListCase{"ScoresNull", R"({"ScoreInfo": null})", Scores, 11},
                      SlotListCase{"ScoresAbsent", R"({"CurHP": 3})", Scores, 11},
                      SlotListCase{"ScoresSent", R"({"ScoreInfo": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]})", Scores, 11},
                      SlotListCase{"ProfileSlotsNull", R"({"UserEquipmentSlotList": null})", ProfileSlots, 5},
                      SlotListCase{"ProfileSlotsAbsent", R"({"UserId": 5})", ProfileSlots, 5},
                      SlotListCase{"ProfileSlotsSent", R"({"UserEquipmentSlotList": [1, 2, 3, 4, 5]})", ProfileSlots,
                                   5},
                      SlotListCase{"UnitSlotsNull", R"({"_EquipemtSlotList": null})", UnitSlots, 5},
                      SlotListCase{"UnitSlotsAbsent", R"({"_Index": 0})", UnitSlots, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SlotListTest, ANullSlotListIsFiveEmptySlotsThatTheSlotReadersStayInside) {
    testsupport::LogCapture log;
    Qorvel::UserInfo profile;
    // Slot 0 starts out filled, so the test shows that null clears old content and does not merely
    // leave a default in place.
    profile.UserEquipmentSlotList = {7, 0, 0, 0, 0};
    ASSERT_TRUE(
        engine::ReadJson(R"({"UserEquipmentSlotList": null, "UserEquipmentList": [{"Seq": 7}]})", profile).Ok());
    EXPECT_EQ(profile.UserEquipmentSlotList, (std::vector<std::int64_t>(5, 0))) << "null empties every slot";
    EXPECT_FALSE(profile.GameStartEquipmentState());
    // The profile does own piece 7, so -1 can only come from the emptied slots.
    EXPECT_EQ(profile.GetEquipmentSlotIndex(7), -1);
    for (const Qorvel::UserEquipment* piece : profile.GetUserSlotEquipment()) {
        EXPECT_EQ(piece, nullptr);
    }
    // The season slot, the last one, is there to be set.
    profile.UserEquipmentSlotList.at(static_cast<std::size_t>(EquipmentSlotType::Season)) = 7;
    // Once the slot is set, both readers find the piece there. Had the list been shorter, at()
    // would have thrown instead of writing past the end.
    EXPECT_EQ(profile.GetEquipmentSlotIndex(7), static_cast<int>(EquipmentSlotType::Season));
    ASSERT_NE(profile.GetUserSlotEquipment().back(), nullptr);
    EXPECT_EQ(profile.GetUserSlotEquipment().back()->Seq, 7);
}

TEST(SlotListTest, ANullScoreListIsElevenZeroSlots) {
    testsupport::LogCapture log;
    Qorvel::InGameInfo run;
    // Starts with a single slot, so null has to restore the length of eleven as well as clear the
    // 5.
    run.ScoreInfo = {5};
    ASSERT_TRUE(engine::ReadJson(R"({"ScoreInfo": null})", run).Ok());
    EXPECT_EQ(run.ScoreInfo, std::vector<int>(11, 0));
    EXPECT_EQ(run.ScoreInfo.at(10), 0) << "GAME_OVER, the last slot";
}

} // namespace
