#pragma once
// The information popup of one equipment piece, gem or other item (template "Equipment_ItemDetails_Popup"), as
// far as the item icons and the run results need it: the shown target, its name and amount, the confirm button,
// and a close callback that runs whenever the popup goes away. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

enum class ItemInfoState {
    None = -1,
    Equipment = 0,
    Gem = 1,
    Etc = 2,
    Reinforce = 3,
    Transcendence = 4,
    GemMounting = 5,
    Socket = 6,
    Recycle = 7,
    End = 8
};

class ItemInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Equipment_ItemDetails_Popup"};

    ItemInfoPopup() = default;
    ItemInfoPopup(const ItemInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ItemInfoPopup>& b);

    // The piece or item shown; set before Setup.
    std::optional<Qorvel::UserEquipment> TargetEquipment;
    std::optional<Qorvel::UserItem> TargetItem;

    // Shows the panel of `state` (equipment, gem or other item) for the target, the confirm button when isClose,
    // and keeps closeCallback (an empty one replaces an earlier one) for when the popup goes away.
    void Setup(ItemInfoState state, bool isClose, std::function<void()> closeCallback);
    void OnClickClose() { Close(); }

    ItemInfoState State() const { return _itemInfoState; }

    std::vector<engine::SceneObject*> _infoObject; // equipment, gem, other item
    engine::Text* _name = nullptr;
    engine::Text* _detail = nullptr;
    engine::SceneObject* _confirm = nullptr;

protected:
    void Awake() override;
    // The close callback runs once per showing, however the popup went away.
    void OnPop() override;

private:
    ItemInfoState _itemInfoState = ItemInfoState::None;
    std::function<void()> _closeCallback;
};

// Pushes the item information on the popup stack (or on the overlay when onOverlay), reusing an open one, with
// the target and state set up; the callback runs when it closes. Null without a UI.
ItemInfoPopup* OpenItemInfoPopup(std::optional<Qorvel::UserEquipment> equipment, std::optional<Qorvel::UserItem> item,
                                 ItemInfoState state, bool onOverlay, std::function<void()> closeCallback);

// Registers "ItemInfoPopup" with the template readers (idempotent).
void RegisterItemInfoPopupView();
