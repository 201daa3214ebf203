/*
 * Draws one stage slot of the chapter map and handles its presses, along with the boss portrait,
 * the elite names and the badge price popup it uses. Setup stores the stage and derives the flags
 * that later choose the animation, the marks and the answer to a click; SetStageLines then needs
 * this slot and the next one to be placed. Entering runs as a routine: raise the popup lock, play
 * the map's exit clip, then open a station or request a battle. A reroll goes through the price
 * popup, and its confirmation sends the request.
 */
#include "game/run/SingleModeStageItem.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxToast.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/run/ChapterView.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/RunSeams.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/VectorLine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Points into the global state, which owns the run, so fetch it again when needed instead of
// keeping it across a wait. Null when there is no state or no run.
Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

void ShowToast(std::string_view key) {
    if (UIManager* ui = UIManager::Instance()) {
        if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
            toast->Setup(key);
        }
    }
}

} // namespace

// Tells an option the chapter does not set from one set to zero; OnClickStageReroll offers nothing
// for the first but would accept a price of 0.
std::optional<int> ChapterOption(const Qorvel::InGameInfo& run, Qorvel::ChapterOptionInfoType key) {
    auto it = run.ChapterOptionInfo.find(key);
    if (it == run.ChapterOptionInfo.end()) {
        return std::nullopt;
    }
    return it->second;
}

namespace stageslot {

// Visibility follows the stage type alone. A boss stage with no monsters or no usable portrait
// still shows the image, with whatever sprite it already had.
void DrawBoss(engine::Image* bossImg, const Qorvel::UserStage& stage) {
    const bool boss = stage.Type == Qorvel::StageType::EnemyBoss;
    util::Show(bossImg, boss);
    if (!boss || stage.Monsters.empty()) {
        return;
    }
    const std::string portrait = AlertBoss::BossThumbnailName(stage);
    if (bossImg && !portrait.empty()) {
        bossImg->SetSprite(std::string(AlertBoss::ThumbnailAtlas), portrait);
    }
}

// Switches the node off before any monster lookup, so hidden labels cost no table or string work.
void DrawElite(ChapterStageListElite* elite, const Qorvel::UserStage& stage, bool show, bool isTop) {
    if (!elite) {
        return;
    }
    elite->Owner()->SetActive(show);
    if (!show) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& [pivot, monsterId] : stage.Monsters) {
        (void)pivot;
        // Empty pivots and ids without a table row are left out, so there may be fewer names than
        // pivots, or none. Setup of the elite label handles an empty list by hiding both labels.
        if (const Qorvel::MonsterData* monster = monsterId.empty() ? nullptr : util::GetMonster(monsterId)) {
            names.push_back(StringHelper::GetString(monster->Name));
        }
    }
    elite->Setup(isTop, names);
}

// With 0 of 3 left the text is "0/3" and the button turns grey; with 1 left the material goes back
// to null, which undoes an earlier grey. Text and button are independent, so either may be
// missing.
void DrawRerollCount(engine::Text* count, engine::Image* button, int left, int total) {
    if (count) {
        count->SetText(fmt::format("{}/{}", left, total));
    }
    if (button) {
        button->SetMaterial(left <= 0 ? SingleModeStageItem::GrayScaleMaterial() : nullptr);
    }
}

void DrawStageMarks(const std::vector<engine::Image*>& icons, const std::vector<engine::Text*>& labels,
                    const Qorvel::UserStage& stage) {
    // Worked out once, since all icons of the stage share the same sprite name.
    const std::string icon = util::GetStageTypeImage(static_cast<int>(stage.Type));
    for (engine::Image* image : icons) {
        if (image) {
            image->SetSprite(std::string(SingleModeStageItem::StageIconAtlas), icon);
        }
    }
    for (engine::Text* text : labels) {
        if (text) {
            text->SetText(StringHelper::GetStringFormat("인게임_챕터맵_스테이지", stage.Id));
        }
    }
}

} // namespace stageslot

// ---- AlertBoss ----------------------------------------------------------------------------------------------

void AlertBoss::DescribeBindings(engine::ViewBindings<AlertBoss>& b) {
    b.Bind(&AlertBoss::_bossImg, "Portrait");
}

