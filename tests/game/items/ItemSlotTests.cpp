// The item icon: stacks of items and equipment, the reset between uses, the grade frames and the click rules; owned
// pieces with their exp bar, max mark and gem sockets, the small forms, and the way into the information popup.

#include "game/items/ItemSlot.h"

#include "app/views/MessageBoxTestSupport.h"
#include "data/StringSourceBinding.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "game/characters/DictionaryEquipmentViewPopup.h"
#include "game/items/ItemInfoPopup.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/EquipmentRules.h"
#include "support/ParamName.h"
#include "support/TableFixture.h"
#include "support/ViewTemplateCheck.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Define::ITEM_TYPE;

// For equipment, ReinforceValue carries the exp total and not the level: 30 is drawn as Lv.3 on
// the tables of ItemSlotTest. The default of 1 therefore gives a level 1 piece.
Qorvel::ItemForm Stack(ITEM_TYPE type, std::string id, std::int64_t value, int reinforce = 1, int transcendence = 0) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = std::move(id);
    form.itemValue = value;
    form.ReinforceValue = reinforce;
    form.TranscendenceValue = transcendence;
    return form;
}

// Tests the icon on a few table rows written by the fixture itself, so the expected names and
// levels can be read off here. The rows go to a temporary folder, are loaded, and then the real
// ItemSlot view is placed in the scene.
class ItemSlotTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterItemInfoPopupView();
        PreloadFile("Equipment_ItemDetails_Popup");
        // Type holds the number of the ITEM_TYPE value, so a row is found by type and ID together;
        // the token's 9 turns up again in the warning for an unknown item.
        folder.Write("Common_Item.json", R"([{"Type":2,"ID":"0","NameKey":"골드","Resource":"icon_gold"},
                                             {"Type":9,"ID":"T_1","NameKey":"토큰","Resource":"icon_token"}])");
        // The two grades lead to different frame colours: 2 to _rare and 1000 to _season. Both
        // kinds share reinforce setting 1, the file written next.
        folder.Write("Equipment.json", R"j([{"Id":"EQ_R","Grade":"2","ReinforceSettingNumber":1,"Sprite":"eq_rare"},
                                             {"Id":"EQ_S","Grade":"1000","ReinforceSettingNumber":1,"Sprite":"eq_season"}])j");
        // NeedExp is a running total at which a level is left. With 30 exp the rows for 10 and 30
        // are passed, which gives level 3, the last row and so the maximum.
        folder.Write("EquipmentSetting_1.json", R"([{"EnchantLevel":1,"NeedExp":10},{"EnchantLevel":2,"NeedExp":30},
                                                    {"EnchantLevel":3,"NeedExp":60}])");
        folder.Write("EquipmentGem.json", R"([{"Id":"GEM_1","Resource":"gem_red"}])");
        tables.Load<TableCommonItemInfo>();
        tables.Load<TableEquipment>();
        tables.Load<TableEquipmentReinforceLvSet>();
        tables.Load<TableEquipmentGem>();
        // The view is read from the source tree, so a renamed node or a lost binding in the
        // shipped JSON shows up in these tests.
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/ItemSlot.json", "ItemSlot");
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        engine::SceneObject* node = loaded.Value()->Instantiate(root->Find("StackOverlay"));
        ASSERT_NE(node, nullptr);
        slot = node->GetComponent<ItemSlot>();
        ASSERT_NE(slot, nullptr);
        slot->_iconAtlas = "Atlas_Item";
        slot->_equipmentAtlas = "Atlas_Equipment";
    }

    // A null node counts as hidden instead of crashing the check.
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveSelf(); }

    testsupport::TempTableFolder folder;
    // Must stay declared after folder: members are built in order of declaration, and this one
    // takes the folder's path.
    testsupport::TableFixture tables{folder.Path()};
    ItemSlot* slot = nullptr;
};

// The template check returns its list of problems, so empty means that all bindings resolved. The
// sizes cover two 16:9 screens and a wider one, about 2.17 to 1.
TEST_F(ItemSlotTest, TemplateBindsAtPhoneResolutions) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"ItemSlot"}), ::testing::IsEmpty());
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect rect = slot->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GT(rect.width, 0) << width;
        EXPECT_LE(rect.width, width) << width;
        EXPECT_LE(rect.height, height) << width;
    }
    // The screen size is static state and would carry over into later tests. The loop uses EXPECT,
    // not ASSERT, so a failed size still reaches this reset.
    engine::Screen::Reset();
}

