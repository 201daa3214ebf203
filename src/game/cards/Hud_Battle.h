#pragma once
// The chapter run's top bar on the HUD stack (view template "Hud_Battle"): badges, hit points, floor, deck size,
// the snack slots and the clock. In a single run the clock counts the run's play time upward, once a scaled
// second, and survives restarts through the setting "SINGLE_TIMER_" + user id; in a race the race clock of the
// multiplayer mode runs on the bar instead (its routine kept in _timerRoutine). Response handlers, stations and
// the battle keep the bar current through its setters; only Setup reads the run state. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "state/records/MultiPlayerRankInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Component;
class Image;
class Text;
} // namespace engine

namespace Pemru::Tween {
class PemruTween;
} // namespace Pemru::Tween

class CurrencyAnimation;
class InstanceBuffItem_Hud;
class TextChangeEffect;

class Hud_Battle : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Hud_Battle"};
    static constexpr const char* LowHpIcon = "Common_Item_Icon_05_Small";
    static constexpr const char* HpIcon = "Common_Item_Icon_04_Small";
    static constexpr float LowHpRate = 0.2f;
    static constexpr float RaceWarningRate = 0.3f;

    Hud_Battle() = default;
    Hud_Battle(const Hud_Battle& other);
    static void DescribeBindings(engine::ViewBindings<Hud_Battle>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePage::ReadViewFields(view, fields);
        fields.Read("iconAtlas", view._iconAtlas);
    }

    // The stored key of the single clock for the signed-in player.
    static std::string SingleTimerKey();
    // The battle's own tooltips, hidden with the bar's when a battle runs (set by the battle; none by default).
    static void SetBattleTooltipSource(std::function<std::vector<engine::SceneObject*>()> source);

    // Refreshes everything from the run state and starts the right clock; nothing without a player or a run.
    void Setup(bool isBattle = false);
    // Whether the last Setup was for a battle (else the chapter map).
    bool IsBattle() const { return _isBattle; }
    // Badge count: the get or lose sound on a change, the change label with isPlayAni, and a 1 s count.
    void SetBadge(std::int64_t gold, bool isPlayAni);
    // Hit points as "cur/max"; at or below a fifth the low icon pulses.
    void SetHP(int curHp, int maxHp, bool isPlayAni);
    void SetFloor(int floor);
    void SetDeckCount(int count);
    // Syncs the snack slots with the run's snacks; a slot whose snack left exits with its effect when asked
    // (cbRemove after each exit), else at once.
    void RefreshInstanceBuff(bool isRemoveEffect, std::function<void()> cbRemove);
    // isRemoveEffect: the slots of that snack exit, then the result sequencer may go on; otherwise a new slot.
    void RefreshInstanceBuff(const Qorvel::UserInstanceBuffInfo& buff, bool isRemoveEffect);
    // Sets the slot of that snack up again and plays its alert.
    void NoticeInstanceBuffActive(const Qorvel::UserInstanceBuffInfo& instanceBuffInfo);
    void SetOnEffHeal();
    // Forgets the snack slots, destroys every child of the slot container at once, and sets the hit-point and
    // badge texts to "0".
    void Release();
    // Stores playTime as the single clock and restarts it.
    void SetTimer(std::int64_t playTime);
    // Records the race's end (a race chapter only) and stops the race clock; the single clock goes on.
    void StopTimer(int endSec);
    // The race clock from the race's start and end (Unix seconds): loads the rank timetable, ranks the battle's
    // strip on its first entry, and starts Co_MultiWaitTime (kept in _timerRoutine).
    void SetMultiModeRemainTime(std::int64_t startTime, std::int64_t endTime);
    // Once at once, then once a second: the countdown, the opponents' end notices, the yellow and red warnings
    // with the time-over overlay, one due timetable entry into the race map or the battle's rank list, and at the
    // end the give-up request, sent again on the next tick after a transport failure.
    engine::Routine Co_MultiWaitTime(std::int64_t startTime, std::int64_t endTime);
    // A notice under _goMultiCRTPivot for each opponent whose recorded end second has come by checkTime (race
    // seconds) since the last check, once per opponent; the open race map is set up again after each.
    void CheckEnemyPlayerState(std::int64_t checkTime);
    bool RaceClockRunning() const { return _timerRoutine.IsRunning(); }
    // Stores the single clock in a single run when it is above 0.
    void SavePlayTime();

    void OnClickViewDeckList();
    void OnClickOption();
    void OnClickChapterView();
    void OnClickToolTipClose();
    // Shows the tooltip of the snack with that index (a second tap hides it) and hides every other.
    void OnClickInstanceBuff(int index);
    // The snack tooltips' close area: every snack tooltip hidden.
    void OnClickInstanceBuffClose();

    // Seconds since the current race started, on the server clock; 0 outside a race.
    double playTime() const;

    // Kept for the scene loader and the battle: the slot objects in container order, the container and texts.
    std::vector<engine::Ref<engine::SceneObject>>& SnackSlots() { return _instanceBuffItemHudList; }
    engine::SceneObject* SnackSlotRoot() const { return _goInstanceBuffSlot; }
    engine::Text* TextHp() const { return _HPText; }
    engine::Text* TextGold() const { return _GoldText; }
    // The slot views in container order (objects without one are skipped).
    std::vector<InstanceBuffItem_Hud*> InstanceBuffItems() const;
    bool HpPulse() const;
    bool TimePulse() const;
    bool SingleClockRunning() const { return _singleTimer.IsRunning(); }

    engine::Text* _GoldText = nullptr;
    engine::Text* _HPText = nullptr;
    engine::Text* _DeckCountText = nullptr;
    engine::Text* _FloorText = nullptr;
    engine::Text* _textTime = nullptr;
    engine::Image* _hpIcon = nullptr;
    std::string _iconAtlas;
    engine::SceneObject* _goInstanceBuffSlot = nullptr;
    engine::SceneObject* _goCenterPivot = nullptr;
    engine::SceneObject* _goDeck = nullptr;
    engine::SceneObject* _goMultiCRTPivot = nullptr;
    engine::SceneObject* _goEffHeal = nullptr;
    engine::SceneObject* _timeIcon = nullptr;
    CurrencyAnimation* _hpNumerator = nullptr;
    CurrencyAnimation* _hpDenominator = nullptr;
    CurrencyAnimation* _gold = nullptr;
    TextChangeEffect* _goldCount = nullptr;
    std::vector<Qorvel::MultiPlayerRankInfo> _rankInfo;
    std::vector<engine::SceneObject*> _tooltips;
    engine::RoutineHandle _timerRoutine;
    engine::DateTime _endTime = engine::DateTime::MinValue();
    engine::TimedWait WaitOneSeconds = engine::WaitSeconds(1);
    std::int64_t singleTime = 0;
    bool _isBattle = false;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void RestartSingleClock();
    engine::Routine CoSingleTimer();
    void ShowTime();
    InstanceBuffItem_Hud* NewSlot();
    static void SetPulse(Pemru::Tween::PemruTween* tween, engine::SceneObject* target, bool on);
    Pemru::Tween::PemruTween* HpTween() const;
    Pemru::Tween::PemruTween* TimeTween() const;
    engine::Component* Grid() const;

    std::vector<engine::Ref<engine::SceneObject>> _instanceBuffItemHudList;
    engine::RoutineHandle _singleTimer;

    // The race clock's own state.
    enum class GiveUpState { None, Pending, Failed };
    void SendGiveUp();
    GiveUpState _giveUp = GiveUpState::None;
    std::optional<std::int64_t> _lastCheckTime;
    std::set<std::string> _noticed;
};

// Registers the bar, its snack views and the popups it opens with the template readers (idempotent).
void RegisterHudBattleViews();
