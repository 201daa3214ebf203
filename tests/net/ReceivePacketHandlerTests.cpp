// Response dispatch: the handler shapes, missing handlers, batches, the lock mark and the message dump.

#include "NetTestSupport.h"

#include "net/MessageDump.h"
#include "net/MessageJson.h"

#include "state/ClientGlobalData.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Qorvel::ProtocolEnum::ResultCode;

// Hands envelopes straight to the dispatcher, without a server or a queue. What a test sees of the
// lock is therefore the work of the dispatch alone.
class DispatchTest : public nettest::NetTest {
protected:
    // Decodes the text as an envelope and dispatches it.
    void Dispatch(const std::string& text) {
        auto envelope = Qorvel::DecodeEnvelope(text);
        // ASSERT leaves only this helper, not the test that called it. An exception from a handler
        // does pass through to the test, which the EXPECT_THROW checks rely on.
        ASSERT_TRUE(envelope) << envelope.ErrorText();
        ReceivePacketHandler::Receive_LocalPacket(envelope.Value());
    }
    // Makes sure that the popup is really up, so a later check that it is down can only be met by
    // the dispatch.
    void RaiseLock() {
        util::PushLockPacketPopup();
        ASSERT_TRUE(RequestLockOpen());
    }
};

// For this handler shape the code travels beside the message: NotEnoughGold arrives as the
// argument, Gold 7 inside the message.
TEST_F(DispatchTest, MessageAndCodeHandlerGetsTheFilledMessageAndTheRealCode) {
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"NotEnoughGold","Gold":7})");
    // The message itself holds Success; the reply's code is the second argument.
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:NotEnoughGold:7:Success"}));
    // Each received message is logged as id, code and then its dump, which starts with CLASS.
    EXPECT_TRUE(log.HasInfo("Qorvel.NetTest.LocalResponse.Pong:NotEnoughGold:CLASS:"));
}

TEST_F(DispatchTest, HandlerIsFoundByItsParameterClassWhateverItsName) {
    // BindTestHandlers binds lambdas: the key is the class each takes first.
    const ReceivePacketHandler::CommandMethodInfo* info =
        ReceivePacketHandler::Handlers().Find(Qorvel::NetTest::LocalResponse::Said::ClassId);
    ASSERT_NE(info, nullptr);
    // A fatal check, because the lines below index the list and would read past a shorter one.
    ASSERT_EQ(info->ParamTypes.size(), 3u);
    // The entries are pointers, as type_info cannot be copied. They are followed here so that the
    // types are compared and not the addresses.
    EXPECT_EQ(*info->ParamTypes[0], typeid(Qorvel::NetTest::LocalResponse::Said));
    EXPECT_EQ(*info->ParamTypes[1], typeid(std::string));
    EXPECT_EQ(*info->ParamTypes[2], typeid(ResultCode));
    // The handler's text parameter is filled from ErrorMessage, so "why" ends up as the last part
    // of the entry.
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Said","ResultCode":"Fail","ErrorMessage":"why","Count":3})");
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Said:Fail:3:why"}));
}

// A handler that takes the message alone has no way to see a code, so it is not called for a
// failure. The player gets the floating message with the id and the error text instead.
TEST_F(DispatchTest, MessageOnlyHandlerRunsForSuccessAndAFailureShowsTheFloatingMessage) {
    // No ResultCode is given. A missing code counts as Success.
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Notice","Text":"hi"})");
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Notice:hi"}));

    nettest::Calls().clear();
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Notice","ResultCode":"Fail","ErrorMessage":"no","Text":"x"})");
    EXPECT_TRUE(nettest::Calls().empty());
    PopupMessage* popup = ui->FindHud<PopupMessage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textMessage->GetText(), "ErrorId : Qorvel.NetTest.LocalResponse.Notice, no");
}

// A code the client does not know must not pass for Success. It becomes Unknown for the handlers,
// while the log line keeps the server's own word, BrandNew.
TEST_F(DispatchTest, UnknownResultCodeReachesHandlersAsAFailure) {
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Notice","ResultCode":"BrandNew","Text":"x"})");
    EXPECT_TRUE(nettest::Calls().empty()); // not Success: the message-only handler is skipped
    EXPECT_TRUE(log.HasWarning("unknown result code \"BrandNew\""));
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"BrandNew","Gold":1})");
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:Unknown:1:Success"}));
    EXPECT_TRUE(log.HasInfo("Qorvel.NetTest.LocalResponse.Pong:BrandNew:"));
}

