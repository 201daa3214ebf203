// The developer tools' text map, the supported languages and their codes, and the manager that loads a
// language's folder and refreshes the localized texts below it.

#include "game/devconsole/TextLocalize.h"
#include "game/devconsole/UILocalizeManager.h"
#include "platform/DeviceServices.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Text.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// The text map is static and shared by the whole process, so keys left by one test would change
// what the next one reads. It is emptied before and after each test, which lets the tests run in
// any order.
class TextLocalizeTest : public ::testing::Test {
protected:
    void SetUp() override { TextLocalize::Clear(); }
    void TearDown() override { TextLocalize::Clear(); }
};

TEST_F(TextLocalizeTest, AMissingKeyShowsItselfMarkedAndTheShortFormReadsTheSameMap) {
    EXPECT_EQ(TextLocalize::Get("Btn_Login"), "### Unknown: Btn_Login ###");
    ASSERT_TRUE(TextLocalize::Load(R"({"data": {"Btn_Login": "Login"}})"));
    EXPECT_EQ(TextLocalize::Get("Btn_Login"), "Login");
    EXPECT_EQ(T::_("Btn_Login"), "Login");
    TextLocalize::Clear();
    EXPECT_EQ(T::_("Btn_Login"), "### Unknown: Btn_Login ###");
}

TEST_F(TextLocalizeTest, BadJsonIsRefusedAndLeavesTheMapAsItWas) {
    ASSERT_TRUE(TextLocalize::Load(R"({"data": {"A": "one"}})"));
    // The text breaks off after a complete entry for "A". A loader that stored entries while
    // parsing would already have put "two" in the map, so the old value and the size of 1 together
    // show that nothing is stored until the whole text has parsed.
    EXPECT_FALSE(TextLocalize::Load(R"({"data": {"A": "two", "B": )"));
    EXPECT_EQ(TextLocalize::Get("A"), "one");
    EXPECT_EQ(TextLocalize::localizedText().size(), 1u);
}

TEST_F(TextLocalizeTest, AListLoadsInOrderALaterKeyWinsAndTheFirstBadTextStopsIt) {
    // The texts of a list are merged into one map: "A" is in both and ends as "second", while "B",
    // which only the first text has, survives the second.
    EXPECT_TRUE(TextLocalize::Load(
        std::vector<std::string>{R"({"data": {"A": "first", "B": "b"}})", R"({"data": {"A": "second"}})"}));
    EXPECT_EQ(TextLocalize::Get("A"), "second");
    EXPECT_EQ(TextLocalize::Get("B"), "b");

    // A list is not loaded as a unit. "C" is stored before the bad text is met and stays although
    // the result is false, so a caller that gets false may be left with a partly filled map.
    EXPECT_FALSE(
        TextLocalize::Load(std::vector<std::string>{R"({"data": {"C": "c"}})", "not json", R"({"data": {"D": "d"}})"}));
    EXPECT_EQ(TextLocalize::Get("C"), "c");
    EXPECT_EQ(TextLocalize::Get("D"), "### Unknown: D ###") << "nothing after the bad text loads";
}

// Language names are compared as they are, with no trimming and no change of case, so "korean" and
// "Korean " both count as unsupported. ClipLanguage turns a name outside Languages into
// DefaultLanguage, as "Japanese" into "English" here.
TEST(LanguageOptionTest, ContainsIsExactAndClipFallsBackToTheDefault) {
    LanguageOption option;
    option.DefaultLanguage = "English";
    option.Languages = {"Korean", "English"};
    EXPECT_TRUE(option.Contains("Korean"));
    EXPECT_FALSE(option.Contains("korean"));
    EXPECT_FALSE(option.Contains("Korean "));
    EXPECT_EQ(option.ClipLanguage("Korean"), "Korean");
    EXPECT_EQ(option.ClipLanguage("Japanese"), "English");
    EXPECT_THAT(option.GetLanguages(), ElementsAre("Korean", "English"));
}

struct CodeCase {
    std::string Language;
    std::string Code;
};

class TwoLetterCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(TwoLetterCodeTest, ByName) {
    EXPECT_EQ(LanguageOption::Get2LetterCode(GetParam().Language), GetParam().Code);
}

