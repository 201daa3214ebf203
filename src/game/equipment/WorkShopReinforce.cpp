/*
 * Previews and starts the reinforcement of the page's chosen piece. Each Setup redraws everything
 * from the page's target and materials: it adds up the materials' experience, derives the new
 * level, stat and price, and moves the two bars to match. What the last redraw showed (level,
 * whether it was full, number of materials) is remembered, since it decides whether the bars jump,
 * glide or run through whole levels. Every bar movement goes through the state kept for its
 * slider, so a new one can stop the old one first. After a reply, ResultReinforce plays the change
 * and then runs its callback.
 */
#include "game/equipment/WorkShopReinforce.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxToast.h"
#include "app/views/ShortageBox.h"
#include "data/rows/EquipmentData.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/items/ItemSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/ProfileRules.h"
#include "ui/ButtonController.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

const engine::Logger ReinforceLog{"equipment"};

// Looks up a level row and logs the setting number and level when it is missing. The null is
// passed on, and the callers count such a row as nothing.
const Qorvel::EquipmentReinforceLvSetData* LevelRow(const Qorvel::UserEquipment& equip, int level) {
    const Qorvel::EquipmentReinforceLvSetData* row = equip.GetReinforceLevelSetting(level);
    if (!row) {
        const Qorvel::EquipmentData* data = equip.GetEquipmentData();
        ReinforceLog.Warning(
            fmt::format("데이터 없음: EquipmentSetting_{} Lv.{}", data ? data->ReinforceSettingNumber : 0, level));
    }
    return row;
}

// The main-stat column of a level row that the piece's type raises.
int StatColumn(const Qorvel::EquipmentReinforceLvSetData& row, EquipmentType type) {
    switch (type) {
    case EquipmentType::Weapon:
        return row.AtkStat;
    case EquipmentType::Armor:
        return row.DefStat;
    case EquipmentType::BookMark:
        return row.HpStat;
    case EquipmentType::Accessory:
    case EquipmentType::Season:
        return row.LckStat;
    default:
        return 0;
    }
}

std::string Lv(int level) {
    return StringFormat::Format("Lv.{0}", {FormatArg(level)}).Text;
}

std::string Pair(const std::string& first, std::int64_t second) {
    return StringFormat::Format("{0} {1}", {FormatArg(first), FormatArg(second)}).Text;
}

// Takes only the first stack of a cell. The first stack found fixes the item type and id; later
// ones add just their amount, so 100 followed by 250 gives 350 of the first item. The cells are
// therefore expected to name the same item.
void AddFirstStack(std::optional<Qorvel::ItemForm>& cost, const std::string& cell) {
    const std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(cell);
    if (stacks.empty()) {
        return;
    }
    if (!cost) {
        cost = stacks.front();
    } else {
        cost->itemValue += stacks.front().itemValue;
    }
}

} // namespace

void WorkShopReinforce::DescribeBindings(engine::ViewBindings<WorkShopReinforce>& b) {
    b.Bind(&WorkShopReinforce::_targetItem, "Stat/Target");
    b.Bind(&WorkShopReinforce::_removeBtn, "Stat/Remove");
    b.Bind(&WorkShopReinforce::_equipmentName, "Stat/Name");
    b.Bind(&WorkShopReinforce::_beforeLv, "Stat/BeforeLv");
    b.Bind(&WorkShopReinforce::_beforeStat, "Stat/BeforeStat");
    b.Bind(&WorkShopReinforce::_afterLv, "Stat/AfterLv");
    b.Bind(&WorkShopReinforce::_afterStat, "Stat/AfterStat");
    b.Bind(&WorkShopReinforce::_afterSlider, "Stat/Bars/After");
    b.Bind(&WorkShopReinforce::_currentSlider, "Stat/Bars/Current");
    b.Bind(&WorkShopReinforce::_sliderText, "Stat/Bars/Text");
    b.Bind(&WorkShopReinforce::_statInfo, "Stat");
    b.Bind(&WorkShopReinforce::_empty, "Empty");
    b.Bind(&WorkShopReinforce::_materialObj, "Materials");
    b.Bind(&WorkShopReinforce::_emptyMaterial, "EmptyMaterials");
    // The order of the paths is the order of the materials: entry i of the page's list is drawn in
    // slot i.
    b.Bind(&WorkShopReinforce::_materials, {"Materials/0", "Materials/1", "Materials/2", "Materials/3", "Materials/4",
                                            "Materials/5", "Materials/6", "Materials/7", "Materials/8", "Materials/9"});
    b.Bind(&WorkShopReinforce::_autoSelect, "AutoSelect");
    b.Bind(&WorkShopReinforce::_beforeBtn, "BeforeBtn");
    b.Bind(&WorkShopReinforce::_btn, "ReinforceBtn");
}

