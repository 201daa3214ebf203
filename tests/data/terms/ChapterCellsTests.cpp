/*
 * Checks the parsers that turn the text cells of chapter tables into records: open conditions,
 * stage rewards, stage options, stage-set probabilities, chapter rewards and custom stage pairs.
 * Tables of golden and broken cells drive the stage reward tests, while the other tests hold their
 * cells inline. A cell that fails as a whole gives an empty optional, and a log capture created
 * before the parser runs shows which errors it wrote. The parsers differ in what they forgive: an
 * unknown name, a repeated key or an empty cell may be ignored by one and fail the next.
 */
#include "data/terms/ChapterCells.h"

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Qorvel::DslUtil;
using Define::ChapterOpenConditionType;
using Qorvel::StageRewardInfoParseData;
using Qorvel::StageSettingOptionsParseData;
using Qorvel::StageTypeRewardProbParseData;

// An absent value becomes "nothing", so it can't be mistaken for a record whose fields all hold
// their defaults.
template <class T> std::string Text(const std::optional<T>& value) {
    return value ? engine::ToJsonText(*value) : std::string("nothing");
}

StageTypeRewardProbParseData StageReward(int badge, int card, int buff) {
    StageTypeRewardProbParseData reward;
    reward.Badge = badge;
    reward.Card = card;
    reward.InstanceBuffProb = buff;
    return reward;
}

// ---- Open condition

TEST(ChapterOpenCondition, GivesTypeAndValue) {
    struct Case {
        // Optional like the parser's parameter. Every case below holds text, which the *c.Cell in
        // the messages relies on.
        std::optional<std::string_view> Cell;
        ChapterOpenConditionType Type;
        std::optional<std::string> Value;
    };
    // The name before the first ':' picks the type and the text up to the next ':' is the value,
    // both trimmed, so " 챕터클리어:101:9" gives ChapterClear and "101". An unknown name gives None but
    // keeps its value. Without a ':' the value is absent, not empty.
    const Case cases[] = {
        {"챕터클리어:101", ChapterOpenConditionType::ChapterClear, "101"},
        {"", ChapterOpenConditionType::None, std::nullopt},
        {"아이템소지 : eq_1", ChapterOpenConditionType::HaveItem, "eq_1"},
        {"없음", ChapterOpenConditionType::None, std::nullopt},
        {" 챕터클리어:101:9", ChapterOpenConditionType::ChapterClear, "101"},
        {"모름:5", ChapterOpenConditionType::None, "5"},
        {"챕터클리어", ChapterOpenConditionType::ChapterClear, std::nullopt},
    };
    // One capture spans all cases, so the count after the loop shows that even the unknown name
    // logs nothing.
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        std::optional<Qorvel::ChapterOpenConditionParseData> condition = ParseYamlChapterOpenCondition(c.Cell);
        ASSERT_TRUE(condition.has_value()) << *c.Cell;
        EXPECT_EQ(condition->chapterOpenConditionType, c.Type) << *c.Cell;
        EXPECT_EQ(condition->value, c.Value) << *c.Cell;
    }
    EXPECT_EQ(log.Lines().size(), 0u);
}

// An absent cell differs from an empty one: "" above gives None quietly, while nullopt logs an
// error and gives no record.
TEST(ChapterOpenCondition, NoTextIsLoggedAndGivesNothing) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ParseYamlChapterOpenCondition(std::nullopt).has_value());
    EXPECT_TRUE(log.HasError("[챕터 클리어정보 파싱 실패] 테이블에 입력된 스킬 원본 데이터\n"));
}

// ---- Stage reward information

struct GoldenRewardInfo {
    // Becomes the last part of the test's name, so it has to be unique within the table and use
    // only letters, digits or underscores.
    const char* Name;
    const char* Cell;
    // The whole record is compared, so a field left at its default here must also stay at its
    // default in the parsed one.
    StageRewardInfoParseData Expected;
    const char* Error; // an error the cell logs while still parsing, or nullptr
};

