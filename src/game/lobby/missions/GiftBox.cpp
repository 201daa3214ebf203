/*
 * Draws a milestone box from its mission's state and table row, and answers its taps. Setup clears
 * what an earlier mission left, fills the reward slots, picks the click handler and look by state,
 * then changes the animation over two fixed steps. A claim goes out through MissionClaim; a
 * successful reply updates the client state, sets the popup up again and shows the rewards.
 * GiftBoxScaleTween supplies the pulse, which Setup starts and stops by enabling and disabling it.
 */
#include "game/lobby/missions/GiftBox.h"

#include "app/CommonExtensions.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "data/ItemForm.h"
#include "data/Table.h"
#include "data/tables/TableCategoryMission.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/missions/MissionClaim.h"
#include "game/lobby/missions/MissionMain.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

void ShowAll(const std::vector<engine::SceneObject*>& nodes, bool on) {
    for (engine::SceneObject* node : nodes) {
        util::Show(node, on);
    }
}

} // namespace

// ---- the pulse -----------------------------------------------------------------------------------------

void GiftBoxScaleTween::OnEnable() {
    auto* transform = GetComponent<engine::Transform>();
    if (!transform) {
        return;
    }
    // The resting scale is taken at the first enabling only, before From overwrites it, so later
    // enablings cannot mistake a pulse value for it.
    if (!_hasRest) {
        _restScale = transform->LocalScale();
        _hasRest = true;
    }
    // Set at once, so the object already stands at From while StartDelay runs. With the default
    // Duration of 0.5, growing and shrinking back take one second together.
    transform->SetLocalScale(From);
    _tween = engine::Tweens::Scale(transform, To, Duration);
    _tween.SetDelay(StartDelay).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
}

// The tween has to stop before the scale is restored, or its next step would overwrite the resting
// scale.
void GiftBoxScaleTween::OnDisable() {
    if (_tween.IsActive()) {
        _tween.Kill();
    }
    if (_hasRest) {
        if (auto* transform = GetComponent<engine::Transform>()) {
            transform->SetLocalScale(_restScale);
        }
    }
}

// ---- the box -------------------------------------------------------------------------------------------

void GiftBox::DescribeBindings(engine::ViewBindings<GiftBox>& b) {
    b.Bind(&GiftBox::_blur, {"Blur0", "Blur1"});
    b.Bind(&GiftBox::_close, "Close");
    b.Bind(&GiftBox::_open, "Open");
    // The order matters: Setup derives each start delay from the position in this list. Blur0 and
    // Blur1 are also bound above as plain objects, to be shown and hidden.
    b.Bind(&GiftBox::_tweenScales, {"Blur0", "Blur1", "Close", "Spark"});
    b.Bind(&GiftBox::_btn, "Button");
    b.Bind(&GiftBox::_missionExp, "Exp");
    b.Bind(&GiftBox::_ani, "");
    b.Bind(&GiftBox::rewardInfos, {"RewardInfo0", "RewardInfo1"});
    // _left holds the slots of panel 0 and _right those of panel 1; ShowRewards pairs them by
    // index, so both lists need the same slot order.
    b.Bind(&GiftBox::_left, {"RewardInfo0/Slot0", "RewardInfo0/Slot1", "RewardInfo0/Slot2", "RewardInfo0/Slot3"});
    b.Bind(&GiftBox::_right, {"RewardInfo1/Slot0", "RewardInfo1/Slot1", "RewardInfo1/Slot2", "RewardInfo1/Slot3"});
}

// Points a cloned box at its own parts instead of the source's. A newly bound pointer or list must
// be added here too.
void GiftBox::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    _close = map.Remap(_close);
    _open = map.Remap(_open);
    _btn = map.Remap(_btn);
    _missionExp = map.Remap(_missionExp);
    _ani = map.Remap(_ani);
    for (auto*& part : _blur) {
        part = map.Remap(part);
    }
    for (auto*& part : _tweenScales) {
        part = map.Remap(part);
    }
    for (auto*& part : rewardInfos) {
        part = map.Remap(part);
    }
    for (auto*& part : _left) {
        part = map.Remap(part);
    }
    for (auto*& part : _right) {
        part = map.Remap(part);
    }
}

