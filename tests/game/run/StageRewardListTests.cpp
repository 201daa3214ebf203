// The stage reward list driven as the battle leaves it: rows from the clear message, takes and skips through the
// real request queue against the fake server, the reply handlers, the card choice and its skip rules, the
// removal, the medical kit and next.

#include "StageRewardScenario.h"

#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "game/cards/CardSlot.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/SkillCardInfo.h"
#include "game/run/ChapterEquipmentCardSelectPopup.h"
#include "game/run/RewardCardPopup.h"
#include "game/run/RewardItemSlot.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/RemoveCardPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/stations/StationResults.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using Qorvel::RewardTypes;
using runtest::StageRewardTest;
namespace Paths = Qorvel::Paths;

// The offer of the won battle: the map lists the kinds out of their fixed order.
ordered_json WonBattleOffer(const runtest::RunScenario& scenario) {
    // The keys are RewardTypes values written as text: 5 is the medical kit, 3 the card and 0 the
    // badge. The offer runs 5, 3, 0, while the rows come out as badge, card, kit.
    return ordered_json{{"5", {2}},
                        {"3", {scenario.DeckCards[0], scenario.DeckCards[1], scenario.DeckCards[2]}},
                        {"0", {10}}};
}

// Adds the helpers shared by the suites below. The base SetUp has already registered the handlers,
// loaded the tables, bound the reward seams and held a run, so a test can change the run first and
// open the list afterwards.
class RewardListTest : public StageRewardTest {
protected:
    // OpenList runs three steps after Setup, so the rows are filled when this returns. Changes to
    // the run that must be seen while the rows fill belong before the call.
    RewardListPopup* OpenWonBattle() { return OpenList(ClearMessage(WonBattleOffer(scenario))); }

    // Gives an empty string when no box is open or the box has no text, so a missing box fails the
    // comparison in the test instead of dereferencing null.
    std::string BoxText() {
        MessageBoxConfirm* box = Ui().FindPopup<MessageBoxConfirm>();
        return box && box->textMessage ? box->textMessage->GetText() : std::string{};
    }
    // The fake server's answer for the path must be set before this call. The ASSERT leaves this
    // helper and not the calling test, which goes on with its own checks after a timeout.
    void SendAndWait(std::string_view path) {
        NetworkManager::Instance()->Request(path, {}, {}, true);
        ASSERT_TRUE(Pump([this] { return QueueIdle(); }));
    }
    // Writes straight into the held run. The skip cases call it before they open the list and the
    // card choice.
    void SetOption(Qorvel::ChapterOptionInfoType type, int value) { HeldRun()->ChapterOptionInfo[type] = value; }
};

// The order matters beyond looks: DoneFlags is read by row position, and later tests take position
// 1 of this offer as the card row.
TEST_F(RewardListTest, RowsFollowTheFixedOrderWhateverTheOrderOfTheOffer) {
    RewardListPopup* list = OpenWonBattle();
    ASSERT_NE(list, nullptr);
    const auto& rows = list->Rows();
    // An ASSERT, because the lines below index the rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rewardType, RewardTypes::Badge);
    EXPECT_EQ(rows[1].rewardType, RewardTypes::Card);
    EXPECT_EQ(rows[2].rewardType, RewardTypes::MedicalKit);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].index, i);
    }
    EXPECT_EQ(rows[1].parameters.size(), 3u);
    // The kit row compares equal to the plain number 2, although the offer carried the one-element
    // list {2}. The card row keeps its list of three.
    EXPECT_EQ(rows[2].parameters, 2);
    // The badge row is received and done at once; next waits for the others.
    ASSERT_NE(list->ItemOf(RewardTypes::Badge), nullptr);
    EXPECT_TRUE(list->ItemOf(RewardTypes::Badge)->IsReceivedFace());
    // The flags stand in row order: badge done, card and kit open. Next stays hidden while one of
    // them is false.
    EXPECT_EQ(list->DoneFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(list->ItemOf(RewardTypes::Card)->IsTakeFace());
    EXPECT_FALSE(list->NextShown());
    // A false answer refuses the back step, so the list cannot be left that way with rewards still
    // open.
    EXPECT_FALSE(list->OnPreBack());
}

struct OpenCase {
    std::string name;
    ordered_json offer;
    // Received flags by field name. A case that gives {} holds a null value here, which iterates
    // as empty, so the loop in the test leaves the run untouched.
    ordered_json flags;
    // Whether next must show without a single click on a row.
    bool nextAtOnce;
};

class RewardListOpenTest : public RewardListTest, public ::testing::WithParamInterface<OpenCase> {};

// The list is set up twice. The first pass comes from OpenList before the flags are in the run;
// the second pass, with the flags in place, is the one that is judged.
TEST_P(RewardListOpenTest, NextIsJudgedOnceTheRowsAreFilled) {
    const OpenCase& c = GetParam();
    RewardListPopup* list = OpenList(ClearMessage(c.offer));
    ASSERT_NE(list, nullptr);
    // The battle copies the received flags into the run before it opens the list.
    for (auto it = c.flags.begin(); it != c.flags.end(); ++it) {
        // Two flag names are understood here. Another key in a case would be passed over without
        // an error, so a new flag needs its own branch.
        if (it.key() == "ReceiveRewCard") {
            HeldRun()->ReceiveRewCard = it.value().get<bool>();
        } else if (it.key() == "ReceiveRewMedicalKit") {
            HeldRun()->ReceiveRewMedicalKit = it.value().get<bool>();
        }
    }
    // The message is built without the flags, so the result can depend on them solely through the
    // run. The three steps let the rows fill before next is read.
    list->Setup(ClearMessage(c.offer));
    Run(3);
    EXPECT_EQ(list->NextShown(), c.nextAtOnce);
}

