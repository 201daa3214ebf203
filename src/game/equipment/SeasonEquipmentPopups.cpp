/*
 * Draws the season piece once for each popup, from whatever the user record holds when that
 * popup's Setup runs, so the second popup does not reuse what the first one read. The clear
 * response enters the first popup, is kept there as a copy, and is handed on when the button
 * pushes the second. The lobby move can be started from either popup; the view handlers and the
 * exit button pass its task to StartMove and do not wait for it. Setup has to run before the
 * reinforce button is used, because it both stores the response and re-arms the button.
 */
#include "game/equipment/SeasonEquipmentPopups.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/rows/EquipmentData.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RunResultPopups.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <exception>
#include <functional>
#include <string>

namespace {

const engine::Logger SeasonLog{"equipment"};

// Null when there is no global data or no user record, as well as when the slot's own entry is
// null, so callers need one check for all three. The pointer is borrowed from the user record:
// look it up again rather than storing it.
const Qorvel::UserEquipment* SeasonPiece() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    return profile ? profile->GetUserSlotEquipment()[static_cast<std::size_t>(EquipmentSlotType::Season)] : nullptr;
}

// A button starts the move; nobody awaits it, so a failure is only logged.
void StartMove(engine::Task<void> move) {
    move.Catch([](std::exception_ptr) { SeasonLog.Warning("the move to the lobby failed"); });
}

} // namespace

// ---- SeasonEquipmentReinforcePopup --------------------------------------------------------------------------------

void SeasonEquipmentReinforcePopup::DescribeBindings(engine::ViewBindings<SeasonEquipmentReinforcePopup>& b) {
    // The paths must match the node names of the view template, so renaming a node there needs the
    // same change here.
    b.Bind(&SeasonEquipmentReinforcePopup::_itemSlot, "Frame/ItemSlot");
    b.Bind(&SeasonEquipmentReinforcePopup::_textName, "Frame/Name");
    b.Bind(&SeasonEquipmentReinforcePopup::_textStatName, "Frame/StatName");
    b.Bind(&SeasonEquipmentReinforcePopup::_textStatValue, "Frame/StatValue");
    b.Bind(&SeasonEquipmentReinforcePopup::_textStatIncrease, "Frame/StatIncrease");
    b.Bind(&SeasonEquipmentReinforcePopup::_textReinforceRate, "Frame/ReinforceRate");
}

void SeasonEquipmentReinforcePopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickEquipmentReinforce", this, &SeasonEquipmentReinforcePopup::OnClickEquipmentReinforce);
    // MoveLobby returns a task, which a view handler cannot take, so a lambda wraps it and gives
    // the task to StartMove, where a failure is caught.
    Handlers().Register("MoveLobby", std::function<void()>([this] { StartMove(MoveLobby()); }));
}

int SeasonEquipmentReinforcePopup::ReinforceChance(int riftGrade, int reinforceLevel) {
    const int d = riftGrade - reinforceLevel;
    if (d < -1) {
        return 0;
    }
    // One level above the rift grade still leaves a small chance: grade 3 at level 4 gives d = -1
    // and 10, while level 5 gives d = -2 and 0. Between d = -1 and d = 0 the chance jumps from 10
    // to 50.
    if (d == -1) {
        return 10;
    }
    if (d > 4) {
        return 100;
    }
    // Here d is 0 to 4, so the result runs from 50 to 90. Rift grade 7 at level 5 gives d = 2 and
    // 70.
    return 50 + 10 * d;
}

void SeasonEquipmentReinforcePopup::Setup(const Qorvel::LocalResponse::ClearChapter& clearChapter) {
    // The copy and the cleared flag come before the check for a piece, so the button works and
    // passes on the right response even when nothing could be drawn.
    _responseClearChapter = clearChapter;
    isMove = false;
    const Qorvel::UserEquipment* piece = SeasonPiece();
    if (!piece) {
        SeasonLog.Warning("Not Exist SeasonEquip!!");
        return;
    }
    if (_itemSlot) {
        _itemSlot->SetEquipment(*piece, false, nullptr, false);
    }
    const Qorvel::EquipmentData* row = piece->GetEquipmentData();
    // A piece whose table row is not found gets a blank name instead of the one left from an
    // earlier Setup.
    util::SetText(_textName, row ? StringHelper::GetString(row->Name) : std::string());
    util::SetText(_textStatValue, std::to_string(piece->GetBasicStatusValue()));
    const Qorvel::EquipmentReinforceLvSetData* step = piece->GetCurrentReinforceLevelSetting();
    util::SetText(_textStatIncrease, step ? std::to_string(step->AtkStat) : std::string());
    const MultiPlayManager* race = MultiPlayManager::Instance();
    // Without a multiplayer manager the rift grade counts as 0: a piece at level 0 then shows 50,
    // one at level 1 shows 10 and higher ones show 0.
    const int chance = ReinforceChance(race ? race->MultiplayRiftGrade : 0, piece->GetReinforceLevel());
    util::SetText(_textReinforceRate, StringFormat::Format("강화 성공 확률 : {0}%", {FormatArg(chance)}).Text);
}

