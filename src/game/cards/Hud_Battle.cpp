/*
 * Shows the values of the running game (HP, gold, floor, deck size, snacks, clock) and opens the
 * deck, option and chapter popups. Setup pulls everything from the global state; later changes
 * arrive through the Set and Refresh methods. The clock text has two drivers: a counter for single
 * games, kept in the settings between sessions, and a race countdown worked out from UTC time. The
 * countdown also drives the opponents' notices, the rank timetable and the give-up at the end of
 * the race. Snack slots and notices are borrowed from the global pool.
 */
#include "game/cards/Hud_Battle.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/MultiPlayRankList.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/cards/RunOptionPopups.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeCommonCRT.h"
#include "game/multi/MultiModeViews.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/CurrencyAnimation.h"
#include "ui/EffectComponents.h"
#include "ui/PemruTween.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"
#include "ui/TextChangeEffect.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

const engine::Logger HudLog{"cards"};

// Holds the function that supplies the battle's tooltips; empty until SetBattleTooltipSource is
// called. As a static inside the function it is built on first use, whatever the order of
// start-up.
std::function<std::vector<engine::SceneObject*>()>& BattleTooltips() {
    static std::function<std::vector<engine::SceneObject*>()> source;
    return source;
}

// The number a text shows, "," removed; 0 when it holds none.
std::int64_t ShownNumber(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c != ',') {
            digits.push_back(c);
        }
    }
    std::int64_t value = 0;
    // The whole text has to be a number. "1,250" gives 1250; "12/30" stops at the slash, before
    // the end of the digits, and gives 0; an empty text is an error and gives 0 as well.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

std::string Plain(std::int64_t value) {
    return std::to_string(value);
}

// Null unless a multiplayer game with its info is present, which is how the callers tell a race
// from a single game. The pointer leads into the manager's own data, so use it at once and do not
// keep it across a wait.
const Qorvel::InGameInfoSimple* CurrentRace() {
    MultiPlayManager* multi = MultiPlayManager::Instance();
    if (!multi || !multi->CurrentMultiGameInfo || !multi->CurrentMultiGameInfo->InGameInfo) {
        return nullptr;
    }
    return &*multi->CurrentMultiGameInfo->InGameInfo;
}

engine::Transform* TransformOf(engine::SceneObject* node) {
    return node ? node->GetComponent<engine::Transform>() : nullptr;
}

} // namespace

// Only the base and the atlas name are carried over. Slots, timers and bound parts belong to one
// HUD and are not taken from the source.
Hud_Battle::Hud_Battle(const Hud_Battle& other) : UIBasePage(other), _iconAtlas(other._iconAtlas) {}

void Hud_Battle::DescribeBindings(engine::ViewBindings<Hud_Battle>& b) {
    b.Bind(&Hud_Battle::_goInstanceBuffSlot, "SnackSlots");
    b.Bind(&Hud_Battle::_HPText, "Hp/TextHp");
    b.Bind(&Hud_Battle::_hpIcon, "Hp/Icon");
    b.Bind(&Hud_Battle::_hpNumerator, "Hp/Numerator");
    b.Bind(&Hud_Battle::_hpDenominator, "Hp/Denominator");
    b.Bind(&Hud_Battle::_GoldText, "Gold/TextGold");
    // The counter and the text sit on the same node, which is why SetBadge writes through one or
    // the other, not both.
    b.Bind(&Hud_Battle::_goldCount, "Gold/TextGold");
    b.Bind(&Hud_Battle::_gold, "Gold/Change");
    b.Bind(&Hud_Battle::_goDeck, "Deck");
    b.Bind(&Hud_Battle::_DeckCountText, "Deck/TextDeck");
    b.Bind(&Hud_Battle::_FloorText, "Floor/TextFloor");
    b.Bind(&Hud_Battle::_textTime, "Clock/TextTime");
    b.Bind(&Hud_Battle::_timeIcon, "Clock/Icon");
    b.Bind(&Hud_Battle::_goCenterPivot, "CenterPivot");
    b.Bind(&Hud_Battle::_goMultiCRTPivot, "NoticePivot");
    b.Bind(&Hud_Battle::_goEffHeal, "EffHeal");
    b.Bind(&Hud_Battle::_tooltips, {"Tooltips/Clock"});
}

