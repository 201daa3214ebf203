// The streaming writer against the document writer: ToJsonText must give exactly the compact dump of
// ToJson, for every field shape and for texts that need escaping or are not valid UTF-8.

#include "TestRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace recordtest {
namespace {

using Json = nlohmann::ordered_json;

template <class M> std::string TreeText(const M& value) {
    return engine::ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Make is a function, so the row is built inside the test. Name becomes part of the test's name,
// so it must be unique in its list and hold only ASCII letters, digits and underscores.
struct RowCase {
    std::string Name;
    std::function<Row()> Make;
};

Row Filled() {
    Row row;
    row.Id = "명령 \"one\"\n";
    row.Cost = -12;
    row.Big = std::numeric_limits<std::int64_t>::min();
    row.Huge = std::numeric_limits<std::uint64_t>::max();
    row.Rate = 0.1f;
    row.Exact = 1e20;
    row.Flag = true;
    row.DescKind = Kind::Button;
    row.NameKind = Kind::Attack;
    row.NumKind = Kind::Last;
    row.Rank = NoZero::First;
    row.MaybeCount.reset();
    row.MaybeKind = Kind::Silent; // a member without a description: null
    row.MaybeDate = engine::DateTime::FromUnixSeconds(1715000000);
    row.When = engine::DateTime::FromUnixSeconds(86400);
    row.List = {1, -2, 3};
    // 2^53 + 1 does not fit a double: a detour through one would write 9007199254740992.
    row.Seqs = {9007199254740993, -1};
    row.DescList = {Kind::Attack, Kind::Last, static_cast<Kind>(42)};
    row.Bits = {true, false, true};
    row.Child = {"\\", -3};
    row.Children = {{"a", 1}, {"", 0}};
    row.ByKind = {{Kind::Defend, 1}, {static_cast<Kind>(42), 2}};
    row.Ordered.insert_or_assign("z", 1);
    row.Ordered.insert_or_assign("a\"", 2);
    row.ById = {{-5, "minus"}};
    row.Groups = {{"g", {{"x", 1}}}, {"empty", {}}};
    return row;
}

std::vector<RowCase> RowCases() {
    return {
        {"Defaults", [] { return Row{}; }},
        {"EveryFieldSet", Filled},
        {"NonFiniteAndSignedZero",
         [] {
             Row row;
             // JSON has no NaN or infinity, and nlohmann dumps both as null, so the streaming
             // writer must do the same.
             row.Exact = std::numeric_limits<double>::quiet_NaN();
             row.Rate = -std::numeric_limits<float>::infinity();
             return row;
         }},
        {"NegativeZeroAndSmallFractions",
         [] {
             Row row;
             // Minus zero compares equal to zero, yet the dump keeps its sign as -0.0, so a
             // shortcut on == 0 would lose it.
             row.Exact = -0.0;
             row.Rate = 123.456f;
             row.DescList = {};
             return row;
         }},
        {"TinyAndWholeDoubles",
         [] {
             Row row;
             // nlohmann dumps so small a number with an exponent, and a whole one such as 100.0f
             // with a trailing .0, so both forms have to be matched.
             row.Exact = 1.2345e-7;
             row.Rate = 100.0f;
             return row;
         }},
        {"OneAndTwoDigitNumbers",
         [] {
             Row row;
             row.Cost = 9;
             row.Huge = 10;
             // These values sit where the digit count changes, with and without a sign, which is
             // where a short path for small numbers could go wrong.
             row.List = {0, 9, 10, -1, -9, 99};
             row.Seqs = {9, 10};
             return row;
         }},
        {"OneMemberInEveryForm",
         [] {
             Row row;
             // One enumeration member goes through the description, name and number forms in a
             // single row, and the list repeats it, so text written in one form must not turn up
             // in another.
             row.DescKind = Kind::Attack;
             row.NameKind = Kind::Attack;
             row.NumKind = Kind::Attack;
             row.DescList = {Kind::Attack, Kind::Attack, Kind::Defend, Kind::Attack};
             return row;
         }},
        {"UnnamedEnumerationValues",
         [] {
             Row row;
             row.NameKind = static_cast<Kind>(42); // no name: the number
             row.DescKind = static_cast<Kind>(42); // no description: null
             row.Rank = static_cast<NoZero>(0);
             return row;
         }},
    };
}

class RowWriting : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowWriting, StreamedTextIsTheDocumentDump) {
    const Row row = GetParam().Make();
    const std::string text = engine::ToJsonText(row);
    EXPECT_EQ(text, TreeText(row));
    // Equality would also hold if both writers went wrong alike, so the text is checked as JSON
    // too.
    EXPECT_TRUE(Json::accept(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RowWriting, ::testing::ValuesIn(RowCases()),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.Name; });

TEST(EnvelopeWriting, ExtensionKeysFollowTheDeclaredOnesAndDeclaredKeysKeepTheField) {
    Envelope envelope;
    envelope.Id = "Qorvel.Test";
    envelope.ResultCode = 3;
    // Extra also holds the key Id, which the record declares. The field wins and "ignored" is
    // nowhere in the text; the other keys follow in the order they had, with 9007199254740993 kept
    // exact.
    envelope.Extra = Json::parse(R"({"Id":"ignored","gold":9007199254740993,"list":[1,"x",null],"deep":{"a":1.5}})");
    const std::string text = engine::ToJsonText(envelope);
    EXPECT_EQ(text, TreeText(envelope));
    EXPECT_EQ(text, R"({"Id":"Qorvel.Test","ResultCode":3,"gold":9007199254740993,"list":[1,"x",null],"deep":{"a":1.5}})");

    envelope.Extra = Json::array({1, 2}); // not an object: not written
    EXPECT_EQ(engine::ToJsonText(envelope), R"({"Id":"Qorvel.Test","ResultCode":3})");
    EXPECT_EQ(engine::ToJsonText(envelope), TreeText(envelope));
}

struct TextCase {
    std::string Name;
    std::string Text;
    std::string Expected; // the written JSON string
};

// \xEA\xB0 is a valid start of a three-byte sequence, so cut short it gives one U+FFFD. \xC0\xAF
// gives two, \xED\xA0\x80 three and \xF4\x90\x80\x80 four, one for each byte, as none of them
// begins with two bytes that may follow each other. The explicit length 4 in OtherControls keeps
// the zero byte, where a plain literal would end the string.
std::vector<TextCase> TextCases() {
    return {
        {"Plain", "abc", R"("abc")"},
        {"Empty", "", R"("")"},
        {"QuotesAndBackslashes", "a\"b\\c/", R"("a\"b\\c/")"},
        {"NamedControls", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"OtherControls", std::string("\x01\x1f\x00z", 4), R"("\u0001\u001f\u0000z")"},
        {"DeleteIsKept", "\x7f", "\"\x7f\""},
        {"Korean", "플레이어 이름", "\"플레이어 이름\""},
        {"FourByteSequence", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        {"LoneContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"CutShortSequence", "ab\xEA\xB0", "\"ab\xEF\xBF\xBD\""},
        {"OverlongSlash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"InvalidThenEscapes", "\xFF\"\n한", "\"\xEF\xBF\xBD\\\"\\n한\""},
        {"LongPlain", "abcdefghijklmnopqrstu", R"("abcdefghijklmnopqrstu")"},
        {"EscapesPastEightBytes", "abcdefgh\"ijklmnop\\qrstuvwx\ny", R"("abcdefgh\"ijklmnop\\qrstuvwx\ny")"},
        {"DeleteInLongText", "abcdefgh\x7fijklmnop", "\"abcdefgh\x7fijklmnop\""},
        {"KoreanAfterLongAscii", "abcdefghijkl한글", "\"abcdefghijkl한글\""},
        {"InvalidAfterLongAscii", "abcdefghij\xFFk", "\"abcdefghij\xEF\xBF\xBDk\""},
    };
}

class TextWriting : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextWriting, EscapedAsTheDocumentDumpDoes) {
    const TextCase& c = GetParam();
    Inner inner{c.Text, 1};
    const std::string text = engine::ToJsonText(inner);
    EXPECT_EQ(text, TreeText(inner));
    // Expected brings its own quotes, so it drops straight into the record's text. It pins the
    // escaping itself, not just that both writers agree.
    EXPECT_EQ(text, R"({"Name":)" + c.Expected + R"(,"Level":1})");

