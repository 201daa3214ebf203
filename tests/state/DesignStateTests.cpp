// The player and run state built as the client builds it: the design tables, a recorded game-start profile
// and a recorded race run (fixtures/DesignProfile.json, fixtures/DesignRun.json), then the rules asked of
// them, with every expected value worked out from the design rows named beside it.
#include "data/ItemForm.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterSkinData.h"
#include "engine/Engine.h"
#include "engine/Enum.h"
#include "engine/record/RecordJson.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/ItemResult.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/EquipmentRules.h"
#include "state/rules/ProfileRules.h"
#include "state/rules/RewardRules.h"
#include "state/rules/StatRules.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Define::ITEM_TYPE;
using Qorvel::EquipmentBasicStatusType;

// Sequence ids of the recorded pieces.
constexpr std::int64_t Weapon = 4294967297;     // EQ_W_2, exp 130, slot 0
constexpr std::int64_t Armour = 4294967298;     // EQ_A_1, exp 30, step 1, slot 1
constexpr std::int64_t Book = 4294967299;       // EQ_B_0, exp 0, slot 2
constexpr std::int64_t Charm = 4294967300;      // EQ_C_3, exp 60, slot 3
constexpr std::int64_t Season = 4294967301;     // EQ_S_1, exp 100, slot 4
constexpr std::int64_t SpareW4 = 4294967302;    // EQ_W_2, exp 130, not slotted
constexpr std::int64_t SpareW3 = 4294967303;    // EQ_W_2, exp 119, not slotted
constexpr std::int64_t SpareW8 = 4294967304;    // EQ_W_2, exp 560, not slotted
constexpr std::int64_t MountedGem = 8589934593; // GEM_1 on Weapon

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QORVEL_SOURCE_DIR) + "/tests/state/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Qorvel::ItemForm Stack(ITEM_TYPE type, std::string id, std::int64_t value, int reinforce = 1) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    form.ReinforceValue = reinforce;
    return form;
}

// The chapter option map the server sends for a design chapter: the row's ChapterOptionInfo cell, one
// "description:value" line per option.
std::map<Qorvel::ChapterOptionInfoType, int> ChapterOptionsOf(int chapterId) {
    std::map<Qorvel::ChapterOptionInfoType, int> options;
    const TableChapterCommon* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* row = chapters ? chapters->GetChapterCommon(chapterId) : nullptr;
    EXPECT_NE(row, nullptr) << chapterId;
    if (!row) {
        return options;
    }
    std::istringstream lines(row->ChapterOptionInfo);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        EXPECT_NE(colon, std::string::npos) << line;
        if (colon == std::string::npos) {
            continue;
        }
        const auto key = engine::EnumFromDescription<Qorvel::ChapterOptionInfoType>(line.substr(0, colon));
        EXPECT_TRUE(key.has_value()) << "chapter " << chapterId << " names an unknown option: " << line;
        if (key) {
            options[*key] = std::stoi(line.substr(colon + 1));
        }
    }
    return options;
}

class DesignStateTest : public testing::Test {
protected:
    void SetUp() override {
        BindStringSource();
        _tables.LoadAll();
        ASSERT_TRUE(_tables.Finished());
        ASSERT_EQ(_log.CountErrors(), 0) << "the design folder loads with no error";

        auto profile = std::make_shared<Qorvel::UserInfo>();
        ASSERT_TRUE(engine::ReadJson(ReadFixture("DesignProfile.json"), *profile).Ok());
        auto run = std::make_shared<Qorvel::InGameInfo>();
        ASSERT_TRUE(engine::ReadJson(ReadFixture("DesignRun.json"), *run).Ok());
        _data = ClientGlobalData::Instance();
        ASSERT_NE(_data, nullptr);
        _data->UserInfo = profile;
        _data->InGameInfo = run;
        _data->isLevelUp = false;
        _profile = profile.get();
        _run = run.get();
        // The server clock 1500 s after the recorded stamina charge.
        TimeManager::SetUTCStandard(_profile->StaminaLastChargeTime.ToUnixSeconds() + 1500);
    }