void Hud_Battle::Awake() {
    Handlers().Register("OnClickViewDeckList", this, &Hud_Battle::OnClickViewDeckList);
    Handlers().Register("OnClickOption", this, &Hud_Battle::OnClickOption);
    Handlers().Register("OnClickChapterView", this, &Hud_Battle::OnClickChapterView);
    Handlers().Register("OnClickToolTipClose", this, &Hud_Battle::OnClickToolTipClose);
    Handlers().Register("OnClickInstanceBuffClose", this, &Hud_Battle::OnClickInstanceBuffClose);
}

// User 7 gets "SINGLE_TIMER_7", so players sharing a device keep separate times. Reading, setting
// and saving the time must all use this key.
std::string Hud_Battle::SingleTimerKey() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return "SINGLE_TIMER_" + std::to_string(state ? state->UserId() : 0);
}

void Hud_Battle::SetBattleTooltipSource(std::function<std::vector<engine::SceneObject*>()> source) {
    BattleTooltips() = std::move(source);
}

Pemru::Tween::PemruTween* Hud_Battle::HpTween() const {
    return _hpIcon ? _hpIcon->Owner()->GetComponent<Pemru::Tween::PemruTween>() : nullptr;
}

Pemru::Tween::PemruTween* Hud_Battle::TimeTween() const {
    return _timeIcon ? _timeIcon->GetComponent<Pemru::Tween::PemruTween>() : nullptr;
}

bool Hud_Battle::HpPulse() const {
    const auto* tween = HpTween();
    return tween && tween->isPlaying();
}

bool Hud_Battle::TimePulse() const {
    const auto* tween = TimeTween();
    return tween && tween->isPlaying();
}

void Hud_Battle::SetPulse(Pemru::Tween::PemruTween* tween, engine::SceneObject* target, bool on) {
    // The size is reset before anything else, so a pulse starts from normal scale.
    if (engine::Transform* transform = TransformOf(target)) {
        transform->SetLocalScale(engine::Vector3::One());
    }
    if (!tween) {
        return;
    }
    if (on) {
        // The race countdown asks for the pulse again on each tick in the warning range; a tween
        // that already plays is not started anew.
        if (!tween->isPlaying()) {
            tween->SetEnabled(true);
            tween->Invoke(0.0f);
        }
    } else if (tween->isPlaying() || tween->Enabled()) {
        tween->InvokeStop();
        if (engine::Transform* transform = TransformOf(target)) {
            transform->SetLocalScale(engine::Vector3::One());
        }
    }
}

engine::Component* Hud_Battle::Grid() const {
    return _goInstanceBuffSlot ? _goInstanceBuffSlot->GetComponent<engine::GridLayoutGroup>() : nullptr;
}

void Hud_Battle::Setup(bool isBattle) {
    _isBattle = isBattle;
    // The minimum date means "not stopped": OnClickChapterView then uses the current time until
    // StopTimer sets a real one.
    _endTime = engine::DateTime::MinValue();
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->UserInfo || !state->InGameInfo) {
        return;
    }
    const Qorvel::InGameInfo& run = *state->InGameInfo;
    SetBadge(run.IngameBadge, false);
    SetHP(run.CurHP, run.MaxHP, false);
    // The floor is the one being played, so one more than those cleared: four cleared shows 5, and
    // no chapter info shows 1.
    SetFloor(static_cast<int>(run.ChapterInfo ? run.ChapterInfo->ClearList.size() : 0) + 1);
    RefreshInstanceBuff(false, nullptr);
    SetDeckCount(static_cast<int>(run.UserDeckList.size()));

    // Switched off first, so a warning from an earlier game does not go on; a race that is already
    // late switches it on again below.
    SetPulse(TimeTween(), _timeIcon, false);
    if (const Qorvel::InGameInfoSimple* race = CurrentRace()) {
        const auto start = TimeManager::ToUTCTime(race->StartTime);
        const auto end = TimeManager::ToUTCTime(race->EndTime);
        const auto now = TimeManager::GetCurrntUTCTime();
        // The share of the race still to run: with 600 s in all and 450 s gone it is 150 / 600 =
        // 0.25.
        const float remain = static_cast<float>(end - now) / static_cast<float>(end - start);
        if (remain <= RaceWarningRate) {
            SetPulse(TimeTween(), _timeIcon, true);
        }
    } else {
        // Single games only. The race clock needs its start and end times and is started by
        // SetMultiModeRemainTime.
        RestartSingleClock();
    }
    // Standing notices go back to their pool: destroyed, the pool would go on counting copies that are gone.
    if (_goMultiCRTPivot) {
        GlobalPoolManager::Get()->ReleaseChildren(_goMultiCRTPivot);
    }
}

