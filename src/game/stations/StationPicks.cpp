/*
 * Shared helpers for the station lists and their confirmations. They reach the run, tables, UI and
 * network through global accessors that may give null, and each then falls back to an empty result
 * or does nothing. CardRow and SnackRow log a missing row, and SetupCardSlot builds on CardRow to
 * choose between a full draw and a blank card.
 */
#include "game/stations/StationPicks.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/CardSlot.h"
#include "game/cards/SkillCardInfo.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <utility>

namespace stationpicks {

Qorvel::InGameInfo* HeldRun() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

// The member pointer picks which reward cell to read, so one lookup serves each kind of advert. Id
// and Row fail separately: a named advert missing from the advert table still returns its Id with
// a null Row, so callers must test Row before using it.
ChapterAdvert FindChapterAdvert(const Qorvel::InGameInfo* run, std::string Qorvel::StageRewardInfoParseData::*cell) {
    ChapterAdvert advert;
    const TableChapterCommon* chapters = Table::Get<TableChapterCommon>();
    if (!run || !run->ChapterInfo || !chapters) {
        return advert;
    }
    std::optional<Qorvel::StageRewardInfoParseData> reward = chapters->GetRewardInfo(run->ChapterInfo->Id);
    if (!reward || ((*reward).*cell).empty()) {
        return advert;
    }
    advert.Id = std::move((*reward).*cell);
    if (const TableAd* ads = Table::Get<TableAd>()) {
        advert.Row = ads->Get(advert.Id);
    }
    return advert;
}

void Rearm() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->isNext = true;
    }
}

// When no box can be pushed, onOk is dropped without being run, so nothing essential may depend on
// it alone.
void ShowOkBox(std::string_view key, std::function<void()> onOk) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, StringHelper::GetString(key), std::move(onOk));
    }
}

void EnsureFinishedEvent(bool finishOpen) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // An open event stage is never pushed a second time. It is finished only on request and only
    // if it is not finished already; with finishOpen false it is left untouched.
    if (EventPopup* open = ui->Find<EventPopup>()) {
        if (finishOpen && !open->IsFinished()) {
            open->FinishEvent();
        }
        return;
    }
    // A popup pushed without its stage would show blank and finish with nothing to leave: it comes back set up
    // for the stage the run stands at, already finished.
    Qorvel::InGameInfo* run = HeldRun();
    Qorvel::UserStage* stage = run && run->ChapterInfo ? run->ChapterInfo->GetCurrentStage() : nullptr;
    if (!stage) {
        PickLog.Warning("no current stage: the event stage is not brought back");
        return;
    }
    if (EventPopup* event = ui->Push<EventPopup>()) {
        event->StartRoutine(event->SetupFinished(*stage));
    }
}

void RefreshRestPlace() {
    UIManager* ui = UIManager::Instance();
    if (RestPopup* rest = ui ? ui->Find<RestPopup>() : nullptr) {
        rest->CloseRestPlace();
    }
}

// Grade 1 stands in both when there is no run and when the lookup returns no value.
int GradeOf(std::string_view skillId) {
    const Qorvel::InGameInfo* run = HeldRun();
    return run ? util::GetSkillGrade(skillId, run->Character, -1).value_or(1) : 1;
}

const Qorvel::SkillData* CardRow(const Qorvel::Skill_UserInfo& card) {
    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
    if (!row) {
        PickLog.Warning("card without a row, drawn empty: " + card.SkillId.value_or(""));
    }
    return row;
}

const Qorvel::InstanceBuffData* SnackRow(std::string_view id) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    const Qorvel::InstanceBuffData* row = table ? table->GetInstanceBuff(id) : nullptr;
    if (!row) {
        PickLog.Warning("snack without a row, drawn empty: " + std::string(id));
    }
    return row;
}

void SetupCardSlot(CardSlot& slot, int index, const Qorvel::Skill_UserInfo& card, std::function<void(int)> select,
                   std::function<void(int)> click, bool isSelectButton, std::function<void(bool)> symbol) {
    if (CardRow(card)) {
        slot.Setup(index, card, std::move(select), std::move(click), isSelectButton, std::move(symbol));
        return;
    }
    // Setup is skipped without a row, so the fields a reused slot could still hold from its last
    // card are set by hand here.
    slot._index = index;
    slot._cbClickSymbol = std::move(symbol);
    slot.isReceive = false;
    if (slot._goCoverObj) {
        slot._goCoverObj->SetActive(false);
    }
    if (slot._goButtonSymbol) {
        slot._goButtonSymbol->SetActive(false);
    }
    if (slot._receiveButton) {
        slot._receiveButton->Owner()->SetActive(isSelectButton);
    }
    SkillCardInfo* view = slot.skillCardInfo;
    if (view) {
        view->SetInfo();
    }
    // With a select button the two callbacks stay apart: the slot keeps click and the view keeps
    // select.
    if (isSelectButton) {
        slot._cbClick = std::move(click);
        if (view) {
            view->_cbSelect = std::move(select);
        }
        return;
    }
    // Without a select button a press on the view does both jobs, select first and then click,
    // with the same index. The slot's own click is cleared so that an earlier card's callback
    // cannot run.
    slot._cbClick = nullptr;
    if (view) {
        view->_cbSelect = [select = std::move(select), click = std::move(click)](int i) {
            if (select) {
                select(i);
            }
            if (click) {
                click(i);
            }
        };
    }
}

void ShowConfirmSnack(SnackInfo* view, engine::Text* desc, const Qorvel::InstanceBuffData& row) {
    if (view) {
        view->SetUp(-1, row, nullptr, false, true);
    }
    if (desc) {
        // An empty id marks the blank row, whose text is cleared instead of being looked up.
        desc->SetText(row.Id.empty() ? std::string() : StringHelper::GetInstanceBuffDesc(row));
    }
}

} // namespace stationpicks
