// The one-pass reply reader against the envelope road (the envelope, then the class its Id names filled
// from the envelope's payload keys): every recorded reply of the local scenarios and of the reply fixtures
// reads into the same record both ways, and a text that does not read fails with the same error.

#include "net/CommonResponse.h"
#include "net/MessageJson.h"
#include "net/MessageRegistry.h"
#include "net/messages/BattleMessages.h"
#include "net/messages/SignInMessages.h"

#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Reads the same reply texts along different routes and demands equal records or equal errors.
// RecordedReplies gathers the samples from scenario files, a batch fixture and two corpora.
// ReadThroughEnvelope and ReadInOnePass turn a text into a JSON record, a null for an Id without a
// reply class, or an error, so the two can be compared directly. ReadWithReader does the same for
// the document and stream readers, folding record and issues into one string. The table-driven
// tests after that pin the rules for finding the Id and for broken texts.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The scenario's placeholders as the local server fills them, with a fixed time.
void FillPlaceholders(Json& value, const Json& scenario) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Only the prefix is tested, so whatever follows $now is dropped and every such text
        // becomes the same moment. The named placeholders have to be tried before the bare "$"
        // branch, which would turn them all into null.
        if (text.starts_with("$now")) {
            value = "2026-01-02T03:04:05Z";
        } else if (text == "$userId") {
            value = scenario.value("userId", 0);
        } else if (text == "$profile") {
            // The profile is put in as it stands: the function returns after a string, so
            // placeholders inside the inserted copy are not visited.
            value = scenario.contains("profile") ? scenario["profile"] : Json();
        } else if (text.starts_with("$")) {
            value = nullptr;
        }
        return;
    }
    // Without this test a number or boolean would yield itself as its only child and the recursion
    // would never end.
    if (value.is_structured()) { // a scalar iterates as itself
        for (Json& child : value) {
            FillPlaceholders(child, scenario);
        }
    }
}

bool NamesReplyClass(const Json& value) {
    // The checks run in this order because a const object must not be indexed with a key it lacks,
    // and get<std::string> throws on a value that is not text.
    if (!value.is_object() || !value.contains("Id") || !value["Id"].is_string()) {
        return false;
    }
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(value["Id"].get<std::string>());
    // An Id that is registered for a request is turned down as well; only response classes count.
    return info && info->Kind == Qorvel::MessageKind::Response;
}

// Every object of a scenario that names a reply class, outermost first.
void CollectReplies(const Json& value, std::vector<std::string>& out) {
    // A match does not end the descent, so a batch gives a sample for itself and further ones for
    // the replies inside it. The ordered JSON type keeps the keys in file order when dumped.
    if (NamesReplyClass(value)) {
        out.push_back(value.dump());
    }
    if (value.is_structured()) {
        for (const Json& child : value) {
            CollectReplies(child, out);
        }
    }
}

struct Sample {
    // Shown through SCOPED_TRACE, so a failure tells which sample it came from.
    std::string Name;
    std::string Text;
};

std::vector<Sample> RecordedReplies() {
    std::vector<Sample> samples;
    const fs::path source(QORVEL_SOURCE_DIR);
    std::vector<fs::path> scenarios;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "design/LocalServer")) {
        if (entry.path().extension() == ".json") {
            scenarios.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order. Sorting keeps the order of the samples the
    // same from run to run.
    std::sort(scenarios.begin(), scenarios.end());
    for (const fs::path& path : scenarios) {
        Json scenario = Json::parse(ReadFile(path));
        // Placeholders are looked up in an untouched copy, so a value is never read from the tree
        // that is being rewritten at that moment.
        const Json original = scenario;
        FillPlaceholders(scenario, original);
        std::vector<std::string> texts;
        CollectReplies(scenario, texts);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The number is the reply's place in the outermost-first walk, counted from 0: the
            // third reply of battle.json would be named battle#2.
            samples.push_back({path.stem().string() + "#" + std::to_string(i), texts[i]});
        }
    }
    samples.push_back({"battle_batch", ReadFile(source / "tests/net/messages/data/battle_batch.json")});
    // Corpus files are taken as they are, with no placeholders filled and no check of the Id, so
    // they may also be texts that do not parse.
    for (const char* corpus : {"tests/fuzz/corpus/message_decode", "tests/fuzz/corpus/envelope"}) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(source / corpus)) {
            files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            // The folder's name goes in front so that files with the same name in both corpora
            // stay distinct.
            samples.push_back(
                {path.parent_path().filename().string() + "/" + path.filename().string(), ReadFile(path)});
        }
    }
    return samples;
}

