/*
 * Runs the equipment page: the character with its stats and worn pieces on the left, the tabbed
 * inventory on the right, and an information panel for each side. Setup resets the panels, caches
 * two table rows, then draws the character and the list. Tabs and dropdowns both lead to
 * SetListItem, which rebuilds the filtered and sorted copies that OnFilledItem turns into cells as
 * the scroll asks for them. The two panel flags record what is open, so OnTop can restore the view
 * after another page covered it.
 */
#include "game/equipment/EquipmentRoot.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableInventoryOptions.h"
#include "data/tables/TableLobbyInfo.h"
#include "data/tables/TableUpgradeMaterialInfo.h"
#include "game/battle/Battle2.h"
#include "game/characters/CharacterMain.h"
#include "game/equipment/CharacterStatDetail.h"
#include "game/equipment/SeasonEquipmentPopups.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace {

using Qorvel::EquipmentBasicStatusType;

const engine::Logger PageLog{"equipment"};

// How many of the bound stat lines are used; CharacterSetup hides the rest.
constexpr int StatCount = 4;

Qorvel::UserInfo* Profile() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

bool IsGem(const Qorvel::UserItem& item) {
    return item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM;
}

// The gems the player's pieces hold: per piece its first three stacks by Seq, as UserEquipment::Gems reads them.
std::unordered_set<std::int64_t> MountedGems(const Qorvel::UserInfo& profile) {
    // Limits the search to pieces still owned, so a gem that points at a piece no longer in the
    // list counts as free and stays visible in the inventory.
    std::unordered_set<std::int64_t> pieces;
    for (const Qorvel::UserEquipment& piece : profile.UserEquipmentList) {
        pieces.insert(piece.Seq);
    }
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> byPiece;
    for (const Qorvel::UserItem& item : profile.UserItemList) {
        // An EquipmentIndex of 0 means the stack sits in no piece.
        if (item.EquipmentIndex != 0 && pieces.contains(item.EquipmentIndex)) {
            byPiece[item.EquipmentIndex].push_back(item.Seq);
        }
    }
    std::unordered_set<std::int64_t> mounted;
    for (auto& [piece, gems] : byPiece) {
        // Stacks with Seq 40, 12, 31 and 25 on one piece sort to 12, 25, 31, 40: the first three
        // count as mounted and 40 is still listed.
        std::sort(gems.begin(), gems.end());
        for (std::size_t i = 0; i < gems.size() && i < 3; ++i) {
            mounted.insert(gems[i]);
        }
    }
    return mounted;
}

int GemGrade(const Qorvel::UserItem& item) {
    const auto* gems = Table::Get<TableEquipmentGem>();
    const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(item.ItemId) : nullptr;
    // A gem without a table row sorts as grade 0 and is not dropped.
    return row ? static_cast<int>(row->Grade) : 0;
}

void ShowChildren(engine::SceneObject* node, bool on) {
    if (!node) {
        return;
    }
    // Switches the children and leaves the node's own active state as it is.
    for (int i = 0; i < node->ChildCount(); ++i) {
        node->Child(i)->SetActive(on);
    }
}

// The order of the keys becomes the order of the options, and SetListItem interprets a dropdown by
// position, so reordering a call's keys changes what each choice does.
std::vector<std::string> Texts(std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys) {
        texts.push_back(StringHelper::GetString(key));
    }
    return texts;
}

} // namespace

