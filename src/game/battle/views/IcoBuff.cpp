/*
 * Draws a buff as a small icon with a count, animates changes of that count, and can show a large
 * named copy taken from the pool. SetBuff comes first: it stores the buff and its table row, on
 * which the colour, the choice of count label and the large icon depend. RefreshBuff compares a
 * new count with the stored one and starts a routine that stores the new buff and plays the
 * matching clip. The large copy runs on its own and returns itself to the pool when its clip ends.
 */
#include "game/battle/views/IcoBuff.h"

#include "app/EnumUtil.h"
#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableBuff.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/views/PlayerInfo.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <functional>

// Null if the table is not loaded or has no such id; the code here treats both as a buff of no
// known kind.
const Qorvel::BuffData* BuffRow(Qorvel::BuffId id) {
    const TableBuff* table = Table::Get<TableBuff>();
    return table ? table->GetBuff(id) : nullptr;
}

std::string BuffNameKey(Qorvel::BuffId id) {
    return "버프이름_" + std::string(EnumUtil::GetDescription(id).value_or(""));
}

std::string BuffIconSprite(std::string_view atlas, const Qorvel::BuffData* row) {
    if (!row || row->Icon.empty()) {
        return std::string(BuffColors::TempIcon);
    }
    // The catalog answers a file only for a sprite of an atlas that loads, every picture of it read.
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    engine::Sprite sprite;
    sprite.Atlas = std::string(atlas);
    sprite.Name = row->Icon;
    // Without a catalog, or when the atlas has no such picture, the placeholder icon is used, so a
    // wrong icon name in the table still draws something.
    const bool drawn = catalog && catalog->SpriteFile(sprite);
    return drawn ? row->Icon : std::string(BuffColors::TempIcon);
}

void IcoBuff::DescribeBindings(engine::ViewBindings<IcoBuff>& b) {
    // Entry 0 is the icon; entry 1 the layer that rises over it with the added amount while a count goes up.
    b.Bind(&IcoBuff::_icon, {"Icon", "Plus/Icon"});
    b.Bind(&IcoBuff::_iconBG, {"BG", "Plus/BG"});
    // The order has to be the same as for the icon: PlayIconBuffAni writes the old count to entry
    // 0 and the added amount to entry 1.
    b.Bind(&IcoBuff::_textNum, {"TextNum", "Plus/TextNum"});
    b.Bind(&IcoBuff::_textTurn, {"TextTurn", "Plus/TextTurn"});
    b.Bind(&IcoBuff::_animation, "");
}

void IcoBuff::Awake() {
    Handlers().Register("OnClickBuff", this, &IcoBuff::OnClickBuff);
}

void IcoBuff::OnClickBuff() {
    if (_parent) {
        _parent->OnClickPlayerInfo();
    }
}

void IcoBuff::SetBuff(const Qorvel::BuffInfo& buffInfo, PlayerInfo* parent) {
    _buff = buffInfo;
    _parent = parent;
    // Looked up before the sprite, the background and BuffCountSet, which all read it. Without a
    // row the icon gets the placeholder, the Other colour and the turn labels.
    _targetBuff = BuffRow(buffInfo.BuffId);
    const std::string sprite = BuffIconSprite(_spriteAtlas, _targetBuff);
    for (engine::Image* image : _icon) {
        if (image) {
            image->SetSprite(_spriteAtlas, sprite);
        }
    }
    const engine::Color background = !_targetBuff                                    ? BuffColors::Other
                                     : _targetBuff->Type == Qorvel::BuffType::Buff   ? BuffColors::Buff
                                     : _targetBuff->Type == Qorvel::BuffType::DeBuff ? BuffColors::DeBuff
                                                                                     : BuffColors::Other;
    for (engine::Image* image : _iconBG) {
        if (image) {
            image->SetColor(background);
        }
    }
    BuffCountSet(buffInfo.TurnCount);
    _lastState = BottomBuffIconAniState::Add;
    if (_animation) {
        _animation->Play("Icon_Buff_new_in", 0, 0);
    }
}