    void TearDown() override { TimeManager::SetUTCStandard(0); }

    const Qorvel::UserEquipment& Piece(std::int64_t seq) const {
        const Qorvel::UserEquipment* piece = _profile->GetEquipment(seq);
        EXPECT_NE(piece, nullptr) << seq;
        static const Qorvel::UserEquipment none;
        return piece ? *piece : none;
    }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    testsupport::TableFixture _tables{testsupport::TableFixture::DesignFolder()};
    ClientGlobalData* _data = nullptr;
    Qorvel::UserInfo* _profile = nullptr;
    Qorvel::InGameInfo* _run = nullptr;
};

// ---- equipment

TEST_F(DesignStateTest, ReinforceLevelFollowsTheDesignThresholds) {
    struct Case {
        const char* EquipmentId;
        int Exp;
        int Level;
        int Remain;
    };
    const Case cases[] = {
        {"EQ_W_0", 0, 1, 0},       // EquipmentSetting_1: below the first NeedExp 10
        {"EQ_W_0", 10, 2, 0},      // _1 row 1 (NeedExp 10) reached: the level of row 2
        {"EQ_W_0", 99, 4, 39},     // _1 row 3 (NeedExp 60) reached, row 4 (100) not: level 4, 99 - 60
        {"EQ_W_0", 100, 5, 0},     // _1 rows 4 and 5 both NeedExp 100: the last row's own level 5
        {"EQ_W_2", 19, 1, 19},     // EquipmentSetting_2: below row 1 (NeedExp 20)
        {"EQ_W_2", 130, 4, 10},    // _2 row 3 (NeedExp 120): level 4, 130 - 120
        {"EQ_W_2", 559, 7, 139},   // _2 row 6 (NeedExp 420): level 7
        {"EQ_W_2", 560, 8, 0},     // _2 rows 7 and 8 both NeedExp 560: the last row's own level 8
        {"EQ_W_2", 9999, 8, 9439}, // _2 past every row: the last level
        {"EQ_S_1", 100, 3, 10},    // EquipmentSetting_3 row 2 (NeedExp 90): level 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.EquipmentId) + " exp " + std::to_string(c.Exp));
        Qorvel::UserEquipment piece;
        piece.EquipmentId = c.EquipmentId;
        piece.ReinforceExp = c.Exp;
        int remain = -1;
        EXPECT_EQ(piece.GetReinforceLevel(c.Exp, remain), c.Level);
        EXPECT_EQ(remain, c.Remain);
        EXPECT_EQ(piece.GetReinforceLevel(), c.Level);
    }
    Qorvel::UserEquipment weapon;
    weapon.EquipmentId = "EQ_W_2";
    EXPECT_EQ(weapon.GetMaxReinforceLv(), 8);      // EquipmentSetting_2 last row
    EXPECT_EQ(weapon.GetMaxReinforceLvExp(), 560); // _2 row 7, the row below the maximum
}