// The mission comes by value because this is a coroutine: the frame keeps its own copy, while a
// reference could dangle once the caller moves on.
engine::Routine GiftBox::Setup(Qorvel::UserMission mission, MissionMain* parent, int index,
                               std::function<void()> viewAction) {
    if (_btn) {
        _btn->SetInteractable(true);
    }
    _viewAction = std::move(viewAction);
    _index = index;
    _parent = parent;
    ShowAll(rewardInfos, false);

    missionCase = mission.Case;
    if (_btn) {
        // Cleared before the table lookup, so a box whose mission has no row keeps no click from
        // its previous mission, and repeated set-ups do not stack handlers that would all run on
        // one tap.
        _btn->OnClick.RemoveAllListeners();
    }

    const TableCategoryMission* table = Table::Get<TableCategoryMission>();
    const Qorvel::MissionData* row = table ? table->Get(missionCase) : nullptr;
    if (!row) {
        MissionClaim::Log.Error(fmt::format("check mission table : {}", missionCase));
        co_return;
    }
    if (_missionExp) {
        _missionExp->SetText(std::to_string(row->GoalCount));
    }
    // Kept off while the look is changed below; the last step of the routine turns it on again.
    if (_ani) {
        _ani->SetEnabled(false);
    }
    ShowRewards(row->Reward);

    // Worked out before the first wait and used again after it, so the look, the click and the
    // animation all follow the same state.
    const bool completeable = mission.State == Qorvel::MissionStateType::Completeable;
    if (completeable) {
        util::Show(_close, true);
        util::Show(_open, false);
        ShowAll(_blur, true);
        if (_btn) {
            _btn->OnClick.AddListener([this] { OnClickComplete(); });
        }
        for (std::size_t i = 0; i < _tweenScales.size(); ++i) {
            if (GiftBoxScaleTween* tween = _tweenScales[i]) {
                // The parts pulse in a wave: Blur0 starts at 0 s, Blur1 at 0.1 s, Close at 0.2 s
                // and Spark at 0.3 s.
                tween->StartDelay = static_cast<float>(i) * 0.1f;
                // A new delay counts from the enabling.
                tween->SetEnabled(false);
                tween->SetEnabled(true);
            }
        }
    } else {
        if (_btn) {
            _btn->OnClick.AddListener([this] { OnClickRewardView(); });
        }
        for (GiftBoxScaleTween* tween : _tweenScales) {
            if (tween) {
                // Disabling also puts the part back to its resting scale, so a box that was
                // claimable does not stay enlarged.
                tween->SetEnabled(false);
            }
        }
        // Any state other than Completeable and Completed gets the closed box without its blur.
        const bool opened = mission.State == Qorvel::MissionStateType::Completed;
        util::Show(_open, opened);
        util::Show(_close, !opened);
        ShowAll(_blur, false);
    }
    co_await engine::NextFixedStep();

    if (_ani) {
        if (completeable) {
            _ani->Play("mission_box_shaking");
        } else {
            _ani->Stop();
        }
    }
    co_await engine::NextFixedStep();

    if (_ani) {
        _ani->SetEnabled(true);
    }
}

// Fills both panels with the same rewards, since either may be the one shown. With two rewards,
// slots 0 and 1 of each panel are filled and slots 2 and 3 hidden; rewards beyond the last slot of
// _left are not drawn.
void GiftBox::ShowRewards(const std::string& rewardCell) {
    const std::vector<Qorvel::ItemForm> rewards = Qorvel::DslUtil::ParseItemForm(rewardCell);
    for (std::size_t i = 0; i < _left.size(); ++i) {
        ItemSlot* left = _left[i];
        ItemSlot* right = i < _right.size() ? _right[i] : nullptr;
        const bool shown = i < rewards.size();
        for (ItemSlot* slot : {left, right}) {
            if (!slot) {
                continue;
            }
            slot->Owner()->SetActive(shown);
            if (shown) {
                slot->SetItem(rewards[i], true);
            }
        }
    }
}

void GiftBox::OnClickRewardView() {
    if (_viewAction) {
        _viewAction();
    }
    // Boxes 0 and 1 use the first panel, boxes from 2 on the second. The view action runs first,
    // because hiding the panels afterwards would also hide this one.
    const std::size_t panel = _index < 2 ? 0 : 1;
    if (panel < rewardInfos.size()) {
        util::Show(rewardInfos[panel], true);
    }
}

void GiftBox::OnClickComplete() {
    if (_btn) {
        // Stops a second tap from sending the same claim while the request is out; Setup makes the
        // button interactable again.
        _btn->SetInteractable(false);
    }
    // The reply can arrive after the box is destroyed, so the handler holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<GiftBox> self(this);
    MissionClaim::Send(missionCase)
        .Then([self](const Qorvel::LocalResponse::MissionComplete& reply) {
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                return;
            }
            // Merged before the popup is set up again and before the rewards are shown, so neither
            // runs ahead of the new state.
            MissionClaim::Apply(reply);
            if (GiftBox* box = self.Get()) {
                // A missing box or a hidden popup skips only this set-up; the reward popup and the
                // lobby refresh below still run.
                if (MissionMain* parent = box->_parent.Get(); parent && parent->Owner()->ActiveInHierarchy()) {
                    parent->Setup(false);
                }
            }
            if (auto* popup = UIManager::Instance()->PushPopup<CommonRewardPopup>()) {
                popup->Setup(reply.Rewards, nullptr, nullptr);
            }
            MissionClaim::RefreshLobby(false);
        })
        .Catch([](std::exception_ptr failure) { MissionClaim::Log.Error(MissionClaim::Describe(failure)); });
}

// The strings are the keys that templates use, so renaming one here means changing the templates
// as well.
void RegisterGiftBoxComponents() {
    engine::ComponentReaders::Register<GiftBoxScaleTween>(
        "GiftBoxScaleTween", [](GiftBoxScaleTween& t, engine::ComponentFields<GiftBoxScaleTween>& f) {
            f.Read("from", t.From);
            f.Read("to", t.To);
            f.Read("duration", t.Duration);
            f.Read("startDelay", t.StartDelay);
        });
    engine::ViewClasses::Register<GiftBox>("GiftBox", "");
}
