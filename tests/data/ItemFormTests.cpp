/*
 * Pins down how the text of a reward cell becomes item forms or view forms, and how a single form
 * is filled from a key with arguments or carried through JSON. The parsing tests run tables of
 * cells through ParseItemForm and ParseViewForm, copy the results into small comparable structs
 * and compare them whole. Logging is part of the contract, so the exact error lines are checked
 * next to the forms. Cases that count log lines start with a new LogCapture, which keeps one
 * case's messages out of the next.
 */
#include "data/ItemForm.h"

#include <gtest/gtest.h>

#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Define::ITEM_TYPE;
using Qorvel::ItemForm;
using Qorvel::ViewForm;
using Qorvel::DslUtil::ParseItemForm;
using Qorvel::DslUtil::ParseViewForm;

// The parser puts the whole cell after this line break, so a full error text is this prefix plus
// the cell. NoTextError stands alone, as there is no cell to quote.
constexpr std::string_view SettingError = "[보상정보 세팅 실패] 테이블에 입력된 원본 데이터\n";
constexpr std::string_view NoTextError = "[보상정보 파싱 실패] 테이블에 입력된 데이터 없음\n";

// The fields a cell can set, for comparing whole forms.
struct Stack {
    ITEM_TYPE Type;
    std::string Id;
    std::int64_t Value;
    // These defaults equal what parsing leaves when a cell gives no 강화 or 초월, so an expected stack
    // can be written with three values.
    std::int32_t Reinforce = 1;
    std::int32_t Transcendence = 0;
    friend bool operator==(const Stack&, const Stack&) = default;
};

// GoogleTest prints values through this operator when a comparison fails; the type appears as its
// number.
std::ostream& operator<<(std::ostream& out, const Stack& s) {
    return out << "{" << static_cast<int>(s.Type) << ", \"" << s.Id << "\", " << s.Value << ", " << s.Reinforce << ", "
               << s.Transcendence << "}";
}

std::vector<Stack> Stacks(const std::vector<ItemForm>& forms) {
    std::vector<Stack> stacks;
    for (const ItemForm& form : forms) {
        stacks.push_back({form.itemType, form.itemId, form.itemValue, form.ReinforceValue, form.TranscendenceValue});
    }
    return stacks;
}

// Keeps the order of the log and skips other levels, so comparing the result checks the number,
// order and full text of the errors at once.
std::vector<std::string> ErrorTexts(const testsupport::LogCapture& log) {
    std::vector<std::string> texts;
    for (const engine::LogMessage& line : log.Lines()) {
        if (line.Level == engine::LogLevel::Error) {
            texts.push_back(line.Text);
        }
    }
    return texts;
}

// The form left by an entry that sets nothing: the type stays cash, the id empty and the amount
// zero.
const Stack ZeroCash{ITEM_TYPE::ITEM_TYPE_CASH, "", 0};

struct ItemCase {
    std::string_view Text;
    std::vector<Stack> Expected;
    int SettingErrors; // "[보상정보 세팅 실패]" lines, each ending in the whole cell
};

