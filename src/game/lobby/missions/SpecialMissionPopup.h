#pragma once
// The spot-mission popup (template "EventPopup_SpecialMission_Popup"): the spot category's milestones and
// common missions in one list, in the state order, without a level filter. A claim from one of its rows draws
// it again. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/UserMission.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class SceneObject;
}

class InfiniteScroll;
class ScrollItem;

class SpecialMissionPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"EventPopup_SpecialMission_Popup"};

    SpecialMissionPopup() = default;
    SpecialMissionPopup(const SpecialMissionPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SpecialMissionPopup>& b);

    void Setup();
    static bool CompareMission(Qorvel::MissionStateType x, Qorvel::MissionStateType y);

    InfiniteScroll* _scroll = nullptr;
    engine::SceneObject* _goEmpty = nullptr;
    std::vector<Qorvel::UserMission> _specialMission;

protected:
    void Awake() override;

private:
    void OnFilled(int index, ScrollItem* item);
};