// The envelope road's record: the class filled from the payload keys, with the reply's envelope values.
engine::Result<Json> ReadThroughEnvelope(std::string_view text) {
    engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
    if (!envelope) {
        return std::move(envelope).TakeError();
    }
    std::unique_ptr<Qorvel::ResponseHeader> message = Qorvel::FillMessage(envelope.Value());
    if (!message) {
        // A null record means that the envelope was read but its Id names no reply class. That is
        // a success, and is kept apart from the error above.
        return Json();
    }
    // FillMessage works from the payload keys, so the envelope's own four values are carried over
    // by hand. Without them the written record could not match the one-pass result.
    message->Id = envelope.Value().Id;
    message->ResultCode = envelope.Value().ResultCode;
    message->ErrorMessage = envelope.Value().ErrorMessage;
    message->UnknownResultCodeText = envelope.Value().UnknownResultCodeText;
    // Find is not checked here: a filled message exists only if its Id named a class.
    return Qorvel::MessageRegistry::Find(message->Id)->Write(*message);
}

// Gives the same three outcomes as ReadThroughEnvelope: an error, null for no class, or the record
// as its class writes it.
engine::Result<Json> ReadInOnePass(std::string_view text) {
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> message = Qorvel::DecodeMessage(text);
    if (!message) {
        return std::move(message).TakeError();
    }
    if (!message.Value()) {
        return Json();
    }
    return Qorvel::MessageRegistry::Find(message.Value()->Id)->Write(*message.Value());
}

TEST(MessageJson, EveryRecordedReplyReadsAlikeBothWays) {
    testsupport::LogCapture log;
    const std::vector<Sample> samples = RecordedReplies();
    ASSERT_GT(samples.size(), 100U); // the scenarios hold well over a hundred replies
    std::size_t read = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.Name);
        engine::Result<Json> expected = ReadThroughEnvelope(sample.Text);
        engine::Result<Json> actual = ReadInOnePass(sample.Text);
        // Both roads must first agree on whether the text reads at all. If they differ, the
        // message shows the error of the one that failed.
        ASSERT_EQ(static_cast<bool>(expected), static_cast<bool>(actual))
            << (expected ? actual.ErrorText() : expected.ErrorText());
        if (!expected) {
            EXPECT_EQ(actual.ErrorText(), expected.ErrorText());
            continue;
        }
        EXPECT_EQ(actual.Value(), expected.Value());
        // Null results are left out of the count. Otherwise the test could pass with both roads
        // finding no class for any sample.
        read += expected.Value().is_null() ? 0 : 1;
    }
    EXPECT_GT(read, 100U);
}