void AlertBoss::Awake() {
    _handlers.Register("OnClick", [this] { OnClick(); });
}

// Takes the part of the boss sprite path after its first slash and adds a suffix: "Folder/Ogre"
// gives "Ogre_Thumbnail". If several monsters are of type Boss, the last one in the map's order
// wins. An empty result means no portrait, and callers must then leave the sprite alone.
std::string AlertBoss::BossThumbnailName(const Qorvel::UserStage& stage) {
    const Qorvel::MonsterData* boss = nullptr;
    for (const auto& [pivot, monsterId] : stage.Monsters) {
        (void)pivot;
        if (monsterId.empty()) {
            continue;
        }
        const Qorvel::MonsterData* monster = util::GetMonster(monsterId);
        if (!monster) {
            // One bad id does not end the search; a boss at a later pivot is still found.
            RunLog.Warning(fmt::format("AlertBoss: no monster row {}", monsterId));
            continue;
        }
        if (monster->Type == Qorvel::MonsterType::Boss) {
            boss = monster;
        }
    }
    if (!boss) {
        RunLog.Warning(fmt::format("AlertBoss: stage {} has no boss monster", stage.Id));
        return {};
    }
    // Checked before cutting, because npos + 1 wraps to 0 and substr would then return the whole
    // path as if it were a sprite name.
    const std::size_t slash = boss->Sprite.find('/');
    if (slash == std::string::npos) {
        RunLog.Warning(fmt::format("AlertBoss: the boss sprite '{}' has no '/'", boss->Sprite));
        return {};
    }
    return boss->Sprite.substr(slash + 1) + "_Thumbnail";
}

// Replaces the previous callback even if no portrait is found, so the click works without a
// picture.
void AlertBoss::Setup(const Qorvel::UserStage& stage, std::function<void()> cbClick) {
    _cbClick = std::move(cbClick);
    const std::string name = BossThumbnailName(stage);
    if (_bossImg && !name.empty()) {
        _bossImg->SetSprite(std::string(ThumbnailAtlas), name);
    }
}

void AlertBoss::OnClick() {
    // Calling an empty std::function throws, and Setup accepts an empty one.
    if (_cbClick) {
        _cbClick();
    }
}

// ---- ChapterStageListElite ----------------------------------------------------------------------------------

void ChapterStageListElite::DescribeBindings(engine::ViewBindings<ChapterStageListElite>& b) {
    b.Bind(&ChapterStageListElite::_goTop, "Top");
    b.Bind(&ChapterStageListElite::_goBottom, "Bottom");
    b.Bind(&ChapterStageListElite::_textTop, "Top/Name");
    b.Bind(&ChapterStageListElite::_textBottom, "Bottom/Name");
}

// Exactly one of the two labels is used, and _monsterText points at it. With no names both are
// hidden after the text is cleared, so old names do not come back when a label is shown again.
void ChapterStageListElite::Setup(bool isTop, const std::vector<std::string>& names) {
    _isTop = isTop;
    util::Show(_goTop, isTop);
    util::Show(_goBottom, !isTop);
    _monsterText = isTop ? _textTop : _textBottom;
    if (names.empty()) {
        if (_monsterText) {
            _monsterText->SetText("");
        }
        util::Show(_goTop, false);
        util::Show(_goBottom, false);
        return;
    }
    std::string joined;
    for (const std::string& name : names) {
        // The line break goes in front of every name but the first: "A" and "B" become "A" and "B"
        // on two lines, with no trailing break.
        joined += joined.empty() ? name : "\n" + name;
    }
    if (_monsterText) {
        _monsterText->SetText(joined);
    }
}

// ---- CommonConsumeBadgePopup --------------------------------------------------------------------------------

void CommonConsumeBadgePopup::DescribeBindings(engine::ViewBindings<CommonConsumeBadgePopup>& b) {
    b.Bind(&CommonConsumeBadgePopup::titleMessage, "Frame/Title");
    b.Bind(&CommonConsumeBadgePopup::textMessage, "Frame/Message");
    b.Bind(&CommonConsumeBadgePopup::textPrice, "Frame/Price/Value");
}

