/*
 * Fills the views that show what a character level brings: a browser that pages through levels, a
 * list row for one level, and a popup of card ids. In the browser, Setup stores its inputs and
 * wires the tabs; Setup, tab switches and arrow clicks then all end in SetContent, which works out
 * the card lists for the level on show before it fills a panel. Card views come from a shared
 * pool, are placed under their holders on first use and are refilled afterwards.
 */
#include "game/characters/CharacterLevelUpPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterDeckList.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterStat.h"
#include "game/stations/EnchantCardPopup.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "state/rules/CharacterRules.h"
#include "state/rules/StatRules.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

const engine::Logger BrowserLog{"characters"};

// Entry i belongs to the view bound as Stat_i, in the browser's blocks and in the list row alike.
// Reordering this array without the bindings would put values under the wrong rows.
constexpr std::array<Qorvel::EquipmentBasicStatusType, 4> kStatTypes = {
    Qorvel::EquipmentBasicStatusType::Attack, Qorvel::EquipmentBasicStatusType::Defence,
    Qorvel::EquipmentBasicStatusType::Health, Qorvel::EquipmentBasicStatusType::Luck};
constexpr engine::Color kChanged{21.0f / 255.0f, 1.0f, 0.0f, 1.0f};

const Qorvel::UserCharacter* CurrentCharacter() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    return data && data->UserInfo ? data->UserInfo->GetCurrentCharacter() : nullptr;
}

// A pooled card view under `holder`, made on first use and kept in `views`.
SkillCardInfo* CardView(engine::SceneObject* holder, std::vector<SkillCardInfo*>& views, std::size_t i) {
    if (views.size() <= i) {
        views.resize(i + 1, nullptr);
    }
    // A filled slot is not acquired again. If the holder, the pool container or the node is
    // missing, the entry stays null and the next call tries again, so callers have to check the
    // result.
    if (!views[i] && holder) {
        SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
        engine::SceneObject* node = pools ? pools->Acquire(CharacterLevelUpPopup::CardGroup, holder).Get() : nullptr;
        if (node) {
            node->GetComponent<engine::Transform>()->SetLocalPosition({0, 0, 0});
            node->SetActive(true);
            views[i] = node->GetComponent<SkillCardInfo>();
        }
    }
    return views[i];
}

// Grade 1 stands in both when there is no character and when the lookup has no answer.
int GradeFor(const std::string& id, const Qorvel::UserCharacter* character, int level) {
    return character ? util::GetSkillGrade(id, *character, level).value_or(1) : 1;
}

} // namespace

void CharacterLevelupStat::DescribeBindings(engine::ViewBindings<CharacterLevelupStat>& b) {
    b.Bind(&CharacterLevelupStat::_level, "Level");
    b.Bind(&CharacterLevelupStat::_stats, {"Stat_0", "Stat_1", "Stat_2", "Stat_3"});
}

void CharacterLevelupStat::SetTextColor(const CharacterLevelupStat& before) {
    for (std::size_t i = 0; i < _stats.size(); ++i) {
        engine::Text* mine = _stats[i] ? _stats[i]->_value : nullptr;
        const engine::Text* theirs = i < before._stats.size() && before._stats[i] ? before._stats[i]->_value : nullptr;
        if (mine) {
            // The comparison is on the displayed text, so both blocks must have been filled first.
            // A row showing 120 in both turns white, 110 against 120 turns green, and a row with
            // no counterpart in the other block counts as changed.
            mine->SetColor(theirs && theirs->GetText() == mine->GetText() ? engine::Color::White() : kChanged);
        }
    }
}

void CharacterLevelUpPopup::DescribeBindings(engine::ViewBindings<CharacterLevelUpPopup>& b) {
    b.Bind(&CharacterLevelUpPopup::_toggles, {"Frame/Tabs/0", "Frame/Tabs/1", "Frame/Tabs/2"});
    b.Bind(&CharacterLevelUpPopup::_contents, {"Frame/Content_0", "Frame/Content_1", "Frame/Content_2"});
    b.Bind(&CharacterLevelUpPopup::_level, "Frame/Level");
    b.Bind(&CharacterLevelUpPopup::_before, "Frame/Content_0/Before");
    b.Bind(&CharacterLevelUpPopup::_after, "Frame/Content_0/After");
    b.Bind(&CharacterLevelUpPopup::_cards, {"Frame/Cards/Slot_0", "Frame/Cards/Slot_1", "Frame/Cards/Slot_2"});
}

void CharacterLevelUpPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickArrow",
                        engine::HandlerRegistry::Handler([this](int right) { OnClickArrow(right != 0); }));
    Handlers().Register("OnClickClose", std::function<void()>([this] { Close(); }));
}

