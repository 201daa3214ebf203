#pragma once
// One snack slot of the run's top bar (a pooled object of the group "Hud_Battle_InstanceBuff_Item"): the icon
// with its remaining uses, the grade frame, a tooltip in one of two placements with the name label and the
// keyword rows, and the entrance, alert and exit animations. Main thread only.

#include "data/rows/BuffData.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Material.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
} // namespace engine

class InstanceBuffNameController;

enum class InstanceBuffAnimationKind { HudIn = 0, HudOut = 1, Alert = 2 };

class InstanceBuffItem_Hud : public engine::Component, public engine::IHandlerTarget {
public:
    static constexpr const char* PoolGroup = "Hud_Battle_InstanceBuff_Item";
    static constexpr const char* FallbackIcon = "Intention_Buff_A-0001";
    // Container widths per slot: a slot past width / TooltipSlotWidth opens its tooltip in placement 1.
    static constexpr int TooltipSlotWidth = 120;

    InstanceBuffItem_Hud() = default;
    InstanceBuffItem_Hud(const InstanceBuffItem_Hud&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    engine::HandlerRegistry& Handlers() override { return _handlers; }

    // Shows the owned snack at position index of the bar; the entrance plays unless the snack counts down and
    // the slot already showed a snack.
    void Setup(const Qorvel::UserInstanceBuffInfo& userInstanceBuff, std::function<void(int)> cbClick, int index);
    // The keyword rows of the chosen placement, from the row's Symbol.
    void SetSymbol();
    // isOn: toggles the tooltip of the chosen placement with the close area; otherwise hides them.
    void SetToolTip(bool isOn);
    bool ToolTipShown() const;
    // Tells the callback the snack's index.
    void OnClickItem();
    // Plays the clips of kind to their end; nothing while the slot's animation is already playing.
    engine::Routine PlayAnimation(InstanceBuffAnimationKind kind);
    void PlayAlertAnimation();
    // The exit: the grid layout off, the slot moved under a temporary parent at the centre pivot, the clip
    // "InstanceBuffItem_Hud_remove"; then, whatever the clip did, the slot leaves parentList and goes back to
    // its pool, the temporary parent goes, the layout is on again and cbRemove runs.
    engine::Routine RemoveEffect(std::vector<engine::Ref<engine::SceneObject>>& parentList,
                                 engine::SceneObject* goCenterPivot, engine::Component* gridLayOut,
                                 std::function<void()> cbRemove);

    const std::optional<Qorvel::UserInstanceBuffInfo>& UserInstanceBuff() const { return _UserInstanceBuff; }
    int SelectIndex() const { return _selectIndex; }

    std::string spriteAtlas;
    std::function<void(int)> _cbClick;
    std::vector<engine::SceneObject*> _goToolTip;
    engine::Image* _image = nullptr;
    engine::Animation* _animation = nullptr;
    engine::Text* _TurnCountText_Out = nullptr;
    std::vector<engine::Text*> _TurnCountText;
    std::vector<engine::Text*> _DescText;
    std::vector<InstanceBuffNameController*> _nameController;
    engine::SceneObject* _goClose = nullptr;
    std::vector<engine::SceneObject*> _goSymbolObj;
    std::vector<engine::SceneObject*> _goSymbol;
    engine::SceneObject* _effCardDisappearance = nullptr;
    engine::SceneObject* _seasonBuff = nullptr;
    engine::MaterialPtr _grayScale = std::make_shared<engine::Material>("GrayScale", true);
    std::vector<engine::SceneObject*> _rateObj;

protected:
    void Awake() override;

private:
    bool HasIcon(const std::string& name) const;

    std::optional<Qorvel::UserInstanceBuffInfo> _UserInstanceBuff;
    Qorvel::InstanceBuffData _row;
    int _selectIndex = 0;
    engine::HandlerRegistry _handlers;
};

// Registers the template readers of the snack views (InstanceBuffItem_Hud, InstanceBuffNameController,
// ItemCardBuffInfo, InstanceBuffToolTip) and the two effect popups. Idempotent.
void RegisterInstanceBuffViews();
