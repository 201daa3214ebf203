/*
 * Drives one pooled snack slot on the battle bar, from being filled with a snack to leaving the
 * bar. Setup resolves the snack's table row, keeps a copy in _row and picks one of two tooltip
 * variants in _selectIndex; SetSymbol and the tooltip methods work from that state, so Setup has
 * to run first. Taps are passed to the callback given to Setup, and whoever owns the slots answers
 * through SetToolTip. RemoveEffect is the way out: it plays the exit clip, takes the slot off the
 * caller's list and hands it back to the pool.
 */
#include "game/cards/InstanceBuffItem_Hud.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/InstanceBuffViews.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace {

const engine::Logger SnackLog{"cards"};

// Bounds-checked access that gives null instead of reading past the end, since the lists come from
// the view template and may be shorter than the code expects. With two entries, index 1 gives the
// second, while 2 and -1 give null.
template <class T> T* At(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

} // namespace

// After a clone the copied pointers still name the source's nodes, so each one is mapped to its
// counterpart in the copy. A new node or component pointer in this class needs a line here too, or
// clones would drive the source's view.
void InstanceBuffItem_Hud::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    _image = map.Remap(_image);
    _animation = map.Remap(_animation);
    _TurnCountText_Out = map.Remap(_TurnCountText_Out);
    _goClose = map.Remap(_goClose);
    _effCardDisappearance = map.Remap(_effCardDisappearance);
    _seasonBuff = map.Remap(_seasonBuff);
    for (auto* list : {&_goToolTip, &_goSymbolObj, &_goSymbol, &_rateObj}) {
        for (engine::SceneObject*& node : *list) {
            node = map.Remap(node);
        }
    }
    for (auto* list : {&_TurnCountText, &_DescText}) {
        for (engine::Text*& text : *list) {
            text = map.Remap(text);
        }
    }
    for (InstanceBuffNameController*& name : _nameController) {
        name = map.Remap(name);
    }
}

void InstanceBuffItem_Hud::Awake() {
    _handlers.Register("OnClickItem", this, &InstanceBuffItem_Hud::OnClickItem);
}

// False also when there is no asset catalog or the atlas does not load, so Setup then uses the
// fallback icon.
bool InstanceBuffItem_Hud::HasIcon(const std::string& name) const {
    if (spriteAtlas.empty() || name.empty()) {
        return false;
    }
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    const auto atlas = catalog ? catalog->LoadBuiltIn<engine::SpriteAtlas>(spriteAtlas) : nullptr;
    return atlas && atlas->Find(name) != nullptr;
}

