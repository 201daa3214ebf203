/*
 * Builds the server data of a player inside a chapter and runs the fixture that feeds it to the
 * client. The constructor takes ids from the design tables, Map lays them out as stages,
 * MoveChapter wraps that map, and InGameInfo copies part of MoveChapter, so payloads made with the
 * same clear count describe the same run. In the fixture, SetProfile and HoldRun write straight
 * into the client's shared state, Answer and AnswerOnce script replies to real requests, and
 * Deliver dispatches a reply without any request. SetUp redirects the network, handlers and state,
 * and TearDown undoes this before the base class tears down.
 */
#include "RunScenario.h"

#include "app/locks/CommonPopupLockPacket.h"
#include "data/StringSourceBinding.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "platform/DeviceServices.h"

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>

#include <fstream>

namespace runtest {

namespace {

using nlohmann::ordered_json;

// Parsing is told not to throw. Malformed text gives a discarded value, which is not an array, so
// the check below fails and names the table.
ordered_json DesignRows(const std::string& table) {
    std::ifstream file(std::string(QORVEL_SOURCE_DIR) + "/design/ExcelJson/" + table + ".json");
    EXPECT_TRUE(file) << table;
    ordered_json rows = ordered_json::parse(file, nullptr, false);
    EXPECT_TRUE(rows.is_array() && !rows.empty()) << table;
    return rows;
}

// The first monster id of a pool row (its Pivot1..3, the first that is set).
std::string FirstMonster(const ordered_json& row) {
    for (const char* pivot : {"Pivot1", "Pivot2", "Pivot3"}) {
        // The contains test must come first: row is const, and nlohmann's const operator[] may not
        // be used with a missing key. Missing, non-string and empty pivots are all passed over.
        if (row.contains(pivot) && row[pivot].is_string() && !row[pivot].get<std::string>().empty()) {
            return row[pivot].get<std::string>();
        }
    }
    // A row with no pivot set gives an empty id.
    return {};
}


} // namespace

// Rows are searched in file order and the first match wins, so reordering a design table can
// change the ids every test runs with. An id without a matching row keeps its default, 0 or empty.
RunScenario::RunScenario() {
    for (const ordered_json& row : DesignRows("Chapter_CommonSetting_1")) {
        // The table holds Korean values; "싱글" means single, so this picks the first single-player
        // chapter.
        if (row["ChapterState"] == "싱글") {
            ChapterId = row["Id"].get<int>();
            break;
        }
    }
    // Copied, not bound by reference, because the row belongs to a temporary array that ends with
    // this statement. It is read before the skin and the deck: its Id filters the skins and its
    // DeckList names the table that holds the deck.
    const ordered_json character = DesignRows("CharacterData")[0];
    CharacterId = character["Id"].get<int>();
    for (const ordered_json& row : DesignRows("CharacterSkin_1")) {
        if (row["CharacterId"] == CharacterId) {
            SkinId = row["Id"].get<std::string>();
            break;
        }
    }
    // Each row becomes one card in table order, so a card listed twice stays in the deck twice.
    for (const ordered_json& row : DesignRows(character["DeckList"].get<std::string>())) {
        DeckCards.push_back(row["CardId"].get<std::string>());
    }
    NormalMonster = FirstMonster(DesignRows("Monster_Detail_Normal")[0]);
    EliteMonster = FirstMonster(DesignRows("Monster_Detail_Elite")[0]);
    BossMonster = FirstMonster(DesignRows("Monster_Detail_Boss")[0]);
    EventId = DesignRows("Event")[0]["Id"].get<std::string>();
    for (const ordered_json& row : DesignRows("InstanceBuff")) {
        // "버프" means buff; rows of other types are skipped.
        if (row["BuffType"] == "버프") {
            SnackId = row["Id"].get<std::string>();
            break;
        }
    }
}

// The state is written as its number, and the character and skin ids are the ones the run payloads
// carry, so the profile and the run agree on who is playing.
ordered_json RunScenario::Profile(Define::UserState state) const {
    return {{"UserId", PlayerId},
            {"CurrentCharacterId", CharacterId},
            {"NickName", "tester"},
            {"ClearChapterList", ordered_json::array({{{"Id", 1000}, {"isClear", true}}})},
            {"CharacterList", ordered_json::array({{{"Level", 1}, {"Id", CharacterId}, {"CurrentSkinId", SkinId}}})},
            {"State", static_cast<int>(state)}};
}

ordered_json RunScenario::Map(int clearCount) const {
    auto battle = [](int id, const char* type, const std::string& monster) {
        // The doubled braces make Monsters an object, {"1": monster}. With single braces nlohmann
        // would build a list of two strings.
        return ordered_json{{"Id", id}, {"Type", type}, {"Monsters", {{"1", monster}}}};
    };
    // Ids must run from 1 to StageCount without a gap, because the loop below derives positions
    // and clears from the count and not from this list. Stage 9 is also the one named in
    // RandomBlockList. The types read start point, normal battle, event, elite battle, rest place,
    // cooking and boss battle.
    ordered_json stages = ordered_json::array({
        {{"Id", 1}, {"Type", "시작점"}},
        battle(2, "일반전투", NormalMonster),
        battle(3, "일반전투", NormalMonster),
        {{"Id", 4}, {"Type", "이벤트"}, {"EventId", EventId}},
        battle(5, "엘리트전투", EliteMonster),
        {{"Id", 6}, {"Type", "쉼터"}},
        battle(7, "일반전투", NormalMonster),
        {{"Id", 8}, {"Type", "요리"}},
        {{"Id", 9}, {"Type", "이벤트"}, {"EventId", EventId}}, // the question mark
        battle(10, "보스전투", BossMonster),
    });
    ordered_json positions = ordered_json::array();
    ordered_json cleared = ordered_json::array();
    for (int id = 1; id <= StageCount; ++id) {
        // Ids start at 1 and indexes at 0, so stage 1 sits at index 0 and stage 10 at index 9.
        positions.push_back({{"Id", id}, {"Index", id - 1}});
        if (id <= clearCount) {
            cleared.push_back(id);
        }
    }
    // The current stage is capped at the last one: Map(3) clears 1, 2 and 3 and stands on 4, while
    // Map(9) and Map(10) both stand on 10.
    return {{"Id", ChapterId},
            {"CurrentStageID", std::min(clearCount + 1, StageCount)},
            {"StageList", stages},
            {"StagePositionList", positions},
            {"ClearList", cleared},
            {"RandomBlockList", ordered_json::array({9})}};
}

ordered_json RunScenario::MoveChapter(int clearCount) const {
    ordered_json deck = ordered_json::array();
    for (std::size_t i = 0; i < DeckCards.size(); ++i) {
        // Instance ids count from 1, which keeps repeated cards apart. The highest one equals the
        // deck size, which is also sent as LastDeckIndex.
        deck.push_back({{"InstanceId", static_cast<int>(i) + 1}, {"Cost", 1}, {"SkillId", DeckCards[i]}});
    }
    // The clear count affects ChapterInfo alone. Everything else is fixed, including the clear
    // times of stages 1 and 2, so MoveChapter(0) carries them as well.
    return {{"State", static_cast<int>(Define::UserState::IsChapter)},
            {"Gold", 999},
            {"ChapterInfo", Map(clearCount)},
            {"Character", {{"Level", 1}, {"Id", CharacterId}, {"CurrentSkinId", SkinId}}},
            {"LastDeckIndex", static_cast<int>(DeckCards.size())},
            {"UserDeckList", deck},
            {"IngameBadge", 120},
            {"CurHP", 64},
            {"MaxHP", 80},
            {"UserInstanceBuffList", ordered_json::array({{{"index", 1}, {"InstanceBuffId", SnackId}}})},
            {"UseRestingPlace", false},
            {"GetSPBuff", true},
            {"SPInfoList", ordered_json::array({1, 2})},
            {"GetSPEquipmentCard", true},
            {"FinishSP", true},
            {"StageClearSecs", {{"1", 3}, {"2", 95}}},
            {"ChapterOptionInfo", {{"18", 30}, {"20", 3}, {"23", 30}}},
            {"selectEventButtonIndex", -1},
            {"finishEvent", ordered_json::array({false, false})},
            {"gameId", GameId},
            {"gameType", static_cast<int>(Define::GameType::Single)},
            {"FoodGachaCount", 0},
            {"FoodRetryCount", 2},
            {"FoodGachaId", ""},
            {"EquipmentCardGet", ordered_json::array()},
            {"SeasonExp", 0},
            {"RestartCount", 2},
            {"CardRewardSkipCount", 1},
            {"RandomBlockChangeCount", 3},
            {"PlayTime", 300},
            {"MultiplaySlotIndex", 0},
            {"StartPointAdBadge", 1},
            {"VendingMachineFreeCookCount", 0},
            {"RestAreaRecoveryHpCount", 0},
            {"EventSkipCount", 0},
            {"RestartAdCount", 0},
            {"ShowAd", false}};
}

ordered_json RunScenario::InGameInfo(int clearCount) const {
    ordered_json move = MoveChapter(clearCount);
    // These keys are written out because MoveChapter spells two of them differently, gameId and
    // gameType, and has no user id.
    ordered_json run = {{"UserId", PlayerId}, {"GameId", GameId}, {"GameType", static_cast<int>(Define::GameType::Single)}};
    for (const char* key : {"ChapterInfo", "Character", "LastDeckIndex", "UserDeckList", "IngameBadge", "CurHP",
                            "MaxHP", "UserInstanceBuffList", "RestartCount", "RandomBlockChangeCount", "PlayTime",
                            "ChapterOptionInfo", "FinishSP"}) {
        // Since move is not const, a key that MoveChapter lacks would be added as null without an
        // error. Every name in the list has to match one there.
        run[key] = move[key];
    }
    return run;
}

// The argument counts the clears before the stage just finished. With 3, the cleared list is 1 to
// 4, the clear times cover stages 1 and 4, and the next stage is 5. Unlike Map there is no cap, so
// 8 is the largest count whose next stage is still on the map.
ordered_json RunScenario::ClearStageOutgame(int clearCount) const {
    ordered_json cleared = ordered_json::array();
    for (int id = 1; id <= clearCount + 1; ++id) {
        cleared.push_back(id);
    }
    return {{"ClearStageIdList", cleared},
            {"ShopList", ordered_json::array()},
            {"StageClearSecs", {{"1", 3}, {std::to_string(clearCount + 1), 400}}},
            {"nextStageID", clearCount + 2},
            {"isChapterClear", false},
            {"isShopSelect", false},
            {"selectEventButtonIndex", -1},
            {"finishEvent", ordered_json::array({false, false})},
            {"StartPointAdBadge", 1},
            {"VendingMachineFreeCookCount", 2},
            {"RestAreaRecoveryHpCount", 1},
            {"EventSkipCount", 1},
            {"RestartAdCount", 1},
            {"ShowAd", true}};
}

void RunScenarioTest::SetUp() {
    GameSceneFlowTest::SetUp();
    RegisterRunViews();
    for (const std::string& key : RunTemplateKeys()) {
        PreloadFile(key);
    }
    // The chapter page puts the run's top bar on the HUD; its snack slots come from these pools.
    for (const char* key : {"Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol"}) {
        PreloadFile(key);
    }
    // Texts come from the string table whenever a test loads one.
    BindStringSource();
    // The chapter backgrounds, stage icons and faces are the repository's own.
    catalog.SetAssetRoot(std::string(QORVEL_SOURCE_DIR) + "/assets");
    StartInIntro();
    platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The source captures this fixture, so it must be replaced before the fixture is destroyed;
    // TearDown does that.
    NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
    ASSERT_NE(NetworkManager::Instance(), nullptr);
    // Just the run handlers are bound. A reply that belongs to another part of the game finds no
    // handler and logs an error.
    ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers});
    // Copied before the test body runs, so a test may replace any seam and TearDown puts back what
    // was there.
    _seams = RunSeams::Current();
    ClientGlobalData& state = State();
    // The client state is reached through a singleton, so a run or advert list left in it is
    // dropped before the scenario's profile goes in.
    state.InGameInfo.reset();
    state.AdList.reset();
    SetProfile(Define::UserState::IsChapter);
    MultiPlayManager* race = MultiPlayManager::Instance();
    ASSERT_NE(race, nullptr);
    race->MultiplayGameInfo.clear();
    race->CurrentMultiGameInfo.reset();
    // A held advert list keeps the chapter move from fetching one; tests of the fetch empty it.
    state.AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>(1);
    // For a test that empties the held list and lets the fetch go out, this answers with no
    // adverts.
    Answer("ad/callback", Envelope("GetAdList", {{"AdList", nlohmann::ordered_json::array()}}));
}

