// The field table: how each field shape reads and writes, identically for both readers.

#include "TestRecords.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>

namespace recordtest {
namespace {

using engine::DateTime;
using engine::ReadReport;

class RecordReadTest : public testing::TestWithParam<Reader> {
protected:
    testsupport::LogCapture _log;
};

INSTANTIATE_TEST_SUITE_P(Readers, RecordReadTest,
                         testing::Values(Reader::Simdjson, Reader::Nlohmann, Reader::SimdjsonDocument), ReaderName);

struct CoercionCase {
    const char* Field;
    const char* Json;     // the value under the field's key
    const char* Expected; // the field afterwards, as written by the table
    bool Fits;
};

// Each value alone in an object, read into a default Row.
const CoercionCase coercionCases[] = {
    // Text fields take numbers as their decimal text.
    {"Id", R"("S100")", R"("S100")", true},
    {"Id", "12", R"("12")", true},
    {"Id", "-12.5", R"("-12.5")", true},
    {"Id", "1e2", R"("100")", true},
    {"Id", "true", R"("true")", true},
    {"Id", "null", R"("")", true},
    {"Id", "[1]", R"("none")", false},
    {"Id", R"({"a":1})", R"("none")", false},
    // 32-bit integers take texts that hold a whole number.
    {"Cost", "42", "42", true},
    {"Cost", R"("42")", "42", true},
    {"Cost", R"(" -7 ")", "-7", true},
    {"Cost", R"("+3")", "3", true},
    {"Cost", "3.0", "3", true},
    {"Cost", "3.5", "7", false},
    {"Cost", R"("3.5")", "7", false},
    {"Cost", R"("")", "7", false},
    {"Cost", R"("12abc")", "7", false},
    {"Cost", "2147483647", "2147483647", true},
    {"Cost", "2147483648", "7", false},
    {"Cost", "-2147483649", "7", false},
    {"Cost", "null", "7", false},
    {"Cost", "true", "7", false},
    {"Cost", "{}", "7", false},
    // 64-bit integers keep every digit past 2^53.
    {"Big", "9007199254740993", "9007199254740993", true},
    {"Big", R"("9007199254740993")", "9007199254740993", true},
    {"Big", "9223372036854775807", "9223372036854775807", true},
    {"Big", "-9223372036854775808", "-9223372036854775808", true},
    {"Big", "9223372036854775808", "0", false},
    {"Huge", "18446744073709551615", "18446744073709551615", true},
    {"Huge", "-1", "0", false},
    // Floating point: single precision is written as its shortest text.
    {"Rate", "0.1", "0.1", true},
    {"Rate", R"("2.25")", "2.25", true},
    {"Rate", "3", "3.0", true},
    {"Rate", "1e39", "0.5", false},
    {"Rate", R"("nan")", "0.5", false},
    {"Exact", "9007199254740993", "9.007199254740992e+15", true},
    {"Exact", R"("1e-3")", "0.001", true},
    // Booleans.
    {"Flag", "true", "true", true},
    {"Flag", R"("True")", "true", true},
    {"Flag", "1", "true", true},
    {"Flag", "0", "false", true},
    {"Flag", R"("yes")", "false", false},
    // Date-times are texts.
    {"When", R"("2024-05-01 00:00:00")", R"("2024-05-01T00:00:00")", true},
    {"When", R"("2024-05-01T09:30:00+09:00")", R"("2024-05-01T00:30:00")", true},
    {"When", R"("05/01/2024")", R"("0001-01-01T00:00:00")", false},
    {"When", "1714521600", R"("0001-01-01T00:00:00")", false},
    // Optionals: null, and an empty text for a scalar, give no value.
    {"MaybeCount", "null", "null", true},
    {"MaybeCount", R"("")", "null", true},
    {"MaybeCount", R"("5")", "5", true},
    {"MaybeCount", R"("x")", "3", false},
    {"MaybeDate", R"("")", "null", true},
    {"MaybeDate", R"("2030-01-02T03:04:05Z")", R"("2030-01-02T03:04:05")", true},
    // Lists keep positions: an element that does not fit stays at its default.
    {"list", R"([1,"2",3])", "[1,2,3]", true},
    {"list", R"([1,"x",3])", "[1,0,3]", false},
    {"list", "null", "[]", true},
    {"list", "5", "[1]", false},
    {"Seqs", "[9223372036854775807,-9007199254740993]", "[9223372036854775807,-9007199254740993]", true},
    {"Bits", R"([true,0,"false",1])", "[true,false,false,true]", true},
    // Nested records: null resets, a non-object is refused.
    {"Child", R"({"Name":"n","Level":"4"})", R"({"Name":"n","Level":4})", true},
    {"Child", R"({"Level":2})", R"({"Name":"","Level":2})", true},
    {"Child", "null", R"({"Name":"","Level":0})", true},
    {"Child", "[]", R"({"Name":"child","Level":1})", false},
};

TEST_P(RecordReadTest, CoercesValuesAsTheTableSays) {
    for (const CoercionCase& c : coercionCases) {
        SCOPED_TRACE(std::string(c.Field) + " <- " + c.Json);
        Row row;
        ReadReport report = ReadWith(GetParam(), fmt::format(R"({{"{}":{}}})", c.Field, c.Json), row);
        std::optional<nlohmann::ordered_json> field = engine::GetFieldJson(row, c.Field);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->dump(), c.Expected);
        EXPECT_EQ(report.Fits(), c.Fits);
        EXPECT_EQ(report.Mismatches, c.Fits ? 0u : 1u);
    }
}

TEST_P(RecordReadTest, AbsentKeysKeepDefaultsAndUnknownKeysAreSkipped) {
    Row row;
    row.Cost = 99; // replaced by the type's default: a read fills a fresh record
    ReadReport report =
        ReadWith(GetParam(), R"({"Unknown":{"deep":[1,{"x":null}]},"Other":"t","Big":5,"Also":[true]})", row);
    Row expected;
    expected.Big = 5;
    EXPECT_EQ(row, expected);
    EXPECT_TRUE(report.Fits());
    EXPECT_TRUE(report.Issues.empty());
}

struct CaseFallbackCase {
    const char* Json;
    int Cost;
};

TEST_P(RecordReadTest, ExactKeyWinsOverOneInAnotherCase) {
    const CaseFallbackCase cases[] = {
        {R"({"cost":5})", 5},          {R"({"COST":1,"Cost":2})", 2},
        {R"({"Cost":2,"COST":1})", 2}, {R"({"Cost":2,"cost":1,"COST":3})", 2},
        {R"({"cOsT":1,"COST":4})", 4}, // without the exact key the last variant stands
        {R"({"Cost":1,"Cost":6})", 6},
    };
    for (const CaseFallbackCase& c : cases) {
        SCOPED_TRACE(c.Json);
        Row row;
        ReadWith(GetParam(), c.Json, row);
        EXPECT_EQ(row.Cost, c.Cost);
    }
    Row row;
    ReadWith(GetParam(), R"({"LIST":[4,5]})", row); // a declared key ("list") in another case
    EXPECT_EQ(row.List, (std::vector<int>{4, 5}));
}

struct EnumCase {
    const char* Field;
    const char* Json;
    const char* Expected; // the field as written
    std::size_t Mismatches;
    std::size_t Unknown;
};

TEST_P(RecordReadTest, EnumerationsTravelInTheirDeclaredForm) {
    const EnumCase cases[] = {
        // Description: the exact text; anything else gives the zero member with a warning; null silently.
        {"DescKind", R"("공격")", R"("공격")", 0, 0},
        {"DescKind", R"("버튼 1")", R"("버튼 1")", 0, 0},
        {"DescKind", R"("버튼1")", R"("없음")", 0, 1},
        {"DescKind", R"("Attack")", R"("없음")", 0, 1},
        {"DescKind", "1", R"("없음")", 0, 1},
        {"DescKind", R"("")", R"("없음")", 0, 1},
        {"DescKind", "null", R"("없음")", 0, 0},
        {"DescKind", "[]", R"("방어")", 1, 0},
        {"Rank", R"("둘")", R"("둘")", 0, 0},
        {"Rank", R"("셋")", "null", 0, 1}, // no member numbered 0: the bare number 0, which has no text
        {"MaybeKind", R"("방어")", R"("방어")", 0, 0},
        {"MaybeKind", R"("셋")", "null", 0, 1},
        {"MaybeKind", "null", "null", 0, 0},
        {"DescList", R"(["공격","모름","방어"])", R"(["공격","없음","방어"])", 0, 1},
        // Name: the member name (letter case aside) or a number; a description text does not fit.
        {"NameKind", R"("Attack")", R"("Attack")", 0, 0},
        {"NameKind", R"("attack")", R"("Attack")", 0, 0},
        {"NameKind", "5", R"("Button")", 0, 0},
        {"NameKind", R"("5")", R"("Button")", 0, 0},
        {"NameKind", "42", "42", 0, 0},
        {"NameKind", R"("공격")", R"("Defend")", 1, 0},
        {"NameKind", "1.5", R"("Defend")", 1, 0},
        // Number: the number, and also the member name.
        {"NumKind", "1", "1", 0, 0},
        {"NumKind", R"("Button")", "5", 0, 0},
        {"NumKind", R"("방어")", "2", 1, 0},
        {"NumKind", "4294967296", "2", 1, 0},
    };
    for (const EnumCase& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " <- " + c.Json);
        Row row;
        ReadReport report = ReadWith(GetParam(), fmt::format(R"({{"{}":{}}})", c.Field, c.Json), row);
        EXPECT_EQ(engine::GetFieldJson(row, c.Field)->dump(), c.Expected);
        EXPECT_EQ(report.Mismatches, c.Mismatches);
        EXPECT_EQ(report.UnknownMembers, c.Unknown);
    }
    EXPECT_TRUE(_log.HasWarning("\"Attack\" names no member of Test.Kind; the zero member is used"));
    EXPECT_TRUE(_log.HasWarning("\"셋\" names no member of Test.Kind; left empty"));
}