void CharacterLevelUpPopup::ToStatTab() {
    _state = LevelUpAddAbility::Stat;
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (_toggles[i]) {
            // Set without notifying because both callers run SetContent themselves afterwards. A
            // notification would fill the panel a second time, and in Setup it would do so before
            // the new level rows are stored.
            _toggles[i]->SetIsOnWithoutNotify(i == 0);
        }
    }
}

void CharacterLevelUpPopup::Setup(const std::vector<Qorvel::CharacterLevelSettingData>& levelSettings,
                                  const Qorvel::CharacterData& characterData, const Qorvel::UserCharacter& character) {
    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        // Setup may run again on the same popup. Dropping the earlier listeners keeps one per
        // toggle, so a tab switch fills the panel once.
        toggle->OnValueChanged.RemoveAllListeners();
        const std::string& name = toggle->Owner()->Name();
        int tab = 0;
        // A toggle named "2" yields tab 2, which is also the value of CardUpgrade. A name that
        // doesn't start with a number leaves tab at 0, the stats tab.
        std::from_chars(name.data(), name.data() + name.size(), tab);
        toggle->OnValueChanged.AddListener([this, tab](bool on) {
            if (on) {
                _state = static_cast<LevelUpAddAbility>(tab);
                SetContent(_state);
            }
        });
    }
    _character = character;
    // The stats tab compares a level with the one below it, and level 1 has none below. A level 1
    // character therefore starts by comparing 1 with 2, a level 7 character by comparing 6 with 7.
    _currentLevel = character.Level == 1 ? 2 : character.Level;
    ToStatTab();
    _levelSettings = levelSettings;
    _currentLevelSetting.reset();
    for (const Qorvel::CharacterLevelSettingData& row : _levelSettings) {
        if (row.Level == character.Level) {
            _currentLevelSetting = row;
            break;
        }
    }
    const auto* decks = Table::Get<TableCharacterDeckList>();
    const std::vector<Qorvel::CharacterDeckListData>* deck =
        decks ? decks->GetCharacterDeckList(characterData.Group) : nullptr;
    _deckList = deck ? *deck : std::vector<Qorvel::CharacterDeckListData>{};
    SetContent(_state);
}

void CharacterLevelUpPopup::SetContent(LevelUpAddAbility state) {
    // Both lists depend on the level, so they are renewed here before the tabs and SetupCard read
    // them. Calling SetupCard directly after changing the level would show the previous level's
    // cards.
    _unlockCards = util::GetUnLockSkills(_currentLevel, _deckList);
    _upgradeCards = util::GetUpgradeSkills(_currentLevel, _deckList);
    if (_toggles.size() > 2) {
        util::Show(_toggles[1] ? _toggles[1]->Owner() : nullptr, !_unlockCards.empty());
        util::Show(_toggles[2] ? _toggles[2]->Owner() : nullptr, !_upgradeCards.empty());
    }
    if (_level) {
        _level->SetText(StringHelper::GetString("캐릭터씬_레벨업혜택_레벨표시") +
                        StringFormat::Format("<color=\"#15ff00\">{0}</color>", {FormatArg(_currentLevel)}).Text);
    }
    // Hiding every panel first leaves a single one visible whichever tab was open before. None and
    // Empty match no panel below, so they leave all of them hidden.
    for (engine::SceneObject* content : _contents) {
        util::Show(content, false);
    }
    // The card slots serve both card tabs; the stats tab shows none of them.
    if (state == LevelUpAddAbility::Stat) {
        for (engine::SceneObject* slot : _cards) {
            util::Show(slot, false);
        }
    }
    auto show = [&](std::size_t i) { util::Show(i < _contents.size() ? _contents[i] : nullptr, true); };
    switch (state) {
    case LevelUpAddAbility::Stat:
        show(0);
        SetupCharacterStat();
        break;
    case LevelUpAddAbility::CardUnlock:
        show(1);
        SetupCard(state);
        break;
    case LevelUpAddAbility::CardUpgrade:
        show(2);
        SetupCard(state);
        break;
    default:
        break;
    }
}

// Searches by level number, not by index, so the rows may be in any order. The pointer goes into
// _levelSettings and becomes invalid when the next Setup replaces that vector.
const Qorvel::CharacterLevelSettingData* CharacterLevelUpPopup::GetLevelSetting(int level) const {
    for (const Qorvel::CharacterLevelSettingData& row : _levelSettings) {
        if (row.Level == level) {
            return &row;
        }
    }
    return nullptr;
}

