/*
 * Shows the book's cards and snacks on two tabs that share one drop-down and one counter. Setup
 * copies the source rows and attaches the callbacks; DropdownValueChangedHandler then builds the
 * filtered list of the current tab, sets the counter and gives the scroll its new length. On a tab
 * change ShowTab must run before that handler, which reads both _state and the drop-down's value.
 * Fills and taps index the filtered lists, not the source rows.
 */
#include "game/characters/DictionaryMain.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableDictionaryBuffString.h"
#include "data/tables/TableDictionarySkillString.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/SnackViewPopup.h"
#include "state/ClientGlobalData.h"
#include "ui/InfiniteScroll.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>
#include <charconv>

namespace {

const engine::Logger DictionaryLog{"dictionary"};

// The array length is a template parameter, so the card texts and the snack texts can differ in
// number. The position of a text is the value later cast to the sort option, so the texts must
// keep the order of the enum.
template <std::size_t N>
std::vector<engine::Dropdown::OptionData> Options(const std::array<std::string_view, N>& texts) {
    std::vector<engine::Dropdown::OptionData> options;
    for (std::string_view text : texts) {
        options.push_back({std::string(text), {}});
    }
    return options;
}

} // namespace

void DictionaryMain::DescribeBindings(engine::ViewBindings<DictionaryMain>& b) {
    b.Bind(&DictionaryMain::_cardInfiniteScroll, "Frame/CardList");
    b.Bind(&DictionaryMain::_buffInfiniteScroll, "Frame/SnackList");
    // The same node is bound twice on purpose: once as the scroll that is filled, once as the
    // object that is shown or hidden. The snack list and the enchant box follow the same pattern.
    b.Bind(&DictionaryMain::_cardList, "Frame/CardList");
    b.Bind(&DictionaryMain::_snackList, "Frame/SnackList");
    b.Bind(&DictionaryMain::_toggles, {"Frame/Tabs/0", "Frame/Tabs/1"});
    b.Bind(&DictionaryMain::_count, "Frame/Count");
    b.Bind(&DictionaryMain::_goEnchantCheckBox, "Frame/Enchant");
    b.Bind(&DictionaryMain::_isEnchant, "Frame/Enchant");
    b.Bind(&DictionaryMain::_dropdown, "Frame/Sort");
}

// Equipment goes by a filled EquipmentID and the other filters by the skill type, so an Attack
// card with an EquipmentID appears under both. A value outside the enum, possible because the
// handler casts the raw drop-down value, matches nothing.
bool DictionaryMain::Matches(const Qorvel::SkillData& skill, CardSortOption option) {
    switch (option) {
    case CardSortOption::All:
        return true;
    case CardSortOption::Attack:
        return skill.skillType == Qorvel::SkillType::Attack;
    case CardSortOption::Defense:
        return skill.skillType == Qorvel::SkillType::Defense;
    case CardSortOption::Abnormal:
        return skill.skillType == Qorvel::SkillType::Abnormal;
    case CardSortOption::Util:
        return skill.skillType == Qorvel::SkillType::Util;
    case CardSortOption::Bless:
        return skill.skillType == Qorvel::SkillType::Bless;
    case CardSortOption::Equipment:
        return !skill.EquipmentID.empty();
    case CardSortOption::Curse:
        return skill.skillType == Qorvel::SkillType::Curse;
    }
    return false;
}

