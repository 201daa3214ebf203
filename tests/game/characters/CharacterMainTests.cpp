// The character page driven as a player would: taps through the event system, the real request queue and the
// fake game server, frames stepped by hand.

#include "CharacterTestWorld.h"

#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxToast.h"
#include "game/characters/CharacterLevelUpPopup.h"
#include "game/characters/CharacterLevelUpResult.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/CharacterThumbnail.h"
#include "ui/StringHelper.h"

#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using charactertest::CharacterTest;
using nlohmann::ordered_json;
using testsupport::FakeGameServer;

// Falls back to a fixed text when the UI manager, the toast or its text is absent, so a failed
// comparison prints "(no toast)" instead of crashing on a null pointer.
std::string ToastText() {
    UIManager* ui = UIManager::Instance();
    MessageBoxToast* toast = ui ? ui->FindOverlay<MessageBoxToast>() : nullptr;
    return toast && toast->textMessage ? toast->textMessage->GetText() : std::string("(no toast)");
}

// A null row, or a row without a value text, becomes "?" rather than being skipped. The result
// keeps one entry per row, so the position in an ElementsAre list is the row index.
std::vector<std::string> Texts(const std::vector<Qorvel::CharacterStat*>& rows) {
    std::vector<std::string> texts;
    for (const Qorvel::CharacterStat* row : rows) {
        texts.push_back(row && row->_value ? row->_value->GetText() : "?");
    }
    return texts;
}

// The thumbnails of a strip in child order: (character id, picture shown) of each active slot.
std::vector<std::pair<int, bool>> Strip(const engine::SceneObject* content) {
    // Null content gives an empty list, because both helpers here test the pointer in the loop
    // condition.
    std::vector<std::pair<int, bool>> slots;
    for (int i = 0; content && i < content->ChildCount(); ++i) {
        engine::SceneObject* child = content->Child(i);
        auto* thumbnail = child->GetComponent<Qorvel::CharacterThumbnail>();
        if (thumbnail && child->ActiveSelf()) {
            engine::Image* picture = thumbnail->Picture();
            // The picture counts as shown only when its whole parent chain is active, so a picture
            // under a hidden parent reads false. An empty padding slot comes out as {-1, false}.
            slots.emplace_back(thumbnail->CharacterId(), picture && picture->Owner()->ActiveInHierarchy());
        }
    }
    return slots;
}

// Returns the first slot with this character id, active or not, and null when there is none. In
// the skin strip several slots carry the same character id, so a particular skin there has to be
// searched by SkinId instead.
Qorvel::CharacterThumbnail* StripSlot(const engine::SceneObject* content, int characterId) {
    for (int i = 0; content && i < content->ChildCount(); ++i) {
        auto* thumbnail = content->Child(i)->GetComponent<Qorvel::CharacterThumbnail>();
        if (thumbnail && thumbnail->CharacterId() == characterId) {
            return thumbnail;
        }
    }
    return nullptr;
}

// The brace list of string-keyed pairs becomes a JSON object in the shape the fake replies need
// for their Character field. The parameters run id, level, while UserCharacter values elsewhere
// are written level, id, skin.
ordered_json CharacterJson(int id, int level, const char* skin) {
    return {{"Level", level}, {"Id", id}, {"CurrentSkinId", skin}};
}

TEST(CharacterTemplatesTest, EveryTemplateFitsItsViewClass) {
    RegisterCharacterViews();
    // The check returns its findings as a list, and matching it against IsEmpty makes a failure
    // print each finding rather than a bare false.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views",
                                                {"Character_Root", "Character_Thumbnail", "Character_LevelUpInfo_Popup",
                                                 "Common_LevelUpResult_Popup", "CharacterSkinChangeAbilityPopup",
                                                 "Character_LevelUpInfo"}),
                ::testing::IsEmpty());
}

TEST_F(CharacterTest, FullScreenViewsFitPhoneScreens) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    testsupport::ExpectFitsPhoneScreens(page->Owner(), "Character_Root");
    // The initializer runs top to bottom, so all three views are already open above the page
    // before the first of them is measured. The key is streamed on failure because the loop gives
    // no other hint which view was null.
    const std::vector<std::pair<const char*, UIViewController*>> views = {
        {"Common_LevelUpResult_Popup", ui->PushOverlay<CharacterLevelUpResult>()},
        {"Character_LevelUpInfo_Popup", ui->PushPopup<CharacterLevelUpPopup>()},
        {"CharacterSkinChangeAbilityPopup", ui->PushPopup<CharacterSkinChangeAbilityPopup>()}};
    for (const auto& [key, view] : views) {
        ASSERT_NE(view, nullptr) << key;
        testsupport::ExpectFitsPhoneScreens(view->Owner(), key);
    }
}