void CharacterLevelUpPopup::SetupCharacterStat() {
    auto fill = [&](CharacterLevelupStat* block, int level) {
        if (!block) {
            return;
        }
        if (block->_level) {
            block->_level->SetText(StringFormat::Format("Lv.{0}", {FormatArg(level)}).Text);
        }
        const Qorvel::CharacterLevelSettingData* row = GetLevelSetting(level);
        if (!row) {
            BrowserLog.Warning("데이터 없음: level " + std::to_string(level));
        }
        for (std::size_t i = 0; i < kStatTypes.size() && i < block->_stats.size(); ++i) {
            if (block->_stats[i]) {
                block->_stats[i]->Setup(kStatTypes[i], row ? util::StatColumn(*row, kStatTypes[i]) : 0, -1);
            }
        }
    };
    // At level 5 the blocks show Lv.4 and Lv.5. Colouring comes last since it compares the texts
    // written by these two calls, and it changes the after block alone.
    fill(_before, _currentLevel - 1);
    fill(_after, _currentLevel);
    if (_before && _after) {
        _after->SetTextColor(*_before);
    }
}

void CharacterLevelUpPopup::SetupCard(LevelUpAddAbility state) {
    // Static so that the reference below still has a living vector to bind to when the state is
    // neither card tab.
    static const std::vector<std::string> none;
    const std::vector<std::string>& list = state == LevelUpAddAbility::CardUpgrade  ? _upgradeCards
                                           : state == LevelUpAddAbility::CardUnlock ? _unlockCards
                                                                                    : none;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (i >= list.size()) {
            util::Show(_cards[i], false);
            continue;
        }
        util::Show(_cards[i], true);
        const Qorvel::SkillData* skill = util::GetSkill(list[i]);
        if (!skill) {
            BrowserLog.Error("카드없음 - " + list[i]);
            return;
        }
        // The level is passed explicitly because the browser may be far from the character's real
        // level. At shown level 6 the grades are those for levels 6 and 5, the pair the upgrade
        // popup is given.
        const int grade = GradeFor(skill->Id, &_character, _currentLevel);
        const int before = GradeFor(skill->Id, &_character, _currentLevel - 1);
        SkillCardInfo* view = CardView(_cards[i], _cardViews, i);
        if (!view) {
            continue;
        }
        view->SetInfo_UI(-1, skill->Id, skill->Cost, grade);
        // The callback outlives this loop, so it holds its own copy of the row and of both grades
        // instead of the skill pointer.
        const Qorvel::SkillData row = *skill;
        view->_cbSelect = [this, row, before, grade](int) {
            UIManager* ui = UIManager::Instance();
            if (!ui) {
                return;
            }
            // Read at click time, not captured. On the upgrade tab the card opens with both
            // grades; otherwise it opens as a plain card.
            if (_state == LevelUpAddAbility::CardUpgrade) {
                if (EnchantCardPopup* popup = ui->PushPopup<EnchantCardPopup>()) {
                    popup->Setup(row, before, grade);
                }
            } else if (CommonCardPopup* popup = ui->PushPopup<CommonCardPopup>()) {
                popup->Setup(row.Id, CommonCardPopup::CommonCardPopupType::Normal);
            }
        };
    }
}

void CharacterLevelUpPopup::OnClickArrow(bool isRight) {
    // The row count doubles as the highest level, which holds as long as the rows run from 1
    // without gaps. With 30 rows, a right click at 30 changes nothing, and a left click at 2
    // changes nothing because 2 - 1 is 1.
    const int last = static_cast<int>(_levelSettings.size());
    if (isRight) {
        if (_currentLevel != last) {
            _currentLevel += 1;
        }
    } else if (_currentLevel - 1 != 1) {
        _currentLevel -= 1;
    }
    // Runs even when the level stayed put, so a click at either end still returns to the stats
    // tab. It has to come before SetContent, which fills the panel for _state.
    ToStatTab();
    SetContent(_state);
}

void CharacterLevelUpInfo::DescribeBindings(engine::ViewBindings<CharacterLevelUpInfo>& b) {
    b.Bind(&CharacterLevelUpInfo::_levelText, "Level");
    b.Bind(&CharacterLevelUpInfo::_stat, {"Stat_0", "Stat_1", "Stat_2", "Stat_3"});
    b.Bind(&CharacterLevelUpInfo::_unlockCardHolder, "UnlockCard");
    b.Bind(&CharacterLevelUpInfo::_reinforceCardHolder, "ReinforceCard");
}