TEST_F(ItemSlotTest, ACurrencyStackShowsItsIconAndAmountOnlyWhenAsked) {
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 150), true);
    EXPECT_TRUE(Shown(slot->_item));
    EXPECT_FALSE(Shown(slot->_equipment));
    EXPECT_EQ(slot->_itemIcon->GetSprite().Name, "icon_gold");
    EXPECT_TRUE(Shown(slot->_count->Owner()));
    EXPECT_EQ(slot->_count->GetText(), "150");
    ASSERT_TRUE(slot->ShownItem());
    EXPECT_EQ(slot->ShownItem()->Seq, -1) << "a display stack";

    // The same icon is drawn again without an amount, so the count shown for the gold has to be
    // hidden and not just left alone.
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_1", 3), false);
    EXPECT_EQ(slot->_itemIcon->GetSprite().Name, "icon_token");
    EXPECT_FALSE(Shown(slot->_count->Owner()));
}

TEST_F(ItemSlotTest, AGemNeverShowsAnAmountAndAnUnknownItemIsLoggedWithoutIcon) {
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 4), true);
    EXPECT_EQ(slot->_itemIcon->GetSprite().Name, "gem_red");
    EXPECT_EQ(slot->_count->GetText(), "");

    // Takes away gem_red by hand, so that HasSprite below tells whether the failed lookup set a
    // picture, whatever the earlier stack left behind.
    slot->_itemIcon->SetSprite("", "");
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_MISSING", 1), true);
    EXPECT_FALSE(slot->_itemIcon->HasSprite());
    EXPECT_TRUE(log.HasWarning("item.ItemId:T_MISSING item.ItemTyp:9"));
}

TEST_F(ItemSlotTest, AnEquipmentStackDrawsItsKindWithLevelStarsAndGradeColours) {
    // Exp 30 and transcendence 2: the level becomes 3 of 3, the text reads +2, and the stars at
    // indexes 0 and 1 are lit while index 2 stays dark.
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1, 30, 2), true);
    EXPECT_TRUE(Shown(slot->_equipment));
    EXPECT_FALSE(Shown(slot->_item));
    EXPECT_EQ(slot->Type(), ITEM_TYPE::ITEM_TYPE_EQUIPMENT);
    EXPECT_EQ(slot->_equipmentImage->GetSprite().Name, "eq_rare");
    EXPECT_EQ(slot->_enchant->GetText(), "Lv.3");
    EXPECT_TRUE(Shown(slot->_maxCheck)) << "level 3 of three rows";
    EXPECT_EQ(slot->_transcendenceCount->GetText(), "+2");
    EXPECT_TRUE(Shown(slot->_transcendenceStars[1]));
    EXPECT_FALSE(Shown(slot->_transcendenceStars[2]));
    EXPECT_EQ(slot->_box->GetColor(), slot->_rare._boxColor);
    ASSERT_TRUE(slot->ShownEquipment()) << "kept as a display piece";
    EXPECT_EQ(slot->ShownEquipment()->EquipmentId.value_or(""), "EQ_R");

    // Exp 1 and transcendence 0 on the same icon. It is below the first row's 10, so the level is
    // 1, and the max mark and stars of EQ_R must be gone.
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_S", 1), true);
    EXPECT_EQ(slot->_box->GetColor(), slot->_season._boxColor);
    EXPECT_FALSE(Shown(slot->_maxCheck)) << "the reset hides the mark of the earlier piece";
    EXPECT_FALSE(Shown(slot->_transcendenceStars[0]));
}

