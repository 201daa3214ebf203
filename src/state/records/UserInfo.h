#pragma once
// The signed-in player's profile and inventory as the server last sent it, and the look-ups the screens ask
// of it (current character, slotted equipment, item counts, lobby stats, options in force). Main thread only;
// every look-up scans the short lists afresh.

#include "data/enums/DefineEnums.h"
#include "data/enums/QorvelEnums.h"
#include "data/rows/CharacterData.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"
#include "state/records/ChapterClearInfo.h"
#include "state/records/UserBattlePass.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserCraft.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"
#include "state/records/UserTutorial.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvel {

struct UserInfo {
    static constexpr int SlotCount = 5; // weapon, armour, bookmark, accessory, season

    std::int64_t UserId = 0;
    int CurrentCharacterId = 0;
    int Exp = 0; // total user experience
    std::optional<std::string> NickName;
    // Absent (null) until a message supplies them.
    std::optional<std::vector<ChapterClearInfo>> ClearChapterList;
    std::optional<std::vector<UserCharacter>> CharacterList;
    std::optional<std::vector<UserCharacterSkin>> CharacterSkinList;
    std::int64_t Gold = 0;
    std::int64_t PaidCash = 0;
    std::int64_t Cash = 0;    // free cash
    std::int64_t Stamina = 0; // at StaminaLastChargeTime; the current value regenerates from there
    engine::DateTime StaminaLastChargeTime;
    Define::UserState State = Define::UserState::None;
    // Seq of the piece in each slot, 0 = empty.
    std::vector<std::int64_t> UserEquipmentSlotList = std::vector<std::int64_t>(SlotCount, 0);
    std::vector<UserEquipment> UserEquipmentList;
    int LastEquipmentIndex = 0; // carried
    std::vector<UserItem> UserItemList;
    int InventoryUpgadeCount = 0; // inventory expansions bought
    std::vector<UserCraft> CraftList;
    std::optional<UserBattlePass> BattlePass;
    std::vector<UserTutorial> TutorialList;
    int NicknameChangeCount = 0;

    // The first character whose Id is CurrentCharacterId; null (logged) when none.
    UserCharacter* GetCurrentCharacter();
    const UserCharacter* GetCurrentCharacter() const;
    // The skin row of the current character's CurrentSkinId; null when missing.
    const CharacterSkinData* GetCurrentSkinData() const;
    // The level-setting row of the current character's level in its group; null when none.
    const CharacterLevelSettingData* GetCurrentCharacterLevelSetting() const;
    // The same for `level`; null (logged with the character id) when none.
    const CharacterLevelSettingData* GetCharacterLevelSetting(int level) const;
    // The current level-setting row's column of Attack, Defence, Health or Luck; 0 otherwise.
    int GetCharacterBasicStatusStat(EquipmentBasicStatusType type) const;
    // The lobby stat of the selected character: slotted pieces of that stat (and season pieces) under the
    // grade limit, owned skins of the character, and the level-setting row.
    int GetBasicStatusStat(EquipmentBasicStatusType type) const;

    // The owned piece of each slot in slot order; null where empty or not owned.
    std::array<const UserEquipment*, SlotCount> GetUserSlotEquipment() const;
    // The first owned piece with that Seq; null when none.
    UserEquipment* GetEquipment(std::int64_t seq);
    const UserEquipment* GetEquipment(std::int64_t seq) const;
    // GetEquipment of each entry, same order and length, nulls kept.
    std::vector<const UserEquipment*> GetEquipment(std::span<const std::int64_t> seqs) const;
    // The piece in the slot of that stat (Attack 0, Defence 1, Health 2, Luck 3, ALL 4); null for others.
    const UserEquipment* GetUserEquipment(EquipmentBasicStatusType type) const;
    // The owned gem stacks in list order.
    std::vector<const UserItem*> GetGemList() const;
    // The first owned piece (list order) on which that gem is mounted; null when none.
    const UserEquipment* ContainEquipmentSlotGem(std::int64_t gemSeq) const;
    // True when any of slots 0 to 3 holds a Seq above 0; the season slot does not count.
    bool GameStartEquipmentState() const;
    // Whether seq is one of the five slot entries (so 0 while a slot is empty).
    bool ContainUserSlot(std::int64_t seq) const;
    // The first slot index holding seq; -1 when none.
    int GetEquipmentSlotIndex(std::int64_t seq) const;

    // Store the value, a negative one as 0.
    void SetGold(std::int64_t value);
    void SetCash(std::int64_t value);
    void SetPaidCash(std::int64_t value);
    // Store the value within 0 and MAX_STAMINA_VALUE (only the bottom bound while that row is missing).
    void SetStamina(std::int64_t value);
    std::int64_t GetTotalCash() const; // Cash + PaidCash

    // Apply one changed record by Seq: an unknown Seq is appended (equipment marked new), a known one with
    // Removed deletes the stored record, any other replaces it. A Removed record of an unknown Seq is ignored.
    void UpdateEquipment(UserEquipment equipment);
    void UpdateItem(UserItem item);

    // The first stack with that Seq; null when none.
    UserItem* GetItem(std::int64_t seq);
    const UserItem* GetItem(std::int64_t seq) const;
    // The first stack of that type and id; null when none.
    UserItem* GetUserItem(Define::ITEM_TYPE type, std::string_view id);
    const UserItem* GetUserItem(Define::ITEM_TYPE type, std::string_view id) const;
    // How many the player holds: cash is free plus paid, paid cash and gold their balances; equipment the
    // owned pieces of that id, reinforce level and step less at most one slotted piece; any other kind the
    // Count of its first stack, 0 without one.
    std::int64_t GetItemCount(Define::ITEM_TYPE type, std::string_view id, int reinforceValue,
                              int transcendenceValue) const;
    int GetUserLevel() const;

    // Equipment options in force from the slotted pieces' gems and transcendence: option id -> summed value.
    std::map<int, int> GetCurrentOptions() const;
    // The option a gem gives now: its special ability while it lasts, else its ordinary ability (while it
    // has durability when it has no special one); -1 for none.
    int GetActiveOptionId(std::int64_t gemSeq) const;
};
QORVEL_RECORD_DECLARE(UserInfo)

} // namespace Qorvel
