/*
 * Checks the parser that turns an event button cell into its actions, conditions and text keys.
 * Golden cells are compared as text through the two helpers below, which write "nothing" for a
 * part the cell does not set. Broken cells must give no button and log a fixed number of errors.
 * The remaining tests call the action list parser and the single-term binders directly, then check
 * the JSON form, where types travel as numbers.
 */
#include "data/terms/EventButton.h"

#include "engine/Enum.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

namespace {

using Qorvel::EventButtonSettingParseData;
using Qorvel::DslUtil::ParseButtonEventSetting;

// "DecreaseBadge(30) GainCardRandom(1)", or "nothing" for an absent list.
template <class Term> std::string Terms(const std::optional<std::vector<Term>>& terms) {
    // An absent list gives "nothing" and a present but empty one gives "", so the two can be told
    // apart in a failed comparison.
    if (!terms) {
        return "nothing";
    }
    std::string out;
    for (const Term& term : *terms) {
        // A blank goes in front of every term but the first, which is known by out still being
        // empty. A term without options keeps its brackets, as in "Next()".
        out += fmt::format("{}{}({})", out.empty() ? "" : " ", engine::EnumToName(term.Type),
                           fmt::join(term.Options, ","));
    }
    return out;
}

// Uses the same word for an absent key as Terms does for an absent list, so one golden row can
// state all seven parts as plain strings.
std::string Text(const std::optional<std::string>& text) {
    return text.value_or("nothing");
}

struct GoldenButton {
    const char* Name;
    const char* Cell;
    // Actions and Conditions are in the form Terms writes, with member names in place of the
    // cell's Korean names.
    const char* Actions;
    const char* Conditions;
    const char* Title;
    const char* Stringkey;
    const char* ChangeDesc;
    const char* ChangeTitle;
    const char* ChangeButton;
};

// Count suffixes are not interpreted: "2+", "10-" and "50%+" stay in the options as written.
// Blanks around '&' and inside the brackets are removed, so " 체력소모( 10 )" becomes DecreaseHp(10).
const GoldenButton GoldenButtons[] = {
    {"TitleKeyActionsCondition",
     "타이틀: 제목키\n스트링키: 버튼키\n액션: 뱃지소모(30)&카드획득무작위(1)\n조건: 현재체력(50%+)",
     "DecreaseBadge(30) GainCardRandom(1)", "CurrentHp(50%+)", "제목키", "버튼키", "nothing", "nothing", "nothing"},
    // Conditions in their count forms: at least, at most, equal, a share of the maximum.
    {"ConditionCountForms", "액션: 전투일반\n조건: 카드(C1_STRIKE,2+)&스텟(공격력,10-)&요리(snack_1,1)&현재체력(30%-)",
     "BattleNormal()", "Card(C1_STRIKE,2+) Stat(공격력,10-) Snack(snack_1,1) CurrentHp(30%-)", "nothing", "nothing",
     "nothing", "nothing", "nothing"},
    // Calls stay in cell order, whatever the order of the keys.
    {"CallsInCellOrder", "조건: 현재체력(10+)\n액션: 카드획득(C1_GUARD) & 체력소모( 10 )&다음으로",
     "GainCard(C1_GUARD) DecreaseHp(10) Next()", "CurrentHp(10+)", "nothing", "nothing", "nothing", "nothing",
     "nothing"},
    {"ChangedTexts", "액션: 쉼터\n바뀌는설명스트링키: 결과키\n바뀌는타이틀: 새제목\n바뀌는버튼스트링키: 새버튼",
     "RestPlace()", "nothing", "nothing", "nothing", "결과키", "새제목", "새버튼"},
    {"BlanksAndUnreadKeys", "  타이틀: 제목키\n스트링키: 버튼키\n이미지: 무시  ", "nothing", "nothing", "제목키",
     "버튼키", "nothing", "nothing", "nothing"},
    {"SnackAndShopActions", "액션: 요리획득선택(snack_heal_1,2)&푸드트럭&카드강화선택(1)",
     "GainCook_Select(snack_heal_1,2) FoodTruck() ReinforceCard(1)", "nothing", "nothing", "nothing", "nothing",
     "nothing", "nothing"},
};

class EventButtonGolden : public testing::TestWithParam<GoldenButton> {};

TEST_P(EventButtonGolden, GivesTheButton) {
    testsupport::LogCapture log;
    const GoldenButton& golden = GetParam();

    std::optional<EventButtonSettingParseData> button = ParseButtonEventSetting(golden.Cell);

    ASSERT_TRUE(button.has_value()) << golden.Cell;
    EXPECT_EQ(Terms(button->Actions), golden.Actions);
    EXPECT_EQ(Terms(button->EventConditions), golden.Conditions);
    EXPECT_EQ(Text(button->TitleStringkey), golden.Title);
    EXPECT_EQ(Text(button->Stringkey), golden.Stringkey);
    EXPECT_EQ(Text(button->ChangeDescStringKey), golden.ChangeDesc);
    EXPECT_EQ(Text(button->ChangeBtnTitleStringKey), golden.ChangeTitle);
    EXPECT_EQ(Text(button->ChangeBtnStringKey), golden.ChangeButton);
    // Counts lines of every level, so the unread 이미지 key must not even cause a warning.
    EXPECT_EQ(log.Lines().size(), 0u) << golden.Cell;
}

INSTANTIATE_TEST_SUITE_P(Cells, EventButtonGolden, testing::ValuesIn(GoldenButtons),
                         [](const auto& info) { return std::string(info.param.Name); });

// Only a truly empty cell is quiet. One that holds just blanks is logged as an error, as the Blank
// row below shows.
TEST(EventButton, AnEmptyCellIsNoButtonAndNoLog) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ParseButtonEventSetting("").has_value());
    EXPECT_EQ(log.Lines().size(), 0u);
}

