#pragma once
// The season ranking popup (view template "MultiMode_Ranking_Popup"): the top rankings in a recycling list of
// MultiModeRankingPopupItem lines, the player's own line, the rank-1 name, a no-ranking text, and the season
// reward sheet (MultiModeRankingRewardPopup, a part of the popup shown and hidden in place) whose rows are
// SeasonRewardListItem. Skin and reward rows that are missing leave their parts empty and log the miss. Main
// thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/MultiPlayRewardSeason.h"
#include "net/messages/MultiplayerMessages.h"
#include "state/records/MultiplayUser.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine
class InfiniteScroll;
class ItemSlot;

// One ranking line.
class MultiModeRankingPopupItem : public ScrollItem {
public:
    static constexpr const char* ThumbnailAtlas = "Character";

    MultiModeRankingPopupItem() = default;
    MultiModeRankingPopupItem(const MultiModeRankingPopupItem& other) : ScrollItem(other), _atlas(other._atlas) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRankingPopupItem>& b);

    // With an entry: medals for ranks 1 to 3, the rank as text above 3, the name and thumbnail (the player's own
    // for isMy, else the line's with its character's default skin), score and grade. Without one, for isMy: the
    // player with "-" and the no-value text; otherwise nothing more. isEven shows the highlight.
    void SetUp(const std::optional<Qorvel::RankingEntry>& scoreInfo, bool isMy, bool isEven);

    engine::SceneObject* _goMy = nullptr;
    engine::SceneObject* _goRetired = nullptr; // template only
    std::vector<engine::SceneObject*> _goTopRanking;
    engine::Text* _textName = nullptr;
    engine::Text* _textScore = nullptr;
    engine::Text* _textRanking = nullptr;
    engine::Text* _textRiftGrade = nullptr;
    engine::Text* _textClearTime = nullptr;
    engine::Image* _characterThumbnail = nullptr;
    std::string _atlas = ThumbnailAtlas;

private:
    void ShowOwnThumbnail();
};

// One band of the season rewards: its badge or range text and the icons of its reward cells, made on demand
// from the icon template and reused.
class SeasonRewardListItem : public ScrollItem {
public:
    SeasonRewardListItem() = default;
    SeasonRewardListItem(const SeasonRewardListItem& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<SeasonRewardListItem>& b);

    void Setup(const Qorvel::MultiPlayRewardSeason& rewardSeason, int index);
    const std::vector<ItemSlot*>& Icons() const { return _itemSlotList; }

    std::vector<engine::SceneObject*> _goTopRanking;
    engine::Text* _textNormalRanking = nullptr;
    engine::SceneObject* _goItemSlot = nullptr;
    engine::SceneObject* _goRewardPivot = nullptr;
    engine::SceneObject* _goCover = nullptr;

private:
    std::vector<ItemSlot*> _itemSlotList;
};

// The reward sheet inside the ranking popup.
class MultiModeRankingRewardPopup : public engine::Component, public engine::IHandlerTarget {
public:
    MultiModeRankingRewardPopup() = default;
    MultiModeRankingRewardPopup(const MultiModeRankingRewardPopup& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRankingRewardPopup>& b);
    engine::HandlerRegistry& Handlers() override { return _handlers; }

    // Shows the sheet with one row per row of the season reward table.
    void Setup();
    void OnFilled(int index, ScrollItem* item);
    // Hides the sheet.
    void Close();

    InfiniteScroll* infiniteScroll = nullptr;
    std::vector<Qorvel::MultiPlayRewardSeason> rewardList;

protected:
    void Awake() override;

private:
    engine::HandlerRegistry _handlers;
};

class MultiModeRankingPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Ranking_Popup"};

    MultiModeRankingPopup() = default;
    MultiModeRankingPopup(const MultiModeRankingPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRankingPopup>& b);

    // Keeps the top rankings, draws the own line, the list (or the no-ranking text) and hides the reward sheet.
    void SetUp(const Qorvel::LocalResponse::MultiplayRanking& ranking);
    // Draws line index: the player's own look when its nickname is the profile's; odd indexes highlighted.
    void OnFilled(int index, ScrollItem* item);
    void OnclickReward();
    void OnClickClose() { Close(); }

    Qorvel::LocalResponse::MultiplayRanking Ranking;
    InfiniteScroll* _infiniteScroll = nullptr;
    std::vector<Qorvel::RankingEntry> _TopRankings;
    MultiModeRankingPopupItem* _myRaking = nullptr;
    engine::Text* _text1RankName = nullptr;
    MultiModeRankingRewardPopup* _rewardPopup = nullptr;
    engine::SceneObject* _playerNull = nullptr;

protected:
    void Awake() override;
};

// Registers the ranking popup's parts and the season popups with the template readers (idempotent).
void RegisterMultiPopupViews();