void WorkShopReinforce::Awake() {
    Handlers().Register("OnClickReinforce", this, &WorkShopReinforce::OnClickReinforce);
    Handlers().Register("OnClickNotEnough", this, &WorkShopReinforce::OnClickNotEnough);
}

// A whole of 0 would divide by zero, for instance when the level row is missing; the bar is shown
// full instead. Otherwise 30 of 120 gives 0.25.
float WorkShopReinforce::Ratio(int part, int whole) {
    if (whole == 0) {
        return 1.0f;
    }
    return static_cast<float>(part) / static_cast<float>(whole);
}

int WorkShopReinforce::NeedExp(const Qorvel::UserEquipment& equip, int level) {
    const Qorvel::EquipmentReinforceLvSetData* row = LevelRow(equip, level);
    return row ? row->NeedExp : 0;
}

// NeedExp is a running total over the levels, so the length of one level is the difference to the
// row below. With 100 for level 1 and 250 for level 2, level 1 spans 100 and level 2 spans 150.
// Level 1 has no row below it and uses its own total.
int WorkShopReinforce::Span(const Qorvel::UserEquipment& equip, int level) {
    return level >= 2 ? NeedExp(equip, level) - NeedExp(equip, level - 1) : NeedExp(equip, 1);
}

// ReinforceExp is a running total as well. With 100 for level 1, a piece at level 2 holding 180
// has gone 80 into that level.
int WorkShopReinforce::Progress(const Qorvel::UserEquipment& equip) {
    const int level = equip.GetReinforceLevel();
    return level != 1 ? equip.ReinforceExp - NeedExp(equip, level - 1) : equip.ReinforceExp;
}

// What a piece is worth when consumed: the AddExp of its level row, plus that of its transcendence
// step if it has one. With 50 and 200 it gives 250. A missing row adds 0.
int WorkShopReinforce::MaterialExp(const Qorvel::UserEquipment& material) {
    const Qorvel::EquipmentReinforceLvSetData* row = LevelRow(material, material.GetReinforceLevel());
    int exp = row ? row->AddExp : 0;
    if (material.TranscendenceValue > 0) {
        if (const Qorvel::TranscendenceLevelSettingData* step = material.GetCurrentTranscendenceSetting()) {
            exp += step->AddExp;
        }
    }
    return exp;
}

// Empty when there are no materials or none of their cells holds a stack, which is different from
// a price of 0; Setup then leaves the button as InitUI set it.
std::optional<Qorvel::ItemForm> WorkShopReinforce::Cost(const std::vector<Qorvel::UserEquipment>& materials) {
    std::optional<Qorvel::ItemForm> cost;
    for (const Qorvel::UserEquipment& material : materials) {
        if (material.TranscendenceValue > 0) {
            if (const Qorvel::TranscendenceLevelSettingData* step = material.GetCurrentTranscendenceSetting()) {
                AddFirstStack(cost, step->AddMaterials);
            }
        }
        if (const Qorvel::EquipmentReinforceLvSetData* row = LevelRow(material, material.GetReinforceLevel())) {
            AddFirstStack(cost, row->Materials);
        }
    }
    return cost;
}