    // As a map key and inside extension data, too.
    Row row;
    row.Ordered.insert_or_assign(c.Text, 1);
    EXPECT_EQ(engine::ToJsonText(row), TreeText(row));
    Envelope envelope;
    envelope.Extra = Json::object({{c.Text, c.Text}});
    EXPECT_EQ(engine::ToJsonText(envelope), TreeText(envelope));
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWriting, ::testing::ValuesIn(TextCases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.Name; });

// Each byte that needs a look of its own, at every place of two eight-byte words and after them.
TEST(TextWriting, SpecialBytesAnywhereInALongTextAreWrittenAsTheDocumentDumpDoes) {
    for (const char special : {'"', '\\', '\n', '\x01', '\x7f', '\xC3'}) {
        for (std::size_t at = 0; at < 18; ++at) {
            std::string text(18, 'x');
            text[at] = special;
            SCOPED_TRACE(::testing::Message() << "byte " << static_cast<int>(special) << " at " << at);
            Inner inner{text, 1};
            EXPECT_EQ(engine::ToJsonText(inner), TreeText(inner));
        }
    }
}

// Plain texts of every length up to past four words, then one special byte at each of their places: the
// word-at-a-time copy must keep the tail and give up on the word that holds the special byte.
TEST(TextWriting, TextsOfEveryLengthWithASpecialByteAnywhereAreWrittenAsTheDocumentDumpDoes) {
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string plain(length, 'x');
        for (std::size_t i = 0; i < length; ++i) {
            // Changing letters reveal a byte copied from the wrong place, which a run of x would
            // hide.
            plain[i] = static_cast<char>('a' + i % 26);
        }
        Inner inner{plain, 1};
        EXPECT_EQ(engine::ToJsonText(inner), TreeText(inner)) << "plain, length " << length;
        for (const char special : {'"', '\\', '\x1f', '\xED'}) {
            for (std::size_t at = 0; at < length; ++at) {
                // Restoring the whole name first leaves exactly one special byte in each text.
                inner.Name = plain;
                inner.Name[at] = special;
                EXPECT_EQ(engine::ToJsonText(inner), TreeText(inner))
                    << "byte " << static_cast<int>(special) << " at " << at << " of " << length;
            }
        }
    }
}

// Writing after what a string already holds, from the little room a fresh string has: the text grows many
// times on the way, and the string ends holding exactly the text.
TEST(TextWriting, AppendsAfterTheStringsTextAndGrowsAsItGoes) {
    std::vector<Row> rows(200, Filled());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Id runs from 0 to 49 letters, so the rows differ in length and the growth falls at
        // different places in them.
        rows[i].Id = std::string(i % 50, static_cast<char>('a' + i % 26));
    }
    std::string out = "head:";
    out.shrink_to_fit();
    {
        // The writer has a scope of its own, and the string is read only after the writer is gone.
        // Keep that order: until then the string need not have its final size.
        engine::detail::TextOut writer(out);
        for (const Row& row : rows) {
            engine::RecordInfoOf<Row>().WriteText(&row, writer);
            writer.Put(';');
        }
    }
    std::string expected = "head:";
    for (const Row& row : rows) {
        expected += TreeText(row) + ";";
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.size(), expected.size());