TEST_F(ItemSlotTest, DropItemsHideTheRewardBoxOnlyForItems) {
    slot->SetItem_DropItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 20));
    EXPECT_FALSE(Shown(slot->_goItemRewardBox));
    EXPECT_FALSE(Shown(slot->_goItemRewardTextNum));
    EXPECT_TRUE(Shown(slot->_count->Owner())) << "drops always show their amount";

    // Follows a gold drop on the same icon, so this also checks that the reward box and its number
    // come back after being hidden.
    slot->SetItem_DropItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1));
    EXPECT_TRUE(Shown(slot->_goItemRewardBox));
    EXPECT_TRUE(Shown(slot->_goItemRewardTextNum));
    EXPECT_FALSE(slot->ShownEquipment()) << "a drop keeps no display piece";
}

TEST_F(ItemSlotTest, TheResetClearsMarksAndBonusButKeepsClickCallbacks) {
    // Both marks are switched on directly, which gives the reset in SetItem something to clear.
    slot->_bonus->SetActive(true);
    slot->_newMark->SetActive(true);
    int byIndex = 0;
    // Counts the calls made with index -1. A call with another index sets -100, so the final 1
    // means one click answered, with the right index.
    slot->_cbEquipment = [&](int index) { byIndex = index == -1 ? byIndex + 1 : -100; };
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 5), true);
    EXPECT_FALSE(Shown(slot->_bonus));
    EXPECT_FALSE(Shown(slot->_newMark));
    slot->OnClickItem();
    EXPECT_EQ(byIndex, 1) << "an earlier index callback still answers, with index -1";
}

TEST_F(ItemSlotTest, ClickRulesFollowTheShownThingAndTheLock) {
    std::vector<std::string> calls;
    // Set before SetItem, which replaces it with nothing. An item callback has to be assigned
    // after the stack is drawn, as is done further down.
    slot->_cbItemClick = [&](const Qorvel::UserItem&) { calls.push_back("cleared"); };
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_TOKEN, "T_1", 2), true);
    slot->OnClickItem();
    EXPECT_TRUE(calls.empty()) << "a stack is drawn without an item callback";
    ItemInfoPopup* info = ui->FindPopup<ItemInfoPopup>();
    ASSERT_NE(info, nullptr) << "without a callback the tap opens the information";
    EXPECT_EQ(info->State(), ItemInfoState::Etc);
    ASSERT_TRUE(info->TargetItem);
    EXPECT_EQ(info->TargetItem->ItemId, "T_1");
    slot->_cbItemClick = [&](const Qorvel::UserItem& item) { calls.push_back("item:" + item.ItemId); };
    slot->OnClickItem();
    // The lock makes the next click do nothing: the exact list below holds one entry although two
    // clicks follow the assignment of the callback.
    slot->_clickLock = true;
    slot->OnClickItem();
    EXPECT_THAT(calls, ::testing::ElementsAre("item:T_1"));

    // Unlike the item callback, this one is assigned before SetItem and still answers afterwards.
    // The same SetItem also lifts the click lock set above, or the next click would be swallowed.
    // A stack has no place in a list, hence index -1.
    slot->_cbEquipmentClick = [&](const Qorvel::UserEquipment& piece, int index) {
        calls.push_back("equipment:" + piece.EquipmentId.value_or("") + ":" + std::to_string(index));
    };
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_EQUIPMENT, "EQ_R", 1), true);
    slot->OnClickItem();
    EXPECT_THAT(calls, ::testing::ElementsAre("item:T_1", "equipment:EQ_R:-1"));
}

// ---- owned pieces, small forms and the way into the popup, on the design tables ---------------------------------

class OwnedIconTest : public uitest::MessageBoxTest {
protected:
    // Uses the full design tables and a profile, because owned pieces find their mounted gems
    // through the user's item list and not through the arguments of SetEquipment.
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterItemInfoPopupView();
        BindStringSource();
        // Held in an optional so the tables can be built here, after the base set-up, and dropped
        // at a chosen point in TearDown.
        tables.emplace(testsupport::TableFixture::DesignFolder());
        tables->LoadAll();
        ASSERT_TRUE(tables->Finished());
        for (const char* key : {"Equipment_ItemDetails_Popup", "Dictionary_ItemDetails_Popup"}) {
            PreloadFile(key);
        }
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{10, 1, "스킨_1_01"}};
        data = ClientGlobalData::Instance();
        ASSERT_NE(data, nullptr);
        // The profile goes into the shared ClientGlobalData instance, where the icon and popup
        // look for it; Piece and Gem add to its lists.
        data->UserInfo = profile;
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/ItemSlot.json", "ItemSlot");
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        slot = loaded.Value()->Instantiate(root->Find("StackOverlay"))->GetComponent<ItemSlot>();
        ASSERT_NE(slot, nullptr);
        slot->_equipmentAtlas = "Atlas_Equipment";
        slot->_iconAtlas = "Atlas_Item";
        // One frame passes so that the new icon is laid out before a test reads its rectangle for
        // a tap.
        Run(1);
    }
    void TearDown() override {
        // The instance is shared, so the profile is taken out again, and before the tables that
        // its ids refer to.
        data->UserInfo.reset();
        tables.reset();
        uitest::MessageBoxTest::TearDown();
    }