// Puts the tab in its state without a target; Setup starts from here and shows again what it
// needs. The bars and the remembered values of the last redraw are left alone, because the next
// animation starts from them.
void WorkShopReinforce::InitUI() {
    util::Show(_statInfo, false);
    util::Show(_empty, true);
    if (_targetItem) {
        _targetItem->SetEmpty(-1, nullptr);
    }
    for (ItemSlot* material : _materials) {
        if (material) {
            material->SetEmpty(-1, nullptr);
        }
    }
    util::SetText(_sliderText, "0/0");
    for (engine::Button* button : {_autoSelect, _removeBtn}) {
        if (button) {
            button->SetInteractable(false);
            util::Show(button, false);
        }
    }
    if (_btn) {
        _btn->Setup(false, ButtonState::InActive, std::nullopt, "", false, false);
        util::Show(_btn, false);
    }
    util::Show(_beforeBtn, false);
    // Otherwise the price of an earlier set of materials would remain after they were taken out.
    _needCurrency.reset();
    util::Show(_materialObj, false);
    util::Show(_emptyMaterial, true);
}

void WorkShopReinforce::Setup() {
    InitUI();
    const int materialCount = _parent ? static_cast<int>(_parent->_materialEquipmentInfo.size()) : 0;
    if (_parent && _parent->_selectEquipment) {
        // The target is copied, while the materials below are only referenced.
        const Qorvel::UserEquipment target = *_parent->_selectEquipment;
        const std::vector<Qorvel::UserEquipment>& materials = _parent->_materialEquipmentInfo;
        util::Show(_autoSelect, true);
        util::Show(_materialObj, true);
        util::Show(_empty, false);
        util::Show(_emptyMaterial, false);
        util::Show(_statInfo, true);

        const int maxExp = target.GetMaxReinforceLvExp();
        const int total = _parent->GetTotalExp();
        if (_targetItem) {
            _targetItem->SetEquipment(target, false, nullptr, false);
        }
        // Summed in 64 bits and clamped further down, because the level lookup takes an int.
        std::int64_t gain = 0;
        if (!materials.empty()) {
            util::Show(_beforeBtn, false);
            util::Show(_btn, true);
            for (std::size_t i = 0; i < materials.size(); ++i) {
                // A material beyond the last slot is not drawn but still counts towards the gain.
                if (i < _materials.size() && _materials[i]) {
                    _materials[i]->SetEquipment(materials[i], false, nullptr, false);
                }
                gain += MaterialExp(materials[i]);
            }
            _needCurrency = Cost(materials);
            // Without a price the button is visible, but keeps the inactive state from InitUI.
            if (_btn && _needCurrency) {
                const bool affordable = util::EnoughItems(*_needCurrency);
                _btn->Setup(affordable ? ButtonState::Normal : ButtonState::NotEnough, *_needCurrency, "", false);
                _btn->_btnAction = affordable ? std::function<void()>([this] { OnClickReinforce(); })
                                              : std::function<void()>([this] { OnClickNotEnough(); });
            }
        }
        if (_removeBtn) {
            _removeBtn->SetInteractable(true);
            util::Show(_removeBtn, true);
        }
        const Qorvel::EquipmentData* row = target.GetEquipmentData();
        util::SetText(_equipmentName, row ? StringHelper::GetString(row->Name) : std::string());

        const std::string statName = StringHelper::GetString(
            "스탯표기_" + std::string(engine::EnumToDescription(target.GetBasicStatusType())) + "_일반");
        const int value = target.GetBasicStatusValue();
        const int level = target.GetReinforceLevel();
        util::SetText(_beforeLv, Lv(level));
        util::SetText(_beforeStat, Pair(statName, value));

        int remain = 0;
        const std::int64_t exp = std::clamp<std::int64_t>(gain + target.ReinforceExp, INT_MIN, INT_MAX);
        // The lookup also fills remain with the experience that reaches into the new level, which
        // is then measured against that level's span.
        const int newLevel = target.GetReinforceLevel(static_cast<int>(exp), remain);
        std::int64_t statGain = 0;
        const EquipmentType type = row ? row->Type : EquipmentType::None;
        // A level row holds the gain for leaving that level, so the new level's own row is not
        // counted: going from 3 to 5 adds rows 3 and 4.
        for (int l = level; l < newLevel; ++l) {
            if (const Qorvel::EquipmentReinforceLvSetData* step = LevelRow(target, l)) {
                statGain += StatColumn(*step, type);
            }
        }
        util::SetText(_afterLv, Lv(newLevel));
        util::SetText(_afterStat, Pair(statName, value + statGain));

        const int span = Span(target, newLevel);
        // At the maximum there is no next level to fill, so the bar's goal is simply full.
        const bool maxed = total >= maxExp;
        const float goal = maxed ? 1.0f : Ratio(remain, span);
        const float current = Ratio(Progress(target), span);
        // No materials now and none at the last redraw: there is no change to show, so both bars
        // are set at once.
        if (materialCount == 0 && _beforeEquipmentMaterialCount == 0) {
            SetBar(_afterSlider, Ratio(remain, span));
            // These changes need no wrap. Either the level is the one last shown, or the bar fills
            // up into the maximum (9 to a full 10), or it comes back down from there (a full 10 to
            // 9). One glide from the bar's present value is enough.
            SetBar(_currentSlider, current);
        } else if (newLevel == _beforeSetLv || (maxed && newLevel == _beforeSetLv + 1) ||
                   (newLevel == _beforeSetLv - 1 && _isMaxed)) {
            // The current bar shows progress within the piece's present level, so it is drawn only
            // while the preview is still on that level.
            if (newLevel == level) {
                SetBar(_currentSlider, current);
            }
            if (_afterSlider) {
                TweenSlider(_afterSlider, _afterSlider->Value(), goal, _duration, nullptr);
            }
        } else {
            const bool up = newLevel > _beforeSetLv;
            // One full pass for each level between the last preview and this one, then the rest:
            // from 3 to 6 the bar fills three times and goes on to the goal. Taking materials out
            // runs the same way downwards.
            StartSweep(_afterSlider, goal, std::abs(newLevel - _beforeSetLv), up, newLevel == level,
                       up ? goal : current, maxed, nullptr);
        }
        // At the maximum the text repeats the last completed level, for example 150/150.
        if (maxed) {
            const int below = Span(target, newLevel - 1);
            util::SetText(_sliderText, StringFormat::Format("{0}/{1}", {FormatArg(below), FormatArg(below)}).Text);
        } else {
            util::SetText(_sliderText, StringFormat::Format("{0}/{1}", {FormatArg(remain), FormatArg(span)}).Text);
        }
        if (_autoSelect) {
            _autoSelect->SetInteractable(true);
        }
        // Kept for the next redraw, which picks its bar movement by comparing with these values.
        _beforeSetLv = newLevel;
        _isMaxed = maxed;
    }
    if (_autoSelect) {
        // Setup runs again and again on the same buttons; without the removal, one press would
        // fire once for each earlier run.
        _autoSelect->OnClick.RemoveAllListeners();
        _autoSelect->OnClick.AddListener([this] { OnClickAutoSelect(); });
    }
    if (_removeBtn) {
        _removeBtn->OnClick.RemoveAllListeners();
        _removeBtn->OnClick.AddListener([this] { OnClickRemoveBtn(); });
    }
    // Stored for a redraw without a target too, and only after the bar decision above has read the
    // old value.
    _beforeEquipmentMaterialCount = materialCount;
}