void CommonConsumeBadgePopup::Awake() {
    Handlers().Register("Click_OK", this, &CommonConsumeBadgePopup::Click_OK);
    Handlers().Register("Click_Cancel", this, &CommonConsumeBadgePopup::Click_Cancel);
}

// The message is a string key that gets looked up, while the title is finished text. An empty
// title leaves the one already on the label. The price is kept for the check in Click_OK.
void CommonConsumeBadgePopup::Setup(std::string_view messageKey, std::int64_t price, std::string_view title,
                                    Callback ok, Callback cancel) {
    if (textMessage) {
        textMessage->SetText(StringHelper::GetString(messageKey));
    }
    if (titleMessage && !title.empty()) {
        titleMessage->SetText(std::string(title));
    }
    if (textPrice) {
        textPrice->SetText(std::to_string(price));
    }
    _price = price;
    onClickOK = std::move(ok);
    onClickCancel = std::move(cancel);
}

// The badges are compared with the price at the moment of the click, not when the popup opened.
// Holding exactly the price is enough: 10 badges pay a price of 10, and 9 bring up the toast
// without running the callback. A missing run counts as too few badges.
void CommonConsumeBadgePopup::Click_OK() {
    // Ignores further clicks once the popup is on its way out, so one popup cannot confirm twice.
    if (WillBeHide) {
        return;
    }
    // The callback is moved to a local and the member cleared before the call, so it cannot run a
    // second time, even if the call leads back into this popup.
    Callback ok = std::move(onClickOK);
    onClickOK = nullptr;
    const Qorvel::InGameInfo* run = Run();
    if (!run || run->IngameBadge < _price) {
        ShowToast("토스트_믈음표블록뱃지부족");
    } else if (ok) {
        ok();
    }
    Close();
}

void CommonConsumeBadgePopup::Click_Cancel() {
    if (WillBeHide) {
        return;
    }
    // Same order as in Click_OK: take the callback out, clear the member, call, then close. A null
    // callback is allowed and just closes the popup; OnClickStageReroll passes one.
    Callback cancel = std::move(onClickCancel);
    onClickCancel = nullptr;
    if (cancel) {
        cancel();
    }
    Close();
}

// ---- SingleModeStageItem ------------------------------------------------------------------------------------

void SingleModeStageItem::DescribeBindings(engine::ViewBindings<SingleModeStageItem>& b) {
    // The paths are built in counting order, "Positions/0", "Positions/1" and so on, because Setup
    // uses positionInfo.Index directly as an index into _positions.
    std::vector<std::string> anchors;
    for (int i = 0; i < AnchorCount; ++i) {
        anchors.push_back("Positions/" + std::to_string(i));
    }
    b.Bind(&SingleModeStageItem::_positions, anchors);
    b.Bind(&SingleModeStageItem::_vectorLine, "Line");
    b.Bind(&SingleModeStageItem::_slot, "Slot");
    b.Bind(&SingleModeStageItem::_buttonSelect, "Slot/Button");
    b.Bind(&SingleModeStageItem::_stageImage, {"Slot/Icon"});
    b.Bind(&SingleModeStageItem::_stageText, {"Slot/Number"});
    b.Bind(&SingleModeStageItem::_goQuestionMark, "Slot/Question");
    b.Bind(&SingleModeStageItem::_bossImg, "Slot/Boss");
    // The reroll node is bound twice: as an object to show or hide it, and as an image to grey it
    // out.
    b.Bind(&SingleModeStageItem::_goRerollButton, "Slot/Reroll");
    b.Bind(&SingleModeStageItem::_imgReroll, "Slot/Reroll");
    b.Bind(&SingleModeStageItem::_textRerollCount, "Slot/Reroll/Count");
    b.Bind(&SingleModeStageItem::_goElitMonster, "Slot/Elite");
    b.Bind(&SingleModeStageItem::_goMyPlayerPivot, "Slot/PlayerPivot");
    b.Bind(&SingleModeStageItem::_thumb, "Slot/PlayerPivot/Thumb");
    b.Bind(&SingleModeStageItem::_animator, "");
}