// An empty offer and a lone advert (kind 6) both show next at once, so an advert row does not hold
// it back. With all three kinds, the badge is done by itself and the two flags settle card and
// kit. In OneLeft the badge is done but the kit's flag is false, so next waits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardListOpenTest,
    ::testing::Values(OpenCase{"NoRow", ordered_json::object(), {}, true},
                      OpenCase{"AdvertOnly", ordered_json{{"6", {1}}}, {}, true},
                      OpenCase{"ResumedWithEveryFlag", ordered_json{{"0", {10}}, {"3", {"C1_STRIKE"}}, {"5", {2}}},
                               ordered_json{{"ReceiveRewCard", true}, {"ReceiveRewMedicalKit", true}}, true},
                      OpenCase{"OneLeft", ordered_json{{"0", {10}}, {"5", {2}}},
                               ordered_json{{"ReceiveRewMedicalKit", false}}, false}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

// One long pass through a won battle. The steps build on each other: next appears after badge,
// card and kit are all done, and the deck count can be compared because the bar was filled before
// the card was taken.
TEST_F(RewardListTest, WonBattleFromBadgeToNext) {
    Hud_Battle* bar = PushBar();
    ASSERT_NE(bar, nullptr);
    // The bar is given its count by hand so that deckBefore holds a real number to compare with
    // while the card is still flying.
    bar->SetDeckCount(static_cast<int>(HeldRun()->UserDeckList.size()));
    const std::string deckBefore = bar->_DeckCountText->GetText();
    // These values feed the kit's text further down: 55 x 35 is 1925, and a hundredth of that is
    // 19.25, shown as 19. The current 30 is checked again after the cancel.
    HeldRun()->MaxHP = 55;
    HeldRun()->CurHP = 30;
    RewardListPopup* list = OpenWonBattle();
    ASSERT_NE(list, nullptr);

    // The battle's badge request: its reply stores the badges and marks the row.
    Answer(Paths::RewardBadge, Envelope("RewardBadge", {{"TotalIngameBadge", 140}}));
    // The answer has to be in place before the request goes out. When this returns the queue is
    // idle, so the reply handler's changes can be read directly.
    SendAndWait(Paths::RewardBadge);
    EXPECT_EQ(HeldRun()->IngameBadge, 140);
    EXPECT_TRUE(list->ItemOf(RewardTypes::Badge)->IsReceivedFace());

    // The card choice: a pick sends once and shows the row received before the reply.
    Answer(Paths::RewardSkillCard,
           Envelope("RewardSkillCard", {{"SkillUserInfo", {{"InstanceId", 99}, {"SkillId", scenario.DeckCards[1]}}}}));
    list->ItemOf(RewardTypes::Card)->OnClickButton();
    RewardCardPopup* choice = Ui().FindPopup<RewardCardPopup>();
    ASSERT_NE(choice, nullptr);
    // Two picks in a row, with no step between them. The second must be dropped: the checks below
    // find one request, and it carries the card at position 1, not 2.
    choice->CollectCard(1);
    choice->CollectCard(2);
    // Read before the queue is pumped, so the reply cannot have caused the face.
    EXPECT_TRUE(list->ItemOf(RewardTypes::Card)->IsReceivedFace());
    // Waits for both conditions, since an idle queue alone does not say that the result popup is
    // already open.
    ASSERT_TRUE(Pump([this] { return QueueIdle() && Ui().FindPopup<EnchantCardResult>() != nullptr; }));
    EXPECT_EQ(server.Count(Paths::RewardSkillCard), 1);
    const auto picks = server.Requests(Paths::RewardSkillCard);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].Json["selectSkillCardID"], scenario.DeckCards[1]);
    EXPECT_EQ(picks[0].Json["selectReplaceSkillCardIndex"], 0);
    EXPECT_EQ(Ui().FindPopup<RewardCardPopup>(), nullptr);

    // The result's OK raises the deck count only once the card has flown in (0.92 s).
    EnchantCardResult* result = Ui().FindPopup<EnchantCardResult>();
    Run(1);
    result->OnClickOk();
    // Steps are seconds divided by the step length. At 0.85 s the flight of 0.92 s is still under
    // way, so the old count must stand; the further 0.15 s brings the total to about 1.00 s, past
    // the landing.
    Run(static_cast<int>(0.85f / scenetest::kStep));
    EXPECT_EQ(bar->_DeckCountText->GetText(), deckBefore);
    EXPECT_NE(result->FlyingCard(), nullptr);
    Run(static_cast<int>(0.15f / scenetest::kStep));
    // Compared with the run's own deck size, which ties the bar to the stored deck and not to a
    // number written in the test.
    EXPECT_EQ(bar->_DeckCountText->GetText(), std::to_string(HeldRun()->UserDeckList.size()));
    // Position 1 is the card row, after the badge at 0 and before the kit at 2.
    EXPECT_EQ(list->DoneFlags()[1], true);

    // The medical kit: 55 x 35 / 100 = 19; cancel leaves the row opened, done, and the hit points as they were.
    list->ItemOf(RewardTypes::MedicalKit)->OnClickButton();
    EXPECT_NE(BoxText().find("19"), std::string::npos) << BoxText();
    Ui().FindPopup<MessageBoxConfirm>()->Click_Cancel();
    EXPECT_TRUE(list->ItemOf(RewardTypes::MedicalKit)->IsOpenedFace());
    EXPECT_EQ(HeldRun()->CurHP, 30);
    // A declined kit counts as done, and it was the last open row, so next appears without a kit
    // request having been sent.
    EXPECT_TRUE(list->NextShown());

    // Next twice: one request with the bar's clock; its reply reaches the chapter move.
    Answer(Paths::ClearStageIngame,
           Envelope("ClearStageComplete", {{"State", static_cast<int>(Define::UserState::IsChapter)}}));
    // A value set by hand, so the PlayTime found in the request can be traced to the bar's clock.
    bar->singleTime = 321;
    list->OnClickBack();
    list->OnClickBack();
    // The queue is drained before counting, so a second request from the double press would have
    // been seen.
    ASSERT_TRUE(Pump([this] { return QueueIdle(); }));
    EXPECT_EQ(server.Count(Paths::ClearStageIngame), 1);
    EXPECT_EQ(server.Requests(Paths::ClearStageIngame)[0].Json["PlayTime"], 321);
    EXPECT_EQ(State().UserInfo->State, Define::UserState::IsChapter);
    // The scene change needs further steps after the reply, hence a second wait once the user
    // state is already IsChapter.
    EXPECT_TRUE(Pump([] { return ActiveSceneName() == "Lobby"; }));
}

