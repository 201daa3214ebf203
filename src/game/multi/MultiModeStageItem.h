#pragma once
// A stage node of a race map, as far as the read-only chapter overview uses it: the stage's icon and number, its
// cleared and current look, and the object racers' faces are placed under (firstFloor). Main thread only.

#include "app/ScrollItem.h"
#include "state/records/ChapterInfo.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
} // namespace engine

class MultiModeStageItem : public ScrollItem {
public:
    static constexpr std::string_view StageIconAtlas = "Assets/Bundles/Atlas/StageIcon.spriteatlas";

    MultiModeStageItem() = default;
    MultiModeStageItem(const MultiModeStageItem& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeStageItem>& b);
    static void Register();

    // Draws the stage; viewOnly: no button acts (the overview). The racer lists are the nicknames of the players
    // who retired on or are playing this stage.
    void Setup(const Qorvel::UserStage& stage, bool isClear, int currentStage, const std::vector<std::string>& retired,
               const std::vector<std::string>& playing, bool viewOnly, bool isClearState);
    // Plays the state of the node's look.
    void PlayAni();

    const std::string& State() const { return _state; }
    bool IsClear() const { return _isClear; }
    bool IsCurrent() const { return _isCurrent; }

    Qorvel::UserStage stage;
    engine::SceneObject* firstFloor = nullptr;
    engine::Image* _stageImage = nullptr;
    engine::Text* _stageText = nullptr;
    engine::Animator* _animator = nullptr;

private:
    bool _isClear = false;
    bool _isCurrent = false;
    bool _viewOnly = false;
    std::string _state;
};