void EquipmentRoot::DescribeBindings(engine::ViewBindings<EquipmentRoot>& b) {
    b.Bind(&EquipmentRoot::_character, "Left/Character");
    b.Bind(&EquipmentRoot::_characterName, "Left/Name");
    b.Bind(&EquipmentRoot::_level, "Left/Level");
    b.Bind(&EquipmentRoot::_stat,
           {"Left/Stats/0", "Left/Stats/1", "Left/Stats/2", "Left/Stats/3", "Left/Stats/4", "Left/Stats/5"});
    b.Bind(&EquipmentRoot::_totalHp, "Left/TotalHp");
    // The position here is the slot index used for the profile's slots in CharacterSetup. The
    // fifth icon lies one level deeper because its parent is the season node, which Setup hides as
    // a whole below the unlock level.
    b.Bind(&EquipmentRoot::_equipment,
           {"Left/Slots/0", "Left/Slots/1", "Left/Slots/2", "Left/Slots/3", "Left/Slots/4/Slot"});
    b.Bind(&EquipmentRoot::_mouingHere,
           {"Left/Slots/0/MouingHere", "Left/Slots/1/MouingHere", "Left/Slots/2/MouingHere", "Left/Slots/3/MouingHere",
            "Left/Slots/4/Slot/MouingHere"});
    b.Bind(&EquipmentRoot::_goSeasonEquip, "Left/Slots/4");
    b.Bind(&EquipmentRoot::_goCharacterInfoBtn, "Left/CharacterInfo");
    // The last part of each path is also the tab number: ToggleSet parses it from the node's name,
    // so renaming these nodes changes which tab opens.
    b.Bind(&EquipmentRoot::_toggles, {"Right/Tabs/0", "Right/Tabs/1", "Right/Tabs/2", "Right/Tabs/3"});
    b.Bind(&EquipmentRoot::_scroll, "Right/Scroll");
    b.Bind(&EquipmentRoot::_dropdownGradeReinforce, "Right/Sort");
    b.Bind(&EquipmentRoot::_dropdownEquipmentType, "Right/Type");
    b.Bind(&EquipmentRoot::_empty, "Right/Empty");
    b.Bind(&EquipmentRoot::_leftPopup, "LeftPopup");
    b.Bind(&EquipmentRoot::_rightPopup, "RightPopup");
    b.Bind(&EquipmentRoot::_statToolTip, "StatToolTip");
    b.Bind(&EquipmentRoot::_statDetail,
           {"StatToolTip/Rows/0", "StatToolTip/Rows/1", "StatToolTip/Rows/2", "StatToolTip/Rows/3"});
}

void EquipmentRoot::Awake() {
    Handlers().Register("OnClickStatDetail", this, &EquipmentRoot::OnClickStatDetail);
    Handlers().Register("OnClickCloseStatDetail", this, &EquipmentRoot::OnClickCloseStatDetail);
    Handlers().Register("OnClickCharacterSetting", this, &EquipmentRoot::OnClickCharacterSetting);
}

void EquipmentRoot::Setup() {
    // Appended, never rebuilt: a piece tapped before this set-up has lost its flag but must still be reported.
    if (const Qorvel::UserInfo* profile = Profile()) {
        for (const Qorvel::UserEquipment& piece : profile->UserEquipmentList) {
            // The search keeps each Seq once however often the page is set up. With pieces 7 and 9
            // new, tapping 7 and setting up again still leaves 7 and 9 in the list.
            if (piece.IsNew &&
                std::find(refreshIsNewList.begin(), refreshIsNewList.end(), piece.Seq) == refreshIsNewList.end()) {
                refreshIsNewList.push_back(piece.Seq);
            }
        }
    }
    _equipmentSetMode = false;
    for (engine::SceneObject* marker : _mouingHere) {
        util::Show(marker, false);
    }

    const Qorvel::UserInfo* profile = Profile();
    // Without a profile the level is 0, so a feature that unlocks at level 1 or above stays
    // hidden.
    const int userLevel = profile ? profile->GetUserLevel() : 0;
    util::Show(_goSeasonEquip, userLevel >= lobby::UnlockLevel(Define::ContentsUnlockType::MultiMode));
    const auto* rooms = Table::Get<TableLobbyInfo>();
    const Qorvel::LobbyInfoData* room = rooms ? rooms->GetLobbyInfo(10) : nullptr;
    // A missing table row hides the button, just as too low a level does.
    util::Show(_goCharacterInfoBtn, room && userLevel >= room->UnlockLevel);

    util::Show(_character, true);
    for (ItemInfoPopup* panel : {_leftPopup, _rightPopup}) {
        if (panel) {
            util::Show(panel->Owner(), false);
            // Each panel is told its side and its page here, before a tap can open it.
            panel->_isRight = panel == _rightPopup;
            panel->_parent = this;
        }
    }
    _leftPopupState = false;
    _rightPopupState = false;

    // Copied once and kept for later set-ups; if the row was not there, the next Setup looks
    // again.
    if (!_invenOption) {
        const auto* options = Table::Get<TableInventoryOptions>();
        if (const Qorvel::InventoryOptionsData* row = options ? options->GetInventoryOptions() : nullptr) {
            _invenOption = *row;
        }
    }
    if (!_materialInfo) {
        const auto* materials = Table::Get<TableUpgradeMaterialInfo>();
        if (const Qorvel::UpgradeMaterialInfoData* row = materials ? materials->GetUpgradeMaterialInfo() : nullptr) {
            _materialInfo = *row;
        }
    }
    // Comes after the options are cached, because the list takes its minimum number of cells from
    // them.
    CharacterSetup();
    ItemListSetup();
}

