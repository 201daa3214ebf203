/*
 * Fills a detail panel from one equipment piece and answers taps on its card and gem sockets.
 * Setup looks up the piece's data row, keeps a copy of the piece, and draws the texts, the level
 * alert, the card and the sockets in turn. The copy is what a later gem tap reads, so Setup has to
 * succeed before taps have an effect.
 */
#include "game/equipment/ChapterEquipmentInfo.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterStat.h"
#include "game/items/ItemInfoPanels.h"
#include "game/items/ItemSlot.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger InfoLog{"equipment"};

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
    // The four gem lists are parallel: index i is the same socket in each, so their paths must
    // stay in the same order.
    b.Bind(&ChapterEquipmentInfo::_gemSlots, {"Gems/0", "Gems/1", "Gems/2"});
    b.Bind(&ChapterEquipmentInfo::_gemDescViews, {"Gems/0/DescView", "Gems/1/DescView", "Gems/2/DescView"});
    b.Bind(&ChapterEquipmentInfo::_gemName, {"Gems/0/DescView/Name", "Gems/1/DescView/Name", "Gems/2/DescView/Name"});
    b.Bind(&ChapterEquipmentInfo::_gemDesc, {"Gems/0/DescView/Desc", "Gems/1/DescView/Desc", "Gems/2/DescView/Desc"});
    b.Bind(&ChapterEquipmentInfo::_gemActive, "Gems/Active");
    b.Bind(&ChapterEquipmentInfo::_gemEmpty, "Gems/None");
}

void ChapterEquipmentInfo::Awake() {
    // Stops at the shorter list and skips unbound slots, so a template with fewer sockets still
    // wakes.
    for (std::size_t i = 0; i < _gemSlots.size() && i < _gemDescViews.size(); ++i) {
        if (_gemSlots[i]) {
            _gemSlots[i]->_gemDescView = _gemDescViews[i];
        }
    }
}

void ChapterEquipmentInfo::Setup(const Qorvel::UserEquipment& equipment) {
    const Qorvel::EquipmentData* row = equipment.GetEquipmentData();
    // Leaving before the copy is replaced keeps _equipment matched to the piece still drawn, so a
    // gem tap describes what the panel shows.
    if (!row) {
        InfoLog.Warning("데이터 없음: " + equipment.EquipmentId.value_or(""));
        return;
    }
    _equipment = equipment;
    if (_itemSlot) {
        _itemSlot->SetEquipment(equipment, false, nullptr, false);
    }
    if (_typeImg && _itemSlot) {
        // The cast goes by number, so both slot enums must give a kind the same value. The
        // enumerator's name then completes the sprite name, so renaming one changes which sprite
        // is asked for.
        const auto slotType = static_cast<EquipmentSlotType>(static_cast<int>(equipment.GetEquipmentSlotType()));
        _typeImg->SetSprite(_itemSlot->_equipmentAtlas, "Icon_Tab_" + std::string(engine::EnumToName(slotType)));
    }
    util::SetText(_name, StringHelper::GetString(row->Name));

    const int gradeValue = static_cast<int>(row->Grade);
    const Qorvel::EquipmentSetLimitLevelSettingData* limit = equipment.GetLimitLvData();
    if (!limit) {
        InfoLog.Warning(fmt::format("데이터 없음: {}", gradeValue));
        // The panel can be set up again for another piece, so the previous level and alert are
        // cleared here.
        util::SetText(_recommendLv, "");
        util::Show(_limitAlertPopup, false);
    } else {
        util::SetText(_recommendLv, fmt::format("Lv.{}", limit->LimitCharacterLevel));
        const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
        // The comparison is strict: a level 30 character meets a limit of 30 and sees no alert.
        // Without a current character there is no alert either.
        const bool below = character && character->Level < limit->LimitCharacterLevel;
        util::Show(_limitAlertPopup, below);
        if (below) {
            // Shows the share of the stats that is kept, not the share lost: a StatPenalty of 30
            // is shown as 70.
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
    // Both "-1" and an empty id mean the piece has no card. Hiding the view removes the card of a
    // piece drawn earlier.
    if (row.SkillCardId == "-1" || row.SkillCardId.empty()) {
        util::Show(_equipmentCard, false);
        return;
    }
    // An earlier piece without a card may have hidden the view.
    util::Show(_equipmentCard, true);
    const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
    // Grade 1 stands in when there is no current character or no grade is found for the card.
    const int grade = character ? util::GetSkillGrade(row.SkillCardId, *character, -1).value_or(1) : 1;
    const Qorvel::SkillData* skill = util::GetSkill(row.SkillCardId);
    _equipmentCard->SetInfo_UI(-1, row.SkillCardId, skill ? skill->Cost : 0, grade);
    // The id is copied into the callback, so a later tap does not depend on the row reference. The
    // UI manager is fetched at the tap, and nothing opens if it or the popup is null.
    _equipmentCard->_cbSelect = [cardId = row.SkillCardId](int) {
        UIManager* ui = UIManager::Instance();
        if (CommonCardPopup* popup = ui ? ui->PushPopup<CommonCardPopup>() : nullptr) {
            popup->Setup(cardId, CommonCardPopup::CommonCardPopupType::Normal);
        }
    };
}

void ChapterEquipmentInfo::DrawSockets(const Qorvel::UserEquipment& equipment) {
    DrawGemSockets(equipment, _gemSlots, _gemActive, _gemEmpty, _itemSlot, [this](int index) { OnClickGem(index); });
}

void ChapterEquipmentInfo::OnClickGem(int gemIndex) {
    // Empty until a Setup has succeeded; a tap before that does nothing.
    if (_equipment) {
        ToggleGemBubble(*_equipment, gemIndex, _gemSlots, _gemName, _gemDesc);
    }
}