void SeasonEquipmentReinforcePopup::OnClickEquipmentReinforce() {
    if (isMove) {
        return;
    }
    // Set before the push, so the press is spent even if no popup opens; the next Setup clears it.
    isMove = true;
    UIManager* ui = UIManager::Instance();
    if (SeasonEquipReinforceResultPopup* result = ui ? ui->PushPopup<SeasonEquipReinforceResultPopup>() : nullptr) {
        result->Setup(_responseClearChapter);
    }
}

engine::Task<void> SeasonEquipmentReinforcePopup::MoveLobby() {
    return runresult::MoveToLobby(true);
}

// ---- SeasonEquipReinforceResultPopup ------------------------------------------------------------------------------

void SeasonEquipReinforceResultPopup::DescribeBindings(engine::ViewBindings<SeasonEquipReinforceResultPopup>& b) {
    b.Bind(&SeasonEquipReinforceResultPopup::_itemSlot, "Frame/ItemSlot");
    b.Bind(&SeasonEquipReinforceResultPopup::_textPrevGrade, "Frame/PrevGrade");
    b.Bind(&SeasonEquipReinforceResultPopup::_textNextGrade, "Frame/NextGrade");
    b.Bind(&SeasonEquipReinforceResultPopup::_textStatValue, "Frame/StatValue");
    b.Bind(&SeasonEquipReinforceResultPopup::_textStatIncrease, "Frame/StatIncrease");
    b.Bind(&SeasonEquipReinforceResultPopup::_textTitle, "Frame/Title");
    b.Bind(&SeasonEquipReinforceResultPopup::_goSuccess, "Frame/Success");
    b.Bind(&SeasonEquipReinforceResultPopup::_goFail, "Frame/Fail");
}

void SeasonEquipReinforceResultPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickExitDungeon", this, &SeasonEquipReinforceResultPopup::OnClickExitDungeon);
    Handlers().Register("MoveLobby", std::function<void()>([this] { StartMove(MoveLobby()); }));
}

void SeasonEquipReinforceResultPopup::Setup(const Qorvel::LocalResponse::ClearChapter&) {
    const Qorvel::UserEquipment* piece = SeasonPiece();
    // Without a piece the slot and the stat text stay as they were, and unlike in the first popup
    // nothing is logged.
    if (!piece) {
        return;
    }
    const Qorvel::EquipmentData* row = piece->GetEquipmentData();
    // The slot is drawn from the table row, not from the owned piece, so a piece without a row
    // leaves it untouched while the stat value below is still written.
    if (_itemSlot && row) {
        _itemSlot->SetEquipment(*row, -1, nullptr, 0, 0, 0);
    }
    util::SetText(_textStatValue, std::to_string(piece->GetBasicStatusValue()));
}

void SeasonEquipReinforceResultPopup::OnClickExitDungeon() {
    StartMove(MoveLobby());
}

engine::Task<void> SeasonEquipReinforceResultPopup::MoveLobby() {
    return runresult::MoveToLobby(true);
}

void RegisterSeasonEquipmentPopupViews() {
    // Both season popups bind an ItemSlot, so its view is registered along with them.
    RegisterItemSlotView();
    RegisterViewClass<SeasonEquipmentReinforcePopup>("SeasonEquipmentReinforcePopup");
    RegisterViewClass<SeasonEquipReinforceResultPopup>("SeasonEquipReinforceResultPopup");
    RegisterViewClass<EquipmentResetPopup>("EquipmentResetPopup");
}
