#pragma once
// The card choice of the stage reward list (template "Battle_RewardCard_Popup"): the offered skill cards, one per
// slot at its own position; a pick sends "ingame/reward-skill-card" once per showing (a refused reply lets the
// player pick again); the skip, when the chapter allows skips, closes it without a request when the run has skips
// left and more badges than the price. The back action never closes it (the reward row would be left half done).
// Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"
#include "engine/ui/Material.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class CardSlot;

class RewardCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_RewardCard_Popup"};
    using Callback = std::function<void()>;

    RewardCardPopup() = default;
    RewardCardPopup(const RewardCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RewardCardPopup>& b);

    void SetUp(const std::vector<std::string>& rewardList, Callback callBack);
    void OnClickSkillCard(int index);
    // Picks the card of that slot: sends it and runs the callback, unless a pick is already in flight.
    void CollectCard(int index);
    void RewardCard();
    // The skip button.
    void OnClickBack();
    // Each slot's keyword button: that card's keyword panel opens with the cover; nothing for a card without
    // keywords. The cover closes the open panel.
    void OnClickSymbolInfo(int index);
    void OnClickSymbolInfoClose();
    bool OnPreBack() override { return false; }
    // The pick was refused (or never reached the server): another pick may be sent.
    void OnPickRefused();

    const std::vector<std::string>& RewardList() const { return _rewardList; }
    const std::string& SelectedId() const { return _selectRewardSkillCardID; }
    bool PickInFlight() const { return _pickSent; }
    bool SkipGrey() const;
    bool EnoughBadge() const { return _enoughBadge; }

    std::vector<CardSlot*> _cardSlot;
    engine::SceneObject* _goButtonArea = nullptr;
    engine::Image* _imageSkipButton = nullptr;
    engine::Text* _textButtonCount = nullptr;
    engine::SceneObject* _textInfo = nullptr;
    engine::Text* _textDesc1 = nullptr;
    engine::Text* _textDesc2 = nullptr;
    engine::Text* _textDesc3 = nullptr;
    engine::SceneObject* _goCoverSymbol = nullptr;
    int selectSymbolIndex = -1;

protected:
    void Awake() override;

private:
    std::vector<std::string> _rewardList;
    std::string _selectRewardSkillCardID;
    Callback _callBack;
    bool _enoughBadge = false;
    bool _pickSent = false;
    engine::MaterialPtr _materialGray = std::make_shared<engine::Material>("Gray", true);
};