TEST_F(DesignStateTest, RecordedPiecesCarryTheStatsTheirDesignRowsGive) {
    struct Case {
        std::int64_t Seq;
        int Level;
        int Atk, Defence, HPStat, Luck;
    };
    const Case cases[] = {
        {Weapon, 4, 58, 0, 0, 0},    // EQ_W_2 DefaultStat 40 + AtkStat of EquipmentSetting_2 rows 1-3 (5+6+7)
        {Armour, 3, 0, 34, 0, 0},    // EQ_A_1 25 + DefStat of _1 rows 1-2 (2+3) + Transcendence_1 방어력(4)
        {Book, 1, 0, 0, 10, 0},      // EQ_B_0 DefaultStat 10, level 1 adds nothing
        {Charm, 3, 0, 0, 0, 59},     // EQ_C_3 55 + LckStat of _2 rows 1-2 (2+2)
        {Season, 3, 46, 46, 46, 46}, // EQ_S_1 40 in every field + LckStat of _3 rows 1-2 (3+3) in every field
        {SpareW3, 3, 51, 0, 0, 0},   // EQ_W_2 40 + _2 rows 1-2 (5+6)
        {SpareW8, 8, 96, 0, 0, 0},   // EQ_W_2 40 + _2 rows 1-7 (5+6+7+8+9+10+11)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seq);
        const Qorvel::UserEquipment& recorded = Piece(c.Seq);
        EXPECT_EQ(recorded.GetReinforceLevel(), c.Level);
        const Qorvel::UserEquipment built =
            util::SetUserEquipmentInfo(static_cast<int>(c.Seq % 100), recorded.EquipmentId.value_or(""),
                                       recorded.ReinforceExp, recorded.TranscendenceValue, recorded.Socket);
        EXPECT_EQ(built.Atk, c.Atk);
        EXPECT_EQ(built.Defence, c.Defence);
        EXPECT_EQ(built.HPStat, c.HPStat);
        EXPECT_EQ(built.Luck, c.Luck);
        // No Transcendence cell of these rows names a card; without a step none is decided.
        EXPECT_EQ(built.EquipmentCardId,
                  recorded.TranscendenceValue > 0 ? std::optional<std::string>("") : std::nullopt);
        // What the server recorded agrees with the rows.
        EXPECT_EQ(recorded.Atk, c.Atk);
        EXPECT_EQ(recorded.Defence, c.Defence);
        EXPECT_EQ(recorded.HPStat, c.HPStat);
        EXPECT_EQ(recorded.Luck, c.Luck);
    }
}

TEST_F(DesignStateTest, ReinforceIsOfferedWhileTheDesignPriceIsAffordableAndBelowTheMaximum) {
    struct Case {
        std::int64_t Seq;
        std::int64_t Gold;
        bool Expected;
    };
    const Case cases[] = {
        {Weapon, 1500, true},     // EquipmentSetting_2 level 4 row: 골드 800
        {Weapon, 799, false},     // one short of it
        {SpareW3, 600, true},     // _2 level 3 row: 골드 600
        {SpareW8, 100000, false}, // level 8 is the maximum of _2
        {Book, 100, true},        // EquipmentSetting_1 level 1 row: 골드 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Seq) + " with gold " + std::to_string(c.Gold));
        _profile->Gold = c.Gold;
        EXPECT_EQ(Piece(c.Seq).EnableReinforce(*_profile), c.Expected);
    }
}

// ---- profile counts and costs

