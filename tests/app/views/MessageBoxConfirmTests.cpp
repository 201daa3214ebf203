/*
 * Exercises the confirm box in its two modes of use: filled with callbacks through Setup, or
 * awaited through ShowAsync. Tests push a box, fill it, and end it by a tap, a direct click call,
 * the back action or a stack clear, then compare what ran or was answered. The string table and
 * language come from fixture members that are read on every request, so a test can change them
 * between fills. Boxes are pooled and refilled, so several tests look for leftovers of an earlier
 * fill.
 */
#include "app/views/MessageBoxConfirm.h"

#include "MessageBoxTestSupport.h"

#include "engine/Routine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace uitest;
using Type = MessageBoxConfirm::MessageBoxType;
using Result = UIBasePopup::MessageBoxResult;

class MessageBoxConfirmTest : public MessageBoxTest {
protected:
    // Uses EXPECT because gtest's ASSERT needs a function returning void. A failed push therefore
    // still returns null, which callers may have to check.
    MessageBoxConfirm* Push() {
        MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>();
        EXPECT_NE(box, nullptr);
        return box;
    }
    // Looks for a box of this class anywhere on the popup stack, not for one particular instance.
    bool Open() const { return ui->FindPopup<MessageBoxConfirm>() != nullptr; }
};

// An awaiting flow: suspends on the box and writes the answer down when it resumes.
engine::Routine AwaitAnswer(MessageBoxConfirm* box, std::string message, std::optional<Result>* answer) {
    *answer = co_await box->ShowAsync(Type::OkCancel, message);
}

struct LabelCase {
    // Index handed to the box through the Language source: 0 gives the Korean labels, while 1 and
    // -1 both give the English ones.
    int language;
    const char* confirm;
    const char* cancel;
    const char* title;
};

TEST_F(MessageBoxConfirmTest, LabelsAndDefaultTitleFollowTheClientLanguage) {
    // -1: the language was never set.
    for (const LabelCase& c : {LabelCase{0, "확인", "취소", "안내"}, LabelCase{1, "Confirm", "Cancel", "Information"},
                               LabelCase{-1, "Confirm", "Cancel", "Information"}}) {
        // The installed source reads this member when it is called, so the change takes effect
        // with the next fill without installing a new source.
        language = c.language;
        MessageBoxConfirm* box = Push();
        ASSERT_NE(box, nullptr);
        box->Setup(Type::Ok, "text");
        EXPECT_EQ(box->textBtnConfirm->GetText(), c.confirm) << c.language;
        // The cancel label is filled even though this type hides its button, so a later switch to
        // OkCancel cannot show stale text.
        EXPECT_EQ(box->textBtnCancel->GetText(), c.cancel) << c.language;
        EXPECT_EQ(box->titleMessage->GetText(), c.title) << c.language;
        box->Close();
        Run(1);
    }
}

TEST_F(MessageBoxConfirmTest, SetLangTypeTakesTheLanguageMember) {
    enum class LangType { KR = 0, EN = 1 };
    MessageBoxConfirm* box = Push();
    // An enum class does not convert implicitly, so this call compiles only because SetLangType
    // accepts a foreign enum type. The given language wins over the client's, which is still 0
    // here.
    box->SetLangType(LangType::EN);
    EXPECT_EQ(box->textBtnConfirm->GetText(), "Confirm");
    box->SetLangType(LangType::KR);
    EXPECT_EQ(box->titleMessage->GetText(), "안내");
}

TEST_F(MessageBoxConfirmTest, GivenTitleIsShownAsItStandsAndReplacesTheDefault) {
    // This entry is a trap: if the title went through the string table, the box would show "looked
    // up".
    strings["제목"] = "looked up";
    MessageBoxConfirm* box = Push();
    box->Setup(Type::OkCancel, "text", {}, {}, "제목");
    EXPECT_EQ(box->titleMessage->GetText(), "제목");
    // A later fill without a title goes back to the default one.
    box->Setup(Type::OkCancel, "text");
    EXPECT_EQ(box->titleMessage->GetText(), "안내");
}

