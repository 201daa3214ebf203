/*
 * Fills the item detail panels from table rows and the player's profile, and lists what a random
 * box holds. Data runs one way: a Setup call receives a user record, looks up its table row by id,
 * turns string keys into localised text and writes the result into the bound view nodes. Awake has
 * to run after binding and before Setup, since it gathers the bound nodes into the small structs
 * that the drawing code reads. Equipment and random boxes keep a copy of their record, because a
 * later tap on a socket or on the detail button works from that copy. The socket functions are
 * free functions that take their nodes as arguments, so they depend on no particular panel.
 */
#include "game/items/ItemInfoPanels.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentOption.h"
#include "data/tables/TableRandombox.h"
#include "data/tables/TableRandomboxSetting.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterStat.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "ui/InfiniteScroll.h"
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

const engine::Logger PanelLog{"items"};

// Upper limit for opened sockets, equal to the length of the gem array that a piece returns; the
// two have to change together.
constexpr int MaxSockets = 3;

// The result is a borrowed pointer, still owned by the global data object, and null until that
// object and its user record exist. Each caller has to check it.
const Qorvel::UserInfo* Profile() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

// Null when the gem table is not available; callers handle that like a gem without a row.
const Qorvel::EquipmentGemData* GemRow(std::string_view id) {
    const auto* gems = Table::Get<TableEquipmentGem>();
    return gems ? gems->GetEquipmentGem(id) : nullptr;
}

// Null when the option table is not available. Callers then leave the ability line out or blank.
const Qorvel::EquipmentOptionData* OptionRow(int id) {
    const auto* options = Table::Get<TableEquipmentOption>();
    return options ? options->GetEquipmentOption(id) : nullptr;
}

} // namespace

// Searches the profile's list for the id marked as current. The pointer leads into that list, so
// use it at once and do not store it across a profile change. Each failed call writes a warning,
// with id 0 when there is no profile.
const Qorvel::UserCharacter* CurrentCharacterOrNone() {
    const Qorvel::UserInfo* profile = Profile();
    if (profile && profile->CharacterList) {
        for (const Qorvel::UserCharacter& character : *profile->CharacterList) {
            if (character.Id == profile->CurrentCharacterId) {
                return &character;
            }
        }
    }
    PanelLog.Warning(fmt::format("데이터 없음: {}", profile ? profile->CurrentCharacterId : 0));
    return nullptr;
}

// The string key is built from the row: a DescString of X reads the format stored under X_Basic.
// The callers here pass the localised name of Target, found under STRING_KEY_ plus Target, not the
// raw text.
std::string OptionAbilityText(const Qorvel::EquipmentOptionData& option, const std::string& target) {
    return StringHelper::GetStringFormat(option.DescString + "_Basic", target, option.DefaultValue);
}

// Works in two passes: first all slots go back to the look of an open, empty socket, then the
// second pass hides the closed ones and fills those with a gem. Null entries in the list are
// skipped but still count as a position, so later slots keep their socket index.
void DrawGemSockets(const Qorvel::UserEquipment& equipment, const std::vector<GemSlot*>& sockets,
                    engine::SceneObject* active, engine::SceneObject* empty, const ItemSlot* icon,
                    const std::function<void(int)>& onClick) {
    // Slots are reused between pieces, so the picture, bubble and tap callback of the previous
    // piece are cleared first. Without this an empty socket would still react with the old
    // callback.
    for (GemSlot* socket : sockets) {
        if (socket) {
            util::Show(socket->_empty, true);
            util::Show(socket->_active, false);
            util::Show(socket->_gemDescView, false);
            socket->_onClickBtn = nullptr;
        }
    }
    util::Show(active, equipment.Socket > 0);
    util::Show(empty, equipment.Socket <= 0);
    const Qorvel::UserInfo* profile = Profile();
    // Without a profile all three entries are 0, which means no gem. The lookup below relies on
    // this: it uses the profile only for a non-zero entry, and such an entry can only have come
    // from a profile.
    const std::array<std::int64_t, 3> gems = profile ? equipment.Gems(*profile) : std::array<std::int64_t, 3>{};
    // With Socket at 2, slots 0 and 1 stay open and slot 2 is hidden; a Socket of 5 is cut to 3.
    const int opened = std::min(equipment.Socket, MaxSockets);
    for (int i = 0; i < static_cast<int>(sockets.size()); ++i) {
        GemSlot* socket = sockets[static_cast<std::size_t>(i)];
        if (!socket) {
            continue;
        }
        if (i >= opened) {
            // Only the empty look has to go here, since the first pass already hid the gem picture
            // and the bubble.
            util::Show(socket->_empty, false);
            continue;
        }
        const std::int64_t seq = i < static_cast<int>(gems.size()) ? gems[static_cast<std::size_t>(i)] : 0;
        const Qorvel::UserItem* gem = seq != 0 ? profile->GetItem(seq) : nullptr;
        const Qorvel::EquipmentGemData* row = gem ? GemRow(gem->ItemId) : nullptr;
        if (!row) {
            continue; // an open socket without a gem (or without its row) stays empty
        }
        util::Show(socket->_empty, false);
        util::Show(socket->_active, true);
        // The sprite needs the atlas name held by the item icon; without an icon the socket still
        // turns active and takes taps, but its image is not changed.
        if (socket->_gemImg && icon) {
            socket->_gemImg->SetSprite(icon->_equipmentAtlas, row->Resource);
        }
        // Set only on sockets whose gem has a row, so empty and closed sockets keep the null
        // callback from the first pass.
        socket->_onClickBtn = onClick;
    }
}

