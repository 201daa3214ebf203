#pragma once
// The workshop page (view template "Workshop_Root"). So far a lobby page (state WorkShop) that keeps what it was
// set up with; its tabs are drawn by a later change.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "state/records/UserEquipment.h"

#include <cstdint>

class WorkShopRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_Root"};
    enum class LeftTabState { Reinforce = 0 };

    WorkShopRoot() = default;
    WorkShopRoot(const WorkShopRoot& other) : UIBasePage(other) {}

    void Setup(const Qorvel::UserEquipment* equipment, LeftTabState tab);

    int SetupCount = 0;
    std::int64_t LastEquipmentSeq = -1;
    LeftTabState LastTab = LeftTabState::Reinforce;

    void OnTop() override;
};
