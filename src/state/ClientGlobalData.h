#pragma once
// The client's copy of the server state and the per-sign-in values every screen reads. One instance for
// the life of the client (a scene singleton); response handlers overwrite its parts, screens read them.
// Main thread only.

#include "app/SceneSingleton.h"
#include "data/enums/DefineEnums.h"
#include "data/enums/QorvelEnums.h"
#include "engine/record/DateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Held by pointer only: the records' headers (and the JSON library behind them) stay with the code that reads them.
namespace Qorvel {
struct InGameInfo;
struct MissionCategory;
struct Skill_UserInfo;
struct UserAdInfo;
struct UserInfo;
struct UserInstanceBuffInfo;
struct UserMail;
struct UserMission;
} // namespace Qorvel

class ClientGlobalData : public SceneSingleton<ClientGlobalData> {
public:
    static constexpr std::string_view TypeName = "ClientGlobalData";
    // The stored setting that selects the developer local sign-in, and the value that selects it.
    static constexpr std::string_view SkipAuthSettingKey = "FAKE_LOGIN_STRING";
    static constexpr std::string_view SkipAuthSettingValue = "Local";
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
    // The cloud-messaging token; none until the service has reported one.
    std::optional<std::string> FcmToken;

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

    // Questions about the stored run and missions, and the upkeep of the mission and advert-watch lists
    // (defined in state/rules/QueryRules.cpp). Returned lists hold the stored records themselves, valid
    // until the state they live in is replaced.
    // The run's snacks a change action may offer: every snack whose row is not a season snack.
    std::vector<const Qorvel::UserInstanceBuffInfo*> GetChangableInstanceBuffList() const;
    // The run's snacks an upgrade action may offer: neither a season snack nor a bad one, not used up (a
    // snack with a Reset rule and Count 0), and some snack row of the same kind has a higher Grade.
    std::vector<const Qorvel::UserInstanceBuffInfo*> GetUpgradableInstanceBuffList() const;
    // The run's snacks a remove action may offer: the same rule as the change list.
    std::vector<const Qorvel::UserInstanceBuffInfo*> GetRemovableInstanceBuffList() const;
    // The run's deck cards that may be removed, of one skill type or of any (SkillType::None): not granted
    // by equipment, and without ImpossibleRemove in the expression of the grade the run's character gives.
    // Snacks and cards whose row is missing (or whose grade is unknown) are never offered. No run: empty.
    std::vector<const Qorvel::Skill_UserInfo*> GetRemoveCardList(Qorvel::SkillType skillType) const;

    // Builds Missions from the master data: every character group's level missions (characters in table
    // order), then the daily and weekly, category and spot missions, each as a fresh record in progress.
    void CreateMission();
    // Merges missions from the server: each received record, sorted into its category, takes the place of
    // the local record of the same Case and keeps that record's GroupId; the local lists keep their order
    // and length, so a record with no local counterpart is left out. Nothing is merged into an empty map.
    void AddMissions(std::vector<Qorvel::UserMission> missions);
    // The missions of the category whose reward can be claimed: CategoryMissions first, then CommonMissions.
    std::vector<const Qorvel::UserMission*> GetUncompleteMissions(Qorvel::MissionCategoryType type) const;
    // Every mission of the category: CategoryMissions first, then CommonMissions.
    std::vector<const Qorvel::UserMission*> GeteMissions(Qorvel::MissionCategoryType type) const;

    // Replaces the advert-watch records with ads (AdList exists afterwards, empty for an empty list).
    void RefreshAdList(std::vector<Qorvel::UserAdInfo> ads);
    // Updates advert-watch records by AdId: into an absent or empty list every record is appended; otherwise
    // each received record replaces the first stored one with its AdId, and one with an unknown AdId is dropped.
    void UpdateAdList(std::vector<Qorvel::UserAdInfo> ads);

protected:
    // Makes the table loader read the string file of this object's language while it lives.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline const ClientGlobalData* s_languageSource = nullptr;
};