// Immortal buffs count in _textNum, all others in _textTurn, as does a buff without a table row.
std::vector<engine::Text*>& IcoBuff::ShownTexts() {
    const bool value = _targetBuff && _targetBuff->TurnType == Qorvel::BuffTurnType::Immortal;
    return value ? _textNum : _textTurn;
}

void IcoBuff::BuffCountSet(int count) {
    // A negative count is wrapped in a red tag, so CountText returns the tag along with the
    // number.
    const std::string text = count < 0 ? fmt::format("<color=#ff0002>{}</color>", count) : std::to_string(count);
    const bool value = _targetBuff && _targetBuff->TurnType == Qorvel::BuffTurnType::Immortal;
    // Both sets are switched each time, because the same icon can be given a buff of the other
    // kind, and the old label would otherwise stay visible.
    for (engine::Text* shown : _textNum) {
        if (shown) {
            shown->Owner()->SetActive(value);
        }
    }
    for (engine::Text* shown : _textTurn) {
        if (shown) {
            shown->Owner()->SetActive(!value);
        }
    }
    // Writes the same text to the icon and to its rising layer; the added amount is put on that
    // layer only during CountIncrease.
    for (engine::Text* shown : ShownTexts()) {
        if (shown) {
            shown->SetText(text);
        }
    }
}

std::string IcoBuff::CountText() const {
    const bool value = _targetBuff && _targetBuff->TurnType == Qorvel::BuffTurnType::Immortal;
    const std::vector<engine::Text*>& texts = value ? _textNum : _textTurn;
    return !texts.empty() && texts.front() ? texts.front()->GetText() : std::string();
}

void IcoBuff::RefreshBuff(const Qorvel::BuffInfo& buffInfo, PlayerInfo* parent, bool isDelete, bool isLarge) {
    _parent = parent;
    BottomBuffIconAniState state = BottomBuffIconAniState::None;
    // Has to be compared before the routine starts, since that overwrites _buff. From 3 to 5 is an
    // increase, whatever isDelete says; from 3 to 1 is a decrease, or a removal with isDelete.
    if (buffInfo.TurnCount > _buff.TurnCount) {
        state = isLarge ? BottomBuffIconAniState::CountIncrease : BottomBuffIconAniState::NoLargeIncrease;
    } else if (buffInfo.TurnCount < _buff.TurnCount) {
        state = isDelete ? BottomBuffIconAniState::Remove : BottomBuffIconAniState::CountDecrease;
    } else if (isDelete) {
        // A removal redraws the count as it stands and plays no count animation.
        state = BottomBuffIconAniState::None;
    }
    _lastState = state;
    // Ends a count animation still in progress, so that two routines do not write to the same
    // labels.
    StopRoutine("IconAni");
    StartRoutine("IconAni", PlayIconBuffAni(state, buffInfo));
}

// buffInfo is taken by value because the routine goes on after RefreshBuff has returned, when the
// caller's reference may no longer hold.
engine::Routine IcoBuff::PlayIconBuffAni(BottomBuffIconAniState state, Qorvel::BuffInfo buffInfo) {
    engine::Ref<IcoBuff> self(this);
    // Saved before _buff is replaced; CountIncrease still needs the old count.
    const int before = _buff.TurnCount;
    // An alert only plays its clip, so the stored buff stays as it was.
    if (state != BottomBuffIconAniState::Alert) {
        _buff = buffInfo;
    }
    std::function<void()> ended = [] {};
    auto play = [&](std::string_view name) { return util::WaitAnimation(_animation, std::string(name), ended); };
    switch (state) {
    case BottomBuffIconAniState::None:
        BuffCountSet(buffInfo.TurnCount);
        break;
    case BottomBuffIconAniState::Add:
        BuffCountSet(buffInfo.TurnCount);
        co_await play("Icon_Buff_new_in");
        break;
    case BottomBuffIconAniState::Remove:
        BuffCountSet(buffInfo.TurnCount);
        co_await play("Icon_Buff_minus_out");
        break;
    case BottomBuffIconAniState::NoLargeIncrease:
        BuffCountSet(buffInfo.TurnCount);
        co_await play("Icon_Buff_plus");
        break;
    case BottomBuffIconAniState::CountIncrease: {
        std::vector<engine::Text*>& texts = ShownTexts();
        // From 3 to 5 the icon keeps showing 3 while the rising layer shows 2; both change to 5
        // once the first clip has ended.
        if (!texts.empty() && texts[0]) {
            texts[0]->SetText(std::to_string(before));
        }
        if (texts.size() > 1 && texts[1]) {
            texts[1]->SetText(std::to_string(buffInfo.TurnCount - before));
        }
        co_await play("Icon_Buff_plus_in");
        // The icon may have been destroyed during the wait, and the lines below use its members.
        // The other cases touch none after their wait.
        if (!self) {
            co_return;
        }
        BuffCountSet(buffInfo.TurnCount);
        co_await play("Icon_Buff_plus");
        break;
    }
    case BottomBuffIconAniState::CountDecrease:
        BuffCountSet(buffInfo.TurnCount);
        co_await play("Icon_Buff_minus");
        break;
    case BottomBuffIconAniState::Alert:
        co_await play("Icon_Buff_action");
        break;
    }
}

