#pragma once
// The season ranking popup (view template "MultiMode_Ranking_Popup"). So far it keeps the ranking reply it was
// set up with; its list is drawn by a later change.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "net/messages/MultiplayerMessages.h"

class MultiModeRankingPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Ranking_Popup"};

    MultiModeRankingPopup() = default;
    MultiModeRankingPopup(const MultiModeRankingPopup& other) : UIBasePopup(other) {}

    void SetUp(const Qorvel::LocalResponse::MultiplayRanking& ranking);

    Qorvel::LocalResponse::MultiplayRanking Ranking;
};