// May run again on a slot that already shows a snack, so it resets what an earlier snack left
// behind (frames, tooltip, colours, material) before showing the new one.
void InstanceBuffItem_Hud::Setup(const Qorvel::UserInstanceBuffInfo& userInstanceBuff,
                                 std::function<void(int)> cbClick, int index) {
    for (engine::SceneObject* frame : _rateObj) {
        util::Show(frame, false);
    }
    // Has to be read before the assignment below, after which the optional is always filled.
    const bool hadSnack = _UserInstanceBuff.has_value();
    _UserInstanceBuff = userInstanceBuff;

    int width = 0;
    if (engine::SceneObject* parent = Owner()->Parent()) {
        if (auto* rect = parent->GetComponent<engine::RectTransform>()) {
            width = static_cast<int>(rect->GetRect().width);
        }
    }
    // Picks the tooltip variant by the slot's position: 1 once the index exceeds the parent's
    // width divided by the slot width, else 0. If that quotient is 5, index 5 still takes variant
    // 0 and index 6 takes variant 1. Without a parent rect the width stays 0, so index 0 takes
    // variant 0 and each later index takes 1.
    _selectIndex = width / TooltipSlotWidth < index ? 1 : 0;

    util::Show(_goClose, false);
    util::Show(At(_goSymbolObj, _selectIndex), false);
    util::Show(_effCardDisappearance, false);
    _cbClick = std::move(cbClick);

    const auto* table = Table::Get<TableInstanceBuff>();
    const Qorvel::InstanceBuffData* row =
        table && userInstanceBuff.InstanceBuffId ? table->GetInstanceBuff(*userInstanceBuff.InstanceBuffId) : nullptr;
    if (!row) {
        SnackLog.Warning("InstanceBuff row missing : " + userInstanceBuff.InstanceBuffId.value_or(""));
    }
    // A copy, so the slot does not depend on the table's storage later. A missing row becomes a
    // default one, and the rest of Setup runs on it without null checks.
    _row = row ? *row : Qorvel::InstanceBuffData{};
    // The entry clip is left out only when the row has a reset type and the slot already held a
    // snack. A first fill plays it, and so does a refill whose reset type is None.
    const bool playIn = !(_row.Reset != Qorvel::IBResetType::None && hadSnack);

    if (_image) {
        _image->SetSprite(spriteAtlas, HasIcon(_row.Resources) ? _row.Resources : FallbackIcon);
        _image->SetColor(engine::Color::White());
    }
    if (_TurnCountText_Out) {
        _TurnCountText_Out->SetColor(engine::Color::White());
    }

    const std::string desc = StringHelper::GetInstanceBuffDesc(_row);
    // Both variants are filled and hidden, whichever one _selectIndex points to.
    for (int i = 0; i < 2; ++i) {
        util::Show(At(_goToolTip, i), false);
        if (InstanceBuffNameController* name = At(_nameController, i)) {
            name->SetUp(_row);
        }
        util::SetText(At(_DescText, i), desc);
        if (engine::Text* turns = At(_TurnCountText, i)) {
            turns->Owner()->SetActive(false);
        }
    }

    // A negative count means the snack has no turn limit. With 3 the outer counter is visible and
    // reads "3"; with -1 its object is switched off; with 0 it stays visible and the icon is
    // greyed further down.
    const int remain = userInstanceBuff.RemainTurnCount;
    const std::string line = remain < 0 ? std::string("영구지속") : "남은 횟수 : " + std::to_string(remain);
    for (engine::Text* turns : _TurnCountText) {
        util::SetText(turns, line);
    }
    if (_TurnCountText_Out) {
        _TurnCountText_Out->Owner()->SetActive(remain >= 0);
        _TurnCountText_Out->SetText(remain < 0 ? std::string("∞") : std::to_string(remain));
    }

    const bool season = _row.BuffType == Qorvel::BuffType::SeasonBuff;
    util::Show(_seasonBuff, season);
    if (playIn && Owner()->ActiveInHierarchy()) {
        StartRoutine(PlayAnimation(InstanceBuffAnimationKind::HudIn));
    }
    SetSymbol();
    if (_image) {
        // Null takes the grey material off again when a used-up slot is refilled with a snack that
        // still has turns.
        _image->SetMaterial(remain == 0 ? _grayScale : nullptr);
    }
    // A seasonal snack takes frame 4 whatever its grade; others use the grade as the index. All
    // frames were hidden at the top, so at most one is on.
    util::Show(At(_rateObj, season ? 4 : _row.Grade), true);
}

// Rebuilds the symbol rows of the chosen variant from _row, so both _row and _selectIndex must be
// set before the call.
void InstanceBuffItem_Hud::SetSymbol() {
    if (engine::SceneObject* parent = At(_goSymbol, _selectIndex)) {
        // The children are gathered first because releasing a row can change the child list that
        // the index loop walks.
        std::vector<engine::Ref<engine::SceneObject>> rows;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            rows.emplace_back(parent->Child(i));
        }
        for (const engine::Ref<engine::SceneObject>& row : rows) {
            row->SetActive(true);
            GlobalPoolManager::Get()->Release(row);
        }
    }
    if (_row.Symbol.empty()) {
        for (engine::SceneObject* panel : _goSymbolObj) {
            util::Show(panel, false);
        }
        return;
    }
    for (const std::string& key : SplitSymbolKeys(_row.Symbol)) {
        AcquireSymbolRow(At(_goSymbol, _selectIndex), key);
    }
}