TEST_P(RecordReadTest, NestedRecordsListsAndMaps) {
    Row row;
    ReadReport report = ReadWith(GetParam(), R"({
        "Children": [{"Name": "a", "Level": 1}, null, {"Level": "3", "Extra": 1}, 5],
        "ByKind": {"Attack": 1, "defend": 2, "5": 3, "Unknown": 4},
        "ById": {"10": "x", "-2": "y", "q": "z"},
        "Groups": {"g1": [{"Name": "b"}], "g2": []}
    })",
                                 row);
    EXPECT_EQ(row.Children, (std::vector<Inner>{{"a", 1}, {"", 0}, {"", 3}, {"", 0}}));
    EXPECT_EQ(row.ByKind, (std::map<Kind, int>{{Kind::Attack, 1}, {Kind::Defend, 2}, {Kind::Button, 3}}));
    EXPECT_EQ(row.ById, (std::unordered_map<int, std::string>{{10, "x"}, {-2, "y"}}));
    EXPECT_EQ(row.Groups, (std::map<std::string, std::vector<Inner>>{{"g1", {{"b", 0}}}, {"g2", {}}}));
    EXPECT_EQ(report.Mismatches, 3u); // the element 5, the key "Unknown", the key "q"
    EXPECT_TRUE(_log.HasWarning("Children[3]: expected an object, got the number 5"));
    EXPECT_TRUE(_log.HasWarning("ByKind.Unknown: expected a member name of Test.Kind"));
}

