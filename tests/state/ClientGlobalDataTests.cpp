/*
 * Checks the client-wide state singleton: its starting values, what Clear resets or keeps, the
 * language it gives the table loader, when sign-in may be skipped, and where the user id comes
 * from. Each fixture test gets its own log capture, settings store and engine, so no stored value
 * leaks from one test into the next. Stored settings feed both Clear and SkipAuth, so tests write
 * them before making those calls. The user id is read through the Platform::Auth singleton, whose
 * lifetime ends with the engine's.
 */
#include "state/ClientGlobalData.h"

#include "app/BuildSetting.h"
#include "data/Table.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "state/platform/Auth.h"
#include "state/records/InGameInfo.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserInfo.h"
#include "state/records/UserMail.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A settings store in a temporary folder of the test.
class TempStore {
public:
    // Opens the store as the current one, which is how code under test reaches it without being
    // handed a reference.
    TempStore() { engine::Settings::OpenCurrent(_folder / "settings.db"); }
    // This body runs before _folder is destroyed, so the store is closed before its folder goes
    // away.
    ~TempStore() { engine::Settings::CloseCurrent(); }
    engine::Settings& Store() { return engine::Settings::Current(); }

private:
    testsupport::TempFolder _folder;
};

class ClientGlobalDataTest : public ::testing::Test {
protected:
    // Destruction runs in reverse: the engine goes first, while the settings store and the log
    // capture still exist for anything it touches on the way down.
    testsupport::LogCapture Log;
    TempStore Settings;
    engine::Engine Eng;
};

TEST_F(ClientGlobalDataTest, StartsWithTheDefaultsOfAFreshClient) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->CurrentTimeScale, 1.0f);
    EXPECT_FALSE(data->IntroResourceLoadComplted);
    EXPECT_EQ(data->UserInfo, nullptr);
    EXPECT_TRUE(data->NeedMissionUpdate);
    EXPECT_FALSE(data->MissionCompleteable);
    EXPECT_TRUE(data->Missions.empty());
    EXPECT_FALSE(data->isFirstConnect);
    EXPECT_EQ(data->InGameInfo, nullptr);
    EXPECT_FALSE(data->isPatternTest);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
    EXPECT_EQ(data->MailList, nullptr);
    EXPECT_EQ(data->AdList, nullptr);
    EXPECT_TRUE(data->JWT.empty());
    EXPECT_FALSE(data->FcmToken.has_value());
    EXPECT_EQ(data->_langType, Define::LangType::KR);
    EXPECT_EQ(data->LastLogLoginTime, engine::DateTime::MaxValue()); // no activity report due before a game start
    EXPECT_FALSE(data->isLevelUp);
    EXPECT_EQ(data->Owner()->Name(), "ClientGlobalData (Singleton)");
}

TEST_F(ClientGlobalDataTest, ClearResetsTheSignInValuesAndKeepsLevelUpAndTheReportTime) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    const engine::DateTime reported = *engine::DateTime::FromParts(2024, 3, 10, 9, 30, 0);
    // From here on nearly every value is moved away from its default; otherwise a field that Clear
    // forgets would still pass.
    data->CurrentTimeScale = 0;
    data->IntroResourceLoadComplted = true;
    data->UserInfo = std::make_shared<Qorvel::UserInfo>();
    data->NeedMissionUpdate = false;
    data->MissionCompleteable = true;
    data->Missions[Qorvel::MissionCategoryType::Daily] = std::make_shared<Qorvel::MissionCategory>();
    data->isFirstConnect = true;
    data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    data->isPatternTest = true;
    data->LobbyState = Define::LobbyState::Shop;
    data->MailList = std::make_shared<std::vector<Qorvel::UserMail>>(2);
    // A second pointer to the same list, kept to find out later whether Clear emptied the list or
    // replaced it.
    auto adverts = std::make_shared<std::vector<Qorvel::UserAdInfo>>(3);
    data->AdList = adverts;
    data->JWT = "token";
    data->FcmToken = "push";
    data->_langType = Define::LangType::KR;
    data->LastLogLoginTime = reported;
    data->isLevelUp = true;
    // The stored 1 stands for EN while the field holds KR, so the EN expected after Clear can only
    // come from the store.
    ASSERT_TRUE(Settings.Store().SetInt("LOCAL_LANGUAGE", 1));

    data->Clear();

    EXPECT_EQ(data->CurrentTimeScale, 1.0f);
    EXPECT_FALSE(data->IntroResourceLoadComplted);
    EXPECT_EQ(data->UserInfo, nullptr);
    EXPECT_TRUE(data->NeedMissionUpdate);
    EXPECT_FALSE(data->MissionCompleteable);
    EXPECT_TRUE(data->Missions.empty());
    EXPECT_FALSE(data->isFirstConnect);
    EXPECT_EQ(data->InGameInfo, nullptr);
    EXPECT_FALSE(data->isPatternTest);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
    EXPECT_EQ(data->MailList, nullptr);
    EXPECT_TRUE(data->JWT.empty());
    EXPECT_FALSE(data->FcmToken.has_value());
    EXPECT_EQ(data->_langType, Define::LangType::EN);
    ASSERT_NE(data->AdList, nullptr);
    EXPECT_TRUE(data->AdList->empty());
    // Other holders of this pointer therefore see the list become empty, instead of keeping a
    // stale one.
    EXPECT_EQ(data->AdList, adverts); // emptied, the same list
    // kept
    EXPECT_TRUE(data->isLevelUp);
    EXPECT_EQ(data->LastLogLoginTime, reported);
}

