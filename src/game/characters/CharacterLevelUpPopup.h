#pragma once
// The level benefits browser (view template "Character_LevelUpInfo_Popup", popup stack): pages through the levels
// 2 to the last of a character group and shows, per level, the stat rise from the level before, the cards that
// level unlocks and the cards it upgrades, on three tabs (toggles named "0", "1", "2"). Reads master data only.
// Beside it, two views of the same family that no screen opens yet: one level's benefits as a list row, and the
// cards a skin unlocks. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/CharacterData.h"
#include "state/records/UserCharacter.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace Qorvel {
class CharacterStat;
}

class SkillCardInfo;

enum class LevelUpAddAbility { None = -1, Stat = 0, CardUnlock = 1, CardUpgrade = 2, Empty = 3 };

// One level's stat block of the browser: "Lv.{0}" and the Attack, Defence, Health and Luck rows.
class CharacterLevelupStat : public UIViewController {
public:
    CharacterLevelupStat() = default;
    CharacterLevelupStat(const CharacterLevelupStat& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterLevelupStat>& b);

    // Each row's value text green (#15FF00) where it differs from `before`'s row, white where it is the same.
    void SetTextColor(const CharacterLevelupStat& before);

    engine::Text* _level = nullptr;
    std::vector<Qorvel::CharacterStat*> _stats;
};

class CharacterLevelUpPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Character_LevelUpInfo_Popup"};
    static constexpr const char* CardGroup = "Common_SkillCard";

    CharacterLevelUpPopup() = default;
    CharacterLevelUpPopup(const CharacterLevelUpPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterLevelUpPopup>& b);

    // Opens on the stats tab at the character's level (2 for a level-1 character); grades are asked for
    // `character`, the deck rows are those of characterData's group.
    void Setup(const std::vector<Qorvel::CharacterLevelSettingData>& levelSettings,
               const Qorvel::CharacterData& characterData, const Qorvel::UserCharacter& character);
    // One level up or down within 2 to the number of level rows, back on the stats tab.
    void OnClickArrow(bool isRight);
    void SetContent(LevelUpAddAbility state);
    // The level row of `level`; null without rows or without that level.
    const Qorvel::CharacterLevelSettingData* GetLevelSetting(int level) const;

    int CurrentLevel() const { return _currentLevel; }
    LevelUpAddAbility State() const { return _state; }
    const std::vector<std::string>& UnlockCards() const { return _unlockCards; }
    const std::vector<std::string>& UpgradeCards() const { return _upgradeCards; }
    // The card view of slot i; null before it was made.
    SkillCardInfo* Card(std::size_t i) const { return i < _cardViews.size() ? _cardViews[i] : nullptr; }

    std::vector<engine::Toggle*> _toggles;
    std::vector<engine::SceneObject*> _contents;
    engine::Text* _level = nullptr;
    CharacterLevelupStat* _before = nullptr;
    CharacterLevelupStat* _after = nullptr;
    std::vector<engine::SceneObject*> _cards;

protected:
    void Awake() override;

private:
    void SetupCharacterStat();
    void SetupCard(LevelUpAddAbility state);
    void ToStatTab();
    SkillCardInfo* CardIn(std::size_t i);

    std::optional<Qorvel::CharacterLevelSettingData> _currentLevelSetting;
    std::vector<Qorvel::CharacterLevelSettingData> _levelSettings;
    std::vector<Qorvel::CharacterDeckListData> _deckList;
    int _currentLevel = 2;
    LevelUpAddAbility _state = LevelUpAddAbility::None;
    Qorvel::UserCharacter _character;
    std::vector<std::string> _unlockCards;
    std::vector<std::string> _upgradeCards;
    std::vector<SkillCardInfo*> _cardViews;
};

// One level's benefits as a list row: its stats against the level before, the card it unlocks, the card it
// reinforces.
class CharacterLevelUpInfo : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Character_LevelUpInfo"};

    CharacterLevelUpInfo() = default;
    CharacterLevelUpInfo(const CharacterLevelUpInfo& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterLevelUpInfo>& b);

    void Setup(const Qorvel::CharacterLevelSettingData& current, const Qorvel::CharacterLevelSettingData& levelUp,
               const std::vector<Qorvel::CharacterDeckListData>& deckList);

    engine::Text* _levelText = nullptr;
    std::vector<engine::Text*> _stat;
    engine::SceneObject* _unlockCardHolder = nullptr;
    engine::SceneObject* _reinforceCardHolder = nullptr;
    SkillCardInfo* _unlockCard = nullptr;
    SkillCardInfo* _reinforceCard = nullptr;
};

// The cards a skin unlocks (view template key "CharacterSkinChangeAbilityPopup").
class CharacterSkinChangeAbilityPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"CharacterSkinChangeAbilityPopup"};

    CharacterSkinChangeAbilityPopup() = default;
    CharacterSkinChangeAbilityPopup(const CharacterSkinChangeAbilityPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterSkinChangeAbilityPopup>& b);

    // Card view i shows skill i at the grade of the character in use; views past the ids are hidden. More than
    // three ids are logged.
    void Setup(const std::vector<std::string>& skills);

    std::vector<engine::SceneObject*> _cardHolders;
    std::vector<SkillCardInfo*> _cards;

protected:
    void Awake() override;
};
