// The damage previews: one case per rule with its numbers (monster hits on the player, player attacks with and
// without a target), the snack look-ups, and the total of the aimed-card bubble.

#include "game/battle/views/DamagePreview.h"

#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSpecies.h"
#include "game/battle/Battle2.h"
#include "game/battle/Battle2TestAccess.h"
#include "game/battle/views/PlayerInfo.h"
#include "state/ClientGlobalData.h"

#include "state/records/InGameInfo.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Qorvel::BuffId;
using Qorvel::StageType;

// Value is text that the look-ups have to parse, so some rows are awkward on purpose: one is no
// number, and one season row lacks the second part after the comma. Two rows share type 2, which
// lets a good and an unreadable value meet in one sum.
constexpr const char* Snacks = R"j([
  {"Id":"elite_flat_up","InstanceBuffType":19,"BuffType":"버프","Value":"4"},
  {"Id":"elite_flat_down","InstanceBuffType":20,"BuffType":"버프","Value":"1"},
  {"Id":"elite_rate_up","InstanceBuffType":13,"BuffType":"버프","Value":"50"},
  {"Id":"normal_flat_up","InstanceBuffType":17,"BuffType":"버프","Value":"100"},
  {"Id":"enemy_up","InstanceBuffType":2,"BuffType":"디버프","Value":"50"},
  {"Id":"enemy_up_text","InstanceBuffType":2,"BuffType":"디버프","Value":"many"},
  {"Id":"season_up","InstanceBuffType":1008,"BuffType":"시즌","Value":"3,1.5"},
  {"Id":"season_half","InstanceBuffType":1008,"BuffType":"시즌","Value":"3"},
  {"Id":"first_use","InstanceBuffType":34,"BuffType":"버프","Value":"5"},
  {"Id":"twice_abnormal","InstanceBuffType":30,"BuffType":"버프","Value":"20,1"},
  {"Id":"defence_twice","InstanceBuffType":72,"BuffType":"버프","Value":"100"}
])j";

class DamagePreviewTest : public testing::Test {
protected:
    void SetUp() override {
        // The files must be written before the Load calls below, which read them from this folder.
        _folder.Write("InstanceBuff.json", Snacks);
        _folder.Write("Monster.json", R"([{"Id":"slime","Type":"일반","Species":"점액","Sprite":"Lv01/m_slime"}])");
        _folder.Write("Species.json", R"([{"Id":"1","Type":"점액","NameString":"종족_점액"}])");
        // The two cards differ only in Type, so a different result between them can only come from
        // a rule about the card's type.
        _folder.Write("Skill.json", R"j([{"Id":"S_ONE","Type":1,"Cost":1,"skillType":"공격",
            "SkillExprGrade_1":"효과: 일반공격(6)"},{"Id":"S_TWO","Type":2,"Cost":1,"skillType":"공격",
            "SkillExprGrade_1":"효과: 일반공격(6)"}])j");
        _tables.Load<TableInstanceBuff>();
        _tables.Load<TableMonster>();
        _tables.Load<TableSpecies>();
        _tables.Load<TableSkill>();
        player = engine::SceneObject::Create("Player")->AddComponent<PlayerInfo>();
        monster = engine::SceneObject::Create("Monster")->AddComponent<PlayerInfo>();
        monster->_index = 1;
        // This id leads through the monster row to the species 점액, which the species option case
        // matches against.
        monster->_monsterId = "slime";
        battle = engine::SceneObject::Create("Battle2")->AddComponent<Battle2>();
        // The preview calls receive no battle, yet their results depend on its stage and options.
        // If another instance were current, the values the cases set here would have no effect.
        ASSERT_EQ(Battle2::Instance(), battle);
        battle->TakeCombatants(player, {});
        Battle2TestAccess::SetStageType(*battle, StageType::EnemyNormal);
        // The chapter option case writes through this pointer, so a fresh record has to exist for
        // each test.
        ClientGlobalData::Instance()->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    }
    void TearDown() override {
        log.CountErrors("S_NONE"); // the card without a row is reported by the table
        // The record hangs on a global, so it is released here to keep a chapter option from
        // reaching the next test.
        ClientGlobalData::Instance()->InGameInfo.reset();
        // The casts give the list one element type, as the three pointers differ. The objects are
        // destroyed at once because the engine member is still alive during TearDown and goes only
        // afterwards.
        for (engine::Component* c : {static_cast<engine::Component*>(player), static_cast<engine::Component*>(monster),
                                     static_cast<engine::Component*>(battle)}) {
            engine::Object::DestroyImmediate(c->Owner());
        }
    }

    // Declaration order matters: the table fixture is built from the folder's path, so the folder
    // must come before it, and members are destroyed in reverse.
    engine::Engine _engine;
    testsupport::TempTableFolder _folder;
    testsupport::TableFixture _tables{_folder.Path()};
    testsupport::LogCapture log;
    PlayerInfo* player = nullptr;
    PlayerInfo* monster = nullptr;
    Battle2* battle = nullptr;
};