// The index selects the slot, the name label and the description label alike, so the three lists
// must be in the same socket order. An index out of range or a null slot does nothing.
void ToggleGemBubble(const Qorvel::UserEquipment& equipment, int gemIndex, const std::vector<GemSlot*>& sockets,
                     const std::vector<engine::Text*>& names, const std::vector<engine::Text*>& descs) {
    if (gemIndex < 0 || gemIndex >= static_cast<int>(sockets.size()) || !sockets[gemIndex]) {
        return;
    }
    const auto index = static_cast<std::size_t>(gemIndex);
    engine::SceneObject* bubble = sockets[index]->_gemDescView;
    // A tap on the socket whose bubble is already open closes it and ends there, so no text is
    // looked up.
    if (bubble && bubble->ActiveSelf()) {
        bubble->SetActive(false);
        return;
    }
    // All bubbles are closed before the chosen one opens, which keeps at most one visible.
    for (GemSlot* socket : sockets) {
        if (socket) {
            util::Show(socket->_gemDescView, false);
        }
    }
    util::Show(bubble, true);
    const Qorvel::UserInfo* profile = Profile();
    // The slot list could be longer than the gem array, so the index is checked against the
    // array's length of 3 before it is used there.
    if (!profile || index >= 3) {
        return;
    }
    const std::int64_t seq = equipment.Gems(*profile)[index];
    const Qorvel::UserItem* gem = seq != 0 ? profile->GetItem(seq) : nullptr;
    const Qorvel::EquipmentGemData* row = gem ? GemRow(gem->ItemId) : nullptr;
    if (!row) {
        return;
    }
    // The label lists are checked separately because they may be shorter than the slot list.
    if (index < names.size()) {
        util::SetText(names[index], StringHelper::GetString(row->NameString));
    }
    // The special ability holds while its term runs; after it the gem falls back on its origin ability.
    const std::int64_t end = gem->CreateTime + static_cast<std::int64_t>(row->ActiveTime);
    // The comparison is strict, so the last second still counts. With CreateTime 1000 and
    // ActiveTime 600 the end is 1600: at 1600 the special ability is shown, at 1601 the origin
    // ability.
    const bool termOver = end < TimeManager::GetCurrntUTCTime();
    // A SpecialAbility of 0 or less means the gem has none. During the term such a gem gets no
    // option, and its description is set to an empty text instead of the origin ability.
    const Qorvel::EquipmentOptionData* option =
        termOver ? OptionRow(row->OriginAbility) : (row->SpecialAbility > 0 ? OptionRow(row->SpecialAbility) : nullptr);
    if (index < descs.size()) {
        util::SetText(descs[index],
                      option ? OptionAbilityText(*option, StringHelper::GetString("STRING_KEY_" + option->Target))
                             : std::string());
    }
}

// ---- EquipmentInfo ----------------------------------------------------------------------------------------------

