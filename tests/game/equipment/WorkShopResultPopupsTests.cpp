// The workshop's working and result popups: skipping equals waiting, the back action cannot cut the sequence short,
// a missing clip still reaches the result, the card pages draw the granted cards, and the stat row's three texts.

#include "game/equipment/WorkShopTabsTestWorld.h"

#include "game/cards/SkillCardInfo.h"
#include "state/rules/CardRules.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"

#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace workshoptest;

// Runs transcendences through the workshop page against the fake server and follows the popup
// chain they start: the working popup plays its clip, then the result popup opens and, after OK,
// shows the granted cards. TranscendOnce brings a test to the open working popup, and the two
// parameterised fixtures add the way the clip ends or the cards expected. The page takes over the
// new piece when the result popup comes, so the tests read both the popup and the page's
// selection. Two tests need no server: one pushes the working popup itself, the other builds a
// bare stat row.
class WorkShopResultPopupsTest : public WorkShopTabsTest {
protected:
    // A transcendence of piece 1 (EQ_W_5, at `fromStep`) with piece 2 as material, answered with the next step; the
    // working popup is open.
    WorkShopRoot* TranscendOnce(int fromStep = 1) {
        // The target carries the step under test; piece 2 is a second copy of the same id, since
        // the transcendence tab dims other kinds as material.
        OwnAtStep(1, "EQ_W_5", fromStep);
        Own(2, "EQ_W_5");
        WorkShopRoot* page = OpenOn(Left::Transcendence, 1);
        if (!page) {
            return nullptr;
        }
        TapIcon(page, 2);
        // The answer is set up before the button is tapped, so it is ready when the confirmed
        // price box sends the request. With fromStep 1 the piece comes back at step 2.
        server.Answer("equipment/transcendence",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentTranscendence",
                                               {{"ResultEquipment", PieceJson(1, "EQ_W_5", fromStep + 1)},
                                                {"ItemResult", ordered_json::object()}}));
        Tap(page->_transcendence->_btn->Owner());
        ConfirmPriceBox("대장간_초월");
        // A failed Settle is reported here without ending the helper, so the page is still
        // returned and the test asserts the popup it needs.
        EXPECT_TRUE(Settle());
        return page;
    }
};

enum class Ending { Skip, Wait };

struct EndingCase {
    const char* name;
    Ending ending;
};

class WorkShopResultEndingTest : public WorkShopResultPopupsTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(WorkShopResultEndingTest, GivesOneResultPopupOnTheResultingPiece) {
    WorkShopRoot* page = TranscendOnce();
    ASSERT_NE(page, nullptr);
    WorkShopDogResultPopup* working = ui->FindOverlay<WorkShopDogResultPopup>();
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(CountResultPopups(), 0) << "the result waits for the clip";
    if (GetParam().ending == Ending::Skip) {
        // Skipping right after opening must lead to the same state as the full clip, so the checks
        // after the branch are shared by both endings.
        working->OnClickSkip();
        Run(1);
    } else {
        // The first 60 steps must fall short of the clip's 1.5 s and the next 40 carry on past the
        // check. If the step length of Run changes, these counts have to change with it.
        Run(60);
        EXPECT_EQ(CountResultPopups(), 0) << "the clip lasts 1.5 s";
        Run(40);
    }
    Run(60);
    EXPECT_EQ(ui->FindOverlay<WorkShopDogResultPopup>(), nullptr) << "the working popup closes";
    // Counting catches a second result popup, which finding one overlay would not show.
    EXPECT_EQ(CountResultPopups(), 1);
    WorkShopResultPopup* result = ui->FindOverlay<WorkShopResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result->_success));
    EXPECT_EQ(TextOf(result->_title), StringHelper::GetString("대장간_초월성공"));
    ASSERT_TRUE(result->_slot->ShownEquipment());
    // The piece started at step 1 and the fake answer holds step 2, so a 2 here comes from the
    // answer and not from the piece sent.
    EXPECT_EQ(result->_slot->ShownEquipment()->TranscendenceValue, 2);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->TranscendenceValue, 2);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    EXPECT_EQ(TextOf(page->_transcendence->_percent), "60%") << "the tab shows the next step";
}

INSTANTIATE_TEST_SUITE_P(Endings, WorkShopResultEndingTest,
                         ::testing::Values(EndingCase{"Skip", Ending::Skip}, EndingCase{"Wait", Ending::Wait}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// No skip is pressed here. After the refused back the clip runs out by itself during the 120
// steps, and the page must then hold step 2 with its material list emptied.
TEST_F(WorkShopResultPopupsTest, BackDuringTheWorkingPopupChangesNothing) {
    WorkShopRoot* page = TranscendOnce();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ui->FindOverlay<WorkShopDogResultPopup>(), nullptr);
    ui->Back();
    Run(10);
    EXPECT_NE(ui->FindOverlay<WorkShopDogResultPopup>(), nullptr) << "the working popup refuses back";
    EXPECT_NE(ui->Find<WorkShopRoot>(), nullptr);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->TranscendenceValue, 1) << "the page waits for the result popup";
    Run(120);
    EXPECT_EQ(CountResultPopups(), 1);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->TranscendenceValue, 2);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
}