// The baseline for the other page tests: character 1 at level 1 in the default skin, with nothing
// pending. Later tests change one part of the user data and compare with these values, such as the
// stat row 6, 3, 4, 2, 50.
TEST_F(CharacterTest, SetupDrawsTheCharacterInUse) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SelectCharacterId(), 1);
    EXPECT_EQ(page->SelectSkinId(), "스킨_1_01");
    EXPECT_EQ(page->_title->GetText(), StringHelper::GetString("캐릭터_이름_1"));
    EXPECT_EQ(page->_level->GetText(), "Lv.1");
    EXPECT_EQ(page->_levelMax->GetText(), "(Max.3)");
    // The level row plus the owned default skin's Attack 1; the HP row takes no skin bonus.
    EXPECT_THAT(Texts(page->_statInfo), ::testing::ElementsAre("6", "3", "4", "2", "50"));
    EXPECT_EQ(page->_statInfo[4]->_stat->GetText(), StringHelper::GetString("스탯표기_최대체력_일반"));
    EXPECT_TRUE(page->_goSkinEquip->ActiveSelf());
    // The default skin is the first of its character, so there is nothing to the left. The right
    // arrow shows although the next skin is not owned, since unowned skins can be browsed too.
    EXPECT_FALSE(page->_left->Owner()->ActiveSelf());
    EXPECT_TRUE(page->_right->Owner()->ActiveSelf());
    EXPECT_FALSE(page->_characterChangeBtn->ActiveSelf()) << "the browsed skin is the one in use";
    EXPECT_FALSE(page->_characterAddBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(page->_goSkinInfo->ActiveSelf());
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Character);
    EXPECT_NE(Hud(), nullptr);
    // Characters 2 and 3 are drawn locked, in their default skins, greyscale.
    Qorvel::CharacterThumbnail* second = StripSlot(page->_thumbnailContent, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->LockMark()->ActiveSelf());
    EXPECT_TRUE(second->Picture()->IsGreyscale());
    EXPECT_EQ(second->Picture()->GetSprite().Name, "C_Character2_Default_Thumbnail");
    EXPECT_TRUE(StripSlot(page->_thumbnailContent, 1)->SelectMark()->ActiveSelf());
    EXPECT_FALSE(second->SelectMark()->ActiveSelf());
}

// One layout of the two strips: how many characters the design table holds, which skins the user
// owns, and the (character id, picture shown) pairs expected in each strip.
struct StripCase {
    const char* Name;
    int Characters;
    // May hold skins of other characters as well. Only those of the browsed character belong in
    // the skin strip, so 스킨_2_01 in the second case adds no slot there.
    std::vector<std::string> OwnedSkins;
    std::vector<std::pair<int, bool>> CharacterStrip;
    std::vector<std::pair<int, bool>> SkinStrip;
};

class StripTest : public CharacterTest, public ::testing::WithParamInterface<StripCase> {
protected:
    // The design files are put in place before the base SetUp and the user data is edited after
    // it. Keep that order: the tables must be there when the base builds the world, and data is
    // used only once the base has run.
    void SetUp() override {
        const StripCase& c = GetParam();
        ordered_json rows = ordered_json::array();
        for (int id = 1; id <= c.Characters; ++id) {
            rows.push_back({{"Id", id},
                            {"Group", 1},
                            {"NameKey", "캐릭터_이름_1"},
                            {"UnlockCondition", "-1"},
                            {"Material", "타입:캐시,아이디:0,수량:1000"}});
            if (id > 3) {
                // Only ids above 3 need a skin file here, so seven characters add files for 4, 5,
                // 6 and 7. Each file has one row with Attack 1 and no card; the bonus matters,
                // because a skin with no bonus and no card cannot be browsed. The explicit array()
                // keeps the single row inside a list.
                files["CharacterSkin_" + std::to_string(id) + ".json"] =
                    ordered_json::array({{{"Id", "스킨_" + std::to_string(id)},
                                          {"CharacterId", id},
                                          {"Resources", "C" + std::to_string(id)},
                                          {"Attack", 1},
                                          {"LimitLevel", -1},
                                          {"UnlockCard", "-1"},
                                          {"Material", "-1"}}})
                        .dump();
            }
        }
        files["CharacterData.json"] = rows.dump();
        CharacterTest::SetUp();
        std::vector<Qorvel::UserCharacterSkin> owned;
        for (const std::string& skin : c.OwnedSkins) {
            owned.push_back({skin});
        }
        // Replaces the owned skins instead of adding to them, so the skin strip depends on the
        // case alone.
        data->UserInfo->CharacterSkinList = owned;
    }
};