void DictionaryMain::Setup(const std::optional<std::vector<Qorvel::CharacterDeckListData>>& cardList) {
    _state = DictionaryTabState::Card;
    _cardSortOption = CardSortOption::All;
    _buffSortOption = BuffSortOption::All;

    _skills.clear();
    if (const auto* skills = Table::Get<TableSkill>()) {
        for (const Qorvel::SkillData& skill : skills->GetRows()) {
            // No list at all offers every card of the table, while a list that is present but
            // empty offers none.
            const bool offered = !cardList || std::any_of(cardList->begin(), cardList->end(),
                                                          [&](const auto& entry) { return entry.CardId == skill.Id; });
            if (offered) {
                _skills.push_back(skill);
            }
        }
    }
    const auto* snacks = Table::Get<TableInstanceBuff>();
    _buffs = snacks ? snacks->GetRows() : std::vector<Qorvel::InstanceBuffData>{};
    const auto* skillStrings = Table::Get<TableDictionarySkillString>();
    _skillStrings = skillStrings ? skillStrings->GetRows() : std::vector<Qorvel::DictionarySkillStringData>{};
    const auto* buffStrings = Table::Get<TableDictionaryBuffString>();
    _buffStrings = buffStrings ? buffStrings->GetRows() : std::vector<Qorvel::DictionaryBuffStringData>{};

    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::Dictionary;
    }
    if (_buffInfiniteScroll) {
        _buffInfiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFilledSnackItem(index, item); };
    }
    if (_cardInfiniteScroll) {
        _cardInfiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFilledCardItem(index, item); };
    }

    util::Show(_goEnchantCheckBox, true);
    util::Show(_cardList, true);
    util::Show(_snackList, false);
    if (_dropdown) {
        _dropdown->ClearOptions();
        _dropdown->SetOptions(Options(CardSortTexts));
    }

    if (_isEnchant) {
        // Old listeners go first here and below, so running Setup again does not make one change
        // rebuild the list twice.
        _isEnchant->OnValueChanged.RemoveAllListeners();
        _isEnchant->OnValueChanged.AddListener([this](bool) { DropdownValueChangedHandler(); });
    }
    if (_dropdown) {
        _dropdown->OnValueChanged.RemoveAllListeners();
        _dropdown->OnValueChanged.AddListener([this](int) { DropdownValueChangedHandler(); });
    }
    // The listeners react only to later changes, so the first list is built by hand, after the
    // rows and the fill callbacks are in place.
    DropdownValueChangedHandler();

    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        toggle->OnValueChanged.RemoveAllListeners();
        ShowMarker(toggle, toggle->IsOn());
        // The listener tests this reference before use, since the toggle may be gone when it runs.
        engine::Ref<engine::Toggle> tab(toggle);
        toggle->OnValueChanged.AddListener([this, tab](bool on) {
            engine::Toggle* changed = tab.Get();
            if (!changed) {
                return;
            }
            ShowMarker(changed, on);
            // A tab turning off only updates its marker. The one turning on does the switch, so
            // going from one tab to the other rebuilds the list once.
            if (!on) {
                return;
            }
            const std::string& name = changed->Owner()->Name();
            int number = 0;
            // The node's name is the tab number, and the whole name must be that number: "1"
            // passes, while "1a" stops before its end and "2" is out of range. Renaming a tab node
            // in the view therefore breaks its switch.
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
            if (name.empty() || error != std::errc{} || end != name.data() + name.size() || number < 0 || number > 1) {
                DictionaryLog.Error("dictionary page: a tab named \"" + name + "\" is no tab");
                return;
            }
            ShowTab(static_cast<DictionaryTabState>(number));
            // ShowTab sets the drop-down silently, so the list of the new tab has to be rebuilt
            // here.
            DropdownValueChangedHandler();
        });
    }
}

// Switches the first child of "On", not "On" itself. A toggle without that node or child is left
// as it is.
void DictionaryMain::ShowMarker(engine::Toggle* toggle, bool on) {
    engine::SceneObject* look = toggle->Owner()->Find("On");
    if (look && look->ChildCount() > 0) {
        look->Child(0)->SetActive(on);
    }
}

void DictionaryMain::ShowTab(DictionaryTabState state) {
    _state = state;
    const bool card = state == DictionaryTabState::Card;
    util::Show(_goEnchantCheckBox, card);
    util::Show(_cardList, card);
    util::Show(_snackList, !card);
    if (!_dropdown) {
        return;
    }
    _dropdown->ClearOptions();
    if (card) {
        _dropdown->SetOptions(Options(CardSortTexts));
        // Each tab keeps its last choice in its own member, so coming back restores it. The value
        // is set after the options it points into, and silently, because the caller rebuilds the
        // list itself.
        _dropdown->SetValueWithoutNotify(static_cast<int>(_cardSortOption));
    } else {
        _dropdown->SetOptions(Options(BuffSortTexts));
        _dropdown->SetValueWithoutNotify(static_cast<int>(_buffSortOption));
    }
    _dropdown->RefreshShownValue();
}