TEST_F(WorkShopResultPopupsTest, AMissingClipStillReachesTheResult) {
    WorkShopDogResultPopup* working = ui->PushOverlay<WorkShopDogResultPopup>();
    ASSERT_NE(working, nullptr);
    ASSERT_NE(working->_ani, nullptr);
    // The clip has to go before Setup is called, because Setup starts the sequence that looks for
    // it.
    working->_ani->RemoveClip(WorkShopDogResultPopup::RegenerateClip);
    const Qorvel::UserEquipment before = util::SetUserEquipmentInfo(1, "EQ_W_2", 0, 0, 1);
    const Qorvel::UserEquipment after = util::SetUserEquipmentInfo(1, "EQ_W_2", 0, 0, 2);
    // Setup takes the resulting piece before the old one. The two differ in the last value alone,
    // 1 against 2, so the attack gain in the result text is 0.
    working->Setup(Left::SocketIncrease, true, after, before);
    Run(30);
    EXPECT_TRUE(log.HasError(std::string("애니메이션 없음! : ") + WorkShopDogResultPopup::RegenerateClip));
    EXPECT_EQ(CountResultPopups(), 1);
    WorkShopResultPopup* result = ui->FindOverlay<WorkShopResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextOf(result->_upgradeInfoText), StringHelper::GetStringFormat("스탯표기_공격력_증가", 0))
        << "a socket increase changes no stat";
    EXPECT_EQ(ui->FindOverlay<WorkShopDogResultPopup>(), nullptr);
}

// EQ_W_5 grants EQ_W5_CARD_T1 (cost 2) at step 1 and EQ_W5_CARD_T2 (cost 1) at step 2.
struct CardPageCase {
    const char* name;
    int fromStep;
    std::vector<std::pair<SkillCardInfo * WorkShopResultPopup::*, std::string>> cards; // view, the card it shows
};

// Pairs a starting step with the views its card page fills; the views are pointers to members, so
// one test body serves pages with one card and with two.
class WorkShopResultCardTest : public WorkShopResultPopupsTest, public ::testing::WithParamInterface<CardPageCase> {};

TEST_P(WorkShopResultCardTest, TheCardPageDrawsEachGrantedCardFromItsRow) {
    const CardPageCase& c = GetParam();
    ASSERT_NE(TranscendOnce(c.fromStep), nullptr);
    WorkShopResultPopup* result = SkipToResult();
    ASSERT_NE(result, nullptr);
    // The result popup opens on its success page; OK moves it on to the card page, whose views are
    // inactive until then.
    result->OnClickOk();
    Run(2);
    for (const auto& [member, cardId] : c.cards) {
        SCOPED_TRACE(cardId);
        SkillCardInfo* view = result->*member;
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->Owner()->ActiveInHierarchy()) << "the card is shown on its page";
        // The expected cost is read from the skill table, so a balance change to the card does not
        // break the test.
        const Qorvel::SkillData* row = util::GetSkill(cardId);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(view->_Skillcard.Id, cardId);
        EXPECT_EQ(TextOf(view->NameText()), StringHelper::GetString("스킬이름_" + cardId));
        EXPECT_EQ(TextOf(view->CostText()), std::to_string(row->Cost));
        EXPECT_EQ(TextOf(view->TypeText()), StringHelper::GetString("카드타입_공격"));
        ASSERT_NE(view->EquipmentImg, nullptr);
        EXPECT_TRUE(view->EquipmentImg->Owner()->ActiveInHierarchy()) << "an equipment card shows its piece";
        EXPECT_EQ(view->EquipmentImg->GetSprite().Name, "Equip_W_5");
    }
}

// From step 0 to 1 the piece gains its first card, so the single view shows T1. From step 1 to 2 a
// card is replaced, so the before view shows T1 and the after view T2.
INSTANTIATE_TEST_SUITE_P(
    Pages, WorkShopResultCardTest,
    ::testing::Values(CardPageCase{"FirstCard", 0, {{&WorkShopResultPopup::_card, "EQ_W5_CARD_T1"}}},
                      CardPageCase{"CardChange",
                                   1,
                                   {{&WorkShopResultPopup::_before, "EQ_W5_CARD_T1"},
                                    {&WorkShopResultPopup::_after, "EQ_W5_CARD_T2"}}}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(WorkShopResultPopupsTest, TheStatRowSetsItsThreeTextsInOrder) {
    engine::SceneObject* node = engine::SceneObject::Create("Stat");
    auto* stat = node->AddComponent<WorkShopStat>();
    // No template is loaded here, so the row gets one text node for each field and the fields are
    // wired by hand before Setup writes to them.
    for (const char* name : {"Desc", "Before", "After"}) {
        engine::SceneObject::Create(name, node)->AddComponent<engine::Text>();
    }
    stat->_desc = node->Find("Desc")->GetComponent<engine::Text>();
    stat->_before = node->Find("Before")->GetComponent<engine::Text>();
    stat->_after = node->Find("After")->GetComponent<engine::Text>();
    // Three different values make a swapped pair of texts fail.
    stat->Setup("공격력", "10", "12");
    EXPECT_EQ(TextOf(stat->_desc), "공격력");
    EXPECT_EQ(TextOf(stat->_before), "10");
    EXPECT_EQ(TextOf(stat->_after), "12");
    engine::Object::Destroy(node);
}

} // namespace