// A reply that finds no handler, with the error text expected for it. Two of the cases check only
// the beginning of that text.
struct MissingCase {
    std::string Name;
    std::string Json;
    std::string Logged;
};

class MissingHandler : public DispatchTest, public ::testing::WithParamInterface<MissingCase> {};

// There is no handler and so no handler's mark to lower the lock. The dispatcher has to do it on a
// miss, or the player would stay locked out.
TEST_P(MissingHandler, IsLoggedAndLowersTheLockWithoutABox) {
    RaiseLock();
    Dispatch(GetParam().Json);
    EXPECT_TRUE(log.HasError(GetParam().Logged));
    EXPECT_FALSE(RequestLockOpen());
    EXPECT_EQ(BoxText(), ""); // a single envelope shows no box
    EXPECT_TRUE(nettest::Calls().empty());
}

// Three ways to miss: an id without a class, a reply class nobody handles, and a class that is
// sent and not received. All three are treated alike.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, MissingHandler,
    ::testing::Values(MissingCase{"NoClass", R"({"Id":"Qorvel.LocalResponse.NoSuchThing"})", "Not Found Protocol Handler "},
                      MissingCase{"NoHandler", R"({"Id":"Qorvel.NetTest.LocalResponse.Orphan"})",
                                  "Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan"},
                      MissingCase{"RequestClass", R"({"Id":"Qorvel.NetTest.Ping"})", "Not Found Protocol Handler "}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.Name; });

// The plain envelope has a handler of its own that is always in the table, so this is no miss:
// there is no error line, and the lock is not touched.
TEST_F(DispatchTest, BareEnvelopeDoesNothingAndLeavesTheLockUp) {
    RaiseLock();
    Dispatch(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})");
    EXPECT_TRUE(RequestLockOpen());
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(DispatchTest, MarkedClassLowersTheLockAfterItsHandlerWhateverTheCode) {
    // The lock goes up again in each round, since the round before has lowered it.
    for (const char* code : {"Success", "NotEnoughGold"}) {
        RaiseLock();
        // The first piece is made a std::string because two C strings cannot be joined with +.
        Dispatch(std::string(R"({"Id":"Qorvel.NetTest.LocalResponse.LockedPong","ResultCode":")") + code +
                 R"(","Count":2})");
        EXPECT_FALSE(RequestLockOpen()) << code;
    }
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"LockedPong:Success:2", "LockedPong:NotEnoughGold:2"}));
}

// The lock has to come down on the way out of a throwing handler too. The error itself still
// reaches the caller.
TEST_F(DispatchTest, MarkedClassLowersTheLockEvenWhenItsHandlerThrows) {
    RaiseLock();
    EXPECT_THROW(Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Faulty"})"), std::runtime_error);
    EXPECT_FALSE(RequestLockOpen());
}

// The dispatch leaves this lock alone. When a locked request in the queue gets such a reply, it is
// the queue that lowers it.
TEST_F(DispatchTest, UnmarkedClassLeavesTheLockUp) {
    RaiseLock();
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1})");
    EXPECT_TRUE(RequestLockOpen());
}

// The entry is there before a frame has run, so the task starts within the dispatch. Its fault
// comes later, when the caller has long returned, and can therefore only be logged.
TEST_F(DispatchTest, TaskOfAHandlerIsStartedAndItsFaultLogged) {
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Later"})");
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Later"}));
    Run(1);
    EXPECT_TRUE(log.HasError("handler of Qorvel.NetTest.LocalResponse.Later failed: later broke"));
}

// Elements are handled in list order and each brings its own code: the first Pong has none and
// counts as Success, the last one brings Fail. The miss between them gives one error and one box
// and does not end the batch.
TEST_F(DispatchTest, BatchDispatchesInOrderAndAMissingHandlerShowsOneBox) {
    RaiseLock();
    Dispatch(R"({"Id":"CommonResponse","responseList":[)"
             R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
             R"({"Id":"Qorvel.NetTest.LocalResponse.Orphan"},)"
             R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"Fail","Gold":3}]})");
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:Success:1:Success", "Pong:Fail:3:Success"}));
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_EQ(BoxText(), "Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan");
    EXPECT_TRUE(log.HasError("Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan"));
    EXPECT_FALSE(RequestLockOpen());
}