TEST_F(DesignStateTest, ItemCountsOfTheRecordedProfile) {
    struct Case {
        ITEM_TYPE Type;
        const char* Id;
        int Reinforce;
        int Transcendence;
        std::int64_t Expected;
    };
    const Case cases[] = {
        {ITEM_TYPE::ITEM_TYPE_CASH, "0", 1, 0, 120},          // Cash 100 + PaidCash 20
        {ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 1, 0, 20},      //
        {ITEM_TYPE::ITEM_TYPE_GOLD, "0", 1, 0, 1500},         //
        {ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 4, 0, 1},  // exp 130 twice (_2 row 3), the slotted one dropped
        {ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 3, 0, 1},  // exp 119 (_2 row 2)
        {ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 8, 0, 1},  // exp 560 (_2 last row)
        {ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_A_1", 3, 1, 0},  // only the slotted piece
        {ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_A_1", 3, 0, 0},  // no piece at step 0
        {ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1, 0, 1},         // the first of the three GEM_1 stacks
        {ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 1, 0, 3}, //
        {ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_EVENT", 1, 0, 0}, // a Common_Item row the player holds none of
        {ITEM_TYPE::ITEM_TYPE_ETC, "0", 1, 0, 2},             // restart tickets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumToName(c.Type)) + " " + c.Id + " +" + std::to_string(c.Reinforce));
        EXPECT_EQ(_profile->GetItemCount(c.Type, c.Id, c.Reinforce, c.Transcendence), c.Expected);
    }
}

TEST_F(DesignStateTest, DesignPricesAndCostListsAgainstTheProfile) {
    const auto parsed = [](std::string_view cell) { return Qorvel::DslUtil::ParseItemForm(cell); };
    const Qorvel::CharacterData* second = Table::Get<TableCharacterData>()->GetCharacterData(2);
    ASSERT_NE(second, nullptr);
    const std::vector<CharacterSkinData>* skins = Table::Get<TableCharacterSkinData>()->GetCharacterSkinDatas(1);
    ASSERT_TRUE(skins && skins->size() == 2);
    const Qorvel::EquipmentReinforceLvSetData* level4 = Piece(Weapon).GetReinforceLevelSetting(4);
    ASSERT_NE(level4, nullptr);
    std::vector<Qorvel::ItemForm> twiceLevel4 = parsed(level4->Materials);
    ASSERT_EQ(twiceLevel4.size(), 1u);
    twiceLevel4.push_back(twiceLevel4.front());

    struct Case {
        const char* Name;
        std::vector<Qorvel::ItemForm> Costs;
        bool Expected;
    };
    const Case cases[] = {
        {"character 2 price", parsed(second->Material), false},        // CharacterData 2: 캐시 1000 > 120
        {"skin 스킨_1_02 price", parsed((*skins)[1].Material), false}, // CharacterSkin_1 row 2: 캐시 500
        {"level 1 clear price", parsed(_profile->GetCharacterLevelSetting(1)->ClearPrice), true},  // 캐시 100
        {"level 2 clear price", parsed(_profile->GetCharacterLevelSetting(2)->ClearPrice), false}, // 캐시 150
        {"reinforce to 5", parsed(level4->Materials), true}, // EquipmentSetting_2 level 4: 골드 800
        {"reinforce price twice", twiceLevel4, false},       // 1600 summed > 1500
        {"cash and paid cash",
         {Stack(ITEM_TYPE::ITEM_TYPE_CASH, "0", 100), Stack(ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 20)},
         true}, // 120 of 120, 20 of 20 paid
        {"cash one over",
         {Stack(ITEM_TYPE::ITEM_TYPE_CASH, "0", 101), Stack(ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 20)},
         false},
        {"paid cash over", {Stack(ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 21)}, false},
        {"two loose gems",
         {Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1), Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1)},
         true},                                                               // two unmounted GEM_1 stacks
        {"three gems", {Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 3)}, false}, // the third is mounted
        {"one spare +4 weapon", {Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 1, 4)}, true},
        {"two +4 weapons", {Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 2, 4)}, false}, // one is slotted
        {"craft tokens", {Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 3)}, true},
        {"craft tokens over",
         {Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 2), Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 2)},
         false},
        {"restart tickets over", {Stack(ITEM_TYPE::ITEM_TYPE_ETC, "0", 3)}, false},
        {"user exp is not held", {Stack(ITEM_TYPE::ITEM_TYPE_USER_EXP, "0", 99999)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(c.Costs.empty());
        EXPECT_EQ(util::EnoughItems(*_profile, c.Costs), c.Expected);
        EXPECT_EQ(util::EnoughItems(std::span<const Qorvel::ItemForm>(c.Costs)),
                  c.Expected); // through the client state
    }
    EXPECT_TRUE(_log.HasError("Check ItemType ITEM_TYPE_USER_EXP"));
}

// ---- stats

TEST_F(DesignStateTest, LobbyAndRunBaseStatsOfTheRecordedProfile) {
    // Character 1 at level 2: CharacterLevelSetting_1 row 2 (Attack 6, Defence 3, Health 5, Luck 2); owned
    // skins 스킨_1_01 (Attack 1) and 스킨_1_02 (Attack 2, Defence 1, Health 5, Luck 1); EquipmentSetLimitLevelSetting:
    // grade 0 limit 1, grade 1 limit 5 penalty 10, grade 2 limit 10 penalty 20, grade 3 limit 20 penalty 30,
    // grade 1000 limit 1.
    struct Case {
        EquipmentBasicStatusType Type;
        int Expected;
    };
    const Case cases[] = {
        {EquipmentBasicStatusType::Attack, 101}, // W_2 58*80/100 = 46, season 46, skins 1 + 2, level 6
        {EquipmentBasicStatusType::Defence, 80}, // A_1 34*90/100 = 30, season 46, skin 1, level 3
        {EquipmentBasicStatusType::Health, 66},  // B_0 10, season 46, skin 5, level 5
        {EquipmentBasicStatusType::Luck, 90},    // C_3 59*70/100 = 41, season 46, skin 1, level 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToName(c.Type));
        EXPECT_EQ(_profile->GetBasicStatusStat(c.Type), c.Expected);
        EXPECT_EQ(util::GetRunBaseStat(_profile, c.Type), c.Expected);
    }
    // At level 10 the grade 2 weapon reaches its LimitCharacterLevel: 58 + season 46 + skins 1 + 2, and
    // CharacterLevelSetting_1 has no row 10, so no level part.
    _profile->GetCurrentCharacter()->Level = 10;
    EXPECT_EQ(_profile->GetBasicStatusStat(EquipmentBasicStatusType::Attack), 107);
    EXPECT_EQ(util::GetRunBaseStat(_profile, EquipmentBasicStatusType::Attack), 107);
}

