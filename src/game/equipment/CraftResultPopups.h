#pragma once
// The two steps after a craft, both on the overlay stack: the working animation, which refuses the back action
// (template "exitOnBack" false) and opens the result popup between its in and out clips, then the result popup,
// whose close (button or back) chooses the made recipe again on the crafting page and redraws its list.
// Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "state/records/UserCraft.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Text;
} // namespace engine

class ItemSlot;

class CraftResultWorkingPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Craft_Result_Working_Popup"};
    static constexpr const char* InClip = "Craft_Result_Working_Popup_in";
    static constexpr const char* OutClip = "Craft_Result_Working_Popup_out";

    CraftResultWorkingPopup() = default;
    CraftResultWorkingPopup(const CraftResultWorkingPopup& other) : UIBasePopup(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CraftResultWorkingPopup>& b);

    // Keeps both and plays the sequence anew.
    void Setup(const Qorvel::UserCraft& userCraft, const std::vector<Qorvel::ItemForm>& rewardList);
    // The in clip to its end (a missing clip ends the wait at once), the result popup, the out clip, the close.
    engine::Routine Co_Animation();

    engine::Animation* _animation = nullptr;

private:
    Qorvel::UserCraft _userCraft;
    std::vector<Qorvel::ItemForm> _rewardList;
};

class CraftResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Craft_Result_Popup"};

    CraftResultPopup() = default;
    CraftResultPopup(const CraftResultPopup& other) : UIBasePopup(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CraftResultPopup>& b);

    // The recipe's product with "x <made amount>" and the success line. An unknown recipe or an empty list is
    // logged and drawn as an empty icon with "x 0"; more than one made stack is logged and the first shown.
    void Setup(const Qorvel::UserCraft& userCraft, const std::vector<Qorvel::ItemForm>& rewardList);
    // The made recipe chosen again at count 1 on the open crafting page, its recipe list refilled; then closes.
    void OnclickBack();
    // The back action closes the popup the way its button does.
    bool OnPreBack() override;

    const std::string& CraftId() const { return craftId; }

    ItemSlot* _itemSlot = nullptr;
    engine::Text* _textCount = nullptr;
    engine::Text* _textComplete = nullptr;
    std::string craftId;

protected:
    void Awake() override;

private:
    bool _closing = false;
};