void RunScenarioTest::TearDown() {
    // The repository holds no sound files; the bar's effects miss them.
    log.CountErrors("FX_sound/");
    ReceivePacketHandler::Register_RecvHandlers({});
    // Drops the URL source that points at this fixture's server, while both still exist.
    ServerDefine::BindWebUrlSource();
    RunSeams::Current() = _seams;
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->InGameInfo.reset();
        state->UserInfo.reset();
        state->AdList.reset();
    }
    GameSceneFlowTest::TearDown();
}

// The profile passes through JSON text and the client's own reader, as server data would. The new
// object is stored only after a successful read; on failure the old profile stays, and the
// assertion leaves this helper but not the calling test.
void RunScenarioTest::SetProfile(Define::UserState userState) {
    auto profile = std::make_shared<Qorvel::UserInfo>();
    auto read = engine::ReadJson(scenario.Profile(userState).dump(), *profile);
    ASSERT_TRUE(read) << read.ErrorText();
    State().UserInfo = profile;
}

// Sends no request. The held run becomes a new object, so a raw pointer taken from HeldRun()
// earlier must not be used afterwards.
void RunScenarioTest::HoldRun(int clearCount) {
    auto run = std::make_shared<Qorvel::InGameInfo>();
    auto read = engine::ReadJson(scenario.InGameInfo(clearCount).dump(), *run);
    ASSERT_TRUE(read) << read.ErrorText();
    State().InGameInfo = run;
}