// Covers the two absent inputs of Clear: a null advert list stays null, and with no stored
// language the field becomes -1 instead of keeping EN. Neither logs an error.
TEST_F(ClientGlobalDataTest, ClearWithoutAdvertListOrStoredLanguage) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    data->_langType = Define::LangType::EN;
    data->Clear();
    EXPECT_EQ(data->AdList, nullptr);
    EXPECT_EQ(static_cast<int>(data->_langType), -1); // unset
    EXPECT_EQ(Log.CountErrors(), 0);
}

TEST_F(ClientGlobalDataTest, TheTableLoaderReadsTheLanguageOfTheClientState) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    data->_langType = Define::LangType::EN;
    EXPECT_EQ(Table::Language(), Define::LangType::EN);
    data->_langType = Define::LangType::KR;
    EXPECT_EQ(Table::Language(), Define::LangType::KR);
    // Without the object the stored setting answers.
    ASSERT_TRUE(Settings.Store().SetInt("LOCAL_LANGUAGE", 1));
    // The field last held KR, so the EN below proves that the loader fell back to the stored
    // setting.
    engine::Object::DestroyImmediate(data->Owner());
    EXPECT_EQ(Table::Language(), Define::LangType::EN);
}

struct SkipCase {
    // A separate name is needed because Stored may contain blanks or a line break, or be empty,
    // none of which suits a test name.
    const char* Name;
    std::string Stored;
    bool Skip;
};

class SkipAuthTexts : public ClientGlobalDataTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipAuthTexts, OnlyTheExactTextSelectsTheLocalSignIn) {
    ASSERT_TRUE(Settings.Store().SetString("FAKE_LOGIN_STRING", GetParam().Stored));
    // The static function takes the build version and the text as arguments, so the rule can be
    // checked whatever build runs the test.
    EXPECT_EQ(ClientGlobalData::ShouldSkipAuth("Local", GetParam().Stored), GetParam().Skip);
    // This build answers the same only when it is a "Local" build.
    EXPECT_EQ(ClientGlobalData::Instance()->SkipAuth(), GetParam().Skip && BuildSetting::buildVersion == "Local");
}

INSTANTIATE_TEST_SUITE_P(ClientGlobalData, SkipAuthTexts,
                         ::testing::Values(SkipCase{"Local", "Local", true}, SkipCase{"LowerCase", "local", false},
                                           SkipCase{"UpperCase", "LOCAL", false},
                                           SkipCase{"LeadingBlank", " Local", false},
                                           SkipCase{"TrailingBlank", "Local ", false},
                                           SkipCase{"TrailingNewline", "Local\n", false}, SkipCase{"Empty", "", false},
                                           SkipCase{"Dev", "Dev", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClientGlobalDataTest, SkipAuthIsFalseWithNothingStored) {
    EXPECT_FALSE(ClientGlobalData::Instance()->SkipAuth());
}

// Needs no engine or store, as the static function works from its arguments alone. The text is
// "Local" throughout, so only the version can cause the false answers.
TEST(ClientGlobalDataBuilds, OnlyALocalBuildSkipsSignIn) {
    for (const char* version : {"Live", "Review", "QA", "Dev", "", "live"}) {
        EXPECT_FALSE(ClientGlobalData::ShouldSkipAuth(version, "Local")) << version;
    }
    EXPECT_TRUE(ClientGlobalData::ShouldSkipAuth("Local", "Local"));
}

TEST_F(ClientGlobalDataTest, UserIdComesFromTheSignInService) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    EXPECT_EQ(data->UserId(), 0); // the service exists, nobody signed in
    Platform::Auth* auth = Platform::Auth::Instance();
    ASSERT_NE(auth, nullptr);
    auth->AuthUser = std::make_shared<Qorvel::AccountInfo>();
    // Larger than any 32-bit integer, so an id narrowed on the way would show up here.
    auth->AuthUser->Id = 9'000'000'123;
    EXPECT_EQ(data->UserId(), 9'000'000'123);
    auth->AuthUser = nullptr;
    EXPECT_EQ(data->UserId(), 0);
}

TEST_F(ClientGlobalDataTest, UserIdIsMinusOneOnceTheSignInServiceIsGone) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    Platform::Auth::Instance()->AuthUser = std::make_shared<Qorvel::AccountInfo>();
    // A user is signed in before the shutdown, so the -1 below reports the missing service, not a
    // missing user, which would give 0.
    Platform::Auth::Instance()->AuthUser->Id = 77;
    // Quitting destroys the sign-in service; from then on its Instance() returns null and logs a
    // warning instead of creating a new object.
    Eng.Quit();
    EXPECT_EQ(Platform::Auth::Instance(), nullptr);
    EXPECT_EQ(data->UserId(), -1);
    EXPECT_TRUE(Log.HasWarning("[Singleton] Instance 'Platform.Auth' already destroyed. Returning null."));
}

} // namespace
