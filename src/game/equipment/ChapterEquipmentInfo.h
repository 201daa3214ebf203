#pragma once
// The compact detail panel of a loadout piece in the loadout popup: icon (taps locked), kind, name, grade, the
// recommended level with the kept-stat alert below it, description, main stat, the equipment card and the gem
// sockets with their bubbles. Holds a copy of the piece. Main thread only.

#include "app/UIViewController.h"
#include "state/records/UserEquipment.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterStat;
} // namespace Qorvel

class GemSlot;
class ItemSlot;
class SkillCardInfo;

class ChapterEquipmentInfo : public UIViewController {
public:
    ChapterEquipmentInfo() = default;
    ChapterEquipmentInfo(const ChapterEquipmentInfo& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<ChapterEquipmentInfo>& b);

    // Draws the piece; a piece without its kind row is logged and leaves the panel as it was.
    void Setup(const Qorvel::UserEquipment& equipment);
    // Toggles the bubble of socket gemIndex: only one shows, with the gem's name and its ability now.
    void OnClickGem(int gemIndex);

    const std::optional<Qorvel::UserEquipment>& Equipment() const { return _equipment; }

    ItemSlot* _itemSlot = nullptr;
    engine::Text* _name = nullptr;
    engine::Image* _typeImg = nullptr;
    engine::Text* _desc = nullptr;
    Qorvel::CharacterStat* _defaultStat = nullptr;
    engine::Text* _recommendLv = nullptr;
    engine::SceneObject* _limitAlertPopup = nullptr;
    engine::Text* _limitAlertPercent = nullptr;
    SkillCardInfo* _equipmentCard = nullptr;
    std::vector<GemSlot*> _gemSlots;
    std::vector<engine::SceneObject*> _gemDescViews;
    engine::SceneObject* _gemActive = nullptr;
    engine::SceneObject* _gemEmpty = nullptr;
    std::vector<engine::Text*> _gemName;
    std::vector<engine::Text*> _gemDesc;
    engine::Text* _equipmentGrade = nullptr;

protected:
    void Awake() override;

private:
    void DrawCard(const Qorvel::EquipmentData& row);
    void DrawSockets(const Qorvel::UserEquipment& equipment);

    std::optional<Qorvel::UserEquipment> _equipment;
};
