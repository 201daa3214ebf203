/*
 * Reads friendly-room JSON into its records and checks the typed fields. The full room is also
 * written back and compared with the source text, while the second test reads sparse documents to
 * see which values stay at their defaults.
 */
#include "state/records/FriendlyGameRoom.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"
#include "support/RecordChecks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace {

using testsupport::ReadsCleanly;

// The room of a friendly-room reply, in the wire format: 64-bit ids, ISO date-times, states by number.
constexpr const char* RoomJson = R"({
  "SeasonId": 3,
  "RoomId": "room-7f3a",
  "OwnerId": 9223372036854775807,
  "ChapterId": 1101,
  "StateType": 2,
  "CreateTime": "2026-12-26T10:00:00",
  "StartTime": "2026-12-26T10:05:30",
  "EndTime": "2026-12-26T11:05:30",
  "Players": [
    {"UserId": 9223372036854775807, "Name": "owner", "CharacterId": 1, "Stage": 4, "ClearType": 0,
     "ClearTime": "0001-01-01T00:00:00", "OutGame": false},
    {"UserId": 42, "Name": "guest", "CharacterId": 2, "Stage": 9, "ClearType": 2,
     "ClearTime": "2026-12-26T10:40:12.5", "OutGame": true}
  ]
})";

TEST(FriendlyGameRoomTest, ReadsTheRoomAndWritesTheSameKeysBack) {
    testsupport::LogCapture log;
    Qorvel::FriendlyGameRoom room;
    ASSERT_TRUE(ReadsCleanly(RoomJson, room));

    EXPECT_EQ(room.SeasonId, 3);
    EXPECT_EQ(room.RoomId, "room-7f3a");
    // The largest signed 64-bit value. A reader that went through a double would round it to 2^63,
    // which no longer fits.
    EXPECT_EQ(room.OwnerId, INT64_MAX);
    EXPECT_EQ(room.ChapterId, 1101);
    EXPECT_EQ(room.StateType, Define::GameStateType::Playing);
    EXPECT_EQ(room.StartTime, *engine::DateTime::FromParts(2026, 12, 26, 10, 5, 30));
    EXPECT_EQ(room.EndTime, *engine::DateTime::FromParts(2026, 12, 26, 11, 5, 30));
    ASSERT_EQ(room.Players.size(), 2u);
    EXPECT_EQ(room.Players[1].ClearType, Define::ChapterClearType::GAME_OVER);
    // FromParts takes whole seconds, so the .5 of the text is added as half of TicksPerSecond.
    EXPECT_EQ(room.Players[1].ClearTime,
              engine::DateTime::FromParts(2026, 12, 26, 10, 40, 12)->AddTicks(engine::DateTime::TicksPerSecond / 2));
    EXPECT_TRUE(room.Players[1].OutGame);

    // Both sides are parsed first, so key order and spacing do not matter, but a key that is
    // missing, added or null on one side does. The date texts must match exactly, including the
    // short fraction .5.
    EXPECT_EQ(nlohmann::json::parse(engine::ToJsonText(room)), nlohmann::json::parse(RoomJson));
}

TEST(FriendlyGameRoomTest, MissingKeysLeaveTheDefaults) {
    Qorvel::FriendlyGameRoom room;
    ASSERT_TRUE(ReadsCleanly(R"({"RoomId": "r"})", room));
    EXPECT_EQ(room.StateType, Define::GameStateType::None);
    EXPECT_EQ(room.EndTime, engine::DateTime::MinValue());
    EXPECT_TRUE(room.Players.empty());

    Qorvel::UserFriendlyGameInfo info;
    // Five billion is above the 32-bit range, so this user id must be read as 64 bits.
    ASSERT_TRUE(ReadsCleanly(R"({"UserId": 5000000000, "SeasonId": 2, "RoomId": "r"})", info));
    EXPECT_EQ(info.UserId, INT64_C(5000000000));
    EXPECT_EQ(info.RoomId, "r");
}

} // namespace