// Names and colours the copy from the stored _buff and _targetBuff, so SetBuff must have run. If
// the pool gives no object with a BuffLargeIcon, nothing is shown.
void IcoBuff::PlayLargeAni(engine::SceneObject* parent, bool isDelete) {
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::IconBuffLarge, parent);
    BuffLargeIcon* label = copy ? copy->GetComponent<BuffLargeIcon>() : nullptr;
    if (!label) {
        return;
    }
    copy->SetActive(true);
    if (auto* transform = copy->GetComponent<engine::Transform>()) {
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
    std::string name = StringHelper::GetString(BuffNameKey(_buff.BuffId));
    LargeBuffAnimationState state = LargeBuffAnimationState::BuffIn;
    if (_targetBuff && _targetBuff->Type == Qorvel::BuffType::Buff) {
        name = fmt::format("<color=#00C721>{}</color>", name);
    } else if (_targetBuff && _targetBuff->Type == Qorvel::BuffType::DeBuff) {
        name = fmt::format("<color=#AF3BF8>{}</color>", name);
        state = LargeBuffAnimationState::DebuffIn;
    } else {
        // Only the Buff and DeBuff types show their name; the rest appear as an icon alone, still
        // with the BuffIn state.
        name.clear();
    }
    // Comes after the type is handled, so the removal text is added even to a cleared name and
    // Remove replaces either entry state.
    if (isDelete) {
        name += StringHelper::GetString("Ingame_Buff_Delete");
        state = LargeBuffAnimationState::Remove;
    }
    // The sprite is checked against the large icon's own atlas, as that is the one Setup draws
    // from.
    label->Setup(state, std::move(name), BuffIconSprite(label->_spriteAtlas, _targetBuff));
}

void BuffLargeIcon::DescribeBindings(engine::ViewBindings<BuffLargeIcon>& b) {
    b.Bind(&BuffLargeIcon::_animation, "");
    b.Bind(&BuffLargeIcon::_text, "Text");
    b.Bind(&BuffLargeIcon::_icon, "Icon");
}

void BuffLargeIcon::Setup(LargeBuffAnimationState state, std::string buffName, std::string sprite) {
    // A pooled object may still be in the clip of its last use.
    if (_animation) {
        _animation->Stop();
    }
    if (_text) {
        _text->SetText(buffName);
    }
    if (_icon) {
        _icon->SetSprite(_spriteAtlas, sprite);
    }
    // A CoPlay left from an earlier use would otherwise release the object in the middle of the
    // new clip.
    StopRoutine("Play");
    // The state is used as an index, so _animationName must list its clips in the order of
    // LargeBuffAnimationState.
    StartRoutine("Play", CoPlay(std::string(_animationName[static_cast<std::size_t>(state)])));
}

engine::Routine BuffLargeIcon::CoPlay(std::string clip) {
    std::function<void()> ended = [] {};
    co_await util::WaitAnimation(_animation, clip, ended);
    // Released only after the clip has ended, and as the last step, since the pool may then hand
    // the object out again.
    GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(Owner()));
}
