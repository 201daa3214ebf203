/*
 * Supplies table rows as JSON literals and the helpers that turn them into loaded tables.
 * Constructing ProfileTables writes each literal to a file in its own folder and then loads the
 * table classes through the registry, after which rules can look up rows by the ids used here.
 * Piece and Stack build the player's side, and their ids must match an id in these rows wherever a
 * rule needs the row.
 */
#pragma once
// Small master data for the profile and equipment tests, written into a temporary folder and loaded class by
// class, and a profile that owns a few pieces of it.

#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentOption.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableGlobalData.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "data/tables/TableUpgradeMaterialInfo.h"
#include "data/tables/TableUserLevel.h"
#include "state/records/UserInfo.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace profiletest {

// Equipment of every type; grade 1 is limited below character level 10 with a penalty of 30 percent.
// Reinforce group 1: levels 1, 2, 3 passing on at 100, 300 and 600 experience.
inline constexpr const char* EquipmentRows = R"j([
 {"Id":"W1","Grade":"1","ReinforceSettingNumber":1,"TranscendenceSettingNumber":1,"Type":"무기","DefaultStat":7,"Socket":3,
  "Transcendence_1":"스탯:공격력(5)","Transcendence_2":"카드:CARD_A","Transcendence_3":"스탯:운(2)\n카드:CARD_B",
  "Transcendence_4":"스탯:올스탯(1)","Transcendence_5":"스탯:체력(9)"},
 {"Id":"W2","Grade":"1","ReinforceSettingNumber":1,"TranscendenceSettingNumber":1,"Type":"무기","DefaultStat":4,"Socket":0,
  "Transcendence_1":"스탯:방어력(3)","Transcendence_2":"스탯:방어력(3)"},
 {"Id":"A1","Grade":"0","ReinforceSettingNumber":1,"TranscendenceSettingNumber":1,"Type":"방어구","DefaultStat":20,"Socket":2},
 {"Id":"B1","Grade":"0","ReinforceSettingNumber":1,"TranscendenceSettingNumber":1,"Type":"보조장비","DefaultStat":30,"Socket":1},
 {"Id":"L1","Grade":"0","ReinforceSettingNumber":9,"TranscendenceSettingNumber":9,"Type":"액세서리","DefaultStat":40,"Socket":1},
 {"Id":"S1","Grade":"1000","ReinforceSettingNumber":1,"TranscendenceSettingNumber":1,"Type":"시즌","DefaultStat":3,"Socket":1,"Season":1}
])j";

// Inside a raw literal \n stays a backslash and an n, which the JSON parser turns into the line
// break that separates two costs: level 2 asks for 200 gold and 3 T1 tokens. The last level has -1
// where the others list materials.
inline constexpr const char* ReinforceRows = R"j([
 {"EnchantLevel":1,"AtkStat":2,"DefStat":3,"HpStat":4,"LckStat":1,"NeedExp":100,"Materials":"타입:골드,아이디:0,수량:100"},
 {"EnchantLevel":2,"AtkStat":5,"DefStat":6,"HpStat":7,"LckStat":10,"NeedExp":300,"Materials":"타입:골드,아이디:0,수량:200\n타입:토큰,아이디:T1,수량:3"},
 {"EnchantLevel":3,"AtkStat":50,"DefStat":60,"HpStat":70,"LckStat":100,"NeedExp":600,"Materials":"-1"}
])j";

inline constexpr const char* TranscendenceRows = R"j([
 {"TranscendenceLevel":1,"BasicPercent":100,"Materials":"타입:골드,아이디:0,수량:1000"},
 {"TranscendenceLevel":2,"BasicPercent":50,"Materials":"타입:토큰,아이디:T1,수량:5"},
 {"TranscendenceLevel":3,"BasicPercent":30,"Materials":"-1"}
])j";

// Grade 0 carries neither a limit nor a penalty. Grade 1000, used by S1, has no row at all.
inline constexpr const char* LimitRows = R"j([
 {"Id":1,"Grade":1,"LimitCharacterLevel":10,"StatPenalty":30},
 {"Id":2,"Grade":0,"LimitCharacterLevel":0,"StatPenalty":0}
])j";

// Gem G1 has only an ordinary ability; G2 also a special one.
inline constexpr const char* GemRows = R"j([
 {"Id":"G1","Grade":"1","OriginAbility":101,"SpecialAbility":0},
 {"Id":"G2","Grade":"2","OriginAbility":101,"SpecialAbility":102}
])j";

inline constexpr const char* OptionRows = R"j([
 {"Id":101,"DefaultValue":5,"IncreaseValue":1},
 {"Id":102,"DefaultValue":20,"IncreaseValue":0},
 {"Id":201,"DefaultValue":3,"IncreaseValue":2}
])j";