// Most rules need only the presence or the turn number; extra fills AdditionalValue for those that
// carry a second number, such as the value shown for a crouching target.
void Give(PlayerInfo* view, BuffId id, int turns, std::string extra = "") {
    Qorvel::BuffInfo buff;
    buff.BuffId = id;
    buff.TurnCount = turns;
    buff.AdditionalValue = std::move(extra);
    view->_BuffMap.insert_or_assign(id, buff);
}

// Appends without looking for the id, so a test can hold the same snack twice with different
// counts, and the list keeps the order of the calls.
void Snack(PlayerInfo* view, const std::string& id, int count = 1) {
    Qorvel::UserInstanceBuffInfo snack;
    snack.InstanceBuffId = id;
    snack.Count = count;
    view->_userInstanceBuffList.push_back(snack);
}

// ---- the monster preview: a monster (monster) hitting the player (player)

struct EnemyCase {
    // Origin is the hit before any rule. Arrange is called without a null check, so a case without
    // modifiers still needs an empty lambda.
    const char* Name;
    int Origin;
    std::function<void(PlayerInfo* player, PlayerInfo* monster, Battle2* battle)> Arrange;
    int Expected;
};

class EnemyPreview : public DamagePreviewTest, public testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyPreview, GivesTheRulesNumber) {
    const EnemyCase& c = GetParam();
    c.Arrange(player, monster, battle);
    EXPECT_EQ(DamagePreview::GetEnemyDamage(c.Origin, monster, player), c.Expected);
    // The view takes the hit as text and is not told the target, so this covers its own parsing
    // and its way of finding the player as well.
    EXPECT_EQ(monster->CalcDamage(std::to_string(c.Origin)), c.Expected) << "the same through the view";
}

// Exhaustion takes a quarter: for 7 that is 1.75, cut to 1, which leaves 6 and not the 5 that
// cutting the final 5.25 would give. A halved 7 shows 3. Boxing with 0 turns is present but does
// not count, and a result below zero is raised to 0.
const EnemyCase EnemyCases[] = {
    {"NoModifiers", 10, [](PlayerInfo*, PlayerInfo*, Battle2*) {}, 10},
    {"WeakPlayerAngryMonster", 10,
     [](PlayerInfo* p, PlayerInfo* m, Battle2*) {
         // The monster's anger lifts 10 to 15 first, and the player's weakness then adds two
         // fifths of that, 6, for 21.
         Give(p, BuffId::Weak, 2);
         Give(m, BuffId::Anger, 1);
     },
     21},
    {"ExhaustedMonsterTruncatesTowardZero", 7,
     [](PlayerInfo*, PlayerInfo* m, Battle2*) { Give(m, BuffId::Exhaust, 1); }, 6},
    {"BoxingPlayerHalves", 7, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::Boxing, 1); }, 3},
    {"PresentButInactiveBuffCountsNot", 7, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::Boxing, 0); }, 7},
    {"BelowZeroShowsZero", 5, [](PlayerInfo*, PlayerInfo* m, Battle2*) { Give(m, BuffId::Power, -20); }, 0},
    {"PowerAfterPercentBeforeTarget", 10,
     [](PlayerInfo* p, PlayerInfo* m, Battle2*) {
         // The result tells the order apart. Power before anger would give 13, 19 and then 26;
         // power after weakness would give 15, 21 and then 24.
         Give(m, BuffId::Anger, 1); // 15
         Give(m, BuffId::Power, 3); // 18
         Give(p, BuffId::Weak, 1);  // 18 + 7
     },
     25},
    {"EliteStageUsesElitePairs", 10,
     [](PlayerInfo* p, PlayerInfo*, Battle2* b) {
         // The flat pair comes first, 10 + 4 - 1 = 13, and half of 13, cut to 6, makes 19. The
         // normal-stage snack of 100 is held too and must not count on an elite stage.
         Battle2TestAccess::SetStageType(*b, StageType::EnemyElite);
         Snack(p, "elite_flat_up");
         Snack(p, "elite_flat_down");
         Snack(p, "elite_rate_up");
         Snack(p, "normal_flat_up");
     },
     19},
    {"EventStageUsesNone", 10,
     [](PlayerInfo* p, PlayerInfo*, Battle2* b) {
         // An event stage is neither normal nor elite, so the snacks of both kinds are held and
         // neither applies.
         Battle2TestAccess::SetStageType(*b, StageType::Event);
         Snack(p, "elite_flat_up");
         Snack(p, "normal_flat_up");
     },
     10},
    {"ShelterStageUsesNone", 10,
     [](PlayerInfo* p, PlayerInfo*, Battle2* b) {
         Battle2TestAccess::SetStageType(*b, StageType::Shelter);
         Snack(p, "elite_rate_up");
     },
     10},
    {"EnemySnackAndTextValueAddsNothing", 10,
     [](PlayerInfo* p, PlayerInfo*, Battle2*) {
         // The readable 50 lifts 10 to 15; the row whose value is the word many counts as 0 and
         // does not spoil the sum.
         Snack(p, "enemy_up");
         Snack(p, "enemy_up_text");
     },
     15},
    {"SeasonSnackSecondPart", 10, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Snack(p, "season_up"); }, 15},
    {"SeasonSnackWithoutSecondPartAddsNothing", 10,
     [](PlayerInfo* p, PlayerInfo*, Battle2*) { Snack(p, "season_half"); }, 10},
    {"SnackWithoutRowAddsNothing", 10, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Snack(p, "no_such_snack"); }, 10},
    {"ChapterOptionRaisesFirst", 10,
     [](PlayerInfo*, PlayerInfo*, Battle2*) {
         // The option is a percentage: 20 lifts 10 to 12.
         ClientGlobalData::Instance()
             ->InGameInfo->ChapterOptionInfo[Qorvel::ChapterOptionInfoType::IncreaseMonsterAttack] = 20;
     },
     12},
    {"SpeciesOptionLowers", 10,
     [](PlayerInfo*, PlayerInfo*, Battle2* b) {
         // Must be a reference, since a copy would take the entries and leave the battle's options
         // empty. Only the monster's own species applies, so 10 is halved to 5; if the second
         // entry counted too, the hit would fall further.
         auto& species = Battle2TestAccess::Options(*b)[Qorvel::EquipmentOptionType::EOT_ATTACK_DECREASE_SPECIES];
         species.insert_or_assign("점액", 50);
         species.insert_or_assign("야수", 50);
     },
     5},
};

