#pragma once
// The level-up result (view template "Common_LevelUpResult_Popup", overlay stack): a queue of pages shown one
// after the other by the next button: the stat gains (counted up row by row), the cards the new level unlocks,
// then one page per card it upgrades. Reads the character in use and master data; sends nothing. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/CharacterData.h"
#include "state/records/UserCharacter.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterStat;
}

class CardSlot;

class CharacterLevelUpResult : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_LevelUpResult_Popup"};
    static constexpr const char* SlotGroup = "Common_Card_Slot";
    static constexpr double CountUpDelay = 0.6;
    enum class ResultKind { CharacterStat = 0, Unlock = 1, Upgrade = 2 };

    CharacterLevelUpResult() = default;
    CharacterLevelUpResult(const CharacterLevelUpResult& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterLevelUpResult>& b);

    // Fills the queue for a level-up to `level` (setting the new level's row, beforeSetting the one before) and
    // shows its first page.
    void Setup(int level, const Qorvel::CharacterLevelSettingData& setting,
               const Qorvel::CharacterLevelSettingData& beforeSetting);
    void SetContent(ResultKind kind);
    // The next queued page, or closes after the last.
    void OnClickNext();
    // Ends a running count-up at once: every row shows its final value and gain. Nothing once complete.
    void SkipProduction();

    bool IsComplete() const { return isComplete; }
    std::size_t QueuedPages() const { return _resultQueue.size(); }
    const std::vector<std::string>& UnlockCardIds() const { return _unlockCardIds; }
    const std::vector<std::string>& UpgradeCardIds() const { return _upgradeCardIds; }
    // The card view of unlock slot i / upgrade slot i (0 after, 1 before); null before it was made.
    CardSlot* UnlockSlot(std::size_t i) const { return i < _unlockSlots.size() ? _unlockSlots[i] : nullptr; }
    CardSlot* UpgradeSlot(std::size_t i) const { return i < _upgradeSlots.size() ? _upgradeSlots[i] : nullptr; }

    engine::Text* _level = nullptr;
    std::vector<Qorvel::CharacterStat*> _stats;
    std::vector<engine::SceneObject*> _contents;
    engine::Text* _btnText = nullptr;
    std::vector<engine::SceneObject*> _unlockCards;
    std::vector<engine::SceneObject*> _upgradeCards;
    engine::SceneObject* _effect = nullptr;
    engine::Image* _characterImg = nullptr;
    std::string _characterAtlas = "Character";
    std::string format = "{0}(+{1})";
    std::string _btnFormat = "{0}/{1}";

protected:
    void Awake() override;

private:
    void SetCharacterResult();
    void SetUnlockCards();
    void SetUpgradeCards();
    engine::Routine StartTextProduction(int beforeValue, int newValue, engine::Text* text);
    static CardSlot* SlotIn(engine::SceneObject* holder, std::vector<CardSlot*>& made, std::size_t i);

    Qorvel::CharacterLevelSettingData _setting;
    Qorvel::CharacterLevelSettingData _beforeSetting;
    bool isComplete = false;
    int _countUps = 0;
    std::deque<ResultKind> _resultQueue;
    std::vector<Qorvel::CharacterDeckListData> _deckList;
    Qorvel::UserCharacter _character;
    std::optional<Qorvel::CharacterData> _chracterData;
    std::vector<std::string> _unlockCardIds;
    std::vector<std::string> _upgradeCardIds;
    int _upgradeCardShowCount = 1;
    std::vector<CardSlot*> _unlockSlots;
    std::vector<CardSlot*> _upgradeSlots;
};
