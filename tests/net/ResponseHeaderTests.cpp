// The envelope and body JSON: golden text of a body, the envelope's split of its keys, filling a message
// from them, result codes by name (unknown ones included) and the batch reply.

#include "NetTestMessages.h"

#include "net/CommonResponse.h"
#include "net/MessageJson.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qorvel::ProtocolEnum::ResultCode;
using Qorvel::NetTest::LocalResponse::Pong;

// Message classes are registered before each test, because FillMessage picks the class to build
// from the Id text. SetUp runs once per test in the same process, so the registration has to
// tolerate being repeated. Each test also gets its own log capture, so a warning found there was
// raised during that test.
class EnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override { nettest::RegisterTestMessages(); }
    testsupport::LogCapture log;
};

TEST_F(EnvelopeTest, BodyIsWrittenWithItsIdEveryKeyAndNullsAsGolden) {
    Qorvel::NetTest::Ping body;
    // The value is 2^53 + 1, the first whole number a double cannot hold; a detour through one
    // would print 9007199254740992.
    body.UserId = 9007199254740993; // above 2^53: must not pass through a double
    body.Count = 3;
    // The comparison is on raw text, so key order counts as well: Id comes first, then the
    // declared fields. The unset Note is written as null instead of being left out.
    EXPECT_EQ(Qorvel::EncodeBody(body),
              R"({"Id":"Qorvel.NetTest.Ping","UserId":9007199254740993,"Note":null,"Count":3})");
}

TEST_F(EnvelopeTest, BodyExtensionDataKeysBecomeTopLevelKeys) {
    Qorvel::NetTest::Ping body;
    body.Note = "한글";
    // Extra has no field of its own and is appended after the declared keys. Count is declared, so
    // the 99 is dropped and the field's 0 is written; the key must not appear twice.
    body.ExtensionData = {{"Extra", 1}, {"Count", 99}}; // a declared key keeps the field's value
    EXPECT_EQ(Qorvel::EncodeBody(body),
              R"({"Id":"Qorvel.NetTest.Ping","UserId":0,"Note":"한글","Count":0,"Extra":1})");
}

TEST_F(EnvelopeTest, EnvelopeGoldenTextKeepsResultCodeByNameAndNullError) {
    Qorvel::ResponseHeader envelope;
    envelope.ResultCode = ResultCode::NotEnoughGold;
    EXPECT_EQ(engine::ToJsonText(envelope),
              R"({"Id":"Qorvel.ResponseHeader","ResultCode":"NotEnoughGold","ErrorMessage":null})");
    // The batch has a result code of its own, which stays Success although the entry inside it
    // failed. A caller has to look at the code of each entry.
    CommonResponse batch;
    batch.responseList.push_back(envelope);
    EXPECT_EQ(engine::ToJsonText(batch),
              R"({"Id":"CommonResponse","ResultCode":"Success","ErrorMessage":null,"responseList":[)"
              R"({"Id":"Qorvel.ResponseHeader","ResultCode":"NotEnoughGold","ErrorMessage":null}]})");
}

TEST_F(EnvelopeTest, EnvelopeKeepsOnlyPayloadKeysAsExtensionData) {
    auto envelope = Qorvel::DecodeEnvelope(
        R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"NotEnoughGold","ErrorMessage":"poor",)"
        R"("Gold":12345678901234,"Name":"a"})");
    ASSERT_TRUE(envelope) << envelope.ErrorText();
    EXPECT_EQ(envelope.Value().Id, "Qorvel.NetTest.LocalResponse.Pong");
    EXPECT_EQ(envelope.Value().ResultCode, ResultCode::NotEnoughGold);
    EXPECT_EQ(envelope.Value().ErrorMessage, "poor");
    // Id, ResultCode and ErrorMessage have been taken out into fields, and only the other keys
    // stay behind. The 14-digit Gold must still print as a whole number.
    EXPECT_EQ(envelope.Value().ExtensionData.dump(), R"({"Gold":12345678901234,"Name":"a"})");
}