void EquipmentRoot::CharacterSetup() {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile) {
        return;
    }
    const Qorvel::UserCharacter* character = profile->GetCurrentCharacter();
    const CharacterSkinData* skin = character ? profile->GetCurrentSkinData() : nullptr;
    if (!character) {
        PageLog.Warning(fmt::format("데이터 없음: {}", profile->CurrentCharacterId));
    } else if (!skin) {
        PageLog.Warning("데이터 없음: " + character->CurrentSkinId);
    }
    // Without a skin the model already on show stays. Otherwise the earlier routine is stopped
    // before its handle is overwritten, since it could not be stopped afterwards.
    if (skin) {
        StopRoutine(_model);
        _model = StartRoutine(ModelSet(skin->CharacterId, skin->Resources));
    }
    const auto* characters = Table::Get<TableCharacterData>();
    const Qorvel::CharacterData* row = characters ? characters->GetCharacterData(profile->CurrentCharacterId) : nullptr;
    // Stays quiet when the character itself is missing, as that was logged above.
    if (character && !row) {
        PageLog.Warning(fmt::format("데이터 없음: {}", profile->CurrentCharacterId));
    }
    if (_characterName) {
        _characterName->SetText(row ? StringHelper::GetString(row->NameKey) : std::string());
    }
    if (_level) {
        _level->SetText(character ? StringFormat::Format("Lv.{0}", {FormatArg(character->Level)}).Text : "");
    }
    for (int i = 0; i < static_cast<int>(_stat.size()); ++i) {
        engine::Text* line = _stat[static_cast<std::size_t>(i)];
        if (!line) {
            continue;
        }
        if (i >= StatCount) {
            line->Owner()->SetActive(false);
            continue;
        }
        // The line's position is used directly as the enum value, so the order of the bound lines
        // has to match the enum.
        const auto type = static_cast<EquipmentBasicStatusType>(i);
        // The string key is built from the enum's description, so a new stat needs both a
        // description and a string under that pattern.
        const std::string name = StringHelper::GetString(
            StringFormat::Format("스탯표기_{0}_일반", {FormatArg(engine::EnumToDescription(type))}).Text);
        line->SetText(StringFormat::Format("{0} <color='#15ff00'>{1}</color>",
                                           {FormatArg(name), FormatArg(profile->GetBasicStatusStat(type))})
                          .Text);
    }
    const auto slots = profile->GetUserSlotEquipment();
    for (std::size_t i = 0; i < _equipment.size(); ++i) {
        ItemSlot* icon = _equipment[i];
        if (!icon) {
            continue;
        }
        // A slot list shorter than the row of icons reads as empty slots and is never indexed past
        // its end.
        const Qorvel::UserEquipment* piece = i < slots.size() ? slots[i] : nullptr;
        if (piece) {
            icon->SetEquipment(
                *piece, false, [this](const Qorvel::UserEquipment& tapped, int) { OnLoadoutTap(tapped); }, false);
        } else {
            icon->SetEmpty(-1, nullptr);
        }
        // Set last and for empty slots too, so the icon knows its slot whatever it shows.
        icon->_index = static_cast<int>(i);
    }
    if (_totalHp) {
        _totalHp->SetText(std::to_string(TotalHp()));
    }
}