void RunScenarioTest::Answer(std::string_view path, const nlohmann::ordered_json& envelope) {
    server.Answer(path, testsupport::FakeGameServer::Json(envelope.dump()));
}

void RunScenarioTest::AnswerOnce(std::string_view path, const nlohmann::ordered_json& envelope) {
    server.AnswerOnce(path, testsupport::FakeGameServer::Json(envelope.dump()));
}

// Adds the protocol prefix, so "MoveLobby" becomes "Qorvel.LocalResponse.MoveLobby". Pass the
// short name; a full id would get the prefix twice.
nlohmann::ordered_json RunScenarioTest::Envelope(std::string_view shortId, const nlohmann::ordered_json& payload,
                                                 std::string_view code) {
    return testsupport::FakeGameServer::EnvelopeJson("Qorvel.LocalResponse." + std::string(shortId), payload, code);
}

void RunScenarioTest::Deliver(std::string_view shortId, const nlohmann::ordered_json& payload, std::string_view code) {
    auto dispatched = ReceivePacketHandler::Receive_LocalPacketText(Envelope(shortId, payload, code).dump());
    ASSERT_TRUE(dispatched) << dispatched.ErrorText();
}

// Both checks are needed, as an empty queue can still have an exchange in progress. Without a
// manager the answer is false, so a wait on it runs to its deadline instead of passing.
bool RunScenarioTest::QueueIdle() const {
    NetworkManager* network = NetworkManager::Instance();
    return network && network->QueuedCount() == 0 && !network->IsProgress();
}

bool RunScenarioTest::RequestLockUp() const {
    return UIManager::Instance()->FindOverlay<CommonPopupLockPacket>() != nullptr;
}

// A clock that was never stored reads as 0, the same as one stored at 0.
int RunScenarioTest::StoredClock() const {
    return engine::Settings::Current().GetInt(SingleTimerKey(), 0);
}

} // namespace runtest