struct BrokenButton {
    const char* Name;
    const char* Cell;
    const char* Error;
    // It is 1 when the cell can't be read as a map of entries, and 2 when a term is refused: one
    // line for the term and one that quotes the cell.
    int Errors; // lines logged at error level
};

// A single refused term loses the whole button. In TrailingAmpersand the last '&' opens one more
// term with an empty name, so the valid 뱃지획득(10) before it is lost too. 체력 is refused as a
// condition because the known name is 현재체력.
const BrokenButton BrokenButtons[] = {
    // Without a space after ':' the cell is one plain text, not a map.
    {"NoBlankAfterColon", "액션:뱃지획득(10)", "[이벤트 YAML 구문 오류] 예외 발생. exception: ", 1},
    {"ListValue", "액션: [1, 2]", "[이벤트 YAML 구문 오류] 예외 발생. exception: ", 1},
    {"Blank", "   ", "[이벤트 YAML 파싱 실패] 테이블에 입력된 이벤트 원본 데이터\n   ", 1},
    {"CommentOnly", "# 버튼 없음", "[이벤트 YAML 파싱 실패] 테이블에 입력된 이벤트 원본 데이터\n# 버튼 없음", 1},
    {"UnknownAction", "액션: 뱃지획득(10)&순간이동(1)",
     "[이벤트 세팅 실패] 테이블에 입력된 이벤트 원본 데이터\n액션: 뱃지획득(10)&순간이동(1)", 2},
    {"TrailingAmpersand", "액션: 뱃지획득(10)&",
     "[이벤트 세팅 실패] 테이블에 입력된 이벤트 원본 데이터\n액션: 뱃지획득(10)&", 2},
    {"UnknownCondition", "액션: 다음으로\n조건: 체력(50)",
     "[이벤트 세팅 실패] 테이블에 입력된 이벤트 원본 데이터\n액션: 다음으로\n조건: 체력(50)", 2},
    // A member name is not its description.
    {"MemberNameCondition", "조건: CurrentHp(50)", "[이벤트 세팅 실패]", 2},
};

class EventButtonBroken : public testing::TestWithParam<BrokenButton> {};

TEST_P(EventButtonBroken, LogsAndGivesNothing) {
    testsupport::LogCapture log;
    const BrokenButton& broken = GetParam();

    EXPECT_FALSE(ParseButtonEventSetting(broken.Cell).has_value()) << broken.Cell;
    EXPECT_TRUE(log.HasError(broken.Error)) << broken.Cell;
    // The additional line comes from the term binder; Error already covers the one that quotes the
    // cell.
    if (broken.Errors == 2) {
        EXPECT_TRUE(log.HasError("이벤트 설정 에러")) << broken.Cell;
    }
    EXPECT_EQ(log.CountErrors(), broken.Errors) << broken.Cell;
}