// The resources string is taken by value because the coroutine outlives the call; a reference
// could dangle after the first wait.
engine::Routine EquipmentRoot::ModelSet(int characterId, std::string resources) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!_character || !catalog) {
        co_return;
    }
    // Only the first child is replaced, and it is removed before the load so the new model does
    // not join the old one.
    if (_character->ChildCount() > 0) {
        engine::Object::Destroy(_character->Child(0));
    }
    const std::string address = Battle2::CharacterModelAddress(characterId, resources);
    auto load = catalog->InstantiateAsync(address, _character);
    // Checks once a frame until the load ends. A failure is only logged, leaving the place empty
    // because the old model is already gone.
    while (!load.IsDone()) {
        co_await engine::NextFrame();
    }
    if (!load.Succeeded() || !load.Result()) {
        PageLog.Warning("EquipmentRoot: no model " + address);
    }
}

void EquipmentRoot::OnLoadoutTap(const Qorvel::UserEquipment& piece) {
    // While a piece is being placed, a tap on the loadout must not open the information panel.
    if (_equipmentSetMode || !_leftPopup) {
        return;
    }
    // Recorded so that OnTop brings the panel back, and keeps the character hidden, after another
    // page has been on top.
    _leftPopupState = true;
    util::Show(_character, false);
    util::Show(_leftPopup->Owner(), true);
    // The target goes in before Setup, which is told only the kind of entry to show.
    _leftPopup->SetTargetEquipment(piece);
    _leftPopup->Setup(ItemInfoState::Equipment, false, nullptr);
}

void EquipmentRoot::ResetDropdowns() {
    for (engine::Dropdown* dropdown : {_dropdownGradeReinforce, _dropdownEquipmentType}) {
        if (dropdown) {
            // Without notice, because the value listeners call SetListItem and each reset would
            // rebuild the list.
            dropdown->SetValueWithoutNotify(0);
        }
    }
}

void EquipmentRoot::ItemListSetup() {
    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        ResetDropdowns();
        // This function runs on each Setup and again after a reinforce. Without clearing,
        // listeners would pile up and one tap would rebuild the list several times. It also drops
        // listeners added elsewhere.
        toggle->OnValueChanged.RemoveAllListeners();
        // Draws the tab's current state; for the tab that is on, this also sets the current tab
        // and builds the list.
        ToggleSet(toggle);
        toggle->OnValueChanged.AddListener([this, toggle](bool on) {
            ResetDropdowns();
            ToggleSet(toggle);
            // The tab being left reports a change as well, but only the one turned on needs new
            // sort options. They depend on the current tab, so ToggleSet has to run first.
            if (on) {
                SetSortOptions();
            }
        });
    }
    // After the loop the current tab is settled, so the options fit it even when no toggle
    // changed.
    SetSortOptions();
    if (_dropdownGradeReinforce) {
        _dropdownGradeReinforce->OnValueChanged.RemoveAllListeners();
        _dropdownGradeReinforce->OnValueChanged.AddListener([this](int) { SetListItem(); });
    }
    if (_dropdownEquipmentType) {
        _dropdownEquipmentType->ClearOptions();
        // The first option means all pieces and each later one stands for the slot type one below
        // its position, so these keys have to stay in slot type order.
        _dropdownEquipmentType->AddOptions(
            Texts({"인벤토리_필터_전체", "인벤토리_필터_무기", "인벤토리_필터_방어구", "인벤토리_필터_보조장비",
                   "인벤토리_필터_액세서리", "인벤토리_필터_시즌장비"}));
        _dropdownEquipmentType->OnValueChanged.RemoveAllListeners();
        _dropdownEquipmentType->OnValueChanged.AddListener([this](int) { SetListItem(); });
    }
    if (_scroll) {
        // On the first set-up, ToggleSet may already have sized the list before this handler
        // existed, so the scroll is given its data again below.
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
        const int slots = _invenOption ? _invenOption->InventoryDefaultSlotCount : 0;
        _scroll->InitData(std::max(slots, EntryCount()));
    }
}