// FillMessage takes only the payload from the envelope. The reply said NotEnoughGold and "poor",
// yet the filled message still has Success and no error text, so code that needs the outcome must
// read it from the envelope.
TEST_F(EnvelopeTest, FilledMessageKeepsItsOwnEnvelopeValuesWhateverTheReplySaid) {
    auto envelope = Qorvel::DecodeEnvelope(
        R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"NotEnoughGold","ErrorMessage":"poor",)"
        R"("Gold":12345678901234,"List":[1,2],"Stage":"엘리트전투","StageNumber":2})");
    ASSERT_TRUE(envelope) << envelope.ErrorText();
    std::unique_ptr<Qorvel::ResponseHeader> message = Qorvel::FillMessage(envelope.Value());
    ASSERT_NE(message, nullptr);
    // The result is owned through a base class pointer, and the cast gives null if the Id led to
    // another class. pong only borrows the object, which lives as long as message.
    auto* pong = dynamic_cast<Pong*>(message.get());
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(pong->Id, "Qorvel.NetTest.LocalResponse.Pong");
    EXPECT_EQ(pong->ResultCode, ResultCode::Success);
    EXPECT_FALSE(pong->ErrorMessage.has_value());
    EXPECT_EQ(pong->Gold, 12345678901234);
    EXPECT_EQ(pong->List, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(pong->Stage, Qorvel::StageType::EnemyElite);       // by description text
    EXPECT_EQ(pong->StageNumber, Qorvel::StageType::EnemyElite); // by number
}

// Unlike FillMessage, DecodeAs reads the whole reply straight into the requested class, so here
// the result code and error text do end up on the message next to its payload.
TEST_F(EnvelopeTest, DecodingAsTheClassCarriesTheRepliesOwnCodeAndText) {
    auto pong = Qorvel::DecodeAs<Pong>(
        R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"NotEnoughGold","ErrorMessage":"poor","Gold":5})");
    ASSERT_TRUE(pong) << pong.ErrorText();
    EXPECT_EQ(pong.Value().ResultCode, ResultCode::NotEnoughGold);
    EXPECT_EQ(pong.Value().ErrorMessage, "poor");
    EXPECT_EQ(pong.Value().Gold, 5);
}

TEST_F(EnvelopeTest, ReplyWithoutResultCodeIsASuccess) {
    auto envelope = Qorvel::DecodeEnvelope(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong"})");
    ASSERT_TRUE(envelope) << envelope.ErrorText();
    EXPECT_EQ(envelope.Value().ResultCode, ResultCode::Success);
    // With no payload keys the extension data is null, not an empty object, and code that walks it
    // must allow for that.
    EXPECT_TRUE(envelope.Value().ExtensionData.is_null());
}

TEST_F(EnvelopeTest, KeysDifferingInLetterCaseFillButTheExactKeyWins) {
    // The exact key stands last in the first payload and first in the second. Gold must be 2 both
    // times, so neither "first key wins" nor "last key wins" would pass.
    for (const char* payload : {R"("gold":1,"Gold":2)", R"("Gold":2,"GOLD":1)"}) {
        auto envelope =
            Qorvel::DecodeEnvelope(std::string(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong",)") + payload + "}");
        ASSERT_TRUE(envelope) << envelope.ErrorText();
        auto message = Qorvel::FillMessage(envelope.Value());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(static_cast<Pong&>(*message).Gold, 2) << payload;
    }
    // Letter case is ignored for the envelope's own keys and for the result code name too:
    // "resultcode":"fail" gives Fail.
    auto lower = Qorvel::DecodeEnvelope(R"({"id":"Qorvel.NetTest.LocalResponse.Pong","resultcode":"fail","name":"n"})");
    ASSERT_TRUE(lower) << lower.ErrorText();
    EXPECT_EQ(lower.Value().Id, "Qorvel.NetTest.LocalResponse.Pong");
    EXPECT_EQ(lower.Value().ResultCode, ResultCode::Fail);
    // The temporary message lives until the whole comparison has finished, so reading Name from it
    // here is valid.
    EXPECT_EQ(static_cast<Pong&>(*Qorvel::FillMessage(lower.Value())).Name, "n");
}

// An unknown name does not fail the decoding. The envelope arrives with UnknownResultCode, which
// must differ from Success, so that a code this build does not know is never taken for a good
// reply.
TEST_F(EnvelopeTest, UnknownResultCodeNameIsAFailureThatKeepsItsText) {
    auto envelope = Qorvel::DecodeEnvelope(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"BrandNewCode"})");
    ASSERT_TRUE(envelope) << envelope.ErrorText();
    EXPECT_EQ(envelope.Value().ResultCode, Qorvel::UnknownResultCode);
    EXPECT_NE(envelope.Value().ResultCode, ResultCode::Success);
    EXPECT_EQ(envelope.Value().ResultCodeText(), "BrandNewCode");
    EXPECT_TRUE(log.HasWarning("unknown result code \"BrandNewCode\""));
    // It is written back as received.
    EXPECT_EQ(engine::ToJsonText(envelope.Value()),
              R"({"Id":"Qorvel.ResponseHeader","ResultCode":"BrandNewCode","ErrorMessage":null})");
}

// Json is pasted into the reply as it stands, so a text value must bring its own quotes while a
// number or null has none. Name becomes part of the test name, where GoogleTest accepts only
// unique names of letters, digits and underscores.
struct CodeCase {
    std::string Name;
    std::string Json;
    ResultCode Expected;
};