// The test framework builds the test's name from this, so a case's Name must be unique within its
// table and consist of letters, digits or underscores.
std::string EnemyName(const testing::TestParamInfo<EnemyCase>& info) {
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Rules, EnemyPreview, testing::ValuesIn(EnemyCases), EnemyName);

// ---- the player preview: the player (player) attacking, with or without the monster as target

struct PlayerCase {
    const char* Name;
    int Origin;
    // False passes a null target, which the preview has to accept for a card that is shown without
    // being aimed.
    bool WithTarget;
    std::function<void(PlayerInfo* player, PlayerInfo* monster, Battle2* battle)> Arrange;
    int Expected;
    // Last and defaulted to the type 2 card, so only the cases about the card's row have to name
    // one.
    const char* Card = "S_TWO";
};

class PlayerPreview : public DamagePreviewTest, public testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerPreview, GivesTheRulesNumber) {
    const PlayerCase& c = GetParam();
    c.Arrange(player, monster, battle);
    // The effect carries the same number as text, the way a parsed skill expression would, so both
    // inputs agree on the origin.
    const Qorvel::SkillEffect effect{Qorvel::EffectType::NormalAttack, {std::to_string(c.Origin)}};
    EXPECT_EQ(DamagePreview::GetPlayerDamage(c.Origin, 0, 0, effect, player, c.WithTarget ? monster : nullptr, c.Card),
              c.Expected);
}