// The outer code decides first. With Fail on the envelope the Pong inside is not even looked up,
// and the floating message names the envelope's id.
TEST_F(DispatchTest, FailedBatchEnvelopeDispatchesNothingInside) {
    Dispatch(R"({"Id":"CommonResponse","ResultCode":"Fail","ErrorMessage":"down",)"
             R"("responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1}]})");
    EXPECT_TRUE(nettest::Calls().empty());
    PopupMessage* popup = ui->FindHud<PopupMessage>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textMessage->GetText(), "ErrorId : CommonResponse, down");
}

// An empty list is a valid batch, so it leaves no call and no error behind.
TEST_F(DispatchTest, EmptyBatchDispatchesNothing) {
    Dispatch(R"({"Id":"CommonResponse","responseList":[]})");
    EXPECT_TRUE(nettest::Calls().empty());
    EXPECT_EQ(log.CountErrors(), 0);
}

// Unlike a missing handler, a throwing one ends the batch. The entries stop at Faulty, and the
// Pong with Gold 3 is not handled.
TEST_F(DispatchTest, HandlerErrorEndsTheBatchAndReachesTheCaller) {
    RaiseLock();
    EXPECT_THROW(Dispatch(R"({"Id":"CommonResponse","responseList":[)"
                          R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
                          R"({"Id":"Qorvel.NetTest.LocalResponse.Faulty"},)"
                          R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":3}]})"),
                 std::runtime_error);
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:Success:1:Success", "Faulty"}));
    EXPECT_FALSE(RequestLockOpen()); // the marked one lowered it on its way out
}

TEST_F(DispatchTest, SecondHandlerForAClassIsRefusedWithAWarning) {
    // Registering builds the whole table anew, so the test handlers are listed again. They come
    // first, and the first handler for a class stays.
    ReceivePacketHandler::Register_RecvHandlers({&nettest::BindTestHandlers, [](ReceivePacketHandler::HandlerTable& t) {
        t.Add([](Qorvel::NetTest::LocalResponse::Pong&, ResultCode) { nettest::Calls().push_back("second"); });
    }});
    EXPECT_TRUE(log.HasWarning("conflict packet handler : Qorvel.NetTest.LocalResponse.Pong"));
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1})");
    EXPECT_EQ(nettest::Calls(), (std::vector<std::string>{"Pong:Success:1:Success"}));
}

TEST_F(DispatchTest, RebuildingTheTableReplacesIt) {
    // An empty list drops the handlers bound by the fixture. The class itself is still registered,
    // which is why the error can name the full id.
    ReceivePacketHandler::Register_RecvHandlers({});
    Dispatch(R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1})");
    EXPECT_TRUE(nettest::Calls().empty());
    EXPECT_TRUE(log.HasError("Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Pong"));
    // The envelope's own handlers are always there.
    EXPECT_NE(ReceivePacketHandler::Handlers().Find("CommonResponse"), nullptr);
    EXPECT_NE(ReceivePacketHandler::Handlers().Find("Qorvel.ResponseHeader"), nullptr);
}

// One reply text that is dispatched twice, once decoded first and once directly. What it should do
// is not written down here, apart from the error line.
struct TextCase {
    std::string Name;
    std::string Json;
    std::string Error = {}; // the one error line each way of dispatching logs, or "" for none
};

