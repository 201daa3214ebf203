#pragma once
// The combined dictionary page (view template "Dictionary_Main"): a card tab and a snack tab, each narrowed by a
// sort drop-down whose choice each tab keeps. Only cards and snacks with a dictionary text row are offered; the
// card tab counts its cards but draws none. No screen opens it; a developer can push and set it up. Read-only:
// it sends nothing. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "data/rows/CharacterData.h"
#include "data/rows/SkillData.h"

#include "engine/assets/ViewBinding.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Dropdown;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

enum class DictionaryTabState { Card = 0, Buff = 1 };
enum class CardSortOption {
    All = 0,
    Attack = 1,
    Defense = 2,
    Abnormal = 3,
    Util = 4,
    Bless = 5,
    Equipment = 6,
    Curse = 7
};
enum class BuffSortOption { All = 0, Debuff = 1, Buff1 = 2, Buff2 = 3, Buff3 = 4 };

class DictionaryMain : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Main"};
    // The drop-down's texts, in option order.
    static constexpr std::array<std::string_view, 8> CardSortTexts = {"모두", "공격", "방어", "상태이상",
                                                                      "유틸", "축복", "장비", "저주"};
    static constexpr std::array<std::string_view, 5> BuffSortTexts = {"모두", "디버프", "★", "★★", "★★★"};

    DictionaryMain() = default;
    DictionaryMain(const DictionaryMain& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryMain>& b);

    // Offers every skill row, or only those of cardList's CardIds when given, and every snack row; opens the card
    // tab with both options All.
    void Setup(const std::optional<std::vector<Qorvel::CharacterDeckListData>>& cardList);
    // Rebuilds the current tab's list from the drop-down's value, which becomes that tab's option.
    void DropdownValueChangedHandler();
    void OnFilledCardItem(int index, ScrollItem* item);
    void OnFilledSnackItem(int index, ScrollItem* item);
    void OnClickSnack(int index);
    void OnTop() override;
    bool OnPreBack() override;

    DictionaryTabState State() const { return _state; }
    CardSortOption CardOption() const { return _cardSortOption; }
    BuffSortOption BuffOption() const { return _buffSortOption; }
    const std::vector<Qorvel::SkillData>& SortSkills() const { return _sortSkills; }
    const std::vector<Qorvel::InstanceBuffData>& SortBuffs() const { return _sortBuffs; }
    // Whether a card matches a sort option: by the option's meaning (a type, or the equipment cards).
    static bool Matches(const Qorvel::SkillData& skill, CardSortOption option);

    InfiniteScroll* _cardInfiniteScroll = nullptr;
    InfiniteScroll* _buffInfiniteScroll = nullptr;
    engine::SceneObject* _cardList = nullptr;
    engine::SceneObject* _snackList = nullptr;
    std::vector<engine::Toggle*> _toggles;
    engine::Text* _count = nullptr;
    engine::SceneObject* _goEnchantCheckBox = nullptr;
    engine::Toggle* _isEnchant = nullptr;
    engine::Dropdown* _dropdown = nullptr;

private:
    void ShowTab(DictionaryTabState state);
    static void ShowMarker(engine::Toggle* toggle, bool on);

    DictionaryTabState _state = DictionaryTabState::Card;
    CardSortOption _cardSortOption = CardSortOption::All;
    BuffSortOption _buffSortOption = BuffSortOption::All;
    std::vector<Qorvel::SkillData> _skills;
    std::vector<Qorvel::InstanceBuffData> _buffs;
    std::vector<Qorvel::DictionarySkillStringData> _skillStrings;
    std::vector<Qorvel::DictionaryBuffStringData> _buffStrings;
    std::vector<Qorvel::SkillData> _sortSkills;
    std::vector<Qorvel::InstanceBuffData> _sortBuffs;
};