TEST_P(RecordReadTest, MapsKeepTheOrderOfTheDocument) {
    Row row;
    ReadWith(GetParam(), R"({"Ordered": {"zeta": 1, "alpha": 2, "mid": 3, "alpha": 4}})", row);
    std::vector<std::pair<std::string, int>> entries(row.Ordered.begin(), row.Ordered.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"zeta", 1}, {"alpha", 4}, {"mid", 3}}));
    EXPECT_EQ(engine::ToJson(row)["Ordered"].dump(), R"({"zeta":1,"alpha":4,"mid":3})");
}

TEST_P(RecordReadTest, ExtensionDataKeepsUndeclaredKeysInOrder) {
    Envelope envelope;
    ReadWith(GetParam(), R"({"Zeta":{"a":[1,2]},"Id":"Qorvel.LocalResponse.MoveLobby","UserInfo":{"Gold":5}})",
             envelope);
    EXPECT_EQ(envelope.Id, "Qorvel.LocalResponse.MoveLobby");
    EXPECT_EQ(envelope.ResultCode, 1);
    EXPECT_EQ(envelope.Extra.dump(), R"({"Zeta":{"a":[1,2]},"UserInfo":{"Gold":5}})");
    EXPECT_EQ(engine::ToJsonText(envelope),
              R"({"Id":"Qorvel.LocalResponse.MoveLobby","ResultCode":1,"Zeta":{"a":[1,2]},"UserInfo":{"Gold":5}})");
}