void EquipmentInfo::DescribeBindings(engine::ViewBindings<EquipmentInfo>& b) {
    // The comparison rows are bound as single nodes here, since a path binds to a member of the
    // panel and not to a field inside StatText; Awake puts them together.
    b.Bind(&EquipmentInfo::_itemSlot, "ItemSlot");
    b.Bind(&EquipmentInfo::_name, "Name");
    b.Bind(&EquipmentInfo::_typeImg, "TypeImg");
    b.Bind(&EquipmentInfo::_inUseObj, "InUse");
    b.Bind(&EquipmentInfo::_desc, "Desc");
    b.Bind(&EquipmentInfo::_equipmentGrade, "Grade");
    b.Bind(&EquipmentInfo::_recommendLv, "Limit/RecommendLv");
    b.Bind(&EquipmentInfo::_statLimitInfo, "Limit/StatLimitInfo");
    b.Bind(&EquipmentInfo::_limitPercent, "Limit/StatLimitInfo/Percent");
    b.Bind(&EquipmentInfo::_defaultStat, "Stats/Default");
    b.Bind(&EquipmentInfo::_plusObj, "Stats/Plus");
    b.Bind(&EquipmentInfo::_plusChange, "Stats/Plus/Change");
    b.Bind(&EquipmentInfo::_plusLine, "Stats/Plus/Line");
    b.Bind(&EquipmentInfo::_minusObj, "Stats/Minus");
    b.Bind(&EquipmentInfo::_minusChange, "Stats/Minus/Change");
    b.Bind(&EquipmentInfo::_minusLine, "Stats/Minus/Line");
    b.Bind(&EquipmentInfo::_statDiffer, {"Stats/Plus/Arrow", "Stats/Minus/Arrow"});
    b.Bind(&EquipmentInfo::_equipmentCard, "Card");
    // The position in each of these four lists is the socket index. Keep the order the same in all
    // of them, or a tap would show another gem's name or description.
    b.Bind(&EquipmentInfo::_gemSlots, {"Gems/0", "Gems/1", "Gems/2"});
    b.Bind(&EquipmentInfo::_gemDescViews, {"Gems/0/DescView", "Gems/1/DescView", "Gems/2/DescView"});
    b.Bind(&EquipmentInfo::_gemName, {"Gems/0/DescView/Name", "Gems/1/DescView/Name", "Gems/2/DescView/Name"});
    b.Bind(&EquipmentInfo::_gemDesc, {"Gems/0/DescView/Desc", "Gems/1/DescView/Desc", "Gems/2/DescView/Desc"});
    b.Bind(&EquipmentInfo::_gemActive, "Gems/Active");
    b.Bind(&EquipmentInfo::_gemEmpty, "Gems/None");
    b.Bind(&EquipmentInfo::_textSocketTitle, "Gems/Title");
    b.Bind(&EquipmentInfo::_textSocketDesc, "Gems/Desc");
}

// Until this has run, both StatText structs hold null objects and the stat is drawn without
// comparison. The slots also receive their bubble nodes here, which both socket functions reach
// through the slot and not through the panel's own list.
void EquipmentInfo::Awake() {
    _plusStat = StatText{_plusObj, _plusChange, _plusLine};
    _minusStat = StatText{_minusObj, _minusChange, _minusLine};
    for (std::size_t i = 0; i < _gemSlots.size() && i < _gemDescViews.size(); ++i) {
        if (_gemSlots[i]) {
            _gemSlots[i]->_gemDescView = _gemDescViews[i];
        }
    }
}

