#include "game/equipment/ChapterEquipmentInfo.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentOption.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterStat.h"
#include "game/items/ItemInfoPanels.h"
#include "game/items/ItemSlot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace {

const engine::Logger InfoLog{"equipment"};

constexpr int MaxSockets = 3;

const Qorvel::UserInfo* Profile() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

const Qorvel::EquipmentGemData* GemRow(std::string_view id) {
    const auto* gems = Table::Get<TableEquipmentGem>();
    return gems ? gems->GetEquipmentGem(id) : nullptr;
}

const Qorvel::EquipmentOptionData* OptionRow(int id) {
    const auto* options = Table::Get<TableEquipmentOption>();
    return options ? options->GetEquipmentOption(id) : nullptr;
}

} // namespace

void ChapterEquipmentInfo::DescribeBindings(engine::ViewBindings<ChapterEquipmentInfo>& b) {
    b.Bind(&ChapterEquipmentInfo::_itemSlot, "ItemSlot");
    b.Bind(&ChapterEquipmentInfo::_name, "Name");
    b.Bind(&ChapterEquipmentInfo::_typeImg, "TypeImg");
    b.Bind(&ChapterEquipmentInfo::_desc, "Desc");
    b.Bind(&ChapterEquipmentInfo::_equipmentGrade, "Grade");
    b.Bind(&ChapterEquipmentInfo::_recommendLv, "Limit/RecommendLv");
    b.Bind(&ChapterEquipmentInfo::_limitAlertPopup, "Limit/StatLimitInfo");
    b.Bind(&ChapterEquipmentInfo::_limitAlertPercent, "Limit/StatLimitInfo/Percent");
    b.Bind(&ChapterEquipmentInfo::_defaultStat, "Stats/Default");
    b.Bind(&ChapterEquipmentInfo::_equipmentCard, "Card");
    b.Bind(&ChapterEquipmentInfo::_gemSlots, {"Gems/0", "Gems/1", "Gems/2"});
    b.Bind(&ChapterEquipmentInfo::_gemDescViews, {"Gems/0/DescView", "Gems/1/DescView", "Gems/2/DescView"});
    b.Bind(&ChapterEquipmentInfo::_gemName, {"Gems/0/DescView/Name", "Gems/1/DescView/Name", "Gems/2/DescView/Name"});
    b.Bind(&ChapterEquipmentInfo::_gemDesc, {"Gems/0/DescView/Desc", "Gems/1/DescView/Desc", "Gems/2/DescView/Desc"});
    b.Bind(&ChapterEquipmentInfo::_gemActive, "Gems/Active");
    b.Bind(&ChapterEquipmentInfo::_gemEmpty, "Gems/None");
}

void ChapterEquipmentInfo::Awake() {
    for (std::size_t i = 0; i < _gemSlots.size() && i < _gemDescViews.size(); ++i) {
        if (_gemSlots[i]) {
            _gemSlots[i]->_gemDescView = _gemDescViews[i];
        }
    }
}

void ChapterEquipmentInfo::Setup(const Qorvel::UserEquipment& equipment) {
    const Qorvel::EquipmentData* row = equipment.GetEquipmentData();
    if (!row) {
        InfoLog.Warning("데이터 없음: " + equipment.EquipmentId.value_or(""));
        return;
    }
    _equipment = equipment;
    if (_itemSlot) {
        _itemSlot->SetEquipment(equipment, false, nullptr, false);
    }
    if (_typeImg && _itemSlot) {
        const auto slotType = static_cast<EquipmentSlotType>(static_cast<int>(equipment.GetEquipmentSlotType()));
        _typeImg->SetSprite(_itemSlot->_equipmentAtlas, "Icon_Tab_" + std::string(engine::EnumToName(slotType)));
    }
    util::SetText(_name, StringHelper::GetString(row->Name));

    const int gradeValue = static_cast<int>(row->Grade);
    const Qorvel::EquipmentSetLimitLevelSettingData* limit = equipment.GetLimitLvData();
    if (!limit) {
        InfoLog.Warning(fmt::format("데이터 없음: {}", gradeValue));
        util::SetText(_recommendLv, "");
        util::Show(_limitAlertPopup, false);
    } else {
        util::SetText(_recommendLv, fmt::format("Lv.{}", limit->LimitCharacterLevel));
        const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
        const bool below = character && character->Level < limit->LimitCharacterLevel;
        util::Show(_limitAlertPopup, below);
        if (below) {
            util::SetText(_limitAlertPercent, StringHelper::GetStringFormat("아웃게임_상세정보팝업_권장레벨스탯효율",
                                                                            100 - limit->StatPenalty));
        }
    }
    util::SetText(_equipmentGrade, StringHelper::GetString(fmt::format("공용스트링_장비등급_{}", gradeValue)));
    util::SetText(_desc, StringHelper::GetString(row->Desc));
    if (_defaultStat) {
        _defaultStat->SetupSingleText(equipment.GetBasicStatusType(), equipment.GetBasicStatusValue(), StatWhiteFormat);
    }
    DrawCard(*row);
    DrawSockets(equipment);
}