// Fields whose reader is replaced after they are made, as a folder's own field macro does: an integer that reads
// doubled and a text that reads in upper case. Every reader must go through the replaced reader.
struct Replaced {
    int Twice = 0;
    std::string Loud;
    int Plain = 0;
};

template <auto Member> engine::FieldInfo DoubledField(std::string_view key) {
    engine::FieldInfo field = engine::MakeField<Replaced, Member>(key);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        int number = 0;
        if (!engine::detail::ReadValue<engine::EnumWireForm::Number>(number, value, context)) {
            return false;
        }
        static_cast<Replaced*>(record)->*Member = number * 2;
        return true;
    };
    return field;
}

template <auto Member> engine::FieldInfo LoudField(std::string_view key) {
    engine::FieldInfo field = engine::MakeField<Replaced, Member>(key);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        std::string text;
        if (!engine::detail::ReadValue<engine::EnumWireForm::Number>(text, value, context)) {
            return false;
        }
        for (char& c : text) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        static_cast<Replaced*>(record)->*Member = text;
        return true;
    };
    return field;
}

QORVEL_RECORD_INLINE(Replaced, DoubledField<&Replaced::Twice>("Twice"), LoudField<&Replaced::Loud>("Loud"),
                     QORVEL_FIELD(Plain))

TEST_P(RecordReadTest, AFieldWhoseReaderIsReplacedReadsThroughIt) {
    Replaced record;
    ReadReport report = ReadWith(GetParam(), R"({"Twice":21,"Loud":"quiet","Plain":5,"twice":4})", record);
    EXPECT_EQ(record.Twice, 42); // the exact key wins over "twice"
    EXPECT_EQ(record.Loud, "QUIET");
    EXPECT_EQ(record.Plain, 5);
    EXPECT_TRUE(report.Fits());
}

// Issues found inside lists and records after fields that needed no conversion name the place they were found.
TEST_P(RecordReadTest, IssuesAfterPlainFieldsNameTheirPlace) {
    Row row;
    ReadReport report = ReadWith(GetParam(), R"({"Id":"a","Cost":-2147483648,"Flag":true,"Exact":-1,
        "Children":[{"Name":"x","Level":2},{"Name":"y","Level":"q"}],"Big":3,
        "Groups":{"g":[{"Name":"n","Level":1},{"Level":2147483648}]},"Rate":1e39})",
                                 row);
    EXPECT_EQ(row.Id, "a");
    EXPECT_EQ(row.Cost, -2147483647 - 1);
    EXPECT_TRUE(row.Flag);
    EXPECT_EQ(row.Rate, 0.5f); // 1e39 does not fit a float and leaves the default
    EXPECT_EQ(row.Exact, -1.0);
    EXPECT_EQ(row.Big, 3);
    EXPECT_EQ(row.Children, (std::vector<Inner>{{"x", 2}, {"y", 0}}));
    ASSERT_EQ(row.Groups.count("g"), 1u);
    EXPECT_EQ(row.Groups["g"], (std::vector<Inner>{{"n", 1}, {"", 0}}));
    EXPECT_EQ(report.Issues,
              (std::vector<std::string>{
                  R"(Children[1].Level: expected an integer from -2147483648 to 2147483647, got text "q"; left as it was)",
                  "Groups.g[1].Level: expected an integer from -2147483648 to 2147483647, got the number 2147483648; "
                  "left as it was",
                  "Rate: expected a single-precision number, got the number 1e+39; left as it was"}));
}

