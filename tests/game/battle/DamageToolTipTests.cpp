// The aimed-card number: the bubble text of the held card against the target under the pointer, by the first
// effect rule that matches the card, the total the kill check reads, and the question mark.

#include "game/battle/views/PlayerInfo.h"

#include "data/tables/TableBuff.h"
#include "game/battle/Battle2.h"
#include "game/battle/Battle2TestAccess.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/cards/CardTestWorld.h"
#include "game/cards/SkillCardInfo.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <string>

namespace {

using Qorvel::BuffId;
using Qorvel::IntentionType;

// What a case may change before the card is aimed.
struct Aim {
    PlayerInfo* player = nullptr;
    PlayerInfo* target = nullptr; // the monster under the pointer
    Battle2* battle = nullptr;
    engine::SceneObject* root = nullptr;
    // When false, the tool tip is asked with a null target, although the monster still exists in
    // the battle.
    bool withTarget = true;
};

struct ToolTipCase {
    std::string Name;
    std::string SkillType;  // of the held card
    // Several effects are joined with &, and their order matters to the cases that hold more than
    // one.
    std::string Expression; // its effects at grade 1
    std::function<void(Aim&)> Arrange;
    std::string Text;
    int Total = 0;
    bool Question = false;
};

// The turn count doubles as the strength of the buff: Power with 2 raises a counted hit of 5 to 7,
// and Defence with 7 is a shield of 7. A buff already present under the same id is replaced, not
// added to.
void Give(PlayerInfo* view, BuffId id, int turns) {
    Qorvel::BuffInfo buff;
    buff.BuffId = id;
    buff.TurnCount = turns;
    view->_BuffMap.insert_or_assign(id, buff);
}

// Intentions the target shows; they live as long as the test binary, as table rows would.
const Qorvel::IntentionData* Intention(IntentionType type) {
    // Built once on first use. Row i carries type i, so a type's own value is its index, which
    // holds for the values 0 to 5. The array is static, so the pointers handed out stay valid from
    // case to case.
    static std::array<Qorvel::IntentionData, 6> rows = [] {
        std::array<Qorvel::IntentionData, 6> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].Type = static_cast<IntentionType>(i);
        }
        return made;
    }();
    return &rows[static_cast<std::size_t>(type)];
}

// Attack 9 for the character (a third of it, 3, is added to plain hits, a tenth, 0, to counted ones); the run
// deck holds two attack cards and a defence card; the player has 40 of 50 hit points, the monster 40 of 50.
class DamageToolTipTest : public testing::TestWithParam<ToolTipCase> {
protected:
    // The order matters: the table files are written first, then loaded, and only then can the
    // card's row and detail be looked up. The objects come last and all hang under one root.
    void SetUp() override {
        const ToolTipCase& c = GetParam();
        nlohmann::json skills = nlohmann::json::parse(cardtest::SkillRows);
        // The case's skill type and expression become a skill row of their own, so the effects
        // pass through the real table parsing. The second line of the expression names a chosen
        // enemy as the target.
        skills.push_back({{"Id", "S_AIM"},
                          {"CharacterId", 2},
                          {"Grade", 1},
                          {"Cost", 1},
                          {"skillType", c.SkillType},
                          {"SkillExprGrade_1", "효과: " + c.Expression + "\n대상: 선택적군"}});
        world._folder.Write("Skill.json", skills.dump());
        nlohmann::json deck = nlohmann::json::parse(cardtest::DeckRows);
        deck.push_back({{"CardId", "S_AIM"}, {"GradeChangeLevel", ""}});
        world._folder.Write("CharacterDeckList_2.json", deck.dump());
        // Only the first row, the poison debuff, asks for a question mark; the defence and power
        // rows do not, so giving those buffs leaves the mark alone.
        world._folder.Write("Buff.json", R"([{"Id":"독","Type":"디버프","TurnType":"종료시-1","QuestionMark":1},
            {"Id":"방어","Type":"버프","TurnType":"시작시삭제","QuestionMark":0},
            {"Id":"파워","Type":"버프","TurnType":"영구지속","QuestionMark":0}])");
        ASSERT_NE(world._tables.Load<TableSkill>(), nullptr);
        ASSERT_NE(world._tables.Load<TableCharacterDeckList>(), nullptr);
        ASSERT_NE(world._tables.Load<TableBuff>(), nullptr);

