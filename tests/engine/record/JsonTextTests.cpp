// The text parser behind the record readers: malformed input, escapes, files.

#include "TestRecords.h"

#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace recordtest {
namespace {

using engine::Result;

// Name labels the case in a failure trace. Text is a plain C string, so it ends at its first zero
// byte and cannot carry one inside.
struct MalformedCase {
    const char* Name;
    const char* Text;
};

TEST(JsonTextTest, MalformedTextIsAnErrorEvenWhereNoFieldReadsIt) {
    // Raw literals hand their backslashes on to the JSON parser, while ordinary ones put the byte
    // itself into the text: "a\tb" holds a real tab, which JSON forbids inside a string. In the
    // invalid UTF-8 case \xC3 opens a two-byte sequence that \x28, an opening parenthesis, cannot
    // continue.
    const MalformedCase cases[] = {
        {"empty", ""},
        {"blank", "   "},
        {"unclosed array", R"([{"Name":"a"})"},
        {"missing value", R"({"Name":})"},
        {"missing comma", R"({"Name":"a" "Level":1})"},
        {"bad literal in an unknown key", R"({"Unknown":tru,"Name":"a"})"},
        {"bad number in an unknown key", R"({"Unknown":01,"Name":"a"})"},
        {"bad escape in an unknown key", R"({"Unknown":"\q","Name":"a"})"},
        {"bad literal deep in an unknown key", R"({"Unknown":[{"x":[nul]}]})"},
        {"bad escape in a read value", R"({"Name":"\x41"})"},
        {"bad escape in a key", R"({"Na\me":"a"})"},
        {"control character", "{\"Name\":\"a\tb\"}"},
        {"trailing content", R"({"Name":"a"} x)"},
        {"second document", R"({"Name":"a"}{"Name":"b"})"},
        {"invalid UTF-8", "{\"Name\":\"\xC3\x28\"}"},
        {"bare word", "hello"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The name "kept" occurs in none of the texts, so a partial write shows. In the trailing
        // content case a whole object with Name "a" comes before the fault, and the record must
        // still be unchanged afterwards.
        Inner inner{"kept", 1};
        Result<engine::ReadReport> result = engine::ReadJson(c.Text, inner);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(inner, (Inner{"kept", 1}));
    }
}

// A text read into a record of every field shape and into an envelope that keeps every other key, with the
// chosen reader: the records as written, the issues, and the error.
std::string ReadThrough(engine::JsonReader reader, std::string_view text) {
    const engine::ReadOptions options{.Source = {}, .LogIssues = false, .Reader = reader};
    Row row;
    Result<engine::ReadReport> rowRead = engine::ReadJson(text, row, options);
    Envelope envelope;
    Result<engine::ReadReport> envelopeRead = engine::ReadJson(text, envelope, options);
    // One failure is enough to give up on the records. Both error texts then become the result, so
    // the readers have to agree on the wording and on any position in it, not just on failing.
    if (!rowRead.Ok() || !envelopeRead.Ok()) {
        return fmt::format("row: {} envelope: {}", rowRead.ErrorText(), envelopeRead.ErrorText());
    }
    // Writing the records back compares more finely than operator== on the fields would: -0.0
    // equals 0.0 in C++, but the two are written differently.
    std::string seen = engine::ToJsonText(row) + engine::ToJsonText(envelope);
    for (const Result<engine::ReadReport>* read : {&rowRead, &envelopeRead}) {
        const engine::ReadReport& report = read->Value();
        seen += fmt::format(" mismatches {} unknown {}:", report.Mismatches, report.UnknownMembers);
        for (const std::string& issue : report.Issues) {
            seen += fmt::format(" {};", issue);
        }
    }
    return seen;
}

TEST(JsonTextTest, TheDocumentReaderReadsAndFailsAsTheStreamingOne) {
    // Adjacent literals join into one text, so a case that spans lines is still a single document.
    // Several numbers sit at the edge of a type: 9007199254740993 is 2^53 + 1, which a double
    // rounds to 9007199254740992, so a reader that passes whole numbers through a double gives
    // itself away.
    const MalformedCase cases[] = {
        {"every shape",
         R"({"Id":"a","Cost":"12","Big":-9007199254740993,"Huge":18446744073709551615,"Rate":0.1,"Exact":1e300,)"
         R"("Flag":1,"DescKind":"공격","NameKind":"defend","NumKind":5,"Rank":"셋","MaybeCount":"","MaybeKind":null,)"
         R"("MaybeDate":"2024-02-29T23:59:59.5+09:00","When":"2024/1/2 3:04","list":[1,"2",3.0,null],)"
         R"("Seqs":[9007199254740993],"DescList":["방어","x"],"Bits":[true,0],"Child":{"Name":"c","Level":"x"},)"
         R"("Children":[null,{"name":"d"}],"ByKind":{"Attack":1,"nope":2},"Ordered":{"z":1,"a":2,"z":3},)"
         R"("ById":{"7":"seven","x":"y"},"Groups":{"g":[{"Level":4}]},"Other":{"deep":[1,-0,2.50,"t",false]}})"},
        {"numbers of every kind", R"({"Other":[0,-0,-0.0,1e3,3.0,9223372036854775807,9223372036854775808,)"
                                  R"(-9223372036854775808,18446744073709551615,1.7976931348623157e308,5e-324]})"},
        {"a number beyond 64 bits", R"({"Big":18446744073709551616,"Exact":-123456789012345678901234567890})"},
        {"escapes", R"({"Id":"a\"b\\c\/\b\f\n\r\t","Oth\/er":"\"","Cost\n":1})"},
        {"unicode escapes", R"({"Id":"\u00e9\ud83d\ude00","C\u006fst":2,"Other":["\ud83d-\ude00","\udc00"]})"},
        {"escaped backslash before a u", R"({"Id":"\\u0041"})"},
        {"Korean text and a byte order mark", "\xEF\xBB\xBF{\"Id\":\"토스트_마나부족\"}"},
        {"keys in another case", R"({"id":"x","ID":"y","Id":"z","COST":3})"},
        {"values of the wrong kind",
         R"({"Id":{"a":1},"Cost":[1],"Big":true,"Huge":-1,"Rate":"x","Exact":{},"Flag":"maybe","DescKind":[1],)"
         R"("NameKind":2.5,"NumKind":{},"Rank":false,"MaybeCount":[],"MaybeKind":{},"MaybeDate":5,"When":[],)"
         R"("list":{"a":1},"Seqs":"x","DescList":{},"Bits":[{},"yes",2],"Child":[1],"Children":{},"ByKind":[],)"
         R"("Ordered":"x","ById":5,"Groups":{"g":{}}})"},
        {"scalars written another way",
         R"({"Id":12.5,"Cost":"-3","Big":"9007199254740993","Huge":"18446744073709551615","Rate":"1e3",)"
         R"("Exact":"-0.25","Flag":" TRUE ","DescKind":5,"NameKind":"ATTACK","NumKind":"1","Rank":true,)"
         R"("MaybeCount":"","MaybeKind":"","MaybeDate":"","list":[1e2,"7",-0.0],"Bits":["false",1,null],)"
         R"("Children":[{"Name":false,"Level":2.0}],"Ordered":{"k":"4"},"ById":{"-1":true}})"},
        {"plain values at their bounds, repeated",
         R"({"Id":"","Cost":-2147483648,"Big":-9223372036854775808,"Rate":3.4028234e38,"Exact":-0.0,"Flag":false,)"
         R"("Cost":2147483647,"Id":"b","Rate":-3.4028235e38,"Exact":5e-324,"Flag":true,"Rate":3.5e38,)"
         R"("Children":[{"Name":"x","Level":-1},{"Level":2147483648,"Name":7}],"cost":1})"},
        {"numbers out of range",
         R"({"Cost":2147483648,"Big":9223372036854775808,"Huge":1.5,"Rate":1e39,"list":[-2147483649,1e20]})"},
        {"empty object", "{}"},
        {"array root", R"([{"Id":"a"}])"},
        {"scalar root", "5"},
        {"null root", "null"},
        {"deep nesting", R"({"Other":[[[[[[[[[[[[[[[[{"a":[[[[[[[[1]]]]]]]]}]]]]]]]]]]]]]]]]})"},
        {"empty", ""},
        {"unclosed array", R"([{"Name":"a"})"},
        {"unclosed object", R"({"Id":"a","Other":{"x":1})"},
        {"missing value", R"({"Name":})"},
        {"bad literal in an unknown key", R"({"Unknown":tru,"Name":"a"})"},
        {"bad number in an unknown key", R"({"Unknown":01,"Name":"a"})"},
        {"bad escape in a read value", R"({"Id":"\x41"})"},
        {"bad unicode escape", R"({"Id":"\u00g1"})"},
        {"control character", "{\"Id\":\"a\tb\"}"},
        {"trailing content", R"({"Id":"a"} x)"},
        {"second document", R"({"Id":"a"}{"Id":"b"})"},
        {"invalid UTF-8", "{\"Id\":\"\xC3\x28\"}"},
        {"truncated", R"({"Id":"a","Children":[{"Name":"b"},{"Na)"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // No expected value is written down: a case passes when both readers give the same text,
        // be it records or errors. What the result should be is pinned by the tests with literal
        // expectations.
        EXPECT_EQ(ReadThrough(engine::JsonReader::Document, c.Text), ReadThrough(engine::JsonReader::Stream, c.Text));
    }
}

// A read that starts while another walks its document on the same thread (a log subscriber that reads a
// text, say) leaves the first one's values as they were.
TEST(JsonTextTest, AReadInsideADocumentWalkLeavesItsValues) {
    engine::ReadContext outer;
    std::string before;
    std::string after;
    Inner inner;
    bool innerRead = false;
    Result<void> parsed = engine::detail::ParseJsonText(
        R"({"a":"outer text","b":"second"})", 0, outer,
        [&](engine::JsonValue& root) {
            root.ForEachMember([&](std::string_view key, engine::JsonValue& member) {
                if (key == "a") {
                    // The view is held across the nested read on purpose. Calling String() again
                    // afterwards would fetch the text anew and could miss an overwritten buffer.
                    std::string_view text = member.String();
                    before = text;
                    // The nested read uses the same Document reader, and its name is longer than
                    // "outer text". If the two reads shared storage, the outer text would be
                    // overwritten or moved here.
                    innerRead =
                        engine::ReadJson(R"({"Name":"inner text that is longer","Level":2})", inner,
                                         engine::ReadOptions{
                                             .Source = {}, .LogIssues = true, .Reader = engine::JsonReader::Document})
                            .Ok();
                    after = text;
                } else {
                    // The outer walk itself must also go on: "a" sets the text to "outer text",
                    // then "b" appends "+second". This relies on members being visited in the
                    // order of the text.
                    after += "+" + std::string(member.String());
                }
            });
        },
        engine::JsonReader::Document);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    EXPECT_TRUE(innerRead);
    EXPECT_EQ(before, "outer text");
    EXPECT_EQ(after, "outer text+second");
    EXPECT_EQ(inner, (Inner{"inner text that is longer", 2}));
}

// The keys of an object as a walk sees them, and the text of every string value among them.
std::string MemberKeys(engine::JsonValue& value) {
    std::string keys;
    // Only string members are read. The walk has to step over the others by itself:
    // {"a":"x","b":[1,{"c":"y"}]} gives "a=x;b;", and the nested key c does not appear.
    value.ForEachMember([&](std::string_view key, engine::JsonValue& member) {
        keys += std::string(key) +
                (member.Kind() == engine::JsonKind::String ? "=" + std::string(member.String()) : "") + ";";
    });
    return keys;
}

TEST(JsonTextTest, PassesWalkOneParseAgainFromTheRoot) {
    const std::string text = R"({"a":"x","b":[1,{"c":"y"}],"d":"z\u00e9"})";
    engine::ReadContext first;
    engine::ReadContext second;
    std::string firstKeys;
    std::string secondKeys;
    // The passes run in the listed order, each with its own context and each from the root. The
    // first one walks every member, so the second finds "d" only if the document can be walked
    // again from its start.
    Result<void> parsed = engine::detail::ParseJsonTextPasses(
        text, 0,
        {{first, [&](engine::JsonValue& root) { firstKeys = MemberKeys(root); }},
         {second, [&](engine::JsonValue& root) {
              // Only the last member is read: what comes before it is skipped on a checked document.
              root.ForEachMember([&](std::string_view key, engine::JsonValue& member) {
                  if (key == "d") {
                      secondKeys = std::string(member.String());
                  }
              });
          }}});
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    EXPECT_EQ(firstKeys, "a=x;b;d=z\xC3\xA9;");
    EXPECT_EQ(secondKeys, "z\xC3\xA9");
}

TEST(JsonTextTest, APassAfterAFailedFirstOneDoesNotRun) {
    // The first pass never touches the root, so neither fault can come up by reading values: tru
    // lies in an array nobody asks for, and the x follows a complete object. The whole text must
    // be checked before the second pass may start.
    const MalformedCase cases[] = {
        {"bad literal", R"({"a":[tru],"b":1})"},
        {"trailing content", R"({"a":1} x)"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::ReadContext first;
        engine::ReadContext second;
        bool secondRan = false;
        Result<void> parsed = engine::detail::ParseJsonTextPasses(
            c.Text, 0, {{first, [](engine::JsonValue&) {}}, {second, [&](engine::JsonValue&) { secondRan = true; }}});
        EXPECT_FALSE(parsed.Ok());
        EXPECT_FALSE(secondRan);
    }
}

// A peek sees every member, and the walk after it still sees them all from the first, through either reader.
TEST(JsonTextTest, APeekLeavesTheMembersToBeWalkedAgain) {
    const std::string text = R"({"list":[{"k":"one","Id":"A","n":{"x":[1,2]}},{},{"Id":"B"}]})";
    auto walk = [](engine::JsonValue& root) {
        std::string seen;
        root.ForEachMember([&](std::string_view, engine::JsonValue& list) {
            list.ForEachElement([&](engine::JsonValue& element) {
                std::string peeked;
                const bool peekedOk = element.PeekMembers([&](std::string_view key, engine::JsonValue& member) {
                    // The peek reads the string of Id, and MemberKeys reads the same member again
                    // right after, so reading a value while peeking must not use it up.
                    peeked += std::string(key) + (key == "Id" ? "=" + std::string(member.String()) : "") + ",";
                });
                seen += (peekedOk ? peeked : std::string("no peek")) + "|" + MemberKeys(element) + "/";
            });
        });
        return seen;
    };
    // The first element gives "k,Id=A,n,|k=one;Id=A;n;/", the empty object gives "|/", because a
    // peek that finds no members still succeeds, and the last gives "Id=B,|Id=B;/".
    const std::string expected = "k,Id=A,n,|k=one;Id=A;n;/|/Id=B,|Id=B;/";
    engine::ReadContext context;
    std::string simd;
    ASSERT_TRUE(
        engine::detail::ParseJsonText(text, 0, context, [&](engine::JsonValue& root) { simd = walk(root); }).Ok());
    EXPECT_EQ(simd, expected);
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    engine::NlohmannValue<nlohmann::ordered_json> root(document);
    EXPECT_EQ(walk(root), expected);
    std::string scalar;
    // This element is the number 1. A peek into it returns false and never calls back, which tells
    // it from an empty object. The document is const, so operator[] inserts nothing and each key
    // must exist.
    engine::NlohmannValue<nlohmann::ordered_json> number(document["list"][0]["n"]["x"][0]);
    EXPECT_FALSE(number.PeekMembers([&](std::string_view key, engine::JsonValue&) { scalar += key; }));
    EXPECT_TRUE(scalar.empty());
}

TEST(JsonTextTest, ErrorsSayWhere) {
    Inner inner;
    Result<engine::ReadReport> result = engine::ReadJson(R"({"Name":"a","Level":tru})", inner);
    ASSERT_FALSE(result.Ok());
    // Bytes count from zero: {"Name":"a", takes 0 to 11 and "Level": takes 12 to 19, so 20 is the
    // t of tru. The position is the start of the bad literal, not the place where it stops
    // matching.
    EXPECT_NE(result.ErrorText().find("invalid JSON at byte 20"), std::string::npos) << result.ErrorText();
}

TEST(JsonTextTest, ResolvesEscapesInKeysAndValues) {
    Inner inner;
    ASSERT_TRUE(engine::ReadJson(R"({"N\u0061me":"a\"b\\c\/\u00e9\ud83d\ude00\n", "Level": 1})", inner).Ok());
    EXPECT_EQ(inner.Name, "a\"b\\c/\xC3\xA9\xF0\x9F\x98\x80\n");
    ASSERT_TRUE(engine::ReadJson(R"({"Name":"\ud83d-\ude00"})", inner).Ok());
    EXPECT_EQ(inner.Name, "\xEF\xBF\xBD-\xEF\xBF\xBD"); // lone surrogates become U+FFFD
}

TEST(JsonTextTest, KeepsKoreanTextAndSkipsAByteOrderMark) {
    Inner inner;
    // The mark is the three bytes EF BB BF before the brace. They are not JSON whitespace, so a
    // parser that did not skip them would reject the text.
    ASSERT_TRUE(engine::ReadJson("\xEF\xBB\xBF{\"Name\":\"토스트_마나부족\"}", inner).Ok());
    EXPECT_EQ(inner.Name, "토스트_마나부족");
}

TEST(JsonTextTest, NumbersBeyond64BitsAreDoubles) {
    testsupport::LogCapture log;
    Row row;
    // Both fields get 2^64, one more than an unsigned 64-bit integer holds. Big keeps 0 and counts
    // as the one mismatch, while Exact takes the number without loss, since it is a power of two.
    // The read as a whole still succeeds.
    Result<engine::ReadReport> result =
        engine::ReadJson(R"({"Big":18446744073709551616,"Exact":18446744073709551616})", row);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    EXPECT_EQ(row.Big, 0);
    EXPECT_EQ(row.Exact, 18446744073709551616.0);
    EXPECT_EQ(result.Value().Mismatches, 1u);
}

TEST(JsonTextTest, ARootThatIsNotAnObjectIsAMismatch) {
    testsupport::LogCapture log;
    for (const char* text : {R"("text")", "5", "null", "[1]"}) {
        SCOPED_TRACE(text);
        // The starting values tell the outcomes apart: a wrong root leaves them in place, while
        // null resets the record. The read succeeds either way, so the mismatch count is what
        // reports the wrong root.
        Inner inner{"kept", 1};
        Result<engine::ReadReport> result = engine::ReadJson(text, inner);
        ASSERT_TRUE(result.Ok()) << result.ErrorText();
        bool null = std::string_view(text) == "null"; // null stands for a default record
        EXPECT_EQ(result.Value().Mismatches, null ? 0u : 1u);
        EXPECT_EQ(inner, (null ? Inner{} : Inner{"kept", 1}));
    }
}

// Gives each test a folder named after it under the system's temporary one, so the tests of this
// fixture do not see each other's files.
class JsonFileTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("record_json_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left behind.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path Write(const std::string& name, std::string_view text) {
        std::filesystem::path path = _folder / name;
        // Binary mode keeps line ends as given. The temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(JsonFileTest, LoadsAFileWithRoomForTheParser) {
    std::string content = R"([{"Name":"a","Level":1},{"Name":"b","Level":2}])";
    Result<std::string> text = engine::LoadJsonFile(Write("Skill.json", content));
    ASSERT_TRUE(text.Ok()) << text.ErrorText();
    EXPECT_EQ(text.Value(), content);
    // This spare room after the text lets the parse below work inside the string without growing
    // it; a string that grew would move to another address and fail the check on data().
    EXPECT_GE(text.Value().capacity(), content.size() + engine::JsonTextPadding);

    const char* before = text.Value().data();
    std::vector<Inner> rows;
    ASSERT_TRUE(engine::AppendJsonRowsInPlace(text.Value(), rows).Ok());
    EXPECT_EQ(text.Value().data(), before); // parsed where it lies
    EXPECT_EQ(rows, (std::vector<Inner>{{"a", 1}, {"b", 2}}));
}

TEST_F(JsonFileTest, AMissingFileIsAnError) {
    Result<std::string> text = engine::LoadJsonFile(_folder / "Missing.json");
    ASSERT_FALSE(text.Ok());
    EXPECT_NE(text.ErrorText().find("Missing.json"), std::string::npos);
}

TEST_F(JsonFileTest, AnEmptyFileLoadsAndFailsToParse) {
    Result<std::string> text = engine::LoadJsonFile(Write("Empty.json", ""));
    // An empty file is no loading error, since it could be read. The failure belongs to the parse,
    // because a JSON text needs at least one value.
    ASSERT_TRUE(text.Ok());
    std::vector<Inner> rows;
    EXPECT_FALSE(engine::AppendJsonRowsInPlace(text.Value(), rows).Ok());
}

} // namespace
} // namespace recordtest