void Hud_Battle::RestartSingleClock() {
    // The old counter must go first: two of them would both add to singleTime and the clock would
    // run double. While the HUD is inactive no new one starts, so the clock stands until the next
    // call.
    StopRoutine(_singleTimer);
    if (Owner()->ActiveInHierarchy()) {
        _singleTimer = StartRoutine("SingleTimer", CoSingleTimer());
    }
}

void Hud_Battle::ShowTime() {
    if (_textTime) {
        _textTime->SetText(StringHelper::TimeToStrHMS(singleTime));
    }
}

engine::Routine Hud_Battle::CoSingleTimer() {
    // The starting value comes from the settings, not from the member, so whoever wants another
    // time must store it before the routine starts.
    singleTime = engine::Settings::Current().GetInt(SingleTimerKey(), 0);
    ShowTime();
    while (true) {
        // Counts waits instead of comparing clock times: a stored 125 shows 128 after three waits.
        co_await WaitOneSeconds;
        ++singleTime;
        ShowTime();
    }
}

void Hud_Battle::SetTimer(std::int64_t playTime) {
    // Store, then restart: the settings entry is how the new time reaches the routine, and in the
    // reverse order it could still read the old one.
    engine::Settings::Current().SetInt(SingleTimerKey(), static_cast<int>(playTime));
    RestartSingleClock();
}

void Hud_Battle::SavePlayTime() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    // A race has no counter worth saving. A time of 0 is skipped as well, so a HUD that has not
    // counted yet does not wipe the stored time.
    if (!state || !state->InGameInfo || state->InGameInfo->GameType != Define::GameType::Single || singleTime <= 0) {
        return;
    }
    HudLog.Info(fmt::format("SINGLE_TIMER_{}, Time : {}", state->UserId(), singleTime));
    engine::Settings::Current().SetInt(SingleTimerKey(), static_cast<int>(singleTime));
}

void Hud_Battle::OnApplicationPause(bool paused) {
    // Only the change into pause saves. Seconds counted since the last save exist in memory alone,
    // and a paused app may not come back.
    if (paused) {
        SavePlayTime();
    }
}

void Hud_Battle::OnApplicationQuit() {
    SavePlayTime();
}

void Hud_Battle::StopTimer(int endSec) {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* row =
        state && state->InGameInfo && state->InGameInfo->ChapterInfo && chapters
            ? chapters->GetChapterCommon(state->InGameInfo->ChapterInfo->Id)
            : nullptr;
    // In a multiplayer chapter the end is fixed as the race start plus endSec: a start at 12:00:00
    // and 95 give 12:01:35, which the chapter popup then shows. The countdown stops in either
    // case; the single counter is not touched.
    if (row && row->ChapterState == Qorvel::ChapterType::Multi) {
        if (const Qorvel::InGameInfoSimple* race = CurrentRace()) {
            _endTime = race->StartTime.AddSeconds(endSec);
        }
    }
    if (_timerRoutine.IsRunning()) {
        StopRoutine(_timerRoutine);
    }
}

namespace {

// The strip of the running battle, or none outside a battle.
MultiPlayRankList* BattleRankList() {
    UIManager* ui = UIManager::Instance();
    if (!Battle2::Instance() || !ui) {
        return nullptr;
    }
    Ingame_Root* root = ui->Find<Ingame_Root>();
    return root ? root->_rankList : nullptr;
}

MultiModeChapter* OpenRaceMap() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Find<MultiModeChapter>() : nullptr;
}

// The time-over overlay on the popup stack, pushed when there is none, with its screen-off objects hidden.
MultiModeTimeOverEffectPopup* ShowTimeOver() {
    UIManager* ui = UIManager::Instance();
    // The countdown calls this on each tick near the end of the race, so an open overlay is looked
    // up before one is pushed; otherwise overlays would pile up.
    MultiModeTimeOverEffectPopup* popup = ui ? ui->FindPopup<MultiModeTimeOverEffectPopup>() : nullptr;
    if (!popup && ui) {
        popup = ui->PushPopup<MultiModeTimeOverEffectPopup>();
    }
    if (popup) {
        popup->Setup();
    }
    return popup;
}