// Reads the tooltip's own active flag, so it can be true while a parent is hidden.
bool InstanceBuffItem_Hud::ToolTipShown() const {
    const engine::SceneObject* tip = At(_goToolTip, _selectIndex);
    return tip && tip->ActiveSelf();
}

// True is a toggle, not a plain "show": on an open tooltip it closes it. Callers that need the
// tooltip closed whatever its state must pass false, which also hides the symbol panel.
void InstanceBuffItem_Hud::SetToolTip(bool isOn) {
    engine::SceneObject* tip = At(_goToolTip, _selectIndex);
    if (isOn) {
        const bool shown = ToolTipShown();
        util::Show(tip, !shown);
        util::Show(_goClose, !shown);
        if (!shown) {
            util::Show(At(_goSymbolObj, _selectIndex), true);
        }
        return;
    }
    util::Show(tip, false);
    util::Show(_goClose, false);
    util::Show(At(_goSymbolObj, _selectIndex), false);
}

void InstanceBuffItem_Hud::OnClickItem() {
    if (_UserInstanceBuff && _cbClick) {
        // Reports the index stored in the snack's data, not the position index passed to Setup.
        _cbClick(_UserInstanceBuff->index);
    }
}

// A request made while a clip is running is dropped, not queued. Alert plays its two clips one
// after the other, so it ends only after the second.
engine::Routine InstanceBuffItem_Hud::PlayAnimation(InstanceBuffAnimationKind kind) {
    if (!_animation || _animation->IsPlaying()) {
        co_return;
    }
    switch (kind) {
    case InstanceBuffAnimationKind::HudIn:
        co_await util::WaitAnimation(_animation, "InstanceBuffItem_Hud_in", {});
        break;
    case InstanceBuffAnimationKind::HudOut:
        co_await util::WaitAnimation(_animation, "InstanceBuffItem_Hud_out", {});
        break;
    case InstanceBuffAnimationKind::Alert:
        co_await util::WaitAnimation(_animation, "InstanceBuffItem_Hud_action_in", {});
        co_await util::WaitAnimation(_animation, "InstanceBuffItem_Hud_action_out", {});
        break;
    }
}

// Starts its clip at once, without the check for a running clip that PlayAnimation makes and
// without waiting for the end.
void InstanceBuffItem_Hud::PlayAlertAnimation() {
    if (_animation) {
        _animation->Play("EquipmentListItem_alert");
    }
}

// Runs over several frames and holds parentList by reference, so that list must outlive the
// routine. An inactive slot skips the animation and goes straight to the clean-up.
engine::Routine InstanceBuffItem_Hud::RemoveEffect(std::vector<engine::Ref<engine::SceneObject>>& parentList,
                                                   engine::SceneObject* goCenterPivot, engine::Component* gridLayOut,
                                                   std::function<void()> cbRemove) {
    // The raw pointers are wrapped before the first wait, because these objects may be destroyed
    // while the routine is suspended; each is tested again before use.
    engine::Ref<engine::SceneObject> self(Owner());
    engine::Ref<engine::Component> grid(gridLayOut);
    engine::Ref<engine::SceneObject> holder;
    if (self->ActiveInHierarchy()) {
        if (grid) {
            // Stays off while the slot is moved out and its clip plays, and is switched on again
            // at the end.
            grid->SetEnabled(false);
        }
        holder = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("RemoveEffect", goCenterPivot));
        holder->AddComponent<engine::RectTransform>();
        self->SetParent(holder.Get());
        co_await engine::EndOfFrame();
        // A missing clip or a slot that went away still ends the exit below.
        if (self && _animation && _animation->GetClip("InstanceBuffItem_Hud_remove")) {
            co_await util::WaitAnimation(_animation, "InstanceBuffItem_Hud_remove", {});
        }
    }
    // From here on only locals and parameters are used, no members, as the slot may be gone by
    // now.
    std::erase_if(parentList, [&](const engine::Ref<engine::SceneObject>& slot) { return slot.Get() == self.Get(); });
    if (self) {
        // Must come before the holder is destroyed: the slot was made its child, and destroying a
        // parent takes its children along.
        GlobalPoolManager::Get()->Release(self);
    }
    if (holder) {
        engine::Object::Destroy(holder.Get());
    }
    if (grid) {
        grid->SetEnabled(true);
    }
    if (cbRemove) {
        // Runs last, on every path that reaches the end, so the callback already finds the slot
        // off the list.
        cbRemove();
    }
}