TEST_F(RewardListTest, ARefusedPickLetsThePlayerPickAgain) {
    RewardListPopup* list = OpenWonBattle();
    // The third argument sets the envelope's result, so the reply arrives but reports a failure.
    Answer(Paths::RewardSkillCard, Envelope("RewardSkillCard", {}, "Fail"));
    list->ItemOf(RewardTypes::Card)->OnClickButton();
    RewardCardPopup* choice = Ui().FindPopup<RewardCardPopup>();
    ASSERT_NE(choice, nullptr);
    choice->CollectCard(0);
    // The flag is up from the pick until the reply. It must fall again after a refusal, or the
    // second pick below would send nothing.
    EXPECT_TRUE(choice->PickInFlight());
    ASSERT_TRUE(Pump([this] { return QueueIdle(); }));
    EXPECT_FALSE(choice->PickInFlight());
    // Compared by pointer: the same choice has to stay open, not a fresh one in its place.
    EXPECT_EQ(Ui().FindPopup<RewardCardPopup>(), choice);
    choice->CollectCard(0);
    ASSERT_TRUE(Pump([this] { return QueueIdle(); }));
    // Both picks reach the server, unlike the double pick on one open request, which sends once.
    EXPECT_EQ(server.Count(Paths::RewardSkillCard), 2);
}

TEST_F(RewardListTest, OpeningTheCardChoiceAgainShowsThePricedFaceAndBackNeverClosesIt) {
    RewardListPopup* list = OpenWonBattle();
    // The first opening leaves the normal face up. The second, made while the choice is still
    // open, swaps to the priced face and must not stack another choice, as the count of 1 at the
    // end shows.
    list->OnClickCardReward();
    EXPECT_TRUE(list->_normalBtn->ActiveSelf());
    EXPECT_FALSE(list->_badgeBtn->ActiveSelf());
    list->OnClickCardReward();
    EXPECT_FALSE(list->_normalBtn->ActiveSelf());
    EXPECT_TRUE(list->_badgeBtn->ActiveSelf());
    RewardCardPopup* choice = Ui().FindPopup<RewardCardPopup>();
    ASSERT_NE(choice, nullptr);
    // False refuses the back step, so the popup found above is still the one on the stack.
    EXPECT_FALSE(choice->OnPreBack());
    EXPECT_EQ(Ui().FindAllPopup<RewardCardPopup>().size(), 1u);
}