Row FilledRow() {
    Row row;
    row.Id = "S-1 \"따옴표\" \\ /";
    row.Cost = -2147483647 - 1;
    row.Big = std::numeric_limits<std::int64_t>::max();
    row.Huge = std::numeric_limits<std::uint64_t>::max();
    row.Rate = 0.1f;
    row.Exact = 1.0 / 3.0;
    row.Flag = true;
    row.DescKind = Kind::Button;
    row.NameKind = Kind::Attack;
    row.NumKind = Kind::Last;
    row.Rank = NoZero::First;
    row.MaybeCount = std::nullopt;
    row.MaybeKind = std::nullopt;
    row.MaybeDate = DateTime::FromParts(2024, 2, 29, 23, 59, 59, 1234567);
    row.When = DateTime::MaxValue();
    row.List = {};
    row.Seqs = {9007199254740993, -1};
    row.DescList = {Kind::Zero, Kind::Defend};
    row.Bits = {true, false, true};
    row.Child = {"c", 3};
    row.Children = {{"x", 1}, {"y", 2}};
    row.ByKind = {{Kind::Silent, 1}, {Kind::Zero, 2}};
    row.Ordered.insert_or_assign("z", 1);
    row.Ordered.insert_or_assign("a", 2);
    row.ById = {{-5, "minus"}, {7, "seven"}};
    row.Groups = {{"g", {{"n", 9}}}};
    return row;
}

TEST_P(RecordReadTest, WrittenRecordReadsBackEqual) {
    Row original = FilledRow();
    std::string text = engine::ToJsonText(original);
    Row copy;
    ReadReport report = ReadWith(GetParam(), text, copy);
    EXPECT_TRUE(report.Fits());
    EXPECT_EQ(report.UnknownMembers, 0u);
    EXPECT_EQ(copy, original) << text;
}

TEST(RecordWriteTest, WritesEveryFieldUnderItsKeyInDeclarationOrder) {
    nlohmann::ordered_json json = engine::ToJson(Row{});
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Id",       "Cost",       "Big",       "Huge",      "Rate",
                                              "Exact",    "Flag",       "DescKind",  "NameKind",  "NumKind",
                                              "Rank",     "MaybeCount", "MaybeKind", "MaybeDate", "When",
                                              "list",     "Seqs",       "DescList",  "Bits",      "Child",
                                              "Children", "ByKind",     "Ordered",   "ById",      "Groups"}));
    EXPECT_EQ(json["MaybeDate"], nullptr);
    EXPECT_EQ(json["When"], "0001-01-01T00:00:00");
    EXPECT_EQ(json["DescKind"], "방어");
    EXPECT_EQ(json["NameKind"], "Defend");
    EXPECT_EQ(json["NumKind"], 2);
}

TEST(RecordWriteTest, EnumerationsWithoutTextOrMemberAreWrittenSafely) {
    Row row;
    row.DescKind = Kind::Silent;            // a member without a description text
    row.NameKind = static_cast<Kind>(42);   // a value that names no member
    row.DescList = {static_cast<Kind>(42)}; // ditto, by description
    row.ByKind = {{static_cast<Kind>(-3), 1}};
    nlohmann::ordered_json json = engine::ToJson(row);
    EXPECT_EQ(json["DescKind"], nullptr);
    EXPECT_EQ(json["NameKind"], 42);
    EXPECT_EQ(json["DescList"].dump(), "[null]");
    EXPECT_EQ(json["ByKind"].dump(), R"({"-3":1})");
}

TEST(RecordInfoTest, FindsFieldsByExactKeyThenIgnoringCase) {
    const engine::RecordInfo& info = engine::RecordInfoOf<Row>();
    EXPECT_EQ(info.TypeName(), "Row");
    EXPECT_EQ(info.Fields().size(), 25u);
    ASSERT_NE(info.Find("list"), nullptr);
    EXPECT_EQ(info.Find("LIST"), info.Find("list"));
    EXPECT_EQ(info.FindExact("LIST"), nullptr);
    EXPECT_EQ(info.Find("Lists"), nullptr);
    EXPECT_EQ(*info.Find("cost")->Type, typeid(int));
    EXPECT_EQ(info.Find("DescKind")->Form, engine::EnumWireForm::Description);
    EXPECT_EQ(engine::RecordInfoOf<Envelope>().Fields().size(), 2u);
    EXPECT_NE(engine::RecordInfoOf<Envelope>().ExtensionField(), nullptr);
}

} // namespace
} // namespace recordtest
