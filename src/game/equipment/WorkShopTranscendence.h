#pragma once
// The workshop's transcend tab: the target, the target one step higher, the one material (or the target's picture
// while none is chosen), the chance, the step's stat bonus and card mark, and the step's cost on the transcend
// button. The reply handler shows the working and result popups, which redraw this tab. Main thread only.

#include "app/UIViewController.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine

class ButtonController;
class ItemSlot;
class WorkShopRoot;

class WorkShopTranscendence : public UIViewController {
public:
    WorkShopTranscendence() = default;
    WorkShopTranscendence(const WorkShopTranscendence& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkShopTranscendence>& b);

    // The empty look: the three views empty, the button inactive and hidden, no chance, no remove buttons.
    void InitUI();
    // Redraws from the page's target and material (the page is the nearest WorkShopRoot above this view).
    void Setup();

    // Drop the target (and the material), or only the material.
    void OnClickRemoveMainEquipment();
    void OnClickRemoveMaterialEquipment();
    // With a target, its one material and the step affordable: the price box, whose OK checks again and sends.
    void OnClickTranscendence();
    // The toast "토스트_초월재료부족".
    void OnClickNotEnough();

    WorkShopRoot* _parent = nullptr;
    ItemSlot* _beforeEquipment = nullptr;
    ItemSlot* _afterEquipment = nullptr;
    ItemSlot* _materialEquipment = nullptr;
    engine::SceneObject* _selection = nullptr;
    engine::Button* _removeBefore = nullptr;
    engine::Button* _removeMaterial = nullptr;
    engine::Text* _equipmentName = nullptr;
    engine::Text* _changeStat = nullptr;
    engine::SceneObject* _changeCard = nullptr;
    engine::SceneObject* _percentObj = nullptr;
    engine::Text* _percent = nullptr;
    std::vector<engine::SceneObject*> _empty;
    engine::SceneObject* _beforeBtn = nullptr;
    ButtonController* _btn = nullptr;
    engine::SceneObject* _activeArrow = nullptr;
    engine::SceneObject* _inactiveArrow = nullptr;

protected:
    void Awake() override;

private:
    WorkShopRoot* Page();
};