// Entries are split at ';' and at line breaks, pairs at ',', and a key from its value at ':'. An
// empty entry still yields a form and logs one error, so a trailing separator adds a ZeroCash:
// "타입:골드,수량:1\n" gives two forms and one error, and ";" gives two of each.
TEST(ItemFormTests, GoldenItemForms) {
    // Within an entry, spaces around keys and values are trimmed but those inside an id stay. A
    // second ':' ends the value, so 수량:100:200 reads 100, and the last of two equal keys wins.
    // Unknown keys and words without ':' are skipped: "메모" gives a ZeroCash but no error, since
    // the entry is not empty. "-1\n" is not exactly "-1", so it splits into one such word and one
    // empty entry.
    const ItemCase cases[] = {
        {"타입:골드,아이디:0,수량:100", {{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100}}, 0},
        {"타입:장비,아이디:E1001,수량:1,강화:5,초월:2", {{ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E1001", 1, 5, 2}}, 0},
        {"타입:골드,아이디:0,수량:100;타입:캐시,아이디:0,수량:5\n타입:토큰,아이디:7,수량:3",
         {{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100},
          {ITEM_TYPE::ITEM_TYPE_CASH, "0", 5},
          {ITEM_TYPE::ITEM_TYPE_TOKEN, "7", 3}},
         0},
        {"타입:골드,수량:1;타입:캐시,수량:2;",
         {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 1}, {ITEM_TYPE::ITEM_TYPE_CASH, "", 2}, ZeroCash},
         1},
        {"타입:골드,수량:1;;타입:캐시,수량:2",
         {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 1}, ZeroCash, {ITEM_TYPE::ITEM_TYPE_CASH, "", 2}},
         1},
        {"타입:골드,수량:1\n", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 1}, ZeroCash}, 1},
        {"", {ZeroCash}, 1},
        {";", {ZeroCash, ZeroCash}, 2},
        {"타입:골드,수량:1\r\n타입:마법보석,아이디:G1,수량:2",
         {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 1}, {ITEM_TYPE::ITEM_TYPE_GEM, "G1", 2}},
         0},
        {"  타입 : 골드 ,\t아이디 : 0 , 수량 : 100\u3000", {{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100}}, 0},
        {"타입:토큰,아이디: 붉은 열쇠 ,수량:1", {{ITEM_TYPE::ITEM_TYPE_TOKEN, "붉은 열쇠", 1}}, 0},
        {"타입:골드,수량:100:200", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 100}}, 0},
        {"타입:골드,수량:1,수량:2", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 2}}, 0},
        {"타입:골드,색:빨강,수량:3,메모", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 3}}, 0},
        {"타입:골드,수량:+7", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 7}}, 0},
        {"수량:-3", {{ITEM_TYPE::ITEM_TYPE_CASH, "", -3}}, 0},
        {"타입:골드,수량:9223372036854775807", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", INT64_MAX}}, 0},
        {"메모", {ZeroCash}, 0},
        {"-1\n", {ZeroCash, ZeroCash}, 1},
    };
    for (const ItemCase& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(Stacks(ParseItemForm(c.Text)), c.Expected) << c.Text;
        // The error quotes the whole cell and not the failing entry, so several empty entries in
        // one cell log identical lines.
        const std::string expectedError = std::string(SettingError) + std::string(c.Text);
        EXPECT_EQ(ErrorTexts(log), std::vector<std::string>(static_cast<std::size_t>(c.SettingErrors), expectedError))
            << c.Text;
        EXPECT_EQ(log.CountErrors(expectedError), c.SettingErrors) << c.Text;
    }
}

// Only the exact text "-1" gives an empty list silently. An empty cell, by contrast, gives one
// ZeroCash and an error.
TEST(ItemFormTests, MinusOneMeansNoneWithoutALog) {
    testsupport::LogCapture log;
    EXPECT_TRUE(ParseItemForm("-1").empty());
    EXPECT_TRUE(log.Lines().empty());
}

// An absent cell differs from an empty one: std::nullopt gives no forms and the other error text.
// Both parsers log it, hence two equal lines.
TEST(ItemFormTests, NoTextGivesNothingAndIsLogged) {
    testsupport::LogCapture log;
    EXPECT_TRUE(ParseItemForm(std::nullopt).empty());
    EXPECT_TRUE(ParseViewForm(std::nullopt).empty());
    EXPECT_EQ(ErrorTexts(log), (std::vector<std::string>{std::string(NoTextError), std::string(NoTextError)}));
    EXPECT_EQ(log.CountErrors(NoTextError), 2);
}

// Numbers must be whole and in range, and even 3.0 is refused. 수량 holds 64 bits and 초월 holds 32,
// so 9223372036854775808 and 2147483648 each lie one above the largest value allowed.
TEST(ItemFormTests, ANumberThatDoesNotConvertFailsTheWholeCell) {
    const std::string_view cells[] = {
        "타입:골드,수량:abc",
        "타입:골드,수량:",
        "타입:골드,수량:1.5",
        "타입:골드,수량:3.0",
        "타입:장비,아이디:E1,수량:1,강화:x",
        "타입:장비,아이디:E1,수량:1,초월:2147483648",
        "타입:골드,수량:9223372036854775808",
        // No partial list: the good first entry is dropped too.
        "타입:골드,수량:1;타입:골드,수량:x",
    };
    for (std::string_view cell : cells) {
        testsupport::LogCapture log;
        EXPECT_TRUE(ParseItemForm(cell).empty()) << cell;
        EXPECT_EQ(ErrorTexts(log), std::vector<std::string>{std::string(SettingError) + std::string(cell)}) << cell;
        EXPECT_EQ(log.CountErrors(std::string(SettingError) + std::string(cell)), 1) << cell;
    }
}