    // The std::string entry point appends the same way.
    std::string single = "x";
    engine::RecordInfoOf<Row>().WriteText(&rows[7], single);
    EXPECT_EQ(single, "x" + TreeText(rows[7]));
}

// Pieces of every length, each put on its own and overlapping nothing before it.
TEST(TextWriting, PiecesOfEveryLengthLandWhole) {
    std::string source;
    for (int i = 0; i < 80; ++i) {
        // The 80 characters run from ! to p, all different, and none is the bar that ends each
        // piece, so a misplaced or cut piece cannot pass for a right one.
        source += static_cast<char>('!' + i);
    }
    std::string out;
    std::string expected;
    {
        engine::detail::TextOut writer(out);
        for (std::size_t length = 0; length <= source.size(); ++length) {
            writer.Put(std::string_view(source).substr(0, length));
            writer.Put('|');
            expected += source.substr(0, length) + "|";
        }
        // Cutting back drops what followed, and writing goes on from there.
        const std::size_t kept = writer.Size();
        writer.Put("dropped");
        // The text goes back to the size it had before "dropped", so "end" follows the last bar
        // directly.
        writer.Truncate(kept);
        writer.Put("end");
        expected += "end";
    }
    EXPECT_EQ(out, expected);
}

TEST(ListWriting, ListsAndMapsOfRecordsAtTheRoot) {
    std::vector<Row> rows{Row{}, Filled()};
    EXPECT_EQ(engine::ToJsonText(rows), TreeText(rows));
    // With no record to write, the brackets must still come out as a pair.
    EXPECT_EQ(engine::ToJsonText(std::vector<Inner>{}), "[]");
    std::map<std::string, Inner> byName{{"b", {"x", 2}}};
    EXPECT_EQ(engine::ToJsonText(byName), R"({"b":{"Name":"x","Level":2}})");
}

} // namespace
} // namespace recordtest
