// The text fields the server may send as null: null and an absent key read as no text, no text is written
// back as null, and an empty text stays an empty text.

#include "state/records/ChapterInfo.h"
#include "state/records/InGameInfo.h"
#include "state/records/IngamePlayer.h"
#include "state/records/MultiplayUser.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "support/RecordChecks.h"

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <tuple>

namespace {

using Qorvel::InGameInfo;
using testsupport::ReadsCleanly;

// What one read of `{"<key>": <value>}` gave and what writing the record back gave under the key.
struct Trip {
    // Whether the document was read cleanly.
    bool Read = false;
    // The member's value after the read; no value and an empty text are different results here.
    std::optional<std::string> Field;
    // The JSON value found under the key after writing, or a marker text if the key was not
    // written.
    nlohmann::ordered_json Written;
};

// One text field of some record. The record type is hidden behind the function pointer, so fields
// of different records fit into one parameter list.
struct NullableField {
    const char* Name;
    const char* Key;
    Trip (*Run)(const std::string& json, const char* key);
};

// Member is a pointer to a data member, fixed at compile time, so each pair of record and field
// gets a function of its own with the same signature. It reads the document into a fresh record,
// copies the field, then writes the record out again.
template <class R, auto Member> Trip RunTrip(const std::string& json, const char* key) {
    R record;
    Trip trip;
    trip.Read = ReadsCleanly(json, record);
    trip.Field = record.*Member;
    const nlohmann::ordered_json written = engine::ToJson(record);
    // The test for the key comes first because operator[] on a const JSON object must not be used
    // with a missing key. The marker text keeps a key that was left out apart from one written as
    // null.
    trip.Written = written.contains(key) ? written[key] : nlohmann::ordered_json("<not written>");
    return trip;
}

// Packs the matching RunTrip instance with its labels. The key is passed separately because the
// member's name cannot be obtained from the pointer.
template <class R, auto Member> NullableField Field(const char* name, const char* key) {
    return NullableField{name, key, &RunTrip<R, Member>};
}

enum class Sent { Null, Absent, Empty, Text };

// One way of sending the field, with the value expected in the record and the JSON expected after
// writing.
struct FormCase {
    const char* Name;
    Sent Form;
    std::optional<std::string> Expected;
    nlohmann::ordered_json Written;
};

// Null and Absent share their expectations: no text in the record, and null when written. Empty
// must stay "" in both places and not fall together with them. The last text mixes ASCII and
// Hangul, so it also checks that UTF-8 survives both directions.
const FormCase kForms[] = {
    {"Null", Sent::Null, std::nullopt, nullptr},
    {"Absent", Sent::Absent, std::nullopt, nullptr},
    {"Empty", Sent::Empty, std::string(), ""},
    {"Text", Sent::Text, std::string("id_7 값"), "id_7 값"},
};

class NullableTexts : public testing::TestWithParam<std::tuple<NullableField, FormCase>> {};

TEST_P(NullableTexts, ReadAndWriteBackAsSent) {
    const auto& [field, form] = GetParam();
    // This is already the document for the absent form, which is why its case below changes
    // nothing.
    std::string json = "{}";
    switch (form.Form) {
    case Sent::Null:
        // In a fmt format string a doubled brace stands for one literal brace, so for the key
        // NickName this gives {"NickName": null}.
        json = fmt::format(R"({{"{}": null}})", field.Key);
        break;
    case Sent::Absent:
        break;
    case Sent::Empty:
        json = fmt::format(R"({{"{}": ""}})", field.Key);
        break;
    case Sent::Text:
        json = fmt::format(R"({{"{}": "id_7 값"}})", field.Key);
        break;
    }
    const Trip trip = field.Run(json, field.Key);
    EXPECT_TRUE(trip.Read) << json;
    // An optional without a value does not equal one holding "", so this tells the null and empty
    // forms apart.
    EXPECT_EQ(trip.Field, form.Expected) << json;
    EXPECT_EQ(trip.Written, form.Written) << json;
}

// Combine pairs each of the 12 fields with each of the 4 forms, which makes 48 tests. A further
// nullable text field needs one more line here.
INSTANTIATE_TEST_SUITE_P(
    Records, NullableTexts,
    testing::Combine(
        testing::Values(
            Field<Qorvel::UserInfo, &Qorvel::UserInfo::NickName>("UserInfoNickName", "NickName"),
            Field<Qorvel::UserEquipment, &Qorvel::UserEquipment::EquipmentId>("UserEquipmentEquipmentId",
                                                                              "EquipmentId"),
            Field<Qorvel::UserEquipment, &Qorvel::UserEquipment::EquipmentCardId>("UserEquipmentEquipmentCardId",
                                                                                  "EquipmentCardId"),
            Field<InGameInfo, &InGameInfo::RewInstanceBuffId>("InGameInfoRewInstanceBuffId", "RewInstanceBuffId"),
            Field<InGameInfo, &InGameInfo::FoodGachaId>("InGameInfoFoodGachaId", "FoodGachaId"),
            Field<InGameInfo, &InGameInfo::GameRoomId>("InGameInfoGameRoomId", "GameRoomId"),
            Field<Qorvel::UserStage, &Qorvel::UserStage::EventId>("UserStageEventId", "EventId"),
            Field<Qorvel::Skill_UserInfo, &Qorvel::Skill_UserInfo::SkillId>("SkillUserInfoSkillId", "SkillId"),
            Field<Qorvel::UserInstanceBuffInfo, &Qorvel::UserInstanceBuffInfo::InstanceBuffId>(
                "UserInstanceBuffInfoInstanceBuffId", "InstanceBuffId"),
            Field<Qorvel::IngamePlayer, &Qorvel::IngamePlayer::_MonsterId>("IngamePlayerMonsterId", "_MonsterId"),
            Field<Qorvel::MultiplayUser, &Qorvel::MultiplayUser::Nickname>("MultiplayUserNickname", "Nickname"),
            Field<Qorvel::MultiplayUser, &Qorvel::MultiplayUser::CharacterSkinId>("MultiplayUserCharacterSkinId",
                                                                                  "CharacterSkinId")),
        testing::ValuesIn(kForms)),
    [](const testing::TestParamInfo<std::tuple<NullableField, FormCase>>& info) {
        // The first part is made a std::string because two C strings cannot be joined with +. A
        // name reads like UserInfoNickName_Null; names must be unique within the suite, so each
        // field needs its own label.
        return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
    });

// The entries of the equipment-card offer are texts of their own: each keeps null, "" or its id.
TEST(NullableTextLists, EquipmentCardOfferEntriesKeepNullEmptyAndIds) {
    InGameInfo run;
    ASSERT_TRUE(ReadsCleanly(R"({"EquipmentCardGet": ["EQC_SWORD", null, "", "EQC_SHIELD", null]})", run));
    // The null entries count toward the size: they keep their places, so the ids stay at positions
    // 0 and 3.
    ASSERT_EQ(run.EquipmentCardGet.size(), 5u);
    EXPECT_EQ(run.EquipmentCardGet[0], "EQC_SWORD");
    EXPECT_EQ(run.EquipmentCardGet[1], std::nullopt);
    EXPECT_EQ(run.EquipmentCardGet[2], "");
    EXPECT_EQ(run.EquipmentCardGet[3], "EQC_SHIELD");
    EXPECT_EQ(run.EquipmentCardGet[4], std::nullopt);
    EXPECT_EQ(engine::ToJson(run)["EquipmentCardGet"],
              nlohmann::ordered_json::parse(R"(["EQC_SWORD", null, "", "EQC_SHIELD", null])"));
}

// Without the key the list is not empty but has its full length with no text in any place. The
// expected vector takes its length from EquipmentCardCount, while the written form spells out five
// nulls, so changing that constant makes this test fail.
TEST(NullableTextLists, AnAbsentEquipmentCardOfferIsFiveNulls) {
    InGameInfo run;
    ASSERT_TRUE(ReadsCleanly("{}", run));
    EXPECT_EQ(run.EquipmentCardGet, std::vector<std::optional<std::string>>(InGameInfo::EquipmentCardCount));
    EXPECT_EQ(engine::ToJson(run)["EquipmentCardGet"], nlohmann::ordered_json::parse("[null, null, null, null, null]"));
}

} // namespace