// A reply text dispatched straight from the text does what its decoded envelope does.
class TextAndEnvelopeAgree : public DispatchTest, public ::testing::WithParamInterface<TextCase> {
protected:
    // Everything a dispatch can change that the player or the log would show. It is copied before
    // the clean-up, so two runs can be compared later.
    struct Outcome {
        std::vector<std::string> Calls;
        bool LockOpen = false;
        std::string Popup;
        int Boxes = 0;
        std::vector<std::string> Lines;
    };
    // Runs one dispatch from a clean start and cleans up after it. Both runs of a test share one
    // fixture, so a popup, box or log line left by the first would show up in the second.
    Outcome Observe(bool fromText) {
        nettest::Calls().clear();
        log.Clear();
        util::PushLockPacketPopup();
        if (fromText) {
            // The result tells only whether the text could be read. A missing handler or a failure
            // code still gives success here.
            engine::Result<void> dispatched = ReceivePacketHandler::Receive_LocalPacketText(GetParam().Json);
            EXPECT_TRUE(dispatched) << dispatched.ErrorText();
        } else {
            Dispatch(GetParam().Json);
        }
        Outcome outcome;
        outcome.Calls = nettest::Calls();
        outcome.LockOpen = RequestLockOpen();
        PopupMessage* popup = ui->FindHud<PopupMessage>();
        // No floating message is a normal outcome and is recorded as an empty text.
        outcome.Popup = popup ? popup->textMessage->GetText() : "";
        outcome.Boxes = BoxCount();
        for (const engine::LogMessage& line : log.Lines()) {
            // Only the dispatcher's own log domain is compared. Lines from other parts of the
            // engine play no role.
            if (line.Domain == "net") {
                outcome.Lines.push_back(line.Text);
            }
        }
        if (!GetParam().Error.empty()) {
            EXPECT_EQ(log.CountErrors(GetParam().Error), 1);
        }
        // An unmarked reply leaves the lock up, so it is taken down by hand before the next run
        // raises it again.
        util::HideLockPacketPopup();
        if (popup) {
            popup->OnClose();
        }
        // Looks anew after each close, because more than one box may be open. The loop ends when
        // none is found.
        for (MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>(); box; box = ui->FindPopup<MessageBoxConfirm>()) {
            box->Close();
        }
        // Closing may take some frames. The check after it makes sure that the next run starts
        // without a box.
        Run(30);
        EXPECT_EQ(BoxCount(), 0);
        return outcome;
    }
};

TEST_P(TextAndEnvelopeAgree, InCallsLockPopupBoxesAndLogLines) {
    // The decoded envelope runs first and serves as the measure for the text.
    const Outcome envelope = Observe(false);
    const Outcome text = Observe(true);
    EXPECT_EQ(text.Calls, envelope.Calls);
    EXPECT_EQ(text.LockOpen, envelope.LockOpen);
    EXPECT_EQ(text.Popup, envelope.Popup);
    EXPECT_EQ(text.Boxes, envelope.Boxes);
    // The whole list is compared, so the lines have to agree in number, wording and order.
    EXPECT_EQ(text.Lines, envelope.Lines);
}

