/*
 * Shows one piece of equipment in the detail panel and opens its skill card enlarged on request;
 * the form of Setup that takes a table row builds a display record and passes it to the other
 * form.
 */
#include "game/characters/DictionaryEquipmentViewPopup.h"

#include "app/UIManager.h"
#include "game/cards/CommonCardPopup.h"
#include "game/items/ItemInfoPanels.h"
#include "state/rules/EquipmentRules.h"

void DictionaryEquipmentViewPopup::DescribeBindings(engine::ViewBindings<DictionaryEquipmentViewPopup>& b) {
    b.Bind(&DictionaryEquipmentViewPopup::_content, "Frame/EquipmentInfo");
}

void DictionaryEquipmentViewPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &DictionaryEquipmentViewPopup::OnClickClose);
}

void DictionaryEquipmentViewPopup::Setup(const Qorvel::EquipmentData& data, int socket, int transcendence,
                                         int reinforceExp) {
    Setup(util::SetUserEquipmentInfo(-1, data.Id, reinforceExp, transcendence, socket));
}

void DictionaryEquipmentViewPopup::Setup(const Qorvel::UserEquipment& equipment) {
    if (!_content) {
        return;
    }
    const Qorvel::EquipmentData* row = equipment.GetEquipmentData();
    // The card id is read now and captured by value, because the record may be the temporary built
    // by the other Setup and gone by the time of the tap. Without a table row the id is "-1".
    const std::string cardId = row ? row->SkillCardId : std::string("-1");
    _content->Setup(
        equipment,
        [cardId](int) {
            UIManager* ui = UIManager::Instance();
            if (CommonCardPopup* popup = ui ? ui->PushPopup<CommonCardPopup>() : nullptr) {
                popup->Setup(cardId, CommonCardPopup::CommonCardPopupType::Dictionary);
            }
        },
        true);
}