// The order of steps matters: the stat is drawn with its comparison first, and the book view then
// overrides that result. A piece without a table row is logged and leaves the panel and the stored
// piece as they were.
void EquipmentInfo::Setup(const Qorvel::UserEquipment& equipment, std::function<void(int)> cardAction,
                          bool isDictionary) {
    const Qorvel::EquipmentData* row = equipment.GetEquipmentData();
    if (!row) {
        PanelLog.Warning("데이터 없음: " + equipment.EquipmentId.value_or(""));
        return;
    }
    // This copy is what a later tap on a socket reads, so the caller's record need not stay alive.
    _equipment = equipment;
    if (_itemSlot) {
        _itemSlot->SetEquipment(equipment, false, nullptr, false);
        _itemSlot->_clickLock = true;
    }
    if (_typeImg && _itemSlot) {
        // The cast goes through int, so both enums must give the same number to the same slot
        // type. The name of the resulting value completes the sprite name after Icon_Tab_.
        const auto slotType = static_cast<EquipmentSlotType>(static_cast<int>(equipment.GetEquipmentSlotType()));
        _typeImg->SetSprite(_itemSlot->_equipmentAtlas, "Icon_Tab_" + std::string(engine::EnumToName(slotType)));
    }
    util::SetText(_name, StringHelper::GetString(row->Name));
    const int gradeValue = static_cast<int>(row->Grade);
    util::SetText(_equipmentGrade, StringHelper::GetString(fmt::format("공용스트링_장비등급_{}", gradeValue)));

    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
    const Qorvel::EquipmentSetLimitLevelSettingData* limit = equipment.GetLimitLvData();
    if (!limit) {
        PanelLog.Warning(fmt::format("데이터 없음: {}", gradeValue));
        util::SetText(_recommendLv, "");
        util::Show(_statLimitInfo, false);
    } else {
        util::SetText(_recommendLv, fmt::format("Lv.{}", limit->LimitCharacterLevel));
        // Without a current character nothing counts as below the limit, so the level is shown in
        // the normal colour and without the penalty note.
        const bool below = character && character->Level < limit->LimitCharacterLevel;
        util::Show(_statLimitInfo, below);
        // Entry 0 is the normal colour and entry 1 the one for a character below the limit. It is
        // set in both cases, so a reused panel does not keep the warning colour.
        const std::size_t colour = below ? 1 : 0;
        if (_recommendLv && colour < _limitTextColor.size()) {
            _recommendLv->SetColor(_limitTextColor[colour]);
        }
        if (below) {
            // The text shows what is left of the stat, not the loss: a StatPenalty of 30 gives 70.
            util::SetText(_limitPercent, StringHelper::GetStringFormat("아웃게임_상세정보팝업_권장레벨스탯효율",
                                                                       100 - limit->StatPenalty));
        }
    }
    util::SetText(_desc, StringHelper::GetString(row->Desc));

    // A piece that sits in one of the player's slots is shown as in use and is not compared with
    // itself.
    DrawStat(equipment, profile && profile->ContainUserSlot(equipment.Seq));
    // The book shows a piece on its own, so the arrows, both comparison rows and the level note
    // are hidden again and the plain value is drawn. This has to follow the stat and limit steps
    // above, which may have just shown them.
    if (isDictionary) {
        for (engine::SceneObject* differ : _statDiffer) {
            util::Show(differ, false);
        }
        util::Show(_plusStat._obj, false);
        util::Show(_minusStat._obj, false);
        util::Show(_defaultStat, true);
        if (_defaultStat) {
            _defaultStat->SetupSingleText(equipment.GetBasicStatusType(), equipment.GetBasicStatusValue(),
                                          StatWhiteFormat);
        }
        util::Show(_statLimitInfo, false);
    }
    DrawCard(*row, std::move(cardAction));
    DrawSockets(equipment);
    DrawSocketTexts();
}