// The record for the DesignCell row. Each line of that cell fills its own fields: "엘리트전투:
// 뱃지(25);카드(3);버프(40)" becomes StageReward(25, 3, 40) in Elite, and "자판기: 버프(3)" becomes
// VendingMachine 3.
StageRewardInfoParseData DesignLike() {
    StageRewardInfoParseData info;
    info.Normal = StageReward(10, 3, 10);
    info.Elite = StageReward(25, 3, 40);
    info.Card = 3;
    info.StartPointBuff = 2;
    info.VendingMachine = 3;
    info.RestAreaAd = "AD_REST_HP";
    return info;
}

// Lets a table row set just the fields its cell should fill; fill gets a default record by
// reference and changes it in place.
template <class F> StageRewardInfoParseData With(F fill) {
    StageRewardInfoParseData info;
    fill(info);
    return info;
}

// A cell has one "kind: calls" entry per line, with the calls split by ';'. The same call lands in
// different fields depending on the entry: 버프 fills InstanceBuffProb in a battle entry,
// StartPointBuff at 시작지점 and VendingMachine at 자판기.
const GoldenRewardInfo GoldenRewardInfos[] = {
    {"DesignCell",
     "일반전투: 뱃지(10);카드(3);버프(10)\n엘리트전투: 뱃지(25);카드(3);버프(40)\n카드구매: 카드(3)\n"
     "시작지점: 버프(2)\n자판기: 버프(3)\n쉼터: 광고(AD_REST_HP)",
     DesignLike(), nullptr},
    {"StartPointBuffAndAd", "시작지점: 버프(2);광고(ad_sp)", With([](auto& i) {
         i.StartPointBuff = 2;
         i.StartPointAd = "ad_sp";
     }),
     nullptr},
    // A name that is no reward kind drops the entry but not the cell.
    {"UnknownKindDropsTheEntry", "일반전투: 보물(3)\n카드구매: 카드(2)", With([](auto& i) { i.Card = 2; }),
     "[챕터보상입력오류] <효과:보물>, 값:[3]"},
    // Reward kinds a stage-type entry does not hold are skipped.
    {"EliteSkipsOtherKinds", "엘리트전투: 장비카드(1);구급상자(2);카드(4)",
     With([](auto& i) { i.Elite = StageReward(0, 4, 0); }), nullptr},
    // 카드구매 and 이벤트 read one call: what follows ';' is no second call.
    {"CardShopReadsOneCall", "카드구매: 카드(3);광고(x)", With([](auto& i) { i.Card = 3; }), nullptr},
    {"CardShopUnknownKind", "카드구매: 보물(3)", {}, nullptr},
    {"EventAd", "이벤트: 광고(ad_ev)", With([](auto& i) { i.EventSkipAd = "ad_ev"; }), nullptr},
    {"EventReadsOneCall", "이벤트: 광고(ad_ev);카드(1)", With([](auto& i) { i.EventSkipAd = "ad_ev"; }), nullptr},
    {"VendingMachine", "자판기: 버프(3);광고(ad_vm);보물(1)", With([](auto& i) {
         // Both values survive the unknown 보물(1) that follows them. In a 일반전투 entry, an unknown
         // name drops the whole entry.
         i.VendingMachine = 3;
         i.VendingMachineAd = "ad_vm";
     }),
     nullptr},
    {"ShelterAdTrimmed", "쉼터: 모름(1);광고( ad_rest )", With([](auto& i) { i.RestAreaAd = "ad_rest"; }), nullptr},
    // Start points know only 버프 and 광고.
    {"StartPointIgnoresCardAndBadge", "시작지점: 카드(3);뱃지(1)", {}, nullptr},
    {"BossBadge", "보스전투: 뱃지(3)", {}, nullptr},
};

// A suite of its own, because the golden and broken rows are different parameter types.
class StageRewardInfoGolden : public testing::TestWithParam<GoldenRewardInfo> {};