TEST_F(DesignStateTest, RunStatAppliesTheChapterRulesOfDesignChapters) {
    // The recorded run is chapter 201 as the server sent its options.
    EXPECT_EQ(_run->ChapterInfo->Id, 201);
    EXPECT_EQ(_run->ChapterOptionInfo, ChapterOptionsOf(201));

    using Opt = Qorvel::ChapterOptionInfoType;
    struct Case {
        const char* Name;
        std::map<Opt, int> Options;
        Define::GameType Game;
        int SeasonExp;
        int Attack, Defence, Health, Luck;
    };
    std::map<Opt, int> decreased = ChapterOptionsOf(101);
    decreased[Opt::DecreasePlayerAttack] = 15; // no design chapter carries the player keys: as a server would send
    decreased[Opt::LimitAttack] = 80;
    decreased[Opt::DecreasePlayerHP] = 50;
    decreased[Opt::LimitLuck] = 95;
    const Case cases[] = {
        // Chapter 103 (싱글): only badge and monster options, so the base stats pass unchanged.
        {"chapter 103", ChapterOptionsOf(103), Define::GameType::Single, 260, 101, 80, 66, 90},
        // Chapter 201 (멀티), season exp 260: MultiPlay_Season_Level row 3 keeps 90%: R = 10% of T.
        {"chapter 201 at 260", ChapterOptionsOf(201), Define::GameType::Multi, 260, 91, 72, 60, 81},
        // Season exp 50: row 1 (Exp 0) keeps 80%: R = 20*T/100 = 20, 16, 13, 18.
        {"chapter 201 at 50", ChapterOptionsOf(201), Define::GameType::Multi, 50, 81, 64, 53, 72},
        // Season exp 1000: row 5 keeps 100%.
        {"chapter 201 at 1000", ChapterOptionsOf(201), Define::GameType::Multi, 1000, 101, 80, 66, 90},
        // Single with decreases: Attack 101 - 15 = 86 capped at 80; Health 66 - 33; Luck 90 under its limit.
        {"decreases single", decreased, Define::GameType::Single, 0, 80, 80, 33, 90},
        // Race at 260: Attack 101 - 15 - 10 = 76 under 80; Health 66 - 33 - 6 = 27.
        {"decreases race", decreased, Define::GameType::Multi, 260, 76, 72, 27, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Qorvel::InGameInfo run = *_run;
        run.ChapterOptionInfo = c.Options;
        run.GameType = c.Game;
        run.SeasonExp = c.SeasonExp;
        EXPECT_EQ(run.GetStatValue(EquipmentBasicStatusType::Attack, _profile), c.Attack);
        EXPECT_EQ(run.GetStatValue(EquipmentBasicStatusType::Defence, _profile), c.Defence);
        EXPECT_EQ(run.GetStatValue(EquipmentBasicStatusType::Health, _profile), c.Health);
        EXPECT_EQ(run.GetStatValue(EquipmentBasicStatusType::Luck, _profile), c.Luck);
        EXPECT_EQ(run.GetStatValue(EquipmentBasicStatusType::ALL, _profile), -1);
    }
    // The stored run reads the stored profile.
    EXPECT_EQ(_run->GetStatValue(EquipmentBasicStatusType::Attack), 91);
}

// ---- stamina

TEST_F(DesignStateTest, StaminaWithTheDesignGlobalData) {
    // GlobalData: 3 cap 999, 4 fill limit 60, 5 one step every 600 s, 6 one point per step.
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    ASSERT_EQ(now.ToUnixSeconds(), _profile->StaminaLastChargeTime.ToUnixSeconds() + 1500);
    EXPECT_EQ(util::GetCurrentStamina(), 12); // recorded 10 + 1500 / 600 * 1 = 2.5, truncated
    EXPECT_EQ(util::GetStaminaTimeTrackerSettingTime(), _profile->StaminaLastChargeTime.AddSeconds(1800)); // step 3

    struct Case {
        std::int64_t Stored;
        double SecondsAgo;
        std::int64_t Expected;
    };
    const Case cases[] = {
        {10, 599, 10},   // under one step
        {10, 600, 11},   // one step
        {0, 36000, 60},  // 60 steps fill exactly to the limit
        {59, 1200, 60},  // two steps, but only one below the limit
        {70, 36000, 70}, // above the fill limit nothing regenerates
        {1200, 0, 999},  // above the cap reads as the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Stored) + " after " + std::to_string(c.SecondsAgo) + " s");
        _profile->Stamina = c.Stored;
        _profile->StaminaLastChargeTime = now.AddSeconds(-c.SecondsAgo);
        EXPECT_EQ(util::GetCurrentStamina(), c.Expected);
    }
    _profile->SetStamina(5000);
    EXPECT_EQ(_profile->Stamina, 999); // GlobalData 3
}

// ---- result bundles

constexpr char ReinforceBundle[] = R"({
    "RewardList": [
        {"itemType": "골드", "itemId": "0", "itemValue": 100},
        {"itemType": "장비", "itemId": "EQ_C_0", "itemValue": 1, "ReinforceValue": 1, "TranscendenceValue": 0,
         "SeqId": 4294967305}
    ],
    "Currency": {"Gold": 1200, "Cash": 100, "PaidCash": 20, "Stamina": 1200,
                 "StaminaLastChargeTime": "2026-12-26T12:00:00"},
    "ItemList": [
        {"Seq": 8589934596, "ItemType": 4, "ItemId": "GEM_3", "Count": 0, "Removed": true, "CreateTime": 1766700300,
         "EquipmentIndex": 0, "SpecialAbilityTime": 0, "Durability": 0},
        {"Seq": 8589934597, "ItemType": 9, "ItemId": "TOKEN_CRAFT", "Count": 5, "Removed": false,
         "CreateTime": 1766700400, "EquipmentIndex": 0, "SpecialAbilityTime": 0, "Durability": 0},
        {"Seq": 8589934599, "ItemType": 9, "ItemId": "TOKEN_EVENT", "Count": 2, "Removed": false,
         "CreateTime": 1766710000, "EquipmentIndex": 0, "SpecialAbilityTime": 0, "Durability": 0},
        {"Seq": 8589934600, "ItemType": 4, "ItemId": "GEM_2", "Count": 0, "Removed": true, "CreateTime": 0,
         "EquipmentIndex": 0, "SpecialAbilityTime": 0, "Durability": 0}
    ],
    "EquipmentList": [
        {"Seq": 4294967302, "EquipmentId": "EQ_W_2", "ReinforceExp": 200, "TranscendenceValue": 0, "Socket": 0,
         "TranscendenceOptionId": 0, "Lock": false, "Atk": 66, "Defence": 0, "HPStat": 0, "Luck": 0,
         "EquipmentCardId": "", "SpecialEffectCount": 0, "IsNew": false, "Removed": false},
        {"Seq": 4294967305, "EquipmentId": "EQ_C_0", "ReinforceExp": 0, "TranscendenceValue": 0, "Socket": 0,
         "TranscendenceOptionId": 0, "Lock": false, "Atk": 0, "Defence": 0, "HPStat": 0, "Luck": 10,
         "EquipmentCardId": "", "SpecialEffectCount": 0, "IsNew": false, "Removed": false}
    ],
    "BattlePass": {"BattlePassId": 1, "Level": 3, "Exp": 320, "IsPaid": false, "FreeRewardedList": [1, 2],
                   "PaidRewardedList": []},
    "UserExp": 650
})";