// Shows exactly one of three rows when the comparison rows are bound: plain, better or worse. The
// piece compared with is the slotted one of the same basic status type.
void EquipmentInfo::DrawStat(const Qorvel::UserEquipment& equipment, bool inSlot) {
    const int value = equipment.GetBasicStatusValue();
    const Qorvel::EquipmentBasicStatusType type = equipment.GetBasicStatusType();
    auto draw = [type, value](Qorvel::CharacterStat* line, const char* format) {
        if (line) {
            line->SetupSingleText(type, value, format);
        }
    };
    // A view without both comparison rows gets the plain value only.
    if (!_plusStat._obj || !_minusStat._obj) {
        util::Show(_defaultStat, true);
        draw(_defaultStat, StatWhiteFormat);
        return;
    }
    util::Show(_defaultStat, false);
    util::Show(_plusStat._obj, false);
    util::Show(_minusStat._obj, false);
    if (inSlot) {
        util::Show(_defaultStat, true);
        util::Show(_inUseObj, true);
        draw(_defaultStat, StatWhiteFormat);
        return;
    }
    util::Show(_inUseObj, false);
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserEquipment* slotted = profile ? profile->GetUserEquipment(type) : nullptr;
    // An empty slot counts as 0, so the whole value becomes the gain. With 100 slotted, a piece of
    // 120 shows 20 in the green row, one of 80 shows 20 in the red row, and one of 100 shows the
    // plain white line.
    const int difference = value - (slotted ? slotted->GetBasicStatusValue() : 0);
    if (difference >= 1) {
        util::Show(_plusStat._obj, true);
        util::SetText(_plusStat._changeStat, fmt::format("{}", difference));
        draw(_plusStat._stat, StatGreenFormat);
    } else if (difference < 0) {
        util::Show(_minusStat._obj, true);
        // The sign is dropped because the row itself already marks the loss: a difference of -20
        // is written as 20.
        util::SetText(_minusStat._changeStat, fmt::format("{}", -difference));
        draw(_minusStat._stat, StatRedFormat);
    } else {
        util::Show(_defaultStat, true);
        draw(_defaultStat, StatWhiteFormat);
    }
}

// The tap callback is replaced on each draw that shows a card, so a reused card never opens the
// one of an earlier piece.
void EquipmentInfo::DrawCard(const Qorvel::EquipmentData& row, std::function<void(int)> cardAction) {
    if (!_equipmentCard) {
        return;
    }
    // Both an id of "-1" and an empty id mean that the piece carries no card.
    if (row.SkillCardId == "-1" || row.SkillCardId.empty()) {
        util::Show(_equipmentCard, false);
        return;
    }
    util::Show(_equipmentCard, true);
    const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
    // Grade 1 is used when there is no current character or no grade is found for the card.
    const int grade = character ? util::GetSkillGrade(row.SkillCardId, *character, -1).value_or(1) : 1;
    const Qorvel::SkillData* skill = util::GetSkill(row.SkillCardId);
    // A card without a skill row is still drawn, with a cost of 0.
    _equipmentCard->SetInfo_UI(-1, row.SkillCardId, skill ? skill->Cost : 0, grade);
    if (cardAction) {
        _equipmentCard->_cbSelect = std::move(cardAction);
        return;
    }
    // The id is copied into the callback, which runs long after this call and so must not refer to
    // the row parameter. The index passed by the card is ignored.
    _equipmentCard->_cbSelect = [cardId = row.SkillCardId](int) {
        UIManager* ui = UIManager::Instance();
        if (CommonCardPopup* popup = ui ? ui->PushPopup<CommonCardPopup>() : nullptr) {
            popup->Setup(cardId, CommonCardPopup::CommonCardPopupType::Normal);
        }
    };
}

// The callback holds a bare pointer to this panel, so the slots must not call it after the panel
// is gone. A view without gem slots is left alone, including its active and empty marks.
void EquipmentInfo::DrawSockets(const Qorvel::UserEquipment& equipment) {
    if (_gemSlots.empty()) {
        return;
    }
    DrawGemSockets(equipment, _gemSlots, _gemActive, _gemEmpty, _itemSlot, [this](int index) { OnClickGem(index); });
}

// Chooses between the locked and the normal socket text by user level, independent of the piece
// shown. With an UnlockLevel of 10, level 9 reads the locked text and level 10 the normal one.
void EquipmentInfo::DrawSocketTexts() {
    const auto* unlocks = Table::Get<TableContentsUnlockLevel>();
    const int id = static_cast<int>(Define::ContentsUnlockType::Workshop_GemSocket);
    const Qorvel::ContentsUnlockData* unlock = unlocks ? unlocks->GetContentsUnlockData(id) : nullptr;
    // A missing unlock row is only logged; the check below then takes the normal text, as if
    // sockets were unlocked.
    if (!unlock) {
        PanelLog.Warning(fmt::format("데이터 없음: {}", id));
    }
    const Qorvel::UserInfo* profile = Profile();
    // Without a profile the level is 0, so any positive UnlockLevel gives the locked text.
    const int userLevel = profile ? profile->GetUserLevel() : 0;
    if (unlock && userLevel < unlock->UnlockLevel) {
        util::SetText(_textSocketTitle, StringHelper::GetString("팝업_장비상세정보_보석언락레벨미달_위"));
        util::SetText(_textSocketDesc,
                      StringHelper::GetStringFormat("팝업_장비상세정보_보석언락레벨미달_아래", unlock->UnlockLevel));
    } else {
        util::SetText(_textSocketTitle, StringHelper::GetString("공용스트링_소켓"));
        util::SetText(_textSocketDesc, StringHelper::GetString("팝업_장비상세정보_보석소켓안내"));
    }
}

