// The item information popup on the design tables, driven by taps through the event system against the fake game
// server: the closable form, the equipment detail with its comparison, card and socket bubbles, equip and unequip
// with their refusals and prompts, the random box stepper and use, and the unlock rules of its buttons.

#include "game/lobby/home/LobbyTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/DictionaryEquipmentPopup.h"
#include "game/characters/DictionaryEquipmentViewPopup.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/items/ItemInfoPanels.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/home/LobbyCommon.h"
#include "state/rules/EquipmentRules.h"
#include "support/ParamName.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

// Opens the item popup in its different forms, taps its buttons by node path, and checks what it
// shows and which requests reach the fake server. ItemInfoPopupTest supplies the shared steps: Own
// and OwnItem fill the player data, OpenPanel sets target and state, and Tap acts on a visible
// node. Replies are queued before the tap that sends, and Settle is awaited before requests are
// counted. Later fixtures build on it, one by removing table rows and one by embedding two popups
// in the equipment page as side panels.
constexpr const char* kTemplates[] = {"Equipment_ItemDetails_Popup",  "Equipment_ItemComponents_Popup",
                                      "Common_RewardCompleted_Popup", "Common_Card_Popup",
                                      "Dictionary_Equipment",         "Dictionary_ItemDetails_Popup"};

class ItemInfoPopupTest : public lobbytest::LobbyTest {
protected:
    // The base world comes up first, because registering views, preloading templates and queueing
    // replies all rely on it.
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterItemInfoPopupView();
        RegisterCommonRewardPopupView();
        for (const char* key : kTemplates) {
            PreloadFile(key);
        }
        // The season is set here so that it is known to every test. The season tests set their own
        // value before opening the popup.
        race->MultiplaySeasonId = 4;
        // The reply's slot write is the equipment page's concern; these tests read the requests.
        server.Answer("equipment/set",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet", {{"SlotType", 0}, {"Index", 0}}));
    }

    // A press and release on the centre of the node at `path` under `view`, then a frame.
    void Tap(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        // The whole chain of parents must be active. Otherwise the press would land on whatever
        // lies at that spot, and the test would fail later with a misleading message.
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }

    // The popup in the side-panel form (buttons shown), as the pages set it up.
    ItemInfoPopup* OpenPanel(std::optional<Qorvel::UserEquipment> piece, std::optional<Qorvel::UserItem> item,
                             ItemInfoState state) {
        ItemInfoPopup* popup = ui->PushPopup<ItemInfoPopup>();
        EXPECT_NE(popup, nullptr);
        if (!popup) {
            return nullptr;
        }
        // A piece wins over an item. With neither, the popup gets an empty item target.
        if (piece) {
            popup->SetTargetEquipment(std::move(piece));
        } else {
            popup->SetTargetItem(std::move(item));
        }
        popup->Setup(state, false, nullptr);
        // Gives the popup thirty frames before a test reads its layout or taps it.
        Run(30);
        return popup;
    }

    // The returned piece is a copy. Later changes to the entry in the player's list do not show in
    // it, nor the other way round.
    Qorvel::UserEquipment Own(std::int64_t seq, const char* id, int exp = 0, int sockets = 0) {
        Qorvel::UserEquipment piece = util::SetUserEquipmentInfo(static_cast<int>(seq), id, exp, 0, sockets);
        data->UserInfo->UserEquipmentList.push_back(piece);
        return piece;
    }
    // Returns a copy too, so a test that mounts a gem has to set EquipmentIndex on the entry in
    // the list.
    Qorvel::UserItem OwnItem(std::int64_t seq, Define::ITEM_TYPE type, const char* id, std::int64_t count) {
        Qorvel::UserItem item;
        item.Seq = seq;
        item.ItemType = type;
        item.ItemId = id;
        item.Count = count;
        data->UserInfo->UserItemList.push_back(item);
        return item;
    }
    // This is the level of the character, which the equip limit and the stat efficiency follow.
    // SetLevel drives the unlocks of the buttons and of the sockets.
    void SetCharacterLevel(int level) { data->UserInfo->CharacterList->front().Level = level; }

    std::vector<std::string> ShownButtons(const ItemInfoPopup* popup) const {
        // The names stand in the order of ItemInfoPopupBtns. The loop runs up to Length, so a new
        // button needs its name at the same position, or names shift and the last read goes past
        // the array.
        static const char* names[] = {"Workshop", "Dictionary",   "Release",        "Equipe",        "Use",
                                      "Confirm",  "Reinforce",    "Transcendence",  "GemMounting",   "Socket",
                                      "Recycle",  "MoveWorkShop", "MoveDictionary", "MultiUseOkBtn", "MultiCountBtns"};
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(ItemInfoPopupBtns::Length); ++i) {
            if (popup->ButtonShown(static_cast<ItemInfoPopupBtns>(i))) {
                shown.push_back(names[i]);
            }
        }
        return shown;
    }
    std::string BoxText() const {
        // Without a box the result is an empty string, so a comparison with a real message fails
        // cleanly instead of touching a null pointer.
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box && box->textMessage ? box->textMessage->GetText() : std::string();
    }
    // The marker differs from an empty string, so a missing text node cannot pass for a text that
    // was cleared.
    static std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }
    // Reads the node's own flag and gives false for null. Tap is stricter and asks for the whole
    // hierarchy.
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveSelf(); }
};

// ---- templates ---------------------------------------------------------------------------------------------------

TEST_F(ItemInfoPopupTest, TemplatesBindAndTheFullScreenOnesFitPhoneScreens) {
    std::vector<std::string> keys(std::begin(kTemplates), std::end(kTemplates));
    // These two popups are preloaded for other tests and are left out of the binding check here.
    keys.erase(std::remove(keys.begin(), keys.end(), "Common_RewardCompleted_Popup"), keys.end());
    keys.erase(std::remove(keys.begin(), keys.end(), "Common_Card_Popup"), keys.end());
    // The row templates are not preloaded by SetUp but are used inside the popups, so they join
    // the check by name.
    for (const char* row : {"ItemSlot", "Workshop_GemMounting_Slot", "Workshop_GemDetail_Slot", "Equipment_GemCheck"}) {
        keys.push_back(row);
    }
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), ::testing::IsEmpty());
    ItemInfoPopup* info = ui->PushPopup<ItemInfoPopup>();
    ASSERT_NE(info, nullptr);
    testsupport::ExpectFitsPhoneScreens(info->Owner(), "Equipment_ItemDetails_Popup");
    auto* contents = ui->PushPopup<EquipmentItemComponentsPopup>();
    ASSERT_NE(contents, nullptr);
    testsupport::ExpectFitsPhoneScreens(contents->Owner(), "Equipment_ItemComponents_Popup");
    auto* view = ui->PushPopup<DictionaryEquipmentViewPopup>();
    ASSERT_NE(view, nullptr);
    testsupport::ExpectFitsPhoneScreens(view->Owner(), "Dictionary_ItemDetails_Popup");
    auto* book = ui->Push<DictionaryEquipmentPopup>();
    ASSERT_NE(book, nullptr);
    testsupport::ExpectFitsPhoneScreens(book->Owner(), "Dictionary_Equipment");
    // The screen size is global state, so it is set to 1920 by 1080 at the end and later tests do
    // not start with a phone's size.
    engine::Screen::SetSize(1920, 1080);
}