// Both strips are filled up to five slots and grow beyond that when needed. Three characters leave
// two empty slots and seven leave none; one owned skin leaves four empty slots and two leave
// three.
TEST_P(StripTest, PadsTheStripsWithEmptySlots) {
    const StripCase& c = GetParam();
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Strip(page->_thumbnailContent), c.CharacterStrip);
    EXPECT_EQ(Strip(page->_skinThumbnailContent), c.SkinStrip);
    const engine::Vector3 scale = page->_thumbnailContent->Child(0)->GetComponent<engine::Transform>()->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 0.8f);
    const engine::Vector3 skinScale =
        page->_skinThumbnailContent->Child(0)->GetComponent<engine::Transform>()->LocalScale();
    EXPECT_FLOAT_EQ(skinScale.x, 0.64f);
    // Every later opening reuses the pooled copies.
    const int made = GlobalPoolManager::Get()->GetUseCount(CharacterMain::ThumbnailGroup);
    for (int i = 0; i < 10; ++i) {
        page->Setup(true);
    }
    // Two frames pass before the count is read again, so a copy taken or returned a little after
    // the last Setup is counted too.
    Run(2);
    EXPECT_EQ(GlobalPoolManager::Get()->GetUseCount(CharacterMain::ThumbnailGroup), made);
    EXPECT_EQ(Strip(page->_thumbnailContent), c.CharacterStrip);
    EXPECT_EQ(Strip(page->_skinThumbnailContent), c.SkinStrip);
}

// The first case has fewer characters than the five slots, the second has more. The second also
// owns two skins of character 1, which gives two skin slots with the same character id.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripTest,
    ::testing::Values(StripCase{"ThreeCharactersAndOneSkin",
                                3,
                                {"스킨_1_01"},
                                {{1, true}, {2, true}, {3, true}, {-1, false}, {-1, false}},
                                {{1, true}, {-1, false}, {-1, false}, {-1, false}, {-1, false}}},
                      StripCase{"SevenCharactersAndTwoSkins",
                                7,
                                {"스킨_1_01", "스킨_2_01", "스킨_1_02"},
                                {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}},
                                {{1, true}, {1, true}, {-1, false}, {-1, false}, {-1, false}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharacterTest, EmptySlotsIgnoreTaps) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // With three characters the slots at index 3 and 4 are padding, so index 4 is the last empty
    // one. The assertion on id -1 guards against a fixture change that would turn this into a tap
    // on a real character.
    engine::SceneObject* empty = page->_thumbnailContent->Child(4);
    auto* thumbnail = empty->GetComponent<Qorvel::CharacterThumbnail>();
    ASSERT_EQ(thumbnail->CharacterId(), -1);
    Tap(empty);
    EXPECT_EQ(page->SelectCharacterId(), 1);
    EXPECT_FALSE(thumbnail->HasClickAction());
}

TEST_F(CharacterTest, AStripTapBrowsesTheDefaultSkinOfAnotherCharacter) {
    // The fields are level, id and skin in use: character 2 at level 4, wearing 스킨_2_02. The skin
    // in use differs from the default 스킨_2_01 on purpose, otherwise the test could not tell which
    // of the two the page picked.
    data->UserInfo->CharacterList->push_back({4, 2, "스킨_2_02"});
    data->UserInfo->CharacterSkinList->push_back({"스킨_2_01"});
    data->UserInfo->CharacterSkinList->push_back({"스킨_2_02"});
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(StripSlot(page->_thumbnailContent, 2)->Owner());
    EXPECT_EQ(page->SelectCharacterId(), 2);
    EXPECT_EQ(page->SelectSkinId(), "스킨_2_01") << "the default skin, not the one character 2 uses";
    EXPECT_TRUE(StripSlot(page->_thumbnailContent, 2)->SelectMark()->ActiveSelf());
    EXPECT_FALSE(StripSlot(page->_thumbnailContent, 1)->SelectMark()->ActiveSelf());
    EXPECT_EQ(page->_level->GetText(), "Lv.4");
    EXPECT_TRUE(page->_statActiveAni->IsPlaying(CharacterMain::StatsInClip));
    // The change button appears because an owned character is browsed that is not the one in use.
    EXPECT_TRUE(page->_characterChangeBtn->ActiveSelf());
    // Tapping the browsed character again changes nothing.
    Tap(StripSlot(page->_thumbnailContent, 2)->Owner());
    EXPECT_EQ(page->SelectSkinId(), "스킨_2_01");
}

// Replaces the skin file of character 2 with one row whose four bonuses are all 0 and which has no
// unlock card. The file has to be set before the base SetUp.
class ZeroBonusSkinTest : public CharacterTest {
protected:
    void SetUp() override {
        files["CharacterSkin_2.json"] = R"j([{"Id":"스킨_2_01","CharacterId":2,"Resources":"Character2_Default",
            "Attack":0,"Defence":0,"Luck":0,"Health":0,"LimitLevel":-1,"UnlockCard":"-1","Material":"-1"}])j";
        CharacterTest::SetUp();
    }
};

