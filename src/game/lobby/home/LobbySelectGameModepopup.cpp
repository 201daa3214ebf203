/*
 * Runs the play-mode popup: it loads the title images for the client's language, hides or shows
 * the multiplayer button by level, and keeps a season countdown going. Setup picks the first
 * countdown; after that RemainSeason and NextSeason start each other by turns for as long as the
 * table has a row for the season they need. They share the season id held by MultiPlayManager,
 * which NextSeason raises. A serial number, raised by Setup and OnPop, lets a set-up that waited
 * find out that its showing is over.
 */
#include "game/lobby/home/LobbySelectGameModepopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/SingleMode_Root.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>

namespace {

const engine::Logger ModeLog{"lobby"};

void SetTitle(engine::Image* image, const engine::SpriteAtlas& atlas, const char* name) {
    if (!image) {
        return;
    }
    // An atlas without this name leaves the image with the sprite it had.
    if (std::optional<engine::Sprite> sprite = atlas.GetSprite(name)) {
        image->SetSprite(*sprite);
    }
}

// Whole seconds from the server clock's now to `moment`.
std::int64_t SecondsUntil(engine::DateTime moment) {
    // Zero or negative once the moment has come, which is what ends both countdowns: moment 1090
    // against now 1000 gives 90.
    return TimeManager::ToUTCTime(moment) - TimeManager::GetCurrntUTCTime();
}

const TableCommonMultiPlayInfo* Seasons() {
    return Table::Get<TableCommonMultiPlayInfo>();
}

int SeasonId() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    // Without a manager the id is 0, so the season looked up as the next one is 1.
    return race ? race->MultiplaySeasonId : 0;
}

} // namespace

void LobbySelectGameModepopup::DescribeBindings(engine::ViewBindings<LobbySelectGameModepopup>& b) {
    b.Bind(&LobbySelectGameModepopup::_singleTitleImage, "main_pivot/Single/Title");
    b.Bind(&LobbySelectGameModepopup::_goMultimodeBtn, "main_pivot/Button_MultiMode");
    b.Bind(&LobbySelectGameModepopup::_multiTitleImage, "main_pivot/Button_MultiMode/Title");
    // This group and the two below sit under the multiplayer button, so hiding the button hides
    // them with it.
    b.Bind(&LobbySelectGameModepopup::_goSeason, "main_pivot/Button_MultiMode/Season");
    b.Bind(&LobbySelectGameModepopup::_textRemainTime, "main_pivot/Button_MultiMode/Season/RemainTime");
    b.Bind(&LobbySelectGameModepopup::_goTape, "main_pivot/Button_MultiMode/Tape");
    b.Bind(&LobbySelectGameModepopup::_goNextSeason, "main_pivot/Button_MultiMode/NextSeason");
    b.Bind(&LobbySelectGameModepopup::_textNextRemainTime, "main_pivot/Button_MultiMode/NextSeason/RemainTime");
}

void LobbySelectGameModepopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickSinglePlay", this, &LobbySelectGameModepopup::OnClickSinglePlay);
    Handlers().Register("OnClickMultiPlay", this, &LobbySelectGameModepopup::OnClickMultiPlay);
    Handlers().Register("OnClickClose", this, &LobbySelectGameModepopup::OnClickClose);
}

void LobbySelectGameModepopup::OnPop() {
    UIBasePopup::OnPop();
    // A set-up still waiting on its atlas ends with this showing.
    ++_showingSerial;
}

bool LobbySelectGameModepopup::IsShowing(int serial) const {
    // The serial tells two showings of one pooled popup apart: a set-up started as 3 fails here
    // once OnPop has made it 4, even if the popup is open again.
    return serial == _showingSerial && !WillBeHide && Owner() && Owner()->ActiveInHierarchy();
}

// Tape and next-season group show together, the running-season group only without them, so one
// countdown is in view at a time.
void LobbySelectGameModepopup::ShowBetweenSeasons(bool between) {
    util::Show(_goTape, between);
    util::Show(_goNextSeason, between);
    util::Show(_goSeason, !between);
}