void EquipmentRoot::SetSortOptions() {
    if (!_dropdownGradeReinforce) {
        return;
    }
    _dropdownGradeReinforce->ClearOptions();
    // Gems have no reinforce level, so they get the two grade orders only. Those keep positions 0
    // and 1 in both lists, and a position means the same on each tab.
    if (_tab == TabState::Gem) {
        _dropdownGradeReinforce->AddOptions(Texts({"인벤토리_필터_높은등급순", "인벤토리_필터_낮은등급순"}));
    } else {
        _dropdownGradeReinforce->AddOptions(Texts({"인벤토리_필터_높은등급순", "인벤토리_필터_낮은등급순",
                                                   "인벤토리_필터_높은강화순", "인벤토리_필터_낮은강화순"}));
    }
}

void EquipmentRoot::ToggleSet(engine::Toggle* toggle) {
    engine::SceneObject* node = toggle->Owner();
    engine::SceneObject* checked = node->Find("Checked");
    engine::SceneObject* text = node->Find("Text");
    engine::SceneObject* off = node->Find("Off");
    engine::SceneObject* offFirst = off && off->ChildCount() > 0 ? off->Child(0) : nullptr;
    if (toggle->IsOn()) {
        ShowChildren(checked, true);
        util::Show(text, false);
        util::Show(offFirst, false);
        // Stays 0 if the name does not start with a number, since from_chars leaves the value
        // alone on failure. A node named 2 opens tab 2, and a number that is too high is clamped
        // to the last tab.
        int tab = 0;
        const std::string& name = node->Name();
        std::from_chars(name.data(), name.data() + name.size(), tab);
        _tab = static_cast<TabState>(std::clamp(tab, 0, static_cast<int>(TabState::Length) - 1));
        // Must follow the change of tab, which decides what the list holds and which dropdowns are
        // shown.
        SetListItem();
    } else {
        util::Show(text, true);
        util::Show(offFirst, true);
        ShowChildren(checked, false);
    }
}

int EquipmentRoot::OrderByCondition(const Qorvel::UserEquipment& equipment, int grade, bool isDecending) {
    const Qorvel::UserInfo* profile = Profile();
    if (profile && profile->ContainUserSlot(equipment.Seq)) {
        // INT_MAX + 1 wraps to INT_MIN in 32 bits: the slotted piece leads whichever way the list runs.
        return isDecending ? INT_MAX : INT_MIN;
    }
    // The numbers are positions in the sort dropdown: 0 and 1 compare grades, 2 and 3 reinforce
    // levels. The direction is applied by the caller and matters here only for slotted pieces.
    switch (grade) {
    case 0:
    case 1: {
        const Qorvel::EquipmentData* row = equipment.GetEquipmentData();
        return row ? static_cast<int>(row->Grade) : 0;
    }
    case 2:
    case 3:
        return equipment.GetReinforceLevel();
    default:
        return INT_MIN;
    }
}

bool EquipmentRoot::CompareSlotEquipment(std::int64_t seqId1, std::int64_t seqId2) {
    const Qorvel::UserInfo* profile = Profile();
    // False when both or neither are slotted, so such pairs count as equal, which a sort
    // comparison needs.
    return profile && profile->ContainUserSlot(seqId1) && !profile->ContainUserSlot(seqId2);
}