TEST_F(MessageBoxConfirmTest, OkHidesCancelAndCloseWhileOkCancelShowsThem) {
    MessageBoxConfirm* box = Push();
    box->Setup(Type::Ok, "text");
    EXPECT_FALSE(Shown(box, "Frame/BtnCancel"));
    EXPECT_FALSE(Shown(box, "Frame/BtnClose"));
    EXPECT_TRUE(Shown(box, "Frame/BtnConfirm"));
    // The same box is refilled, so the buttons the first fill hid must be switched on again
    // explicitly.
    box->Setup(Type::OkCancel, "text");
    EXPECT_TRUE(Shown(box, "Frame/BtnCancel"));
    EXPECT_TRUE(Shown(box, "Frame/BtnClose"));
}

TEST_F(MessageBoxConfirmTest, SetupLooksTheMessageUpAndShowsOtherTextItself) {
    strings["상점_구매확인"] = "구매하시겠습니까?";
    MessageBoxConfirm* box = Push();
    box->Setup(Type::Ok, "상점_구매확인");
    EXPECT_EQ(box->textMessage->GetText(), "구매하시겠습니까?");
    // A lookup that misses logs a warning and returns the key itself. No warning here shows that
    // the text came from the table; the second fill below takes the other path.
    EXPECT_FALSE(log.HasWarning("구매확인"));
    box->Setup(Type::Ok, "그냥 문장");
    EXPECT_EQ(box->textMessage->GetText(), "그냥 문장");
    EXPECT_TRUE(log.HasWarning("[그냥 문장]"));
}

TEST_F(MessageBoxConfirmTest, ButtonsRunTheirCallbackAndClose) {
    struct Case {
        const char* button;
        const char* expected;
    };
    for (const Case& c :
         {Case{"Frame/BtnConfirm", "ok"}, Case{"Frame/BtnCancel", "cancel"}, Case{"Frame/BtnClose", "cancel"}}) {
        // Declared per turn, so each button starts with an empty list and an unexpected second
        // callback would show up as an extra entry.
        std::vector<std::string> calls;
        MessageBoxConfirm* box = Push();
        box->Setup(
            Type::OkCancel, "text", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
        // The tap goes through the event system and runs one frame, so this also checks that the
        // button is visible and wired to its handler.
        Tap(box, c.button);
        EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.button;
        EXPECT_FALSE(Open()) << c.button;
    }
}

TEST_F(MessageBoxConfirmTest, PopupPushedByTheCallbackOpensAboveTheClosingBox) {
    MessageBoxConfirm* box = Push();
    TestPopup* next = nullptr;
    box->Setup(Type::Ok, "text", [&] {
        next = ui->PushPopup<TestPopup>();
        // The box is still the one below while its callback runs.
        EXPECT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    });
    // Called directly, with no frame in between. The callback runs before the box closes, so
    // closing must remove this box from below the new popup and not simply pop the top.
    box->Click_OK();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ui->GetTop(), next);
    EXPECT_FALSE(Open());
}

TEST_F(MessageBoxConfirmTest, AwaitedBoxAnswersTheButtonThatWasPressed) {
    struct Case {
        const char* button;
        Result expected;
    };
    for (const Case& c : {Case{"Frame/BtnConfirm", Result::Ok}, Case{"Frame/BtnCancel", Result::Cancel},
                          Case{"Frame/BtnClose", Result::Cancel}}) {
        std::optional<Result> answer;
        MessageBoxConfirm* box = Push();
        // The routine writes through the pointer when it resumes, so answer has to outlive the
        // wait.
        eng.StartRoutine(AwaitAnswer(box, "정말 포기하시겠습니까?", &answer));
        // Frames without input must not resolve the wait; only a button may do that here.
        Run(3);
        EXPECT_FALSE(answer.has_value()) << "the flow waits for the player";
        EXPECT_TRUE(Open());
        Tap(box, c.button);
        ASSERT_TRUE(answer.has_value()) << c.button;
        EXPECT_EQ(*answer, c.expected) << c.button;
        EXPECT_FALSE(Open());
    }
}