// A reply read with the chosen reader into the class its Id names (the bare envelope, with every payload key,
// for any other): the record as written, the issues found, or the error.
std::string ReadWithReader(std::string_view text, engine::JsonReader reader) {
    // Parsing with exceptions switched off gives a discarded value for a broken text. That is no
    // object, so NamesReplyClass answers false and the plain ResponseHeader class is used; the
    // error then comes from the reader under test.
    const Json parsed = Json::parse(text, nullptr, false);
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(Qorvel::ResponseHeader::ClassId);
    if (NamesReplyClass(parsed)) {
        info = Qorvel::MessageRegistry::Find(parsed["Id"].get<std::string>());
    }
    // Logging is off, but the context still gathers the issues, which are read from its report
    // below.
    engine::ReadContext context(engine::ReadOptions{.Source = {}, .LogIssues = false});
    std::unique_ptr<Qorvel::ResponseHeader> message = info->Create();
    // Creating and filling the message are the same for both readers; only the last argument
    // decides how the text is walked.
    engine::Result<void> read = engine::detail::ParseJsonText(
        text, 0, context, [&](engine::JsonValue& root) { info->Read(*message, root, context); }, reader);
    if (!read) {
        return fmt::format("error: {}", read.ErrorText());
    }
    const engine::ReadReport report = context.Finish();
    // Extension data is added separately, so that unknown keys kept by one reader and lost by the
    // other would show up in the comparison.
    std::string seen =
        fmt::format("{}{} mismatches {} unknown {}", info->Write(*message).dump(),
                    engine::ToJsonText(message->ExtensionData), report.Mismatches, report.UnknownMembers);
    // The issues are appended in the order they were found, so the two readers must agree on that
    // order too.
    for (const std::string& issue : report.Issues) {
        seen += fmt::format("; {}", issue);
    }
    return seen;
}

TEST(MessageJson, EveryRecordedReplyReadsAlikeThroughEitherReader) {
    testsupport::LogCapture log;
    const std::vector<Sample> samples = RecordedReplies();
    ASSERT_GT(samples.size(), 100U);
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.Name);
        // One string comparison covers the record, the extension data, both counts, each issue and
        // the error text.
        EXPECT_EQ(ReadWithReader(sample.Text, engine::JsonReader::Document),
                  ReadWithReader(sample.Text, engine::JsonReader::Stream));
    }
}

// Each element of a batch read one pass into its own class gives what the element's envelope gives.
TEST(MessageJson, BatchElementsReadAlikeBothWays) {
    testsupport::LogCapture log;
    const std::string text = ReadFile(fs::path(QORVEL_SOURCE_DIR) / "tests/net/messages/data/battle_batch.json");
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> batch = Qorvel::DecodeMessage(text);
    ASSERT_TRUE(batch) << batch.ErrorText();
    // Points into the object that batch owns, so batch has to stay alive for the whole loop. The
    // cast gives null if the reply was read as some other class.
    const auto* common = dynamic_cast<const CommonResponse*>(batch.Value().get());
    ASSERT_NE(common, nullptr);
    ASSERT_EQ(common->responseList.size(), 5U);
    for (const Qorvel::ResponseHeader& element : common->responseList) {
        SCOPED_TRACE(element.Id);
        // One side fills the class from the element's payload keys; the other writes the element
        // back to text and decodes that as a reply of its own.
        std::unique_ptr<Qorvel::ResponseHeader> filled = Qorvel::FillMessage(element);
        ASSERT_NE(filled, nullptr);
        engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> direct =
            Qorvel::DecodeMessage(engine::ToJsonText(element));
        ASSERT_TRUE(direct) << direct.ErrorText();
        const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(element.Id);
        Json expected = info->Write(*filled);
        // The filled message does not take its result code and error text from the element, so the
        // expected record gets them from the element's own JSON.
        expected["ResultCode"] = engine::ToJson(element)["ResultCode"];
        expected["ErrorMessage"] = engine::ToJson(element)["ErrorMessage"];
        EXPECT_EQ(info->Write(*direct.Value()), expected);
    }
}

struct OddReply {
    const char* Name;
    const char* Text;
    const char* Id;         // the class read, "" for none
    const char* ResultCode; // as written back
    const char* Key;        // a payload key and the value it reads as ("" for none)
    const char* Value;
};

// Pairs each odd text with the class and values it should give, so a rule is checked against a
// literal as well as against the envelope road.
class MessageJsonOdd : public ::testing::TestWithParam<OddReply> {};