void EquipmentRoot::SetListItem() {
    // Cleared before the profile is checked, so without a profile the page shows an empty list and
    // not the last one.
    _listEquipment.clear();
    _listItem.clear();
    const Qorvel::UserInfo* profile = Profile();
    if (profile) {
        // Option 0 becomes -1, which means no filter; option 3 becomes slot type 2. A missing
        // dropdown behaves like option 0.
        const int filter = (_dropdownEquipmentType ? _dropdownEquipmentType->Value() : 0) - 1;
        const int order = _dropdownGradeReinforce ? _dropdownGradeReinforce->Value() : 0;
        const bool pieces = _tab == TabState::All || _tab == TabState::Equipment;
        util::Show(_dropdownEquipmentType, _tab == TabState::All || _tab == TabState::Equipment);
        util::Show(_dropdownGradeReinforce, _tab != TabState::Etc);
        if (pieces) {
            for (const Qorvel::UserEquipment& piece : profile->UserEquipmentList) {
                if (filter == -1 || static_cast<int>(piece.GetEquipmentSlotType()) == filter) {
                    _listEquipment.push_back(piece);
                }
            }
        }
        if (_tab != TabState::Equipment) {
            // The other-items tab lists no gems, so the search for mounted ones is skipped there.
            const std::unordered_set<std::int64_t> mounted =
                _tab == TabState::Etc ? std::unordered_set<std::int64_t>{} : MountedGems(*profile);
            for (const Qorvel::UserItem& item : profile->UserItemList) {
                const bool gem = IsGem(item);
                // Gems are left out when mounted, whatever their count; other items are left out
                // when their count is 0. The equipment tab does not get here, so the last branch
                // serves the other-items tab.
                const bool listed = _tab == TabState::All   ? (gem ? !mounted.contains(item.Seq) : item.Count != 0)
                                    : _tab == TabState::Gem ? gem && !mounted.contains(item.Seq)
                                                            : !gem && item.Count != 0;
                if (listed) {
                    _listItem.push_back(item);
                }
            }
        }
        // Two stable passes: slotted pieces are moved to the front first, then the chosen key is
        // applied, and pieces with equal keys keep the order they had.
        if (!_listEquipment.empty()) {
            // Keys are read once per piece: each read looks rows up by id.
            std::stable_sort(_listEquipment.begin(), _listEquipment.end(),
                             [profile](const Qorvel::UserEquipment& a, const Qorvel::UserEquipment& b) {
                                 return profile->ContainUserSlot(a.Seq) && !profile->ContainUserSlot(b.Seq);
                             });
            // Any other value leaves the list with slotted pieces first and otherwise in profile
            // order.
            if (order >= 0 && order <= 3) {
                // Even options run from high to low and odd ones from low to high. With option 0,
                // a slotted piece of grade 2 and loose ones of grades 3 and 5 get the keys
                // INT_MAX, 3 and 5, giving slotted, 5, 3.
                const bool descending = order % 2 == 0;
                std::vector<std::pair<int, std::size_t>> keys;
                keys.reserve(_listEquipment.size());
                for (std::size_t i = 0; i < _listEquipment.size(); ++i) {
                    keys.emplace_back(OrderByCondition(_listEquipment[i], order, descending), i);
                }
                std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
                    return descending ? a.first > b.first : a.first < b.first;
                });
                std::vector<Qorvel::UserEquipment> sorted;
                sorted.reserve(keys.size());
                for (const auto& key : keys) {
                    // Moving is fine here because each index occurs exactly once in the keys, so
                    // no emptied element is read again.
                    sorted.push_back(std::move(_listEquipment[key.second]));
                }
                _listEquipment = std::move(sorted);
            }
        }
        if (!_listItem.empty()) {
            const bool descending = order == 0;
            std::vector<std::pair<int, std::size_t>> keys;
            keys.reserve(_listItem.size());
            for (std::size_t i = 0; i < _listItem.size(); ++i) {
                const Qorvel::UserItem& item = _listItem[i];
                // Other items take the extreme key that leads in the current direction, so they
                // come before the gems either way and keep their profile order among themselves.
                keys.emplace_back(IsGem(item) ? GemGrade(item) : (descending ? INT_MAX : INT_MIN), i);
            }
            std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
                return descending ? a.first > b.first : a.first < b.first;
            });
            std::vector<Qorvel::UserItem> sorted;
            sorted.reserve(keys.size());
            for (const auto& key : keys) {
                sorted.push_back(std::move(_listItem[key.second]));
            }
            _listItem = std::move(sorted);
        }
    }
    const int entries = EntryCount();
    util::Show(_empty, entries == 0);
    if (_scroll) {
        const int slots = _invenOption ? _invenOption->InventoryDefaultSlotCount : 0;
        // With 30 default slots, 12 entries give 30 cells of which 18 are blank, and 45 entries
        // give 45. With no entries there are no cells, only the empty notice.
        _scroll->InitData(entries == 0 ? 0 : std::max(slots, entries));
    }
}