// A due timetable entry: the open map of the same game redraws its markers and tiles, or the battle's strip
// re-ranks; with neither on screen it is dropped.
void ApplyRankInfo(const Qorvel::MultiPlayerRankInfo& entry) {
    if (!Battle2::Instance()) {
        MultiModeChapter* map = OpenRaceMap();
        MultiPlayManager* multi = MultiPlayManager::Instance();
        const auto& current = multi ? multi->CurrentMultiGameInfo : nullptr;
        const auto& shown = map ? map->Race() : nullptr;
        // A map that shows another game is left alone. For the map the entry is only the signal to
        // redraw; its location is used by the battle's strip alone.
        if (shown && current && shown->InGameInfo && current->InGameInfo &&
            shown->InGameInfo->GameId == current->InGameInfo->GameId) {
            map->QueueRefresh(map->RefreshThumbNail());
            map->RefreshCRT();
        }
        return;
    }
    if (MultiPlayRankList* list = BattleRankList()) {
        list->RefreshRank(entry.PlayerStageLocation, false);
    }
}

} // namespace

// Begins a race countdown from scratch. Everything the routine relies on is reset before it
// starts: an old give-up state would keep the new race from ending, and old nicknames would
// silence notices.
void Hud_Battle::SetMultiModeRemainTime(std::int64_t startTime, std::int64_t endTime) {
    if (MultiPlayManager* multi = MultiPlayManager::Instance()) {
        _rankInfo = multi->SortRankInfos().value_or(std::vector<Qorvel::MultiPlayerRankInfo>{});
    }
    if (MultiPlayRankList* list = BattleRankList(); list && !_rankInfo.empty()) {
        // Gives the strip a first order at once. The entry stays in the list, so the countdown
        // applies it again when its time comes.
        list->RefreshRank(_rankInfo.front().PlayerStageLocation, true);
    }
    _giveUp = GiveUpState::None;
    _lastCheckTime.reset();
    _noticed.clear();
    if (_timerRoutine.IsRunning()) {
        // One countdown at a time; a second would check the opponents and work through the
        // timetable in parallel.
        StopRoutine(_timerRoutine);
    }
    if (Owner()->ActiveInHierarchy()) {
        _timerRoutine = StartRoutine("MultiWaitTime", Co_MultiWaitTime(startTime, endTime));
    }
}

engine::Routine Hud_Battle::Co_MultiWaitTime(std::int64_t startTime, std::int64_t endTime) {
    // The HUD can be destroyed during a wait. After each wait self must be tested before members
    // are touched again.
    engine::Ref<Hud_Battle> self(this);
    // Lives outside the loop, so a colour once set stays for the following ticks.
    std::string colorCode;
    while (true) {
        const std::int64_t now = TimeManager::GetCurrntUTCTime();
        const std::int64_t remaining = endTime - now;
        // Written here as well as at the end of the tick, because the time-over animations below
        // can hold the tick up and the text should already show the final time.
        if (_textTime) {
            _textTime->SetText(StringHelper::TimeToStrHMS(remaining, colorCode));
        }
        CheckEnemyPlayerState(now - startTime);
        if (remaining <= 0) {
            // The give-up moves from None to Pending, and to Failed if it does not get through.
            // None starts the ending once, Pending keeps later ticks quiet and Failed sends again
            // on the next tick.
            if (_giveUp == GiveUpState::None) {
                _giveUp = GiveUpState::Pending;
                // The request waits for both clips of the overlay. Without an overlay it goes out
                // at once, so the race ends even when nothing can be shown.
                engine::Ref<MultiModeTimeOverEffectPopup> overlay(ShowTimeOver());
                if (overlay) {
                    co_await util::WaitAnimation(overlay->_animation, MultiModeTimeOverEffectPopup::IdleClip, {});
                }
                // Both are tested again because either may have gone during the first clip.
                if (self && overlay) {
                    co_await util::WaitAnimation(overlay->_animation, MultiModeTimeOverEffectPopup::FinalClip, {});
                }
                if (!self) {
                    co_return;
                }
                SendGiveUp();
            } else if (_giveUp == GiveUpState::Failed) {
                // The last give-up was lost on the way: without another, the race would never end.
                SendGiveUp();
            }
        } else {
            // Share of the race left: in a 600 s race, 45 s left is 0.075, which opens the overlay
            // and turns the text red. Above a tenth but within RaceWarningRate the icon pulses and
            // the text is yellow.
            const float ratio = static_cast<float>(endTime - now) / static_cast<float>(endTime - startTime);
            if (ratio <= 0.1f) {
                ShowTimeOver();
                colorCode = "#FF3B3B";
            } else if (ratio <= RaceWarningRate) {
                SetPulse(TimeTween(), _timeIcon, true);
                colorCode = "#FFF833";
            }
        }
        const std::int64_t playSeconds = now - startTime;
        // Strictly later than the alert: an AlertTime of 30 becomes due at second 31. One entry is
        // handled per tick, so when two are due the other follows a tick later.
        auto due = std::find_if(_rankInfo.begin(), _rankInfo.end(), [playSeconds](const auto& entry) {
            return entry.AlertTime < static_cast<double>(playSeconds);
        });
        if (due != _rankInfo.end()) {
            // Moved out before the erase, which invalidates the iterator.
            const Qorvel::MultiPlayerRankInfo entry = std::move(*due);
            _rankInfo.erase(due);
            ApplyRankInfo(entry);
        }
        if (_textTime) {
            _textTime->SetText(StringHelper::TimeToStrHMS(remaining, colorCode));
        }
        co_await WaitOneSeconds;
        if (!self) {
            co_return;
        }
    }
}