public:
    // A press and release on the icon's centre, handled in one frame.
    void TapIcon() {
        // Pointer events take the whole input path, hit test included, where a direct OnClickItem
        // call would skip it.
        const engine::Vector2 centre = slot->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveSelf(); }
    // Greyscale is recognised by a material set on the image; a plain image has none. A null image
    // counts as not grey.
    static bool Grey(const engine::Image* image) { return image && image->GetMaterial() != nullptr; }

    // Returns a copy of the row added to the profile. Its seq is what a gem's mountedOn must name
    // to appear in one of the sockets.
    Qorvel::UserEquipment Piece(std::int64_t seq, const char* id, int exp, int sockets = 0) {
        Qorvel::UserEquipment piece = util::SetUserEquipmentInfo(static_cast<int>(seq), id, exp, 0, sockets);
        data->UserInfo->UserEquipmentList.push_back(piece);
        return piece;
    }
    // Durability 0 makes a spent gem. With mountedOn 0 the gem is loose; otherwise it names the
    // piece's Seq, and that piece may be added later, since the link is looked up when the icon is
    // drawn.
    Qorvel::UserItem Gem(std::int64_t seq, const char* id, std::int64_t durability, std::int64_t mountedOn = 0) {
        Qorvel::UserItem gem;
        gem.Seq = seq;
        gem.ItemType = Define::ITEM_TYPE::ITEM_TYPE_GEM;
        gem.ItemId = id;
        gem.Count = 1;
        gem.Durability = durability;
        gem.EquipmentIndex = mountedOn;
        data->UserInfo->UserItemList.push_back(gem);
        return gem;
    }
    ItemInfoPopup* OpenPopup() const { return ui->FindPopup<ItemInfoPopup>(); }
    UIManager& Ui() const { return *ui; }
    // With Ui, OpenPopup and Log, this opens inherited members to the case functions, which are
    // not members of the fixture and can reach just its public part.
    static void Frames(int count) { Run(count); }

    std::optional<testsupport::TableFixture> tables;
    ClientGlobalData* data = nullptr;
    ItemSlot* slot = nullptr;
    testsupport::LogCapture& Log() { return log; }
};

// One named check on an owned icon. The fixture comes in as an argument because the table of cases
// is built before a fixture exists.
struct IconCase {
    const char* Name;
    std::function<void(OwnedIconTest&)> Check;
};

class OwnedIconCases : public OwnedIconTest, public testing::WithParamInterface<IconCase> {};

// GoogleTest builds a new fixture for each case, so no case sees the icon or the profile of
// another.
TEST_P(OwnedIconCases, Draws) {
    GetParam().Check(*this);
}