int EquipmentRoot::EntryCount() const {
    return static_cast<int>(_listEquipment.size() + _listItem.size());
}

void EquipmentRoot::OnFilledItem(int index, ScrollItem* item) {
    // A row that is not an ItemSlot is left untouched.
    auto* icon = dynamic_cast<ItemSlot*>(item);
    if (!icon || index < 0) {
        return;
    }
    // Cells show the pieces first and the items after them. With 5 pieces and 3 items, cell 6
    // shows item 1 and cell 8 is blank. The order of the tests matters, as the subtraction below
    // is unsigned and needs the index to be past the pieces.
    const auto pieces = static_cast<std::size_t>(
        _tab == TabState::All || _tab == TabState::Equipment ? static_cast<int>(_listEquipment.size()) : 0);
    const auto at = static_cast<std::size_t>(index);
    if (at < pieces) {
        FillPiece(*icon, _listEquipment[at]);
    } else if (_tab != TabState::Equipment && at - pieces < _listItem.size()) {
        FillItem(*icon, _listItem[at - pieces]);
    } else {
        // Padding up to the default slot count; clearing it also removes what a recycled cell
        // showed before.
        icon->SetEmpty(-1, nullptr);
    }
}

void EquipmentRoot::FillPiece(ItemSlot& icon, const Qorvel::UserEquipment& piece) {
    const Qorvel::UserInfo* profile = Profile();
    const bool inUse = profile && profile->ContainUserSlot(piece.Seq);
    // A pointer for the tap handler to capture, so that the mark is cleared on the very cell that
    // was tapped.
    ItemSlot* shown = &icon;
    icon.SetEquipment_Inventory(
        piece, inUse, piece.Seq == _selectEquipment, piece.IsNew, false, false,
        [this, shown](const Qorvel::UserEquipment& tapped, int) {
            // Copied first, so the steps after the panel's set-up do not depend on the tapped
            // reference still being good.
            const Qorvel::UserEquipment target = tapped;
            if (_rightPopup) {
                _rightPopupState = true;
                util::Show(_rightPopup->Owner(), true);
                _rightPopup->SetTargetEquipment(target);
                _rightPopup->Setup(ItemInfoState::Equipment, false, nullptr);
            }
            shown->SetNewMark(false);
            if (Qorvel::UserInfo* owner = Profile()) {
                // Looked up again by Seq in the profile, as the tapped piece is not taken to be
                // the stored one. The Seq stays in refreshIsNewList, which is how the visit
                // remembers it although the flag is gone.
                if (Qorvel::UserEquipment* stored = owner->GetEquipment(target.Seq)) {
                    stored->IsNew = false;
                }
            }
            // The list keeps copies: a refill must not bring the mark back.
            for (Qorvel::UserEquipment& listed : _listEquipment) {
                if (listed.Seq == target.Seq) {
                    listed.IsNew = false;
                }
            }
        },
        false);
}

