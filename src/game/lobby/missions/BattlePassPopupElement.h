#pragma once
// One level of the battle pass list: its free and paid rewards (claimable, claimed, locked or not reached),
// its progress segment and skip button; the clear row shows the premium clear reward and the repeat row the
// reward that can be claimed again. Its claims and the skip go to the server, whose reply handlers draw the
// popup again. Main thread only.

#include "app/ScrollItem.h"
#include "data/ItemForm.h"
#include "data/rows/BattlePassData.h"

#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Material.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace Qorvel {
struct UserItem;
}

class ItemSlot;

// The kind of a level row.
enum class BattlePassRewardType { Normal = 0, Clear = 1, Repeat = 2 };

class BattlePassPopupElement : public ScrollItem {
public:
    BattlePassPopupElement() = default;
    BattlePassPopupElement(const BattlePassPopupElement&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<BattlePassPopupElement>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("_grayMaterial", view._grayMaterial);
    }

    void Setup(const Qorvel::BattlePassRewardData& row, BattlePassRewardType rewardType);
    void OnClickReward_Free(int index);
    void OnClickReward_Free(const Qorvel::UserItem& item);
    void OnClickReward_Paid(int index);
    void OnClickReward_Paid(const Qorvel::UserItem& item);
    void OnClickLockInfo();
    void OnClickSkip();

    std::vector<ItemSlot*> _ItemSlot;
    std::vector<engine::Image*> _imageBox;
    std::vector<engine::SceneObject*> _goCover;
    std::vector<engine::Text*> _textItemCount;
    engine::SceneObject* _goLockButton = nullptr;
    engine::Image* _imageStep = nullptr;
    engine::SceneObject* _goLockInfo = nullptr;
    engine::SceneObject* _goLockInfoBG = nullptr;
    engine::Text* _textLevel = nullptr;
    engine::SceneObject* _goSkipButton = nullptr;
    engine::Text* _textSkipPrice = nullptr;
    engine::Slider* _sliderFirst = nullptr;
    engine::Slider* _slider = nullptr;
    engine::SceneObject* _goClearReward = nullptr;
    ItemSlot* _itemSlotClear = nullptr;
    engine::Text* _textItemNameClear = nullptr;
    engine::Text* _textItemCountClear = nullptr;
    engine::Image* _goClearBox = nullptr;
    engine::Text* _textClearNum = nullptr;
    engine::Button* _buttonClear = nullptr;
    engine::SceneObject* _goClearLockButton = nullptr;
    engine::SceneObject* _goRepeatReward = nullptr;
    ItemSlot* _itemSlotRepeat = nullptr;
    engine::Text* _textItemNameRepeat = nullptr;
    engine::Text* _textItemCountRepeat = nullptr;
    engine::Button* _buttonRepeat = nullptr;
    engine::SceneObject* _goRepeatIcon = nullptr;
    engine::SceneObject* _goInfo = nullptr;
    engine::Text* _textInfo = nullptr;
    std::optional<Qorvel::BattlePassRewardData> _battlePassRewardData;
    BattlePassRewardType _rewardType = BattlePassRewardType::Normal;
    engine::MaterialPtr _grayMaterial;

protected:
    void Awake() override;

private:
    void SetupNormal(const Qorvel::BattlePassRewardData& row);
    void SetupClear(const Qorvel::BattlePassRewardData& row);
    void SetupRepeat(const Qorvel::BattlePassRewardData& row);
    void SetGray(engine::Image* image, bool gray) const;
    // Draws a claimable icon with the click form that fits its reward.
    void DrawClaimable(ItemSlot* slot, const Qorvel::ItemForm& stack, bool paid);
    // Draws a reward with no click of its own: a recycled icon must not keep a claim.
    static void DrawPlain(ItemSlot* slot, const Qorvel::ItemForm& stack);
    void ClaimFree();
    void ClaimPaid();
    void OnClickClear();
    void OnClickRepeat();

    bool _clearClaimable = false;
};