// Each operation has a cost of its own: 50 gold to set a gem, 10 cash to release it, 2 T1 tokens
// to add a socket.
inline constexpr const char* UpgradeMaterialRows = R"j([
 {"Id":1,"GemSettingMaterial":"타입:골드,아이디:0,수량:50","GemReleaseMaterial":"타입:캐시,아이디:0,수량:10",
  "SocketAddMaterial":"타입:토큰,아이디:T1,수량:2","DisassembleMaterial":"-1"}
])j";

// The tables of a profile test, loaded into the registry for the length of the test.
class ProfileTables {
public:
    // All files are written before the first Load, so that each table finds its rows in the
    // folder.
    ProfileTables() {
        _folder.Write("Equipment.json", EquipmentRows);
        // Only group 1 is written for reinforcement and transcendence, so L1, which names group 9
        // for both, finds no level rows.
        _folder.Write("EquipmentSetting_1.json", ReinforceRows);
        _folder.Write("TranscendenceLevelSetting_1.json", TranscendenceRows);
        _folder.Write("EquipmentSetLimitLevelSetting.json", LimitRows);
        _folder.Write("EquipmentGem.json", GemRows);
        _folder.Write("EquipmentOption.json", OptionRows);
        _folder.Write("UpgradeMaterialInfo.json", UpgradeMaterialRows);
        _folder.Write("CharacterData.json", R"j([{"Id":1,"Group":7},{"Id":2,"Group":8}])j");
        // The suffix 7 is the Group of character 1 in CharacterData; character 2 is in group 8,
        // for which no file is written. Level 10 is also the limit of grade 1, so a character
        // below it, at level 5, and one exactly at it can be tried.
        _folder.Write("CharacterLevelSetting_7.json", R"j([
            {"Level":5,"Attack":11,"Defence":12,"Health":13,"Luck":14},
            {"Level":10,"Attack":21,"Defence":22,"Health":23,"Luck":24}])j");
        _folder.Write("CharacterSkin_1.json", R"j([
            {"Id":"SKIN_A","CharacterId":1,"Attack":1,"Defence":2,"Health":3,"Luck":4},
            {"Id":"SKIN_B","CharacterId":1,"Attack":100,"Defence":100,"Health":100,"Luck":100}])j");
        _folder.Write("GlobalData.json", R"j([{"Id":3,"Value":120},{"Id":5,"Value":300}])j");
        _folder.Write("UserLevel.json", R"j([{"Level":1,"Exp":100},{"Level":2,"Exp":300},{"Level":3,"Exp":600}])j");
        Load<TableEquipment>();
        Load<TableEquipmentReinforceLvSet>();
        Load<TableTranscendenceLevelSetting>();
        Load<TableEquipmentSetLimitLevelSetting>();
        Load<TableEquipmentGem>();
        Load<TableEquipmentOption>();
        Load<TableUpgradeMaterialInfo>();
        Load<TableCharacterData>();
        Load<TableCharacterLevelSetting>();
        Load<TableCharacterSkinData>();
        Load<TableGlobalData>();
        Load<TableUserLevel>();
    }

    // The table must be loaded, which the constructor sees to. The caller does not own the row and
    // should not hold it beyond this object.
    const Qorvel::UpgradeMaterialInfoData* Materials() const {
        return Table::Get<TableUpgradeMaterialInfo>()->GetUpgradeMaterialInfo();
    }

private:
    // The result of Find is dereferenced, so T must be a registered table. A failed load fails the
    // test but lets the remaining tables load.
    template <class T> static void Load() {
        const IBaseTable* table = Table::Load(*TableRegistry::Find<T>());
        EXPECT_NE(table, nullptr) << "table not loaded";
    }

    // The folder must be declared before the fixture, whose initializer takes its path; members
    // are built in this order and destroyed in reverse.
    testsupport::TempTableFolder _folder;
    testsupport::TableFixture _tables{_folder.Path()};
};

// reinforceExp is experience, not a level: 0 counts as level 1, and the thresholds are the NeedExp
// values in ReinforceRows.
inline Qorvel::UserEquipment Piece(std::int64_t seq, std::string id, int reinforceExp = 0, int transcendence = 0) {
    Qorvel::UserEquipment piece;
    piece.Seq = seq;
    piece.EquipmentId = std::move(id);
    piece.ReinforceExp = reinforceExp;
    piece.TranscendenceValue = transcendence;
    return piece;
}

// equipmentIndex is the Seq of the piece a gem is mounted on; 0 leaves the stack unmounted and
// spendable.
inline Qorvel::UserItem Stack(std::int64_t seq, Define::ITEM_TYPE type, std::string id, std::int64_t count,
                              std::int64_t equipmentIndex = 0) {
    Qorvel::UserItem item;
    item.Seq = seq;
    item.ItemType = type;
    item.ItemId = std::move(id);
    item.Count = count;
    item.EquipmentIndex = equipmentIndex;
    return item;
}

} // namespace profiletest