// Crouch with a count of 10 replaces a hit only when it is above 10: 12 shows the extra value 1,
// exactly 10 stays. Black wing doubles with 0 turns, so its presence is enough, unlike boxing in
// the monster cases. Gladius adds its 50 percent to the type 1 card, 10 to 15, and nothing to the
// type 2 card or to one without a row.
const PlayerCase PlayerCases[] = {
    {"NegativePowerOnFive", 5, false, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::Power, -2); }, 3},
    {"CrouchAboveItsCountShowsItsValue", 12, true,
     [](PlayerInfo*, PlayerInfo* m, Battle2*) { Give(m, BuffId::Crouch, 10, "1"); }, 1},
    {"CrouchAtItsCountKeepsTheHit", 10, true,
     [](PlayerInfo*, PlayerInfo* m, Battle2*) { Give(m, BuffId::Crouch, 10, "1"); }, 10},
    {"WeakTargetWithFocus", 10, true,
     [](PlayerInfo* p, PlayerInfo* m, Battle2*) {
         // Both modifiers together lift 10 to 15, one from the target and one from the attacker.
         Give(m, BuffId::Weak, 1);
         Give(p, BuffId::Focus, 10);
     },
     15},
    {"AngryTargetLowers", 10, true, [](PlayerInfo*, PlayerInfo* m, Battle2*) { Give(m, BuffId::Anger, 1); }, 8},
    {"BlackWingDoubles", 7, false, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::BlackWing, 0); }, 14},
    {"GladiusOnlyOnTypeOneCards", 10, false, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::Gladius, 50); },
     10},
    {"GladiusOnATypeOneCard", 10, false, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::Gladius, 50); }, 15,
     "S_ONE"},
    {"OneAccumulatorPerStep", 20, false,
     [](PlayerInfo* p, PlayerInfo*, Battle2*) {
         Give(p, BuffId::Exhaust, 1);      // -25
         Give(p, BuffId::BloodyBless, 30); // +30: 20 + 5 % = 21, not 15 + 30 % = 19
     },
     21},
    {"FirstUseSnackOnlyUnused", 4, false,
     [](PlayerInfo* p, PlayerInfo*, Battle2*) {
         // Two entries of one snack with different counts: exactly one of them adds its 5, since
         // both together would give 14.
         Snack(p, "first_use", 0);
         Snack(p, "first_use", 1);
     },
     9},
    {"ShortSwordOnAWeakenedTarget", 10, true,
     [](PlayerInfo* p, PlayerInfo* m, Battle2*) {
         Give(p, BuffId::ShortSword, 20);
         // The weakening buff has 0 turns and still counts, so the sword's 20 percent applies and
         // 10 becomes 12.
         Give(m, BuffId::Corrosion, 0);
     },
     12},
    {"DefenceSnackAgainstAShield", 10, true,
     [](PlayerInfo* p, PlayerInfo* m, Battle2*) {
         // The snack's 100 percent is tied to the target holding defence; with it, 10 becomes 20.
         Give(m, BuffId::Defence, 5);
         Snack(p, "defence_twice");
     },
     20},
    {"StageOptionByDescription", 10, true,
     [](PlayerInfo*, PlayerInfo*, Battle2* b) {
         // The options are keyed by the stage's description text. SetUp chose a normal fight, so
         // only 일반전투 matches and adds 30 percent; counting the unknown name as well would give 16.
         auto& stages = Battle2TestAccess::Options(*b)[Qorvel::EquipmentOptionType::EOT_ATTACK_INCREASE_STAGE_TYPE];
         stages.insert_or_assign("일반전투", 30);
         stages.insert_or_assign("없는전투", 30);
     },
     13},
    {"MissingCardRowIsNoTypeOne", 10, false, [](PlayerInfo* p, PlayerInfo*, Battle2*) { Give(p, BuffId::Gladius, 50); },
     10, "S_NONE"},
};

std::string PlayerName(const testing::TestParamInfo<PlayerCase>& info) {
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Rules, PlayerPreview, testing::ValuesIn(PlayerCases), PlayerName);

// ---- snack look-ups and the bubble total

TEST_F(DamagePreviewTest, SnackLookUpsSumInListOrderAndFindTheFirst) {
    // An empty snack list is a normal state: the sum is 0 and the search gives null.
    EXPECT_EQ(player->GetInstanceBuffValue(2), 0) << "no snacks";
    EXPECT_EQ(player->GetInstanceBuff(2), nullptr);
    // The unreadable row goes first on purpose: it adds 0 to the sum of 50 and 50, yet it is the
    // one the search has to return.
    Snack(player, "enemy_up_text");
    Snack(player, "enemy_up");
    Snack(player, "enemy_up");
    EXPECT_EQ(player->GetInstanceBuffValue(2), 100);
    // Asserted before the address comparison so that a failed search is reported as such.
    ASSERT_NE(player->GetInstanceBuff(2), nullptr);
    // Compares addresses, so the result must point into the view's own list and not at a copy.
    // Such a pointer may dangle once another snack is appended.
    EXPECT_EQ(player->GetInstanceBuff(2), &player->_userInstanceBuffList[0]);
}

struct TotalCase {
    const char* Name;
    const char* Text;
    int Total;
};

// Needs no fixture with an engine or tables, because ToolTipTotal is a static function that works
// on the text alone.
class BubbleTotal : public testing::TestWithParam<TotalCase> {};

TEST_P(BubbleTotal, ReadsTheNumberOrTheProduct) {
    EXPECT_EQ(PlayerInfo::ToolTipTotal(GetParam().Text), GetParam().Total);
}

// The text may be a bare number, a hit and a count joined by x, or either with a colour tag around
// the hit. The digits inside the tag must not be read: the coloured 12 times 3 gives 36. Text
// without a number gives 0.
const TotalCase TotalCases[] = {
    {"Plain", "12", 12},
    {"Product", "5x3", 15},
    {"ColouredTimesThree", "<color=#33FF33>12</color>x3", 36},
    {"ColouredAlone", "<color=#FF3333>4</color>", 4},
    {"NotANumber", "?", 0},
};

std::string TotalName(const testing::TestParamInfo<TotalCase>& info) {
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Texts, BubbleTotal, testing::ValuesIn(TotalCases), TotalName);

} // namespace
