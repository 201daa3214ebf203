/*
 * Builds the game state that card text code reads through the global client data, and tears it
 * down again. The constructor writes the JSON rows into a temporary folder, loads the tables, then
 * puts a profile and a run into the ClientGlobalData singleton. Tests reach that shared state
 * through Data(), change it with SetLobby, and use the public string table and log capture to set
 * texts and check messages. Because the singleton outlives a World, the destructor has to empty
 * it, and two Worlds alive at once would overwrite each other's profile and run.
 */
#pragma once
// A small world for the card tests: character 2 (group 2) at level 1 with attack 9 and defence 6, a run
// with 50 maximum and 40 current hit points and a deck of two attack cards and one defence card, the
// skill rows below, and a string table held in a map.

#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInfo.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "ui/FakeStrings.h"

#include "engine/Engine.h"

#include <memory>
#include <string>

namespace cardtest {

// The j delimiter is needed because values such as 옵션: 내구성(3) end in a parenthesis followed by a
// quote, which would close a plain raw string early. Inside the raw string \n stays two
// characters, and the JSON reader turns it into the line break between the 효과, 대상 and 옵션 parts.
// Ids are referred to from DeckRows, the equipment row and the run's deck, so rename them
// together.
inline constexpr const char* SkillRows = R"j([
  {"Id":"S_STRIKE","CharacterId":2,"Grade":1,"Cost":2,"skillType":"공격","BG":"card_slash",
   "SkillExprGrade_1":"효과: 일반공격(6)&카드드로우(1)\n대상: 선택적군"},
  {"Id":"S_STRIKE_E","CharacterId":2,"Grade":1,"Cost":1,"skillType":"공격","BG":"card_slash",
   "SkillExprGrade_1":"효과: 일반공격(8)&카드드로우(1)\n대상: 선택적군"},
  {"Id":"S_GUARD","CharacterId":2,"Grade":1,"Cost":1,"skillType":"방어","BG":"card_missing",
   "SkillExprGrade_1":"효과: 내버프(방어,5)\n대상: 자신","Symbol":"SYM_A;SYM_B"},
  {"Id":"S_DUR","CharacterId":2,"Grade":1,"Cost":2,"skillType":"유틸",
   "SkillExprGrade_1":"효과: 카드드로우(2)\n옵션: 내구성(3)"},
  {"Id":"S_NOUSE","CharacterId":2,"Grade":1,"Cost":2,"skillType":"저주",
   "SkillExprGrade_1":"효과: 카드드로우(1)\n옵션: 사용불가"},
  {"Id":"S_X","CharacterId":2,"Grade":1,"Cost":9999,"skillType":"공격",
   "SkillExprGrade_1":"효과: 에너지공격(3)"},
  {"Id":"S_EQUIP","CharacterId":2,"Grade":1,"EquipmentID":"EQ_1","Cost":1,"skillType":"공격",
   "SkillExprGrade_1":"효과: 일반공격(3)","SkillExprGrade_2":"효과: 일반공격(30)"},
  {"Id":"S_T1","CharacterId":0,"Grade":2,"Cost":1,"skillType":"공격","SkillExprGrade_1":"효과: 일반공격(10)",
   "SkillExprGrade_2":"효과: 일반공격(11)"},
  {"Id":"S_T2","CharacterId":0,"Grade":3,"Cost":1,"skillType":"공격","SkillExprGrade_1":"효과: 일반공격(10)",
   "SkillExprGrade_2":"효과: 일반공격(11)","SkillExprGrade_3":"효과: 일반공격(12)"},
  {"Id":"S_LOST","CharacterId":2,"Grade":1,"Cost":1,"skillType":"공격","SkillExprGrade_1":"효과: 일반공격(7)"}
])j";

// S_LOST is missing from the deck list on purpose.
inline constexpr const char* DeckRows = R"j([
  {"CardId":"S_STRIKE","GradeChangeLevel":""},{"CardId":"S_STRIKE_E","GradeChangeLevel":""},
  {"CardId":"S_GUARD","GradeChangeLevel":""},{"CardId":"S_DUR","GradeChangeLevel":""},
  {"CardId":"S_NOUSE","GradeChangeLevel":""},{"CardId":"S_X","GradeChangeLevel":""}
])j";

// Tests work out expected numbers from these values by hand, so changing a stat, a hit point total
// or the deck changes results in the tests that use it.
class World {
public:
    World() {
        // All rows are written before the first Load call, since the table fixture works on this
        // folder.
        _folder.Write("Skill.json", SkillRows);
        _folder.Write("CharacterData.json", R"([{"Id":2,"Group":2,"UnlockCondition":"-1","NameKey":"캐릭터이름_1"}])");
        _folder.Write("CharacterDeckList_2.json", DeckRows);
        _folder.Write("CharacterLevelSetting_2.json",
                      R"([{"Level":1,"Hp":50,"Attack":9,"Defence":6,"Health":4,"Luck":2}])");
        _folder.Write("Symbol.json", R"([{"Id":"SYM_A","Name":"심볼_A","Desc":"심볼설명_A"},
                                         {"Id":"SYM_B","Name":"심볼_B","Desc":"심볼설명_B"}])");
        _folder.Write("Equipment.json", R"j([{"Id":"EQ_1","Sprite":"eq_sword","SkillCardId":"S_EQUIP",
            "Transcendence_1":"카드:S_T1","Transcendence_2":"스탯:공격력(2)","Transcendence_3":"카드:S_T2"}])j");
        _tables.Load<TableSkill>();
        _tables.Load<TableCharacterData>();
        _tables.Load<TableCharacterDeckList>();
        _tables.Load<TableCharacterLevelSetting>();
        _tables.Load<TableSymbol>();
        _tables.Load<TableEquipment>();

        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 2;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 2, ""}};
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->Character = {1, 2, ""};
        run->MaxHP = 50;
        // Current and maximum hit points differ so that a test can tell which one a term uses:
        // half of the maximum is 25, half of the current is 20.
        run->CurHP = 40;
        run->UserDeckList = {Card(1, "S_STRIKE"), Card(2, "S_STRIKE_E"), Card(3, "S_GUARD")};
        Data()->UserInfo = profile;
        Data()->InGameInfo = run;
        // Drops whatever table loading logged, so a test that expects an empty log sees only its
        // own lines.
        log.Clear();
    }
    ~World() {
        Data()->UserInfo.reset();
        Data()->InGameInfo.reset();
    }

    // The cost is the card's own and is not read from the skill row: S_STRIKE has cost 2 in its
    // row but 1 in the run's deck.
    static Qorvel::Skill_UserInfo Card(int instanceId, std::string skillId, int cost = 1) {
        Qorvel::Skill_UserInfo card;
        card.InstanceId = instanceId;
        card.SkillId = std::move(skillId);
        card.Cost = cost;
        return card;
    }

    static ClientGlobalData* Data() { return ClientGlobalData::Instance(); }
    // Entering the lobby also drops the run. Passing false afterwards changes the state back but
    // does not bring the run back.
    void SetLobby(bool lobby) {
        Data()->UserInfo->State = lobby ? Define::UserState::IsLobby : Define::UserState::None;
        if (lobby) {
            Data()->InGameInfo.reset();
        }
    }

    engine::Engine eng;
    // Must stay above _tables, whose initialiser calls _folder.Path(); members are constructed in
    // declaration order.
    testsupport::TempTableFolder _folder;
    testsupport::TableFixture _tables{_folder.Path()};
    uitest::FakeStrings strings;
    testsupport::LogCapture log;
};

} // namespace cardtest
