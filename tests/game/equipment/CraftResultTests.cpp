// Crafting through the fake server: the request and its lock, the reply's inventory and record, the working and
// result popups in order, the redraw on close (button or back), refusals, and the faults of odd replies.

#include "game/equipment/CraftTestWorld.h"

#include "engine/assets/ViewTemplate.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace {

using crafttest::CraftTest;
using nlohmann::ordered_json;
using testsupport::FakeGameServer;

using Records = std::vector<std::pair<std::string, int>>;
// Cuts each record down to its id and count and keeps the list order. The order matters to the
// callers: they tell an appended record from a replaced one by its place.
Records Pairs(const std::vector<Qorvel::UserCraft>& list) {
    Records pairs;
    for (const Qorvel::UserCraft& record : list) {
        pairs.emplace_back(record.CraftId, record.Count);
    }
    return pairs;
}

// GoogleTest builds the test's name from this text, so within one suite each Name must be unique
// and hold only letters, digits and underscores.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.Name;
}

class CraftMakeTest : public CraftTest {
protected:
    // The page with CRAFT_2 (three allowed, a token and gold each) chosen at count 2.
    CraftRoot* OpenAtCraft2Count2() {
        CraftRoot* page = OpenCraft();
        if (!page) {
            // The ASSERT macros need a function that returns void, so a failed opening is passed
            // on as null and each caller asserts on it before using the page.
            return nullptr;
        }
        Choose(page, "CG_BASIC", "CRAFT_2");
        TapPlus(page);
        EXPECT_EQ(page->CraftCount(), 2);
        return page;
    }
    // Two crafts of CRAFT_2: 40 tokens and 2,000 gold gone, two gems made.
    static ordered_json Craft2Reply(const ordered_json& rewards) {
        // The counts are what the player has left, not what was spent: 1,000 tokens less 2 x 20
        // gives 960, and likewise 100,000 gold less 2 x 1,000 gives 98,000.
        const ordered_json items =
            ordered_json::array({{{"Seq", 1}, {"ItemType", 9}, {"ItemId", "TOKEN_CRAFT"}, {"Count", 960}},
                                 {{"Seq", 7}, {"ItemType", 4}, {"ItemId", "GEM_1"}, {"Count", 2}}});
        return MakeCraftReply("CRAFT_2", 2, 98000, items, rewards);
    }
    // The made stacks travel apart from the inventory items. The result popup draws from this
    // list, so tests can vary it without touching what the player owns.
    static ordered_json TwoGems() { return ordered_json::array({Stack("마법보석", "GEM_1", 2)}); }

    // Both popups are looked up anew on each call and are null while not open, so the same helper
    // serves to wait for a popup to come and for it to go.
    CraftResultWorkingPopup* Working() const { return ui->FindOverlay<CraftResultWorkingPopup>(); }
    CraftResultPopup* Result() const { return ui->FindOverlay<CraftResultPopup>(); }
    ::testing::AssertionResult AwaitWorking() {
        return Pump([this] { return Working() != nullptr; });
    }
    // From the reply's handling, through the in clip (0.5 s), to the result popup.
    ::testing::AssertionResult AwaitResult() {
        return Pump([this] { return Result() != nullptr; });
    }
    std::int64_t Tokens() const {
        return data->UserInfo->GetItemCount(Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 1, 0);
    }
};