// ---- the closable form ------------------------------------------------------------------------------------------

struct ClosableCase {
    const char* Name;
    ItemInfoState State;
    bool IsPiece;
    // Read for items alone; a piece is built from its id.
    Define::ITEM_TYPE Type;
    const char* Id;
};

// Runs the same form for a weapon, a box and a gem, since the rule that Confirm stands alone must
// not depend on the target.
class ClosableForm : public ItemInfoPopupTest, public testing::WithParamInterface<ClosableCase> {};

TEST_P(ClosableForm, ShowsTheCoverAndConfirmOnlyAndConfirmCloses) {
    const ClosableCase& c = GetParam();
    // At level 15 the workshop, the dictionary and the sockets are unlocked. A missing button is
    // therefore the work of the closable form and not of an unlock rule.
    SetLevel(15);
    int closed = 0;
    std::optional<Qorvel::UserEquipment> piece;
    std::optional<Qorvel::UserItem> item;
    if (c.IsPiece) {
        piece = Own(7, c.Id);
    } else {
        // Forty is more than one, so in the panel form a box of this count would show the stepper.
        // Here it must not.
        item = OwnItem(7, c.Type, c.Id, 40);
    }
    ItemInfoPopup* popup = OpenItemInfoPopup(piece, item, c.State, false, [&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    Run(30);
    EXPECT_TRUE(Shown(popup->_goCoverBg));
    EXPECT_THAT(ShownButtons(popup), ::testing::ElementsAre("Confirm"));
    // The info panels are indexed by the state's number, so the order of _infoObject has to follow
    // ItemInfoState.
    EXPECT_TRUE(Shown(popup->_infoObject[static_cast<int>(c.State)]));
    Tap(popup, "Frame/Buttons/Confirm");
    Run(30);
    EXPECT_EQ(ui->FindPopup<ItemInfoPopup>(), nullptr);
    // Counted rather than flagged, so a callback that ran twice would be noticed.
    EXPECT_EQ(closed, 1);
}

const ClosableCase ClosableCases[] = {
    {"AnOwnedWeapon", ItemInfoState::Equipment, true, Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_W_0"},
    {"ARandomBoxOfForty", ItemInfoState::Etc, false, Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX, "BOX_1"},
    {"AGem", ItemInfoState::Gem, false, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1"},
};

INSTANTIATE_TEST_SUITE_P(Targets, ClosableForm, testing::ValuesIn(ClosableCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// ---- random boxes ----------------------------------------------------------------------------------------------

struct StepperCase {
    // AfterR and AfterMax are the label's texts, and AfterMax is also parsed as the expected
    // number. In a single-use case the stepper fields are not read.
    const char* Name;
    std::int64_t Owned;
    bool SingleUse;
    int RTaps;
    const char* AfterR;
    const char* AfterMax;
};

class BoxStepper : public ItemInfoPopupTest, public testing::WithParamInterface<StepperCase> {};

// With forty owned, the label starts at 1, stays there on L, stops at 16 after twenty taps on R,
// drops to 15 on L and returns to 16 on Max. With five owned the same path is 1, 1, 5, 4, 5.
TEST_P(BoxStepper, ClampsToTheOwnedCountAndSixteen) {
    const StepperCase& c = GetParam();
    ItemInfoPopup* popup = OpenPanel(std::nullopt, OwnItem(3, Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX, "BOX_1", c.Owned),
                                     ItemInfoState::Etc);
    ASSERT_NE(popup, nullptr);
    // One owned box leaves nothing to choose, so the plain Use button replaces the stepper and the
    // test ends here.
    if (c.SingleUse) {
        EXPECT_THAT(ShownButtons(popup), ::testing::Contains("Use"));
        EXPECT_THAT(ShownButtons(popup), ::testing::Not(::testing::Contains("MultiCountBtns")));
        return;
    }
    EXPECT_THAT(ShownButtons(popup), ::testing::IsSupersetOf({"MultiCountBtns", "MultiUseOkBtn"}));
    EXPECT_THAT(ShownButtons(popup), ::testing::Not(::testing::Contains("Use")));
    EXPECT_EQ(TextOf(popup->_useItemCountText), "1");
    Tap(popup, "Frame/Buttons/MultiCountBtns/L");
    EXPECT_EQ(TextOf(popup->_useItemCountText), "1") << "never below one";
    for (int i = 0; i < c.RTaps; ++i) {
        Tap(popup, "Frame/Buttons/MultiCountBtns/R");
    }
    EXPECT_EQ(TextOf(popup->_useItemCountText), c.AfterR);
    // One step down first, so that Max has something to change. Straight after the R taps the
    // label would already stand at the limit.
    Tap(popup, "Frame/Buttons/MultiCountBtns/L");
    Tap(popup, "Frame/Buttons/MultiCountBtns/Max");
    EXPECT_EQ(TextOf(popup->_useItemCountText), c.AfterMax);
    // The label and the number that the use request takes must agree.
    EXPECT_EQ(popup->UseCount(), std::stoi(c.AfterMax));
}

// The taps overshoot on purpose: without a limit, twenty taps from 1 would reach 21 and eight
// would reach 9.
const StepperCase StepperCases[] = {
    {"OneOwnedGetsTheSingleUseButton", 1, true, 0, "", ""},
    {"FortyOwnedStopAtSixteen", 40, false, 20, "16", "16"},
    {"FiveOwnedStopAtFive", 5, false, 8, "5", "5"},
};

INSTANTIATE_TEST_SUITE_P(Owned, BoxStepper, testing::ValuesIn(StepperCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(ItemInfoPopupTest, ADoubleTapOnUseSendsOneRequestAndTheReplyIsApplied) {
    Hud_Lobby* hud = lobby::FindOrPushHud();
    ASSERT_NE(hud, nullptr);
    hud->UpdateCurrency(); // the HUD counts from the player's 1200 gold
    Run(90);
    // The numbers fit together: 1200 gold plus the reward of 1000 is 2200, and forty boxes less
    // the sixteen used leaves 24. The reply gives totals and not differences, so the client has to
    // take them over as they are.
    server.Answer(
        "outgame/use-item",
        FakeGameServer::Envelope(
            "Qorvel.LocalResponse.UseItem",
            {{"ItemResult",
              {{"RewardList", {{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 1000}}}},
               {"Currency",
                {{"Gold", 2200},
                 {"Cash", 30},
                 {"PaidCash", 12},
                 {"Stamina", 60},
                 {"StaminaLastChargeTime", "2026-12-26T12:00:00"}}},
               {"ItemList", {{{"Seq", 3}, {"ItemType", "랜덤박스"}, {"ItemId", "BOX_1"}, {"Count", 24}}}}}}}));
    ItemInfoPopup* popup =
        OpenPanel(std::nullopt, OwnItem(3, Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX, "BOX_1", 40), ItemInfoState::Etc);
    ASSERT_NE(popup, nullptr);
    Tap(popup, "Frame/Buttons/MultiCountBtns/Max");
    Tap(popup, "Frame/Buttons/MultiUseOkBtn");
    // No Settle between the two taps, so the first request is still under way when the second tap
    // arrives.
    Tap(popup, "Frame/Buttons/MultiUseOkBtn");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("outgame/use-item"), 1) << "the lock holds the second tap";
    const ordered_json body = server.Requests("outgame/use-item")[0].Json;
    EXPECT_EQ(body["Type"], 10);
    EXPECT_EQ(body["ItemId"], "BOX_1");
    EXPECT_EQ(body["Value"], 16);
    EXPECT_EQ(data->UserInfo->Gold, 2200);
    // The entry with sequence 3 is looked up again, because the value returned by OwnItem is a
    // copy from before the reply.
    EXPECT_EQ(data->UserInfo->GetItem(3)->Count, 24);
    CommonRewardPopup* reward = ui->FindPopup<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    // Accepts the number with or without a thousands separator.
    EXPECT_THAT(hud->Owner()->Find("TopRight/Gold/Change/Plus")->GetComponent<engine::Text>()->GetText(),
                ::testing::AnyOf("+1000", "+1,000"));
    // This warning would mean that the reply's protocol name found no handler.
    EXPECT_FALSE(log.HasWarning("Not Found Protocol Handler"));
}

// ---- equip and unequip -----------------------------------------------------------------------------------------

struct SeasonCase {
    // One piece per row; Refused chooses between the message box and the request as the expected
    // end.
    const char* Name;
    const char* Id;
    bool Refused;
};

class EquipSeason : public ItemInfoPopupTest, public testing::WithParamInterface<SeasonCase> {};

TEST_P(EquipSeason, APieceOfAnotherSeasonIsRefusedWithNothingSent) {
    const SeasonCase& c = GetParam();
    // Replaces the season from SetUp, and does so before the popup opens.
    race->MultiplaySeasonId = 2;
    ItemInfoPopup* popup = OpenPanel(Own(21, c.Id), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    Tap(popup, "Frame/Buttons/Equipe");
    ASSERT_TRUE(Settle());
    if (c.Refused) {
        EXPECT_EQ(BoxText(), StringHelper::GetString("토스트_구시즌장비장착불가"));
        EXPECT_FALSE(ui->FindPopup<MessageBoxConfirm>()->CancelShown()) << "an OK box";
        // The refusal happens on the client, so a request must not go out at all.
        EXPECT_EQ(server.Count("equipment/set"), 0);
        return;
    }
    ASSERT_EQ(server.Count("equipment/set"), 1);
    EXPECT_EQ(server.Requests("equipment/set")[0].Json["Index"], 21);
}

// Against season 2, the season 1 piece is refused and the season 2 piece goes through. EQ_W_0
// belongs to no season, so a season comparison must not catch it.
const SeasonCase SeasonCases[] = {
    {"SeasonOneAgainstTwoIsRefused", "EQ_S_1", true},
    {"SeasonTwoInSeasonTwoIsSent", "EQ_S_2", false},
    {"ANonSeasonPieceIsNeverRefused", "EQ_W_0", false},
};

INSTANTIATE_TEST_SUITE_P(Seasons, EquipSeason, testing::ValuesIn(SeasonCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(ItemInfoPopupTest, BelowTheGradesLevelTheEquipAsksAndOnlyOkSends) {
    // Level 29 is one below the limit of 30 for this grade, and the test later moves to 30. Both
    // sides of the boundary are covered.
    SetCharacterLevel(29);
    ItemInfoPopup* popup = OpenPanel(Own(31, "EQ_W_4"), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    Tap(popup, "Frame/Buttons/Equipe");
    EXPECT_EQ(BoxText(), StringHelper::GetString("팝업문구_장비레벨제한"));
    ASSERT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    // Cancel has to drop the equip without leaving the popup blocked, because the same button is
    // tapped again below.
    ui->FindPopup<MessageBoxConfirm>()->Click_Cancel();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("equipment/set"), 0);

    Tap(popup, "Frame/Buttons/Equipe");
    ASSERT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("equipment/set"), 1);
    EXPECT_EQ(server.Requests("equipment/set")[0].Json["SlotType"], 0);
    EXPECT_EQ(server.Requests("equipment/set")[0].Json["Index"], 31);

    // The popup is not set up again, so the level has to be read at the moment of the tap.
    SetCharacterLevel(30);
    Tap(popup, "Frame/Buttons/Equipe");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr) << "at the level: no question";
    // The fake server counts over the whole test: one request after OK and one from this tap.
    EXPECT_EQ(server.Count("equipment/set"), 2);
}

TEST_F(ItemInfoPopupTest, UnequipSendsTheIndexOfTheHoldingSlot) {
    Own(41, "EQ_A_0");
    // Slot 1 holds piece 41, and that entry alone makes the popup offer Release in place of
    // Equipe.
    data->UserInfo->UserEquipmentSlotList[1] = 41;
    ItemInfoPopup* popup = OpenPanel(data->UserInfo->UserEquipmentList.back(), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(ShownButtons(popup), ::testing::Contains("Release"));
    EXPECT_THAT(ShownButtons(popup), ::testing::Not(::testing::Contains("Equipe")));
    Tap(popup, "Frame/Buttons/Release");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("equipment/set"), 1);
    // Unequipping uses the same request as equipping. It names the slot found to hold the piece
    // and repeats the piece's own index, 41, rather than sending an empty value.
    EXPECT_EQ(server.Requests("equipment/set")[0].Json["SlotType"], 1);
    EXPECT_EQ(server.Requests("equipment/set")[0].Json["Index"], 41);
}

// ---- unlock rules ----------------------------------------------------------------------------------------------

struct UnlockCase {
    // Workshop and Dictionary are the expected visibility of the two buttons at that level.
    const char* Name;
    int Level;
    bool Workshop;
    bool Dictionary;
};

class ButtonUnlocks : public ItemInfoPopupTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(ButtonUnlocks, FollowTheWorkshopAndTheDictionaryRoom) {
    const UnlockCase& c = GetParam();
    // Set before the popup opens, because the buttons are chosen during Setup.
    SetLevel(c.Level);
    ItemInfoPopup* popup = OpenPanel(Own(51, "EQ_W_0"), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ButtonShown(ItemInfoPopupBtns::MoveWorkShop), c.Workshop);
    EXPECT_EQ(popup->ButtonShown(ItemInfoPopupBtns::Dictionary), c.Dictionary);
    // Equipping has no unlock level, so this button must be there in all three cases.
    EXPECT_TRUE(popup->ButtonShown(ItemInfoPopupBtns::Equipe));
}

// Levels 3 and 4 are the first at which the workshop and then the dictionary appear. Level 3 shows
// that the two are decided separately.
const UnlockCase UnlockCases[] = {
    {"LevelOneSeesNeither", 1, false, false},
    {"LevelThreeSeesTheWorkshop", 3, true, false},
    {"LevelFourSeesBoth", 4, true, true},
};

INSTANTIATE_TEST_SUITE_P(Levels, ButtonUnlocks, testing::ValuesIn(UnlockCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// ---- the equipment detail --------------------------------------------------------------------------------------

TEST_F(ItemInfoPopupTest, AWeakerWeaponShowsTheDifferenceInRedAndAStrongerOneInGreen) {
    // The exp of 30 goes to the slotted piece alone. It is the one the others are compared with
    // once its sequence stands in slot 0.
    const Qorvel::UserEquipment slotted = Own(61, "EQ_W_2", 30);
    data->UserInfo->UserEquipmentSlotList[0] = 61;
    const Qorvel::UserEquipment weaker = Own(62, "EQ_W_0");
    // Guards the premise: if the tables changed so that the order flipped, the test would stop
    // here instead of failing on colours.
    ASSERT_GT(slotted.Atk, weaker.Atk);
    ItemInfoPopup* popup = OpenPanel(weaker, std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    EquipmentInfo* info = popup->_equipmentInfo;
    // The minus, plus and default lines exclude each other, so the two that do not apply are
    // checked as hidden.
    EXPECT_TRUE(Shown(info->_minusStat._obj));
    EXPECT_FALSE(Shown(info->_plusStat._obj));
    EXPECT_FALSE(Shown(info->_defaultStat->Owner()));
    // The red line already says that the value is lower, so the difference is written as slotted
    // less weaker, a positive number.
    EXPECT_EQ(TextOf(info->_minusStat._changeStat), std::to_string(slotted.Atk - weaker.Atk)) << "without its sign";
    EXPECT_EQ(TextOf(info->_minusStat._stat->_stat), StringHelper::GetString("스탯표기_공격력_일반") +
                                                         " <color='#ff5555'>" + std::to_string(weaker.Atk) +
                                                         "</color>");

    const Qorvel::UserEquipment stronger = Own(63, "EQ_W_3");
    ASSERT_GT(stronger.Atk, slotted.Atk);
    // The open popup is set up again with a new target, which also proves that the look of the
    // earlier comparison is replaced. The info pointer stays usable because the popup is the same
    // one.
    popup->SetTargetEquipment(stronger);
    popup->Setup(ItemInfoState::Equipment, false, nullptr);
    EXPECT_TRUE(Shown(info->_plusStat._obj));
    EXPECT_EQ(TextOf(info->_plusStat._changeStat), std::to_string(stronger.Atk - slotted.Atk));
    EXPECT_THAT(TextOf(info->_plusStat._stat->_stat), ::testing::HasSubstr("<color='#15FF00'>"));

    // Compared with itself the piece has no difference, so the neutral line in white is used along
    // with the in-use mark.
    popup->SetTargetEquipment(slotted);
    popup->Setup(ItemInfoState::Equipment, false, nullptr);
    EXPECT_TRUE(Shown(info->_defaultStat->Owner())) << "the slotted piece itself";
    EXPECT_TRUE(Shown(info->_inUseObj));
    EXPECT_THAT(TextOf(info->_defaultStat->_stat), ::testing::HasSubstr("<color='#ffffff'>"));
}

TEST_F(ItemInfoPopupTest, BelowTheRecommendedLevelTheLimitShowsTheStatEfficiency) {
    // Level 10 lies well under the recommended 30, which brings up the warning and its text with
    // an efficiency of 60.
    SetCharacterLevel(10);
    ItemInfoPopup* popup = OpenPanel(Own(65, "EQ_W_4"), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    EquipmentInfo* info = popup->_equipmentInfo;
    EXPECT_EQ(TextOf(info->_recommendLv), "Lv.30");
    EXPECT_TRUE(Shown(info->_statLimitInfo));
    EXPECT_EQ(TextOf(info->_limitPercent), StringHelper::GetStringFormat("아웃게임_상세정보팝업_권장레벨스탯효율", 60));
    // Index 1 holds the colour for a character below the recommended level.
    EXPECT_EQ(info->_recommendLv->GetColor(), info->_limitTextColor[1]);
    EXPECT_EQ(TextOf(info->_equipmentGrade), StringHelper::GetString("공용스트링_장비등급_4"));
    EXPECT_EQ(info->_typeImg->GetSprite().Name, "Icon_Tab_Weapon");
    EXPECT_EQ(TextOf(info->_textSocketTitle), StringHelper::GetString("팝업_장비상세정보_보석언락레벨미달_위"))
        << "below the socket content's level 15";
    EXPECT_EQ(TextOf(info->_textSocketDesc),
              StringHelper::GetStringFormat("팝업_장비상세정보_보석언락레벨미달_아래", 15));

    // Called directly, with no piece to compare and the last argument true, as for the equipment
    // book. The character is still at level 10, so it is this form that hides the warning and not
    // the level.
    info->Setup(*popup->TargetEquipment, nullptr, true);
    EXPECT_FALSE(Shown(info->_statLimitInfo)) << "the book shows no warning";
    EXPECT_TRUE(Shown(info->_defaultStat->Owner()));
    EXPECT_FALSE(Shown(info->_minusStat._obj));
}

TEST_F(ItemInfoPopupTest, TheEquipmentCardOpensTheEnlargedCard) {
    ItemInfoPopup* popup = OpenPanel(Own(66, "EQ_W_5"), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    // The card must be visible first, since the tap below needs an active node.
    ASSERT_TRUE(Shown(popup->_equipmentInfo->_equipmentCard->Owner()));
    Tap(popup, "Frame/EquipmentInfo/Card/Front");
    Run(30);
    EXPECT_NE(ui->FindPopup<CommonCardPopup>(), nullptr);

    // Reuses the popup that just showed a card, so a card left over from the earlier piece would
    // be caught.
    popup->SetTargetEquipment(Own(67, "EQ_W_0"));
    popup->Setup(ItemInfoState::Equipment, false, nullptr);
    EXPECT_FALSE(Shown(popup->_equipmentInfo->_equipmentCard->Owner())) << "a kind without a card";
}

TEST_F(ItemInfoPopupTest, TheSocketBubbleShowsTheSpecialAbilityUntilTheTermEnds) {
    const std::int64_t now = TimeManager::GetCurrntUTCTime();
    // Four sockets are more than the three views, so the popup has to stop at the views it has.
    const Qorvel::UserEquipment piece = Own(71, "EQ_W_3", 0, 4);
    OwnItem(72, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_3", 1);
    OwnItem(73, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1);
    // Goes through the stored list because OwnItem returned copies. Both gems join piece 71 with
    // durability left, so neither counts as spent.
    for (Qorvel::UserItem& gem : data->UserInfo->UserItemList) {
        gem.EquipmentIndex = 71;
        gem.Durability = 5;
    }
    data->UserInfo->GetItem(72)->CreateTime = now - 100;  // a day's term: still running
    data->UserInfo->GetItem(73)->CreateTime = now + 1000; // no term of its own: in it until its creation time
    // From level 15 the sockets are unlocked, which lets the title read as the plain socket text
    // instead of the locked notice.
    SetLevel(15);
    ItemInfoPopup* popup = OpenPanel(piece, std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    EquipmentInfo* info = popup->_equipmentInfo;
    EXPECT_TRUE(Shown(info->_gemSlots[0]->_active));
    EXPECT_TRUE(Shown(info->_gemSlots[1]->_active));
    EXPECT_TRUE(Shown(info->_gemSlots[2]->_empty)) << "four sockets draw three views, the third open";
    EXPECT_EQ(TextOf(info->_textSocketTitle), StringHelper::GetString("공용스트링_소켓"));

    const std::string beast = StringHelper::GetString("STRING_KEY_SPECIES_BEAST");
    const std::string undead = StringHelper::GetString("STRING_KEY_SPECIES_UNDEAD");
    Tap(popup, "Frame/EquipmentInfo/Gems/0");
    ASSERT_TRUE(Shown(info->_gemDescViews[0]));
    EXPECT_EQ(TextOf(info->_gemName[0]), StringHelper::GetString("GEM_3_NAME"));
    // While the term runs, the bubble shows the special ability in place of the basic one.
    EXPECT_EQ(TextOf(info->_gemDesc[0]), StringHelper::GetStringFormat("OPTION_DESC_4_Basic", beast, 6));
    EXPECT_THAT(TextOf(info->_gemDesc[0]), ::testing::HasSubstr("6"));

    Tap(popup, "Frame/EquipmentInfo/Gems/1");
    EXPECT_FALSE(Shown(info->_gemDescViews[0])) << "one bubble at a time";
    // Gem 73 counts as being in its term but has no special ability to show, so the text is empty
    // and does not fall back to the basic ability.
    EXPECT_EQ(TextOf(info->_gemDesc[1]), "") << "in its term without a special ability";
    Tap(popup, "Frame/EquipmentInfo/Gems/1");
    EXPECT_FALSE(Shown(info->_gemDescViews[1])) << "a second tap closes it";

    // Moves the clock on by one day. Gem 72 was created 100 seconds before the start, so its term
    // ended at 86300 seconds and is over by 100. Gem 73's limit of 1000 seconds has passed as
    // well.
    TimeManager::SetUTCStandard(now + 86400);
    // Both bubbles were closed by now, so this tap opens the first again and its text is made anew
    // from the current time.
    Tap(popup, "Frame/EquipmentInfo/Gems/0");
    EXPECT_EQ(TextOf(info->_gemDesc[0]), StringHelper::GetStringFormat("OPTION_DESC_3_Basic", undead, 3));
    Tap(popup, "Frame/EquipmentInfo/Gems/1");
    EXPECT_EQ(TextOf(info->_gemDesc[1]), StringHelper::GetStringFormat("OPTION_DESC_1_Basic", beast, 4));
    // A missing string key comes back as itself, so the check above could pass with two equal
    // keys. This line rules that out.
    EXPECT_NE(TextOf(info->_gemDesc[1]), "OPTION_DESC_1_Basic") << "the format row exists";
}

TEST_F(ItemInfoPopupTest, TheGemPanelShowsTheRawTargetAndTheBoxPanelItsContents) {
    ItemInfoPopup* popup =
        OpenPanel(std::nullopt, OwnItem(81, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_2", 1), ItemInfoState::Gem);
    ASSERT_NE(popup, nullptr);
    GemInfo* gem = popup->_gemInfo;
    EXPECT_EQ(TextOf(gem->_name), StringHelper::GetString("GEM_2_NAME"));
    // The type field keeps the raw key, while the description below uses its translated text.
    EXPECT_EQ(TextOf(gem->_abililty->_normal._type), "STAGE_BOSS");
    EXPECT_EQ(
        TextOf(gem->_abililty->_normal._abilityDesc),
        StringHelper::GetStringFormat("OPTION_DESC_2_Basic", StringHelper::GetString("STRING_KEY_STAGE_BOSS"), 5));
    EXPECT_EQ(TextOf(gem->_item->_count), "") << "a gem shows no amount";

    popup->SetTargetItem(OwnItem(82, Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX, "BOX_1", 2));
    // Switches the open popup from a gem to a box, so the state has to change along with the
    // target.
    popup->Setup(ItemInfoState::Etc, false, nullptr);
    EXPECT_EQ(TextOf(popup->_etcInfo->_name), StringHelper::GetString("랜덤박스_이름_1"));
    Tap(popup, "Frame/EtcInfo/DetailViewButton");
    Run(30);
    auto* contents = ui->FindPopup<EquipmentItemComponentsPopup>();
    ASSERT_NE(contents, nullptr);
    // The contents come from the box's table row. The scroll list is checked against the same
    // three, so the data and the drawn list cannot drift apart.
    ASSERT_EQ(contents->Items().size(), 3u);
    EXPECT_EQ(contents->Items()[2].itemId, "EQ_W_2");
    EXPECT_EQ(contents->_scroll->ItemCount(), 3);
}

TEST_F(ItemInfoPopupTest, TheCharacterStatLineWritesOnlyTheNameText) {
    ItemInfoPopup* popup = OpenPanel(Own(91, "EQ_C_0"), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    Qorvel::CharacterStat* line = popup->_equipmentInfo->_defaultStat;
    // A marker text: if either overload wrote to the value field, it would be gone at the end.
    line->_value->SetText("kept");
    // The number replaces {0} in the last argument and is joined to the stat's name with a space,
    // giving " 7" here and " [12]" below.
    line->SetupSingleText(Qorvel::EquipmentBasicStatusType::Luck, 7, "{0}");
    EXPECT_EQ(TextOf(line->_stat), StringHelper::GetString("스탯표기_운_일반") + " 7");
    // This overload takes the stat as text and builds the string key from it. No such row exists,
    // so the key itself appears in the line and is logged.
    line->SetupSingleText("최대체력", 12, "[{0}]");
    EXPECT_EQ(TextOf(line->_stat), "스탯표기_최대체력_일반 [12]") << "a missing key shows itself";
    EXPECT_TRUE(log.HasWarning("스탯표기_최대체력_일반"));
    EXPECT_EQ(TextOf(line->_value), "kept");
}

// ---- missing rows ------------------------------------------------------------------------------------------------

// One design row taken out (or the current character missing): the popup logs the id and leaves that part out.
struct MissingRowCase {
    const char* Name;
    const char* File; // the design table the row is taken from; "" for none
    const char* Key;  // the field that names the row
    // The row whose Key field equals this is taken out. It plays no part when File is empty.
    int Value;
    bool NoCharacter;        // the current character is not among the player's characters
    const char* Logged;      // the one missing-row line expected; "" for none
    const char* LimitText;   // the recommended level
    bool LimitShown;         // the stat-efficiency warning
    bool Prompt;             // the equip asks about the level first
    bool Workshop;           // the workshop button
    bool Dictionary;         // the dictionary button
    const char* SocketTitle; // the key of the socket title
};

// The parameter decides the tables, so the doctored folder must be built in TableFolder, before
// the popup is opened.
class MissingRows : public ItemInfoPopupTest, public testing::WithParamInterface<MissingRowCase> {
protected:
    std::filesystem::path TableFolder() override {
        const MissingRowCase& c = GetParam();
        const std::filesystem::path design = testsupport::TableFixture::DesignFolder();
        // Works on a full copy in a temporary folder, so the design tables stay untouched and the
        // other files are present unchanged.
        std::filesystem::copy(design, doctored.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // An empty name skips the edit, which leaves the cases that use the complete tables.
        if (*c.File) {
            const ordered_json rows = ordered_json::parse(testsupport::ReadFile(design / c.File));
            ordered_json kept = ordered_json::array();
            for (const ordered_json& row : rows) {
                // A row without the field reads as -1. The listed cases use no such value, so
                // those rows are kept.
                if (row.value(c.Key, -1) != c.Value) {
                    kept.push_back(row);
                }
            }
            // Exactly one row must go. If the tables lost that row or had it twice, the case would
            // no longer test what its name says.
            EXPECT_EQ(kept.size() + 1, rows.size()) << c.File << " has one row of " << c.Key << " " << c.Value;
            doctored.Write(c.File, kept.dump());
        }
        return doctored.Path();
    }

    // The distinct missing-row lines logged so far.
    std::set<std::string> MissingRowLines() const {
        // A set, because the same missing row may be looked up and logged several times while the
        // popup is set up and tapped.
        std::set<std::string> lines;
        for (const engine::LogMessage& line : log.Lines()) {
            // Matches at position 0 only, so it is a test for the prefix.
            if (line.Text.rfind("데이터 없음: ", 0) == 0) {
                lines.insert(line.Text);
            }
        }
        return lines;
    }

    testsupport::TempFolder doctored;
};

TEST_P(MissingRows, AreLoggedByIdAndLeaveTheirPartOut) {
    const MissingRowCase& c = GetParam();
    // Level 4 is enough for the workshop and the dictionary but below 15 for the sockets. With the
    // character at 29, one short of 30, the complete tables show both buttons, the warning, the
    // prompt and the locked socket title. A difference from that comes from what the case took
    // away.
    SetLevel(4);
    SetCharacterLevel(29);
    if (c.NoCharacter) {
        // Character 7 is not among the player's characters, so the lookup of the current one
        // fails.
        data->UserInfo->CurrentCharacterId = 7;
    }
    ItemInfoPopup* popup = OpenPanel(Own(71, "EQ_W_4"), std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    EquipmentInfo* info = popup->_equipmentInfo;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TextOf(info->_recommendLv), c.LimitText);
    EXPECT_EQ(Shown(info->_statLimitInfo), c.LimitShown);
    EXPECT_EQ(popup->ButtonShown(ItemInfoPopupBtns::MoveWorkShop), c.Workshop);
    EXPECT_EQ(popup->ButtonShown(ItemInfoPopupBtns::Dictionary), c.Dictionary);
    EXPECT_EQ(TextOf(info->_textSocketTitle), StringHelper::GetString(c.SocketTitle));

    Tap(popup, "Frame/Buttons/Equipe");
    ASSERT_TRUE(Settle());
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    EXPECT_EQ(box != nullptr, c.Prompt);
    // With a prompt nothing has been sent yet. Without one the tap sends straight away, so a
    // missing limit does not block equipping.
    EXPECT_EQ(server.Count("equipment/set"), c.Prompt ? 0 : 1);
    if (box) {
        EXPECT_EQ(BoxText(), StringHelper::GetString("팝업문구_장비레벨제한"));
        box->Click_Cancel();
        ASSERT_TRUE(Settle());
    }
    const std::set<std::string> expected = *c.Logged ? std::set<std::string>{c.Logged} : std::set<std::string>{};
    // Compared as whole sets, so an unexpected second missing row fails the case just as a missing
    // log line does.
    EXPECT_EQ(MissingRowLines(), expected);
}

// What a missing row does depends on its use. Without the limit row there is no level text,
// warning or prompt. Without the character the level text stays, but nothing is compared with it.
// A missing row for the dictionary or the workshop hides that button alone, while a missing socket
// row leaves the sockets counted as open.
const MissingRowCase MissingRowCases[] = {
    {"EveryRowPresent", "", "", 0, false, "", "Lv.30", true, true, true, true, "팝업_장비상세정보_보석언락레벨미달_위"},
    {"NoLimitRowForTheGrade", "EquipmentSetLimitLevelSetting.json", "Grade", 4, false, "데이터 없음: 4", "", false,
     false, true, true, "팝업_장비상세정보_보석언락레벨미달_위"},
    {"NoCurrentCharacter", "", "", 0, true, "데이터 없음: 7", "Lv.30", false, false, true, true,
     "팝업_장비상세정보_보석언락레벨미달_위"},
    {"NoDictionaryRoomRow", "Lobby_Info.json", "Id", 9, false, "데이터 없음: 9", "Lv.30", true, true, true, false,
     "팝업_장비상세정보_보석언락레벨미달_위"},
    {"NoWorkshopUnlockRow", "ContentsUnlockLevel.json", "Id", 5, false, "데이터 없음: 5", "Lv.30", true, true, false,
     true, "팝업_장비상세정보_보석언락레벨미달_위"},
    {"NoGemSocketUnlockRow", "ContentsUnlockLevel.json", "Id", 15, false, "데이터 없음: 15", "Lv.30", true, true, true,
     true, "공용스트링_소켓"},
};

INSTANTIATE_TEST_SUITE_P(Tables, MissingRows, testing::ValuesIn(MissingRowCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// ---- the side panels of the equipment page -------------------------------------------------------------------

// The equipment page with both side panels embedded as the page embeds them (hidden until shown) and one slot
// marker; a piece with two sockets and a gem in the first.
class SidePanels : public ItemInfoPopupTest {
protected:
    void SetUp() override {
        ItemInfoPopupTest::SetUp();
        // Unlocks the workshop and the dictionary, whose buttons the move tests tap.
        SetLevel(4);
        page = ui->Push<EquipmentRoot>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->_character, nullptr);
        auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) +
                                                     "/assets/views/Equipment_ItemDetails_Popup.json",
                                                 "Equipment_ItemDetails_Popup");
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        // One loaded template gives both panels, the left one first.
        for (bool right : {false, true}) {
            engine::SceneObject* node = loaded.Value()->Instantiate(page->Owner());
            ASSERT_NE(node, nullptr);
            auto* panel = node->GetComponent<ItemInfoPopup>();
            ASSERT_NE(panel, nullptr);
            // The link to the page is what makes a popup act as a side panel. Without it the same
            // click stays inside the popup, as a later test shows.
            panel->_parent = page;
            panel->_isRight = right;
            (right ? page->_rightPopup : page->_leftPopup) = panel;
            // Panels start hidden, as on the page, so a panel that becomes visible in a test was
            // opened by the action under test.
            node->SetActive(false);
        }
        marker = engine::SceneObject::Create("MouingHere", page->Owner());
        page->_mouingHere = {marker};
        piece = Own(81, "EQ_W_2", 0, 2);
        // This copy is taken before the gem is mounted, so it serves for comparing the sequence.
        // The entry in the player's list is the one that gets the equipment index.
        gem = OwnItem(901, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1);
        data->UserInfo->UserItemList.back().EquipmentIndex = piece.Seq;
        Run(5);
    }

    // Shows the panel on the piece in `state`, as the page does on a tap.
    void Show(ItemInfoPopup* panel, ItemInfoState state = ItemInfoState::Equipment) {
        // Puts node, target and page flag in step. The flags belong to the page, so leaving them
        // out would give a state that the page itself does not produce.
        panel->Owner()->SetActive(true);
        panel->SetTargetEquipment(piece);
        panel->Setup(state, false, nullptr);
        (panel->_isRight ? page->_rightPopupState : page->_leftPopupState) = true;
        Run(5);
    }

    EquipmentRoot* page = nullptr;
    engine::SceneObject* marker = nullptr;
    Qorvel::UserEquipment piece;
    Qorvel::UserItem gem;
};

struct PanelSideCase {
    const char* Name;
    // The other panel is derived from this flag, so both directions run through the same checks.
    bool Right; // the panel acted on is the right one (the list entry)
};

const PanelSideCase PanelSideCases[] = {{"FromTheRightPanel", true}, {"FromTheLeftPanel", false}};

class SidePanelGem : public SidePanels, public testing::WithParamInterface<PanelSideCase> {};

// The empty socket is clicked first, while the other panel is still untouched. In the opposite
// order a panel opened by the gem would hide a wrong opening.
TEST_P(SidePanelGem, AMountedGemOpensOnTheOtherPanelAndAnEmptySocketOpensNothing) {
    const bool right = GetParam().Right;
    ItemInfoPopup* panel = right ? page->_rightPopup : page->_leftPopup;
    ItemInfoPopup* other = right ? page->_leftPopup : page->_rightPopup;
    Show(panel);

    panel->OnClickGem(1);
    Run(2);
    EXPECT_FALSE(Shown(other->Owner())) << "the second socket holds no gem";
    EXPECT_FALSE(right ? page->_leftPopupState : page->_rightPopupState);

    panel->OnClickGem(0);
    Run(2);
    EXPECT_TRUE(Shown(other->Owner()));
    EXPECT_EQ(other->State(), ItemInfoState::Gem);
    ASSERT_TRUE(other->TargetItem);
    EXPECT_EQ(other->TargetItem->Seq, gem.Seq);
    EXPECT_FALSE(other->TargetEquipment);
    EXPECT_TRUE(right ? page->_leftPopupState : page->_rightPopupState);
    // From the right panel the gem opens on the left, where the character stands, so the character
    // is hidden. From the left panel it opens on the right and the character stays.
    EXPECT_EQ(Shown(page->_character), !right) << "the gem over the character hides it";
    EXPECT_EQ(panel->State(), ItemInfoState::Equipment) << "the panel tapped keeps its piece";
    ASSERT_TRUE(panel->TargetEquipment);
    EXPECT_EQ(panel->TargetEquipment->Seq, piece.Seq);
}

INSTANTIATE_TEST_SUITE_P(Sides, SidePanelGem, testing::ValuesIn(PanelSideCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(SidePanels, WithoutAPageTheGemReplacesThePieceInThePopupItself) {
    // Pushed as a popup of its own, with no parent set, although an equipment page lies open
    // beneath it.
    ItemInfoPopup* popup = OpenPanel(piece, std::nullopt, ItemInfoState::Equipment);
    ASSERT_NE(popup, nullptr);
    popup->OnClickGem(0);
    Run(2);
    EXPECT_EQ(popup->State(), ItemInfoState::Gem);
    ASSERT_TRUE(popup->TargetItem);
    EXPECT_EQ(popup->TargetItem->Seq, gem.Seq);
    // The page's panels must stay out of it, which shows that the popup goes by its own link and
    // does not search for an open page.
    EXPECT_FALSE(Shown(page->_leftPopup->Owner()));
    EXPECT_FALSE(Shown(page->_rightPopup->Owner()));
}

class SidePanelClose : public SidePanels, public testing::WithParamInterface<PanelSideCase> {};

// Both panels are open at the start, so the test can tell closing one from closing both.
TEST_P(SidePanelClose, ClearsAndHidesThePanelAndResetsThePagesMarks) {
    const bool right = GetParam().Right;
    ItemInfoPopup* panel = right ? page->_rightPopup : page->_leftPopup;
    Show(page->_leftPopup);
    Show(page->_rightPopup);
    // The character, the set mode and the marker are put into the opposite of their reset state,
    // so each check below depends on the close doing its work. With the right panel the character
    // must stay hidden.
    page->_character->SetActive(false);
    page->_equipmentSetMode = true;
    marker->SetActive(true);

    panel->OnClickClose();
    Run(2);
    EXPECT_FALSE(Shown(panel->Owner()));
    EXPECT_FALSE(panel->TargetEquipment);
    EXPECT_FALSE(panel->TargetItem);
    EXPECT_FALSE(page->_equipmentSetMode);
    EXPECT_FALSE(Shown(marker));
    EXPECT_FALSE(right ? page->_rightPopupState : page->_leftPopupState);
    EXPECT_TRUE(right ? page->_leftPopupState : page->_rightPopupState) << "the other panel stays open";
    EXPECT_TRUE(Shown((right ? page->_leftPopup : page->_rightPopup)->Owner()));
    EXPECT_EQ(Shown(page->_character), !right) << "closing the left panel brings the character back";
    EXPECT_EQ(ui->Find<EquipmentRoot>(), page) << "a side panel closes no view";
}

INSTANTIATE_TEST_SUITE_P(Sides, SidePanelClose, testing::ValuesIn(PanelSideCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(SidePanels, TheWorkshopButtonRunsTheCallbackOnceAndPutsThePageAside) {
    int calls = 0;
    // The Reinforce state is what brings up the workshop action button. Its work is left to this
    // callback, so no page is expected to open here.
    page->_rightPopup->_workshopCallback = [&calls] { ++calls; };
    Show(page->_rightPopup, ItemInfoState::Reinforce);
    ASSERT_TRUE(page->_rightPopup->ButtonShown(ItemInfoPopupBtns::Reinforce));
    Tap(page->_rightPopup, "Frame/Buttons/Reinforce");
    EXPECT_EQ(calls, 1);
    // Putting the page aside hides both panels and the character without clearing the flags, from
    // which the page can tell what was open.
    EXPECT_FALSE(Shown(page->_rightPopup->Owner()));
    EXPECT_FALSE(Shown(page->_leftPopup->Owner()));
    EXPECT_FALSE(Shown(page->_character));
    EXPECT_TRUE(page->_rightPopupState) << "the state flags are kept for the page's return";
}

struct MovePageCase {
    const char* Name;
    const char* Button;
    // Exactly one of the two pages is expected, so this flag also says which one must not open.
    bool Workshop; // the workshop opens; else the equipment book
};

class SidePanelMove : public SidePanels, public testing::WithParamInterface<MovePageCase> {};

TEST_P(SidePanelMove, OpensThePageOverTheEquipmentPageSetAside) {
    const MovePageCase& c = GetParam();
    Show(page->_rightPopup);
    // Sets the left flag by hand while the left panel itself stays hidden, so both flags are true
    // and a move that cleared either would be noticed.
    page->_leftPopupState = true;
    Tap(page->_rightPopup, std::string("Frame/Buttons/") + c.Button);
    ASSERT_TRUE(Settle());
    // Looks for both pages in each case, so a button wired to the wrong page fails twice: once for
    // the page missing and once for the page that should not be there.
    EXPECT_EQ(ui->Find<WorkShopRoot>() != nullptr, c.Workshop);
    EXPECT_EQ(ui->Find<DictionaryEquipmentPopup>() != nullptr, !c.Workshop);
    EXPECT_FALSE(Shown(page->_rightPopup->Owner()));
    EXPECT_FALSE(Shown(page->_leftPopup->Owner()));
    EXPECT_FALSE(Shown(page->_character));
    EXPECT_TRUE(page->_leftPopupState);
    EXPECT_TRUE(page->_rightPopupState);
}

// The name doubles as the button's node under Frame/Buttons, so the second field has to match the
// template.
const MovePageCase MovePageCases[] = {{"MoveWorkShop", "MoveWorkShop", true},
                                      {"MoveDictionary", "MoveDictionary", false}};

INSTANTIATE_TEST_SUITE_P(Buttons, SidePanelMove, testing::ValuesIn(MovePageCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

} // namespace