void EquipmentRoot::FillItem(ItemSlot& icon, const Qorvel::UserItem& item) {
    icon.SetItem(
        item,
        [this](const Qorvel::UserItem& tapped) {
            if (!_rightPopup) {
                return;
            }
            // A copy for the same reason as in FillPiece: the panel's set-up may outlast the
            // tapped reference.
            const Qorvel::UserItem target = tapped;
            _rightPopupState = true;
            util::Show(_rightPopup->Owner(), true);
            _rightPopup->SetTargetItem(target);
            // The all tab mixes both kinds, so the item itself decides there; on the other tabs
            // the tab is enough.
            const bool gem = _tab == TabState::Gem || (_tab == TabState::All && IsGem(target));
            _rightPopup->Setup(gem ? ItemInfoState::Gem : ItemInfoState::Etc, false, nullptr);
        },
        true, 0, 0);
}

void EquipmentRoot::SetEquipmentInfoPopup(const Qorvel::UserEquipment& equipment) {
    // Both panels may be open at once and both then show the given piece, whatever they showed
    // before; the flags decide, not what is visible at the moment.
    for (auto [panel, open] : {std::pair{_rightPopup, _rightPopupState}, std::pair{_leftPopup, _leftPopupState}}) {
        if (panel && open) {
            panel->SetTargetEquipment(equipment);
            panel->Setup(ItemInfoState::Equipment, false, nullptr);
        }
    }
}

void EquipmentRoot::SetAddPopupMode() {
    // The flags are left alone on purpose of the return: OnTop reads them to put back the panels
    // that were open.
    util::Show(_character, false);
    for (ItemInfoPopup* panel : {_leftPopup, _rightPopup}) {
        if (panel) {
            util::Show(panel->Owner(), false);
        }
    }
}

void EquipmentRoot::OnClickStatDetail() {
    _toolTipPopupState = !_toolTipPopupState;
    util::Show(_statToolTip, _toolTipPopupState);
    // Filled at each opening, so the rows show the stats of that moment; closing needs no fill.
    if (_toolTipPopupState) {
        FillStatDetails(_statDetail);
    }
}

void EquipmentRoot::OnClickCloseStatDetail() {
    util::Show(_statToolTip, false);
    _toolTipPopupState = false;
}

void EquipmentRoot::OnClickCharacterSetting() {
    // Clears the page's own view before the character page is pushed over it.
    SetAddPopupMode();
    UIManager* ui = UIManager::Instance();
    if (CharacterMain* page = ui ? ui->Push<CharacterMain>() : nullptr) {
        page->Setup(true);
    }
}

void EquipmentRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Inventory);
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
    // The left panel takes the character's place, so exactly one of the two is asked to show.
    util::Show(_character, !_leftPopupState);
    if (_leftPopup) {
        util::Show(_leftPopup->Owner(), _leftPopupState);
    }
    if (_rightPopup) {
        util::Show(_rightPopup->Owner(), _rightPopupState);
    }
    util::Show(_statToolTip, _toolTipPopupState);
}

void EquipmentRoot::OnClear() {
    // The panel flags are not reset here; Setup does that when the next visit begins.
    UIBasePage::OnClear();
    // The visit is over (closed or its stack cleared); a page reused from the pool starts a new one.
    refreshIsNewList.clear();
}

void RegisterEquipmentRootView() {
    RegisterItemInfoPopupView();
    RegisterSeasonEquipmentPopupViews();
    RegisterViewClass<CharacterStatDetail>("CharacterStatDetail");
    RegisterViewClass<EquipmentRoot>("EquipmentRoot");
}