void Hud_Battle::SendGiveUp() {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        // Counted as a lost request, so the countdown tries again on its next tick.
        _giveUp = GiveUpState::Failed;
        return;
    }
    // Set before the request leaves, so no tick sends a second one while the answer is open. After
    // success it stays this way and nothing more is sent.
    _giveUp = GiveUpState::Pending;
    Qorvel::GameOver body;
    body.GiveUp = true;
    // The answer may arrive after the HUD is gone; the callback therefore tests the reference
    // first.
    engine::Ref<Hud_Battle> self(this);
    network->Request(Qorvel::Paths::GameOver, body, NetworkManager::ShowFailureThen([self] {
                         if (self) {
                             self->_giveUp = GiveUpState::Failed;
                         }
                     }));
}

void Hud_Battle::CheckEnemyPlayerState(std::int64_t checkTime) {
    MultiPlayManager* multi = MultiPlayManager::Instance();
    const std::vector<Qorvel::MultiEnemyClearData>* records = multi ? multi->MultiEnemyClearDataList() : nullptr;
    const auto seconds = static_cast<std::int32_t>(checkTime);
    // The first check covers its own second; later ones every second since the last, so a tick that skips the
    // second after an opponent's end still shows its notice.
    const std::int64_t after = _lastCheckTime.value_or(checkTime - 1);
    // Stored even when there are no records yet, so the next window starts where this one ended.
    _lastCheckTime = checkTime;
    if (!records) {
        return;
    }
    for (const Qorvel::MultiEnemyClearData& record : *records) {
        // Nicknames are the key: each opponent gets at most one notice per countdown.
        if (!record.PlayHistory || _noticed.contains(record.Nickname)) {
            continue;
        }
        // The notice is due one second after the opponent's end. With an elapsed time of 42 it is
        // due at 43: if the last check was at 41 and this one is at 44, 43 lies in between and the
        // notice shows. An end that was due before the first window stays silent.
        const std::int32_t dueAt = static_cast<std::int32_t>(record.PlayHistory->ElapsedTime) + 1;
        if (dueAt <= after || dueAt > seconds) {
            continue;
        }
        _noticed.insert(record.Nickname);
        engine::Ref<engine::SceneObject> node =
            GlobalPoolManager::Get()->Acquire(MultiModeCommonCRT::PoolGroup, _goMultiCRTPivot);
        if (!node) {
            continue;
        }
        node->SetActive(true);
        // A pooled node may still carry the scale and position of its last use.
        if (engine::Transform* transform = TransformOf(node.Get())) {
            transform->SetLocalScale(engine::Vector3::One());
            transform->SetLocalPosition({0, 0, 0});
        }
        if (auto* notice = node->GetComponent<MultiModeCommonCRT>()) {
            notice->Setup(record);
        }
        // An open race map is set up again, since an opponent's end has just become visible.
        if (MultiModeChapter* map = OpenRaceMap()) {
            map->Setup(false);
        }
    }
}