// A keyword button of the card choice opens that card's keyword panel with the choice's cover; the cover closes it.
TEST_F(RewardListTest, ACardsKeywordButtonOpensItsPanelWithTheCoverAndTheCoverClosesIt) {
    // The choice is pushed directly, without a reward list, since the keyword panels need nothing
    // from the rows.
    RewardCardPopup* choice = Ui().PushPopup<RewardCardPopup>();
    ASSERT_NE(choice, nullptr);
    choice->SetUp({"C1_STRIKE", "C1_SPECIAL", "C1_GUARD"}, nullptr);
    Run(10);
    ASSERT_EQ(choice->_cardSlot.size(), 3u);
    CardSlot* plain = choice->_cardSlot[0];
    CardSlot* keyworded = choice->_cardSlot[1];
    // Guards the premise of the test: if the design row lost its keywords, the checks below would
    // fail for a reason that has nothing to do with the panel.
    ASSERT_TRUE(keyworded->_isUseSymbol) << "C1_SPECIAL has keywords";
    EXPECT_FALSE(plain->_goButtonSymbol->ActiveSelf());
    EXPECT_FALSE(keyworded->_goSymbol->ActiveSelf());
    EXPECT_FALSE(choice->_goCoverSymbol->ActiveSelf());
    // -1 stands for no open panel; otherwise the value is the position of the card whose panel is
    // open.
    EXPECT_EQ(choice->selectSymbolIndex, -1);

    // Presses the button itself and does not call the handler, so the wiring between slot and
    // choice is tested too.
    keyworded->_goButtonSymbol->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(choice->_goCoverSymbol->ActiveSelf());
    EXPECT_EQ(choice->selectSymbolIndex, 1);
    // ActiveInHierarchy also needs the parents to be active, so a panel switched on under a hidden
    // node would fail here.
    EXPECT_TRUE(keyworded->_goSymbol->ActiveInHierarchy());
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(keyworded->_goSymbol), 1) << "a panel the player can see";
    // Two booleans that must differ: exactly one of the left and right lists is shown.
    EXPECT_NE(keyworded->_skillCardSymbol_Left->Owner()->Parent()->ActiveSelf(),
              keyworded->_skillCardSymbol_Right->Owner()->Parent()->ActiveSelf())
        << "one list, on one side";
    EXPECT_FALSE(keyworded->_goSymbolCover->ActiveSelf()) << "the choice's cover, not the slot's";

    choice->_goCoverSymbol->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(choice->_goCoverSymbol->ActiveSelf());
    EXPECT_FALSE(keyworded->_goSymbol->ActiveSelf());
    EXPECT_EQ(choice->selectSymbolIndex, -1);

    // A card without keywords opens nothing; closing with nothing open only hides the cover.
    choice->OnClickSymbolInfo(0);
    EXPECT_FALSE(choice->_goCoverSymbol->ActiveSelf());
    EXPECT_EQ(choice->selectSymbolIndex, -1);
    // The cover is switched on by hand while selectSymbolIndex is -1, the state in which closing
    // has no panel to look up and must not index with -1.
    util::Show(choice->_goCoverSymbol, true);
    choice->OnClickSymbolInfoClose();
    EXPECT_FALSE(choice->_goCoverSymbol->ActiveSelf());
    EXPECT_FALSE(keyworded->_goSymbol->ActiveSelf());
}

// ---- skip rules ------------------------------------------------------------------------------------------------

struct SkipCase {
    std::string name;
    std::optional<int> allowed; // option 19; none: not carried
    // Becomes CardRewardSkipCount. At 0 the skip is refused however many badges there are:
    // NoSkipsLeft has 100 badges against a price of 30.
    int left;
    int price;
    int badges;
    // Whether the skip buttons are shown at all. When false, the test ends after this check and
    // the values of grey and closes play no part.
    bool area;
    bool grey;
    bool closes;
};

class CardSkipTest : public RewardListTest, public ::testing::WithParamInterface<SkipCase> {};

// The skip goes through with a skip left and more badges than the price, not merely as many: 30
// badges against 30 are refused, 31 pass. By the same rule a free skip needs one badge, as 0 is
// not above 0. A refused skip is grey but can still be pressed, and then gives a toast.
TEST_P(CardSkipTest, SkipFollowsCountsAndBadges) {
    const SkipCase& c = GetParam();
    // Without a value the option is not written, which lets a missing entry be told apart from one
    // that holds 0. Both hide the skip area.
    if (c.allowed) {
        SetOption(Qorvel::ChapterOptionInfoType::CardRewardSkip, *c.allowed);
    }
    SetOption(Qorvel::ChapterOptionInfoType::CardRewardSkipPrice, c.price);
    HeldRun()->CardRewardSkipCount = c.left;
    HeldRun()->IngameBadge = c.badges;
    RewardListPopup* list = OpenWonBattle();
    list->OnClickCardReward();
    list->OnClickCardReward(); // the second open shows the priced face; a skip sets it by the price
    RewardCardPopup* choice = Ui().FindPopup<RewardCardPopup>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->_goButtonArea->ActiveSelf(), c.area);
    if (!c.area) {
        return;
    }
    EXPECT_EQ(choice->SkipGrey(), c.grey);
    EXPECT_EQ(choice->_textDesc2->GetText(), std::to_string(c.price));
    // Back is the skip itself here: it closes the choice when allowed and leaves it open under a
    // toast when refused.
    choice->OnClickBack();
    Run(2);
    if (c.closes) {
        EXPECT_EQ(Ui().FindPopup<RewardCardPopup>(), nullptr);
        // The second opening had already switched to the priced face, so a free skip has to take
        // it back: price 30 keeps the priced button, price 0 hides it.
        EXPECT_EQ(list->_badgeBtn->ActiveSelf(), c.price > 0);
        EXPECT_TRUE(list->ItemOf(RewardTypes::Card)->IsOpenedFace());
        EXPECT_TRUE(list->DoneFlags()[1]);
        EXPECT_EQ(Ui().FindOverlay<MessageBoxToast>(), nullptr);
    } else {
        EXPECT_EQ(Ui().FindPopup<RewardCardPopup>(), choice);
        MessageBoxToast* toast = Ui().FindOverlay<MessageBoxToast>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->textMessage->GetText(), StringHelper::GetString("토스트_카드스킵뱃지부족"));
        // Fails if the lookup merely handed back the key, which the comparison above could not
        // notice.
        EXPECT_NE(toast->textMessage->GetText(), "토스트_카드스킵뱃지부족");
    }
    // Holds on both paths: a skip is settled locally and sends no card request.
    EXPECT_EQ(server.Count(Paths::RewardSkillCard), 0);
}

