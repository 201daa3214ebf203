// The shop page: sale windows, the tabs and panels with their entry clips, the rebuilt lists, coming to the top
// (lobby state, HUD, advert-watch records), and the templates at phone resolutions.

#include "game/lobby/shop/ShopGachaSlot.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/lobby/shop/ShopSlot.h"
#include "game/lobby/shop/ShopTimes.h"

#include "game/lobby/shop/ShopMailTestWorld.h"
#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"
#include "ui/InfiniteScroll.h"

#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Toggle.h"

#include <gmock/gmock.h>

namespace {

using shopmailtest::Now;

// ---- sale windows -----------------------------------------------------------------------------------------

struct SaleCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Start and end are given as table text, where "-1" means that side has no limit.
    std::string start;
    std::string end;
    bool onSale;
};

// Date text at a distance in seconds from Now: At(-1) is the last second of 2025 and At(0) is Now
// itself. Rows built with it keep their place around the fixed clock.
std::string At(std::int64_t offset) {
    return engine::DateTime::FromUnixSeconds(Now + offset).ToIsoString();
}

class SaleWindowTest : public testing::TestWithParam<SaleCase> {};

// The log capture is there because a date that cannot be read makes IsOnSale write a warning.
TEST_P(SaleWindowTest, JudgedAgainstNow) {
    testsupport::LogCapture log;
    const SaleCase& c = GetParam();
    EXPECT_EQ(shop::IsOnSale(c.start, c.end, Now, "row"), c.onSale);
}

// Both limits are exclusive: an offer is on sale only while start < now < end. With Now as the
// time, a start of At(-1) is on sale and At(0) is not, and an end of At(1) is on sale while At(0)
// is not. Dates separated by a space are read as well as the ISO form, and text that is no date
// takes the row off sale.
INSTANTIATE_TEST_SUITE_P(
    Shop, SaleWindowTest,
    testing::Values(SaleCase{"NoLimits", "-1", "-1", true}, SaleCase{"EndOneSecondAhead", "-1", At(1), true},
                    SaleCase{"StartedASecondAgo", At(-1), "-1", true},
                    SaleCase{"StartEqualsNow", At(0), "-1", false}, SaleCase{"EndEqualsNow", "-1", At(0), false},
                    SaleCase{"EndedASecondAgo", "-1", At(-1), false}, SaleCase{"StartsLater", At(5), At(10), false},
                    SaleCase{"SpaceSeparatedDate", "2025-12-31 00:00:00", "2026-01-02 00:00:00", true},
                    SaleCase{"StartNoDate", "soon", "-1", false}, SaleCase{"EndNoDate", "-1", "", false}),
    [](const testing::TestParamInfo<SaleCase>& info) { return std::string(info.param.name); });

// The last argument is the row's label, and the warning has to carry it so that the bad table row
// can be found from the log.
TEST(ShopSaleWindow, ADateThatDoesNotParseIsLoggedAndKeepsTheRowOff) {
    testsupport::LogCapture log;
    EXPECT_FALSE(shop::IsOnSale("-1", "31/12/2026", Now, "재화_09"));
    EXPECT_TRUE(log.HasWarning("재화_09"));
}

// ---- the page -----------------------------------------------------------------------------------------------