// The codes double as folder names below the manager's resourcesPath, so a changed code makes
// LoadLanguage look in another folder. "iw" and "in" are the older codes for Hebrew and
// Indonesian. A name that is unknown, in the wrong case or empty gives an empty code. The test
// names go through ParamName because GoogleTest accepts just letters, digits and underscores
// there, and "Serbo-Croatian" or an empty name would be refused.
INSTANTIATE_TEST_SUITE_P(Table, TwoLetterCodeTest,
                         ::testing::Values(CodeCase{"Afrikaans", "af"}, CodeCase{"Belarusian", "by"},
                                           CodeCase{"Hebrew", "iw"}, CodeCase{"Indonesian", "in"},
                                           CodeCase{"Korean", "ko"}, CodeCase{"English", "en"},
                                           CodeCase{"Serbo-Croatian", "sh"}, CodeCase{"Vietnamese", "vi"},
                                           CodeCase{"Chinese Simplified", "zh-CN"},
                                           CodeCase{"Chinese Traditional", "zh-TW"}, CodeCase{"Unknown", ""},
                                           CodeCase{"korean", ""}, CodeCase{"Klingon", ""}, CodeCase{"", ""}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Language); });

// The list has 43 names at indexes 0 to 42. The last is "Unknown", which has no code, so 41 is the
// highest value that gives one. Values outside the list, such as -1, give an empty code too.
TEST(TwoLetterCodeByValueTest, FollowsTheEnumerationAndEndsAt41) {
    const auto& names = LanguageOption::SystemLanguageNames();
    ASSERT_EQ(names.size(), 43u);
    EXPECT_EQ(names[0], "Afrikaans");
    EXPECT_EQ(names[23], "Korean");
    EXPECT_EQ(names[42], "Unknown");
    EXPECT_EQ(LanguageOption::Get2LetterCode(0), "af");
    EXPECT_EQ(LanguageOption::Get2LetterCode(10), "en");
    EXPECT_EQ(LanguageOption::Get2LetterCode(41), "zh-TW");
    EXPECT_EQ(LanguageOption::Get2LetterCode(42), "");
    EXPECT_EQ(LanguageOption::Get2LetterCode(-1), "");
    // Ties the two overloads together: a number must give the same code as the name at that index.
    // A name inserted in the middle of one list and not in the other would shift the later values
    // and show up here with the value at fault.
    for (int value = 0; value < 42; ++value) {
        EXPECT_EQ(LanguageOption::Get2LetterCode(value), LanguageOption::Get2LetterCode(names[value])) << value;
        EXPECT_FALSE(LanguageOption::Get2LetterCode(value).empty()) << value;
    }
}

class UILocalizeManagerTest : public ::testing::Test {
protected:
    // Settings live in a file of the temp folder, so a test can close and reopen them to see what
    // was really written. The asset root is a temp subfolder as well, which is why a file written
    // to "assets/localize/en/" is found under the resource path "localize".
    void SetUp() override {
        TextLocalize::Clear();
        platform::DeviceServices::ResetForTest();
        platform::DeviceServices::SetLanguage(platform::SystemLanguage::English);
        engine::Settings::OpenCurrent(temp / "settings.db");
        catalog.SetAssetRoot(temp / "assets");
    }
    void TearDown() override {
        TextLocalize::Clear();
        platform::DeviceServices::ResetForTest();
        engine::Settings::CloseCurrent();
    }

    // Builds a manager whose two fields are filled in after AddComponent. That is early enough
    // because no frame has run yet and the tests call LoadLanguage themselves. resourcesPath has
    // no closing slash: the folder read is the path, a slash, the two-letter code and another
    // slash, such as "localize/ko/".
    UILocalizeManager* MakeManager() {
        engine::SceneObject* object = engine::SceneObject::Create("Localize");
        auto* manager = object->AddComponent<UILocalizeManager>();
        LanguageOption option;
        option.DefaultLanguage = "English";
        option.Languages = {"Korean", "English"};
        manager->languageOption = option;
        manager->resourcesPath = "localize";
        return manager;
    }