// Ties the template's field names to members. The quoted names have to match the view templates,
// so renaming one means changing both sides.
void RegisterInstanceBuffViews() {
    using engine::ComponentFields;
    using engine::ComponentReaders;
    ComponentReaders::Register<InstanceBuffNameController>(
        "InstanceBuffNameController", [](InstanceBuffNameController&, ComponentFields<InstanceBuffNameController>& f) {
            f.Reference("nameText", &InstanceBuffNameController::_nameText);
            f.Reference("star1", &InstanceBuffNameController::_goStar1);
            f.Reference("star2", &InstanceBuffNameController::_goStar2);
            f.Reference("star3", &InstanceBuffNameController::_goStar3);
            f.Reference("fishBone", &InstanceBuffNameController::_goFishBone);
            f.Reference("season", &InstanceBuffNameController::_goSeason);
        });
    ComponentReaders::Register<ItemCardBuffInfo>("ItemCardBuffInfo",
                                                 [](ItemCardBuffInfo&, ComponentFields<ItemCardBuffInfo>& f) {
                                                     f.Reference("nameText", &ItemCardBuffInfo::NameText);
                                                     f.Reference("descText", &ItemCardBuffInfo::DescText);
                                                 });
    ComponentReaders::Register<InstanceBuffToolTip>(
        "InstanceBuffToolTip", [](InstanceBuffToolTip&, ComponentFields<InstanceBuffToolTip>& f) {
            f.Reference("turnCountText", &InstanceBuffToolTip::_TurnCountText);
            f.Reference("descText", &InstanceBuffToolTip::_DescText);
            f.Reference("symbol", &InstanceBuffToolTip::_goSymbol);
            f.Reference("nameController", &InstanceBuffToolTip::_nameController);
        });
    ComponentReaders::Register<InstanceBuffItem_Hud>(
        "InstanceBuffItem_Hud", [](InstanceBuffItem_Hud& slot, ComponentFields<InstanceBuffItem_Hud>& f) {
            f.Read("spriteAtlas", slot.spriteAtlas);
            // References fills a list in template order, and that order matters: entries 0 and 1
            // of the tooltip, description, name and symbol lists must belong to the same variant,
            // since one _selectIndex addresses them.
            f.References("toolTip", &InstanceBuffItem_Hud::_goToolTip);
            f.Reference("image", &InstanceBuffItem_Hud::_image);
            f.Reference("animation", &InstanceBuffItem_Hud::_animation);
            f.Reference("turnCountOut", &InstanceBuffItem_Hud::_TurnCountText_Out);
            f.References("turnCount", &InstanceBuffItem_Hud::_TurnCountText);
            f.References("desc", &InstanceBuffItem_Hud::_DescText);
            f.References("nameController", &InstanceBuffItem_Hud::_nameController);
            f.Reference("close", &InstanceBuffItem_Hud::_goClose);
            f.References("symbolObj", &InstanceBuffItem_Hud::_goSymbolObj);
            f.References("symbol", &InstanceBuffItem_Hud::_goSymbol);
            f.Reference("disappearance", &InstanceBuffItem_Hud::_effCardDisappearance);
            f.Reference("seasonBuff", &InstanceBuffItem_Hud::_seasonBuff);
            // Indexed by grade, with entry 4 used for seasonal snacks.
            f.References("rate", &InstanceBuffItem_Hud::_rateObj);
        });
    RegisterViewClass<CommonHealEffPopup>("CommonHealEffPopup");
    RegisterViewClass<CommonHPDecreaseEffPopup>("CommonHPDecreaseEffPopup");
}