class ResultCodeForms : public EnvelopeTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ResultCodeForms, ReadAsTheMemberTheyName) {
    // For the Number case this builds {"Id":"Qorvel.ResponseHeader","ResultCode":53}.
    auto envelope = Qorvel::DecodeEnvelope(R"({"Id":"Qorvel.ResponseHeader","ResultCode":)" + GetParam().Json + "}");
    ASSERT_TRUE(envelope) << envelope.ErrorText();
    EXPECT_EQ(envelope.Value().ResultCode, GetParam().Expected);
}

// An explicit null is not the same as a missing key: null gives UnknownResultCode, while a reply
// without ResultCode counts as Success. Names are matched as the enum spells them, so correcting
// the spelling of a member would stop its text from being recognised.
INSTANTIATE_TEST_SUITE_P(
    Envelope, ResultCodeForms,
    ::testing::Values(CodeCase{"Name", R"("ExpiredToken")", ResultCode::ExpiredToken},
                      CodeCase{"MisspelledMemberAsDeclared", R"("AleadyFriendlyGame")", ResultCode::AleadyFriendlyGame},
                      CodeCase{"NameInOtherCase", R"("notenoughgold")", ResultCode::NotEnoughGold},
                      CodeCase{"Number", "53", ResultCode::NotFoundMultiplayRewardData},
                      CodeCase{"LastMember", R"("InvalidInstanceBuffGrade")", ResultCode::InvalidInstanceBuffGrade},
                      CodeCase{"Null", "null", Qorvel::UnknownResultCode},
                      CodeCase{"Object", "{}", Qorvel::UnknownResultCode},
                      CodeCase{"Unknown", R"("Nope")", Qorvel::UnknownResultCode}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.Name; });

struct TextCase {
    std::string Name;
    std::string Text;
};

class NotAnObject : public EnvelopeTest, public ::testing::WithParamInterface<TextCase> {};

// Both decoders must report bad input through a false result; an exception that escaped would fail
// the test as well.
TEST_P(NotAnObject, FailsTheDecoding) {
    EXPECT_FALSE(Qorvel::DecodeEnvelope(GetParam().Text));
    EXPECT_FALSE(Qorvel::DecodeAs<Pong>(GetParam().Text));
}

// Array, Number and Text are valid JSON but no objects, and they are refused just like the inputs
// that do not parse at all.
INSTANTIATE_TEST_SUITE_P(Envelope, NotAnObject,
                         ::testing::Values(TextCase{"Empty", ""}, TextCase{"Blank", "  \n"}, TextCase{"Array", "[]"},
                                           TextCase{"Number", "42"}, TextCase{"Text", "\"x\""},
                                           TextCase{"Html", "<html>bad gateway</html>"},
                                           TextCase{"Truncated", R"({"Id":"Qorvel.Res)"}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.Name; });

// The result is null both for an Id that names nothing and for one that names a request body, so
// callers must test the pointer before using it.
TEST_F(EnvelopeTest, IdThatNamesNoReplyClassFillsNothing) {
    Qorvel::ResponseHeader envelope;
    envelope.Id = "Qorvel.LocalResponse.NoSuchThing";
    EXPECT_EQ(Qorvel::FillMessage(envelope), nullptr);
    envelope.Id = "Qorvel.NetTest.Ping"; // a request body class
    EXPECT_EQ(Qorvel::FillMessage(envelope), nullptr);
}

// Entries of a batch are decoded as envelopes, not as their final classes. Gold therefore waits in
// the extension data of the first entry until FillMessage is called for it.
TEST_F(EnvelopeTest, BatchKeepsCompleteEnvelopesInOrder) {
    auto batch = Qorvel::DecodeAs<CommonResponse>(
        R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
        R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Fail","ErrorMessage":"x"}]})");
    ASSERT_TRUE(batch) << batch.ErrorText();
    // This has to stop the test on a mismatch, because the lines below index both entries.
    ASSERT_EQ(batch.Value().responseList.size(), 2u);
    EXPECT_EQ(batch.Value().responseList[0].ExtensionData.dump(), R"({"Gold":1})");
    EXPECT_EQ(batch.Value().responseList[1].ResultCode, ResultCode::Fail);
    EXPECT_EQ(batch.Value().responseList[1].ErrorMessage, "x");

    auto empty = Qorvel::DecodeAs<CommonResponse>(R"({"Id":"CommonResponse","responseList":[]})");
    ASSERT_TRUE(empty) << empty.ErrorText();
    EXPECT_TRUE(empty.Value().responseList.empty());
}

} // namespace