        aim.root = engine::SceneObject::Create("Aim");
        aim.player = engine::SceneObject::Create("Player", aim.root)->AddComponent<PlayerInfo>();
        aim.player->_CurHP = 40;
        aim.player->_MaxHP = 50;
        aim.player->_questionMark = engine::SceneObject::Create("QuestionMark", aim.player->Owner());
        // The mark starts hidden, so finding it active at the end means that the call under test
        // switched it on.
        aim.player->_questionMark->SetActive(false);
        aim.target = engine::SceneObject::Create("Monster", aim.root)->AddComponent<PlayerInfo>();
        aim.target->_index = 1;
        aim.target->_CurHP = 40;
        aim.target->_MaxHP = 50;
        aim.battle = engine::SceneObject::Create("Battle2", aim.root)->AddComponent<Battle2>();
        // Makes sure that the battle reached through Instance is the one built here, not one left
        // from an earlier case.
        ASSERT_EQ(Battle2::Instance(), aim.battle);
        aim.battle->TakeCombatants(aim.player, {engine::Ref<PlayerInfo>(aim.target)});
        hand = engine::SceneObject::Create("Hand", aim.root)->AddComponent<SkillCardScrollView>();
        Battle2TestAccess::SetHand(*aim.battle, hand);

        const Qorvel::SkillData* row = util::GetSkill("S_AIM");
        ASSERT_NE(row, nullptr);
        held = engine::SceneObject::Create("Held", aim.root)->AddComponent<SkillCardInfo>();
        held->_Skillcard = *row;
        held->_userInfo = cardtest::World::Card(7, "S_AIM", 1);
        // The effects are parsed per grade, so the grade asked for here has to be the 1 under
        // which the row was written.
        const Qorvel::Skill_DetailInfo* detail = util::GetDetailSkill("S_AIM", 1);
        ASSERT_NE(detail, nullptr);
        held->_detailInfo = *detail;
        // The tool tip call takes no card as an argument; the card under test reaches it as the
        // selected card of the battle's hand.
        hand->SelectCard = held;
    }
    // Each object was created under the root, so one call removes them all. It runs before the
    // fixture's members go, while the tables in world still exist.
    void TearDown() override { engine::Object::DestroyImmediate(aim.root); }

    cardtest::World world;
    Aim aim;
    SkillCardScrollView* hand = nullptr;
    SkillCardInfo* held = nullptr;
};

TEST_P(DamageToolTipTest, TheFirstMatchingRuleGivesTheTextAndTheTotal) {
    const ToolTipCase& c = GetParam();
    // A null entry in the table becomes an empty function, which must not be called.
    if (c.Arrange) {
        c.Arrange(aim);
    }
    // Starts at a value that no case expects, so a total of 0 proves that the call wrote it.
    int total = -1;
    const std::string text = aim.player->ShowDamageToolTip(total, aim.withTarget ? aim.target : nullptr);
    EXPECT_EQ(text, c.Text);
    EXPECT_EQ(total, c.Total);
    EXPECT_EQ(aim.player->_questionMark->ActiveSelf(), c.Question);
}

// The held card is not added by SetUp, so the hand holds exactly count cards. The bomb multiplies
// by one less: three cards give 5x2, and an empty hand gives 5x0, not a negative count.
void HandOf(Aim& aim, int count) {
    for (int i = 0; i < count; ++i) {
        Battle2TestAccess::AddToHand(*aim.battle,
                                     engine::SceneObject::Create("HandCard", aim.root)->AddComponent<SkillCardInfo>());
    }
}

// Fills both intention slots of the target; without a second argument the second slot is null, so
// a reader of the slots has to cope with that.
void Showing(Aim& aim, IntentionType first, const Qorvel::IntentionData* second = nullptr) {
    aim.target->_intentionArr = {Intention(first), second};
}

// A condition with two outcomes: the part before the bar applies when the target shows an attack,
// the part after it otherwise. With the 3 added to plain hits they read 10 + 3 = 13 and 2 + 3 = 5.
const std::string Intent = "타겟의도(공격)?일반공격(10)|일반공격(2)";