TEST_F(MessageBoxConfirmTest, AwaitedBoxRunsNoCallbackOfAnEarlierFill) {
    int earlierOk = 0;
    MessageBoxConfirm* box = Push();
    box->Setup(Type::OkCancel, "text", [&] { ++earlierOk; });
    // Awaiting refills the box and drops the callbacks set above. Otherwise one press would both
    // answer the task and run an unrelated action.
    engine::Task<Result> answer = box->ShowAsync(Type::OkCancel, "text");
    box->Click_OK();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), Result::Ok);
    EXPECT_EQ(earlierOk, 0);
}

TEST_F(MessageBoxConfirmTest, ShowAsyncShowsItsMessageAsGivenWithoutLookUp) {
    // Would replace the message if ShowAsync looked it up as Setup does.
    strings["안내_텍스트"] = "looked up";
    MessageBoxConfirm* box = Push();
    engine::Task<Result> answer = box->ShowAsync(Type::Ok, "안내_텍스트", "제목");
    EXPECT_EQ(box->textMessage->GetText(), "안내_텍스트");
    EXPECT_EQ(box->titleMessage->GetText(), "제목");
    box->ShowAsync(Type::Ok, "이미 번역된 문장");
    EXPECT_EQ(box->textMessage->GetText(), "이미 번역된 문장");
    // The second message has no table entry, so even a lookup that fell back to the text itself
    // would have logged this warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Key가 연결되어 있지 않음"), 0);
    EXPECT_FALSE(Shown(box, "Frame/BtnCancel"));
}

TEST_F(MessageBoxConfirmTest, BackActionOnAnAwaitedBoxAnswersCancel) {
    std::optional<Result> answer;
    MessageBoxConfirm* box = Push();
    eng.StartRoutine(AwaitAnswer(box, "text", &answer));
    // No frame runs between the back action and the checks, so the awaiting flow resumes inside
    // this call.
    EXPECT_TRUE(ui->Back());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, Result::Cancel);
    EXPECT_FALSE(Open());
}

TEST_F(MessageBoxConfirmTest, BackActionAnswersCancelAtOnceWhileTheCloseClipStillPlays) {
    // The box's template with a close clip.
    std::ifstream file(std::string(QORVEL_SOURCE_DIR) + "/assets/views/Common_OK_Popup.json");
    nlohmann::json json = nlohmann::json::parse(file);
    // A separate name and key keep the altered template from replacing the normal one.
    json["name"] = "ClipOkPopup";
    json["components"]["UIAnimationClip"] = nlohmann::json::parse("{\"close\": " + ClipJson("Close", 1, 0) + "}");
    Preload("ClipOkPopup", json.dump());
    // The explicit key overrides the one the class would load by default.
    MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>("ClipOkPopup");
    ASSERT_NE(box, nullptr);

    std::optional<Result> answer;
    eng.StartRoutine(AwaitAnswer(box, "text", &answer));
    EXPECT_TRUE(ui->Back());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, Result::Cancel);
    // The flow already has its answer while the view is still held for its closing clip; the count
    // drops to 0 only after the clip has run out.
    EXPECT_EQ(ui->stackPopup->GetRemovedViewCount(), 1);
    Run(kClipFrames + 2);
    EXPECT_EQ(ui->stackPopup->GetRemovedViewCount(), 0);
}

TEST_F(MessageBoxConfirmTest, BackActionRunsNoCallback) {
    int calls = 0;
    MessageBoxConfirm* box = Push();
    // Both callbacks raise the same counter, so zero rules out either one. Unlike an awaited box,
    // this one reports nothing when it is backed out of.
    box->Setup(
        Type::OkCancel, "text", [&] { ++calls; }, [&] { ++calls; });
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Open());
}