TEST_F(CraftMakeTest, ACraftIsSentOnceUnderTheLockThenAppliedAndShownInTwoSteps) {
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    // The held reply stays with the server until Release, which gives the test time to look at the
    // request and the lock while the craft is still pending.
    server.AnswerOnce("craft/make-craft", FakeGameServer::Held(FakeGameServer::Envelope(
                                              "Qorvel.LocalResponse.MakeCraft", Craft2Reply(TwoGems()))));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    ASSERT_TRUE(Pump([this] { return server.HeldCount() == 1; }));
    // Fatal, because the next check reads the first request by index.
    ASSERT_EQ(server.Count("craft/make-craft"), 1);
    EXPECT_EQ(server.Requests("craft/make-craft")[0].Json,
              (ordered_json{{"Id", "Qorvel.MakeCraft"}, {"CraftId", "CRAFT_2"}, {"Count", 2}}));
    EXPECT_EQ(util::PendingLockPacketRequests(), 1);
    // Input is locked: a second tap on Craft reaches nothing.
    events.PointerDown(Centre(page->_imageCraftButton->Owner()));
    events.PointerUp(Centre(page->_imageCraftButton->Owner()));
    Run(5);
    EXPECT_EQ(NetworkManager::Instance()->QueuedCount(), 1);

    server.Release();
    ASSERT_TRUE(AwaitWorking());
    // The player's data is already updated when the working popup appears, well before any result
    // is shown. Only the page lags behind, still at count 2.
    EXPECT_EQ(data->UserInfo->Gold, 98000);
    EXPECT_EQ(Tokens(), 960);
    EXPECT_EQ(Pairs(data->UserInfo->CraftList), (Records{{"CRAFT_2", 2}}));
    EXPECT_EQ(page->CraftCount(), 2) << "the page waits for the result popup's close";
    EXPECT_EQ(Result(), nullptr) << "the in clip plays first";
    // Twenty frames are about a third of a second, which is still inside the 0.5 s in clip.
    Run(20);
    EXPECT_EQ(Result(), nullptr);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(Result()->_textCount->GetText(), "x 2");
    EXPECT_EQ(Result()->_textComplete->GetText(), "붉은 보석 제작에 성공했습니다!");
    EXPECT_EQ(Result()->CraftId(), "CRAFT_2");
    EXPECT_EQ(Result()->_itemSlot->Type(), Define::ITEM_TYPE::ITEM_TYPE_GEM);
    // The slot's own amount is hidden, since the popup gives the count in its separate "x 2" text.
    EXPECT_FALSE(Result()->_itemSlot->_count->Owner()->ActiveSelf());
    // The result popup opens while the working one is still there, so the two overlap for a while
    // and the working popup's end is waited for separately.
    ASSERT_TRUE(Pump([this] { return Working() == nullptr; })) << "the out clip ends in the close";
    EXPECT_NE(Result(), nullptr);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    Run(120);
    // Both spellings are accepted so that the check does not hang on digit grouping.
    EXPECT_THAT(Hud()->GoldText()->GetText(), ::testing::AnyOf("98000", "98,000"));

    ASSERT_NO_FATAL_FAILURE(Tap(Result()->Owner()->Find("Frame/Close")));
    Run(30);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(page->SelectCraftId(), "CRAFT_2");
    EXPECT_EQ(page->CraftCount(), 1);
    // Three crafts are allowed and the new record says two, so one is left.
    EXPECT_EQ(page->_textCraftRemainCount->GetText(), "남은 횟수 : 1");
    EXPECT_EQ(page->_craftItemScroll->ItemCount(), 3);
    // The redraw keeps the chosen recipe id on the page but rebuilds the rows without a selection
    // mark, so no row is marked even though CRAFT_2 is still the page's recipe.
    for (CraftItemSlot* row : Rows<CraftItemSlot>(page->_craftItemScroll)) {
        EXPECT_FALSE(Shown(row->_goSelect)) << row->Data().CraftId;
    }
    std::vector<CraftMaterialSlot*> materials = Rows<CraftMaterialSlot>(page->_materialScroll);
    ASSERT_EQ(materials.size(), 2u);
    // The needed amounts are back to those of one craft, 20 tokens and 1,000 gold, because the
    // count was reset to 1; the owned amounts come from the reply.
    EXPECT_EQ(materials[0]->_textCountOn->GetText(), "960/20");
    EXPECT_EQ(materials[1]->_textCountOn->GetText(), "98000/1000");
}

// Before is the player's record list when the page opens, and After is the full list expected once
// the reply has been handled, order included.
struct RecordCase {
    const char* Name;
    std::vector<Qorvel::UserCraft> Before;
    std::vector<Qorvel::UserCraft> After;
};

// The parameter comes through WithParamInterface because CraftMakeTest already is a test fixture;
// TestWithParam would bring in a second Test base.
class CraftRecordTest : public CraftMakeTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(CraftRecordTest, TheReplysRecordReplacesTheFirstOfItsIdOrIsAppended) {
    // Set before the page opens, since the plus button stops at the allowance. Both lists leave
    // CRAFT_2 at least two crafts, so count 2 can be reached.
    data->UserInfo->CraftList = GetParam().Before;
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    AnswerMakeCraft(Craft2Reply(TwoGems()));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    ASSERT_TRUE(AwaitWorking());
    EXPECT_EQ(Pairs(data->UserInfo->CraftList), Pairs(GetParam().After));
    // The check on the records is done by now; the test runs on so that the popup sequence and the
    // request finish inside it.
    ASSERT_TRUE(AwaitResult());
    EXPECT_TRUE(Settle());
}