INSTANTIATE_TEST_SUITE_P(Cells, EventButtonBroken, testing::ValuesIn(BrokenButtons),
                         [](const auto& info) { return std::string(info.param.Name); });

// The function takes only what would follow "액션: " in a cell. A failure therefore logs just the
// binder's line, without the report that quotes a whole cell.
TEST(EventButtonActions, ABareValueReadsLikeTheActionKey) {
    testsupport::LogCapture log;
    EXPECT_EQ(Terms(util::GetEventButtonActions("뱃지소모(30)&카드획득무작위(1)")),
              "DecreaseBadge(30) GainCardRandom(1)");
    EXPECT_EQ(Terms(util::GetEventButtonActions("카드제거선택")), "RemoveCard()");
    EXPECT_EQ(log.Lines().size(), 0u);

    // Actions and conditions have separate sets of names: 스텟 is known as a condition, yet it is
    // refused here.
    EXPECT_FALSE(util::GetEventButtonActions("스텟(공격력,1)").has_value()) << "a condition is no action";
    EXPECT_EQ(log.CountErrors("이벤트 설정 에러"), 1);
}

// The vector's element type picks the overload and with it the set of names. A refused term
// returns false, logs one error and leaves the list as it was, so three calls leave two actions.
TEST(EventButtonActions, SingleTermBindersAppendOrRefuse) {
    testsupport::LogCapture log;
    std::vector<Qorvel::EventButtonAction> actions;
    EXPECT_TRUE(util::Setup(actions, "뱃지획득", {"10"}));
    EXPECT_TRUE(util::Setup(actions, "쉼터", {}));
    EXPECT_FALSE(util::Setup(actions, "GainBadge", {"1"}));
    EXPECT_EQ(Terms(std::optional(actions)), "GainBadge(10) RestPlace()");

    std::vector<Qorvel::EventCondition> conditions;
    EXPECT_TRUE(util::Setup(conditions, "요리", {"snack_1", "2"}));
    EXPECT_FALSE(util::Setup(conditions, "뱃지획득", {"1"}));
    EXPECT_EQ(Terms(std::optional(conditions)), "Snack(snack_1,2)");
    EXPECT_EQ(log.CountErrors("이벤트 설정 에러"), 2);
}

// The event button message carries the same shape, the two Type values as numbers.
TEST(EventButton, TravelsInTheServerMessageShape) {
    std::optional<EventButtonSettingParseData> parsed =
        ParseButtonEventSetting("타이틀: t\n액션: 뱃지소모(30)&다음으로\n조건: 현재체력(50%+)");
    ASSERT_TRUE(parsed.has_value());
    // Types are written as numbers, not as member names like in the enemy behaviour JSON.
    // Renumbering an enum would change the message: 뱃지소모 has to stay 18, 다음으로 28 and 현재체력 3.
    const nlohmann::ordered_json json = engine::ToJson(*parsed);
    EXPECT_EQ(json["TitleStringkey"], "t");
    EXPECT_EQ(json["Actions"][0]["Type"], 18);
    EXPECT_EQ(json["Actions"][0]["Options"], nlohmann::ordered_json::array({"30"}));
    EXPECT_EQ(json["Actions"][1]["Type"], 28);
    EXPECT_EQ(json["EventConditions"][0]["Type"], 3);

    EventButtonSettingParseData received;
    // The reverse direction: 17 reads back as GainBadge, and 1 as Card in the condition enum. Keys
    // missing from the message leave their fields absent, not empty.
    ASSERT_TRUE(engine::ReadJson(R"({"Stringkey":"s","Actions":[{"Type":17,"Options":["5"]}],
        "EventConditions":[{"Type":1,"Options":["C1_STRIKE","2+"]}]})",
                                 received)
                    .Ok());
    EXPECT_EQ(Terms(received.Actions), "GainBadge(5)");
    EXPECT_EQ(Terms(received.EventConditions), "Card(C1_STRIKE,2+)");
    EXPECT_EQ(Text(received.Stringkey), "s");
    EXPECT_FALSE(received.TitleStringkey.has_value());
    EXPECT_FALSE(received.ChangeBtnStringKey.has_value());
}

} // namespace