void Hud_Battle::SetBadge(std::int64_t gold, bool isPlayAni) {
    // The old amount is read from the text on screen, so changes are measured against what the
    // player sees. With 1200 shown, 1350 plays the gain sound, 1100 the loss sound and 1200 none.
    const std::string shownText = _GoldText ? _GoldText->GetText() : std::string();
    const std::int64_t shown = ShownNumber(shownText);
    if (SoundManager* sound = SoundManager::Instance()) {
        if (gold > shown) {
            sound->PlayFx("FX_Badge_Get.wav");
        } else if (gold < shown) {
            sound->PlayFx("FX_Badge_Lose.wav");
        }
    }
    // isPlayAni governs this change display only; the sound and the count do not depend on it.
    if (isPlayAni && _gold) {
        _gold->PlayAni(gold, Plain(shown));
    }
    // The counter runs from the shown to the new amount in 1 s. The text is set directly only when
    // there is no counter, which would otherwise write to the same node.
    if (_goldCount) {
        _goldCount->SetNum(shown, gold, 1.0f);
    } else if (_GoldText) {
        _GoldText->SetText(Plain(gold));
    }
}

void Hud_Battle::SetHP(int curHp, int maxHp, bool isPlayAni) {
    // Compared as floats: whole-number division would turn 90 of 100 into 0 and show every wounded
    // character as low.
    const bool low = static_cast<float>(curHp) / static_cast<float>(maxHp) <= LowHpRate;
    if (_hpIcon) {
        _hpIcon->SetSprite(_iconAtlas, low ? LowHpIcon : HpIcon);
    }
    SetPulse(HpTween(), _hpIcon ? _hpIcon->Owner() : nullptr, low);
    // Has to run before the text is overwritten below, because the old values are read from it:
    // with "30/80" on screen and 25 coming in, the numerator counts from 30 and the denominator
    // from 80.
    if (isPlayAni && _HPText) {
        // A text without a "/" half (the released "0", a template's first text) counts from 0.
        const std::string& text = _HPText->GetText();
        const std::size_t slash = text.find('/');
        const std::int64_t numerator = slash == std::string::npos ? 0 : ShownNumber(text.substr(0, slash));
        const std::int64_t denominator = slash == std::string::npos ? 0 : ShownNumber(text.substr(slash + 1));
        if (_hpNumerator) {
            _hpNumerator->PlayAni(curHp, Plain(numerator));
        }
        if (_hpDenominator) {
            _hpDenominator->PlayAni(maxHp, Plain(denominator));
        }
    }
    if (_HPText) {
        _HPText->SetText(fmt::format("{}/{}", curHp, maxHp));
    }
}

void Hud_Battle::SetFloor(int floor) {
    if (_FloorText) {
        _FloorText->SetText(StringHelper::GetStringFormat("인게임_챕터맵_간이스테이지", floor));
    }
}

void Hud_Battle::SetDeckCount(int count) {
    if (_DeckCountText) {
        _DeckCountText->SetText(std::to_string(count));
    }
}