// The Id is found wherever it stands, and read as every message reads its keys.
TEST_P(MessageJsonOdd, ReadsTheClassItsIdNames) {
    testsupport::LogCapture log;
    const OddReply& reply = GetParam();
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> message = Qorvel::DecodeMessage(reply.Text);
    ASSERT_TRUE(message) << message.ErrorText();
    engine::Result<Json> expected = ReadThroughEnvelope(reply.Text);
    ASSERT_TRUE(expected) << expected.ErrorText();
    // An empty Id in the table stands for a text that reads without error but yields no message on
    // either road.
    if (std::string_view(reply.Id).empty()) {
        EXPECT_EQ(message.Value(), nullptr);
        EXPECT_TRUE(expected.Value().is_null());
        return;
    }
    ASSERT_NE(message.Value(), nullptr);
    EXPECT_EQ(message.Value()->Id, reply.Id);
    const Json written = Qorvel::MessageRegistry::Find(reply.Id)->Write(*message.Value());
    EXPECT_EQ(written["ResultCode"], reply.ResultCode);
    // Cases that are only about the Id or the result code leave Key empty, and indexing the record
    // is skipped for them.
    if (!std::string_view(reply.Key).empty()) {
        // The expected value is itself JSON text, so "4" is compared as the number 4 and not as a
        // string.
        EXPECT_EQ(written[reply.Key], Json::parse(reply.Value));
    }
    // The checks above look at single keys; this one holds the whole record against the envelope
    // road.
    EXPECT_EQ(written, expected.Value());
}

// The cases vary where the Id stands, its case and its repetition. In ExactIdWinsOverLowerCase the
// key "ID" comes first and names MonsterDead, yet the later exact "Id" decides and SetMana is
// read. In UnknownCodeKept the code Brand_New has to be written back as it was sent. The last two
// give no message: one Id is not registered, the other belongs to a request.
INSTANTIATE_TEST_SUITE_P(
    Replies, MessageJsonOdd,
    ::testing::Values(
        OddReply{"IdLast", R"({"mana":3,"ResultCode":"Fail","Id":"Qorvel.LocalResponse.SetMana"})",
                 "Qorvel.LocalResponse.SetMana", "Fail", "", ""},
        OddReply{"IdInLowerCase", R"({"id":"Qorvel.LocalResponse.SetMana","Mana":4})", "Qorvel.LocalResponse.SetMana",
                 "Success", "Mana", "4"},
        OddReply{"ExactIdWinsOverLowerCase",
                 R"({"ID":"Qorvel.LocalResponse.MonsterDead","Id":"Qorvel.LocalResponse.SetMana","Mana":5})",
                 "Qorvel.LocalResponse.SetMana", "Success", "Mana", "5"},
        OddReply{"LaterIdWins", R"({"Id":"Qorvel.LocalResponse.MonsterDead","Id":"Qorvel.LocalResponse.SetMana"})",
                 "Qorvel.LocalResponse.SetMana", "Success", "", ""},
        OddReply{"UnknownCodeKept", R"({"Id":"Qorvel.LocalResponse.SetMana","ResultCode":"Brand_New","Mana":1})",
                 "Qorvel.LocalResponse.SetMana", "Brand_New", "Mana", "1"},
        OddReply{"NoClass", R"({"Id":"Qorvel.LocalResponse.NoSuchThing","Mana":1})", "", "", "", ""},
        OddReply{"RequestClassIsNoReply", R"({"Id":"Qorvel.GameStart"})", "", "", "", ""}),
    [](const ::testing::TestParamInfo<OddReply>& info) { return std::string(info.param.Name); });

// The Id of a reply object is read as the field table reads a text key; the record it is held against.
struct IdOnly {
    std::string Id;
};
// A field table with one entry. Reading it applies the ordinary rules for a text key to Id alone,
// which gives the yardstick for the special Id readers.
QORVEL_RECORD_INLINE(IdOnly, QORVEL_FIELD(Id))