// One material is shared by all greyed buttons. It is created on first use and kept until the
// program ends, so changing it would affect every button that uses it.
const engine::MaterialPtr& SingleModeStageItem::GrayScaleMaterial() {
    static const engine::MaterialPtr material = std::make_shared<engine::Material>("UI/GrayScale", true);
    return material;
}

void SingleModeStageItem::Awake() {
    Handlers().Register("OnClickStageStart", this, &SingleModeStageItem::OnClickStageStart);
    Handlers().Register("OnClickStageReroll", this, &SingleModeStageItem::OnClickStageReroll);
}

bool SingleModeStageItem::IsBoss() const {
    return _stage.Type == Qorvel::StageType::EnemyBoss;
}

// The reroll button's clip plays alongside a slot state, so it is not recorded; _state keeps the
// state of the slot itself.
void SingleModeStageItem::Play(std::string state) {
    if (state != "Slot_Change_Button_in") {
        _state = state;
    }
    if (_animator) {
        _animator->Play(state, -1, 0);
    }
}

// Records the state before waiting, so _state already names the new clip while it is still
// playing. The state is taken by value because the routine outlives the caller's argument.
engine::Routine SingleModeStageItem::PlayAndWait(std::string state) {
    _state = state;
    // The wait ends without its callback when the clip is missing; the caller goes on either way.
    co_await util::WaitAnimation(_animator, state, [] {});
}

// Places and draws the slot for one stage. isClear says this stage is done, while isClearState
// says the map is being shown right after a clear, when the slot just finished and the next one
// must still look as they did before.
void SingleModeStageItem::Setup(const Qorvel::UserStage& stage, bool isClear, int currentStage,
                                const Qorvel::StagePositionInfo& positionInfo, bool isClearState) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = Run();
    if (_thumb && data && data->UserInfo) {
        const CharacterSkinData* skin = data->UserInfo->GetCurrentSkinData();
        _thumb->Setup(data->UserInfo->NickName.value_or(""), skin ? skin->Resources : "", false, true, false);
    }
    _isClear = isClear;
    _stage = stage;
    _isCurrent = currentStage == stage.Id;
    _positionInfo = positionInfo;
    // A successful entry leaves this flag raised, so a slot that is used again becomes enterable
    // here.
    _isEntering = false;
    util::Show(_slot, true);
    // A random block hides its stage behind a question mark; the current one may be rerolled.
    if (run && run->ChapterInfo && run->ChapterInfo->RandomBlockList) {
        const std::vector<int>& blocks = *run->ChapterInfo->RandomBlockList;
        _isQuestion = std::find(blocks.begin(), blocks.end(), stage.Id) != blocks.end();
    }
    // The current stage shows its real icon instead of the question mark. Its reroll button stays
    // hidden during the clear state, when the slot is still drawn as waiting.
    util::Show(_goQuestionMark, _isQuestion && !_isCurrent);
    util::Show(_goRerollButton, _isQuestion && _isCurrent && !isClearState);
    if (run) {
        // Without this option there is no total to show, so the count and the button's material
        // stay as they were.
        if (std::optional<int> total = ChapterOption(*run, Qorvel::ChapterOptionInfoType::RandomBlockChangeCount)) {
            stageslot::DrawRerollCount(_textRerollCount, _imgReroll, run->RandomBlockChangeCount, *total);
        }
    }
    // True for the stage right before the current one: with stage 4, current stage 5 and the clear
    // state on, stage 4 was just cleared. Without the clear state it is an ordinary cleared stage.
    const bool justCleared = isClearState && stage.Id + 1 == currentStage;
    stageslot::DrawBoss(_bossImg, stage);
    engine::Transform* slotTransform = _slot ? _slot->GetComponent<engine::Transform>() : nullptr;
    // A boss stage without monsters is drawn like a normal slot. Both branches set the scale, so a
    // slot that held a boss before returns to normal size.
    if (IsBoss() && !stage.Monsters.empty()) {
        if (slotTransform) {
            slotTransform->SetLocalScale({1.4f, 1.4f, 1.0f});
        }
        Play(isClear ? "Slot_Boss_Clear_Safe" : _isCurrent ? "Slot_Boss_Select_idle" : "Slot_Boss_Safe");
    } else {
        if (slotTransform) {
            slotTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        const char* waiting = _isQuestion ? "Slot_QuestionMark_idle" : "Slot_Normal_Safe";
        // Stage 4 cleared with current stage 5 plays "Slot_Select_idle" in the clear state, so it
        // still looks selected, and "Slot_Clear_Safe" otherwise. Stage 5 itself keeps its waiting
        // look in the clear state and is selected outside it.
        if (!_isCurrent) {
            Play(isClear ? (justCleared ? "Slot_Select_idle" : "Slot_Clear_Safe") : waiting);
        } else if (isClear) {
            Play("Slot_Clear_Safe");
        } else if (isClearState) {
            Play(waiting);
        } else {
            if (_isQuestion) {
                Play("Slot_Change_Button_in");
            }
            Play("Slot_Select_idle");
        }
    }
    // Names are held back for the current stage and for a question block, where they would give
    // the hidden stage away. Position index 5 uses the bottom label, 6 and above the top one.
    stageslot::DrawElite(_goElitMonster, stage,
                         stage.Type == Qorvel::StageType::EnemyElite && !_isCurrent && !_isQuestion,
                         positionInfo.Index > 5);
    stageslot::DrawStageMarks(_stageImage, _stageText, stage);
    // The line to the next stage.
    if (_vectorLine) {
        _vectorLine->DefaultColor = _normalLineColor;
        _vectorLine->SetColor(_normalLineColor);
    }
    // The index comes from data and is checked against the bound anchors before use. If it does
    // not fit, the slot keeps its old position and a warning is logged.
    if (positionInfo.Index >= 0 && positionInfo.Index < static_cast<int>(_positions.size()) &&
        _positions[static_cast<std::size_t>(positionInfo.Index)] && slotTransform) {
        const engine::Transform* anchor =
            _positions[static_cast<std::size_t>(positionInfo.Index)]->GetComponent<engine::Transform>();
        slotTransform->SetLocalPosition(anchor->LocalPosition());
    } else {
        RunLog.Warning(fmt::format("stage {}: no anchor {}", stage.Id, positionInfo.Index));
    }
    // A stage that was just cleared keeps the normal line colour, so that
    // SetClearSequentialLineColor has something to paint over step by step.
    SetVectorLineColor(isClear && !justCleared);
    if (_isQuestion && _isCurrent) {
        PushTutorialOnce<Tutorial_17_Question_Stage>();
    }
}

