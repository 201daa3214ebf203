/*
 * Fills a loadout popup from the player's profile and, when a run is active and asked for, from
 * that run's stats. The bindings fix the order of the icon and stat widgets, and Setup relies on
 * that order when it matches them by index to slots and stat types. Setup must be called to draw
 * the content; after that, taps on a filled icon open the detail panel through a callback that
 * Setup installs. The button to the equipment page empties the popups first and then pushes and
 * fills that page.
 */
#include "game/equipment/InventoryPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/rows/CharacterData.h"
#include "data/tables/TableCharacterData.h"
#include "game/characters/CharacterStat.h"
#include "game/equipment/ChapterEquipmentInfo.h"
#include "game/equipment/CharacterStatDetail.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace {

const engine::Logger LoadoutLog{"equipment"};

} // namespace

// Path order is data here: the position in the slot list picks the entry of UserEquipmentSlotList,
// and the position in the stat list is cast to EquipmentBasicStatusType. Swapping two paths would
// show a value in the wrong place.
void InventoryPopup::DescribeBindings(engine::ViewBindings<InventoryPopup>& b) {
    b.Bind(&InventoryPopup::_characterName, "Frame/CharacterName");
    b.Bind(&InventoryPopup::_level, "Frame/Level");
    b.Bind(&InventoryPopup::_totalHp, "Frame/TotalHp");
    b.Bind(&InventoryPopup::_characterImg, "Frame/Character");
    b.Bind(&InventoryPopup::_equipmentSlots,
           {"Frame/Slots/0", "Frame/Slots/1", "Frame/Slots/2", "Frame/Slots/3", "Frame/Slots/4"});
    b.Bind(&InventoryPopup::_stats, {"Frame/Stats/0", "Frame/Stats/1", "Frame/Stats/2", "Frame/Stats/3"});
    b.Bind(&InventoryPopup::_equipmentInfo, "Frame/EquipmentInfo");
    b.Bind(&InventoryPopup::_statToolTip, "Frame/StatToolTip");
    b.Bind(&InventoryPopup::_statDetail, {"Frame/StatToolTip/Rows/0", "Frame/StatToolTip/Rows/1",
                                          "Frame/StatToolTip/Rows/2", "Frame/StatToolTip/Rows/3"});
    b.Bind(&InventoryPopup::_moveInvenBtn, "Frame/MoveInven");
}

void InventoryPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &InventoryPopup::OnClickClose);
    Handlers().Register("OnClickInven", this, &InventoryPopup::OnClickInven);
    Handlers().Register("OnClickStatDetail", this, &InventoryPopup::OnClickStatDetail);
    // The tooltip's own open and close buttons (its state belongs to the view).
    Handlers().Register("OnClickOpenToolTip", std::function<void()>([this] { util::Show(_statToolTip, true); }));
    Handlers().Register("OnClickCloseToolTip", std::function<void()>([this] { util::Show(_statToolTip, false); }));
}

// Can be called again on the same popup, as each loadout icon is either refilled or emptied.
// Without a profile it stops after the flag, panel and button are set, leaving the other widgets
// as they were.
void InventoryPopup::Setup(bool isInGame) {
    _isInGame = isInGame;
    util::Show(_equipmentInfo, false);
    util::Show(_moveInvenBtn, !isInGame);
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    if (!profile) {
        return;
    }
    for (std::size_t i = 0; i < _equipmentSlots.size(); ++i) {
        ItemSlot* icon = _equipmentSlots[i];
        if (!icon) {
            continue;
        }
        // A slot beyond the end of the saved list is looked up as 0: with three saved entries,
        // icons 3 and 4 ask for piece 0. A lookup that finds nothing empties the icon, so an
        // earlier piece does not linger.
        const std::int64_t seq = i < profile->UserEquipmentSlotList.size() ? profile->UserEquipmentSlotList[i] : 0;
        const Qorvel::UserEquipment* piece = profile->GetEquipment(seq);
        if (!piece) {
            icon->SetEmpty(-1, nullptr);
            continue;
        }
        icon->SetEquipment(
            *piece, false,
            [this](const Qorvel::UserEquipment& tapped, int) {
                if (!_equipmentInfo) {
                    return;
                }
                // The copy keeps the piece unchanged through the calls below, whatever happens to
                // the object behind the reference.
                const Qorvel::UserEquipment shown = tapped;
                util::Show(_equipmentInfo, true);
                _equipmentInfo->Setup(shown);
                // Locked after the panel's Setup, so nothing Setup does to that icon can undo it.
                if (_equipmentInfo->_itemSlot) {
                    _equipmentInfo->_itemSlot->_clickLock = true;
                }
            },
            false);
    }

    const Qorvel::UserCharacter* character = profile->GetCurrentCharacter();
    const CharacterSkinData* skin = character ? profile->GetCurrentSkinData() : nullptr;
    // At most one warning is logged. The skin is only looked up for an existing character, so the
    // second branch can read CurrentSkinId without a null check.
    if (!character) {
        LoadoutLog.Warning(fmt::format("데이터 없음: {}", profile->CurrentCharacterId));
    } else if (!skin) {
        LoadoutLog.Warning("데이터 없음: " + character->CurrentSkinId);
    }
    if (_characterImg && skin) {
        // Resources "Knight" gives the sprite "C_Knight_Stand". With no skin the picture keeps its
        // previous sprite.
        _characterImg->SetSprite(_characterAtlas, "C_" + skin->Resources + "_Stand");
    }
    const auto* characters = Table::Get<TableCharacterData>();
    const Qorvel::CharacterData* row = characters ? characters->GetCharacterData(profile->CurrentCharacterId) : nullptr;
    // The name comes from the character table by id, so it can appear even if the player's own
    // record is missing; the level, which needs that record, is then blank.
    util::SetText(_characterName, row ? StringHelper::GetString(row->NameKey) : std::string());
    util::SetText(_level, character ? StringFormat::Format("Lv.{0}", {FormatArg(character->Level)}).Text : "");

    // Stays null outside a run, or when no run data exists, and the loop then falls back to the
    // profile's stats.
    const Qorvel::InGameInfo* run = isInGame && data ? data->InGameInfo.get() : nullptr;
    for (std::size_t i = 0; i < _stats.size() && i < 4; ++i) {
        const auto type = static_cast<Qorvel::EquipmentBasicStatusType>(i);
        const int value = run ? run->GetStatValue(type) : profile->GetBasicStatusStat(type);
        if (_stats[i]) {
            _stats[i]->SetupSingleText(type, value, "<color='#15ff00'>{0}</color>");
        }
    }
    util::SetText(_totalHp, std::to_string(TotalHp()));
    FillStatDetails(_statDetail);
}

void InventoryPopup::OnClickInven() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // Clearing comes before the push and may take this popup with it, so the code after it uses
    // only locals, no members.
    ui->ClearPopup();
    if (EquipmentRoot* page = ui->Push<EquipmentRoot>()) {
        page->Setup();
    }
}

void RegisterInventoryPopupView() {
    RegisterItemInfoPopupView();
    RegisterViewClass<CharacterStatDetail>("CharacterStatDetail");
    RegisterViewClass<ChapterEquipmentInfo>("ChapterEquipmentInfo");
    RegisterViewClass<InventoryPopup>("InventoryPopup");
}