// The cases sit in pairs around a limit: 30 and 31 badges for the price of 30, then 0 and 1 for
// the free skip. The last two hide the area, once without the option and once with it at 0.
INSTANTIATE_TEST_SUITE_P(Cases, CardSkipTest,
                         ::testing::Values(SkipCase{"PriceEqualsBadges", 2, 1, 30, 30, true, true, false},
                                           SkipCase{"OneBadgeAbovePrice", 2, 1, 30, 31, true, false, true},
                                           SkipCase{"NoSkipsLeft", 2, 0, 30, 100, true, true, false},
                                           SkipCase{"FreeSkipNeedsOneBadge", 2, 1, 0, 0, true, true, false},
                                           SkipCase{"FreeSkipWithOneBadge", 2, 1, 0, 1, true, false, true},
                                           SkipCase{"NoOption", std::nullopt, 1, 0, 50, false, false, false},
                                           SkipCase{"OptionZero", 0, 1, 0, 50, false, false, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- removal, kit, snack and equipment card --------------------------------------------------------------------

TEST_F(RewardListTest, RemovalListsOnlyRemovableCardsSendsOnceAndRemovesThatInstance) {
    // The deck: the scenario's cards, an equipment card and a card that cannot be removed.
    testsupport::TempTableFolder folder;
    // Starts from the real design table, so the scenario's cards keep their rows and the test adds
    // a single one of its own.
    std::ifstream design(std::string(QORVEL_SOURCE_DIR) + "/design/ExcelJson/Skill.json");
    ordered_json skills = ordered_json::parse(design);
    // The option line in the skill's expression text is what makes the card unremovable; the row
    // has no separate field for it.
    skills.push_back({{"Id", "R_FIXED"}, {"CharacterId", 0}, {"Grade", 1000}, {"skillType", "공격"},
                      {"SkillExprGrade_1", "효과: 일반공격(6)\n옵션: 제거불가"}});
    // Written before the fixture below loads from the folder. The folder is declared first, so it
    // outlives that fixture when the test ends.
    folder.Write("Skill.json", skills.dump());
    testsupport::TableFixture skillTable(folder.Path());
    ASSERT_NE(skillTable.Load<TableSkill>(), nullptr);
    // A reference to the run's own list, so the size checks after the reply see the removal. The
    // id to remove is copied as a number because its entry will be gone by then.
    auto& deck = HeldRun()->UserDeckList;
    Qorvel::Skill_UserInfo equipment;
    equipment.InstanceId = 50;
    equipment.SkillId = "EQ_W5_CARD";
    Qorvel::Skill_UserInfo fixed;
    fixed.InstanceId = 51;
    fixed.SkillId = "R_FIXED";
    deck.push_back(equipment);
    deck.push_back(fixed);
    const std::size_t deckSize = deck.size();
    const int removedId = deck[1].InstanceId;

    RewardListPopup* list = OpenList(ClearMessage({{"4", {0}}}));
    list->ItemOf(RewardTypes::RemoveCard)->OnClickButton();
    EventCardListPopup* cards = Ui().FindPopup<EventCardListPopup>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->PopupType(), EventCardPopupType::RemoveCard);
    // Two fewer than the deck: the equipment card and the fixed card, added just above, are left
    // out.
    EXPECT_EQ(cards->Cards().size(), deckSize - 2);
    for (const Qorvel::Skill_UserInfo& card : cards->Cards()) {
        EXPECT_NE(card.InstanceId, 50);
        EXPECT_NE(card.InstanceId, 51);
    }
    EXPECT_TRUE(list->ItemOf(RewardTypes::RemoveCard)->IsOpenedFace());
    // Opening the removal already gives the opened face, but the row is not done until the player
    // has removed a card or closed the list.
    EXPECT_FALSE(list->NextShown());

    // Built while the card is still in the deck, since it reads the SkillId from deck[1].
    Answer(Paths::RewardRemoveCard, Envelope("RewardRemoveCard", {{"deleteCard", {{"InstanceId", removedId},
                                                                                  {"SkillId", *deck[1].SkillId}}}}));
    Run(2);
    // A tap on the second card asks first; remove pressed twice sends one request.
    const std::vector<CardSlot*> slots = cards->Owner()->GetComponentsInChildren<CardSlot>(false);
    ASSERT_GE(cards->Cards().size(), 2u);
    RemoveCardPopup* confirm = nullptr;
    // Looks for the slot by its index and not by its place among the children. Slots without card
    // info or a select callback are passed over, as calling them would go through null.
    for (CardSlot* slot : slots) {
        if (slot->_index == 1 && slot->skillCardInfo && slot->skillCardInfo->_cbSelect) {
            slot->skillCardInfo->_cbSelect(1);
            confirm = Ui().FindPopup<RemoveCardPopup>();
            break;
        }
    }
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Card().InstanceId, removedId);
    confirm->OnClickRemove();
    confirm->OnClickRemove();
    ASSERT_TRUE(Pump([this] { return QueueIdle() && Ui().FindPopup<CardSnackRemovePopup>() != nullptr; }));
    EXPECT_EQ(server.Count(Paths::RewardRemoveCard), 1);
    // The request names the card by InstanceId, which identifies this entry of the deck, whereas a
    // SkillId could fit several.
    EXPECT_EQ(server.Requests(Paths::RewardRemoveCard)[0].Json["selectSkillCardInstanceID"], removedId);
    EXPECT_EQ(deck.size(), deckSize - 1);
    EXPECT_TRUE(std::none_of(deck.begin(), deck.end(),
                             [removedId](const Qorvel::Skill_UserInfo& c) { return c.InstanceId == removedId; }));
    EXPECT_EQ(Ui().FindPopup<EventCardListPopup>(), nullptr);
    EXPECT_EQ(Ui().FindPopup<RemoveCardPopup>(), nullptr);
    // The list's closing after the removal marked nothing; the removal's close marks and lets the sequencer go on.
    EXPECT_TRUE(list->ItemOf(RewardTypes::RemoveCard)->IsOpenedFace());
    CardSnackRemovePopup* removal = Ui().FindPopup<CardSnackRemovePopup>();
    // The close control appears some steps after the popup, so the test waits for it before
    // pressing.
    ASSERT_TRUE(Pump([removal] { return removal->CloseShown(); }));
    // Lowered by hand, so that finding it true afterwards proves the close raised it.
    NetworkManager::Instance()->isNext = false;
    removal->OnClickClose();
    ASSERT_TRUE(Pump([this] { return Ui().FindPopup<CardSnackRemovePopup>() == nullptr; }));
    EXPECT_TRUE(list->ItemOf(RewardTypes::RemoveCard)->IsReceivedFace());
    EXPECT_TRUE(NetworkManager::Instance()->isNext);
    EXPECT_TRUE(list->NextShown());
}

// The badge in the offer is done at once, so next depends on the removal row alone. Closing
// without a pick must finish that row and send no request.
TEST_F(RewardListTest, ClosingTheRemovalListWithoutAPickMarksTheRowSkipped) {
    RewardListPopup* list = OpenList(ClearMessage({{"4", {0}}, {"0", {10}}}));
    list->ItemOf(RewardTypes::RemoveCard)->OnClickButton();
    EventCardListPopup* cards = Ui().FindPopup<EventCardListPopup>();
    ASSERT_NE(cards, nullptr);
    cards->OnClickBack();
    Run(2);
    EXPECT_TRUE(list->ItemOf(RewardTypes::RemoveCard)->IsOpenedFace());
    EXPECT_TRUE(list->NextShown());
    EXPECT_EQ(server.Count(Paths::RewardRemoveCard), 0);
}

TEST_F(RewardListTest, KitOkSendsTheRequestAndTheReplyHealsToTheTotal) {
    // Set before the bar is pushed. With kit 1 the heal is 16, so the server's total of 26 is the
    // 10 set here plus 16.
    HeldRun()->MaxHP = 80;
    HeldRun()->CurHP = 10;
    Hud_Battle* bar = PushBar();
    RewardListPopup* list = OpenList(ClearMessage({{"5", {1}}}));
    list->ItemOf(RewardTypes::MedicalKit)->OnClickButton();
    EXPECT_NE(BoxText().find("16"), std::string::npos) << BoxText(); // 80 x 20 / 100
    Answer(Paths::RewardMedicalKit, Envelope("RewardMedicalKit", {{"TotalHp", 26}}));
    Ui().FindPopup<MessageBoxConfirm>()->Click_OK();
    ASSERT_TRUE(Pump([this] { return QueueIdle(); }));
    EXPECT_EQ(HeldRun()->CurHP, 26);
    EXPECT_EQ(bar->TextHp()->GetText(), "26/80");
    EXPECT_TRUE(list->ItemOf(RewardTypes::MedicalKit)->IsReceivedFace());
    EXPECT_TRUE(list->NextShown());
}

// No kit row has the id 77, so no healing can be worked out. The click logs a warning, opens no
// box and still finishes the row; otherwise next would stay hidden.
TEST_F(RewardListTest, AKitWithoutItsRowCountsAsSkipped) {
    RewardListPopup* list = OpenList(ClearMessage({{"5", {77}}}));
    list->ItemOf(RewardTypes::MedicalKit)->OnClickButton();
    EXPECT_TRUE(log.HasWarning("Wrong Data!!"));
    EXPECT_EQ(Ui().FindPopup<MessageBoxConfirm>(), nullptr);
    EXPECT_TRUE(list->ItemOf(RewardTypes::MedicalKit)->IsOpenedFace());
    EXPECT_TRUE(list->NextShown());
}

TEST_F(RewardListTest, SnackReplyShowsItsResultWhoseCloseMarksTheRow) {
    RewardListPopup* list = OpenList(ClearMessage({{"1", {scenario.SnackId}}}));
    const std::size_t snacks = HeldRun()->UserInstanceBuffList.size();
    Answer(Paths::RewardInstanceBuff,
           Envelope("RewardInstanceBuff", {{"UserInstanceBuffInfo", {{"index", 9}, {"InstanceBuffId", scenario.SnackId}}}}));
    // The click sends the request straight away, without a popup in between, so the answer had to
    // be set first. Unlike a card pick, the row keeps its take face until the result is closed.
    list->ItemOf(RewardTypes::InstanceBuff)->OnClickButton();
    EXPECT_TRUE(list->ItemOf(RewardTypes::InstanceBuff)->IsTakeFace());
    ASSERT_TRUE(Pump([this] { return QueueIdle(); }));
    EXPECT_EQ(HeldRun()->UserInstanceBuffList.size(), snacks + 1);
    SnackResultPopup* result = Ui().FindPopup<SnackResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->BuffInfo().Id, scenario.SnackId);
    // Pressed twice before the popup has had a step to close; the second press must do no harm.
    result->OnClickOk();
    result->OnClickOk();
    Run(2);
    EXPECT_TRUE(list->ItemOf(RewardTypes::InstanceBuff)->IsReceivedFace());
    EXPECT_TRUE(list->NextShown());
}