TEST_F(ZeroBonusSkinTest, AZeroBonusCardlessSkinCannotBeBrowsed) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(StripSlot(page->_thumbnailContent, 2)->Owner());
    // The tap finds no skin to browse, so the page stays on character 1 as a whole instead of
    // switching the character and leaving the skin behind.
    EXPECT_EQ(page->SelectCharacterId(), 1);
}

TEST_F(CharacterTest, AnUnownedSkinShowsItsBonusPreview) {
    // More than the 500 the skin costs, so the inactive button below comes from the level alone.
    // With too little cash the state would be NotEnough, which takes precedence over InActive.
    data->UserInfo->Cash = 1000;
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(page, "Skin/Right");
    EXPECT_EQ(page->SelectSkinId(), "스킨_1_02");
    const std::string green = "<color='#15ff00'> +";
    // The base number stays as it was and the bonus of the unowned skin follows as a green tail:
    // Attack 6 with a bonus of 2 reads 6 and then +2. The HP row gets no tail because skins do not
    // add to it.
    EXPECT_THAT(Texts(page->_statInfo),
                ::testing::ElementsAre("6" + green + "2</color>", "3" + green + "1</color>", "4" + green + "5</color>",
                                       "2" + green + "1</color>", "50"));
    EXPECT_FALSE(page->_goSkinEquip->ActiveSelf());
    // The arrows are now the reverse of the opening state, as 스킨_1_02 is the last skin of
    // character 1.
    EXPECT_TRUE(page->_left->Owner()->ActiveSelf());
    EXPECT_FALSE(page->_right->Owner()->ActiveSelf());
    // Level 1 of 10: the skin cannot be bought yet.
    EXPECT_EQ(page->PurchaseState(), ButtonState::InActive);
    EXPECT_TRUE(page->_lockCharacter->ActiveSelf());
    // Going back must remove the green tails as well as change the skin, hence the second look at
    // all five rows.
    Tap(page, "Skin/Left");
    EXPECT_EQ(page->SelectSkinId(), "스킨_1_01");
    EXPECT_THAT(Texts(page->_statInfo), ::testing::ElementsAre("6", "3", "4", "2", "50"));
}

TEST_F(CharacterTest, ASkinStripTapOpensTheAbilityPanelAtTheThumbnail) {
    data->UserInfo->CharacterSkinList->push_back({"스킨_1_02"});
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Qorvel::CharacterThumbnail* second = nullptr;
    // Both owned skins belong to character 1, so the slot is found by skin id; StripSlot would
    // stop at the first of them.
    for (int i = 0; i < page->_skinThumbnailContent->ChildCount(); ++i) {
        auto* t = page->_skinThumbnailContent->Child(i)->GetComponent<Qorvel::CharacterThumbnail>();
        if (t->SkinId() == "스킨_1_02") {
            second = t;
        }
    }
    ASSERT_NE(second, nullptr);
    Tap(second->Owner());
    ASSERT_TRUE(page->_goSkinInfo->ActiveSelf());
    const float x = second->Owner()->GetComponent<engine::Transform>()->Position().x;
    // The panel is placed half a unit to the left of the tapped thumbnail, compared in world
    // positions because the two sit under different parents.
    EXPECT_FLOAT_EQ(page->_goSkinInfo->GetComponent<engine::Transform>()->Position().x, x - 0.5f);
    // The panel lists the bonuses of the tapped skin itself, four values without HP. They are the
    // same numbers that appear as green tails while the skin is not owned.
    EXPECT_THAT(Texts(page->_skinStat), ::testing::ElementsAre("2", "1", "5", "1"));
    EXPECT_TRUE(page->_goSkillCardOn->ActiveSelf());
    EXPECT_FALSE(page->_goSkillCardOff->ActiveSelf());
    ASSERT_NE(page->_skinUnlockCard, nullptr);
    // Owned skins add to every stat: Attack 5 + 1 + 2.
    EXPECT_EQ(page->_statInfo[0]->_value->GetText(), "8");
    Tap(page, "SkinInfo/Close");
    EXPECT_FALSE(page->_goSkinInfo->ActiveSelf());
}