void ChapterEquipmentInfo::DrawCard(const Qorvel::EquipmentData& row) {
    if (!_equipmentCard) {
        return;
    }
    if (row.SkillCardId == "-1" || row.SkillCardId.empty()) {
        util::Show(_equipmentCard, false);
        return;
    }
    util::Show(_equipmentCard, true);
    const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
    const int grade = character ? util::GetSkillGrade(row.SkillCardId, *character, -1).value_or(1) : 1;
    const Qorvel::SkillData* skill = util::GetSkill(row.SkillCardId);
    _equipmentCard->SetInfo_UI(-1, row.SkillCardId, skill ? skill->Cost : 0, grade);
    _equipmentCard->_cbSelect = [cardId = row.SkillCardId](int) {
        UIManager* ui = UIManager::Instance();
        if (CommonCardPopup* popup = ui ? ui->PushPopup<CommonCardPopup>() : nullptr) {
            popup->Setup(cardId, CommonCardPopup::CommonCardPopupType::Normal);
        }
    };
}

void ChapterEquipmentInfo::DrawSockets(const Qorvel::UserEquipment& equipment) {
    for (GemSlot* socket : _gemSlots) {
        if (socket) {
            util::Show(socket->_empty, true);
            util::Show(socket->_active, false);
            util::Show(socket->_gemDescView, false);
            socket->_onClickBtn = nullptr;
        }
    }
    util::Show(_gemActive, equipment.Socket > 0);
    util::Show(_gemEmpty, equipment.Socket <= 0);
    const Qorvel::UserInfo* profile = Profile();
    const std::array<std::int64_t, 3> gems = profile ? equipment.Gems(*profile) : std::array<std::int64_t, 3>{};
    const int opened = std::min(equipment.Socket, MaxSockets);
    for (int i = 0; i < static_cast<int>(_gemSlots.size()); ++i) {
        GemSlot* socket = _gemSlots[static_cast<std::size_t>(i)];
        if (!socket) {
            continue;
        }
        if (i >= opened) {
            util::Show(socket->_empty, false);
            continue;
        }
        const Qorvel::UserItem* gem = gems[static_cast<std::size_t>(i)] != 0 ? profile->GetItem(gems[i]) : nullptr;
        const Qorvel::EquipmentGemData* row = gem ? GemRow(gem->ItemId) : nullptr;
        if (!row) {
            continue;
        }
        util::Show(socket->_empty, false);
        util::Show(socket->_active, true);
        if (socket->_gemImg && _itemSlot) {
            socket->_gemImg->SetSprite(_itemSlot->_equipmentAtlas, row->Resource);
        }
        socket->_onClickBtn = [this](int index) { OnClickGem(index); };
    }
}

void ChapterEquipmentInfo::OnClickGem(int gemIndex) {
    if (gemIndex < 0 || gemIndex >= static_cast<int>(_gemSlots.size()) || !_gemSlots[gemIndex] || !_equipment) {
        return;
    }
    engine::SceneObject* bubble = _gemSlots[static_cast<std::size_t>(gemIndex)]->_gemDescView;
    if (bubble && bubble->ActiveSelf()) {
        bubble->SetActive(false);
        return;
    }
    for (GemSlot* socket : _gemSlots) {
        if (socket) {
            util::Show(socket->_gemDescView, false);
        }
    }
    util::Show(bubble, true);
    const Qorvel::UserInfo* profile = Profile();
    const std::int64_t seq = profile ? _equipment->Gems(*profile)[static_cast<std::size_t>(gemIndex)] : 0;
    const Qorvel::UserItem* gem = seq != 0 ? profile->GetItem(seq) : nullptr;
    const Qorvel::EquipmentGemData* row = gem ? GemRow(gem->ItemId) : nullptr;
    if (!row) {
        return;
    }
    const auto index = static_cast<std::size_t>(gemIndex);
    if (index < _gemName.size()) {
        util::SetText(_gemName[index], StringHelper::GetString(row->NameString));
    }
    // The special ability holds while its term runs; after it the gem falls back on its origin ability.
    const std::int64_t end = gem->CreateTime + static_cast<std::int64_t>(row->ActiveTime);
    const bool termOver = end < TimeManager::GetCurrntUTCTime();
    const Qorvel::EquipmentOptionData* option =
        termOver ? OptionRow(row->OriginAbility) : (row->SpecialAbility > 0 ? OptionRow(row->SpecialAbility) : nullptr);
    if (index < _gemDesc.size()) {
        util::SetText(_gemDesc[index],
                      option ? OptionAbilityText(*option, StringHelper::GetString("STRING_KEY_" + option->Target))
                             : std::string());
    }
}