TEST_F(RewardListTest, AnUnknownSnackSaysSoAndItsOkMarksTheRow) {
    RewardListPopup* list = OpenList(ClearMessage({{"1", {scenario.SnackId}}}));
    // Hands the reply straight to its handler, with no request behind it. The id has no table row,
    // so a message box takes the place of the snack result, and its OK marks the row received.
    Deliver("RewardInstanceBuff", {{"UserInstanceBuffInfo", {{"index", 9}, {"InstanceBuffId", "NO_SUCH"}}}});
    EXPECT_EQ(BoxText(), "버프 당첨 안됨");
    Ui().FindPopup<MessageBoxConfirm>()->Click_OK();
    EXPECT_TRUE(list->ItemOf(RewardTypes::InstanceBuff)->IsReceivedFace());
}

TEST_F(RewardListTest, EquipmentCardChoiceOffersTheRunsCardsAndItsCloseWithoutAPickSkips) {
    // Five positions: two known cards, two empty ones and an id without a table row. The unknown
    // id is hidden like an empty position, which gives shown, hidden, shown, hidden, hidden.
    HeldRun()->EquipmentCardGet = {"EQ_W5_CARD", std::nullopt, "EQ_W5_CARD_T1", "NO_SUCH", std::nullopt};
    // Marks tutorial 22 as cleared, so the click opens the choice directly; the next test leaves
    // it uncleared.
    State().UserInfo->TutorialList.push_back({"22"});
    RewardListPopup* list = OpenList(ClearMessage({{"2", {0}}}));
    list->ItemOf(RewardTypes::EquipmentCard)->OnClickButton();
    ChapterEquipmentCardSelectPopup* choice = Ui().FindPopup<ChapterEquipmentCardSelectPopup>();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->IsStartPoint());
    EXPECT_TRUE(choice->_goSkip->ActiveSelf());
    std::vector<bool> shown;
    for (engine::SceneObject* card : choice->_goSkillCard) {
        shown.push_back(card->ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, false}));
    choice->OnClickReceive(1); // an empty position picks nothing
    Run(2);
    EXPECT_EQ(server.Count(Paths::RewardEquipmentCard), 0);
    EXPECT_FALSE(choice->OnPreBack());
    // The skip finishes the row with the opened face, the same mark a cancelled kit or an unused
    // removal gets.
    choice->OnClickSkip();
    Run(2);
    EXPECT_TRUE(list->ItemOf(RewardTypes::EquipmentCard)->IsOpenedFace());
    EXPECT_TRUE(list->NextShown());
}