TEST_F(MessageBoxConfirmTest, ClearedStackAnswersAPendingWaitWithCancel) {
    MessageBoxConfirm* box = Push();
    engine::Task<Result> answer = box->ShowAsync(Type::OkCancel, "text");
    // Clearing the stack presses no button, yet the wait must end; otherwise the awaiting flow
    // would stay suspended forever.
    ui->ClearPopup();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), Result::Cancel);
}

TEST_F(MessageBoxConfirmTest, ReusedBoxNeverAnswersAnOldWait) {
    MessageBoxConfirm* first = Push();
    engine::Task<Result> old = first->ShowAsync(Type::OkCancel, "text");
    first->Click_OK();
    // The closed box needs a frame to return to the pool before the next push can reuse it.
    Run(1);
    // The pool hands out the same instance again.
    MessageBoxConfirm* again = Push();
    // The rest of the test means nothing unless the instance is really reused, so this is an
    // ASSERT.
    ASSERT_EQ(again, first);
    int ok = 0;
    again->Setup(Type::OkCancel, "text", [&] { ++ok; });
    again->Click_Cancel();
    // The cancel belongs to the new fill, so the finished task keeps the Ok it was given first.
    EXPECT_EQ(old.Result(), Result::Ok);
    EXPECT_EQ(ok, 0);

    MessageBoxConfirm* third = Push();
    third->Setup(Type::OkCancel, "text", [&] { ++ok; });
    third->Click_OK();
    // Two fills of the same counter were set up and only the last was confirmed, so the count is
    // 1.
    EXPECT_EQ(ok, 1);
}

TEST_F(MessageBoxConfirmTest, RefusesTheBackActionWhenTheTemplateSaysSo) {
    MessageBoxConfirm* box = Push();
    // Set on the instance after the push, in place of a template that carries the flag.
    box->ExitOnBack = false;
    engine::Task<Result> answer = box->ShowAsync(Type::OkCancel, "text");
    EXPECT_FALSE(ui->Back());
    EXPECT_TRUE(Open());
    // A refused back action must leave the wait pending, not cancel it behind a box that is still
    // open.
    EXPECT_FALSE(answer.IsCompleted());
    box->Click_OK();
    EXPECT_EQ(answer.Result(), Result::Ok);
}

} // namespace

namespace {

using namespace uitest;

TEST_F(MessageBoxConfirmTest, CopyOfABoxIsBoundToItsOwnNodesWithoutTheCallbacks) {
    MessageBoxConfirm* box = Push();
    int calls = 0;
    box->Setup(Type::Ok, "text", [&] { ++calls; });
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*box->Owner());
    auto* twin = copy->GetComponent<MessageBoxConfirm>();
    ASSERT_NE(twin, nullptr);
    // The copied component must point at nodes below the copy. Pointers still aimed at the
    // original would make the twin write into the other box.
    EXPECT_EQ(twin->textMessage, copy->Find("Frame/Message")->GetComponent<engine::Text>());
    EXPECT_EQ(twin->titleMessage, copy->Find("Frame/Title")->GetComponent<engine::Text>());
    EXPECT_EQ(twin->textBtnCancel, copy->Find("Frame/BtnCancel/Label")->GetComponent<engine::Text>());
    // The callback captures state of whoever filled the original, so a copy starts with none.
    EXPECT_FALSE(twin->onClickOK);
    // The two boxes now differ in type and text, which would expose a shared node in either
    // direction.
    twin->Setup(Type::OkCancel, "copy");
    EXPECT_TRUE(twin->CancelShown());
    EXPECT_FALSE(box->CancelShown());
    EXPECT_EQ(box->textMessage->GetText(), "text");
    // The copy was never pushed on a stack, so no stack will remove it and the test has to.
    engine::DestroyImmediate(copy);
}

} // namespace
