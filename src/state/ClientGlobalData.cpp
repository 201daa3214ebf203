/*
 * Answers sign-in questions, resets the per-sign-in state and supplies the table loader with the
 * current language. Awake registers a callback that reads _langType whenever it is called, so a
 * language set later, for instance by Clear, needs no new registration.
 */
#include "state/ClientGlobalData.h"

#include "app/BuildSetting.h"
#include "data/Table.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "state/platform/Auth.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserInfo.h"

std::int64_t ClientGlobalData::UserId() const {
    const Platform::Auth* auth = Platform::Auth::Instance();
    return auth ? auth->UserId() : -1;
}

bool ClientGlobalData::ShouldSkipAuth(std::string_view buildVersion, std::string_view storedText) {
    return buildVersion == "Local" && storedText == SkipAuthSettingValue;
}

bool ClientGlobalData::SkipAuth() const {
    return ShouldSkipAuth(BuildSetting::buildVersion, engine::Settings::Current().GetString(SkipAuthSettingKey));
}

void ClientGlobalData::Clear() {
    IntroResourceLoadComplted = false;
    UserInfo = nullptr;
    CurrentTimeScale = 1;
    NeedMissionUpdate = true;
    MissionCompleteable = false;
    Missions = {};
    isFirstConnect = false;
    InGameInfo = nullptr;
    isPatternTest = false;
    LobbyState = Define::LobbyState::Lobby;
    MailList = nullptr;
    JWT.clear();
    FcmToken.reset();
    _langType = static_cast<Define::LangType>(engine::Settings::Current().GetInt(LanguageKey, -1));
    // Emptied in place, unlike MailList: other holders of this shared list see it empty too, and a
    // null list stays null.
    if (AdList) {
        AdList->clear();
    }
}

void ClientGlobalData::Awake() {
    s_languageSource = this;
    Table::SetLanguageSource([self = engine::Ref<ClientGlobalData>(this)] {
        if (const ClientGlobalData* data = self.Get()) {
            return data->_langType;
        }
        // Reached when self no longer yields an object; reads the same stored int as Clear.
        return static_cast<Define::LangType>(engine::Settings::Current().GetInt(LanguageKey, -1));
    });
}

void ClientGlobalData::OnDestroy() {
    // Another instance's later Awake may have replaced the registration, which must then stay.
    if (s_languageSource == this) {
        s_languageSource = nullptr;
        Table::SetLanguageSource({}); // back to the stored setting
    }
    SceneSingleton<ClientGlobalData>::OnDestroy();
}
