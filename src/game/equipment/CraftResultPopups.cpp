/*
 * Plays the working sequence after a craft, shows what was made, and brings the crafting page up
 * to date when the result is dismissed. The working popup keeps the reply's data and hands it to
 * the result popup from its coroutine. The result popup takes the product from the recipe table
 * but the amount from the reply. Both ways of closing it go through RedrawPage, with _closing
 * letting just one of them act.
 */
#include "game/equipment/CraftResultPopups.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/equipment/CraftRoot.h"
#include "game/items/ItemSlot.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

// ---- working popup ------------------------------------------------------------------------------------------

void CraftResultWorkingPopup::DescribeBindings(engine::ViewBindings<CraftResultWorkingPopup>& b) {
    b.Bind(&CraftResultWorkingPopup::_animation, "");
}

void CraftResultWorkingPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _animation = map.Remap(_animation);
}

void CraftResultWorkingPopup::Setup(const Qorvel::UserCraft& userCraft,
                                    const std::vector<Qorvel::ItemForm>& rewardList) {
    // Copies are needed because the coroutine reads both after a wait, when the caller's objects
    // may be gone.
    _userCraft = userCraft;
    _rewardList = rewardList;
    // Stopping the routine of the same name first keeps a repeated Setup from running two
    // sequences and opening two results.
    StopRoutine("Animation");
    StartRoutine("Animation", Co_Animation());
}

engine::Routine CraftResultWorkingPopup::Co_Animation() {
    // The popup can be destroyed during a wait, so self is tested after each one before a member
    // is touched.
    engine::Ref<CraftResultWorkingPopup> self(this);
    // A missing clip ends the wait without calling back, so the sequence goes on after each wait either way.
    co_await util::WaitAnimation(_animation, InClip, [] {});
    if (!self.Get()) {
        co_return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        // If the result popup cannot be opened, the out clip and the close still follow, so this
        // popup does not stay up.
        if (CraftResultPopup* result = ui->PushOverlay<CraftResultPopup>()) {
            result->Setup(_userCraft, _rewardList);
        }
    }
    co_await util::WaitAnimation(_animation, OutClip, [] {});
    if (!self.Get()) {
        co_return;
    }
    Close();
}

// ---- result popup -------------------------------------------------------------------------------------------

void CraftResultPopup::DescribeBindings(engine::ViewBindings<CraftResultPopup>& b) {
    b.Bind(&CraftResultPopup::_itemSlot, "Frame/Item");
    b.Bind(&CraftResultPopup::_textCount, "Frame/Count");
    b.Bind(&CraftResultPopup::_textComplete, "Frame/Complete");
}

void CraftResultPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _itemSlot = map.Remap(_itemSlot);
    _textCount = map.Remap(_textCount);
    _textComplete = map.Remap(_textComplete);
}

void CraftResultPopup::Awake() {
    Handlers().Register("OnclickBack", this, &CraftResultPopup::OnclickBack);
}

void CraftResultPopup::Setup(const Qorvel::UserCraft& userCraft, const std::vector<Qorvel::ItemForm>& rewardList) {
    // Makes the buttons work again if the same popup is set up a second time.
    _closing = false;
    craftId = userCraft.CraftId;
    Qorvel::ItemForm product;
    const Qorvel::CraftItemData* recipe = craft::FindRecipe(craftId);
    // FirstReward fills product only when it returns true, so product is read below only under
    // hasProduct.
    const bool hasProduct = recipe && craft::FirstReward(*recipe, product);
    if (!hasProduct) {
        engine::Log::Error("제작 결과의 레시피 없음: " + craftId);
    }
    if (rewardList.size() > 1) {
        engine::Log::Error("아이템이 1개 이상 만들어짐");
    }
    if (rewardList.empty()) {
        engine::Log::Error("제작 결과의 보상 목록이 비어 있음: " + craftId);
    }
    if (_itemSlot) {
        if (hasProduct) {
            _itemSlot->SetItem(product, true);
        } else {
            _itemSlot->InitState();
        }
        // The slot's own count is hidden because _textCount shows the amount: a recipe giving 5
        // per craft, with 15 in the reply, reads "x 15".
        util::Show(_itemSlot->_count, false);
    }
    if (_textCount) {
        _textCount->SetText("x " + std::to_string(rewardList.empty() ? 0 : rewardList.front().itemValue));
    }
    if (_textComplete) {
        const std::string name =
            hasProduct
                ? StringHelper::GetItemName(static_cast<std::int32_t>(product.itemType), product.itemId).value_or("")
                : std::string();
        _textComplete->SetText(StringHelper::GetStringFormat("제작소_제작성공_제작아이템안내", name));
    }
}

namespace {

// The made recipe chosen again on the open page at count 1, and its recipe list refilled from the new inventory.
void RedrawPage(const std::string& craftId) {
    UIManager* ui = UIManager::Instance();
    CraftRoot* page = ui ? ui->Find<CraftRoot>() : nullptr;
    if (!page) {
        return;
    }
    // Must come before the list refill: it sets the page's count back to 1, and the recipe slots
    // test their materials against that count.
    page->InitCraftItem(craftId);
    if (page->_craftItemScroll) {
        page->_craftItemScroll->InitData(static_cast<int>(page->Recipes().size()));
    }
}

} // namespace

void CraftResultPopup::OnclickBack() {
    if (_closing) {
        return;
    }
    // Set before any work, so a second press or a back action after it does not redraw or close
    // again.
    _closing = true;
    RedrawPage(craftId);
    Close();
}

bool CraftResultPopup::OnPreBack() {
    if (_closing) {
        return false;
    }
    // The stack closes the popup after this; the page is redrawn as the close button would.
    _closing = true;
    RedrawPage(craftId);
    return true;
}
