/*
 * Previews a snack's upgrade by drawing its row next to the row one grade above it. Setup stores
 * the opener's action first, then draws both sides; OK runs that action through Confirm, and back
 * just closes. When there is no higher row, Setup gives the action up and closes the popup itself.
 */
#include "game/stations/SnackReinforcePopup.h"

#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/StationPicks.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

void SnackReinforcePopup::DescribeBindings(engine::ViewBindings<SnackReinforcePopup>& b) {
    b.Bind(&SnackReinforcePopup::_title, "Frame/Title");
    b.Bind(&SnackReinforcePopup::_before, "Frame/Before");
    b.Bind(&SnackReinforcePopup::_after, "Frame/After");
    b.Bind(&SnackReinforcePopup::_beforeText, "Frame/BeforeDesc");
    b.Bind(&SnackReinforcePopup::_afterText, "Frame/AfterDesc");
}

void SnackReinforcePopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &SnackReinforcePopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackReinforcePopup::OnClickBack);
}

void SnackReinforcePopup::Setup(const Qorvel::InstanceBuffData& row, Action onClickOk) {
    SetAction(std::move(onClickOk));
    if (_title) {
        _title->SetText(StringHelper::GetString("인게임팝업_이벤트_요리강화"));
    }
    stationpicks::ShowConfirmSnack(_before, _beforeText, row);
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    // Same InstanceBuffType, next grade: a grade 1 snack looks for grade 2 of its type. A missing
    // table or an empty row also ends as null, so all three cases take the error path below.
    const Qorvel::InstanceBuffData* next =
        table && !row.Id.empty() ? table->GetInstanceBuff(row.Grade + 1, row.InstanceBuffType) : nullptr;
    if (!next) {
        stationpicks::PickLog.Error("버프 리스트 필터 확인");
        DropAction();
        Close();
        return;
    }
    stationpicks::ShowConfirmSnack(_after, _afterText, *next);
}