void WorkShopReinforce::OnClickAutoSelect() {
    if (_parent) {
        _parent->SetAutoSelect();
    }
}

void WorkShopReinforce::OnClickRemoveBtn() {
    // Makes the next redraw without materials set the bars at once instead of animating from the
    // piece just removed.
    _beforeEquipmentMaterialCount = 0;
    if (!_parent) {
        return;
    }
    // Target and materials go first, since the page calls below redraw from them.
    _parent->_selectEquipment.reset();
    _parent->_materialEquipmentInfo.clear();
    _parent->SetListItem();
    _parent->CenterContentsSetup();
    _parent->ControlSelectMark();
}

void WorkShopReinforce::OnClickNotEnough() {
    if (!_parent || !_parent->_selectEquipment) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
        toast->Setup("토스트_강화재료부족");
    }
}

void WorkShopReinforce::OnClickReinforce() {
    if (!_parent || !_parent->_selectEquipment || _parent->_materialEquipmentInfo.empty() ||
        !_parent->_selectEquipment->EnableReinforce()) {
        return;
    }
    const Qorvel::ItemForm cost = _needCurrency.value_or(Qorvel::ItemForm{});
    // Checked again on the press, because the button's state dates from the last Setup and the
    // balance may have changed.
    const util::Affordability gold = util::CheckLobbyGold(static_cast<int>(cost.itemValue), true);
    if (!gold) {
        util::ShowShortage(gold.Shortage);
        return;
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxCurrency* box = ui ? ui->PushPopup<MessageBoxCurrency>() : nullptr;
    if (!box) {
        return;
    }
    // The box may still be open when the tab is gone, so its callback goes through an engine::Ref.
    engine::Ref<WorkShopReinforce> self(this);
    box->Setup(MessageBoxCurrency::MessageBoxType::OkCancel, StringHelper::GetString("대장간_강화"), cost.itemType,
               MessageBoxCurrency::MessageBoxPurpose::Buy, cost.itemId, cost.itemValue, [self] {
                   WorkShopRoot* page = self ? self->_parent : nullptr;
                   // The callback reads the page as it is at OK, not as it was when the box
                   // opened, so the target is tested once more before it is used.
                   if (!page || !page->_selectEquipment || !page->_selectEquipment->EnableReinforce()) {
                       return;
                   }
                   NetworkManager* network = NetworkManager::Instance();
                   if (!network) {
                       return;
                   }
                   Qorvel::EquipmentReinforce body;
                   body.EquipmentIndex = page->_selectEquipment->Seq;
                   for (const Qorvel::UserEquipment& material : page->_materialEquipmentInfo) {
                       body.MaterialEquipments.push_back(material.Seq);
                   }
                   // The body is lock-marked: the request raises the input lock until its reply is handled.
                   network->Request(Qorvel::Paths::EquipmentReinforce, body);
               });
}

// Plays an upward run on the current bar, from the old progress to the new one. From level 3 to
// level 5 it makes two full passes and then stops at the progress within level 5. The callback
// runs after the bar has settled, or at once if there is no current bar.
void WorkShopReinforce::ResultReinforce(const Qorvel::UserEquipment& before, const Qorvel::UserEquipment& after,
                                        std::function<void()> callback) {
    SetBar(_afterSlider, 0.0f);
    const int beforeLevel = before.GetReinforceLevel();
    const int afterLevel = after.GetReinforceLevel();
    SetBar(_currentSlider, Ratio(Progress(before), Span(before, beforeLevel)));
    StartSweep(_currentSlider, Ratio(Progress(after), Span(after, afterLevel)), std::max(afterLevel - beforeLevel, 0),
               true, false, 0.0f, false, std::move(callback));
}

// Only the two bars of this tab have animation state. The test for null matters because an unbound
// bar field is null too and would otherwise match a null slider.
WorkShopReinforce::BarAnimation* WorkShopReinforce::AnimationOf(const engine::Slider* slider) {
    if (slider && slider == _afterSlider) {
        return &_afterAnimation;
    }
    if (slider && slider == _currentSlider) {
        return &_currentAnimation;
    }
    return nullptr;
}

// Ends both the running tween and the routine that chains tweens. The tween is dropped without
// being finished, so a pending wrap does not alter the bar afterwards.
void WorkShopReinforce::StopBar(engine::Slider* slider) {
    if (BarAnimation* animation = AnimationOf(slider)) {
        animation->Tween.Kill();
        StopRoutine(animation->Sweep);
        animation->Sweep = {};
    }
}

void WorkShopReinforce::SetBar(engine::Slider* slider, float value) {
    if (!slider) {
        return;
    }
    // A tween or sweep left running would overwrite the value on its next step.
    StopBar(slider);
    slider->SetValue(value);
}

void WorkShopReinforce::StepTween(engine::Slider* slider, float to, float duration, std::function<void()> onComplete) {
    BarAnimation* animation = AnimationOf(slider);
    if (!slider || !animation) {
        return;
    }
    // Kills just the tween and not the sweep: Sweep calls this from inside its own routine, and
    // StopBar would stop that routine.
    animation->Tween.Kill();
    const float from = std::clamp(slider->Value(), 0.0f, 1.0f);
    // The slider may be destroyed before the tween ends, so both callbacks test the reference
    // first.
    engine::Ref<engine::Slider> bar(slider);
    animation->Tween = engine::Tweens::Value(from, std::clamp(to, 0.0f, 1.0f), duration, [bar](float value) {
        if (bar) {
            bar->SetValue(value);
        }
    });
    animation->Tween.SetEase(engine::Ease::Linear);
    if (onComplete) {
        animation->Tween.OnComplete([bar, onComplete = std::move(onComplete)] {
            if (bar) {
                onComplete();
            }
        });
    }
}

void WorkShopReinforce::TweenSlider(engine::Slider* slider, float from, float to, float duration,
                                    std::function<void()> onComplete) {
    if (!slider) {
        return;
    }
    // This is a movement of its own, so unlike StepTween it also ends a sweep that is under way.
    StopBar(slider);
    slider->SetValue(std::clamp(from, 0.0f, 1.0f));
    StepTween(slider, to, duration, std::move(onComplete));
}

void WorkShopReinforce::StartSweep(engine::Slider* slider, float endValue, int circleCount, bool isPlus,
                                   bool isCurrentSet, float currentValue, bool isMax, std::function<void()> action) {
    BarAnimation* animation = AnimationOf(slider);
    // With no bar to move the action still runs, so a caller waiting for the end is not left
    // hanging.
    if (!animation) {
        if (action) {
            action();
        }
        return;
    }
    StopBar(slider);
    animation->Sweep = StartRoutine(
        Sweep(slider, endValue, circleCount, isPlus, isCurrentSet, currentValue, isMax, std::move(action)));
}

// Moves a bar through circleCount whole levels and then on to endValue. It runs as a routine on
// the slider's animation state, so inside it the slider's own StopBar must not be called.
engine::Routine WorkShopReinforce::Sweep(engine::Slider* slider, float endValue, int circleCount, bool isPlus,
                                         bool isCurrentSet, float currentValue, bool isMax,
                                         std::function<void()> action) {
    // The time is split evenly over the full passes and the last part: with a _duration of 0.9 and
    // 2 passes each step takes 0.3. The added 1 also keeps the division valid when there are no
    // passes.
    const float step = _duration / static_cast<float>(circleCount + 1);
    BarAnimation* animation = AnimationOf(slider);
    for (int i = 0; i < circleCount; ++i) {
        // The last pass into the maximum stays at full; a wrap would show the bar empty for a
        // moment.
        const bool keepFull = isPlus && isMax && i == circleCount - 1;
        // Going up, a pass ends full and the next starts empty; going down, it ends empty and the
        // next starts full.
        const float wrap = isPlus ? 0.0f : 1.0f;
        StepTween(slider, isPlus ? 1.0f : 0.0f, step, [bar = engine::Ref<engine::Slider>(slider), keepFull, wrap] {
            if (bar && !keepFull) {
                bar->SetValue(wrap);
            }
        });
        co_await engine::WaitSeconds(step);
        // The wait and the tween end in the same frame in either order: finish the tween here, so the wrap
        // happens before the next sweep starts from it.
        animation->Tween.Kill(true);
        // After the first pass the preview has left the level it started on, so the current bar no
        // longer applies and is emptied.
        if (i == 0 && _currentSlider) {
            // When the sweep runs on the current bar itself, stopping it here would end this very
            // routine.
            if (slider != _currentSlider) {
                StopBar(_currentSlider);
            }
            _currentSlider->SetValue(0.0f);
        }
    }
    // The last part starts from the end that the direction calls for, whatever the passes left
    // behind.
    slider->SetValue(isPlus ? 0.0f : 1.0f);
    // The maximum is set directly, with no further tween and so nothing to wait for below.
    if (isMax) {
        slider->SetValue(endValue);
    } else {
        StepTween(slider, endValue, step, nullptr);
    }
    // Set when the preview ends on the piece's present level: the current bar applies again and
    // gets its value back.
    if (isCurrentSet && _currentSlider) {
        if (slider != _currentSlider) {
            StopBar(_currentSlider);
        }
        _currentSlider->SetValue(currentValue);
    }
    if (action) {
        // The action redraws the tab, which sets the bar at once: it runs once the bar has settled.
        if (!isMax) {
            co_await engine::WaitSeconds(step);
            animation->Tween.Kill(true);
        }
        // Released first: the action may set the tab up again, which must not stop this routine under itself.
        animation->Sweep = {};
        action();
    } else {
        // The routine is finished, so its handle is released and a later StopBar finds nothing to
        // stop.
        animation->Sweep = {};
    }
}
