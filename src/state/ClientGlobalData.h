#pragma once
// The client's copy of the server state and the per-sign-in values every screen reads. One instance for
// the life of the client (a scene singleton); response handlers overwrite its parts, screens read them.
// Main thread only.

#include "app/SceneSingleton.h"
#include "data/enums/GameEnums.h"
#include "engine/record/DateTime.h"
#include "state/records/InGameInfo.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserInfo.h"
#include "state/records/UserMail.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ClientGlobalData : public SceneSingleton<ClientGlobalData> {
public:
    static constexpr std::string_view TypeName = "ClientGlobalData";
    // The stored setting that selects the developer local sign-in, and the value that selects it.
    static constexpr std::string_view FakeLoginKey = "FAKE_LOGIN_STRING";
    static constexpr std::string_view FakeLoginValue = "Local";
    static constexpr std::string_view LanguageKey = "LOCAL_LANGUAGE";

    // Game time scale the in-run page applies and the pause popup restores.
    float CurrentTimeScale = 1;
    bool IntroResourceLoadComplted = false;
    // The signed-in player; null until the game start.
    std::shared_ptr<Qorvel::UserInfo> UserInfo;
    bool NeedMissionUpdate = true;
    bool MissionCompleteable = false;
    std::map<Qorvel::MissionCategoryType, std::shared_ptr<Qorvel::MissionCategory>> Missions;
    bool isFirstConnect = false;
    // The current chapter run; null outside one.
    std::shared_ptr<Qorvel::InGameInfo> InGameInfo;
    bool isPatternTest = false;
    Define::LobbyState LobbyState = Define::LobbyState::Lobby;
    // Null until the mail list arrives.
    std::shared_ptr<std::vector<Qorvel::UserMail>> MailList;
    // Null until the advert-watch list arrives.
    std::shared_ptr<std::vector<Qorvel::UserAdInfo>> AdList;
    // The access token; empty while there is none.
    std::string JWT;
    std::string FcmToken;

    // The client's language (KR 0, EN 1, -1 unset).
    Define::LangType _langType = Define::LangType::KR;
    // Server time of the last activity report; the latest date until a game start, so none is due before.
    engine::DateTime LastLogLoginTime = engine::DateTime::MaxValue();
    bool isLevelUp = false;

    // The signed-in account's id: -1 without the sign-in service (gone once the client quits), otherwise
    // its UserId (0 while nobody is signed in).
    std::int64_t UserId() const;
    // Developer local sign-in: the stored text "FAKE_LOGIN_STRING" is exactly "Local", in a "Local" build.
    bool SkipAuth() const;
    // The decision of SkipAuth for a build version and a stored text; a "Live" build (and every build but
    // "Local") never skips sign-in.
    static bool ShouldSkipAuth(std::string_view buildVersion, std::string_view storedText);

    // Resets the per-sign-in values for a restart; keeps isLevelUp and LastLogLoginTime, and reads the
    // language from the stored int "LOCAL_LANGUAGE" (-1 when absent).
    void Clear();

protected:
    // Makes the table loader read the string file of this object's language while it lives.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline const ClientGlobalData* s_languageSource = nullptr;
};
