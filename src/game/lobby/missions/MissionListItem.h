#pragma once
// One row of the mission lists: a common mission with its text, progress, mission experience and the claim or
// move button its state asks for. A claim sends "mission/complete" behind the transparent input lock; on
// success the reply goes into the client state and the experience icon flies to the missions popup's bar when
// that popup is open. Main thread only.

#include "app/ScrollItem.h"
#include "data/rows/MissionData.h"
#include "state/records/UserMission.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
} // namespace engine

class MissionListItem : public ScrollItem {
public:
    MissionListItem() = default;
    MissionListItem(const MissionListItem&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<MissionListItem>& b);

    void Setup(const Qorvel::UserMission& mission, std::function<void()> onClick);
    void OnClickComplete();
    void OnClickMove();

    engine::Text* _desc = nullptr;
    engine::Text* _expValue = nullptr;
    engine::Slider* _slider = nullptr;
    engine::Button* _receiveBtn = nullptr;
    engine::Button* _moveBtn = nullptr;
    engine::Text* _progress = nullptr;
    engine::SceneObject* _gray = nullptr;
    engine::RectTransform* _iconTransform = nullptr;
    engine::Image* _icon = nullptr;
    // The row this item shows; none when the mission's row is in neither table.
    std::optional<Qorvel::MissionData> _missionTableData;
    std::function<void()> _onClick;

protected:
    void Awake() override;

private:
    void SetReceiveEnabled(bool enabled);
};