// Does nothing until Setup has stored a piece. The gem is looked up again on each tap, so the
// ability shown follows the time of the tap.
void EquipmentInfo::OnClickGem(int gemIndex) {
    if (_equipment) {
        ToggleGemBubble(*_equipment, gemIndex, _gemSlots, _gemName, _gemDesc);
    }
}

// ---- FixedTermAbilityDesc ---------------------------------------------------------------------------------------

void FixedTermAbilityDesc::DescribeBindings(engine::ViewBindings<FixedTermAbilityDesc>& b) {
    b.Bind(&FixedTermAbilityDesc::_normalActive, "Normal");
    b.Bind(&FixedTermAbilityDesc::_normalType, "Normal/Type");
    b.Bind(&FixedTermAbilityDesc::_normalDesc, "Normal/AbilityDesc");
}

// Setup writes through this struct and not through the bound members, so it needs this step first.
void FixedTermAbilityDesc::Awake() {
    _normal = FixedTermText{_normalActive, _normalType, _normalDesc};
}

void FixedTermAbilityDesc::Setup(const Qorvel::EquipmentOptionData& option) {
    util::Show(_normal._active, true);
    // The type label takes the raw Target, while the ability text below gets its localised name.
    util::SetText(_normal._type, option.Target);
    util::SetText(_normal._abilityDesc,
                  OptionAbilityText(option, StringHelper::GetString("STRING_KEY_" + option.Target)));
}

// ---- GemInfo ----------------------------------------------------------------------------------------------------

void GemInfo::DescribeBindings(engine::ViewBindings<GemInfo>& b) {
    b.Bind(&GemInfo::_name, "Name");
    b.Bind(&GemInfo::_desc, "Desc");
    b.Bind(&GemInfo::_item, "ItemSlot");
    b.Bind(&GemInfo::_timeObj, "Time");
    b.Bind(&GemInfo::_abililty, "Ability");
}

// The icon is drawn before the row is checked, so a gem without a row still shows its slot, with
// its raw id as the name and an empty description.
void GemInfo::Setup(const Qorvel::UserItem& item, ItemInfoPopup* parent) {
    _parent = parent;
    const Qorvel::EquipmentGemData* row = GemRow(item.ItemId);
    if (_item) {
        _item->SetItem(item, nullptr, true, 0, 0);
    }
    util::Show(_timeObj, false);
    if (!row) {
        PanelLog.Warning("데이터 없음: " + item.ItemId);
        util::SetText(_name, item.ItemId);
        util::SetText(_desc, "");
        return;
    }
    util::SetText(_name, StringHelper::GetString(row->NameString));
    util::SetText(_desc, StringHelper::GetString(row->DescString));
    // This panel names the origin ability whatever the gem's age; the term is weighed only in the
    // socket bubble. Without an option row or a bound ability view the line is not touched.
    if (const Qorvel::EquipmentOptionData* option = OptionRow(row->OriginAbility); option && _abililty) {
        _abililty->Setup(*option);
    }
}

// ---- EtcInfo ----------------------------------------------------------------------------------------------------

void EtcInfo::DescribeBindings(engine::ViewBindings<EtcInfo>& b) {
    b.Bind(&EtcInfo::_slot, "ItemSlot");
    b.Bind(&EtcInfo::_name, "Name");
    b.Bind(&EtcInfo::_desc, "Desc");
    b.Bind(&EtcInfo::_detailViewBtn, "DetailViewButton");
}

void EtcInfo::Awake() {
    Handlers().Register("OnClickDetailView", this, &EtcInfo::OnClickDetailView);
}