TEST_F(CharacterTest, ASwitchSendsOnceAndItsReplyMakesTheCharacterCurrent) {
    // Character 2 is owned at level 1 together with its default skin, so the page offers a switch
    // rather than a purchase.
    data->UserInfo->CharacterList->push_back({1, 2, "스킨_2_01"});
    data->UserInfo->CharacterSkinList->push_back({"스킨_2_01"});
    server.Answer(Qorvel::Paths::ChangeCharacter,
                  FakeGameServer::Envelope("Qorvel.LocalResponse.ChangeCharacter",
                                           {{"Character", CharacterJson(2, 1, "스킨_2_01")}, {"ItemResult", nullptr}}));
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(StripSlot(page->_thumbnailContent, 2)->Owner());
    server.Requests();
    // Counted after the strip tap and before the switch, so it is the index at which the next
    // request will land. The order check further down reads paths[before] and paths[before + 1].
    const std::size_t before = server.Requests().size();
    Tap(page, "Buttons/Change");
    EXPECT_EQ(util::PendingLockPacketRequests(), 0) << "a switch locks no input";
    // Since no input is locked, this second tap does reach the button. What stops a second request
    // is the page's own pending state, which is false again once the reply is handled.
    Tap(page, "Buttons/Change");
    ASSERT_TRUE(Settle());
    const std::vector<FakeGameServer::Request> changes = server.Requests(Qorvel::Paths::ChangeCharacter);
    ASSERT_EQ(changes.size(), 1u) << "the double tap sends once";
    EXPECT_EQ(changes[0].Json["CharacterId"], 2);
    EXPECT_EQ(changes[0].Json["SkinId"], "스킨_2_01");
    // The Id field of the request is the name of the packet. The character travels in CharacterId.
    EXPECT_EQ(changes[0].Json["Id"], "Qorvel.ChangeCharacter");
    EXPECT_EQ(data->UserInfo->CurrentCharacterId, 2);
    EXPECT_EQ(page->SelectCharacterId(), 2);
    EXPECT_TRUE(StripSlot(page->_thumbnailContent, 2)->SelectMark()->ActiveSelf());
    EXPECT_FALSE(StripSlot(page->_thumbnailContent, 1)->SelectMark()->ActiveSelf());
    const std::vector<std::string> paths = Paths();
    // At least two requests must follow the mark before both are indexed: the switch first, then
    // the mission fetch that its successful reply sets off.
    ASSERT_GT(paths.size(), before + 1);
    EXPECT_EQ(paths[before], Qorvel::Paths::ChangeCharacter);
    EXPECT_EQ(paths[before + 1], Qorvel::Paths::Mission);
    EXPECT_EQ(server.Requests(Qorvel::Paths::Mission).back().Method, "GET");
    EXPECT_FALSE(page->ChangePending());
}

TEST_F(CharacterTest, ARefusedSwitchChangesNothing) {
    data->UserInfo->CharacterList->push_back({1, 2, "스킨_2_01"});
    data->UserInfo->CharacterSkinList->push_back({"스킨_2_01"});
    // The refused reply still carries a full Character object. The page has to go by the result
    // and ignore that content, or character 2 would become current despite the failure.
    server.Answer(Qorvel::Paths::ChangeCharacter,
                  FakeGameServer::Envelope("Qorvel.LocalResponse.ChangeCharacter",
                                           {{"Character", CharacterJson(2, 1, "스킨_2_01")}}, "Fail"));
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Opening the page may already have fetched missions, so the test compares with this count
    // instead of with zero.
    const int missions = server.Count(Qorvel::Paths::Mission);
    Tap(StripSlot(page->_thumbnailContent, 2)->Owner());
    Tap(page, "Buttons/Change");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count(Qorvel::Paths::ChangeCharacter), 1);
    EXPECT_EQ(data->UserInfo->CurrentCharacterId, 1);
    EXPECT_EQ(page->SelectCharacterId(), 2) << "the page still browses character 2";
    EXPECT_EQ(server.Count(Qorvel::Paths::Mission), missions);
    EXPECT_FALSE(page->ChangePending()) << "a refusal frees the button";
    log.Clear();
}

