/*
 * Draws one mission as a list row and claims it from the receive button. Setup finds the mission's
 * table row, keeps it in _missionTableData and shows the text, progress and buttons that fit the
 * state; OnClickComplete takes the id to claim from that stored row. During a claim the lock popup
 * is up and the button is off. Rows are recycled, so Setup has to replace whatever the previous
 * mission left.
 */
#include "game/lobby/missions/MissionListItem.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "data/Table.h"
#include "data/tables/TableMission.h"
#include "data/tables/TableSpotMission.h"
#include "game/lobby/missions/MissionClaim.h"
#include "game/lobby/missions/MissionMain.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <utility>

namespace {

// Looks in the mission table first and in the spot missions only when that has no such row, so an
// id present in both resolves to the mission table. Returns null when neither has it or the tables
// are not available.
const Qorvel::MissionData* FindRow(const std::string& id) {
    if (const TableMission* missions = Table::Get<TableMission>()) {
        if (const Qorvel::MissionData* row = missions->Get(id)) {
            return row;
        }
    }
    const TableSpotMission* spots = Table::Get<TableSpotMission>();
    return spots ? spots->Get(id) : nullptr;
}

} // namespace

void MissionListItem::DescribeBindings(engine::ViewBindings<MissionListItem>& b) {
    b.Bind(&MissionListItem::_desc, "Desc");
    b.Bind(&MissionListItem::_expValue, "Icon/Exp");
    b.Bind(&MissionListItem::_slider, "Slider");
    b.Bind(&MissionListItem::_receiveBtn, "ReceiveButton");
    b.Bind(&MissionListItem::_moveBtn, "MoveButton");
    b.Bind(&MissionListItem::_progress, "Progress");
    b.Bind(&MissionListItem::_gray, "Gray");
    b.Bind(&MissionListItem::_iconTransform, "Icon");
    // The same node as _iconTransform, bound a second time as an image; the transform is what the
    // experience flight is given.
    b.Bind(&MissionListItem::_icon, "Icon");
}

// Every pointer bound above needs its line here, or a cloned row would go on driving the source
// row's widgets.
void MissionListItem::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _desc = map.Remap(_desc);
    _expValue = map.Remap(_expValue);
    _slider = map.Remap(_slider);
    _receiveBtn = map.Remap(_receiveBtn);
    _moveBtn = map.Remap(_moveBtn);
    _progress = map.Remap(_progress);
    _gray = map.Remap(_gray);
    _iconTransform = map.Remap(_iconTransform);
    _icon = map.Remap(_icon);
}

void MissionListItem::Awake() {
    if (_moveBtn) {
        // Added once here because the handler depends on no particular mission. The receive
        // button's handler is renewed in Setup instead.
        _moveBtn->OnClick.AddListener([this] { OnClickMove(); });
    }
}