engine::Routine LobbySelectGameModepopup::Setup() {
    // Taken at the start, so that a later Setup or OnPop makes this run out of date.
    const int serial = ++_showingSerial;
    // The routine runs on the opener: this popup may go back to its pool, or away, while it waits.
    engine::Ref<LobbySelectGameModepopup> self(this);
    const int unlock = lobby::UnlockLevel(Define::ContentsUnlockType::MultiMode);
    // The title images come from the atlas of the client's language.
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // Falls back to KR when there is no client state.
    const Define::LangType language = data ? data->_langType : Define::LangType::KR;
    const std::string address = AtlasPrefix + std::string(engine::EnumToName(language)) + ".spriteatlas";
    if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
        auto load = catalog->LoadAssetAsync<engine::SpriteAtlas>(address);
        while (!load.IsDone()) {
            co_await engine::NextFrame();
            // The reference is tested first, because the popup may have been destroyed during the
            // frame and its members could then not be read.
            if (!self || !self->IsShowing(serial)) {
                co_return;
            }
        }
        if (load.Succeeded() && load.Result()) {
            _localSpriteAtlas = load.Result();
            SetTitle(_singleTitleImage, *_localSpriteAtlas, "Title_Image_Single");
            SetTitle(_multiTitleImage, *_localSpriteAtlas, "Title_Image_Multi");
        } else {
            // A missing atlas costs only the title images; the level and season steps below still
            // run.
            ModeLog.Warning(fmt::format("LobbySelectGameModepopup: no title atlas {}: {}", address, load.ErrorText()));
        }
    } else {
        ModeLog.Warning("LobbySelectGameModepopup: no asset catalog for the title images");
    }
    // Checked once more before the buttons and countdowns are touched. No wait follows in this
    // routine, so the answer holds to its end.
    if (!self || !self->IsShowing(serial)) {
        co_return;
    }
    // Without user data the level counts as 0. The unlock level itself is enough: with 10 as the
    // limit, level 9 hides the button and level 10 shows it.
    const int level = data && data->UserInfo ? data->UserInfo->GetUserLevel() : 0;
    if (level < unlock) {
        util::Show(_goMultimodeBtn, false);
        // A locked player needs no countdown, so the season groups are left as they were.
        co_return;
    }
    util::Show(_goMultimodeBtn, true);
    const TableCommonMultiPlayInfo* seasons = Seasons();
    const Qorvel::CommonMultiPlayInfoData* running = seasons ? seasons->GetCommonMultiPlay() : nullptr;
    ShowBetweenSeasons(running == nullptr);
    // A running season counts down to its end; between seasons, to the next one's start.
    if (running) {
        StartRoutine("RemainSeason", RemainSeason(running->SeasonEndTime));
        co_return;
    }
    // With season id 4 this looks for row 5. Without such a row the popup keeps the
    // between-seasons look and starts no countdown.
    const Qorvel::CommonMultiPlayInfoData* next = seasons ? seasons->GetCommonMultiPlayInfo(SeasonId() + 1) : nullptr;
    if (next) {
        StartRoutine("NextSeason", NextSeason(next->SeasonStartTime));
    }
}

// Works out the time left from the server clock on each turn instead of counting down, so uneven
// waits do not add up to an error. At 0 seconds it hands over to NextSeason.
engine::Routine LobbySelectGameModepopup::RemainSeason(engine::DateTime seasonEnd) {
    while (true) {
        const std::int64_t seconds = SecondsUntil(seasonEnd);
        if (seconds > 0) {
            if (_textRemainTime) {
                _textRemainTime->SetText(StringHelper::GetStringFormat("아웃게임_모드선택_시즌종료시간안내", SeasonId()) +
                                         StringHelper::FormattedTimeSpanDayPart(seconds));
            }
            co_await engine::WaitSeconds(WaitForSeconds);
            continue;
        }
        // The groups switch before the next countdown starts: one whose season has already begun switches
        // straight back.
        ShowBetweenSeasons(true);
        const TableCommonMultiPlayInfo* seasons = Seasons();
        // The id still names the season that has just ended, so the next one is id + 1. It is not
        // raised here; NextSeason does that when the new season begins.
        if (const Qorvel::CommonMultiPlayInfoData* next =
                seasons ? seasons->GetCommonMultiPlayInfo(SeasonId() + 1) : nullptr) {
            StartRoutine("NextSeason", NextSeason(next->SeasonStartTime));
        }
        co_return;
    }
}

// Mirrors RemainSeason: it counts to the start of a season, makes that season the current one and
// hands back to the countdown to its end.
engine::Routine LobbySelectGameModepopup::NextSeason(engine::DateTime seasonStart) {
    while (true) {
        const std::int64_t seconds = SecondsUntil(seasonStart);
        if (seconds > 0) {
            if (_textNextRemainTime) {
                _textNextRemainTime->SetText(StringHelper::FormattedTimeSpanDayPart(seconds));
            }
            co_await engine::WaitSeconds(WaitForSeconds);
            continue;
        }
        ShowBetweenSeasons(false);
        MultiPlayManager* race = MultiPlayManager::Instance();
        if (race) {
            // Must come before the look-up below, which reads the id back through SeasonId(): 4
            // becomes 5, and row 5 gives the end time of the season that has just begun.
            ++race->MultiplaySeasonId;
        }
        const TableCommonMultiPlayInfo* seasons = Seasons();
        if (const Qorvel::CommonMultiPlayInfoData* row = seasons ? seasons->GetCommonMultiPlayInfo(SeasonId()) : nullptr) {
            // Without a row for the new id the season group stays in view, but no further
            // countdown starts.
            StartRoutine("RemainSeason", RemainSeason(row->SeasonEndTime));
        }
        co_return;
    }
}

void LobbySelectGameModepopup::OnClickSinglePlay() {
    UIManager* ui = UIManager::Instance();
    if (SingleMode_Root* page = ui ? ui->Push<SingleMode_Root>() : nullptr) {
        page->Setup();
    }
}

void LobbySelectGameModepopup::OnClickMultiPlay() {
    const TableCommonMultiPlayInfo* seasons = Seasons();
    // The table is asked again at the click, so the choice does not depend on which group the
    // countdowns last showed.
    if (seasons && seasons->GetCommonMultiPlay()) {
        if (NetworkManager* network = NetworkManager::Instance()) {
            // Only the season info is requested; no page is pushed from here.
            network->Request(Qorvel::Paths::MultiplaySeasonInfo, {}, {}, true);
        }
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        // Reached when no season is running or the table is missing: the player gets an OK box and
        // no request is sent.
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "OK팝업_시즌초기화_정산시간");
    }
}