TEST_P(StageRewardInfoGolden, GivesTheFields) {
    testsupport::LogCapture log;
    const GoldenRewardInfo& golden = GetParam();

    std::optional<StageRewardInfoParseData> info = ParseYamlStageRewardInfo(golden.Cell);

    ASSERT_TRUE(info.has_value()) << golden.Cell;
    EXPECT_EQ(engine::ToJsonText(*info), engine::ToJsonText(golden.Expected)) << golden.Cell;
    // A row with Error expects both a record and exactly one error line. For
    // UnknownKindDropsTheEntry, 보물 is logged and Normal stays at its defaults, yet Card is still
    // 2.
    if (golden.Error) {
        EXPECT_TRUE(log.HasError(golden.Error)) << golden.Cell;
        EXPECT_EQ(log.CountErrors(), 1) << golden.Cell;
    }
}

// The lambda replaces the default numbering, so a failing row shows up by name, as in
// Cells/StageRewardInfoGolden.GivesTheFields/DesignCell.
INSTANTIATE_TEST_SUITE_P(Cells, StageRewardInfoGolden, testing::ValuesIn(GoldenRewardInfos),
                         [](const auto& info) { return std::string(info.param.Name); });

// Also used by the stage-set test further down, which reads Error and Report in the same way but
// does not count errors.
struct BrokenCell {
    const char* Name;
    const char* Cell;
    const char* Error;  // the line that names what was wrong
    const char* Report; // the failure line with the cell, or nullptr when Error is that line
};

// Cells fail at two stages. One that can't be read as a map of entries logs a single 파싱 실패 line,
// so its Report is nullptr. One that reads well but holds a wrong kind or value logs the cause
// first and then a 세팅 실패 line: "쉼터: 버프(1)" gives two errors.
const BrokenCell BrokenRewardInfos[] = {
    {"Empty", "", "[챕터 보상 파싱 실패] 테이블에 입력된 스킬 원본 데이터\n", nullptr},
    {"CommentOnly", "# 주석뿐", "[챕터 보상 파싱 실패] 테이블에 입력된 스킬 원본 데이터\n# 주석뿐", nullptr},
    {"NoColon", "카드구매 뱃지(3)", "[챕터 보상 파싱 실패] 예외 발생. exception: ", nullptr},
    {"ListValue", "일반전투: [1, 2]", "[챕터 보상 파싱 실패] 예외 발생. exception: ", nullptr},
    {"CardShopBadge", "카드구매: 뱃지(3)", "RewardType 세팅오류. 카드보상엔 카드만 들어간다!!!",
     "[챕터 보상 세팅 실패] 테이블에 입력된 스킬 원본 데이터\n카드구매: 뱃지(3)"},
    {"EventCard", "이벤트: 카드(3)", "RewardType 세팅오류", "[챕터 보상 세팅 실패]"},
    {"VendingMachineBadge", "자판기: 광고(ad);뱃지(3)", "RewardType 세팅오류", "[챕터 보상 세팅 실패]"},
    {"ShelterBuff", "쉼터: 버프(1)", "RewardType 세팅오류", "[챕터 보상 세팅 실패]"},
    {"BadgeNotANumber", "일반전투: 뱃지(x)", "[챕터 보상 값 오류] 뱃지(x): \"x\" is not a whole number",
     "[챕터 보상 세팅 실패]"},
    {"BuffFraction", "시작지점: 버프(2.5)", "[챕터 보상 값 오류] 버프(2.5)", "[챕터 보상 세팅 실패]"},
    // A call without its argument fails the cell rather than reading past the argument list.
    {"EliteBadgeWithoutArgument", "엘리트전투: 뱃지", "[챕터 보상 값 오류] 뱃지(): 인자가 없습니다",
     "[챕터 보상 세팅 실패]"},
    {"CardShopCardWithoutArgument", "카드구매: 카드", "[챕터 보상 값 오류] 카드(): 인자가 없습니다",
     "[챕터 보상 세팅 실패]"},
    {"StartPointAdWithoutArgument", "시작지점: 광고", "[챕터 보상 값 오류] 광고(): 인자가 없습니다",
     "[챕터 보상 세팅 실패]"},
    {"EventAdEmptyArgument", "이벤트: 광고()", "[챕터 보상 값 오류] 광고(): 인자가 없습니다", "[챕터 보상 세팅 실패]"},
};