const IconCase IconCases[] = {
    {"APieceAtItsLastLevelShowsTheMaxMarkAndAFullBar",
     [](OwnedIconTest& t) {
         // 100 exp reaches level 5, the last one for EQ_W_0. With no next level to measure
         // against, the bar is drawn full instead of as a share.
         t.slot->SetEquipment(t.Piece(1, "EQ_W_0", 100), false, nullptr, true);
         EXPECT_EQ(t.slot->_enchant->GetText(), "Lv.5");
         EXPECT_TRUE(OwnedIconTest::Shown(t.slot->_maxCheck));
         ASSERT_TRUE(OwnedIconTest::Shown(t.slot->_expbar->Owner()));
         EXPECT_FLOAT_EQ(t.slot->_expbar->Value(), 1.0f);
     }},
    {"TheBarAtLevelOneIsTheExpOverTheFirstRow",
     [](OwnedIconTest& t) {
         // The first row needs 10 exp and no row comes before it, so the share is counted from
         // zero: 5 / 10 = 0.5.
         t.slot->SetEquipment(t.Piece(1, "EQ_W_0", 5), false, nullptr, true);
         EXPECT_EQ(t.slot->_enchant->GetText(), "Lv.1");
         EXPECT_FLOAT_EQ(t.slot->_expbar->Value(), 0.5f);
         EXPECT_FALSE(OwnedIconTest::Shown(t.slot->_maxCheck));
     }},
    {"TheBarAtLevelThreeIsTheShareBetweenTheRows",
     [](OwnedIconTest& t) {
         // 45 is past the 30 that ends level 2 and short of the 60 that ends level 3. The bar
         // starts again at each level, so it does not show 45 / 60.
         t.slot->SetEquipment(t.Piece(1, "EQ_W_0", 45), false, nullptr, true);
         EXPECT_EQ(t.slot->_enchant->GetText(), "Lv.3");
         EXPECT_FLOAT_EQ(t.slot->_expbar->Value(), 0.5f) << "(45 - 30) / (60 - 30)";
         t.slot->SetEquipment(t.Piece(2, "EQ_W_0", 45), false, nullptr, false);
         EXPECT_FALSE(OwnedIconTest::Shown(t.slot->_expbar->Owner())) << "no bar unless asked";
     }},
    {"ASpentGemIsGreyAndAnOpenSocketShowsOnlyItsFrame",
     [](OwnedIconTest& t) {
         // The gem names piece 5 before that piece is added. Two sockets are open: the gem fills
         // the first, the second stays an empty frame, and the third view belongs to no socket.
         t.Gem(70, "GEM_1", 0, 5);
         t.slot->SetEquipment(t.Piece(5, "EQ_W_1", 0, 2), false, nullptr, false);
         GemSlot* mounted = t.slot->_gemSlots[0];
         GemSlot* open = t.slot->_gemSlots[1];
         EXPECT_TRUE(OwnedIconTest::Shown(mounted->_active));
         EXPECT_EQ(mounted->_gemImg->GetSprite().Name, "Gem_1");
         EXPECT_TRUE(OwnedIconTest::Grey(mounted->_gemImg));
         EXPECT_TRUE(OwnedIconTest::Shown(open->_empty));
         EXPECT_FALSE(OwnedIconTest::Shown(open->_active));
         EXPECT_FALSE(OwnedIconTest::Shown(t.slot->_gemSlots[2]->_empty)) << "a socket not opened stays hidden";
     }},
    {"AFourthOrFifthSocketDrawsNothingBeyondTheThreeViews",
     [](OwnedIconTest& t) {
         t.Gem(71, "GEM_2", 5, 6);
         t.Gem(72, "GEM_2", 5, 6);
         t.Gem(73, "GEM_2", 5, 6);
         t.Gem(74, "GEM_2", 5, 6);
         // Five sockets and four gems meet an array of three views, so drawing has to stop at the
         // last view instead of running past it.
         t.slot->SetEquipment(t.Piece(6, "EQ_W_4", 0, 5), false, nullptr, false);
         for (GemSlot* socket : t.slot->_gemSlots) {
             EXPECT_TRUE(OwnedIconTest::Shown(socket->_active));
             EXPECT_FALSE(OwnedIconTest::Grey(socket->_gemImg));
         }
         const auto* kinds = Table::Get<TableEquipment>();
         // This form takes a table row and a socket count, with no Seq to look gems up by. The
         // gems drawn a moment ago must therefore turn back into empty frames.
         t.slot->SetEquipment(*kinds->GetEquipment("EQ_W_4"), 0, nullptr, 0, 0, 5);
         for (GemSlot* socket : t.slot->_gemSlots) {
             EXPECT_TRUE(OwnedIconTest::Shown(socket->_empty));
             EXPECT_FALSE(OwnedIconTest::Shown(socket->_active)) << "the kind form draws empty sockets";
         }
     }},
    {"AMaterialPictureIgnoresTaps",
     [](OwnedIconTest& t) {
         // No callback is set, so an ordinary icon would open the information popup on this tap;
         // finding none shows that the material form blocks it.
         t.slot->SetEquipmentMaterial(t.Piece(1, "EQ_W_0", 0));
         EXPECT_TRUE(OwnedIconTest::Shown(t.slot->_highlightCovers[0]));
         EXPECT_TRUE(t.slot->_enchant->GetText().empty()) << "no level on a material";
         t.TapIcon();
         EXPECT_EQ(t.OpenPopup(), nullptr);
     }},
    {"ALockedIconIgnoresTaps",
     [](OwnedIconTest& t) {
         t.slot->SetLock();
         EXPECT_TRUE(OwnedIconTest::Shown(t.slot->_lock));
         EXPECT_FALSE(OwnedIconTest::Shown(t.slot->_item));
         t.TapIcon();
         EXPECT_EQ(t.OpenPopup(), nullptr);
     }},
    {"ADisplayGemOpensWithTheFullTermAsDurability",
     [](OwnedIconTest& t) {
         // A display gem has no durability of its own. The popup gets a copy with the full term
         // filled in, 86400 for GEM_3, while the icon's stack keeps its 0.
         t.slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_3", 1), true);
         t.TapIcon();
         ASSERT_NE(t.OpenPopup(), nullptr);
         EXPECT_EQ(t.OpenPopup()->State(), ItemInfoState::Gem);
         ASSERT_TRUE(t.OpenPopup()->TargetItem);
         EXPECT_EQ(t.OpenPopup()->TargetItem->Durability, 86400);
         EXPECT_EQ(t.slot->ShownItem()->Durability, 0) << "the icon's own copy is not changed";
     }},
    {"AnOwnedGemOpensWithItsOwnDurability",
     [](OwnedIconTest& t) {
         // The counterpart of the display gem: an owned row of the same GEM_3 passes its 40 on,
         // and the full term is not put in its place.
         t.slot->SetItem(t.Gem(80, "GEM_3", 40), nullptr, true, 0, 0);
         t.TapIcon();
         ASSERT_NE(t.OpenPopup(), nullptr);
         EXPECT_EQ(t.OpenPopup()->TargetItem->Durability, 40);
         EXPECT_TRUE(OwnedIconTest::Shown(t.OpenPopup()->_goCoverBg));
     }},
    {"AnEmptySlotsIndexCallbackAnswersALaterItemWithMinusOne",
     [](OwnedIconTest& t) {
         std::vector<int> taps;
         t.slot->SetEmpty(4, [&](int index) { taps.push_back(index); });
         EXPECT_TRUE(OwnedIconTest::Shown(t.slot->_empty));
         t.TapIcon();
         // Drawn without an item callback, yet the index callback from SetEmpty survives and takes
         // the tap. It gets -1, as the old index 4 no longer applies, and because it answered, no
         // popup opens.
         t.slot->SetItem(t.Gem(81, "GEM_1", 3), nullptr, true, 0, 0);
         t.TapIcon();
         EXPECT_THAT(taps, ::testing::ElementsAre(4, -1));
         EXPECT_EQ(t.OpenPopup(), nullptr);
     }},
    {"TheBooksViewPopupOpenMeansNothingOpens",
     [](OwnedIconTest& t) {
         ASSERT_NE(t.Ui().PushPopup<DictionaryEquipmentViewPopup>(), nullptr);
         OwnedIconTest::Frames(1);
         t.slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1), true);
         // Called directly, since the open popup may cover the icon and stop a pointer tap. This
         // way the result comes from the click rule itself.
         t.slot->OnClickItem();
         EXPECT_EQ(t.OpenPopup(), nullptr);
     }},
    {"AKindTapOpensADisplayPieceWithTheIconsIndex",
     [](OwnedIconTest& t) {
         const auto* kinds = Table::Get<TableEquipment>();
         // The index 3 becomes the Seq of the display piece. The 2 sockets are drawn on the icon
         // but not handed over: the popup's piece has Socket 0.
         t.slot->SetEquipment(*kinds->GetEquipment("EQ_A_1"), 3, nullptr, 0, 0, 2);
         // An index callback would take the tap and keep the popup shut, so it is cleared to be
         // sure.
         t.slot->_cbEquipment = nullptr;
         t.TapIcon();
         ASSERT_NE(t.OpenPopup(), nullptr);
         ASSERT_TRUE(t.OpenPopup()->TargetEquipment);
         EXPECT_EQ(t.OpenPopup()->TargetEquipment->Seq, 3);
         EXPECT_EQ(t.OpenPopup()->TargetEquipment->Socket, 0);
         EXPECT_EQ(t.OpenPopup()->State(), ItemInfoState::Equipment);
     }},
    {"GreyScaleLeavesHiddenPartsAlone",
     [](OwnedIconTest& t) {
         t.slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 10), true);
         // Grey is applied to the part that is showing, here the item; the equipment image and the
         // shared frame keep their normal look.
         t.slot->SetGrayScale(true);
         EXPECT_TRUE(OwnedIconTest::Grey(t.slot->_itemIcon));
         EXPECT_FALSE(OwnedIconTest::Grey(t.slot->_equipmentImage)) << "the hidden equipment part";
         EXPECT_FALSE(OwnedIconTest::Grey(t.slot->_box)) << "the frame is not part of either";
         t.slot->SetGrayScale(false);
         EXPECT_FALSE(OwnedIconTest::Grey(t.slot->_itemIcon));
     }},
};