// The cases pair the two readers where they could drift apart: keys in other case, an Id that
// comes last, values of the wrong type, elements that are no objects, a batch inside a batch, and
// a list that is null or an object. With an Error given, exactly one such line is expected even if
// several elements are unusable, as in BatchElementsThatAreNoEnvelope.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, TextAndEnvelopeAgree,
    ::testing::Values(
        TextCase{"CodeAndPayload", R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"NotEnoughGold","Gold":7})"},
        TextCase{"KeysInOtherCase", R"({"id":"Qorvel.NetTest.LocalResponse.Pong","resultcode":"fail","gold":7})"},
        TextCase{"UnknownCode", R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"BrandNew","Gold":1})"},
        TextCase{"MessageOnlyFailure",
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Notice","ResultCode":"Fail","ErrorMessage":"no","Text":"x"})"},
        TextCase{"TextParameter",
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Said","ResultCode":"Fail","ErrorMessage":"why","Count":3})"},
        TextCase{"Marked", R"({"Id":"Qorvel.NetTest.LocalResponse.LockedPong","ResultCode":"Fail","Count":2})"},
        TextCase{"NoHandler", R"({"Id":"Qorvel.NetTest.LocalResponse.Orphan"})",
                 "Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan"},
        TextCase{"NoClass", R"({"Id":"Qorvel.LocalResponse.NoSuchThing","Gold":1})", "Not Found Protocol Handler "},
        TextCase{"BareEnvelope", R"({"Id":"Qorvel.ResponseHeader","Extra":1})"},
        TextCase{"Batch", R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
                          R"({"Id":"Qorvel.NetTest.LocalResponse.Orphan"},)"
                          R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"Fail","Gold":3}]})",
                 "Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Orphan"},
        TextCase{"FailedBatch", R"({"Id":"CommonResponse","ResultCode":"Fail","ErrorMessage":"down","responseList":[]})"},
        // Batches read in one pass, element by element into their classes.
        TextCase{"BatchOfCodesAndMarks",
                 R"({"Id":"CommonResponse","responseList":[)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"NotEnoughGold","Gold":7},)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Notice","ResultCode":"Fail","ErrorMessage":"no","Text":"x"},)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Said","ResultCode":"Fail","ErrorMessage":"why","Count":3},)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.LockedPong","ResultCode":"Fail","Count":2},)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","ResultCode":"BrandNew","Gold":1}]})"},
        TextCase{"BatchKeysInOtherCaseAndIdLast",
                 R"({"id":"CommonResponse","RESPONSELIST":[{"gold":4,"id":"Qorvel.NetTest.LocalResponse.Pong"},)"
                 R"({"Gold":5,"resultcode":"fail","Id":"Qorvel.NetTest.LocalResponse.Pong"}]})"},
        TextCase{"BatchValuesThatDoNotFit",
                 R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":"lots"},)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":2,"Unknown":[1,{"a":null}]}]})"},
        TextCase{"BatchElementsThatAreNoEnvelope",
                 R"({"Id":"CommonResponse","responseList":[null,5,"x",{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":6},)"
                 R"({},{"Id":"Qorvel.LocalResponse.NoSuchThing"},{"Id":"Qorvel.ResponseHeader","Extra":1}]})",
                 "Not Found Protocol Handler "},
        TextCase{"BatchInsideABatch",
                 R"({"Id":"CommonResponse","responseList":[{"Id":"CommonResponse","responseList":[)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":8}]},{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":9}]})"},
        TextCase{"BatchListNull", R"({"Id":"CommonResponse","responseList":null})"},
        TextCase{"FailedBatchWithElements",
                 R"({"Id":"CommonResponse","ResultCode":"Fail","ErrorMessage":"down","responseList":[)"
                 R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},{"Id":"Qorvel.NetTest.LocalResponse.Orphan"}]})"},
        TextCase{"BatchListNotAList", R"({"Id":"CommonResponse","ResultCode":"BrandNew","responseList":{"a":1}})"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.Name; });

// Registered only by the test below, after a table binding it was built.
struct LateComer : Qorvel::ResponseHeader {
    QORVEL_MESSAGE_ID(LateComer, "Qorvel.NetTest.LocalResponse.LateComer")
};
// Declares the class as a reply but does not register it. The checks below depend on that, as they
// expect the registry not to know it yet.
QORVEL_RESPONSE(LateComer)

// The registry keeps a class for good, so the registration runs in a child process: the test binary's own
// registry never holds LateComer, and the test holds when repeated or run in any order.
void FindLateComer() {
    // The table is built and the handler bound while the registry does not know the class. That is
    // the order under test.
    ReceivePacketHandler::HandlerTable table;
    table.Add([](LateComer&) {});
    const Qorvel::MessageClass described = Qorvel::MessageRegistry::Describe<LateComer>();
    // Starts at a real class and not at null, so that a lookup which fails to write to it is
    // noticed.
    const Qorvel::MessageClass* info = &described; // set to null by a miss
    std::string faults;
    // Collects the faults as text. A googletest failure in the child process would not be counted
    // in the parent, so the result has to travel by output and exit code.
    auto check = [&](bool holds, std::string_view what) {
        if (!holds) {
            faults += std::string(what) + "; ";
        }
    };
    check(Qorvel::MessageRegistry::Find(LateComer::ClassId) == nullptr, "registered before the test");
    check(table.FindReply(LateComer::ClassId, info) == nullptr, "found before it was registered");
    check(info == nullptr, "a class given before it was registered");
    // The one change between the two groups of checks. The table is not touched, so a different
    // answer can only come from looking at the registry again.
    Qorvel::MessageRegistry::Register<LateComer>();
    // Compared with what Find gives for the same id, so both lookups have to lead to the same
    // handler.
    check(table.FindReply(LateComer::ClassId, info) == table.Find(LateComer::ClassId), "handler not found after");
    check(info != nullptr && info == Qorvel::MessageRegistry::Find(LateComer::ClassId), "class not given after");
    // A registered reply class without a handler in this table.
    check(table.FindReply(Qorvel::NetTest::LocalResponse::Pong::ClassId, info) == nullptr, "Pong found");
    check(info == nullptr, "a class given for Pong");
    // Written to stderr, because that is the stream a death test matches its pattern against.
    std::fprintf(stderr, "%s\n", faults.empty() ? "all held" : faults.c_str());
    std::fflush(stderr);
    // Leaves at once without running destructors or exit handlers. Buffered output might be lost
    // that way, which is why it is flushed first.
    std::_Exit(faults.empty() ? 0 : 1);
}