class StageRewardInfoBroken : public testing::TestWithParam<BrokenCell> {};

TEST_P(StageRewardInfoBroken, LogsAndGivesNothing) {
    testsupport::LogCapture log;
    const BrokenCell& broken = GetParam();

    EXPECT_FALSE(ParseYamlStageRewardInfo(broken.Cell).has_value()) << broken.Cell;
    EXPECT_TRUE(log.HasError(broken.Error)) << broken.Cell;
    if (broken.Report) {
        EXPECT_TRUE(log.HasError(broken.Report)) << broken.Cell;
    }
    // The exact count catches a cause that is logged twice, or a missing or surplus report line.
    EXPECT_EQ(log.CountErrors(), broken.Report ? 2 : 1) << "no other error: " << broken.Cell;
}

INSTANTIATE_TEST_SUITE_P(Cells, StageRewardInfoBroken, testing::ValuesIn(BrokenRewardInfos),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StageTypeRewardType, ReadsItsThreeKindsAndRejectsUnknownNames) {
    testsupport::LogCapture log;
    // 광고 is a known kind that this record has no field for, so it is skipped without a log and the
    // other three calls give 10, 3 and 7.
    EXPECT_EQ(Text(ParseStageTypeRewardType("뱃지(10);카드(3);버프(7);광고(x)")),
              Text(std::optional(StageReward(10, 3, 7))));
    // A repeated kind replaces the earlier value and does not add to it: the card count is 2, not
    // 3.
    EXPECT_EQ(Text(ParseStageTypeRewardType("카드(1);카드(2)")), Text(std::optional(StageReward(0, 2, 0))));

    // One unknown name discards the whole result, including the valid 뱃지(1) before it. The log
    // shows the arguments joined with ','.
    EXPECT_FALSE(ParseStageTypeRewardType("뱃지(1);보물(2,3)").has_value());
    EXPECT_TRUE(log.HasError("[챕터보상입력오류] <효과:보물>, 값:[2,3]"));
    // The trailing ';' opens another call, whose name is empty and so matches no kind.
    EXPECT_FALSE(ParseStageTypeRewardType("뱃지(1);").has_value()) << "an empty call names no reward kind";
    EXPECT_TRUE(log.HasError("[챕터보상입력오류] <효과:>, 값:[]"));
    EXPECT_FALSE(ParseStageTypeRewardType("카드(a)").has_value());
    EXPECT_TRUE(log.HasError("[챕터 보상 값 오류] 카드(a)"));
    // One error for each of the three refused texts. The 세팅 실패 line comes only when a whole cell
    // is parsed through ParseYamlStageRewardInfo.
    EXPECT_EQ(log.CountErrors(), 3);
}

// ---- Stage setting options