// Plain hits add 3, so 6 reads 9, while counted hits add 0, so 5 three times is 15 in total.
// Contempt doubles its 9 to 18 once the target is at 50% or less, and 25 of 50 is exactly that
// edge. Self destroy takes half of 40 hit points, 20, and adds 3 to make 23.
const ToolTipCase ToolTipCases[] = {
    {"NotAnAttack", "방어", "일반공격(6)", nullptr, "0", 0, false},
    {"PlainHit", "공격", "일반공격(6)&카드드로우(1)", nullptr, "9", 9, false},
    {"CountedHit", "공격", "연속공격(5,3)", nullptr, "5x3", 15, false},
    {"ColouredCountedHit", "공격", "연속공격(5,3)", [](Aim& a) { Give(a.player, BuffId::Power, 2); },
     "<color=#33FF33>7</color>x3", 21, false},
    {"TenHitsAlwaysTen", "공격", "10연격(3,4)", nullptr, "3x10", 30, false},
    {"ContemptOfAHealthyTarget", "공격", "약자멸시(6,50%,100)", nullptr, "9", 9, false},
    {"ContemptAtExactlyTheShare", "공격", "약자멸시(6,50%,100)", [](Aim& a) { a.target->_CurHP = 25; }, "18", 18,
     false},
    {"ContemptWithoutATarget", "공격", "약자멸시(6,50%,100)", [](Aim& a) { a.withTarget = false; }, "9", 9, false},
    {"ShieldBreakerReadsTheShieldUnderThePointer", "공격", "방패부수기(2)",
     [](Aim& a) {
         // The shield alone is not enough: the monster must also be the battle's selected target.
         // The next case leaves that out and reads 0, although the same monster is passed to the
         // call.
         Give(a.target, BuffId::Defence, 7);
         a.battle->SetSelectedTarget(a.target);
     },
     "7", 7, false},
    {"ShieldBreakerWithNothingUnderThePointer", "공격", "방패부수기(2)",
     [](Aim& a) { Give(a.target, BuffId::Defence, 7); }, "0", 0, false},
    {"MoreIsBetterShowsItsSecondNumber", "공격", "다다익선", nullptr, "6", 6, false},
    {"WholeBodyStrikeCountsTheDecksAttackCards", "공격", "혼신의타격(4)", nullptr, "4x2", 8, false},
    {"AttackBombTimesTheOtherHandCards", "공격", "타격폭탄(5)", [](Aim& a) { HandOf(a, 3); }, "5x2", 10, true},
    {"AttackBombWithAnEmptyHand", "공격", "타격폭탄(5)", nullptr, "5x0", 0, true},
    {"SelfDestroyShowsItsSecondNumber", "공격", "동귀어진(50%)", nullptr, "23", 23, false},
    {"IntentionShown", "공격", Intent, [](Aim& a) { Showing(a, IntentionType::Attack); }, "13", 13, false},
    {"CountedAttackCountsAsAttack", "공격", Intent,
     [](Aim& a) { Showing(a, IntentionType::Buff, Intention(IntentionType::AttackCount)); }, "13", 13, false},
    {"IntentionNotShown", "공격", Intent, [](Aim& a) { Showing(a, IntentionType::Defence); }, "5", 5, false},
    {"IntentionWithoutATarget", "공격", Intent, [](Aim& a) { a.withTarget = false; }, "5", 5, false},
    {"CountBeforeShieldBreaker", "공격", "연속공격(5,3)&방패부수기(2)",
     [](Aim& a) {
         // Everything the shield breaker needs is in place, so it would read 7 if it were tried
         // first. The expected 5x3 shows that the counted rule wins.
         Give(a.target, BuffId::Defence, 7);
         a.battle->SetSelectedTarget(a.target);
     },
     "5x3", 15, false},
    {"TargetBuffWithAQuestionMark", "공격", "일반공격(6)", [](Aim& a) { Give(a.target, BuffId::Poison, 1); }, "9", 9,
     true},
    {"QuestionMarkEvenForANonAttack", "방어", "일반공격(6)", [](Aim& a) { Give(a.target, BuffId::Poison, 1); }, "0", 0,
     true},
};

// The row's name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rules, DamageToolTipTest, testing::ValuesIn(ToolTipCases),
                         [](const testing::TestParamInfo<ToolTipCase>& info) { return info.param.Name; });

} // namespace