class ShopRootTest : public shopmailtest::ShopMailTest {
protected:
    void SetUp() override {
        ShopMailTest::SetUp();
        // Group 1 has two unlimited rows, group 2 an ended row followed by a running one, and
        // group 3 a single row with an hour left. Group 4 is in the other draw category, so it
        // must not appear among the first three.
        folder.Write("ShopGacha.json", "[" +
            Gacha("e1a", "장비가챠", 1, "-1", "-1", 1) + "," + Gacha("e1b", "장비가챠", 1, "-1", "-1", 5) + "," +
            // The first row has ended, the second runs on: the group is not listed.
            Gacha("e2a", "장비가챠", 2, "-1", At(-1), 1) + "," + Gacha("e2b", "장비가챠", 2, "-1", At(100), 5) + "," +
            Gacha("e3a", "장비가챠", 3, "-1", At(3600), 1) + "," +
            Gacha("c1a", "소모품가챠", 4, "-1", "-1", 1) + "]");
        // One package and three currency goods. At Now, g1 has no limits, g2 has one second left
        // and g3 starts at this very second, so g1 and g2 are on sale and g3 is not. The raw
        // string is closed and reopened around each computed date.
        folder.Write("Shop.json", R"([
  {"Id": "p1", "Name": "패키지1", "Category": "패키지", "Currency": "타입:캐시,아이디:0,수량:100", "StartTime": "-1",
   "EndTime": "-1", "Reward": "타입:골드,아이디:0,수량:10"},
  {"Id": "g1", "Name": "재화1", "Category": "재화", "Currency": "타입:캐시,아이디:0,수량:100", "StartTime": "-1",
   "EndTime": "-1", "Reward": "타입:골드,아이디:0,수량:1000"},
  {"Id": "g2", "Name": "재화2", "Category": "재화", "Currency": "타입:캐시,아이디:0,수량:100", "StartTime": "-1",
   "EndTime": ")" + At(1) + R"(", "Reward": "타입:골드,아이디:0,수량:5000"},
  {"Id": "g3", "Name": "재화3", "Category": "재화", "Currency": "타입:캐시,아이디:0,수량:100", "StartTime": ")" +
                                                        At(0) + R"(", "EndTime": "-1", "Reward": "타입:골드,아이디:0,수량:1"}])");
        tables.Load<TableShopGacha>();
        tables.Load<TableShop>();
        page = ui->Push<ShopRoot>();
        ASSERT_NE(page, nullptr);
        // Lets any requests made by opening the page finish first, so that neither they nor their
        // replies fall into the test body. The counters are zeroed after that for the same reason.
        AwaitIdle();
        hudShown = hudCurrency = 0;
    }

    // Writes one draw row as JSON. Group and Count go in as bare numbers and the rest as quoted
    // text. The name is made from the group, so rows of one group share it: group 1 is always 가챠1,
    // whatever its count.
    static std::string Gacha(const std::string& id, const std::string& category, int group, const std::string& start,
                             const std::string& end, int count) {
        return R"({"Id": ")" + id + R"(", "Category": ")" + category + R"(", "Group": )" + std::to_string(group) +
               R"(, "Name": "가챠)" + std::to_string(group) + R"(", "Currency": "타입:골드,아이디:0,수량:100",
                  "StartTime": ")" + start + R"(", "EndTime": ")" + end + R"(", "Count": )" + std::to_string(count) + "}";
    }

    // Keeps the list's order, so the ElementsAre checks cover the order of the goods as well as
    // which ones are listed.
    std::vector<std::string> GoodsIds() const {
        std::vector<std::string> ids;
        for (const Qorvel::ShopData& row : page->_shopDataList) {
            ids.push_back(row.Id);
        }
        return ids;
    }
    // _gachaMap is a sequence of (group, rows) pairs, not a lookup by group number: _gachaMap[0]
    // is the first group listed, and its `.first` is the number.
    std::vector<int> Groups() const {
        std::vector<int> groups;
        for (const auto& [group, rows] : page->_gachaMap) {
            groups.push_back(group);
        }
        return groups;
    }
    // Tab positions run from 0 to 3 in these tests, with equipment draws at 0 and currency at 3.
    // No range check is made.
    engine::Toggle* Tab(int n) const { return page->_toggles[n]; }
    // Reads the child's own active flag. "On" and "Off" are separate objects under the toggle and
    // have to show opposite states.
    bool TabLook(int n, const char* child) const { return Tab(n)->Owner()->Find(child)->ActiveSelf(); }

    ShopRoot* page = nullptr;
};

TEST_F(ShopRootTest, SetupWithCurrencySelectsTabThreeAndPlaysOnlyTheGoodsClip) {
    page->Setup(Qorvel::ShopCategory::Currency);
    // Checks the toggle's state and both of its looks for each tab, because a tab could be
    // switched on and still show the wrong picture.
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Tab(n)->IsOn(), n == 3) << n;
        EXPECT_EQ(TabLook(n, "On"), n == 3) << n;
        EXPECT_EQ(TabLook(n, "Off"), n != 3) << n;
    }
    EXPECT_TRUE(page->_goCurrencyShopList->ActiveSelf());
    EXPECT_FALSE(page->_goGachaShopList->ActiveSelf());
    EXPECT_FALSE(page->_goPackageShopList->ActiveSelf());
    EXPECT_TRUE(page->_currencyAni->IsPlaying("Shop_Root_Shop_in"));
    EXPECT_FALSE(page->_gachaAni->IsPlaying());
    EXPECT_EQ(page->_currentCategory, Qorvel::ShopCategory::Currency);
    // g3 starts exactly now: not yet on sale.
    EXPECT_THAT(GoodsIds(), testing::ElementsAre("g1", "g2"));
    // The scroll has to be given the same number of rows as the list behind it, or it would show
    // too few or ask for rows that do not exist.
    EXPECT_EQ(page->_currencyShopScroll->ItemCount(), 2);
}

