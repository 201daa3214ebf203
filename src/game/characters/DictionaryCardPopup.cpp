/*
 * Runs the card book: a column of tabs on the left, filters above, and a scrolling list of cards.
 * Setup resets the controls, attaches their listeners, builds the tabs and fills the first list.
 * From then on a tab or filter change recomputes the list of the selected tab and passes its size
 * to the scroller, which asks OnFilledItem to draw each item. The selected tab index ties it
 * together, as it decides which list is shown, which controls are visible and whose unlock state
 * applies. Tapping a card opens the view popup on the same list.
 */
#include "game/characters/DictionaryCardPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableSkill.h"
#include "game/characters/DictionaryCard.h"
#include "game/characters/DictionaryCardViewPopup.h"
#include "game/lobby/home/LobbyCommon.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/DictionaryRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger DictionaryLog{"dictionary"};
constexpr float LockedAlpha = 0.5f;

// The order of the keys is part of the contract: the listeners turn the chosen position straight
// into a filter value.
std::vector<engine::Dropdown::OptionData> OptionTexts(std::initializer_list<const char*> keys) {
    std::vector<engine::Dropdown::OptionData> options;
    for (const char* key : keys) {
        options.push_back({StringHelper::GetString(key), {}});
    }
    return options;
}

// Returns a copy. A missing table or unknown group gives an empty list, and OnFilledItem then
// reports each card of that group as not listed.
std::vector<Qorvel::CharacterDeckListData> DeckListOf(int group) {
    const auto* decks = Table::Get<TableCharacterDeckList>();
    const auto* deck = decks ? decks->GetCharacterDeckList(group) : nullptr;
    return deck ? *deck : std::vector<Qorvel::CharacterDeckListData>{};
}

} // namespace

namespace dictionary {

// Returns a copy of the user's record, or a stand-alone record at level 0 when the character is
// not owned or no user data is loaded. Callers need no null check, and a card that unlocks at
// level 1 or higher stays locked.
Qorvel::UserCharacter RecordOf(int characterId) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->UserInfo && data->UserInfo->CharacterList) {
        for (const Qorvel::UserCharacter& character : *data->UserInfo->CharacterList) {
            if (character.Id == characterId) {
                return character;
            }
        }
    }
    Qorvel::UserCharacter absent;
    absent.Id = characterId;
    absent.Level = 0;
    return absent;
}

bool OwnsSkin(const std::string& skinId) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // Without user data no skin counts as owned, so cards unlocked by a skin are drawn as locked.
    if (!data || !data->UserInfo || !data->UserInfo->CharacterSkinList) {
        return false;
    }
    const auto& skins = *data->UserInfo->CharacterSkinList;
    return std::any_of(skins.begin(), skins.end(),
                       [&](const Qorvel::UserCharacterSkin& skin) { return skin.SkinId == skinId; });
}

} // namespace dictionary

// ---- tab entry ---------------------------------------------------------------------------------------------------

void DictionaryCardLeftTabObject::DescribeBindings(engine::ViewBindings<DictionaryCardLeftTabObject>& b) {
    b.Bind(&DictionaryCardLeftTabObject::_on, "On");
    b.Bind(&DictionaryCardLeftTabObject::_off, "Off");
    b.Bind(&DictionaryCardLeftTabObject::_onText, "On/Text");
    b.Bind(&DictionaryCardLeftTabObject::_offText, "Off/Text");
    b.Bind(&DictionaryCardLeftTabObject::_progress, "Progress");
    b.Bind(&DictionaryCardLeftTabObject::_toggle, "");
}

// A suffix of -1 means there is no total. Values 12 and 40 give "12/40" with the 12 coloured,
// while 12 and -1 give a plain "12".
void DictionaryCardLeftTabObject::Setup(const std::string& title, int prefixValue, int suffixValue, int index) {
    util::SetText(_onText, title);
    util::SetText(_offText, title);
    util::SetText(_progress, suffixValue == -1
                                 ? std::to_string(prefixValue)
                                 : fmt::format("<color='#ff5555'>{}</color>/{}", prefixValue, suffixValue));
    _index = index;
}

// ---- the book ------------------------------------------------------------------------------------------------------

