#pragma once
// The rows of the workshop's gem tab: one socket of the chosen piece (GemMountingSlot, template
// "Workshop_GemMounting_Slot") and one owned gem (GemDetailSlot, "Workshop_GemDetail_Slot"), plus the socket strip
// of one piece (EquipmentGemCheck, "Equipment_GemCheck"). The ability line of both rows is the option's
// DescString + "_Basic" filled with the raw Target text and DefaultValue. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <cstdint>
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

class WorkShopGemMounting;
class WorkShopRoot;

// The ability line of a gem row (raw Target); empty without a gem or option row.
std::string GemAbilityLine(std::string_view gemId);

class GemMountingSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_GemMounting_Slot"};

    GemMountingSlot() = default;
    GemMountingSlot(const GemMountingSlot&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<GemMountingSlot>& b);

    // A mounted gem (icon, name, ability, select mark, tap callback, its Seq) or, without one, the empty look
    // with no gem id and no tap.
    void Setup(const std::optional<Qorvel::UserItem>& gem, const std::string& equipmentAtlas,
               WorkShopGemMounting* parent, bool isSelect, std::function<void(std::int64_t)> action);
    // The row's button: the callback with _gemSepId.
    void OnClickSlot();

    engine::SceneObject* _on = nullptr;
    engine::SceneObject* _off = nullptr;
    engine::Image* _icon = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _desc = nullptr;
    engine::SceneObject* _select = nullptr;
    engine::Animation* _ani = nullptr;
    std::function<void(std::int64_t)> _cbItemClick;
    WorkShopGemMounting* _parent = nullptr;
    std::int64_t _gemSepId = 0;

protected:
    void Awake() override;
};

class GemDetailSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_GemDetail_Slot"};

    GemDetailSlot() = default;
    GemDetailSlot(const GemDetailSlot&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<GemDetailSlot>& b);

    // One owned gem: icon, title, ability line, no amount.
    void Setup(const Qorvel::UserItem& item, const std::string& equipmentAtlas, WorkShopGemMounting* parent,
               bool isSelect, std::function<void(const Qorvel::UserItem&)> action);
    void OnClickItem();

    engine::Image* _icon = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _ability = nullptr;
    engine::Text* _count = nullptr;
    engine::SceneObject* _select = nullptr;
    std::function<void(const Qorvel::UserItem&)> _cbItemClick;
    WorkShopGemMounting* _parent = nullptr;
    std::optional<Qorvel::UserItem> _gem;

protected:
    void Awake() override;
};

// The socket strip of one piece: a socket object per opened socket, the gem image of each mounted gem (grey when
// spent). Images of sockets without a collected gem keep their state.
class EquipmentGemCheck : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Equipment_GemCheck"};

    EquipmentGemCheck() = default;
    EquipmentGemCheck(const EquipmentGemCheck& other) : UIViewController(other), _atlas(other._atlas) {}
    static void DescribeBindings(engine::ViewBindings<EquipmentGemCheck>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIViewController::ReadViewFields(view, fields);
        fields.Read("atlas", view._atlas);
    }

    void Setup(const std::optional<Qorvel::UserEquipment>& equip);

    std::string _atlas;
    std::vector<engine::SceneObject*> _slots;
    std::vector<engine::Image*> _imgs;
};

// A gem description block; nothing refers to it.
struct GemDescription {
    engine::Text* _desc = nullptr;
    engine::SceneObject* _empty = nullptr;
    engine::Text* _emptyText = nullptr;
};

// Registers the three views with the template readers (idempotent).
void RegisterGemRowViews();