TEST(ItemFormTests, EmptyEntriesBeforeAFailureAreLoggedToo) {
    testsupport::LogCapture log;
    // Splits into an empty entry and 수량:x. The empty one logs its error before the second fails to
    // convert and logs the same text, so two lines remain although no form is returned.
    const std::string_view cell = ";수량:x";
    EXPECT_TRUE(ParseItemForm(cell).empty());
    const std::string expected = std::string(SettingError) + std::string(cell);
    EXPECT_EQ(ErrorTexts(log), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(log.CountErrors(expected), 2);
}

// A wrong type is milder than a wrong number: the entry keeps its id and amount, its type stays
// cash, and the next entry is parsed as usual. One warning is logged, quoting the pair and then
// the whole cell.
TEST(ItemFormTests, AnUnknownTypeTextKeepsCashAndWarnsWithTheCell) {
    testsupport::LogCapture log;
    const std::string_view cell = "타입:골두,아이디:0,수량:5;타입:골드,수량:1";
    EXPECT_EQ(Stacks(ParseItemForm(cell)),
              (std::vector<Stack>{{ITEM_TYPE::ITEM_TYPE_CASH, "0", 5}, {ITEM_TYPE::ITEM_TYPE_GOLD, "", 1}}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].Text,
              std::string("[보상정보 타입 입력오류] <타입:골두> 테이블에 입력된 원본 데이터\n") + std::string(cell));

    // A member name or a number is no description text either.
    for (std::string_view typo : {"타입:Gold,수량:1", "타입:2,수량:1", "타입:,수량:1"}) {
        // The log is shared by these cases, so without clearing it an earlier warning would
        // satisfy the check below.
        log.Clear();
        EXPECT_EQ(Stacks(ParseItemForm(typo)), (std::vector<Stack>{{ITEM_TYPE::ITEM_TYPE_CASH, "", 1}})) << typo;
        EXPECT_TRUE(log.HasWarning("[보상정보 타입 입력오류]")) << typo;
    }
}

// The fields of a view form, for comparing whole forms.
struct View {
    // With these defaults {} stands for an entry that sets nothing, and {{}} in the cases is a
    // list of one such view.
    ITEM_TYPE Type = ITEM_TYPE::ITEM_TYPE_CASH;
    std::string Id;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Value = 0;
    friend bool operator==(const View&, const View&) = default;
};

std::ostream& operator<<(std::ostream& out, const View& v) {
    return out << "{" << static_cast<int>(v.Type) << ", \"" << v.Id << "\", " << v.Min << ", " << v.Max << ", "
               << v.Value << "}";
}

std::vector<View> Views(const std::vector<ViewForm>& forms) {
    std::vector<View> views;
    for (const ViewForm& form : forms) {
        views.push_back({form.itemType, form.itemId, form.itemMin, form.itemMax, form.itemValue});
    }
    return views;
}

struct ViewCase {
    std::string_view Text;
    std::vector<View> Expected;
    int SettingErrors;
};

// Minimum and maximum are read independently and stay 0 when absent, so 최소:1 alone gives Min 1 and
// Max 0. The trailing line break in that case adds an empty entry and its error, as with item
// forms.
TEST(ItemFormTests, GoldenViewForms) {
    const ViewCase cases[] = {
        {"타입:골드,아이디:0,최소:10,최대:20\n타입:장비,아이디:E1,수량:1",
         {{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 10, 20, 0}, {ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E1", 0, 0, 1}},
         0},
        // ';' does not separate view forms.
        {"타입:토큰,아이디:a;b,수량:1", {{ITEM_TYPE::ITEM_TYPE_TOKEN, "a;b", 0, 0, 1}}, 0},
        {"타입:골드,최소:1\r\n", {{ITEM_TYPE::ITEM_TYPE_GOLD, "", 1, 0, 0}, {}}, 1},
        {"", {{}}, 1},
        // "-1" is no special text here.
        {"-1", {{}}, 0},
        {" 타입 : 캐시 , 최대 : 5 ", {{ITEM_TYPE::ITEM_TYPE_CASH, "", 0, 5, 0}}, 0},
    };
    for (const ViewCase& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(Views(ParseViewForm(c.Text)), c.Expected) << c.Text;
        const std::string expectedError = std::string(SettingError) + std::string(c.Text);
        EXPECT_EQ(ErrorTexts(log), std::vector<std::string>(static_cast<std::size_t>(c.SettingErrors), expectedError))
            << c.Text;
        EXPECT_EQ(log.CountErrors(expectedError), c.SettingErrors) << c.Text;
    }
}

TEST(ItemFormTests, ViewFormNumbersThatDoNotConvertFailTheCell) {
    // In the second cell ';' does not split, so 최대 receives "1;2", which is not a whole number.
    // The valid first line is dropped with it.
    for (std::string_view cell : {"타입:골드,최소:x", "타입:골드,최소:1\n타입:골드,최대:1;2"}) {
        testsupport::LogCapture log;
        EXPECT_TRUE(ParseViewForm(cell).empty()) << cell;
        EXPECT_EQ(ErrorTexts(log), std::vector<std::string>{std::string(SettingError) + std::string(cell)}) << cell;
        EXPECT_EQ(log.CountErrors(std::string(SettingError) + std::string(cell)), 1) << cell;
    }
    testsupport::LogCapture log;
    EXPECT_EQ(Views(ParseViewForm("타입:골두,수량:1")), (std::vector<View>{{ITEM_TYPE::ITEM_TYPE_CASH, "", 0, 0, 1}}));
    EXPECT_TRUE(log.HasWarning("<타입:골두>"));
}

TEST(ItemFormTests, ParseDicTakesOneEntrysPairs) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Traced pair by pair: 아이디:0:9 keeps "0", 메모 has no ':' and is dropped, and the second 수량
    // replaces the first. ParseDic does not split at ';', so that value is "2;3". The comparison
    // runs in iteration order, so the map has to keep the order of the text.
    const Qorvel::DslUtil::CellMap map = Qorvel::DslUtil::ParseDic(" 타입 : 골드 ,아이디:0:9,메모,수량:1,수량:2;3");
    EXPECT_EQ(Pairs(map.begin(), map.end()), (Pairs{{"타입", "골드"}, {"아이디", "0"}, {"수량", "2;3"}}));
    EXPECT_TRUE(Qorvel::DslUtil::ParseDic("").empty());
}

TEST(ItemFormTests, OnlyEquipmentAndGemsDoNotStack) {
    // Walks the enum's registered entries, so a newly registered type is expected to stack unless
    // the condition below names it. The gold check after the loop would still test something if
    // the list were empty.
    for (const engine::EnumEntry<ITEM_TYPE>& entry : engine::EnumInfo<ITEM_TYPE>::Entries()) {
        ItemForm form;
        form.itemType = entry.Value;
        const bool unique = entry.Value == ITEM_TYPE::ITEM_TYPE_EQUIPMENT || entry.Value == ITEM_TYPE::ITEM_TYPE_GEM;
        EXPECT_EQ(form.CheckStackable(), !unique) << entry.Name;
    }
    ItemForm gold;
    gold.itemType = ITEM_TYPE::ITEM_TYPE_GOLD;
    EXPECT_TRUE(gold.CheckStackable());
}

TEST(ItemFormTests, ToItemFormCopiesTheFiveCellValues) {
    Qorvel::ItemFormParse parse;
    parse.itemType = ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
    parse.itemId = "E7";
    parse.itemValue = 1;
    parse.ReinforceValue = 9;
    parse.TranscendenceValue = 3;
    const ItemForm form = parse.ToItemForm();
    EXPECT_EQ((Stack{form.itemType, form.itemId, form.itemValue, form.ReinforceValue, form.TranscendenceValue}),
              (Stack{ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E7", 1, 9, 3}));
    // Fields that a cell cannot set keep their defaults after the conversion.
    EXPECT_EQ(form.SeqId, 0);
    EXPECT_EQ(form.Durability, 0);
    EXPECT_EQ(form.SpecialAbilityTime, engine::DateTime{});
}

// The type is written as its description, "골드", and must be read back from that text.
// ReinforceValue is not set here, so the 1 in the JSON is the form's default.
TEST(ItemFormTests, JsonCarriesTheItemTypeAsItsDescriptionText) {
    ItemForm form;
    form.itemType = ITEM_TYPE::ITEM_TYPE_GOLD;
    form.itemId = "0";
    form.itemValue = 100;
    form.SeqId = 42;
    const nlohmann::ordered_json json = engine::ToJson(form);
    EXPECT_EQ(json["itemType"], "골드");
    EXPECT_EQ(json["itemValue"], 100);
    EXPECT_EQ(json["ReinforceValue"], 1);
    EXPECT_EQ(json["SeqId"], 42);

    ItemForm back;
    ASSERT_TRUE(engine::ReadJson(engine::ToJsonText(form), back).Ok());
    EXPECT_EQ(back.itemType, ITEM_TYPE::ITEM_TYPE_GOLD);
    EXPECT_EQ(back.itemId, "0");
    EXPECT_EQ(back.SeqId, 42);

    testsupport::LogCapture log;
    for (std::string_view text : {R"({"itemType":"Gold"})", R"({"itemType":2})", R"({"itemType":null})"}) {
        ItemForm read;
        // Starting from gem shows that reading really writes the field: a member name, a number or
        // null does not fail the read but turns the type into cash.
        read.itemType = ITEM_TYPE::ITEM_TYPE_GEM;
        ASSERT_TRUE(engine::ReadJson(text, read).Ok()) << text;
        EXPECT_EQ(read.itemType, ITEM_TYPE::ITEM_TYPE_CASH) << text;
    }
}

struct SetupCase {
    std::string_view Key;
    std::vector<std::string> Arguments;
    // The value Setup returns. False covers an unknown key and also a failed 아이템, whereas 확률
    // returns true even when it logs an error.
    bool Known;
    std::optional<Stack> Expected; // nothing: the form is left as it was
    std::string_view Error;        // part of the one error line, or "" for none
};

// 아이템 needs type, id and amount, and writes nothing unless all it reads converts: "x" as the
// fourth argument leaves even the first three unwritten. 확률 reads just the type and ignores
// further arguments; gold and cash get id "0" and amount 0, equipment an empty id and amount 1,
// and a gem changes nothing. An unknown key returns false without an error.
TEST(ItemFormTests, RewardBinder) {
    // These values differ from the defaults of ItemForm (4 and 4 against 1 and 0), so a field that
    // Setup left alone can be told from one it reset.
    const Stack untouched{ITEM_TYPE::ITEM_TYPE_TOKEN, "keep", 77, 4, 4};
    const SetupCase cases[] = {
        {"아이템", {"골드", "0", "100"}, true, Stack{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 100, 4, 4}, ""},
        {"아이템", {"장비", "E1", "1", "5", "2"}, true, Stack{ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E1", 1, 5, 2}, ""},
        {"아이템", {"장비", "E1", "1", "6"}, true, Stack{ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E1", 1, 6, 4}, ""},
        {"아이템", {"장비", "E1", "1"}, true, Stack{ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "E1", 1, 4, 4}, ""},
        // Reinforce and transcendence are read for equipment only.
        {"아이템", {"골드", "0", "5", "9", "9"}, true, Stack{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 5, 4, 4}, ""},
        {"아이템", {"골두", "0", "5"}, false, std::nullopt, "[RewardInfo ItemType 입력오류] <입력 타입:골두>"},
        {"아이템", {}, false, std::nullopt, "[RewardInfo 입력오류] <아이템:>"},
        {"아이템", {"골드", "0"}, false, std::nullopt, "[RewardInfo 입력오류] <아이템:골드,0>"},
        {"아이템", {"골드", "0", "many"}, false, std::nullopt, "\"many\" is not a whole number"},
        {"아이템", {"장비", "E1", "1", "x"}, false, std::nullopt, "[RewardInfo 입력오류] <아이템:장비,E1,1,x>"},
        {"확률", {"골드"}, true, Stack{ITEM_TYPE::ITEM_TYPE_GOLD, "0", 0, 4, 4}, ""},
        {"확률", {"캐시", "9", "9"}, true, Stack{ITEM_TYPE::ITEM_TYPE_CASH, "0", 0, 4, 4}, ""},
        {"확률", {"장비"}, true, Stack{ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "", 1, 4, 4}, ""},
        {"확률", {"마법보석"}, true, std::nullopt, ""},
        {"확률", {"골두"}, true, std::nullopt, "[RewardInfo ItemType 입력오류] <입력 타입:골두>"},
        {"확률", {}, true, std::nullopt, "[RewardInfo 입력오류] <확률:>"},
        {"리워드", {"골드", "0", "1"}, false, std::nullopt, ""},
        {"ITEM", {"골드", "0", "1"}, false, std::nullopt, ""},
        {"", {}, false, std::nullopt, ""},
    };
    for (const SetupCase& c : cases) {
        testsupport::LogCapture log;
        ItemForm form;
        form.itemType = untouched.Type;
        form.itemId = untouched.Id;
        form.itemValue = untouched.Value;
        form.ReinforceValue = untouched.Reinforce;
        form.TranscendenceValue = untouched.Transcendence;
        EXPECT_EQ(util::Setup(form, c.Key, c.Arguments), c.Known) << c.Key;
        EXPECT_EQ((Stack{form.itemType, form.itemId, form.itemValue, form.ReinforceValue, form.TranscendenceValue}),
                  c.Expected.value_or(untouched))
            << c.Key << " " << c.Arguments.size();
        const std::vector<std::string> errors = ErrorTexts(log);
        if (c.Error.empty()) {
            EXPECT_TRUE(errors.empty()) << c.Key;
        } else {
            // Fatal on purpose of order: it leaves the test before errors[0] is read from an empty
            // list, and the remaining cases are then not run.
            ASSERT_EQ(errors.size(), 1u) << c.Key;
            EXPECT_EQ(log.CountErrors(c.Error), 1) << errors[0];
        }
    }
}

} // namespace