void DictionaryCardPopup::DescribeBindings(engine::ViewBindings<DictionaryCardPopup>& b) {
    b.Bind(&DictionaryCardPopup::_box, "Frame/Box");
    b.Bind(&DictionaryCardPopup::_viewport, "Frame/List");
    b.Bind(&DictionaryCardPopup::_leftToggleGroup, "Frame/LeftTab");
    b.Bind(&DictionaryCardPopup::_showReinforce, "Frame/ShowReinforce");
    b.Bind(&DictionaryCardPopup::_showStat, "Frame/ShowStat");
    b.Bind(&DictionaryCardPopup::_dropdown, "Frame/Dropdown");
    b.Bind(&DictionaryCardPopup::_dropdownCategory, "Frame/DropdownCategory");
    b.Bind(&DictionaryCardPopup::_leftTabContent, "Frame/LeftTab/Content");
    b.Bind(&DictionaryCardPopup::_cardScroll, "Frame/List");
}

void DictionaryCardPopup::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
}

// The order matters. Init selects tab 0 before SetScroll builds the tabs and the first list for
// it, and SetScroll loads the character rows that the list filter reads.
void DictionaryCardPopup::Setup() {
    Init();
    SetReinforceCard();
    SetStatCard();
    SetScroll();
    SetDropDown();
}