TEST_F(RewardListTest, EquipmentCardPickSendsItsPositionAndTheReplyShowsTheCard) {
    HeldRun()->EquipmentCardGet = {"EQ_W5_CARD", std::nullopt, "EQ_W5_CARD_T1", std::nullopt, std::nullopt};
    RewardListPopup* list = OpenList(ClearMessage({{"2", {0}}}));
    // Tutorial 22 not cleared: it shows first; its card control opens the choice, its close only clears.
    server.Answer("outgame/tutorial-clear", testsupport::FakeGameServer::Status(200));
    Tutorial_22_EquipmentCard* tutorial = Ui().FindTutorial<Tutorial_22_EquipmentCard>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->OnEquipmentCard();
    ChapterEquipmentCardSelectPopup* choice = Ui().FindPopup<ChapterEquipmentCardSelectPopup>();
    ASSERT_NE(choice, nullptr);
    tutorial->OnClickClose();
    // The control and the close both belong to the tutorial, so this guards against the choice
    // being pushed twice.
    EXPECT_EQ(Ui().FindAllPopup<ChapterEquipmentCardSelectPopup>().size(), 1u) << "the close opens no second choice";
    ASSERT_NE(choice, nullptr);
    Answer(Paths::RewardEquipmentCard,
           Envelope("RewardEquipmentCard", {{"equipmentCard", {{"InstanceId", 70}, {"SkillId", "EQ_W5_CARD_T1"}}},
                                            {"EquipmentCardGet", ordered_json::array({"", "", "", "", ""})}}));
    // The position counts the empty one at 1, so 2 is the second real card. The repeated call must
    // not send again.
    choice->OnClickReceive(2);
    choice->OnClickReceive(2);
    ASSERT_TRUE(Pump([this] { return QueueIdle() && Ui().FindPopup<EnchantCardResult>() != nullptr; }));
    EXPECT_EQ(server.Count(Paths::RewardEquipmentCard), 1);
    EXPECT_EQ(server.Requests(Paths::RewardEquipmentCard)[0].Json["selectEquipmentSlot"], 2);
    // The new card comes from the reply and is appended, so it is the last entry of the deck.
    EXPECT_EQ(HeldRun()->UserDeckList.back().InstanceId, 70);
    EXPECT_EQ(Ui().FindPopup<ChapterEquipmentCardSelectPopup>(), nullptr);
    // Without the bar the result still confirms and marks the row.
    EnchantCardResult* result = Ui().FindPopup<EnchantCardResult>();
    Run(1);
    result->OnClickOk();
    Run(2);
    EXPECT_TRUE(list->ItemOf(RewardTypes::EquipmentCard)->IsReceivedFace());
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 1);
}