void MissionListItem::Setup(const Qorvel::UserMission& mission, std::function<void()> onClick) {
    _onClick = std::move(onClick);
    // A first pass by completion alone: a completed row shows the gray cover and no buttons or
    // slider. For other rows, the end of Setup leaves just one of the two buttons visible.
    const bool completed = mission.State == Qorvel::MissionStateType::Completed;
    util::Show(_moveBtn, !completed);
    util::Show(_receiveBtn, !completed);
    util::Show(_slider, !completed);
    util::Show(_gray, completed);

    const Qorvel::MissionData* row = FindRow(mission.Case);
    if (!row) {
        MissionClaim::Log.Error("check mission table");
        // A recycled row must not keep the previous mission's row or buttons: a tap would claim that one.
        _missionTableData.reset();
        util::Show(_moveBtn, false);
        util::Show(_receiveBtn, false);
        if (_receiveBtn) {
            _receiveBtn->OnClick.RemoveAllListeners();
        }
        return;
    }
    _missionTableData = *row;

    if (row->CompletePoint > 0 && _expValue) {
        _expValue->SetText(std::to_string(row->CompletePoint));
    }
    if (_desc) {
        _desc->SetText(StringHelper::GetStringFormat(row->Desc, row->GoalCount));
    }
    float fill = 0;
    std::string progress;
    // Rows with C_value set count as a single step and ignore Progress and GoalCount: an
    // in-progress one reads "0/1" with an empty bar, any other state "1/1" with a full one.
    if (row->C_value) {
        const bool inProgress = mission.State == Qorvel::MissionStateType::InProgress;
        progress = inProgress ? "0/1" : "1/1";
        fill = inProgress ? 0.0f : 1.0f;
    } else {
        progress = fmt::format("{}/{}", mission.Progress, row->GoalCount);
        // Progress 3 of 10 reads "3/10" and fills 0.3. The casts avoid integer division, which
        // would give 0 here, and a goal of 0 gives an empty bar instead of a division by zero.
        fill = row->GoalCount != 0 ? static_cast<float>(mission.Progress) / static_cast<float>(row->GoalCount) : 0.0f;
    }
    if (_progress) {
        _progress->SetText(progress);
    }
    if (_slider) {
        _slider->SetValue(fill);
    }

    if (!completed) {
        const bool completeable = mission.State == Qorvel::MissionStateType::Completeable;
        util::Show(_moveBtn, !completeable);
        util::Show(_receiveBtn, completeable);
        if (_receiveBtn) {
            // Removed before adding, because each reuse of the row passes here and stacked
            // handlers would send several claims on one tap.
            _receiveBtn->OnClick.RemoveAllListeners();
            _receiveBtn->OnClick.AddListener([this] { OnClickComplete(); });
        }
    }
}

void MissionListItem::SetReceiveEnabled(bool enabled) {
    if (_receiveBtn) {
        _receiveBtn->SetInteractable(enabled);
    }
}

void MissionListItem::OnClickComplete() {
    // Empty when Setup has not run or found no table row: there is no id to claim.
    if (!_missionTableData) {
        return;
    }
    // The lock and the disabled button go in before the request, so no second claim can start from
    // this row while it is out. Failure paths have to undo both.
    util::PushLockPopup(false);
    SetReceiveEnabled(false);
    engine::Ref<MissionListItem> self(this);
    MissionClaim::Send(_missionTableData->Id)
        .Then([self](const Qorvel::LocalResponse::MissionComplete& reply) {
            MissionListItem* item = self.Get();
            // A refused claim changes no client state; the row is unlocked so that the player can
            // try again.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                util::HideLockPopup();
                if (item) {
                    item->SetReceiveEnabled(true);
                }
                return;
            }
            // Runs even if the row is gone by now, since the server has already granted the claim.
            MissionClaim::Apply(reply);
            // Copied out of the row, so it can still run after the flight if the row is destroyed
            // meanwhile.
            std::function<void()> onClick = item ? item->_onClick : nullptr;
            MissionMain* main = UIManager::Instance()->FindPopup<MissionMain>();
            if (main && item) {
                // The row's callback waits for the flight to finish. Without the popup or the row
                // there is nothing to fly, so the other branch unlocks and calls it at once.
                main->MoveMissionExp(item->_iconTransform, [self, onClick] {
                    if (onClick) {
                        onClick();
                    }
                    if (MissionListItem* row = self.Get()) {
                        row->SetReceiveEnabled(true);
                    }
                });
            } else {
                util::HideLockPopup();
                if (item) {
                    item->SetReceiveEnabled(true);
                }
                if (onClick) {
                    onClick();
                }
            }
            // Placed outside the flight's callback, so the lobby refresh does not depend on the
            // flight finishing. True updates the currencies before the marks.
            MissionClaim::RefreshLobby(true);
        })
        .Catch([self](std::exception_ptr failure) {
            // Also reached when Send finds no network manager, so the lock does not stay up after
            // a request that never went out.
            util::HideLockPopup();
            if (MissionListItem* item = self.Get()) {
                item->SetReceiveEnabled(true);
            }
            MissionClaim::Log.Error(MissionClaim::Describe(failure));
        });
}

void MissionListItem::OnClickMove() {
    if (MissionMain* main = UIManager::Instance()->FindPopup<MissionMain>()) {
        main->MoveMissionExp(_iconTransform, nullptr);
    }
}