// Collects the slots that still exist and carry the component. Callers walk this separate list, so
// _instanceBuffItemHudList may shrink meanwhile. Dead references are skipped, so positions in the
// two lists can differ.
std::vector<InstanceBuffItem_Hud*> Hud_Battle::InstanceBuffItems() const {
    std::vector<InstanceBuffItem_Hud*> items;
    for (const engine::Ref<engine::SceneObject>& slot : _instanceBuffItemHudList) {
        if (slot) {
            if (auto* item = slot->GetComponent<InstanceBuffItem_Hud>()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

// Borrows a slot, notes it in the list and returns it without a snack; the caller has to run Setup
// on it. An empty pool is logged and gives null.
InstanceBuffItem_Hud* Hud_Battle::NewSlot() {
    engine::Ref<engine::SceneObject> node =
        GlobalPoolManager::Get()->Acquire(InstanceBuffItem_Hud::PoolGroup, _goInstanceBuffSlot);
    if (!node) {
        HudLog.Error(std::string("no pooled snack slot : ") + InstanceBuffItem_Hud::PoolGroup);
        return nullptr;
    }
    node->SetActive(true);
    if (engine::Transform* transform = TransformOf(node.Get())) {
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition({0, 0, 0});
    }
    _instanceBuffItemHudList.push_back(node);
    return node->GetComponent<InstanceBuffItem_Hud>();
}

// Matches the slots to the run's snacks in two passes: the first updates or adds, the second
// removes what no longer has a snack. With slots 1, 2, 3 and snacks 1, 3, 4, slots 1 and 3 are
// refreshed, 4 is added and 2 leaves. cbRemove goes only to the leave effects: with isRemoveEffect
// off, or no slot leaving, it is not called.
void Hud_Battle::RefreshInstanceBuff(bool isRemoveEffect, std::function<void()> cbRemove) {
    if (engine::Component* grid = Grid()) {
        grid->SetEnabled(true);
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    // A lasting empty list for the reference below to bind to. Without a run there are no snacks,
    // and every slot leaves.
    static const std::vector<Qorvel::UserInstanceBuffInfo> none;
    const std::vector<Qorvel::UserInstanceBuffInfo>& snacks =
        state && state->InGameInfo ? state->InGameInfo->UserInstanceBuffList : none;
    auto onClick = [this](int index) { OnClickInstanceBuff(index); };

    for (std::size_t i = 0; i < snacks.size(); ++i) {
        InstanceBuffItem_Hud* slot = nullptr;
        for (InstanceBuffItem_Hud* item : InstanceBuffItems()) {
            // Compared by index, not by InstanceBuffId, so two snacks of the same kind keep their
            // own slots.
            if (item->UserInstanceBuff() && item->UserInstanceBuff()->index == snacks[i].index) {
                slot = item;
                break;
            }
        }
        if (!slot) {
            slot = NewSlot();
        }
        if (slot) {
            slot->Setup(snacks[i], onClick, static_cast<int>(i));
        }
    }

    // Collected anew, since the first pass may have added slots.
    for (InstanceBuffItem_Hud* item : InstanceBuffItems()) {
        const bool kept = item->UserInstanceBuff() &&
                          std::any_of(snacks.begin(), snacks.end(), [&](const Qorvel::UserInstanceBuffInfo& snack) {
                              return snack.index == item->UserInstanceBuff()->index;
                          });
        if (kept) {
            continue;
        }
        if (isRemoveEffect) {
            StartRoutine(item->RemoveEffect(_instanceBuffItemHudList, _goCenterPivot, Grid(), cbRemove));
            continue;
        }
        // Keeps hold of the node while its entry is erased from the list, so that it can still be
        // handed to the pool.
        engine::Ref<engine::SceneObject> node(item->Owner());
        std::erase_if(_instanceBuffItemHudList,
                      [&](const engine::Ref<engine::SceneObject>& slot) { return slot.Get() == node.Get(); });
        GlobalPoolManager::Get()->Release(node);
    }
}

// Adds or removes one snack without comparing the whole list.
void Hud_Battle::RefreshInstanceBuff(const Qorvel::UserInstanceBuffInfo& buff, bool isRemoveEffect) {
    if (!isRemoveEffect) {
        if (InstanceBuffItem_Hud* slot = NewSlot()) {
            // NewSlot has already appended the slot, so its position is the size minus one: a
            // third slot gets 2.
            slot->Setup(buff, [this](int index) { OnClickInstanceBuff(index); },
                        static_cast<int>(_instanceBuffItemHudList.size()) - 1);
        }
        return;
    }
    // Captures nothing and looks the manager up when it runs, so it does not depend on the HUD
    // while the effect plays.
    auto next = [] {
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->isNext = true;
        }
    };
    bool matched = false;
    for (InstanceBuffItem_Hud* item : InstanceBuffItems()) {
        if (item->UserInstanceBuff() && item->UserInstanceBuff()->index == buff.index) {
            matched = true;
            StartRoutine(item->RemoveEffect(_instanceBuffItemHudList, _goCenterPivot, Grid(), next));
        }
    }
    // Without a slot to leave, nothing would ever let the sequencer show its next result.
    if (!matched) {
        next();
    }
}

void Hud_Battle::NoticeInstanceBuffActive(const Qorvel::UserInstanceBuffInfo& instanceBuffInfo) {
    const std::vector<InstanceBuffItem_Hud*> items = InstanceBuffItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& shown = items[i]->UserInstanceBuff();
        // Matched by kind, not by index, and only the first match reacts.
        if (shown && shown->InstanceBuffId == instanceBuffInfo.InstanceBuffId) {
            items[i]->Setup(instanceBuffInfo, [this](int index) { OnClickInstanceBuff(index); },
                            static_cast<int>(i));
            // The slot runs its own alert, and only while it is active in the scene.
            if (items[i]->Owner()->ActiveInHierarchy()) {
                items[i]->StartRoutine(items[i]->PlayAnimation(InstanceBuffAnimationKind::Alert));
            }
            return;
        }
    }
}

void Hud_Battle::SetOnEffHeal() {
    if (_goEffHeal) {
        _goEffHeal->SetActive(true);
    }
}

void Hud_Battle::Release() {
    _instanceBuffItemHudList.clear();
    if (_goInstanceBuffSlot) {
        // The children are gathered first: destroying them while walking by index would shift the
        // rest and skip some.
        std::vector<engine::Ref<engine::SceneObject>> children;
        for (int i = 0; i < _goInstanceBuffSlot->ChildCount(); ++i) {
            children.emplace_back(_goInstanceBuffSlot->Child(i));
        }
        for (const engine::Ref<engine::SceneObject>& child : children) {
            engine::Object::DestroyImmediate(child.Get());
        }
    }
    if (_HPText) {
        // SetHP and SetBadge read their old values from these texts, so the next game counts up
        // from 0.
        _HPText->SetText("0");
    }
    if (_GoldText) {
        _GoldText->SetText("0");
    }
}

void Hud_Battle::OnClickViewDeckList() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // The button toggles: an open list is closed and nothing is pushed.
    if (DeckListPopup* open = ui->FindPopup<DeckListPopup>()) {
        open->Close();
        return;
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->InGameInfo) {
        return;
    }
    if (DeckListPopup* popup = ui->PushPopup<DeckListPopup>()) {
        // No click callback is given, so a tap on a card opens it enlarged.
        popup->Setup(state->InGameInfo->UserDeckList, StringHelper::GetString("인게임팝업_덱리스트_타이틀"),
                     DeckListPopup::DeckListType::Entire, nullptr, false, true, true);
    }
}

void Hud_Battle::OnClickOption() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // The restart popup closes in either case; after that the option popup toggles like the deck
    // list.
    if (CommonOptionRestartPopup* restart = ui->FindPopup<CommonOptionRestartPopup>()) {
        restart->Close();
    }
    if (CommonOptionPopup* open = ui->FindPopup<CommonOptionPopup>()) {
        open->Close();
        return;
    }
    if (CommonOptionPopup* popup = ui->PushPopup<CommonOptionPopup>()) {
        popup->Setup();
    }
}

void Hud_Battle::OnClickChapterView() {
    UIManager* ui = UIManager::Instance();
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!ui || !state || !state->InGameInfo) {
        return;
    }
    ChapterInfoPopup* popup = ui->FindPopup<ChapterInfoPopup>();
    if (!popup) {
        popup = ui->PushPopup<ChapterInfoPopup>();
    }
    if (!popup) {
        return;
    }
    const engine::DateTime moment =
        engine::DateTime::MinValue() < _endTime ? _endTime : TimeManager::GetCurrentDateTime();
    // The routine runs on the popup, not on the HUD, as it fills the popup's own view.
    popup->StartRoutine(popup->Setup(state->InGameInfo->ChapterInfo.value_or(Qorvel::ChapterInfo{}), moment));
}