// In the second case only the first CRAFT_2 record goes from 0 to 2. The later one keeps its 1,
// which shows that the search stops at the first match.
INSTANTIATE_TEST_SUITE_P(
    Records, CraftRecordTest,
    ::testing::Values(RecordCase{"AppendedWithoutOne", {{"CRAFT_1", 4}}, {{"CRAFT_1", 4}, {"CRAFT_2", 2}}},
                      RecordCase{"ReplacesTheFirstOfTwo",
                                 {{"CRAFT_1", 4}, {"CRAFT_2", 0}, {"CRAFT_2", 1}},
                                 {{"CRAFT_1", 4}, {"CRAFT_2", 2}, {"CRAFT_2", 1}}}),
    CaseName<RecordCase>);

// Name becomes part of the test's name, while Code is the result code that the server sends back.
struct RefusalCase {
    const char* Name;
    const char* Code;
};

class CraftRefusalTest : public CraftMakeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CraftRefusalTest, ARefusalChangesNothingAndLowersTheLock) {
    // A record of 0 is put in so that an applied reply would show: it would turn into 2.
    data->UserInfo->CraftList = {{"CRAFT_2", 0}};
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    // The refusal carries the complete body of a successful craft, with less gold, fewer tokens
    // and two gems. Any part applied despite the code would break the checks below.
    AnswerMakeCraft(Craft2Reply(TwoGems()), GetParam().Code);
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    EXPECT_TRUE(Settle());
    // Another second of frames gives a popup that should not come the time to appear.
    Run(60);
    EXPECT_EQ(server.Count("craft/make-craft"), 1);
    EXPECT_EQ(data->UserInfo->Gold, 100000);
    EXPECT_EQ(Tokens(), 1000);
    EXPECT_EQ(Pairs(data->UserInfo->CraftList), (Records{{"CRAFT_2", 0}}));
    EXPECT_EQ(Working(), nullptr);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    // Count and verdict stay as they were, so the player can press Craft again without choosing
    // anew.
    EXPECT_EQ(page->CraftCount(), 2);
    EXPECT_TRUE(page->IsCraft());
}

INSTANTIATE_TEST_SUITE_P(Codes, CraftRefusalTest,
                         ::testing::Values(RefusalCase{"NotTimeCraft", "NotTimeCraft"},
                                           RefusalCase{"CraftCountMax", "CraftCountMax"},
                                           RefusalCase{"InvalidCraftCount", "InvalidCraftCount"}),
                         CaseName<RefusalCase>);

TEST_F(CraftMakeTest, MoreThanOneMadeStackIsLoggedAndTheFirstShown) {
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    // The gold stack of 50 comes second, so "x 2" and the gem type prove that the first entry is
    // the one drawn.
    AnswerMakeCraft(Craft2Reply(ordered_json::array({Stack("마법보석", "GEM_1", 2), Stack("골드", "0", 50)})));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(log.CountErrors("아이템이 1개 이상 만들어짐"), 1);
    EXPECT_EQ(Result()->_textCount->GetText(), "x 2");
    EXPECT_EQ(Result()->_itemSlot->Type(), Define::ITEM_TYPE::ITEM_TYPE_GEM);
    EXPECT_TRUE(Settle());
}