TEST_F(RewardListTest, TheStageLeaveSeamClosesTheRealList) {
    RewardListPopup* list = OpenWonBattle();
    ASSERT_NE(list, nullptr);
    // Calls the seam bound in SetUp, the way run code closes the list without naming its type.
    RunSeams::Current().CloseStageRewardList();
    Run(2);
    EXPECT_EQ(Ui().FindPopup<RewardListPopup>(), nullptr);
}

struct InstallOrderCase {
    std::string name;
    bool stageRewardsFirst;
};

class InstallOrder : public RewardListTest, public testing::WithParamInterface<InstallOrderCase> {
protected:
    // These hooks are static and outlive the test. They are emptied before the base teardown, so
    // that neither it nor a later test runs with the station hooks still installed.
    void TearDown() override {
        NetworkManager::SetResultRoutineSource({});
        UIManager::SetPopupStackClearedHook({});
        SceneObjectPoolContainer::SetNewCopyHook({});
        RewardListTest::TearDown();
    }
};

// The stations' hooks and the stage rewards are installed by separate features: neither undoes the other.
TEST_P(InstallOrder, AStageLeaveClosesTheRealListWhicheverFeatureCameFirst) {
    // SetUp has already bound the stage reward seams. Starting from blank ones makes the two calls
    // below the sole source of bindings, so their order is really put to the test.
    RunSeams::Current() = RunSeams{};
    if (GetParam().stageRewardsFirst) {
        BindStageRewardSeams();
        InstallStationHooks();
    } else {
        InstallStationHooks();
        BindStageRewardSeams();
    }
    ASSERT_NE(OpenWonBattle(), nullptr);
    // The close is reached through a stage leave message and its handler this time, not by calling
    // the seam directly.
    Deliver("ClearStageOutgame", scenario.ClearStageOutgame(3));
    Run(2);
    EXPECT_EQ(Ui().FindPopup<RewardListPopup>(), nullptr);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 4u) << "the stage leave itself went through";
}

INSTANTIATE_TEST_SUITE_P(Orders, InstallOrder,
                         testing::Values(InstallOrderCase{"StageRewardsFirst", true},
                                         InstallOrderCase{"StationsFirst", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

} // namespace

namespace {

TEST_F(RewardListTest, RewardItemSlotHandsItsItemToTheCallbackAndTheTextFormShowsNothing) {
    engine::SceneObject* node = engine::SceneObject::Create("Slot", nullptr);
    auto* slot = node->AddComponent<RewardItemSlot>();
    // The slot is put together by hand, without a template, so its image and atlas name have to be
    // set before Setup uses them.
    slot->_itemImage = engine::SceneObject::Create("Icon", node)->AddComponent<engine::Image>();
    slot->spriteAtlas = "items";
    std::vector<std::string> clicked;
    slot->OnClickItem(); // nothing kept yet
    // The text form keeps no item, so the click after it must not call this callback either;
    // clicked stays empty through both clicks.
    slot->Setup(std::string("ignored"), [&](const Qorvel::UserItem& item) { clicked.push_back(item.ItemId); });
    slot->OnClickItem();
    EXPECT_TRUE(clicked.empty());
    Qorvel::UserItem item;
    item.ItemId = "T_7";
    slot->Setup(item, [&](const Qorvel::UserItem& kept) { clicked.push_back(kept.ItemId); });
    // The sprite takes its name from the item's id.
    EXPECT_EQ(slot->_itemImage->GetSprite().Name, "T_7");
    slot->OnClickItem();
    EXPECT_EQ(clicked, std::vector<std::string>{"T_7"});
    // The node was created without a parent, so the test destroys it itself.
    engine::SceneObject::Destroy(node);
}

} // namespace