// Looks for the texts in order: the random box setting, then the common item table, and last the
// raw item id for both name and description. The first hit ends the search.
void EtcInfo::Setup(const Qorvel::UserItem& item, ItemInfoPopup* parent) {
    _parent = parent;
    // Kept for the detail button, which needs the id after this call has returned.
    _userItem = item;
    if (_slot) {
        _slot->SetItem(item, nullptr, false, 0, 0);
    }
    const auto* boxes = Table::Get<TableRandomboxSetting>();
    // The box table is asked only for items of the random box type, so another item that shares an
    // id with a box does not get the box's texts or its button.
    const Qorvel::CommonRandomboxSettingData* box = item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX && boxes
                                                        ? boxes->GetRandomboxSettingData(item.ItemId)
                                                        : nullptr;
    // Set on each call, so a button shown for a box disappears again when the panel is reused for
    // another item.
    util::Show(_detailViewBtn, box != nullptr);
    if (box) {
        util::SetText(_name, StringHelper::GetString(box->NameString));
        util::SetText(_desc, StringHelper::GetString(box->DescString));
        return;
    }
    const auto* items = Table::Get<TableCommonItemInfo>();
    if (const Qorvel::CommonItemData* row =
            items ? items->Get(static_cast<std::int32_t>(item.ItemType), item.ItemId) : nullptr) {
        util::SetText(_name, StringHelper::GetString(row->NameKey));
        util::SetText(_desc, StringHelper::GetString(row->DescKey));
        return;
    }
    util::SetText(_name, item.ItemId);
    util::SetText(_desc, item.ItemId);
}

// Builds the list anew on each tap. Without the box table the popup still opens, with an empty
// list.
void EtcInfo::OnClickDetailView() {
    if (!_userItem) {
        return;
    }
    const auto* boxes = Table::Get<TableRandombox>();
    std::vector<Qorvel::ItemForm> forms;
    if (boxes) {
        for (const std::string& cell : boxes->GetRewards(_userItem->ItemId)) {
            // One reward cell can hold several stacks, so the parsed parts are appended one after
            // another. Equal items from different cells stay separate entries.
            std::vector<Qorvel::ItemForm> parsed = Qorvel::DslUtil::ParseItemForm(cell);
            forms.insert(forms.end(), parsed.begin(), parsed.end());
        }
    }
    UIManager* ui = UIManager::Instance();
    if (EquipmentItemComponentsPopup* popup = ui ? ui->PushPopup<EquipmentItemComponentsPopup>() : nullptr) {
        popup->Setup(std::move(forms));
    }
}

// ---- EquipmentItemComponentsPopup -------------------------------------------------------------------------------

void EquipmentItemComponentsPopup::DescribeBindings(engine::ViewBindings<EquipmentItemComponentsPopup>& b) {
    b.Bind(&EquipmentItemComponentsPopup::_scroll, "Frame/Scroll");
}

void EquipmentItemComponentsPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &EquipmentItemComponentsPopup::OnClickClose);
}

// The items are stored even without a scroll view, so Items still returns them.
void EquipmentItemComponentsPopup::Setup(std::vector<Qorvel::ItemForm> items) {
    _items = std::move(items);
    if (!_scroll) {
        return;
    }
    // The callback must be in place and the items stored before InitData, because the list asks
    // for its rows through this callback. It holds a bare pointer to the popup, so the scroll must
    // not use it after the popup is gone.
    _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
    _scroll->InitData(static_cast<int>(_items.size()));
}

// Rows are reused by the scroll, so each call fills the given row for the given index. A row that
// is not an ItemSlot, or an index outside the list, is left unfilled.
void EquipmentItemComponentsPopup::OnFilledItem(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ItemSlot*>(item);
    if (!slot || index < 0 || index >= static_cast<int>(_items.size())) {
        return;
    }
    slot->SetItem(_items[static_cast<std::size_t>(index)], true);
}

// Each string is the key its class is registered under and is separate from the C++ name, so
// renaming a class does not change its key.
void RegisterItemInfoPanelViews() {
    RegisterViewClass<EquipmentInfo>("EquipmentInfo");
    RegisterViewClass<FixedTermAbilityDesc>("FixedTermAbilityDesc");
    RegisterViewClass<GemInfo>("GemInfo");
    RegisterViewClass<EtcInfo>("EtcInfo");
    RegisterViewClass<EquipmentItemComponentsPopup>("EquipmentItemComponentsPopup");
}