TEST_F(DesignStateTest, ABundleAppliedToTheRecordedProfile) {
    Qorvel::ItemResult bundle;
    ASSERT_TRUE(engine::ReadJson(ReinforceBundle, bundle).Ok());
    ASSERT_EQ(_profile->GetUserLevel(), 2); // Exp 250: UserLevel row 2 (Exp 300) is the first above it
    util::UpdateReward(bundle);

    EXPECT_TRUE(_data->isLevelUp);
    EXPECT_EQ(_profile->Exp, 650);
    EXPECT_EQ(_profile->GetUserLevel(), 4); // UserLevel row 4 (Exp 1000) is the first above 650: two levels up
    EXPECT_EQ(_profile->Gold, 1200);        // the snapshot, not the display list's 100
    EXPECT_EQ(_profile->Stamina, 999);      // GlobalData 3 caps the snapshot's 1200
    EXPECT_EQ(_profile->StaminaLastChargeTime, *engine::DateTime::Parse("2026-12-26T12:00:00"));
    ASSERT_TRUE(_profile->BattlePass.has_value());
    EXPECT_EQ(_profile->BattlePass->Level, 3);

    EXPECT_EQ(_profile->GetItem(8589934596), nullptr); // the used GEM_3
    EXPECT_EQ(_profile->GetItem(8589934600), nullptr); // a removal of an unknown stack adds no ghost
    EXPECT_EQ(_profile->UserItemList.size(), 6u);      // 6 recorded - 1 + TOKEN_EVENT
    EXPECT_EQ(_profile->GetItemCount(ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 1, 0), 5);
    EXPECT_EQ(_profile->GetItemCount(ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_EVENT", 1, 0), 2);

    ASSERT_EQ(_profile->UserEquipmentList.size(), 9u);
    EXPECT_FALSE(Piece(SpareW4).IsNew);
    EXPECT_TRUE(Piece(4294967305).IsNew);
    EXPECT_EQ(Piece(SpareW4).GetReinforceLevel(), 5); // exp 200: EquipmentSetting_2 row 4 (NeedExp 200)
    EXPECT_EQ(util::SetUserEquipmentInfo(0, "EQ_W_2", 200, 0, 0).Atk, Piece(SpareW4).Atk); // 40 + 5+6+7+8
    EXPECT_EQ(_profile->GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 4, 0), 0);  // only the slotted +4 left
    EXPECT_EQ(_profile->GetItemCount(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_2", 5, 0), 1);

    struct Case {
        const char* Json;
        bool LevelUp;
        int Exp;
    };
    const Case followUps[] = {
        {R"({"Currency": {"Gold": 1200, "StaminaLastChargeTime": "2026-12-26T12:00:00"}})", false, 650}, // no key
        {R"({"Currency": {"Gold": 1200, "StaminaLastChargeTime": "2026-12-26T12:00:00"}, "UserExp": 999})", false,
         999}, // still below UserLevel row 4's 1000
        {R"({"Currency": {"Gold": 1200, "StaminaLastChargeTime": "2026-12-26T12:00:00"}, "UserExp": 1000})", true,
         1000},                                                                               // row 4 reached: level 5
        {R"({"UserExp": 5000, "BattlePass": {"BattlePassId": 1, "Level": 9}})", false, 1000}, // no snapshot
    };
    for (const Case& c : followUps) {
        SCOPED_TRACE(c.Json);
        Qorvel::ItemResult next;
        ASSERT_TRUE(engine::ReadJson(c.Json, next).Ok());
        EXPECT_EQ(util::UpdateReward(*_profile, next), c.LevelUp);
        EXPECT_EQ(_profile->Exp, c.Exp);
    }
    EXPECT_EQ(_profile->BattlePass->Level, 3);
    EXPECT_EQ(_profile->GetUserLevel(), 5);
}

// ---- cards and snacks of the run

TEST_F(DesignStateTest, CardGradesOfDesignCards) {
    const Qorvel::UserCharacter first = *_profile->GetCurrentCharacter(); // character 1, level 2
    const Qorvel::UserCharacter second = (*_profile->CharacterList)[1];   // character 2, level 3
    ASSERT_EQ(second.Id, 2);
    struct Case {
        const char* SkillId;
        const Qorvel::UserCharacter* Character;
        int SettingLevel;
        std::optional<int> Expected;
    };
    const Case cases[] = {
        {"C1_STRIKE", &first, -1, 1},             // Skill CharacterId 1: below 2
        {"C1_SPECIAL", &first, 3, 1},             // the same at any level
        {"C2_STRIKE", &second, -1, 1},            // level 3: below both thresholds of 레벨(5):레벨(10)
        {"C2_STRIKE", &second, 5, 2},             // CharacterDeckList_2: the first threshold reached
        {"C2_STRIKE", &second, 10, 3},            // both reached
        {"C2_SKIN_CARD", &second, 10, 1},         // its row has an empty GradeChangeLevel
        {"INJURY", &second, -1, 1},               // Grade 1000, in no deck list
        {"C2_STRIKE_E", &second, -1, 1},          // the enchanted card's own CharacterDeckList_2 row
        {"C1_RETIRED", &first, -1, std::nullopt}, // no Skill row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.SkillId);
        EXPECT_EQ(util::GetSkillGrade(c.SkillId, *c.Character, c.SettingLevel), c.Expected);
    }

    const std::optional<Qorvel::Skill_UserInfo> card = util::GetUserSkill("C1_SPECIAL", 10, 1);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Cost, 2);        // Skill C1_SPECIAL
    EXPECT_EQ(card->Durability, -1); // its expression has no durability option
    EXPECT_EQ(card->MaxDurability, -1);
}

TEST_F(DesignStateTest, RemovableCardsAndSnacksOfTheRecordedRun) {
    const auto instances = [](const std::vector<const Qorvel::Skill_UserInfo*>& cards) {
        std::vector<int> ids;
        for (const Qorvel::Skill_UserInfo* card : cards) {
            ids.push_back(card->InstanceId);
        }
        return ids;
    };
    struct Case {
        Qorvel::SkillType Type;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {Qorvel::SkillType::None, {1, 2, 3, 4, 5, 6, 7}}, // every card with a Skill row; no EquipmentID, no 제거불가
        {Qorvel::SkillType::Attack, {1, 2, 4, 5}},        // C1_STRIKE x2, C1_SPECIAL, C1_STRIKE_E: 공격
        {Qorvel::SkillType::Defense, {3}},                // C1_GUARD: 방어
        {Qorvel::SkillType::Abnormal, {6}},               // INJURY: 상태이상
        {Qorvel::SkillType::Curse, {7}},                  // CURSE_DOUBT: 저주
        {Qorvel::SkillType::Util, {}},                    // character 1 has no 유틸 card
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToName(c.Type));
        EXPECT_EQ(instances(_data->GetRemoveCardList(c.Type)), c.Expected);
    }

    const auto indices = [](const std::vector<const Qorvel::UserInstanceBuffInfo*>& snacks) {
        std::vector<int> ids;
        for (const Qorvel::UserInstanceBuffInfo* snack : snacks) {
            ids.push_back(snack->index);
        }
        return ids;
    };
    // InstanceBuff: snack_season_1 is 시즌; snack_bad_1 디버프; snack_power_1 the only row of type 32;
    // snack_heal_2 (grade 1) the highest of type 3.
    EXPECT_EQ(indices(_data->GetRemovableInstanceBuffList()), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(indices(_data->GetChangableInstanceBuffList()), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(indices(_data->GetUpgradableInstanceBuffList()), (std::vector<int>{1}));
    EXPECT_EQ(_run->GetInstanceBuffValue(Qorvel::InstanceBuffType::INSTANCE_BUFF_BATTLE_WIN_HEAL), 13); // 5 + 8
    EXPECT_EQ(_run->GetInstanceBuffValue(Qorvel::InstanceBuffType::INSTANCE_BUFF_STRENGTH_INCREASE), 1);
}

} // namespace