    // Adds a text that shows `shown` until something refreshes it. No frame runs here, so the
    // component has not started, and a later change in a test that runs no frames can come only
    // from LoadLanguage.
    UILocalizeText* AddText(engine::SceneObject* parent, const std::string& name, const std::string& key,
                            const std::string& shown) {
        engine::SceneObject* node = engine::SceneObject::Create(name, parent);
        node->AddComponent<engine::Text>()->SetText(shown);
        auto* text = node->AddComponent<UILocalizeText>();
        text->key = key;
        return text;
    }

    static std::string Shown(UILocalizeText* text) { return text->Owner()->GetComponent<engine::Text>()->GetText(); }

    // Members are destroyed in reverse order, after TearDown. The temp folder therefore outlasts
    // the engine and the catalog that read from it, and the log capture outlasts them all.
    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::AssetCatalog catalog;
};

TEST_F(UILocalizeManagerTest, InstanceLivesWithItsObject) {
    EXPECT_EQ(UILocalizeManager::Instance(), nullptr);
    UILocalizeManager* manager = MakeManager();
    EXPECT_EQ(UILocalizeManager::Instance(), manager);
    // Destroy is followed by a frame before the check, so that the object's removal has been
    // carried out when Instance is read again.
    engine::Destroy(manager->Owner());
    testsupport::RunFrames(1);
    EXPECT_EQ(UILocalizeManager::Instance(), nullptr);
}

TEST_F(UILocalizeManagerTest, AnUnsupportedStoredLanguageReadsAndStoresTheDefault) {
    UILocalizeManager* manager = MakeManager();
    // The stored value bypasses SetLanguage, as a setting left from a different list of languages
    // would. GetLanguage clips it when reading, and SetLanguage clips before storing, so
    // "Japanese" becomes "English" on both paths.
    engine::Settings::Current().SetString("Language", "Japanese");
    EXPECT_EQ(manager->GetLanguage(), "English");
    manager->SetLanguage("Japanese");
    engine::Settings::CloseCurrent();
    engine::Settings::OpenCurrent(temp / "settings.db");
    EXPECT_EQ(engine::Settings::Current().GetString("Language"), "English") << "written out at once";
    manager->SetLanguage("Korean");
    EXPECT_EQ(engine::Settings::Current().GetString("Language"), "Korean");
    EXPECT_EQ(manager->GetLanguage(), "Korean");
}

TEST_F(UILocalizeManagerTest, AKoreanDeviceWithNothingStoredGivesKoreanAndLoadsTheKoFolder) {
    platform::DeviceServices::SetLanguage(platform::SystemLanguage::Korean);
    temp.Write("assets/localize/ko/a.json", R"({"data": {"Title": "제목", "Sub": "부제"}})");
    // "Sub" is in both files with different texts, so the result shows that a.json is read before
    // b.json. The English file is there to show that the folder follows the chosen language:
    // "Title" must not come from it.
    temp.Write("assets/localize/ko/b.json", R"({"data": {"Sub": "나중"}})");
    temp.Write("assets/localize/en/a.json", R"({"data": {"Title": "Title"}})");
    UILocalizeManager* manager = MakeManager();
    EXPECT_EQ(manager->GetLanguage(), "Korean");
    EXPECT_EQ(LanguageOption::Get2LetterCode(manager->GetLanguage()), "ko");
    TextLocalize::Load(R"({"data": {"Stale": "old"}})");

    ASSERT_TRUE(manager->LoadLanguage());
    EXPECT_TRUE(log.HasInfo("LoadLanguage: Korean : ko"));
    EXPECT_TRUE(log.HasInfo("LoadJsonAll: localize/ko/"));
    EXPECT_EQ(T::_("Title"), "제목");
    EXPECT_EQ(T::_("Sub"), "나중") << "a later file's key replaces an earlier one";
    EXPECT_EQ(T::_("Stale"), "### Unknown: Stale ###") << "the map is emptied first";
}