TEST(HandlerTable, FindsAReplyClassRegisteredAfterItWasBuilt) {
    ASSERT_EQ(Qorvel::MessageRegistry::Find(LateComer::ClassId), nullptr);
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test binary afresh and runs up to the death test, so it
    // does not inherit the parent's threads. The former style is kept above and put back below, as
    // the flag holds for the whole binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FindLateComer(), ::testing::ExitedWithCode(0), "all held");
    GTEST_FLAG_SET(death_test_style, style);
    // The registration took place in the child only. The parent's registry is as it was, so the
    // test can be repeated.
    EXPECT_EQ(Qorvel::MessageRegistry::Find(LateComer::ClassId), nullptr);
}

// A table that a Pong handler replaces, on its first call, with one that binds Notice alone.
void NoticeOnly(ReceivePacketHandler::HandlerTable& table) {
    table.Add([](Qorvel::NetTest::LocalResponse::Notice& message) {
        nettest::Calls().push_back("Notice after the rebuild:" + message.Text);
    });
}

// The table before the rebuild. Its Notice handler writes another text than the one in NoticeOnly,
// so the entry tells which table was used.
void RebuildingOnPong(ReceivePacketHandler::HandlerTable& table) {
    table.Add([](Qorvel::NetTest::LocalResponse::Pong& message) {
        nettest::Calls().push_back(fmt::format("Pong:{}", message.Gold));
        // Replaces the table while one of its own handlers is running. What is needed from the
        // message has been recorded before.
        ReceivePacketHandler::Register_RecvHandlers({&NoticeOnly});
    });
    table.Add([](Qorvel::NetTest::LocalResponse::Notice& message) {
        nettest::Calls().push_back("Notice before the rebuild:" + message.Text);
    });
}

// The elements after a handler that rebuilt the table go to the handlers of the new table, however the batch is read.
TEST_F(DispatchTest, BatchElementsAfterAHandlerRebuildsTheTableFollowTheNewTable) {
    // The first Pong is handled and swaps the table. The second finds no handler any more, which
    // gives the one error and the box, and the Notice goes to the new handler.
    const std::string text =
        R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
        R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":2},{"Id":"Qorvel.NetTest.LocalResponse.Notice","Text":"x"}]})";
    const std::vector<std::string> expected{"Pong:1", "Notice after the rebuild:x"};
    const std::string missing = "Not Found Protocol Handler Qorvel.NetTest.LocalResponse.Pong";
    for (bool fromText : {false, true}) {
        SCOPED_TRACE(fromText ? "from the text" : "from the envelope");
        // Put back for each way of reading, since the round before ended with the table that knows
        // only Notice.
        ReceivePacketHandler::Register_RecvHandlers({&RebuildingOnPong});
        nettest::Calls().clear();
        if (fromText) {
            engine::Result<void> dispatched = ReceivePacketHandler::Receive_LocalPacketText(text);
            EXPECT_TRUE(dispatched) << dispatched.ErrorText();
        } else {
            Dispatch(text);
        }
        EXPECT_EQ(nettest::Calls(), expected);
        EXPECT_EQ(log.CountErrors(missing), 1);
        // Counts all errors, where the line above counts those with the expected text. Both being
        // 1 means that there was no other error.
        EXPECT_EQ(log.CountErrors(), 1);
        EXPECT_EQ(BoxText(), missing);
        for (MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>(); box; box = ui->FindPopup<MessageBoxConfirm>()) {
            box->Close();
        }
        Run(30);
        log.Clear(); // its one error line was counted above
    }
}