void DictionaryMain::DropdownValueChangedHandler() {
    const int value = _dropdown ? _dropdown->Value() : 0;
    if (_state == DictionaryTabState::Buff) {
        _buffSortOption = static_cast<BuffSortOption>(value);
        _sortBuffs.clear();
        // A snack without a row in the text table is left out of both the list and the count;
        // cards are held to the same rule below.
        const auto hasText = [this](const Qorvel::InstanceBuffData& snack) {
            return std::any_of(_buffStrings.begin(), _buffStrings.end(),
                               [&](const Qorvel::DictionaryBuffStringData& row) { return row.Id == snack.Id; });
        };
        // Option 0 takes all grades in reverse table order. Options 1 to 4 keep the table order
        // and take the grade one below the option, so option 3 lists grade 2. Another value leaves
        // the list empty.
        if (value == 0) {
            for (auto it = _buffs.rbegin(); it != _buffs.rend(); ++it) {
                if (hasText(*it)) {
                    _sortBuffs.push_back(*it);
                }
            }
        } else if (value >= 1 && value <= 4) {
            for (const Qorvel::InstanceBuffData& snack : _buffs) {
                if (snack.Grade == value - 1 && hasText(snack)) {
                    _sortBuffs.push_back(snack);
                }
            }
        }
        util::SetText(_count, std::to_string(_sortBuffs.size()));
        if (_buffInfiniteScroll) {
            _buffInfiniteScroll->InitData(static_cast<int>(_sortBuffs.size()));
        }
        return;
    }
    _cardSortOption = static_cast<CardSortOption>(value);
    const bool enchant = _isEnchant && _isEnchant->IsOn();
    _sortSkills.clear();
    for (const Qorvel::SkillData& skill : _skills) {
        const bool hasText =
            std::any_of(_skillStrings.begin(), _skillStrings.end(),
                        [&](const Qorvel::DictionarySkillStringData& row) { return row.Id == skill.Id; });
        // With the enchant box on, cards that name an enchanted version are dropped. If A has
        // EnchantID B and B has none, A disappears and B stays, as does a card that has no
        // enchanted version.
        if (!hasText || !Matches(skill, _cardSortOption) || (enchant && !skill.EnchantID.empty())) {
            continue;
        }
        _sortSkills.push_back(skill);
    }
    util::SetText(_count, std::to_string(_sortSkills.size()));
    if (_cardInfiniteScroll) {
        _cardInfiniteScroll->InitData(static_cast<int>(_sortSkills.size()));
    }
}

void DictionaryMain::OnFilledCardItem(int index, ScrollItem* item) {
    // The card tab lists and counts its cards without drawing them.
    (void)index;
    (void)item;
}

void DictionaryMain::OnFilledSnackItem(int index, ScrollItem* item) {
    // The cast also gives null for a null item, so one test covers that and an item of another
    // class.
    auto* snack = dynamic_cast<SnackInfo*>(item);
    if (!snack || index < 0 || index >= static_cast<int>(_sortBuffs.size())) {
        return;
    }
    snack->SetUp(
        index, _sortBuffs[static_cast<std::size_t>(index)], [this](int clicked) { OnClickSnack(clicked); }, false,
        false);
}

void DictionaryMain::OnClickSnack(int index) {
    // The position was handed out when the item was filled, and the list may have become shorter
    // since, so it is checked again.
    if (index < 0 || index >= static_cast<int>(_sortBuffs.size())) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (auto* view = ui ? ui->PushPopup<SnackViewPopup>() : nullptr) {
        view->Setup(_sortBuffs[static_cast<std::size_t>(index)]);
    }
}

void DictionaryMain::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
    if (Hud_Lobby* hud = lobby::FindOrPushHud()) {
        hud->UpdateCurrency();
    }
}

// Undoes the lobby state set by Setup and OnTop. The HUD is only looked up here, not pushed as in
// OnTop, so leaving the page does not create one.
bool DictionaryMain::OnPreBack() {
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->SetBattlePass();
    }
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::Lobby;
    }
    return true;
}
