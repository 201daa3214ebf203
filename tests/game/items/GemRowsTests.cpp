// The gem tab's rows and the socket strip: a mounted row and an empty one, a gem row's ability line with the raw
// target, and the strip's grey spent gem.

#include "game/items/GemRows.h"

#include "app/views/MessageBoxTestSupport.h"
#include "data/StringSourceBinding.h"
#include "game/items/ItemInfoPopup.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/EquipmentRules.h"
#include "support/TableFixture.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets up single row views without a page around them and reads their nodes directly. Make
// instantiates a view from its template file, Gem stores an item in the player data and returns a
// copy for the row's Setup, and TapCentre sends a press and release through the event system. The
// design tables and the string source must be in place before Setup, since names and ability lines
// are looked up there.
class GemRowsTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        RegisterItemInfoPopupView();
        BindStringSource();
        tables.emplace(testsupport::TableFixture::DesignFolder());
        tables->LoadAll();
        ASSERT_TRUE(tables->Finished());
        data = ClientGlobalData::Instance();
        data->UserInfo = std::make_shared<Qorvel::UserInfo>();
    }
    // ClientGlobalData is a shared instance, so the player data is dropped here to keep one test's
    // gems out of the next.
    void TearDown() override {
        data->UserInfo.reset();
        tables.reset();
        uitest::MessageBoxTest::TearDown();
    }

    // Returns null when the template does not load, so callers assert on the result. The check
    // inside is an EXPECT because ASSERT cannot be used in a function that returns a value. The
    // frame run at the end comes before a tap reads the view's rectangle.
    template <class View> View* Make(const std::string& key) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        EXPECT_TRUE(loaded) << loaded.ErrorText();
        if (!loaded) {
            return nullptr;
        }
        View* view = loaded.Value()->Instantiate(root->Find("StackOverlay"))->GetComponent<View>();
        Run(1);
        return view;
    }
    void TapCentre(engine::Component* view) {
        const engine::Vector2 centre = view->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }
    // The count is fixed at 3, which lets a test prove that a row hides the amount of a gem owned
    // several times. A mountedOn of 0 stands for a gem in no piece.
    Qorvel::UserItem Gem(std::int64_t seq, const char* id, std::int64_t durability, std::int64_t mountedOn) {
        Qorvel::UserItem gem;
        gem.Seq = seq;
        gem.ItemType = Define::ITEM_TYPE::ITEM_TYPE_GEM;
        gem.ItemId = id;
        gem.Count = 3;
        gem.Durability = durability;
        gem.EquipmentIndex = mountedOn;
        data->UserInfo->UserItemList.push_back(gem);
        return gem;
    }
    // A missing node counts as hidden, so EXPECT_FALSE on this also passes for a null pointer.
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveSelf(); }

    std::optional<testsupport::TableFixture> tables;
    ClientGlobalData* data = nullptr;
};

TEST_F(GemRowsTest, AMountingRowShowsItsGemAndAnEmptyOneIgnoresTaps) {
    auto* row = Make<GemMountingSlot>("Workshop_GemMounting_Slot");
    ASSERT_NE(row, nullptr);
    std::vector<std::int64_t> taps;
    row->Setup(Gem(12, "GEM_2", 5, 1), "Atlas_Equipment", nullptr, true,
               [&](std::int64_t seq) { taps.push_back(seq); });
    EXPECT_TRUE(Shown(row->_on));
    EXPECT_FALSE(Shown(row->_off));
    EXPECT_EQ(row->_icon->GetSprite().Name, "Gem_2");
    EXPECT_EQ(row->_name->GetText(), StringHelper::GetString("GEM_2_NAME"));
    // The target goes into the format as the key "STAGE_BOSS" itself. The gem panel of the
    // information popup puts the translated text there instead.
    EXPECT_EQ(row->_desc->GetText(), StringHelper::GetStringFormat("OPTION_DESC_2_Basic", "STAGE_BOSS", 5))
        << "the raw target, not its string";
    TapCentre(row);
    EXPECT_THAT(taps, ::testing::ElementsAre(12));

    // The same row is set up again, as happens when a list reuses its rows, so everything from gem
    // 12 must be cleared, the tap callback included.
    row->Setup(std::nullopt, "Atlas_Equipment", nullptr, false, nullptr);
    EXPECT_FALSE(Shown(row->_on));
    EXPECT_TRUE(Shown(row->_off));
    EXPECT_EQ(row->_gemSepId, 0) << "no gem id of the earlier use";
    TapCentre(row);
    EXPECT_THAT(taps, ::testing::ElementsAre(12)) << "an empty socket prepares no release";
}

TEST_F(GemRowsTest, AGemRowNeverShowsAnAmountAndReportsItsGem) {
    auto* row = Make<GemDetailSlot>("Workshop_GemDetail_Slot");
    ASSERT_NE(row, nullptr);
    // The template's text is overwritten first, so the empty text below can only come from Setup.
    row->_count->SetText("9");
    std::vector<std::string> taps;
    row->Setup(Gem(13, "GEM_4", 5, 0), "Atlas_Equipment", nullptr, false,
               [&](const Qorvel::UserItem& gem) { taps.push_back(gem.ItemId); });
    EXPECT_EQ(row->_count->GetText(), "");
    EXPECT_EQ(row->_title->GetText(), StringHelper::GetString("GEM_4_NAME"));
    EXPECT_EQ(row->_ability->GetText(), StringHelper::GetStringFormat("OPTION_DESC_5_Basic", "STAGE_BOSS", 8));
    EXPECT_FALSE(Shown(row->_select));
    TapCentre(row);
    EXPECT_THAT(taps, ::testing::ElementsAre("GEM_4"));
}

TEST_F(GemRowsTest, TheStripShowsOpenedSocketsAndGreysASpentGem) {
    auto* strip = Make<EquipmentGemCheck>("Equipment_GemCheck");
    ASSERT_NE(strip, nullptr);
    // Piece 30 goes to the strip directly and has two opened sockets. Gem 31 is tied to it by its
    // equipment index alone.
    Qorvel::UserEquipment piece = util::SetUserEquipmentInfo(30, "EQ_W_1", 0, 0, 2);
    Gem(31, "GEM_1", 0, 30);
    strip->Setup(piece);
    EXPECT_TRUE(Shown(strip->_slots[0]));
    EXPECT_TRUE(Shown(strip->_slots[1]));
    EXPECT_FALSE(Shown(strip->_slots[2]));
    EXPECT_TRUE(Shown(strip->_imgs[0]->Owner()));
    // The grey look is a material set on the image, so a null material would mean normal colours.
    EXPECT_NE(strip->_imgs[0]->GetMaterial(), nullptr) << "durability 0";
    // The second socket is open but holds no gem: its slot shows while its gem image stays hidden.
    EXPECT_FALSE(Shown(strip->_imgs[1]->Owner()));

    // Clearing runs on the strip that was just filled, so slots and the gem image have to be
    // hidden again.
    strip->Setup(std::nullopt);
    for (engine::SceneObject* slot : strip->_slots) {
        EXPECT_FALSE(Shown(slot));
    }
    EXPECT_FALSE(Shown(strip->_imgs[0]->Owner()));
}

} // namespace