struct IdCase {
    const char* Name;
    const char* Text;
    const char* Id; // what every way of reading it gives, with "absent" for no Id
};

// Runs one way of reading the Id over the case's text and returns what it got as plain text, so
// that different ways and both readers can be compared.
class ReplyIdRules : public ::testing::TestWithParam<IdCase> {
protected:
    // A marker that tells a missing Id from an empty one: {"Id":null} gives "", while a text
    // without an Id gives "absent".
    static constexpr std::string_view Absent = "absent";

    // The Id read from the parsed text by `read`, or the error.
    static std::string Through(engine::JsonReader reader,
                               const std::function<std::string(engine::JsonValue&)>& read) {
        engine::ReadContext context(engine::ReadOptions{.Source = {}, .LogIssues = false});
        // Comes back unchanged if the parse succeeds without the callback ever running, which then
        // fails the comparison.
        std::string id = "(not read)";
        engine::Result<void> parsed = engine::detail::ParseJsonText(
            GetParam().Text, 0, context, [&](engine::JsonValue& root) { id = read(root); }, reader);
        // A parse error wins over an Id already found, because the fault may stand after it in the
        // text.
        return parsed ? id : "error: " + parsed.ErrorText();
    }
};

TEST_P(ReplyIdRules, ReadAndPeekGiveWhatTheFieldTableGives) {
    for (engine::JsonReader reader : {engine::JsonReader::Document, engine::JsonReader::Stream}) {
        SCOPED_TRACE(reader == engine::JsonReader::Document ? "document" : "stream");
        const std::string table = Through(reader, [](engine::JsonValue& root) {
            // The field starts out as the marker, so a read that finds no usable Id leaves
            // "absent" behind.
            IdOnly head{std::string(Absent)};
            engine::ReadContext context(engine::ReadOptions{.Source = {}, .LogIssues = false});
            engine::RecordInfoOf<IdOnly>().Read(&head, root, context);
            return head.Id;
        });
        // The field table is held against the literal first. The other ways are then held against
        // the table, so a change to the common rules shows up here.
        EXPECT_EQ(table, GetParam().Id);
        EXPECT_EQ(Through(reader, [](engine::JsonValue& root) { return Qorvel::ReadReplyId(root, Absent); }), table);
        EXPECT_EQ(Through(reader,
                          [](engine::JsonValue& root) {
                              std::string room;
                              // A false return becomes a text that no case expects, so declining
                              // to peek counts as a failure for every case in the table.
                              return Qorvel::PeekReplyId(root, Absent, room) ? room : "(no peek)";
                          }),
                  table);
        // Room left over from an earlier element does not leak into the next.
        EXPECT_EQ(Through(reader,
                          [](engine::JsonValue& root) {
                              // Longer than any Id in the table, so a reader that overwrote only
                              // the front of the buffer, or left it alone when there is no Id,
                              // would be caught.
                              std::string room = "Qorvel.LocalResponse.SomethingLongReadBefore";
                              return Qorvel::PeekReplyId(root, Absent, room) ? room : "(no peek)";
                          }),
                  table);
    }
}