// The case name, passed through ParamName, becomes the test's suffix, so a failure can be traced
// to its entry and names must differ.
INSTANTIATE_TEST_SUITE_P(Icon, OwnedIconCases, testing::ValuesIn(IconCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(OwnedIconTest, TheInventoryFormKeepsItsMarksAndTheInUseMarkSurvivesTheReset) {
    Qorvel::UserEquipment piece = Piece(9, "EQ_W_0", 0);
    // Changes the local copy passed to the icon; the row in the profile keeps its old value.
    piece.IsNew = true;
    std::vector<std::string> taps;
    // Of the five flags after the piece, the lone false stands for the reinforce mark, the one
    // expected hidden. The callback takes the tap, so no popup opens.
    slot->SetEquipment_Inventory(
        piece, true, true, true, false, true,
        [&](const Qorvel::UserEquipment& shown, int) { taps.push_back(*shown.EquipmentId); }, false);
    EXPECT_TRUE(Shown(slot->_use));
    EXPECT_TRUE(Shown(slot->_select));
    EXPECT_TRUE(Shown(slot->_newMark));
    EXPECT_FALSE(Shown(slot->_reinforceMark));
    EXPECT_TRUE(Shown(slot->_transcendenceMark));
    TapIcon();
    EXPECT_THAT(taps, ::testing::ElementsAre("EQ_W_0"));
    EXPECT_EQ(OpenPopup(), nullptr);

    // The reset inside SetItem clears the selection but not the in-use mark, so an icon reused
    // after the inventory form still carries it.
    slot->SetItem(Stack(ITEM_TYPE::ITEM_TYPE_GOLD, "0", 1), true);
    EXPECT_TRUE(Shown(slot->_use)) << "only the inventory form sets the in-use mark";
    EXPECT_FALSE(Shown(slot->_select));
    // The dish form leaves the item part visible but forgets the stack, so ShownItem is empty
    // afterwards.
    slot->SetDish();
    EXPECT_TRUE(Shown(slot->_item));
    EXPECT_FALSE(slot->ShownItem());
}

TEST_F(OwnedIconTest, AMountedGemWithoutARowIsLoggedAndLeavesTheFrame) {
    Qorvel::UserEquipment piece = Piece(11, "EQ_W_1", 0, 2);
    // Mounted on piece 11 but with an id that has no table row. Drawing must go on: a warning is
    // logged and the socket falls back to its empty frame.
    Gem(90, "GEM_MISSING", 3, 11);
    slot->SetEquipment(piece, false, nullptr, false);
    EXPECT_TRUE(log.HasWarning("해당 보석 데이터가 없음"));
    EXPECT_TRUE(Shown(slot->_gemSlots[0]->_empty));
    EXPECT_FALSE(Shown(slot->_gemSlots[0]->_active));
}

} // namespace