void Hud_Battle::OnClickToolTipClose() {
    for (engine::SceneObject* tooltip : _tooltips) {
        if (tooltip) {
            tooltip->SetActive(false);
        }
    }
    if (Battle2::Instance() && BattleTooltips()) {
        // The first pair of brackets fetches the stored function, the second calls it. This
        // happens only in a battle and only when a source has been set.
        for (engine::SceneObject* tooltip : BattleTooltips()()) {
            if (tooltip) {
                tooltip->SetActive(false);
            }
        }
    }
}

void Hud_Battle::OnClickInstanceBuff(int index) {
    for (InstanceBuffItem_Hud* item : InstanceBuffItems()) {
        // Exactly the slots with this index show their tooltip and the others close theirs, so
        // opening one needs no separate close.
        item->SetToolTip(item->UserInstanceBuff() && item->UserInstanceBuff()->index == index);
    }
}

void Hud_Battle::OnClickInstanceBuffClose() {
    for (InstanceBuffItem_Hud* item : InstanceBuffItems()) {
        item->SetToolTip(false);
    }
}

// Seconds since the race began, or 0 without a race; the single-game counter plays no part here.
double Hud_Battle::playTime() const {
    const Qorvel::InGameInfoSimple* race = CurrentRace();
    if (!race) {
        return 0;
    }
    return TimeManager::GetCurrentDateTime().SecondsSince(race->StartTime);
}

// One call readies the HUD together with the card, effect, snack, option, reward and notice views
// registered here.
void RegisterHudBattleViews() {
    RegisterCardViews();
    Pemru::Tween::RegisterTemplateReaders();
    RegisterEffectComponentReaders();
    RegisterInstanceBuffViews();
    RegisterRunOptionPopups();
    RegisterCommonRewardPopupView();
    MultiModeCommonCRT::RegisterReader();
    RegisterViewClass<Hud_Battle>("Hud_Battle");
}