TEST_F(ShopRootTest, ATabSwitchRebuildsAndAnimatesTheRebuildAfterADrawDoesNot) {
    page->Setup(Qorvel::ShopCategory::Currency);
    // The entry clip has to be over before the switch, otherwise a clip still playing could be
    // mistaken for a new one.
    Run(30);
    ASSERT_FALSE(page->_currencyAni->IsPlaying());
    // Switches through the toggle itself and not through RefreshShop, so the page's reaction to a
    // tab change is tested too.
    Tab(0)->SetIsOn(true);
    Run(1);
    EXPECT_TRUE(page->_goGachaShopList->ActiveSelf());
    EXPECT_FALSE(page->_goCurrencyShopList->ActiveSelf());
    EXPECT_TRUE(page->_gachaAni->IsPlaying("Shop_Root_Gacha_in"));
    EXPECT_EQ(page->_currentCategory, Qorvel::ShopCategory::EquipmentGacha);
    EXPECT_TRUE(TabLook(0, "On"));
    Run(30);

    // What the draw reply does: the current category again, without the clip.
    Qorvel::LocalResponse::ShopGacha reply;
    // Calls the reply handler directly, without a server exchange. The page must rebuild the
    // category it is already on and leave the clip still.
    ReceivePacketHandler::ShopGacha(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    Run(1);
    EXPECT_FALSE(page->_gachaAni->IsPlaying());
    EXPECT_EQ(page->_currentCategory, Qorvel::ShopCategory::EquipmentGacha);
    // SetUp zeroed this counter, so the one call belongs to the reply; neither Setup nor the tab
    // switch may refresh the currency display.
    EXPECT_EQ(hudCurrency, 1);
}

TEST_F(ShopRootTest, DrawGroupsAreJudgedOnTheirFirstRow) {
    page->Setup(Qorvel::ShopCategory::EquipmentGacha);
    // Group 2 is missing although e2b still has 100 seconds left, because its first row e2a ended
    // a second ago. Groups 1 and 3 stay, in ascending order.
    EXPECT_THAT(Groups(), testing::ElementsAre(1, 3));
    // A listed group keeps its further rows in table order, here e1a and then e1b.
    ASSERT_EQ(page->_gachaMap[0].second.size(), 2u);
    EXPECT_EQ(page->_gachaMap[0].second[1].Id, "e1b");
    // Both draw categories share one panel, so the list changes to group 4 while the same panel
    // stays visible.
    page->RefreshShop(Qorvel::ShopCategory::ConsumeGacha, false);
    EXPECT_THAT(Groups(), testing::ElementsAre(4));
    EXPECT_TRUE(page->_goGachaShopList->ActiveSelf());
    // Slots were filled with the groups shown.
    Run(2);
    // View(0) is the widget showing the first row, and the cast gives null if it is not a draw
    // slot. Its data must be group 4, not a leftover from the earlier list.
    auto* slot = dynamic_cast<ShopGachaSlot*>(page->_gachaShopScroll->View(0));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->_shopGachaData.first, 4);
}

TEST_F(ShopRootTest, AnOfferEndingInASecondIsDroppedByTheNextRebuildOnly) {
    page->Setup(Qorvel::ShopCategory::Currency);
    ASSERT_THAT(GoodsIds(), testing::ElementsAre("g1", "g2"));
    Run(80); // a second and a quarter of frame time: the list already built keeps it
    EXPECT_THAT(GoodsIds(), testing::ElementsAre("g1", "g2"));
    // The clock has moved about 1.25 seconds with the frames. That is past g2's end at one second
    // and past g3's start at zero, so the rebuild drops the one and picks up the other.
    page->RefreshShop(Qorvel::ShopCategory::Currency, false);
    EXPECT_THAT(GoodsIds(), testing::ElementsAre("g1", "g3"));
}

// A category without a tab of its own hides the three panels but is still recorded as the current
// one, so a later rebuild would use it.
TEST_F(ShopRootTest, ACategoryAboveThreeHidesEveryPanel) {
    page->RefreshShop(Qorvel::ShopCategory::Stanima, true);
    EXPECT_FALSE(page->_goGachaShopList->ActiveSelf());
    EXPECT_FALSE(page->_goPackageShopList->ActiveSelf());
    EXPECT_FALSE(page->_goCurrencyShopList->ActiveSelf());
    EXPECT_EQ(page->_currentCategory, Qorvel::ShopCategory::Stanima);
}

