/*
 * Checks what BindAppFrameSources connects: message boxes get their texts, language and icon names
 * from the loaded tables, and anchor controllers get their screen margins. The fixture binds first
 * and writes small table files to a temporary folder; each test then decides whether to load them.
 * The look-ups therefore have to reach the tables when they are called, not when they are bound.
 */
#include "data/AppFrameSourceBinding.h"

#include "app/AnchorController.h"
#include "app/views/MessageBoxSources.h"
#include "data/Table.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class AppFrameSourceBindingTest : public testing::Test {
protected:
    void SetUp() override {
        BindAppFrameSources();
        _folder.Write("String_KR.json", R"({"공용": [{"Id": "공용_확인", "Value": "확인"}]})");
        _folder.Write("String_EN.json", R"({"s": [{"Id": "공용_확인", "Value": "OK"}]})");
        // Type 0 has two rows, so a look-up without an id shows which one wins: the first,
        // icon_cash. The rows of type 9 are told apart by ID.
        _folder.Write("Common_Item.json", R"([
            {"Type": 0, "ID": "0", "Resource": "icon_cash"},
            {"Type": 0, "ID": "1", "Resource": "icon_cash_other"},
            {"Type": 9, "ID": "T_1", "Resource": "icon_token_1"},
            {"Type": 9, "ID": "T_2", "Resource": "icon_token_2"}])");
        _folder.Write("EquipmentGem.json", R"([{"Id": "GEM_1", "Resource": "Gem_1"}])");
        _folder.Write("NotchMargin.json", R"([{"width": 2436, "height": 1125, "margin1": 132, "margin2": 102}])");
    }
    // The screen size is global, so a size set by one test would otherwise carry over into the
    // next.
    void TearDown() override { engine::Screen::Reset(); }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    TempTableFolder _folder;
    // Declared after the folder because its initialiser takes the folder's path, and members are
    // built in declaration order.
    TableFixture _tables{_folder.Path(), Define::LangType::KR};
};

TEST_F(AppFrameSourceBindingTest, BoxesReadTextsLanguageAndIconRowsOfTheLoadedTables) {
    _tables.LoadAll();
    EXPECT_EQ(MessageBoxSources::GetString("공용_확인"), "확인");
    EXPECT_EQ(MessageBoxSources::Language(), 0);
    EXPECT_EQ(MessageBoxSources::ItemResource(0, std::nullopt), "icon_cash");
    EXPECT_EQ(MessageBoxSources::ItemResource(9, "T_2"), "icon_token_2");
    EXPECT_EQ(MessageBoxSources::ItemResource(9, "T_3"), std::nullopt);
    EXPECT_EQ(MessageBoxSources::ItemResource(2, std::nullopt), std::nullopt);
    EXPECT_EQ(MessageBoxSources::GemResource("GEM_1"), "Gem_1");
    EXPECT_EQ(MessageBoxSources::GemResource("GEM_9"), std::nullopt);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: GEM_9"));

    // The language number follows at once, without loading the tables again.
    _tables.SetLanguage(Define::LangType::EN);
    EXPECT_EQ(MessageBoxSources::Language(), 1);
}

TEST_F(AppFrameSourceBindingTest, BeforeTheTablesLoadTextsAreTheirKeysAndNoIconIsKnown) {
    // Emptied explicitly, so the result does not depend on tables loaded earlier.
    Table::Clear();
    EXPECT_EQ(MessageBoxSources::GetString("공용_확인"), "공용_확인");
    EXPECT_EQ(MessageBoxSources::ItemResource(0, std::nullopt), std::nullopt);
    EXPECT_EQ(MessageBoxSources::GemResource("GEM_1"), std::nullopt);
}

TEST_F(AppFrameSourceBindingTest, AnchorMovesARightEdgeElementByTheMarginRowOfTheScreen) {
    _tables.LoadAll();
    AnchorController::Register();
    // Width 2436 matches the margin row, so x becomes -100 - 132 = -232, using margin1 and not
    // margin2. Width 1920 has no row and x stays at -100.
    for (auto [width, expectedX] : {std::pair{2436, -232.0f}, std::pair{1920, -100.0f}}) {
        engine::Screen::SetSize(width, 1125);
        engine::SceneObject* element = engine::SceneObject::Create("Edge");
        auto* rect = element->AddComponent<engine::RectTransform>();
        rect->SetAnchors({1, 0.5f}, {1, 0.5f});
        rect->SetAnchoredPosition({-100, 0});
        element->AddComponent<AnchorController>();
        // The position is read after one frame, which gives the controller its chance to apply the
        // margin.
        testsupport::RunFrames(1);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, expectedX) << width;
    }
}

} // namespace