// Hides a slot that has no stage and drops the points of its line, so no old connection remains.
// Setup shows the slot again, but the line needs SetStageLines to get new points.
void SingleModeStageItem::SetupNullStage() {
    util::Show(_slot, false);
    if (_vectorLine) {
        _vectorLine->Points.clear();
    }
}

// Call it after Setup has placed both this slot and the next one, since the line is computed from
// their positions at this moment. The last slot has no next one and draws nothing.
void SingleModeStageItem::SetStageLines() {
    if (!_next || !_slot || !_next->_slot || !_vectorLine) {
        return;
    }
    engine::Transform* slot = _slot->GetComponent<engine::Transform>();
    engine::Transform* nextSlot = _next->_slot->GetComponent<engine::Transform>();
    if (!slot || !nextSlot) {
        return;
    }
    // Points are relative to this slot: the line object stands on the slot.
    const engine::Vector3 local = slot->InverseTransformPoint(nextSlot->Position());
    const engine::Vector2 start{0, 0};
    const engine::Vector2 end{local.x, local.y};
    // Each control point coincides with an end point, which makes the curve a straight line.
    _curveList = {start, start, end, end};
    const float distance = std::sqrt(end.x * end.x + end.y * end.y);
    // One segment per 10 units, rounded down: a distance of 150 gives 15 segments, 149 gives 14,
    // and anything under 10 gives 0.
    const int segments = static_cast<int>(std::trunc(distance * 15.0f / 150.0f));
    _vectorLine->MakeCurve(_curveList[0], _curveList[1], _curveList[2], _curveList[3], segments);
    _vectorLine->Draw();
    if (engine::Transform* line = _vectorLine->Owner()->GetComponent<engine::Transform>()) {
        // The line moves to the slot's local position, slightly to the left, and keeps its own
        // depth so that its drawing order is not disturbed.
        const engine::Vector3 at = slot->LocalPosition();
        line->SetLocalPosition({at.x - 0.3f, at.y, line->LocalPosition().z});
    }
    _vectorLine->SetType(engine::LineType::Discrete);
}