// An exact "Id" beats any other spelling wherever it stands, and among keys of equal rank the
// later one wins: for {"Id":"A","id":"C","Id":"B"} the exact A is set, C is passed over and B
// replaces A. Scalars become text, so 12 gives "12" and null gives "". An array or object changes
// nothing: "A" followed by [1] stays "A", and an object alone leaves the marker. Ids inside nested
// values do not count.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyIdRules,
    ::testing::Values(IdCase{"First", R"({"Id":"A","Gold":1})", "A"}, IdCase{"Last", R"({"Gold":1,"Id":"A"})", "A"},
                      IdCase{"NoId", R"({"Gold":1,"Idx":"A","I":"B"})", "absent"},
                      IdCase{"InAnotherCase", R"({"iD":"A"})", "A"},
                      IdCase{"ExactAfterAnotherCase", R"({"ID":"A","Id":"B"})", "B"},
                      IdCase{"AnotherCaseAfterExact", R"({"Id":"B","id":"A"})", "B"},
                      IdCase{"LaterExactWins", R"({"Id":"A","id":"C","Id":"B"})", "B"},
                      IdCase{"LaterOtherCaseWins", R"({"ID":"A","id":"B"})", "B"},
                      IdCase{"Number", R"({"Id":12})", "12"}, IdCase{"Fraction", R"({"Id":1.5})", "1.5"},
                      IdCase{"Boolean", R"({"Id":true})", "true"}, IdCase{"Null", R"({"Id":null})", ""},
                      IdCase{"ArrayLeavesItAsItWas", R"({"Id":"A","Id":[1]})", "A"},
                      IdCase{"ObjectAloneLeavesItAbsent", R"({"Id":{"Id":"A"}})", "absent"},
                      IdCase{"NestedIdIsNotTheReplys", R"({"Inner":{"Id":"A"},"List":[{"Id":"B"}]})", "absent"},
                      IdCase{"EscapedText", R"({"Id":"A\"B"})", "A\"B"}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.Name); });

// Name again ends up in the generated test's name. Text is a reply that both decoders have to
// refuse.
struct BrokenReply {
    const char* Name;
    const char* Text;
};

// Holds no expected error text: the envelope decoder's own message is the reference, so its
// wording can change without touching the table.
class MessageJsonBroken : public ::testing::TestWithParam<BrokenReply> {};

// A text that is not a well-formed object fails as the envelope does, wherever the fault stands.
TEST_P(MessageJsonBroken, FailsWithTheEnvelopesError) {
    testsupport::LogCapture log;
    const BrokenReply& reply = GetParam();
    engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(reply.Text);
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> message = Qorvel::DecodeMessage(reply.Text);
    // Both must have failed before the error texts are compared.
    ASSERT_FALSE(envelope);
    ASSERT_FALSE(message);
    EXPECT_EQ(message.ErrorText(), envelope.ErrorText());
}

// Several faults stand after an Id that already names a known class, so the one-pass reader may
// have begun on that class when it meets them. It must still return the error and no half-read
// message. BadLiteralInUnknownKey shows that values of unknown keys are checked too,
// TrailingContent that the text has to end with its object, and BrokenBatchElement that a fault in
// the second element fails the whole batch although the first one is well formed.
INSTANTIATE_TEST_SUITE_P(
    Replies, MessageJsonBroken,
    ::testing::Values(BrokenReply{"Empty", ""}, BrokenReply{"ArrayRoot", R"([{"Id":"CommonResponse"}])"},
                      BrokenReply{"Truncated", R"({"Id":"Qorvel.LocalResponse.SetMana","Mana":)"},
                      BrokenReply{"BadLiteralAfterId", R"({"Id":"Qorvel.LocalResponse.SetMana","Mana":tru})"},
                      BrokenReply{"BadLiteralInUnknownKey", R"({"Id":"Qorvel.LocalResponse.SetMana","x":[nul]})"},
                      BrokenReply{"BadEscape", R"({"Id":"Qorvel.LocalResponse.SetMana","fx":"\q"})"},
                      BrokenReply{"TrailingContent", R"({"Id":"Qorvel.LocalResponse.SetMana"} {})"},
                      BrokenReply{"BrokenBatchElement",
                                  R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.LocalResponse.SetMana",)"
                                  R"("Mana":1},{"Id":"Qorvel.LocalResponse.SetMana","Mana":-}]})"}),
    [](const ::testing::TestParamInfo<BrokenReply>& info) { return std::string(info.param.Name); });

} // namespace