TEST(StageSettingOptions, ReadsEachConstantFromItsLine) {
    testsupport::LogCapture log;
    // The last two lines, an unknown key and a line without ':', are ignored without a log. So is
    // 물음표블록개수, which is why RandomBlockCount stays 0 although the cell says 4.
    std::optional<StageSettingOptionsParseData> options = ParseYamlStageSettingOptions(
        "엘리트확률상수:10\n엘리트확률추가상수:5\n이벤트확률상수:20\n이벤트확률추가상수:6\n"
        "노말상수:50\n요리확률상수: 11 \n요리확률추가상수:3:99\n물음표블록개수:4\n기타:1\n설명");
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->EliteProbInitNumber, 10);
    EXPECT_EQ(options->EliteProbAddNumber, 5);
    EXPECT_EQ(options->EventProbInitNumber, 20);
    EXPECT_EQ(options->EventProbAddNumber, 6);
    EXPECT_EQ(options->NormalProbInitNumber, 50);
    EXPECT_EQ(options->CookProbInitNumber, 11) << "blanks around the number are allowed";
    EXPECT_EQ(options->CookProbAddNumber, 3) << "text after a second ':' is dropped";
    EXPECT_EQ(options->RandomBlockCount, 0) << "only the server sends the question-mark count";
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(StageSettingOptions, KeysAreNotTrimmedAndBadNumbersLeaveZero) {
    testsupport::LogCapture log;
    // The blank before ':' makes the key a different, unknown one. The line is dropped quietly and
    // the field keeps its 0, while the next line is still read.
    std::optional<StageSettingOptionsParseData> spaced = ParseYamlStageSettingOptions("엘리트확률상수 : 5\n노말상수:2");
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(spaced->EliteProbInitNumber, 0);
    EXPECT_EQ(spaced->NormalProbInitNumber, 2);
    EXPECT_EQ(log.Lines().size(), 0u);

    // A bad number costs only its own field and one error. In a stage reward cell, the same
    // mistake fails the whole cell.
    std::optional<StageSettingOptionsParseData> bad = ParseYamlStageSettingOptions("엘리트확률상수:x\n노말상수:50");
    ASSERT_TRUE(bad.has_value());
    EXPECT_EQ(bad->EliteProbInitNumber, 0);
    EXPECT_EQ(bad->NormalProbInitNumber, 50);
    EXPECT_TRUE(log.HasError("[챕터 스테이지 옵션 변환 오류] 엘리트확률상수: \"x\" is not a whole number"));
    EXPECT_EQ(log.CountErrors(), 1);

    // An empty cell is a valid set of defaults here, whereas ParseYamlStageSet and
    // ParseYamlStageRewardInfo refuse it.
    std::optional<StageSettingOptionsParseData> empty = ParseYamlStageSettingOptions("");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(engine::ToJsonText(*empty), engine::ToJsonText(StageSettingOptionsParseData{}));
}

// Neither value wins when a key is repeated, unlike in ParseCustomStage, where the later one does.
// The report quotes the cell with both lines.
TEST(StageSettingOptions, ARepeatedKeyFailsTheCell) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ParseYamlStageSettingOptions("노말상수:1\n노말상수:2").has_value());
    EXPECT_TRUE(log.HasError("[챕터 스테이지 옵션 셋팅 실패] 테이블에 입력된 원본 데이터\n노말상수:1\n노말상수:2"));
}

TEST(StageSettingOptions, TravelsWithItsFieldNames) {
    StageSettingOptionsParseData options;
    // Keys missing from the JSON don't fail the read. RandomBlockCount is filled this way although
    // the cell parser leaves it at 0.
    ASSERT_TRUE(
        engine::ReadJson(R"({"EliteProbInitNumber":3,"RandomBlockCount":2,"CookProbAddNumber":1})", options).Ok());
    EXPECT_EQ(options.EliteProbInitNumber, 3);
    EXPECT_EQ(options.RandomBlockCount, 2);
    EXPECT_EQ(options.CookProbAddNumber, 1);
}

// ---- Stage-set probability

TEST(StageSetProb, ReadsStageAndEvent) {
    testsupport::LogCapture log;
    // 스테이지 and 이벤트 must both be present, as the StageOnly case below shows. The other two keys are
    // accepted without a log, and AbnormalProb stays 0 despite the 5 in the cell.
    std::optional<Qorvel::StageSetProbParseData> set =
        ParseYamlStageSet("스테이지: 10\n이벤트: 3\n요리: 2\n상태이상및저주: 5");
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->Stage, 10);
    EXPECT_EQ(set->Event, 3);
    EXPECT_EQ(set->AbnormalProb, 0);
    // Untrimmed, the first key would be indented by two blanks and the second by none, which YAML
    // does not accept as one map.
    std::optional<Qorvel::StageSetProbParseData> padded = ParseYamlStageSet("\n  스테이지: 4\n이벤트: 1  \n");
    ASSERT_TRUE(padded.has_value()) << "the cell is trimmed first";
    EXPECT_EQ(padded->Stage, 4);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(StageSetProb, BrokenCellsAreLogged) {
    const BrokenCell cases[] = {
        {"StageOnly", "스테이지: 10", "스테이지 셋팅 키 없음: 이벤트",
         "[스테이지 셋팅실패] 테이블에 입력된 원본 데이터\n스테이지: 10"},
        {"StageNotANumber", "스테이지: x\n이벤트: 1", "스테이지 셋팅 스테이지: \"x\" is not a whole number",
         "[스테이지 셋팅실패] 테이블에 입력된 원본 데이터\n스테이지: x\n이벤트: 1"},
        {"Empty", "", "[스테이지 셋팅실패] 테이블에 입력된 원본 데이터\n", nullptr},
        {"NoColon", "스테이지 10",
         "[스테이지 셋팅] 예외 발생. exception: ", "테이블에 입력된 원본 데이터\n스테이지 10"},
    };
    for (const BrokenCell& broken : cases) {
        // A fresh capture for each case, so an error logged by an earlier cell can't satisfy a
        // later check.
        testsupport::LogCapture log;
        EXPECT_FALSE(ParseYamlStageSet(broken.Cell).has_value()) << broken.Cell;
        EXPECT_TRUE(log.HasError(broken.Error)) << broken.Cell;
        if (broken.Report) {
            EXPECT_TRUE(log.HasError(broken.Report)) << broken.Cell;
        }
    }
}

