/*
 * Works out what an equipment piece does not store: its table row, slot, basic stat, reinforcement
 * level, transcendence step, mounted gems and whether an upgrade is possible now. Most answers
 * start from GetEquipmentData, whose row supplies the keys of the reinforcement, transcendence and
 * level limit settings. Gems are not kept on the piece; they are the owner's items whose
 * EquipmentIndex equals its Seq. The gem queries and the Enable checks come in pairs, where the
 * form without an owner fetches the current user and forwards to the other.
 */
#include "state/records/UserEquipment.h"

#include "data/ItemForm.h"
#include "data/Table.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "engine/Log.h"
#include "engine/record/Record.h"
#include "state/records/UserInfo.h"
#include "state/rules/EquipmentRules.h"
#include "state/rules/ProfileRules.h"

#include <algorithm>

namespace Qorvel {

namespace {

// Parses the table's material text into item stacks and checks them together against what the
// owner has. The Enable checks call it as their last condition, so the text is parsed only when
// the cheaper conditions already hold.
bool Affordable(const UserInfo& owner, const std::string& materials) {
    const std::vector<ItemForm> costs = DslUtil::ParseItemForm(materials);
    return util::EnoughItems(owner, costs);
}

} // namespace

// Null when the table is not available, so a caller must test the result before reading the row. A
// piece without an id is looked up with an empty one.
const EquipmentData* UserEquipment::GetEquipmentData() const {
    const TableEquipment* table = Table::Get<TableEquipment>();
    return table ? table->GetEquipment(EquipmentId.value_or("")) : nullptr;
}

EquipmentType UserEquipment::GetEquipmentType() const {
    const EquipmentData* row = GetEquipmentData();
    return row ? row->Type : EquipmentType::None;
}

// Max stands for "no slot": it is the answer for a type outside the five listed and also for a
// piece without a row, whose type is None.
EquipmentType UserEquipment::GetEquipmentSlotType() const {
    const EquipmentType type = GetEquipmentType();
    switch (type) {
    case EquipmentType::Weapon:
    case EquipmentType::Armor:
    case EquipmentType::BookMark:
    case EquipmentType::Accessory:
    case EquipmentType::Season:
        return type;
    default:
        return EquipmentType::Max;
    }
}

// Unlike GetEquipmentType, this logs an error when the row is missing, so calling it on an unknown
// piece leaves a trace in the log.
EquipmentBasicStatusType UserEquipment::GetBasicStatusType() const {
    const EquipmentData* row = GetEquipmentData();
    if (!row) {
        engine::Log::Error(EquipmentId.value_or("") + "없음");
        return EquipmentBasicStatusType::None;
    }
    switch (row->Type) {
    case EquipmentType::Weapon:
        return EquipmentBasicStatusType::Attack;
    case EquipmentType::Armor:
        return EquipmentBasicStatusType::Defence;
    case EquipmentType::BookMark:
        return EquipmentBasicStatusType::Health;
    case EquipmentType::Accessory:
        return EquipmentBasicStatusType::Luck;
    case EquipmentType::Season:
        return EquipmentBasicStatusType::ALL;
    default:
        return EquipmentBasicStatusType::None;
    }
}

// Picks the one stored stat that belongs to the piece's type; a piece without a row yields 0.
int UserEquipment::GetBasicStatusValue() const {
    switch (GetBasicStatusType()) {
    case EquipmentBasicStatusType::Attack:
    // A Season piece has the status ALL but reports Atk alone, not a sum of its four stats.
    case EquipmentBasicStatusType::ALL:
        return Atk;
    case EquipmentBasicStatusType::Defence:
        return Defence;
    case EquipmentBasicStatusType::Health:
        return HPStat;
    case EquipmentBasicStatusType::Luck:
        return Luck;
    default:
        return 0;
    }
}

// The piece's row names a settings group and the table returns that group's rows. Null means that
// the piece's row or the table is missing, and the level helpers receive that null as it is.
const TableEquipmentReinforceLvSet::Rows* UserEquipment::GetReinforceSettings() const {
    const EquipmentData* row = GetEquipmentData();
    const TableEquipmentReinforceLvSet* table = Table::Get<TableEquipmentReinforceLvSet>();
    return row && table ? table->GetReinforceLvSetting(row->ReinforceSettingNumber) : nullptr;
}

// This goes through the table's LevelFromExp and not through the loop of the overload below, so a
// change to the level rule has to be made in both.
int UserEquipment::GetReinforceLevel() const {
    return GetReinforceLevel(GetReinforceSettings(), ReinforceExp);
}

// Finds the highest row whose NeedExp is covered and returns the level after it, so NeedExp is the
// total experience that completes a row's level. With levels 1, 2, 3 needing 100, 300, 600, an Exp
// of 350 passes the second row and gives level 3 with 50 remaining; an Exp of 50 passes none and
// gives level 1 with 50 remaining. The rows must be in ascending order of NeedExp.
int UserEquipment::GetReinforceLevel(int Exp, int& remainExp) const {
    // Set before any return, so that without settings or below the first threshold the whole
    // experience counts as the remainder.
    remainExp = Exp;
    const TableEquipmentReinforceLvSet::Rows* settings = GetReinforceSettings();
    if (!settings) {
        return 1;
    }
    // The index is tested before it is decremented, so row 0 is still visited, an empty group
    // skips the loop and the unsigned index is never used after wrapping.
    for (std::size_t i = settings->size(); i-- > 0;) {
        const EquipmentReinforceLvSetData& row = (*settings)[i];
        if (row.NeedExp <= Exp) {
            remainExp = Exp - row.NeedExp;
            // The last row has no successor, so its own level is returned and any experience
            // beyond its threshold stays in the remainder.
            return i + 1 < settings->size() ? (*settings)[i + 1].EnchantLevel : row.EnchantLevel;
        }
    }
    return 1;
}

int UserEquipment::GetReinforceLevel(const TableEquipmentReinforceLvSet::Rows* settings, int Exp) {
    return TableEquipmentReinforceLvSet::LevelFromExp(settings, Exp);
}

const EquipmentReinforceLvSetData* UserEquipment::GetReinforceLevelSetting(int level) const {
    return TableEquipmentReinforceLvSet::LevelRow(GetReinforceSettings(), level);
}

// EnableReinforce takes the price of the next reinforcement from this row, so the materials are
// listed under the level being left.
const EquipmentReinforceLvSetData* UserEquipment::GetCurrentReinforceLevelSetting() const {
    return GetReinforceLevelSetting(GetReinforceLevel());
}

int UserEquipment::GetMaxReinforceLv() const {
    return TableEquipmentReinforceLvSet::MaxLevel(GetReinforceSettings());
}

int UserEquipment::GetMaxReinforceLvExp() const {
    // A group whose maximum is its first level reaches it with no experience at all.
    return TableEquipmentReinforceLvSet::MaxLevelExp(GetReinforceSettings()).value_or(0);
}

// Same two-step lookup as for reinforcement, but with the row's TranscendenceSettingNumber as the
// key.
const TableTranscendenceLevelSetting::Rows* UserEquipment::GetTranscendenceSettings() const {
    const EquipmentData* row = GetEquipmentData();
    const TableTranscendenceLevelSetting* table = Table::Get<TableTranscendenceLevelSetting>();
    return row && table ? table->GetTranscendenceLevelSetting(row->TranscendenceSettingNumber) : nullptr;
}

const TranscendenceLevelSettingData* UserEquipment::GetCurrentTranscendenceSetting() const {
    return TableTranscendenceLevelSetting::StepRow(GetTranscendenceSettings(), TranscendenceValue);
}

const TranscendenceLevelSettingData* UserEquipment::GetNextTranscendenceSetting() const {
    return TableTranscendenceLevelSetting::StepRow(GetTranscendenceSettings(), TranscendenceValue + 1);
}

int UserEquipment::GetMaxTranscendenceCount() const {
    return TableTranscendenceLevelSetting::HighestStep(GetTranscendenceSettings());
}

// TranscendenceValue is the number of steps already taken, so it doubles as the index of the next
// step's cell: 0 reads Transcendence_1 and 4 reads Transcendence_5.
std::optional<TranscendenceData> UserEquipment::GetNextTranscendenceData() const {
    // This keeps the array index below within its five cells. A piece already at step 5 has no
    // next step, so asking for one logs an error and returns nothing.
    if (TranscendenceValue < 0 || TranscendenceValue > 4) {
        engine::Log::Error("초월 단계는 5단계까지");
        return std::nullopt;
    }
    const EquipmentData* row = GetEquipmentData();
    if (!row) {
        return std::nullopt;
    }
    const std::string* cells[] = {&row->Transcendence_1, &row->Transcendence_2, &row->Transcendence_3,
                                  &row->Transcendence_4, &row->Transcendence_5};
    return DslUtil::ParseTranscendenceValue(*cells[TranscendenceValue]);
}

// The limit is chosen by the grade of the piece's row, so pieces of one grade share the same limit
// data.
const EquipmentSetLimitLevelSettingData* UserEquipment::GetLimitLvData() const {
    const EquipmentData* row = GetEquipmentData();
    const TableEquipmentSetLimitLevelSetting* table = Table::Get<TableEquipmentSetLimitLevelSetting>();
    return row && table ? table->GetSetLimitData(static_cast<int>(row->Grade)) : nullptr;
}

std::vector<UserItem> UserEquipment::GetGems() const {
    const UserInfo* owner = util::GetUserInfo();
    return owner ? GetGems(*owner) : std::vector<UserItem>{};
}

// Walks the owner's whole item list and copies the matches, so the result is a snapshot that does
// not follow later mounting or release.
std::vector<UserItem> UserEquipment::GetGems(const UserInfo& owner) const {
    std::vector<UserItem> gems;
    for (const UserItem& item : owner.UserItemList) {
        if (item.EquipmentIndex == Seq) {
            gems.push_back(item);
        }
    }
    // Ordering by Seq makes the gem positions independent of the order of the item list.
    std::stable_sort(gems.begin(), gems.end(), [](const UserItem& a, const UserItem& b) { return a.Seq < b.Seq; });
    return gems;
}

namespace {

// Unfilled places stay 0, which EnableMountGem counts as empty. Gems with Seq 12 and 40 give 12,
// 40, 0; with more than three gems, those with the lowest Seq are kept because the input is
// already sorted.
std::array<std::int64_t, 3> FirstThree(const std::vector<UserItem>& gems) {
    std::array<std::int64_t, 3> seqs{};
    for (std::size_t i = 0; i < seqs.size() && i < gems.size(); ++i) {
        seqs[i] = gems[i].Seq;
    }
    return seqs;
}

} // namespace

std::array<std::int64_t, 3> UserEquipment::Gems() const {
    return FirstThree(GetGems());
}

std::array<std::int64_t, 3> UserEquipment::Gems(const UserInfo& owner) const {
    return FirstThree(GetGems(owner));
}

bool UserEquipment::ContainGem(std::int64_t gemSeq) const {
    // A Seq of -1 means no gem, so it is answered before the item list is scanned.
    if (gemSeq == -1) {
        return false;
    }
    const std::array<std::int64_t, 3> gems = Gems();
    return std::find(gems.begin(), gems.end(), gemSeq) != gems.end();
}

bool UserEquipment::ContainGem(const UserInfo& owner, std::int64_t gemSeq) const {
    if (gemSeq == -1) {
        return false;
    }
    const std::array<std::int64_t, 3> gems = Gems(owner);
    return std::find(gems.begin(), gems.end(), gemSeq) != gems.end();
}

// Without a current user nothing can be paid for, so this and the four checks below answer false.
bool UserEquipment::EnableReinforce() const {
    const UserInfo* owner = util::GetUserInfo();
    return owner && EnableReinforce(*owner);
}

bool UserEquipment::EnableTranscendence(const UpgradeMaterialInfoData* info) const {
    const UserInfo* owner = util::GetUserInfo();
    return owner && EnableTranscendence(*owner, info);
}

bool UserEquipment::EnableMountGem(const UpgradeMaterialInfoData* info) const {
    const UserInfo* owner = util::GetUserInfo();
    return owner && EnableMountGem(*owner, info);
}

bool UserEquipment::EnableReleaseGem(const UpgradeMaterialInfoData* info) const {
    const UserInfo* owner = util::GetUserInfo();
    return owner && EnableReleaseGem(*owner, info);
}

bool UserEquipment::EnableAddSocket(const UpgradeMaterialInfoData* info) const {
    const UserInfo* owner = util::GetUserInfo();
    return owner && EnableAddSocket(*owner, info);
}

// False when the current level has no settings row, when that level is already the group's
// highest, or when the owner lacks the row's materials.
bool UserEquipment::EnableReinforce(const UserInfo& owner) const {
    const EquipmentReinforceLvSetData* current = GetCurrentReinforceLevelSetting();
    return current && GetMaxReinforceLv() != current->EnchantLevel && Affordable(owner, current->Materials);
}

// The price comes from the settings row of the next step, not from the upgrade material info that
// the gem and socket checks use.
bool UserEquipment::EnableTranscendence(const UserInfo& owner, const UpgradeMaterialInfoData*) const {
    if (TranscendenceValue >= GetMaxTranscendenceCount()) {
        return false;
    }
    const auto sameKind =
        std::count_if(owner.UserEquipmentList.begin(), owner.UserEquipmentList.end(),
                      [this](const UserEquipment& piece) { return piece.EquipmentId == EquipmentId; });
    // The count includes this piece when it is in the owner's list, so two means the piece and one
    // further copy with the same EquipmentId.
    if (sameKind < 2) {
        return false;
    }
    const TranscendenceLevelSettingData* next = GetNextTranscendenceSetting();
    // A next step without a settings row has no price, so the check passes without looking at the
    // owner's items.
    return !next || Affordable(owner, next->Materials);
}

bool UserEquipment::EnableMountGem(const UserInfo& owner, const UpgradeMaterialInfoData* info) const {
    // A piece without an open socket is turned down before the item list is scanned.
    if (Socket <= 0) {
        return false;
    }
    const std::array<std::int64_t, 3> gems = Gems(owner);
    const auto mounted = std::count_if(gems.begin(), gems.end(), [](std::int64_t seq) { return seq != 0; });
    // With two sockets open, one mounted gem leaves room and two do not. Missing material info
    // also gives false, as no price is known.
    return mounted < Socket && info && Affordable(owner, info->GemSettingMaterial);
}

bool UserEquipment::EnableReleaseGem(const UserInfo& owner, const UpgradeMaterialInfoData* info) const {
    const std::array<std::int64_t, 3> gems = Gems(owner);
    // There must be a mounted gem to release, and releasing has its own price, separate from the
    // one for mounting.
    return util::GemCount(gems) > 0 && info && Affordable(owner, info->GemReleaseMaterial);
}

bool UserEquipment::EnableAddSocket(const UserInfo& owner, const UpgradeMaterialInfoData* info) const {
    const EquipmentData* row = GetEquipmentData();
    // Socket on the piece is the number opened so far, while Socket on the row is the most it can
    // have: with a row value of 3, a piece with 2 can still gain one.
    return row && Socket < row->Socket && info && Affordable(owner, info->SocketAddMaterial);
}

// Mounted gems have no key here because they are derived from the EquipmentIndex of the owner's
// items; a change of gems therefore arrives through the item records.
QORVEL_RECORD(UserEquipment, QORVEL_FIELD(Seq), QORVEL_FIELD(EquipmentId), QORVEL_FIELD(ReinforceExp),
              QORVEL_FIELD(TranscendenceValue), QORVEL_FIELD(Socket), QORVEL_FIELD(TranscendenceOptionId),
              QORVEL_FIELD(Lock), QORVEL_FIELD(Atk), QORVEL_FIELD(Defence), QORVEL_FIELD(HPStat), QORVEL_FIELD(Luck),
              QORVEL_FIELD(EquipmentCardId), QORVEL_FIELD(SpecialEffectCount), QORVEL_FIELD(IsNew),
              QORVEL_FIELD(Removed))

} // namespace Qorvel