TEST_F(ShopRootTest, OnTopSetsTheLobbyStateBringsTheHudAndRefreshesTheAdvertRecordsWithoutARedraw) {
    // Replaces the fixture's empty default and must be in place before OnTop sends the request.
    server.Answer("ad/callback",
                  testsupport::FakeGameServer::Envelope(
                      "Qorvel.LocalResponse.GetAdList",
                      {{"AdList", {{{"AdId", "AD_3"}, {"Count", 2}}, {{"AdId", "AD_1"}, {"Count", 1}}}}}));
    int hidden = 0;
    // The hider is static and this lambda refers to a local counter, so it is taken out again
    // right after OnTop, before `hidden` goes out of scope.
    ShopRoot::SetCoveredModelHider([&] { ++hidden; });
    page->Setup(Qorvel::ShopCategory::EquipmentGacha);
    // Set to another state first, so that the later check proves OnTop changed it. The counters
    // are cleared again to leave out anything Setup did.
    data->LobbyState = Define::LobbyState::Lobby;
    hudShown = hudCurrency = 0;
    page->OnTop();
    ShopRoot::SetCoveredModelHider({});
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Shop);
    EXPECT_EQ(hudShown, 1);
    EXPECT_EQ(hudCurrency, 1);
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(AwaitRequests("ad/callback", 1));
    EXPECT_EQ(server.Requests("ad/callback")[0].Method, "GET");
    AwaitIdle();
    // The list started empty, so a size of 2 shows that the handler has stored the reply. The
    // frames leave time for the page's own handling to follow.
    EXPECT_TRUE(testsupport::RunUntil([&] { return data->AdList->size() == 2; }, 100));
    EXPECT_TRUE(log.HasInfo("adlistCount : 2"));
    // Looks the count up by advert id: AD_3 came with 2 views and AD_1 with 1.
    EXPECT_EQ(shop::AdViews("AD_3"), 2);
}

// With status 500 the player must see nothing: a warning and an error are logged, no message box
// opens and the advert list stays as it was.
TEST_F(ShopRootTest, AFailedAdvertRecordRequestIsOnlyLogged) {
    server.Answer("ad/callback", testsupport::FakeGameServer::Status(500));
    page->Setup(Qorvel::ShopCategory::EquipmentGacha);
    page->OnTop();
    ASSERT_TRUE(AwaitRequests("ad/callback", 1));
    AwaitIdle();
    // Gives a message box the chance to open, so that finding none afterwards means something.
    Run(5);
    EXPECT_TRUE(log.HasWarning("ad/callback"));
    EXPECT_TRUE(log.HasError("ad/callback")); // the request queue's own line
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    EXPECT_TRUE(data->AdList->empty());
}

// ---- templates ------------------------------------------------------------------------------------------

const std::vector<std::string> kTemplates = {"Shop_Root",      "Shop_GachaSlot", "Shop_Slot",       "Shop_PackageSlot",
                                             "Shop_PackageView_Popup", "Mail_Popup", "Mail_ListItem", "Mail_View_Popup"};

TEST_F(ShopRootTest, TemplatesReadAndBind) {
    // The check returns a list of problems, so a failure prints which templates or bindings are at
    // fault.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kTemplates), testing::IsEmpty());
}

TEST_F(ShopRootTest, TemplatesFitPhoneScreens) {
    for (const std::string& key : kTemplates) {
        auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        // Placed under the overlay stack, so that the template is laid out against a parent that
        // follows the screen size.
        engine::SceneObject* view = loaded.Value()->Instantiate(root->Find("StackOverlay"));
        // Two 16:9 sizes and one wider phone at about 2.17:1, where a layout fitted to width can
        // grow too tall.
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            const engine::Rect rect = view->GetComponent<engine::RectTransform>()->WorldRect();
            // A rectangle that was never laid out would have zero width and pass both upper
            // limits, so this has to be checked as well. The half unit added to the limits absorbs
            // rounding in the scaled layout.
            EXPECT_GT(rect.width, 0) << key;
            EXPECT_LE(rect.width, width + 0.5f) << key << " " << width;
            EXPECT_LE(rect.height, height + 0.5f) << key << " " << width;
        }
        // Removed before the next template is created, so that only one is under the overlay at a
        // time.
        engine::Destroy(view);
    }
    // The screen size is shared state; without this, later tests would run at 2436x1125.
    engine::Screen::Reset();
}

} // namespace