TEST_F(CharacterTest, BuyingCharacterThreeAppendsItAndItsSkin) {
    data->UserInfo->ClearChapterList = std::vector<Qorvel::ChapterClearInfo>{{1, true, 0}, {2, true, 0}};
    // Character 3 costs 5 tokens, so this is exactly enough. Chapters 1 and 2 are cleared above
    // because its unlock condition needs them.
    GiveTokens(5);
    // The reply sets the balance directly; the client does not subtract a price. The 7 is an
    // unusual amount, so seeing it later in the user data and in the HUD proves that both came
    // from this reply.
    const ordered_json currency = {{"Gold", 1200}, {"Cash", 7}, {"PaidCash", 0}, {"Stamina", 60}};
    server.Answer(Qorvel::Paths::ChangeCharacter,
                  FakeGameServer::Envelope(
                      "Qorvel.LocalResponse.ChangeCharacter",
                      {{"Character", CharacterJson(3, 1, "스킨_3_01")}, {"ItemResult", {{"Currency", currency}}}}));
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Hud(), nullptr);
    // The purchase lands while the HUD is still counting to the opening cash.
    const std::string cashBefore = Hud()->CashText()->GetText();
    // If the HUD already read 7 here, the final HUD check would pass without any update.
    ASSERT_NE(cashBefore, "7");
    Tap(StripSlot(page->_thumbnailContent, 3)->Owner());
    ASSERT_EQ(page->SelectCharacterId(), 3);
    EXPECT_EQ(page->PurchaseState(), ButtonState::Normal);
    EXPECT_FALSE(page->_lockCharacter->ActiveSelf());
    EXPECT_TRUE(page->_characterPurcheaseMaterialObj->ActiveSelf()) << "a token price shows its item icon";
    EXPECT_EQ(page->_characterPurcheaseMaterial->GetSprite().Name, "icon_token_craft_Small");
    Tap(page, "Buttons/Add");
    MessageBoxCurrency* box = ui->FindPopup<MessageBoxCurrency>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), StringHelper::GetString("캐릭터씬_캐릭터구매안내"));
    EXPECT_EQ(server.Count(Qorvel::Paths::ChangeCharacter), 0) << "nothing is sent before the OK";
    // Confirms through the box's own handler. Until this call the purchase exists only as an open
    // box, as the zero request count above shows.
    box->Click_OK();
    ASSERT_TRUE(Settle());
    const std::vector<FakeGameServer::Request> buys = server.Requests(Qorvel::Paths::ChangeCharacter);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].Json["CharacterId"], 3);
    EXPECT_EQ(buys[0].Json["SkinId"], "스킨_3_01");
    EXPECT_EQ(data->UserInfo->Cash, 7);
    // The bought character and its skin are appended at the end of their lists, which is why
    // back() finds them. The purchase also makes the character current without a separate switch.
    EXPECT_EQ(data->UserInfo->CharacterList->back().Id, 3);
    EXPECT_EQ(data->UserInfo->CharacterSkinList->back().SkinId, "스킨_3_01");
    EXPECT_EQ(data->UserInfo->CurrentCharacterId, 3);
    EXPECT_EQ(page->SelectCharacterId(), 3);
    EXPECT_FALSE(page->_characterAddBtn->Owner()->ActiveSelf());
    // Its design rows: group 3 at level 1 (of 3) plus the default skin's Luck 1, now owned.
    EXPECT_EQ(page->_title->GetText(), StringHelper::GetString("캐릭터_이름_3"));
    EXPECT_EQ(page->_levelMax->GetText(), "(Max.3)");
    EXPECT_THAT(Texts(page->_statInfo), ::testing::ElementsAre("4", "2", "3", "5", "64"));
    Run(90); // the HUD counts to a new value over a second
    EXPECT_EQ(Hud()->CashText()->GetText(), "7") << "the HUD shows the cash the reply left (was " << cashBefore << ")";
}

// The skin of LimitLevel 10 of character 1, whose chapters (1 and 2) are to be cleared in these cases.
struct PurchaseCase {
    const char* Name;
    int Level;
    bool Affordable;
    bool Cleared;
    ButtonState State;
    bool Lock;
    const char* Toast; // null: the tap opens the purchase box
};

class PurchaseStateTest : public CharacterTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    void SetUp() override {
        // Gives character 1 an unlock condition of chapters 1 and 2, so that the level and the
        // chapter condition of its second skin can be varied independently.
        files["CharacterData.json"] = R"j([
  {"Id":1,"Group":1,"NameKey":"캐릭터_이름_1","UnlockCondition":"1;2","Material":"-1"}])j";
        CharacterTest::SetUp();
        const PurchaseCase& c = GetParam();
        data->UserInfo->CharacterList = std::vector<Qorvel::UserCharacter>{{c.Level, 1, "스킨_1_01"}};
        // The skin costs 500, so the two amounts lie on either side of the limit: 500 is enough,
        // 499 is one short. PaidCash is set to 0 so that it cannot make up the difference.
        data->UserInfo->Cash = c.Affordable ? 500 : 499;
        data->UserInfo->PaidCash = 0;
        if (c.Cleared) {
            data->UserInfo->ClearChapterList = std::vector<Qorvel::ChapterClearInfo>{{1, true, 0}, {2, true, 0}};
        } else {
            // One of the two chapters is cleared here, which shows that the condition needs both
            // and not just either.
            data->UserInfo->ClearChapterList = std::vector<Qorvel::ChapterClearInfo>{{1, true, 0}};
        }
    }
};

