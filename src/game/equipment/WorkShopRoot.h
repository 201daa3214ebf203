#pragma once
// The workshop page (view template "Workshop_Root"). So far a lobby page (state WorkShop); its tabs are drawn by a
// later change, which reads Setup's arguments.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

namespace Qorvel {
struct UserEquipment;
} // namespace Qorvel

class WorkShopRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_Root"};
    enum class LeftTabState { Reinforce = 0 };

    WorkShopRoot() = default;
    WorkShopRoot(const WorkShopRoot& other) : UIBasePage(other) {}

    // Draws nothing yet.
    void Setup(const Qorvel::UserEquipment* equipment, LeftTabState tab);

    void OnTop() override;
};
