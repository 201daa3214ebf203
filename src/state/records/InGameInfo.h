#pragma once
// The current chapter run as the server last sent it: deck, chapter map, hit points, badges, snacks, pending
// stage rewards, chapter options and the counters that gate station and advert actions. Replies overwrite it;
// the few rules on the record are the hit-point and badge setters, the snack look-ups and the run stat.
// Main thread only; nothing is cached.

#include "data/enums/DefineEnums.h"
#include "data/enums/QorvelEnums.h"
#include "data/rows/RewardProbData.h"
#include "data/terms/ChapterTerms.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"
#include "state/records/ChapterInfo.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

struct UserInfo;

struct InGameInfo {
    static constexpr int EquipmentCardCount = 5;
    static constexpr int ScoreCount = 11;

    std::int64_t UserId = 0; // owner of the run (taken from the profile on a chapter move)
    std::int64_t GameId = 0; // server id of the run
    Define::GameType GameType = Define::GameType::None;
    Define::GameStateType GameStateType = Define::GameStateType::None;   // carried
    Define::ChapterClearType ClearType = Define::ChapterClearType::NONE; // carried
    int LastDeckIndex = 0;                                               // last card instance index handed out
    std::vector<Skill_UserInfo> UserDeckList;
    std::optional<Qorvel::ChapterInfo> ChapterInfo;
    // Equipment-card skill ids of the pending equipment-card reward, shown in array order; none = no card.
    std::vector<std::optional<std::string>> EquipmentCardGet =
        std::vector<std::optional<std::string>>(EquipmentCardCount);
    std::vector<CardProbData> ShopCardList; // offers of the in-run card shop
    std::vector<std::string> RewCardList;
    bool ReceiveRewCard = false;
    int RewBadge = 0;
    bool ReceiveRewBadge = false;
    std::optional<std::string> RewInstanceBuffId;
    bool ReceiveRewInstanceBuff = false;
    bool RewRemoveCard = false; // carried
    bool ReceiveRewRemoveCard = false;
    bool RewEquipmentCard = false; // carried
    bool ReceiveRewEquipmentCard = false;
    int RewMedicalKit = 0; // carried
    bool ReceiveRewMedicalKit = false;
    UserCharacter Character;                       // the character playing the run
    std::vector<UserCharacterSkin> CharacterSkins; // carried
    int CurHP = 0;
    int MaxHP = 0;
    int LastInstanceBuffIndex = 0;                          // carried
    std::vector<UserInstanceBuffInfo> UserInstanceBuffList; // in top-bar order
    bool UseRestingPlace = false;
    bool GetSPBuff = false;
    bool GetSPEquipmentCard = true;
    bool FinishSP = false;
    bool FirstEquipmentChange = false; // carried
    // Last result of each event action: element 0 the count to pick, then ids (plain JSON values as sent).
    std::map<StageEventType, std::vector<nlohmann::ordered_json>> EventParams;
    int FoodGachaCount = 0;
    int FoodRetryCount = 0;
    std::optional<std::string> FoodGachaId;
    std::int64_t IngameBadge = 0;
    engine::DateTime ChapterStartTime;
    engine::DateTime ChapterEndTime;                                // carried
    int ClearTimeSec = 0;                                           // carried
    std::map<int, int> StageClearSecs;                              // stage id -> run second of its clear
    std::optional<StageSettingOptionsParseData> StageSettingOption; // null until sent
    std::map<ChapterOptionInfoType, int> ChapterOptionInfo;         // a missing key: the rule does not apply
    std::vector<int> ScoreInfo = std::vector<int>(ScoreCount, 0);   // carried
    bool isReconnect = false;                                       // carried
    int selectEventButtonIndex = -1;
    std::optional<std::vector<bool>> finishEvent; // per event button: its sequence is finished
    int RestAreaRemoveCookCount = 0;
    bool isSeasonEquipReinforce = false; // carried
    int RestartCount = 0;           // battle retries left
    int CardRewardSkipCount = 0;    // card-reward skips left
    int RandomBlockChangeCount = 0; // question-mark rerolls left
    bool isReceiveCook_byInstanceBuff = false; // carried
    int StartPointAdBadge = 0;
    int VendingMachineFreeCookCount = 0;
    int RestAreaRecoveryHpCount = 0;
    int EventSkipCount = 0;
    int RestartAdCount = 0; // video retries used
    bool ShowAd = false;
    int MultiplaySlotIndex = 0;
    int SeasonId = 0;                      // carried
    int SeasonGrade = 0;                   // carried
    int SeasonExp = 0;                     // selects the season level row of the race stat reduction
    std::optional<std::string> GameRoomId; // carried
    std::int64_t PlayTime = 0;             // seconds, as the server counted

    // CurHP = hp, clamped to 0 .. MaxHP.
    void SetHp(int hp);
    // CurHP = CurHP + delta, clamped to 0 .. MaxHP.
    void AddHp(int delta);
    // MaxHP = maxHp; CurHP stays as it is, even above the new maximum.
    void SetMaxHp(int maxHp);
    // IngameBadge = badge, or 0 when negative.
    void SetIngameBadge(std::int64_t badge);
    // IngameBadge + delta, or 0 when that is negative.
    void AddIngameBadge(std::int64_t delta);

    // The first held snack whose row has that InstanceBuffType; null when none (snacks without a row skipped).
    UserInstanceBuffInfo* GetUserInstanceBuff(InstanceBuffType type);
    const UserInstanceBuffInfo* GetUserInstanceBuff(InstanceBuffType type) const;
    // The sum of the row Value (a whole decimal integer, else nothing) over held snacks of that type.
    int GetInstanceBuffValue(InstanceBuffType type) const;

    // The run stat of Attack, Defence, Health or Luck for the profile in ClientGlobalData; -1 for any other
    // type. Without a profile or current character the chapter rules apply to a base of 0.
    int GetStatValue(EquipmentBasicStatusType type) const;
    // The same for a given profile.
    int GetStatValue(EquipmentBasicStatusType type, const UserInfo* profile) const;
};
QORVEL_RECORD_DECLARE(InGameInfo)

} // namespace Qorvel