TEST_P(PurchaseStateTest, GivesTheButtonItsStateClickAndLock) {
    const PurchaseCase& c = GetParam();
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(page, "Skin/Right");
    ASSERT_EQ(page->SelectSkinId(), "스킨_1_02");
    EXPECT_EQ(page->PurchaseState(), c.State);
    EXPECT_EQ(page->_lockCharacter->ActiveSelf(), c.Lock);
    // The lock text is filled in for every case, even where the lock itself is hidden, and names
    // the character and the required level 10.
    EXPECT_EQ(page->_lockText->GetText(),
              StringHelper::GetStringFormat("캐릭터씬_해금레벨미달", StringHelper::GetString("캐릭터_이름_1"), 10));
    EXPECT_FALSE(page->_characterPurcheaseMaterialObj->ActiveSelf()) << "cash shows no item icon";
    Tap(page, "Buttons/Add");
    if (c.Toast) {
        EXPECT_EQ(ToastText(), StringHelper::GetString(c.Toast));
        EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
    } else {
        MessageBoxCurrency* box = ui->FindPopup<MessageBoxCurrency>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textMessage->GetText(), StringHelper::GetString("캐릭터씬_스킨구매안내"));
    }
    // Holds for the Normal case too: opening the purchase box sends nothing by itself.
    EXPECT_EQ(server.Count(Qorvel::Paths::ChangeCharacter), 0);
}