void SingleModeStageItem::SetVectorLineColor(bool isClearColor) {
    if (_vectorLine) {
        // Also the colour of segments drawn later: the line may get its points after the node's set-up.
        const engine::Color color = isClearColor ? _clearLineColor : _normalLineColor;
        _vectorLine->DefaultColor = color;
        _vectorLine->SetColor(color);
    }
}

// Paints the line segment by segment in the clear colour. The wait is per point, so 30 points take
// at least about 0.3 seconds, and the routine goes on waiting after the last segment is coloured.
// DefaultColor is not touched.
engine::Routine SingleModeStageItem::SetClearSequentialLineColor() {
    if (!_vectorLine) {
        co_return;
    }
    const int points = _vectorLine->PointCount();
    for (int i = 0; i < points; ++i) {
        // One step per point; the discrete line has fewer segments than points.
        if (i < _vectorLine->SegmentCount()) {
            _vectorLine->SetColor(_clearLineColor, i);
        }
        co_await engine::WaitSeconds(0.01);
    }
}

// Plays the slot's entrance and ends in a resting state. It relies on _stage, _isQuestion and
// _isCurrent, so Setup has to run first. A boss plays a single clip whether or not it is current.
engine::Routine SingleModeStageItem::PlayStageSetting() {
    if (IsBoss()) {
        co_await PlayAndWait("Slot_Boss_Safe");
        co_return;
    }
    // A question block skips the entrance clips and goes straight to its selected or idle state.
    if (!_isQuestion) {
        co_await PlayAndWait("Slot_First_in");
        co_await PlayAndWait("Slot_First_in");
        co_await PlayAndWait("Slot_Fix");
    }
    if (_isCurrent) {
        if (_isQuestion) {
            util::Show(_goRerollButton, true);
            Play("Slot_Change_Button_in");
        }
        co_await PlayAndWait("Slot_Select");
    } else {
        co_await PlayAndWait(_isQuestion ? "Slot_QuestionMark_idle" : "Slot_Normal_Safe");
    }
}

// A roulette still running is stopped first, so two routines never switch the same buttons against
// each other.
void SingleModeStageItem::RerollStage() {
    StopRoutine(_reroll);
    _reroll = StartRoutine(CoReroll());
}

// Start is disabled while the roulette turns, so the player cannot enter a stage that is being
// exchanged. If the routine is stopped halfway the button stays disabled, and the one that
// RerollStage starts next enables it at its end.
engine::Routine SingleModeStageItem::CoReroll() {
    util::Show(_goRerollButton, false);
    if (_buttonSelect) {
        _buttonSelect->SetInteractable(false);
    }
    co_await PlayAndWait("Slot_Select_Roulette");
    util::Show(_goRerollButton, true);
    Play("Slot_Change_Button_in");
    co_await PlayAndWait("Slot_Select");
    if (_buttonSelect) {
        _buttonSelect->SetInteractable(true);
    }
}

void SingleModeStageItem::OnClickStageStart() {
    if (_animator) {
        // The press feedback plays on layer 1, apart from the slot's own states, and needs that
        // layer at full weight.
        _animator->SetLayerWeight(1, 1.0f);
    }
    if (!_isCurrent) {
        if (_animator) {
            _animator->Play("Button_Fail", 1, 0);
        }
        return;
    }
    if (_animator) {
        _animator->Play("Button_Success", 1, 0);
    }
    // A repeated press still gets its success clip but does not start a second entry.
    if (_isEntering) {
        return;
    }
    _isEntering = true;
    StartRoutine(CoEnter());
}

