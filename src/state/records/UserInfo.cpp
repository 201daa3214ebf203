/*
 * Answers questions about the player's profile by joining its lists with the static tables
 * obtained through Table::Get. Slot queries turn the Seq values in UserEquipmentSlotList into
 * pointers to owned pieces, and the stat and option sums then walk those pointers. Look-ups report
 * a missing record as null, -1, 0 or an empty result, so callers can chain them. Changed equipment
 * and items are merged by Seq through one shared helper. The returned pointers refer to elements
 * of the profile's own vectors, so don't hold them across an update that may append or erase.
 */
#include "state/records/UserInfo.h"

#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentOption.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableGlobalData.h"
#include "data/tables/TableUserLevel.h"
#include "engine/Log.h"
#include "engine/record/Record.h"
#include "state/records/NullAsDefault.h"
#include "state/rules/StatRules.h"
#include "ui/TimeManager.h"

#include <algorithm>

namespace Qorvel {

namespace {

// Slot of the piece whose main stat is `type`; -1 for types without a slot.
int SlotOfStat(EquipmentBasicStatusType type) {
    // These indices are positions in UserEquipmentSlotList, so they must agree with the slot order
    // the server uses. Season pieces report ALL as their main stat, which leads to slot 4.
    switch (type) {
    case EquipmentBasicStatusType::Attack:
        return 0;
    case EquipmentBasicStatusType::Defence:
        return 1;
    case EquipmentBasicStatusType::Health:
        return 2;
    case EquipmentBasicStatusType::Luck:
        return 3;
    case EquipmentBasicStatusType::ALL:
        return 4;
    default:
        return -1;
    }
}

// The return type takes its constness from the list: a const list gives a pointer to const, so the
// const and non-const getters can share this helper. The dereference inside decltype is not
// evaluated, so an empty list is fine and yields null.
template <class List, class Pred> auto FindFirst(List& list, Pred pred) -> decltype(&*list.begin()) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// Applies one changed record by Seq. A removal of a record the client never had is dropped: appending it
// would show a ghost of something the server just took away.
template <class T> void ApplyChange(std::vector<T>& list, T&& received, bool markNew) {
    // Pass an rvalue, as both callers do: with an lvalue, T would be deduced as a reference and
    // conflict with the vector's element type. Only the first record with a matching Seq is
    // touched, which relies on Seq being unique in the list.
    auto stored = std::find_if(list.begin(), list.end(), [&](const T& item) { return item.Seq == received.Seq; });
    if (stored == list.end()) {
        if (received.Removed) {
            return;
        }
        // Checked at compile time because UserItem has no IsNew member; without this guard the
        // template would not compile for items. The mark is set only on the append path, so a
        // change to a piece already owned doesn't set it here.
        if constexpr (requires { received.IsNew; }) {
            if (markNew) {
                received.IsNew = true;
            }
        }
        list.push_back(std::move(received));
    } else if (received.Removed) {
        list.erase(stored);
    } else {
        *stored = std::move(received);
    }
}

} // namespace

UserCharacter* UserInfo::GetCurrentCharacter() {
    // Going through as_const selects the const overload; a plain call would pick this function
    // again and recurse without end. Casting the constness away is valid because this object is
    // itself non-const.
    return const_cast<UserCharacter*>(std::as_const(*this).GetCurrentCharacter());
}

const UserCharacter* UserInfo::GetCurrentCharacter() const {
    const UserCharacter* found = nullptr;
    // CharacterList is absent until a message supplies it. That case ends in the same logged null
    // as an id that is not in the list.
    if (CharacterList) {
        found = FindFirst(*CharacterList, [this](const UserCharacter& c) { return c.Id == CurrentCharacterId; });
    }
    if (!found) {
        engine::Log::Error("캐릭터 리스트에 캐릭터가 없음 : " + std::to_string(CurrentCharacterId));
    }
    return found;
}

// Looks up by character id and skin id together, so the skin row has to belong to the current
// character.
const CharacterSkinData* UserInfo::GetCurrentSkinData() const {
    const UserCharacter* character = GetCurrentCharacter();
    const TableCharacterSkinData* table = Table::Get<TableCharacterSkinData>();
    return character && table ? table->GetCharacterSkinData(character->Id, character->CurrentSkinId) : nullptr;
}

namespace {

// Goes from the character's id to its table row, from the row's Group to that group's settings,
// then to the first row whose Level equals `level`. The level is matched by value, not used as an
// index, so gaps or a different row order do no harm. A miss at any step gives null.
const CharacterLevelSettingData* LevelSettingOf(const UserCharacter& character, int level) {
    const TableCharacterData* characters = Table::Get<TableCharacterData>();
    const TableCharacterLevelSetting* settings = Table::Get<TableCharacterLevelSetting>();
    const CharacterData* row = characters ? characters->GetCharacterData(character.Id) : nullptr;
    const std::vector<CharacterLevelSettingData>* rows =
        row && settings ? settings->GetCharacterLevelSetting(row->Group) : nullptr;
    return rows ? FindFirst(*rows, [level](const CharacterLevelSettingData& r) { return r.Level == level; }) : nullptr;
}

} // namespace

const CharacterLevelSettingData* UserInfo::GetCurrentCharacterLevelSetting() const {
    const UserCharacter* character = GetCurrentCharacter();
    return character ? LevelSettingOf(*character, character->Level) : nullptr;
}

// Unlike the current-level variant, this logs when the row is missing. Without a current character
// two errors appear, one from GetCurrentCharacter and one from here.
const CharacterLevelSettingData* UserInfo::GetCharacterLevelSetting(int level) const {
    const UserCharacter* character = GetCurrentCharacter();
    const CharacterLevelSettingData* row = character ? LevelSettingOf(*character, level) : nullptr;
    if (!row) {
        engine::Log::Error("캐릭터 레벨 셋팅 데이터 확인 요망 : " + std::to_string(CurrentCharacterId));
    }
    return row;
}

int UserInfo::GetCharacterBasicStatusStat(EquipmentBasicStatusType type) const {
    const CharacterLevelSettingData* row = GetCurrentCharacterLevelSetting();
    return row ? util::StatColumn(*row, type) : 0;
}

// Adds three parts: slotted pieces under their grade limit, owned skins, and the level-setting
// row. Without a current character the level counts as 0 and the last part adds nothing.
int UserInfo::GetBasicStatusStat(EquipmentBasicStatusType type) const {
    const UserCharacter* character = GetCurrentCharacter();
    const int characterLevel = character ? character->Level : 0;
    const TableEquipmentSetLimitLevelSetting* limits = Table::Get<TableEquipmentSetLimitLevelSetting>();
    int sum = 0;
    for (const UserEquipment* piece : GetUserSlotEquipment()) {
        if (!piece) {
            continue;
        }
        const EquipmentData* row = piece->GetEquipmentData();
        // A piece counts when its main stat is the requested one, or when its row has a Season
        // above 0. A season piece therefore adds its single main value to the sum of each stat
        // asked for: one worth 50 enters both the Attack and the Luck query.
        if (!row || (piece->GetBasicStatusType() != type && row->Season <= 0)) {
            continue;
        }
        const EquipmentSetLimitLevelSettingData* limit =
            limits ? limits->GetSetLimitData(static_cast<int>(row->Grade)) : nullptr;
        sum += TableEquipmentSetLimitLevelSetting::LimitedStat(limit, characterLevel, piece->GetBasicStatusValue());
    }
    const TableCharacterSkinData* skins = Table::Get<TableCharacterSkinData>();
    if (const std::vector<CharacterSkinData>* rows = skins ? skins->GetCharacterSkinDatas(CurrentCharacterId) : nullptr;
        rows && CharacterSkinList) {
        // Walking the table rows of the current character, not the owned list, leaves out skins of
        // other characters and counts a skin once even if it is listed twice. Owning the skin is
        // enough; it need not be the one worn.
        for (const CharacterSkinData& skin : *rows) {
            const bool owned = std::any_of(CharacterSkinList->begin(), CharacterSkinList->end(),
                                           [&](const UserCharacterSkin& s) { return s.SkinId == skin.Id; });
            if (owned) {
                sum += util::StatColumn(skin, type);
            }
        }
    }
    return sum + GetCharacterBasicStatusStat(type);
}

std::array<const UserEquipment*, UserInfo::SlotCount> UserInfo::GetUserSlotEquipment() const {
    std::array<const UserEquipment*, SlotCount> slots{};
    // Bounded by both sizes: a short server list leaves the remaining places null, and entries
    // beyond SlotCount are ignored. A Seq that matches no owned piece also ends as null, so
    // callers must test each entry.
    for (std::size_t i = 0; i < slots.size() && i < UserEquipmentSlotList.size(); ++i) {
        if (UserEquipmentSlotList[i] != 0) {
            slots[i] = GetEquipment(UserEquipmentSlotList[i]);
        }
    }
    return slots;
}

UserEquipment* UserInfo::GetEquipment(std::int64_t seq) {
    return FindFirst(UserEquipmentList, [seq](const UserEquipment& e) { return e.Seq == seq; });
}

const UserEquipment* UserInfo::GetEquipment(std::int64_t seq) const {
    return FindFirst(UserEquipmentList, [seq](const UserEquipment& e) { return e.Seq == seq; });
}

std::vector<const UserEquipment*> UserInfo::GetEquipment(std::span<const std::int64_t> seqs) const {
    std::vector<const UserEquipment*> pieces;
    pieces.reserve(seqs.size());
    for (std::int64_t seq : seqs) {
        pieces.push_back(GetEquipment(seq));
    }
    return pieces;
}

const UserEquipment* UserInfo::GetUserEquipment(EquipmentBasicStatusType type) const {
    const int slot = SlotOfStat(type);
    // The negative slot has to be ruled out before the cast, since -1 as size_t would index far
    // outside the array.
    return slot < 0 ? nullptr : GetUserSlotEquipment()[static_cast<std::size_t>(slot)];
}

std::vector<const UserItem*> UserInfo::GetGemList() const {
    std::vector<const UserItem*> gems;
    for (const UserItem& item : UserItemList) {
        if (item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM) {
            gems.push_back(&item);
        }
    }
    return gems;
}

// Searches all owned pieces, slotted or not. Passing *this makes ContainGem read the gems of this
// profile instead of the global one. A gemSeq of 0 finds the first piece with a free gem place, so
// pass a real Seq.
const UserEquipment* UserInfo::ContainEquipmentSlotGem(std::int64_t gemSeq) const {
    return FindFirst(UserEquipmentList, [&](const UserEquipment& e) { return e.ContainGem(*this, gemSeq); });
}

bool UserInfo::GameStartEquipmentState() const {
    // The minimum keeps the end iterator inside a list shorter than four entries; an empty list
    // gives false.
    const std::size_t ordinarySlots = std::min<std::size_t>(4, UserEquipmentSlotList.size());
    return std::any_of(UserEquipmentSlotList.begin(), UserEquipmentSlotList.begin() + ordinarySlots,
                       [](std::int64_t seq) { return seq > 0; });
}

bool UserInfo::ContainUserSlot(std::int64_t seq) const {
    return GetEquipmentSlotIndex(seq) >= 0;
}

// The comparison is plain equality, so a seq of 0 returns the first empty slot. With slots 7, 0,
// 9, 0, 0, asking for 9 gives 2 and asking for 0 gives 1.
int UserInfo::GetEquipmentSlotIndex(std::int64_t seq) const {
    // A short list from the server leaves its missing slots empty.
    for (int i = 0; i < SlotCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const std::int64_t held = at < UserEquipmentSlotList.size() ? UserEquipmentSlotList[at] : 0;
        if (held == seq) {
            return i;
        }
    }
    return -1;
}

void UserInfo::SetGold(std::int64_t value) {
    Gold = std::max<std::int64_t>(value, 0);
}

void UserInfo::SetCash(std::int64_t value) {
    Cash = std::max<std::int64_t>(value, 0);
}

void UserInfo::SetPaidCash(std::int64_t value) {
    PaidCash = std::max<std::int64_t>(value, 0);
}

void UserInfo::SetStamina(std::int64_t value) {
    const TableGlobalData* globals = Table::Get<TableGlobalData>();
    const int maximum = globals ? globals->GetGlobalDataValue(static_cast<int>(Global_Data::MAX_STAMINA_VALUE)) : -1;
    // The floor comes first, then the ceiling. With a maximum of 100, 130 is stored as 100 and -5
    // as 0.
    value = std::max<std::int64_t>(value, 0);
    if (maximum >= 0) { // a missing row (-1) sets no ceiling rather than forcing every value below zero
        value = std::min<std::int64_t>(value, maximum);
    }
    Stamina = value;
}

std::int64_t UserInfo::GetTotalCash() const {
    return Cash + PaidCash;
}

void UserInfo::UpdateEquipment(UserEquipment equipment) {
    // The append or erase inside can move elements, so pointers from GetEquipment or
    // GetUserSlotEquipment must be fetched again afterwards.
    ApplyChange(UserEquipmentList, std::move(equipment), true);
}

void UserInfo::UpdateItem(UserItem item) {
    ApplyChange(UserItemList, std::move(item), false);
}

UserItem* UserInfo::GetItem(std::int64_t seq) {
    return FindFirst(UserItemList, [seq](const UserItem& i) { return i.Seq == seq; });
}

const UserItem* UserInfo::GetItem(std::int64_t seq) const {
    return FindFirst(UserItemList, [seq](const UserItem& i) { return i.Seq == seq; });
}

UserItem* UserInfo::GetUserItem(Define::ITEM_TYPE type, std::string_view id) {
    return FindFirst(UserItemList, [&](const UserItem& i) { return i.ItemType == type && i.ItemId == id; });
}

const UserItem* UserInfo::GetUserItem(Define::ITEM_TYPE type, std::string_view id) const {
    return FindFirst(UserItemList, [&](const UserItem& i) { return i.ItemType == type && i.ItemId == id; });
}

// The id matters only for equipment and stacked items, and the last two parameters only for
// equipment; the currency cases ignore all three.
std::int64_t UserInfo::GetItemCount(Define::ITEM_TYPE type, std::string_view id, int reinforceValue,
                                    int transcendenceValue) const {
    switch (type) {
    case Define::ITEM_TYPE::ITEM_TYPE_CASH:
        return PaidCash + Cash;
    case Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH:
        return PaidCash;
    case Define::ITEM_TYPE::ITEM_TYPE_GOLD:
        return Gold;
    case Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT: {
        std::int64_t count = 0;
        bool slottedDropped = false;
        for (const UserEquipment& piece : UserEquipmentList) {
            // An absent EquipmentId compares unequal to any id, so such a piece is skipped. The
            // reinforce level is derived from the piece's experience, and being last in the
            // condition it is computed only for pieces that already match in id and step.
            if (piece.EquipmentId != id || piece.TranscendenceValue != transcendenceValue ||
                piece.GetReinforceLevel() != reinforceValue) {
                continue;
            }
            // The first matching piece found in a slot is left out of the count. Three matching
            // pieces with one of them slotted give 2.
            if (!slottedDropped && ContainUserSlot(piece.Seq)) {
                slottedDropped = true;
                continue;
            }
            ++count;
        }
        return count;
    }
    default: {
        const UserItem* stack = GetUserItem(type, id);
        return stack ? stack->Count : 0;
    }
    }
}

int UserInfo::GetUserLevel() const {
    const TableUserLevel* table = Table::Get<TableUserLevel>();
    return table ? table->GetUserLevel(Exp) : 0;
}

// Works on slotted pieces only. Several sources of the same option add up, because operator[]
// starts a new entry at 0. Option ids without a table row are skipped and leave no entry.
std::map<int, int> UserInfo::GetCurrentOptions() const {
    std::map<int, int> options;
    const TableEquipmentOption* table = Table::Get<TableEquipmentOption>();
    if (!table) {
        return options;
    }
    for (const UserEquipment* piece : GetUserSlotEquipment()) {
        if (!piece) {
            continue;
        }
        const EquipmentData* row = piece->GetEquipmentData();
        // Only the gems depend on the equipment row and its Socket value. The transcendence option
        // below stands outside this check, so a piece without sockets still contributes it.
        if (row && row->Socket > 0) {
            for (std::int64_t gem : piece->Gems(*this)) {
                if (gem == 0) {
                    continue;
                }
                const int optionId = GetActiveOptionId(gem);
                if (optionId == -1) {
                    continue;
                }
                if (const EquipmentOptionData* option = table->GetEquipmentOption(optionId)) {
                    options[optionId] += option->DefaultValue;
                }
            }
        }
        if (piece->TranscendenceOptionId != 0) {
            if (const EquipmentOptionData* option = table->GetEquipmentOption(piece->TranscendenceOptionId)) {
                // Grows linearly with the step: a default of 10 with an increase of 2 gives 16 at
                // TranscendenceValue 3.
                options[piece->TranscendenceOptionId] +=
                    option->DefaultValue + option->IncreaseValue * piece->TranscendenceValue;
            }
        }
    }
    return options;
}

int UserInfo::GetActiveOptionId(std::int64_t gemSeq) const {
    const UserItem* stack = GetItem(gemSeq);
    const TableEquipmentGem* gems = Table::Get<TableEquipmentGem>();
    // A row can be found only when the stack was found, so the null check on row also covers the
    // uses of stack further down.
    const EquipmentGemData* row = stack && gems ? gems->GetEquipmentGem(stack->ItemId) : nullptr;
    if (!row) {
        return -1;
    }
    if (row->SpecialAbility > 0) {
        // The comparison is strict, so at the exact second of SpecialAbilityTime the gem already
        // gives its OriginAbility. Durability plays no part for a gem with a special ability.
        return TimeManager::GetCurrntUTCTime() < stack->SpecialAbilityTime ? row->SpecialAbility : row->OriginAbility;
    }
    return stack->Durability != 0 ? row->OriginAbility : -1;
}

// UserEquipmentSlotList is the one field registered through the null-as-default macro. Its length
// is not checked here, which is why the slot functions above test the list's size before reading
// an entry.
QORVEL_RECORD(UserInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(CurrentCharacterId), QORVEL_FIELD(Exp),
              QORVEL_FIELD(NickName), QORVEL_FIELD(ClearChapterList), QORVEL_FIELD(CharacterList),
              QORVEL_FIELD(CharacterSkinList), QORVEL_FIELD(Gold), QORVEL_FIELD(PaidCash), QORVEL_FIELD(Cash),
              QORVEL_FIELD(Stamina), QORVEL_FIELD(StaminaLastChargeTime), QORVEL_FIELD(State),
              QORVEL_FIELD_NULL_AS_DEFAULT(UserEquipmentSlotList), QORVEL_FIELD(UserEquipmentList),
              QORVEL_FIELD(LastEquipmentIndex), QORVEL_FIELD(UserItemList), QORVEL_FIELD(InventoryUpgadeCount),
              QORVEL_FIELD(CraftList), QORVEL_FIELD(BattlePass), QORVEL_FIELD(TutorialList),
              QORVEL_FIELD(NicknameChangeCount))

} // namespace Qorvel