// The cases fix three separate rules. The state is NotEnough when cash is short, else InActive
// when level or chapters fail, else Normal. The lock follows the level alone. The toast checks
// level, then price, then chapters: level 9 and short names the unlock condition, while level 10,
// short and not cleared names the shortage.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseStateTest,
    ::testing::Values(
        PurchaseCase{"Level10AffordableCleared", 10, true, true, ButtonState::Normal, false, nullptr},
        PurchaseCase{"Level9AffordableCleared", 9, true, true, ButtonState::InActive, true, "토스트_캐릭터씬_해금조건"},
        PurchaseCase{"Level10ShortCleared", 10, false, true, ButtonState::NotEnough, false, "토스트_구매재화부족_공용"},
        PurchaseCase{"Level9ShortCleared", 9, false, true, ButtonState::NotEnough, true, "토스트_캐릭터씬_해금조건"},
        // Only the chapter condition fails: the button is inactive and the toast names the unlock condition.
        PurchaseCase{"Level10AffordableNotCleared", 10, true, false, ButtonState::InActive, false,
                     "토스트_캐릭터씬_해금조건"},
        PurchaseCase{"Level9AffordableNotCleared", 9, true, false, ButtonState::InActive, true,
                     "토스트_캐릭터씬_해금조건"},
        PurchaseCase{"Level10ShortNotCleared", 10, false, false, ButtonState::NotEnough, false,
                     "토스트_구매재화부족_공용"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The same idea for buying a whole character, here character 3 with its price of 5 tokens. There
// is no level condition, only the chapters, and every case ends in a toast.
struct CharacterPurchaseCase {
    const char* Name;
    bool Cleared;
    int Tokens;
    ButtonState State;
    bool Lock;
    const char* Toast;
};

class CharacterPurchaseTest : public CharacterTest, public ::testing::WithParamInterface<CharacterPurchaseCase> {};

TEST_P(CharacterPurchaseTest, NamesTheConditionBeforeTheShortage) {
    const CharacterPurchaseCase& c = GetParam();
    // When the case is not cleared, the chapter list stays as the base fixture left it.
    if (c.Cleared) {
        data->UserInfo->ClearChapterList = std::vector<Qorvel::ChapterClearInfo>{{1, true, 0}, {2, true, 0}};
    }
    GiveTokens(c.Tokens);
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(StripSlot(page->_thumbnailContent, 3)->Owner());
    EXPECT_EQ(page->PurchaseState(), c.State);
    EXPECT_EQ(page->_lockCharacter->ActiveSelf(), c.Lock);
    Tap(page, "Buttons/Add");
    EXPECT_EQ(ToastText(), StringHelper::GetString(c.Toast));
}

// Two rules differ from the skin cases. The chapter condition is named before the shortage, so 4
// tokens without the chapters gives the unlock toast. The lock also stays on when only tokens are
// missing; it goes off once the purchase is possible, as in the test that buys character 3.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterPurchaseTest,
                         ::testing::Values(CharacterPurchaseCase{"NotClearedAndShort", false, 4, ButtonState::NotEnough,
                                                                 true, "토스트_캐릭터씬_해금조건"},
                                           CharacterPurchaseCase{"NotClearedAffordable", false, 5,
                                                                 ButtonState::InActive, true,
                                                                 "토스트_캐릭터씬_해금조건"},
                                           CharacterPurchaseCase{"ClearedAndShort", true, 4, ButtonState::NotEnough,
                                                                 true, "토스트_구매재화부족_공용"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Character 2 has no unlock condition here and no price entry, while character 1 keeps "-1" as its
// material. Only the missing price can then hold back the purchase.
class EmptyPriceTest : public CharacterTest {
protected:
    void SetUp() override {
        files["CharacterData.json"] = R"j([
  {"Id":1,"Group":1,"NameKey":"캐릭터_이름_1","UnlockCondition":"-1","Material":"-1"},
  {"Id":2,"Group":2,"NameKey":"캐릭터_이름_2","UnlockCondition":"-1","Material":""}])j";
        CharacterTest::SetUp();
    }
};

TEST_F(EmptyPriceTest, AnEmptyPriceGivesTheInactiveButton) {
    // Plenty of cash, so the inactive button cannot be explained by a shortage.
    data->UserInfo->Cash = 5000;
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(StripSlot(page->_thumbnailContent, 2)->Owner());
    ASSERT_EQ(page->SelectCharacterId(), 2);
    EXPECT_EQ(page->PurchaseState(), ButtonState::InActive);
    Tap(page, "Buttons/Add");
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_캐릭터씬_해금조건"));
    EXPECT_TRUE(log.HasWarning("no price of character 2"));
    // A second tap must not get past the check either; still no purchase box opens.
    Tap(page, "Buttons/Add");
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
}

TEST_F(CharacterTest, ThinDataIsDrawnAsFarAsItGoes) {
    // The current character has no record: the strip is drawn, the rest logged.
    data->UserInfo->CurrentCharacterId = 9;
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Strip(page->_thumbnailContent).size(), 5u);
    EXPECT_TRUE(log.HasError("데이터 없음: character -1"));
    EXPECT_TRUE(log.HasError("캐릭터 리스트에 캐릭터가 없음 : 9"));
    // Empties the log so that the checks below see only what the second Setup writes.
    log.Clear();
    // A browsed skin and a level row that do not exist.
    data->UserInfo->CurrentCharacterId = 1;
    // Level 7 has no row in the level table and the skin id matches no skin, so both lookups fail
    // at once while the character itself is found.
    data->UserInfo->CharacterList = std::vector<Qorvel::UserCharacter>{{7, 1, "스킨_없음"}};
    page->Setup(true);
    EXPECT_EQ(page->_textSkinName->GetText(), "");
    // Without a level row every base value counts as 0. The remaining 1 is the Attack bonus of the
    // default skin, which the user still owns: 0 + 1, where level 1 gives 5 + 1.
    EXPECT_THAT(Texts(page->_statInfo), ::testing::ElementsAre("1", "0", "0", "0", "0"));
    EXPECT_TRUE(log.HasWarning("데이터 없음: skin 스킨_없음 of character 1"));
    EXPECT_TRUE(log.HasWarning("데이터 없음: CharacterLevelSetting_1 level 7"));
    log.Clear();
}

// Value minus Before goes in brackets after a fixed plus sign, so 12 to 15 reads 15(+3) and 9 to 7
// reads 7(+-2). Equal values show neither bracket nor arrow. Before -1 stands for no earlier
// value: the bracket is left out, but the arrow still shows.
TEST(CharacterStatTest, RowsWriteTheValueTheGainAndTheArrow) {
    struct Case {
        const char* Name;
        int Before;
        int Value;
        const char* Text;
        bool Arrow;
    };
    // Declared before the loop so that the engine exists while the scene objects are created and
    // outlives all of them.
    engine::Engine eng;
    for (const Case& c : {Case{"Rise", 12, 15, "15(+3)", true}, Case{"Same", 15, 15, "15", false},
                          Case{"NoEarlierValue", -1, 7, "7", true}, Case{"Fall", 9, 7, "7(+-2)", false}}) {
        SCOPED_TRACE(c.Name);
        engine::SceneObject* root = engine::SceneObject::Create("Row");
        auto* row = root->AddComponent<Qorvel::CharacterStat>();
        row->_stat = engine::SceneObject::Create("Stat", root)->AddComponent<engine::Text>();
        row->_value = engine::SceneObject::Create("Value", root)->AddComponent<engine::Text>();
        // The arrow is not assigned to the row as the two texts are. Setup has to find it among
        // the row's children, so the object's name and place matter.
        engine::SceneObject* arrow = engine::SceneObject::Create("Arrow", root);
        row->Setup(Qorvel::EquipmentBasicStatusType::Attack, c.Value, c.Before);
        EXPECT_EQ(row->_value->GetText(), c.Text);
        EXPECT_EQ(arrow->ActiveSelf(), c.Arrow);
        // A gain of 0 leaves the text alone, and a gain of 4 appends the green tail to what Setup
        // wrote, brackets included: 15(+3) is followed by +4.
        row->Setup_UpgradeStat(0);
        EXPECT_EQ(row->_value->GetText(), c.Text);
        row->Setup_UpgradeStat(4);
        EXPECT_EQ(row->_value->GetText(), std::string(c.Text) + "<color='#15ff00'> +4</color>");
        engine::Object::DestroyImmediate(root);
    }
}

} // namespace