TEST_F(DispatchTest, TextThatDoesNotDecodeDispatchesNothing) {
    // The texts fail at different points: empty, not an object, no JSON, cut off, a broken
    // literal, a number with a leading zero, and text after the end. In the last one the batch has
    // failed and its elements would not be dispatched, yet they still have to be readable.
    for (const char* text : {"", "[]", "<html>", R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":)",
                             // a batch whose later element does not read hands over none of the earlier ones
                             R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
                             R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":tru}]})",
                             R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":1},)"
                             R"({"Id":"Qorvel.NetTest.LocalResponse.Pong","Gold":01}]})",
                             R"({"Id":"CommonResponse","responseList":[{"Id":"Qorvel.NetTest.LocalResponse.Pong"}]} x)",
                             R"({"Id":"CommonResponse","ResultCode":"Fail","responseList":[{"Id":"x","Gold":nul}]})"}) {
        EXPECT_FALSE(ReceivePacketHandler::Receive_LocalPacketText(text)) << text;
    }
    // In the text with "tru" the first Pong is complete and would be handled if elements were
    // passed on as they are read. An empty list shows that the whole text is read first.
    EXPECT_TRUE(nettest::Calls().empty());
}

TEST(MessageDump, NestedValuesAsClassListAndLeafLines) {
    // The ordered kind of JSON keeps the keys as they were written. The default kind would sort
    // them and put Gold before Id.
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(
        R"({"Id":"X","Gold":5,"Note":null,"List":[1,{"A":true}],"Inner":{"B":"b"}})");
    // Each level moves in by two spaces. The class name is known only for the outermost object, so
    // inner ones show CLASS with nothing after it. A list gives its length and then its numbered
    // elements.
    EXPECT_EQ(util::LogObjValueRecursively(value, "Qorvel.X"), "CLASS:Qorvel.X\n"
                                                              "  Id : X\n"
                                                              "  Gold : 5\n"
                                                              "  Note : null\n"
                                                              "  List : LIST:2\n"
                                                              "    [0]1\n"
                                                              "    [1]CLASS:\n"
                                                              "      A : true\n"
                                                              "  Inner : CLASS:\n"
                                                              "    B : b");
}

// The object that holds g lies six levels below the outermost one and is still written line by
// line. The value of g would be the seventh level, so it is given as {"h":1} on the same line.
TEST(MessageDump, DeeperThanSixLevelsIsGivenInItsCompactForm) {
    const nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":1}}}}}}}})");
    const std::string dump = util::LogObjValueRecursively(value, "T");
    EXPECT_NE(dump.find(R"(g : {"h":1})"), std::string::npos) << dump;
}

// A secret key hides its whole value, even an object, so the inner Token does not come through
// either. A null has nothing to hide and stays readable, which tells a maintainer that no token
// was there.
TEST(MessageDump, SecretKeysAreHidden) {
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(
        R"({"Token":{"UserId":1,"Token":"eyJsecret"},"IdToken":"abc","AccessToken":null,"Gold":1})");
    const std::string dump = util::LogObjValueRecursively(value, "T");
    EXPECT_EQ(dump.find("eyJsecret"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("abc"), std::string::npos) << dump;
    EXPECT_NE(dump.find("AccessToken : null"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Gold : 1"), std::string::npos) << dump;
}

TEST_F(DispatchTest, RedactionHidesTheAccessTokenAndRegisteredSecretsInAnyText) {
    ClientGlobalData::Instance()->JWT = "jwt-value-123";
    // Registers a value that the client data does not hold. It stays known after the test, so it
    // is cleared at the end.
    Qorvel::AddLogSecret("id-token-456");
    // The first text is no JSON: both values are found by their content, and the text around them
    // stays as it is.
    EXPECT_EQ(Qorvel::RedactSecrets("Request Fail: (u):jwt-value-123 and id-token-456\nerr"),
              "Request Fail: (u):*** and ***\nerr");
    // Here "other" is no known secret. It is hidden because of its key, whose lower case does not
    // matter, while Gold is kept.
    EXPECT_EQ(Qorvel::RedactSecrets(R"({"token":"other","Gold":1})"), R"({"token":"***","Gold":1})");
    Qorvel::ClearLogSecrets();
}

} // namespace