void DictionaryCardPopup::Init() {
    _selectLeftTab = 0;
    for (engine::Toggle* toggle : {_showReinforce, _showStat}) {
        if (toggle) {
            util::Show(toggle, true);
            // Set without notifying, because listeners from an earlier opening may still be
            // attached and would rebuild a list before the tabs are ready.
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    util::Show(_dropdown, true);
    util::Show(_dropdownCategory, true);
    SetViewportTransform(false);
}

void DictionaryCardPopup::SetReinforceCard() {
    if (!_showReinforce) {
        return;
    }
    // Setup can run again on the same popup. Without this, each opening would add one more
    // listener and one click would rebuild the list several times.
    _showReinforce->OnValueChanged.RemoveAllListeners();
    // No tab check is needed here, as OnTabSelected hides this toggle on the equipment and curse
    // tabs.
    _showReinforce->OnValueChanged.AddListener([this](bool) { RebuildCharacterList(); });
}

void DictionaryCardPopup::SetStatCard() {
    if (!_showStat) {
        return;
    }
    _showStat->OnValueChanged.RemoveAllListeners();
    // The toggle does not change which cards belong to a tab, only the stat flag that OnFilledItem
    // passes to each card. Filling the list again is what redraws them; the curse tab reuses its
    // fixed list.
    _showStat->OnValueChanged.AddListener([this](bool) {
        if (IsCharacterTab(_selectLeftTab)) {
            RebuildCharacterList();
            return;
        }
        if (!IsCurseTab(_selectLeftTab)) {
            _equipmentSkills = GetEquipmentCardList(_dropdownCategory ? _dropdownCategory->Value() - 1 : -1);
        }
        Refill(false);
    });
}

void DictionaryCardPopup::SetScroll() {
    SetLeftToggleObject();
    if (!_cardScroll) {
        return;
    }
    // Assigned before the first InitData below, so the scroller already has a way to draw its
    // items.
    _cardScroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
    RebuildCharacterList();
}

void DictionaryCardPopup::SetDropDown() {
    if (_dropdown) {
        // Positions 0, 1 and 2 stand for all, unlocked and locked cards, which is how
        // GetCharacterCardList reads its unlock argument.
        _dropdown->SetOptions(OptionTexts({"도감_전체카드", "도감_해금카드", "도감_잠금카드"}));
        _dropdown->OnValueChanged.RemoveAllListeners();
        _dropdown->OnValueChanged.AddListener([this](int) { RebuildCharacterList(); });
    }
    if (_dropdownCategory) {
        // The filter is the position minus one: position 0 gives -1, meaning every type, and
        // position 1 gives skill type 0. A new entry must therefore keep the order of the skill
        // types.
        _dropdownCategory->SetOptions(
            OptionTexts({"도감_전체카드", "카드타입_공격", "카드타입_방어", "카드타입_유틸", "카드타입_축복"}));
        _dropdownCategory->OnValueChanged.RemoveAllListeners();
        _dropdownCategory->OnValueChanged.AddListener([this](int value) {
            // The curse list is not filtered by type, and its tab hides this dropdown.
            if (IsCurseTab(_selectLeftTab)) {
                return;
            }
            if (IsCharacterTab(_selectLeftTab)) {
                _characterSkills = GetCharacterCardList(_showReinforce && _showReinforce->IsOn(), value - 1,
                                                        _dropdown ? _dropdown->Value() : 0);
            } else {
                _equipmentSkills = GetEquipmentCardList(value - 1);
            }
            Refill(true);
        });
    }
}

void DictionaryCardPopup::SetLeftToggleObject() {
    // The rows are copied once and kept, because tab numbers are used as indexes into this vector.
    if (!_characterDatas) {
        const auto* characters = Table::Get<TableCharacterData>();
        _characterDatas = characters ? characters->GetRows() : std::vector<Qorvel::CharacterData>{};
    }
    _currentDeckList = DeckListOf(SelectedGroup());
    const auto* skills = Table::Get<TableSkill>();
    // Collected only while the list is empty, so later openings reuse it.
    if (_curseSkills.empty() && skills) {
        for (const Qorvel::SkillData& skill : skills->GetRows()) {
            if (skill.skillType == Qorvel::SkillType::Curse || skill.skillType == Qorvel::SkillType::Abnormal) {
                _curseSkills.push_back(skill);
            }
        }
    }

    // Both lists hold plain pointers to the entries, so they are emptied before the entries go
    // back to the pool.
    _leftTabList.clear();
    _leftToggles.clear();
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    // The entries go back to their group (destroying them would make the group grow at every opening).
    if (pool && _leftTabContent) {
        pool->ReleaseChildren(_leftTabContent);
    }
    if (!pool || !_leftTabContent) {
        return;
    }
    const int n = CharacterCount();
    int equipmentCards = 0;
    if (skills) {
        for (const Qorvel::SkillData& skill : skills->GetRows()) {
            // Counts each equipment card whatever its type, matching the list the tab shows with
            // no type filter.
            equipmentCards += skill.EquipmentID.empty() ? 0 : 1;
        }
    }
    // Characters come first, then equipment, then curses. With three characters, tabs 0 to 2 are
    // theirs, 3 is equipment and 4 is curses.
    for (int i = 0; i <= n + 1; ++i) {
        engine::SceneObject* node = pool->Acquire(DictionaryCardLeftTabObject::PoolGroup, _leftTabContent).Get();
        auto* entry = node ? node->GetComponent<DictionaryCardLeftTabObject>() : nullptr;
        // A skipped entry leaves the toggle list shorter than the tab count. That is why each
        // listener below captures its tab number and does not rely on a position in that list.
        if (!entry || !entry->_toggle) {
            continue;
        }
        node->SetActive(true);
        engine::Toggle* toggle = entry->_toggle;
        toggle->SetEnabled(true);
        _leftToggles.push_back(toggle);
        if (i < n) {
            const Qorvel::CharacterData& row = (*_characterDatas)[static_cast<std::size_t>(i)];
            // The total is taken before the enchant, type and unlock filters, so it can be larger
            // than the number of cards listed on the tab.
            const std::vector<Qorvel::SkillData> cards = util::GetCharacterSkillCard(row.Group, false, true);
            const std::vector<Qorvel::SkillData> unlocked =
                util::GetConditionCard(dictionary::RecordOf(row.Id), row.Group, cards, true);
            entry->Setup(StringHelper::GetString(row.NameKey), static_cast<int>(unlocked.size()),
                         static_cast<int>(cards.size()), i);
        } else if (i == n) {
            entry->Setup(StringHelper::GetString("도감_장비"), equipmentCards, -1, n);
        } else {
            entry->Setup(StringHelper::GetString("도감_상태이상저주"), static_cast<int>(_curseSkills.size()), -1,
                         n + 1);
        }
        // Listeners first: a reused entry still carries the previous opening's.
        toggle->OnValueChanged.RemoveAllListeners();
        toggle->SetGroup(_leftToggleGroup);
        // Tab 0 is marked without notifying, since SetScroll fills the first list itself once the
        // tabs exist.
        toggle->SetIsOnWithoutNotify(i == 0);
        const int index = i;
        toggle->OnValueChanged.AddListener([this, index](bool on) {
            // Switching tabs also notifies the toggle that goes off; reacting only to the one
            // turned on avoids a second refill.
            if (on) {
                OnTabSelected(index);
            }
        });
        _leftTabList.push_back(entry);
    }
    _selectLeftTab = 0;
}

void DictionaryCardPopup::OnTabSelected(int index) {
    // Stored first, because SelectedGroup, SelectedRecord and ShownList all read it in the steps
    // below.
    _selectLeftTab = index;
    const bool character = IsCharacterTab(index);
    util::Show(_dropdownCategory, !IsCurseTab(index));
    util::Show(_showReinforce, character);
    util::Show(_dropdown, character);
    if (character) {
        // Must follow the tab change before the refill: OnFilledItem looks up unlock conditions
        // here, and the former character's deck would not contain the new cards.
        _currentDeckList = DeckListOf(SelectedGroup());
        SetViewportTransform(false);
        _characterSkills = GetCharacterCardList(_showReinforce && _showReinforce->IsOn(),
                                                _dropdownCategory ? _dropdownCategory->Value() - 1 : -1,
                                                _dropdown ? _dropdown->Value() : 0);
    } else if (IsCurseTab(index)) {
        SetViewportTransform(true);
    } else {
        SetViewportTransform(false);
        _equipmentSkills = GetEquipmentCardList(_dropdownCategory ? _dropdownCategory->Value() - 1 : -1);
    }
    Refill(true);
}

// Meant for character tabs only. It passes the size of the character list to the scroller, while
// OnFilledItem reads whatever ShownList returns for the selected tab. A missing dropdown counts as
// no filter.
void DictionaryCardPopup::RebuildCharacterList() {
    _characterSkills = GetCharacterCardList(_showReinforce && _showReinforce->IsOn(),
                                            _dropdownCategory ? _dropdownCategory->Value() - 1 : -1,
                                            _dropdown ? _dropdown->Value() : 0);
    if (_cardScroll) {
        _cardScroll->InitData(static_cast<int>(_characterSkills.size()));
    }
}

void DictionaryCardPopup::Refill(bool logCount) {
    // The count comes from the same list OnFilledItem reads, so the scroller and the drawn rows
    // agree.
    const int count = static_cast<int>(ShownList().size());
    if (_cardScroll) {
        _cardScroll->InitData(count);
    }
    if (logCount) {
        DictionaryLog.Info(fmt::format("init count : {}", count));
    }
}

// Returns a reference to a member that the next tab or filter change may overwrite, so it should
// not be kept across one.
const std::vector<Qorvel::SkillData>& DictionaryCardPopup::ShownList() const {
    if (IsCharacterTab(_selectLeftTab)) {
        return _characterSkills;
    }
    return IsCurseTab(_selectLeftTab) ? _curseSkills : _equipmentSkills;
}

void DictionaryCardPopup::SetViewportTransform(bool isCurse) {
    util::Show(_box, !isCurse);
    if (_viewport) {
        // Only the height changes, and x is read back to keep the layout's own value. The curse
        // tab moves the list because the box is hidden there.
        const engine::Vector2 position = _viewport->AnchoredPosition();
        _viewport->SetAnchoredPosition({position.x, isCurse ? CurseViewportY : 0.0f});
    }
}

int DictionaryCardPopup::SelectedGroup() const {
    // Equipment and curses belong to no character, so they get group 0, and this check also keeps
    // their tab numbers from indexing past the character rows.
    if (!IsCharacterTab(_selectLeftTab)) {
        return 0;
    }
    return (*_characterDatas)[static_cast<std::size_t>(_selectLeftTab)].Group;
}

Qorvel::UserCharacter DictionaryCardPopup::SelectedRecord() const {
    if (!_characterDatas || !IsCharacterTab(_selectLeftTab)) {
        return dictionary::RecordOf(0);
    }
    return dictionary::RecordOf((*_characterDatas)[static_cast<std::size_t>(_selectLeftTab)].Id);
}

// Narrows the character's cards in steps: enchant state, then type, then unlock state. For
// example, type 2 with unlock 1 leaves the unlocked cards of skill type 2.
std::vector<Qorvel::SkillData> DictionaryCardPopup::GetCharacterCardList(bool isEnchant, int type, int unlock) const {
    const int group = SelectedGroup();
    std::vector<Qorvel::SkillData> list = util::GetCharacterSkillCard(group, false, true);
    // With the toggle on the enchanted versions (and the cards without one) show, else the base cards that have one.
    std::erase_if(list, [isEnchant](const Qorvel::SkillData& skill) { return skill.EnchantID.empty() != isEnchant; });
    if (type != -1) {
        std::erase_if(list,
                      [type](const Qorvel::SkillData& skill) { return static_cast<int>(skill.skillType) != type; });
    }
    if (unlock == 0) {
        return list;
    }
    // Only 1 and 2 get this far: 1 asks for the unlocked cards, 2 for the locked ones.
    return util::GetConditionCard(SelectedRecord(), group, list, unlock == 1);
}

std::vector<Qorvel::SkillData> DictionaryCardPopup::GetEquipmentCardList(int type) const {
    std::vector<Qorvel::SkillData> list;
    const auto* skills = Table::Get<TableSkill>();
    if (!skills) {
        return list;
    }
    for (const Qorvel::SkillData& skill : skills->GetRows()) {
        // A type of -1 accepts every equipment card; any other value must equal the skill type's
        // number.
        if (!skill.EquipmentID.empty() && (type == -1 || static_cast<int>(skill.skillType) == type)) {
            list.push_back(skill);
        }
    }
    return list;
}

void DictionaryCardPopup::OnFilledItem(int index, ScrollItem* item) {
    auto* card = dynamic_cast<DictionaryCard*>(item);
    const std::vector<Qorvel::SkillData>& list = ShownList();
    // Ignores items that are not cards and indexes beyond the current list.
    if (!card || index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    if (card->_canvasGroup) {
        // Items are reused while scrolling, so a card that last showed a locked row would
        // otherwise stay faded.
        card->_canvasGroup->SetAlpha(1.0f);
    }
    const bool isStat = _showStat && _showStat->IsOn();
    const Qorvel::SkillData& skill = list[static_cast<std::size_t>(index)];
    card->Setup(index, skill, 1, isStat);
    if (IsCharacterTab(_selectLeftTab)) {
        // Unlock conditions live in the deck list, not in the skill row, so they are matched by
        // card id. A card without an entry is logged and left at full opacity.
        auto entry = std::find_if(_currentDeckList.begin(), _currentDeckList.end(),
                                  [&](const Qorvel::CharacterDeckListData& row) { return row.CardId == skill.Id; });
        if (entry == _currentDeckList.end()) {
            DictionaryLog.Error("덱리스트에 카드가 없음 " + skill.Id);
        } else {
            bool locked = false;
            if (entry->UnlockConditionType == UnlockCardCondition::Level) {
                const std::optional<int> target = util::ParseUnlockLevel(*entry);
                // A level that cannot be parsed counts as locked. With a target of 10, level 9 is
                // locked and level 10 is open.
                locked = !target || SelectedRecord().Level < *target;
            } else if (entry->UnlockConditionType == UnlockCardCondition::Skin) {
                locked = !dictionary::OwnsSkin(entry->UnlockConditionTarget);
            }
            if (locked && card->_canvasGroup) {
                card->_canvasGroup->SetAlpha(LockedAlpha);
            }
        }
    }
    // Set on every fill. The card hands back the index given to Setup above, which is a position
    // in the list shown.
    card->_cbSelect = [this](int selected) { OnClickCard(selected); };
}

void DictionaryCardPopup::OnClickCard(int index) {
    // Copied on purpose, so the list stays unchanged while the new popup is pushed and set up.
    const std::vector<Qorvel::SkillData> list = ShownList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    // Left empty on the equipment and curse tabs, where no character's progress applies.
    std::optional<Qorvel::UserCharacter> record;
    if (IsCharacterTab(_selectLeftTab)) {
        record = SelectedRecord();
    }
    UIManager* ui = UIManager::Instance();
    if (auto* view = ui ? ui->PushPopup<DictionaryCardViewPopup>() : nullptr) {
        view->Setup(index, list, record);
    }
}