// ---- Chapter rewards

TEST(ChapterRewardInfo, KeepsEachCaseAsWritten) {
    testsupport::LogCapture log;
    // The calls are kept as plain text and not interpreted, so 없음(0) passes through unchanged.
    std::optional<Qorvel::ChapterRewardParseData> reward =
        ParseYamlChapterRewardInfo("최초클리어: 뱃지(5)\n일반클리어: 뱃지(2)\n게임오버: 없음(0)");
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->FirstClear, "뱃지(5)");
    EXPECT_EQ(reward->NormalClear, "뱃지(2)");
    EXPECT_EQ(reward->GameOver, "없음(0)");

    EXPECT_FALSE(ParseYamlChapterRewardInfo("").has_value());
    EXPECT_TRUE(log.HasError("[챕터 보상 파싱 실패] 테이블에 입력된 스킬 원본 데이터\n"));
    // Text without a ':' fails with the exception line, while the empty cell above gets the line
    // that quotes the cell.
    EXPECT_FALSE(ParseYamlChapterRewardInfo("최초클리어").has_value());
    EXPECT_TRUE(log.HasError("[챕터 보상 파싱 실패] 예외 발생. exception: "));
}

// 카드 and 버프 are known kinds, so they are skipped quietly and Badge still becomes 5. An unknown
// kind fails the text, as does a 뱃지 whose argument is missing or not a number.
TEST(ChapterTypeRewardType, OnlyBadgeSetsAField) {
    testsupport::LogCapture log;
    std::optional<Qorvel::ChapterTypeRewardProbData> reward = ParseChapterTypeRewardType("카드(3);뱃지(5);버프(1)");
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->Badge, 5);
    EXPECT_EQ(reward->Cash, 0);
    EXPECT_TRUE(reward->Equipment.empty());
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_FALSE(ParseChapterTypeRewardType("보물(1)").has_value());
    EXPECT_TRUE(log.HasError("[챕터보상입력오류] <효과:보물>, 값:[1]"));
    EXPECT_FALSE(ParseChapterTypeRewardType("뱃지(x)").has_value());
    EXPECT_TRUE(log.HasError("[챕터 보상 값 오류] 뱃지(x)"));
    EXPECT_FALSE(ParseChapterTypeRewardType("뱃지").has_value());
    EXPECT_TRUE(log.HasError("[챕터 보상 값 오류] 뱃지(): 인자가 없습니다"));
    EXPECT_EQ(log.CountErrors(), 3);
}

TEST(CustomStage, TrimmedPairsPerLineTheLaterKeyWinning) {
    // Traced: "a" gets "1", the blank line and "no colon" are skipped, "c" gets "2" because the
    // rest from the second ':' is cut off together with the '\r', and the last line replaces the
    // value of "a" with "4". Two pairs remain.
    CellMap map = ParseCustomStage(" a : 1 \n\nno colon\nc:2:3\r\na:4");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.find("a")->second, "4");
    EXPECT_EQ(map.find("c")->second, "2");
    EXPECT_EQ(map.begin()->first, "a") << "a key keeps the place where it first appeared";
}

} // namespace
