#pragma once
// The workshop's socket tab: the target and its three socket places, up to 10 material pieces of its grade, the
// chance for that many (none shown, and "데이터 없음: " logged, for a grade without chance settings), and the
// attempt button. The reply, taken by the request's promise, shows the working and result popups. Main thread only.

#include "app/UIViewController.h"
#include "data/ItemForm.h"
#include "net/messages/EquipmentMessages.h"
#include "state/records/UserEquipment.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class ButtonController;
class GemSlot;
class ItemSlot;
class WorkShopRoot;

class WorkshopSocketIncrease : public UIViewController {
public:
    enum class SocketProcessMode { UnSelectEquipment = 0, UnSelectMaterials = 1, AllSelect = 2 };

    WorkshopSocketIncrease() = default;
    WorkshopSocketIncrease(const WorkshopSocketIncrease& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkshopSocketIncrease>& b);

    // Redraws from the page's target and materials.
    void Setup(WorkShopRoot& root);
    void SetContent();
    void SetMode();
    // The three socket places of `equip`: unopened ones show nothing, free ones the empty look, others the gem.
    void ActiveGemSlots(const Qorvel::UserEquipment& equip);

    void OnClickIncreaseSocketOnBtn();
    void OnClickIncreaseSocketOffBtn();
    // The request: every material's gem stacks first, then the material pieces.
    void SendProtocol();
    static Qorvel::EquipmentSocketIncrease BuildBody(const WorkShopRoot& root);
    // The reply: on Success the working popup, with success = the target's sockets rose.
    static void OnReply(Qorvel::LocalResponse::EquipmentSocketIncrease reply);

    ItemSlot* _slot = nullptr;
    std::vector<ItemSlot*> _materialEquipments;
    WorkShopRoot* _parent = nullptr;
    std::vector<GemSlot*> _gemSlots;
    engine::SceneObject* _plzSelect = nullptr;
    engine::SceneObject* _equipmentSocketInfo = nullptr;
    engine::SceneObject* _materials = nullptr;
    engine::SceneObject* _percentObj = nullptr;
    engine::Text* _percent = nullptr;
    engine::Text* _name = nullptr;
    ButtonController* _currencyBtn = nullptr;
    SocketProcessMode _mode = SocketProcessMode::UnSelectEquipment;
    Qorvel::ItemForm _upgradeCurrencyData;
    std::vector<int> _percentSettingData;
    std::vector<engine::SceneObject*> _slotStrokeOn;

private:
    bool CanAdd() const;
};