TEST_F(CraftMakeTest, AnUnknownRecipeAndAnEmptyListDrawAnEmptyResultAndStillRedrawOnClose) {
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    // The reply names a recipe that is not in the table and lists no items and no rewards,
    // although the page asked for CRAFT_2.
    AnswerMakeCraft(MakeCraftReply("CRAFT_NONE", 1, 98000, ordered_json::array(), ordered_json::array()));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    ASSERT_TRUE(AwaitResult());
    EXPECT_TRUE(log.HasError("CRAFT_NONE"));
    EXPECT_EQ(log.CountErrors("CRAFT_NONE"), 2) << "the missing recipe and the empty list";
    EXPECT_EQ(Result()->_textCount->GetText(), "x 0");
    EXPECT_EQ(Result()->_itemSlot->Type(), Define::ITEM_TYPE::ITEM_TYPE_NONE);
    EXPECT_FALSE(Result()->_itemSlot->_count->Owner()->ActiveSelf());
    EXPECT_TRUE(Settle());

    ASSERT_NO_FATAL_FAILURE(Tap(Result()->Owner()->Find("Frame/Close")));
    Run(30);
    EXPECT_TRUE(log.HasWarning("데이터 없음: CRAFT_NONE"));
    EXPECT_EQ(Result(), nullptr);
    // The page takes over the id from the reply, not the CRAFT_2 it had chosen before. With no
    // recipe behind that id, the verdict is false, yet the group's three recipes are still listed.
    EXPECT_EQ(page->SelectCraftId(), "CRAFT_NONE");
    EXPECT_EQ(page->CraftCount(), 1);
    EXPECT_FALSE(page->IsCraft());
    EXPECT_EQ(page->_craftItemScroll->ItemCount(), 3);
}

TEST_F(CraftMakeTest, BackIsRefusedOnTheWorkingPopupAndClosesTheResultPopupWithTheRedraw) {
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    AnswerMakeCraft(Craft2Reply(TwoGems()));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    ASSERT_TRUE(AwaitWorking());
    EXPECT_FALSE(ui->Back());
    Run(1);
    EXPECT_NE(Working(), nullptr);
    ASSERT_TRUE(AwaitResult()) << "the sequence goes on after a refused back";
    // Back is refused on the working popup, which is still playing its out clip when the result
    // popup comes, so the test waits for it to go before trying again.
    ASSERT_TRUE(Pump([this] { return Working() == nullptr; }));
    EXPECT_TRUE(Settle());
    // Still 2 here, so the 1 read after the second back must come from the redraw on close.
    ASSERT_EQ(page->CraftCount(), 2);

    EXPECT_TRUE(ui->Back());
    Run(30);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(page->SelectCraftId(), "CRAFT_2");
    EXPECT_EQ(page->CraftCount(), 1);
    EXPECT_EQ(page->_textCraftRemainCount->GetText(), "남은 횟수 : 1");
    EXPECT_EQ(page->IsCraft(), CraftRoot::GetEnableCraft("CRAFT_2", 1));
    EXPECT_EQ(page->_craftItemScroll->ItemCount(), 3);
}

// The working popup without its clips: each wait ends at once (logged), and the result popup still comes.
class CraftMissingClipTest : public CraftMakeTest {
protected:
    // The popup is registered under its usual name, so the crafting flow takes this version
    // without knowing. The tree is the real view file with an empty clip list; its Animation
    // component stays, so the flow still asks for its clips and finds none.
    void PreloadWorkingPopup() override {
        std::ifstream file(std::string(QORVEL_SOURCE_DIR) + "/assets/views/Craft_Result_Working_Popup.json");
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text.str());
        tree["components"]["Animation"]["clips"] = nlohmann::ordered_json::array();
        auto parsed =
            engine::ViewTemplate::Parse(tree.dump(), "Craft_Result_Working_Popup", "a working popup without clips");
        // Checked before Value() is taken, with the parser's own message shown on failure.
        ASSERT_TRUE(parsed) << parsed.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool("Craft_Result_Working_Popup", parsed.Value(), 1);
        groups.push_back("Craft_Result_Working_Popup");
    }
};

TEST_F(CraftMissingClipTest, AMissingClipStillReachesTheResultPopup) {
    CraftRoot* page = OpenAtCraft2Count2();
    ASSERT_NE(page, nullptr);
    AnswerMakeCraft(Craft2Reply(TwoGems()));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(Result()->_textCount->GetText(), "x 2");
    ASSERT_TRUE(Pump([this] { return Working() == nullptr; }));
    // Each clip is asked for exactly once, so a missing one gives one error for the in step and
    // one for the out step, with no retries.
    EXPECT_EQ(log.CountErrors("Craft_Result_Working_Popup_in"), 1);
    EXPECT_EQ(log.CountErrors("Craft_Result_Working_Popup_out"), 1);
    EXPECT_TRUE(Settle());
}

} // namespace