void CharacterLevelUpInfo::Setup(const Qorvel::CharacterLevelSettingData& current,
                                 const Qorvel::CharacterLevelSettingData& levelUp,
                                 const std::vector<Qorvel::CharacterDeckListData>& deckList) {
    if (_levelText) {
        _levelText->SetText(StringFormat::Format("Level {0}", {FormatArg(levelUp.Level)}).Text);
    }
    for (std::size_t i = 0; i < kStatTypes.size() && i < _stat.size(); ++i) {
        const int value = util::StatColumn(levelUp, kStatTypes[i]);
        if (_stat[i]) {
            // The bracket holds the gain over the level before: 120 after 110 gives 120 followed
            // by a green (10), and an unchanged stat gives (0).
            _stat[i]->SetText(StringFormat::Format("{0} {1}<color='#15ff00'>({2})</color>",
                                                   {FormatArg(engine::EnumToName(kStatTypes[i])), FormatArg(value),
                                                    FormatArg(value - util::StatColumn(current, kStatTypes[i]))})
                                  .Text);
        }
    }
    const Qorvel::UserCharacter* character = CurrentCharacter();
    const Qorvel::CharacterDeckListData* unlocked = nullptr;
    for (const Qorvel::CharacterDeckListData& row : deckList) {
        const std::string& text = row.UnlockConditionTarget;
        int target = 0;
        // The target is text and counts only if all of it is a number: "5" matches level 5, while
        // "5a" stops early and an empty text fails. The first matching row wins.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), target);
        if (row.UnlockConditionType == ::UnlockCardCondition::Level && error == std::errc{} &&
            end == text.data() + text.size() && target == levelUp.Level) {
            unlocked = &row;
            break;
        }
    }
    const Qorvel::CharacterDeckListData* reinforced = nullptr;
    int position = 0;
    for (const Qorvel::CharacterDeckListData& row : deckList) {
        if (row.GradeChangeLevel.empty()) {
            continue;
        }
        const std::vector<int> levels = util::GetGradeChangeLevel(row.GradeChangeLevel);
        auto at = std::find(levels.begin(), levels.end(), levelUp.Level);
        if (at != levels.end()) {
            reinforced = &row;
            // One-based place in the list, used below as the grade: for change levels 3, 6 and 9,
            // level 6 is at index 1 and gives 2. The character's own grade plays no part.
            position = static_cast<int>(at - levels.begin()) + 1;
        }
    }
    // CardView works on a vector, so each field is wrapped in one of length 1. A view made by an
    // earlier Setup is found at index 0 and reused, and the result is written back to the field.
    std::vector<SkillCardInfo*> unlockViews{_unlockCard};
    std::vector<SkillCardInfo*> reinforceViews{_reinforceCard};
    util::Show(_unlockCardHolder, unlocked != nullptr);
    if (const Qorvel::SkillData* skill = unlocked ? util::GetSkill(unlocked->CardId) : nullptr) {
        if ((_unlockCard = CardView(_unlockCardHolder, unlockViews, 0))) {
            _unlockCard->SetInfo_UI(-1, skill->Id, skill->Cost, GradeFor(skill->Id, character, -1));
        }
    }
    util::Show(_reinforceCardHolder, reinforced != nullptr);
    if (const Qorvel::SkillData* skill = reinforced ? util::GetSkill(reinforced->CardId) : nullptr) {
        if ((_reinforceCard = CardView(_reinforceCardHolder, reinforceViews, 0))) {
            _reinforceCard->SetInfo_UI(-1, skill->Id, skill->Cost, position);
        }
    }
}

void CharacterSkinChangeAbilityPopup::DescribeBindings(engine::ViewBindings<CharacterSkinChangeAbilityPopup>& b) {
    b.Bind(&CharacterSkinChangeAbilityPopup::_cardHolders, {"Frame/Slot_0", "Frame/Slot_1", "Frame/Slot_2"});
}

void CharacterSkinChangeAbilityPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", std::function<void()>([this] { Close(); }));
}

void CharacterSkinChangeAbilityPopup::Setup(const std::vector<std::string>& skills) {
    // The surplus is logged but doesn't stop the fill. The loop runs over the holders, so with
    // three of them a fourth id isn't shown.
    if (skills.size() > 3) {
        BrowserLog.Error("언락카드가 3장이 넘음");
    }
    const Qorvel::UserCharacter* character = CurrentCharacter();
    for (std::size_t i = 0; i < _cardHolders.size(); ++i) {
        const bool shown = i < skills.size();
        util::Show(_cardHolders[i], shown);
        const Qorvel::SkillData* skill = shown ? util::GetSkill(skills[i]) : nullptr;
        if (!skill) {
            continue;
        }
        if (SkillCardInfo* view = CardView(_cardHolders[i], _cards, i)) {
            view->SetInfo_UI(-1, skill->Id, skill->Cost, GradeFor(skill->Id, character, -1));
        }
    }
}