// The lock goes up before the first wait so that no other input gets in during the exit clip.
// After that, every path must lead to it being lowered: a station that opens takes that over, the
// battle path lowers it here, and a failed opening lowers it at the end.
engine::Routine SingleModeStageItem::CoEnter() {
    util::PushLockPopup(false);
    if (_parent) {
        co_await _parent->PlayClipAndWait("Chapter_Stage_out");
    }
    UIManager* ui = UIManager::Instance();
    // Fetched after the wait, because the run could have been replaced while the clip was playing.
    Qorvel::InGameInfo* run = Run();
    // A copy, so the stage being opened stays the same even if Setup fills this slot with another
    // one.
    const Qorvel::UserStage stage = _stage;
    bool opened = true;
    switch (stage.Type) {
    case Qorvel::StageType::Shelter: {
        RestPopup* rest = ui ? ui->Push<RestPopup>() : nullptr;
        if (rest) {
            rest->Setup(stage, run ? run->UserDeckList : std::vector<Qorvel::Skill_UserInfo>{});
        }
        opened = rest != nullptr;
        break;
    }
    case Qorvel::StageType::Event: {
        EventPopup* event = ui ? ui->Push<EventPopup>() : nullptr;
        if (event) {
            // The event's Setup is itself a routine. It is started on the popup, so it does not
            // run as part of this slot's routine.
            event->StartRoutine(event->Setup(stage));
        }
        opened = event != nullptr;
        break;
    }
    case Qorvel::StageType::Cook:
        opened = ui && ui->Push<CookPopup>() != nullptr;
        break;
    // Every type without a station of its own is a battle, elite and boss stages included.
    default: {
        // No station opens on this path, so the lock is lowered before the request goes out. The
        // entering flag stays raised, which keeps further presses from sending the request again.
        util::HideLockPopup();
        if (Hud_Battle* bar = OpenRunTopBar()) {
            bar->SavePlayTime();
        }
        Qorvel::BattleStart body;
        body.StageID = stage.Id;
        // Falls back to chapter 0 when there is no run or no chapter information.
        body.ChapterID = run && run->ChapterInfo ? run->ChapterInfo->Id : 0;
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::BattleStart, body);
        }
        break;
    }
    }
    if (!opened) {
        // The station never came up to lower the lock.
        util::HideLockPopup();
        RunLog.Error(fmt::format("stage {}: its station could not be opened", stage.Id));
        // Lets the player press the stage again after the failed opening.
        _isEntering = false;
    }
}

// Checks the remaining rerolls first, then the price, and only then opens the popup. The badge
// balance is not checked here but in Click_OK, at the time of the confirmation.
void SingleModeStageItem::OnClickStageReroll() {
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    if (run->RandomBlockChangeCount <= 0) {
        ShowToast("토스트_믈음표블록리롤횟수없음");
        return;
    }
    const std::optional<int> price = ChapterOption(*run, Qorvel::ChapterOptionInfoType::RandomStageRerollPrice);
    if (!price) {
        RunLog.Warning(fmt::format("stage {}: the chapter sets no reroll price; no reroll offered", _stage.Id));
        return;
    }
    UIManager* ui = UIManager::Instance();
    CommonConsumeBadgePopup* popup = ui ? ui->PushPopup<CommonConsumeBadgePopup>() : nullptr;
    if (!popup) {
        return;
    }
    // The callback captures the id by value and not this, so it neither needs the slot to exist
    // later nor picks up a stage set in the meantime.
    const int stageId = _stage.Id;
    popup->Setup(
        "구매팝업_인게임_리롤_뱃지소모", *price, "",
        [stageId] {
            Qorvel::StageReroll body;
            body.StageId = stageId;
            if (NetworkManager* network = NetworkManager::Instance()) {
                // Sends the request and changes nothing locally: neither the badges nor the reroll
                // count are reduced here.
                network->Request(Qorvel::Paths::StageReroll, body);
            }
        },
        nullptr);
}

void RegisterStageItemViews() {
    engine::ViewClasses::Register<AlertBoss>("AlertBoss", "");
    engine::ViewClasses::Register<ChapterStageListElite>("ChapterStageListElite", "");
    engine::ViewClasses::Register<SingleModeStageItem>("SingleModeStageItem", "");
    MultiModePlayerThumbnail::Register();
    RegisterViewClass<CommonConsumeBadgePopup>("CommonConsumeBadgePopup");
}