TEST_F(UILocalizeManagerTest, LoadLanguageRefreshesEveryTextBelowItInactiveOnesTooAndAnEmptyKeyKeepsItsText) {
    temp.Write("assets/localize/en/texts.json", R"({"data": {"Title": "Pattern test", "Hidden": "Hidden text"}})");
    UILocalizeManager* manager = MakeManager();
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", manager->Owner());
    UILocalizeText* title = AddText(panel, "Title", "Title", "-");
    engine::SceneObject* hiddenParent = engine::SceneObject::Create("Closed", manager->Owner());
    UILocalizeText* hidden = AddText(hiddenParent, "Hidden", "Hidden", "-");
    // The parent is switched off before the load, so the refresh has to reach components in
    // inactive branches too. Otherwise a panel opened later would still show the old language.
    hiddenParent->SetActive(false);
    // An empty key marks a text that is not localized. Looking it up would replace the typed text
    // with the "### Unknown" marker.
    UILocalizeText* unkeyed = AddText(panel, "Free", "", "typed by hand");
    // This object has no parent, and its text uses a key that does load. That its text stays the
    // same is therefore due to its place in the tree and not to a missing key.
    engine::SceneObject* outside = engine::SceneObject::Create("Outside");
    UILocalizeText* elsewhere = AddText(outside, "Other", "Title", "not mine");

    ASSERT_TRUE(manager->LoadLanguage());
    EXPECT_EQ(Shown(title), "Pattern test");
    EXPECT_EQ(Shown(hidden), "Hidden text");
    EXPECT_EQ(Shown(unkeyed), "typed by hand");
    EXPECT_EQ(Shown(elsewhere), "not mine") << "only handlers below the manager";
}

// There is no manager in this test: a text reads the map by itself when it starts, so one created
// after the language was loaded needs no refresh.
TEST_F(UILocalizeManagerTest, AStartedTextShowsItsKeysText) {
    TextLocalize::Load(R"({"data": {"Btn": "Set"}})");
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    UILocalizeText* text = AddText(root, "Btn", "Btn", "-");
    testsupport::RunFrames(1);
    EXPECT_EQ(Shown(text), "Set");
}

struct FailureCase {
    std::string Name;
    std::function<void(UILocalizeManager&, testsupport::TempFolder&)> Arrange;
    std::string Error; // the error line expected, empty for none
};

class LoadLanguageFailureTest : public UILocalizeManagerTest, public ::testing::WithParamInterface<FailureCase> {};

// The unchanged "-" proves that a failed load skips the refresh. A refresh would have shown "###
// Unknown: Title ###" for a key that is not loaded, or "ok" in the BadFile case, where the first
// file is good.
TEST_P(LoadLanguageFailureTest, GivesFalseAndRefreshesNothing) {
    UILocalizeManager* manager = MakeManager();
    UILocalizeText* title = AddText(manager->Owner(), "Title", "Title", "-");
    // Arrange runs after the manager is built, so a case can either empty one of its fields or
    // write files for it to find.
    GetParam().Arrange(*manager, temp);
    EXPECT_FALSE(manager->LoadLanguage());
    EXPECT_EQ(Shown(title), "-");
    if (!GetParam().Error.empty()) {
        EXPECT_TRUE(log.HasError(GetParam().Error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadLanguageFailureTest,
    ::testing::Values(FailureCase{"NoLanguageOption", [](UILocalizeManager& m, auto&) { m.languageOption.reset(); },
                                  ""},
                      FailureCase{"NoResourcesPath", [](UILocalizeManager& m, auto&) { m.resourcesPath.clear(); }, ""},
                      FailureCase{"MissingFolder", [](UILocalizeManager&, auto&) {}, "file not found: localize/en/"},
                      FailureCase{"FolderWithoutJson",
                                  [](UILocalizeManager&, testsupport::TempFolder& t) {
                                      // The folder exists but holds no JSON file, which is
                                      // reported with the same error as a missing folder.
                                      t.Write("assets/localize/en/notes.txt", "x");
                                  },
                                  "file not found: localize/en/"},
                      FailureCase{"BadFile",
                                  [](UILocalizeManager&, testsupport::TempFolder& t) {
                                      // The good file comes first by name, so "Title" has a text
                                      // by the time the broken file ends the load.
                                      t.Write("assets/localize/en/a.json", R"({"data": {"Title": "ok"}})");
                                      t.Write("assets/localize/en/b.json", "{broken");
                                  },
                                  "is not JSON"}),
    [](const auto& info) { return info.param.Name; });

} // namespace
