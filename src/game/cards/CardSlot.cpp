/*
 * Fills a slot's card view, routes its clicks to the caller's callbacks and animates the slot.
 * Both Setup overloads hand the card to skillCardInfo, then wire the callbacks through Bind and
 * reset the click state through InitSymbol, which reads the card's row back from the view and so
 * has to come last. The handlers registered in Awake act on that state: isReceive gates the
 * receive callback and _isUseSymbol gates the keyword panel.
 */
#include "game/cards/CardSlot.h"

#include "app/UIManager.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/SkillCardInfo.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"

#include <cmath>
#include <numbers>
#include <vector>

void CardSlot::DescribeBindings(engine::ViewBindings<CardSlot>& b) {
    b.Bind(&CardSlot::skillCardInfo, "Card");
    b.Bind(&CardSlot::_goCoverObj, "Cover");
    b.Bind(&CardSlot::_goButtonSymbol, "ButtonSymbol");
    b.Bind(&CardSlot::_goSymbolCover, "SymbolCover");
    b.Bind(&CardSlot::_goSymbol, "Symbol");
    b.Bind(&CardSlot::_skillCardSymbol_Right, "Symbol/Right/List");
    b.Bind(&CardSlot::_skillCardSymbol_Left, "Symbol/Left/List");
    b.Bind(&CardSlot::_receiveButton, "ReceiveButton");
}

// The copy constructor copies raw pointers, so a clone starts out pointing at the objects of its
// source. Each one is exchanged here for its counterpart in the clone; a pointer field added to
// the class needs a line here too.
void CardSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _goCoverObj = map.Remap(_goCoverObj);
    _goButtonSymbol = map.Remap(_goButtonSymbol);
    _goSymbol = map.Remap(_goSymbol);
    _goSymbolCover = map.Remap(_goSymbolCover);
    skillCardInfo = map.Remap(skillCardInfo);
    _skillCardSymbol_Right = map.Remap(_skillCardSymbol_Right);
    _skillCardSymbol_Left = map.Remap(_skillCardSymbol_Left);
    _receiveButton = map.Remap(_receiveButton);
}

void CardSlot::Awake() {
    Handlers().Register("OnClickReceive", this, &CardSlot::OnClickReceive);
    Handlers().Register("OnClickSymbol", this, &CardSlot::OnClickSymbol);
    Handlers().Register("OnClickSymbolClose", this, &CardSlot::OnClickSymbolClose);
}

// With a select button, the card view reports selection and the button runs cbClick through
// OnClickReceive. Without one, the button is hidden and a selection runs both callbacks, outside
// the isReceive gate. Needs a non-null skillCardInfo, which both Setup overloads check first.
void CardSlot::Bind(IndexCallback cbCardSelect, IndexCallback cbClick, bool isSelectButton) {
    if (_receiveButton) {
        _receiveButton->Owner()->SetActive(isSelectButton);
    }
    if (isSelectButton) {
        skillCardInfo->_cbSelect = std::move(cbCardSelect);
        _cbClick = std::move(cbClick);
        return;
    }
    // A reused slot would otherwise keep the click callback of its previous setup.
    _cbClick = nullptr;
    skillCardInfo->_cbSelect = [select = std::move(cbCardSelect), click = std::move(cbClick)](int index) {
        // Either callback may be empty, and calling an empty std::function throws.
        if (select) {
            select(index);
        }
        if (click) {
            click(index);
        }
    };
}

void CardSlot::Setup(int index, const Qorvel::SkillData& skillData, int Grade, IndexCallback cbCardSelect,
                     IndexCallback cbClick, bool isSelectButton, SymbolCallback cbClickSymbol,
                     const std::optional<std::string>& compareSkillCardId) {
    _index = index;
    _cbClickSymbol = std::move(cbClickSymbol);
    if (!skillCardInfo) {
        return;
    }
    skillCardInfo->SetInfo_UI(index, skillData.Id, skillData.Cost, Grade, compareSkillCardId);
    skillCardInfo->PlayAnimation("skillcard_reset");
    Bind(std::move(cbCardSelect), std::move(cbClick), isSelectButton);
    InitSymbol();
}

void CardSlot::Setup(int index, const Qorvel::Skill_UserInfo& skillUserInfo, IndexCallback cbCardSelect,
                     IndexCallback cbClick, bool isSelectButton, SymbolCallback cbClickSymbol) {
    _index = index;
    _cbClickSymbol = std::move(cbClickSymbol);
    // A missing id is looked up as an empty one. Without a row the card view keeps what it showed
    // before.
    const Qorvel::SkillData* row = util::GetSkill(skillUserInfo.SkillId.value_or(""));
    if (!skillCardInfo || !row) {
        return;
    }
    // GetIngameInfo returns an empty record when there is no run, so the character can be read
    // without a null check.
    const int grade = util::GetSkillGrade(row->Id, CardTextHelper::GetIngameInfo()->Character, -1).value_or(1);
    skillCardInfo->SetInfo(index, *row, skillUserInfo, util::GetDetailSkill(row->Id, grade), true);
    skillCardInfo->PlayAnimation("skillcard_reset");
    Bind(std::move(cbCardSelect), std::move(cbClick), isSelectButton);
    InitSymbol();
}

void CardSlot::InitSymbol() {
    // Re-arms the receive button of a reused slot.
    isReceive = false;
    _isUseSymbol = false;
    if (_goCoverObj) {
        _goCoverObj->SetActive(false);
    }
    if (_goSymbolCover) {
        _goSymbolCover->SetActive(false);
    }
    const Qorvel::SkillData& row = skillCardInfo->_Skillcard;
    if (!row.Symbol.empty()) {
        _isUseSymbol = true;
        // An earlier opening left one side hidden; a list under a hidden side never measures, and the left
        // list's measuring is what hides the panel again.
        for (CommonSkillCardSymbol* list : {_skillCardSymbol_Right, _skillCardSymbol_Left}) {
            if (list && list->Owner()->Parent()) {
                list->Owner()->Parent()->SetActive(true);
            }
        }
        // Right before left, because the panel has to stay visible until both lists are measured.
        if (_skillCardSymbol_Right) {
            _skillCardSymbol_Right->Setup(row, false, _goSymbol, false);
        }
        if (_skillCardSymbol_Left) {
            _skillCardSymbol_Left->Setup(row, false, _goSymbol, true);
        }
    } else if (_goSymbol) {
        // With no keywords neither list is set up, so nothing else would hide the panel.
        _goSymbol->SetActive(false);
    }
    if (_goButtonSymbol) {
        _goButtonSymbol->SetActive(_isUseSymbol);
    }
}

void CardSlot::OnClickReceive() {
    if (isReceive) {
        return;
    }
    // Set before the callback, so a click that arrives while it runs is ignored.
    isReceive = true;
    if (_cbClick) {
        _cbClick(_index);
    }
}

void CardSlot::OnClickSymbol() {
    if (!_isUseSymbol) {
        return;
    }
    if (_goSymbolCover) {
        _goSymbolCover->SetActive(true);
    }
    ShowSymbolPanel();
    if (_cbClickSymbol) {
        // The callback gets false on opening and true on closing.
        _cbClickSymbol(false);
    }
}

void CardSlot::ShowSymbolPanel() {
    if (_goSymbol) {
        _goSymbol->SetActive(true);
    }
    // The sides are switched through the lists' parents, which InitSymbol turns back on at the
    // next setup. An x of exactly 4.0 still opens on the right, as does a slot without a camera,
    // whose x counts as 0.
    const bool left = CameraWorldX() > LeftSymbolX;
    if (_skillCardSymbol_Left) {
        _skillCardSymbol_Left->Owner()->Parent()->SetActive(left);
    }
    if (_skillCardSymbol_Right) {
        _skillCardSymbol_Right->Owner()->Parent()->SetActive(!left);
    }
}

float CardSlot::CameraWorldX() const {
    const engine::Transform* transform = GetComponent<engine::Transform>();
    if (!transform) {
        return 0;
    }
    const UIManager* ui = UIManager::Instance();
    const engine::Camera* camera = ui ? ui->UICamera() : nullptr;
    // Without a UI camera the first existing camera does the conversion.
    if (!camera) {
        const std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
        camera = cameras.empty() ? nullptr : cameras.front();
    }
    // The canvases draw in screen space, so the transform's world position is in screen pixels.
    return camera ? camera->ScreenToWorldPoint(transform->Position()).x : 0;
}

void CardSlot::OnClickSymbolClose() {
    if (_goSymbolCover) {
        _goSymbolCover->SetActive(false);
    }
    if (_goSymbol) {
        _goSymbol->SetActive(false);
    }
    if (_cbClickSymbol) {
        _cbClickSymbol(true);
    }
}

engine::Vector3 CardSlot::Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    // The three weights add up to 1: t = 0.5 takes a quarter of p0, half of p1 and a quarter of
    // p2.
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

float CardSlot::Angle(engine::Vector3 a, engine::Vector3 b) {
    // From (0, 0) to (0, 1) gives 90; two equal points give 0.
    return static_cast<float>(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi);
}

void CardSlot::SetRotate(engine::Vector3 pos1, engine::Vector3 pos2, float duration) {
    if (auto* transform = GetComponent<engine::Transform>()) {
        engine::Tweens::LocalRotateZ(transform, Angle(pos1, pos2), duration).SetTarget(Owner());
    }
}

void CardSlot::MoveCard(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                        std::optional<engine::AnimationCurve> aniCurve, float duration) {
    engine::Transform* transform = GetComponent<engine::Transform>();
    if (!transform) {
        return;
    }
    // The tween can still be running when the transform is gone, so the step holds a Ref and
    // checks it instead of keeping a raw pointer.
    engine::Ref<engine::Transform> target(transform);
    engine::Tween tween = engine::Tweens::Value(0, 1, duration, [target, p0, p1, p2, duration](float rate) {
        engine::Transform* t = target.Get();
        if (!t) {
            return;
        }
        const engine::Vector3 at = Bezier(p0, p1, p2, rate);
        // Looks further along the curve to find the heading: at rate 0.5 with a duration of 2,
        // ahead is 0.5 + 0.25 = 0.75. The test keeps a zero duration from dividing. At rate 0 both
        // points coincide, so the angle is 0 and z becomes 180.
        const float ahead = duration > 0 ? rate + rate / duration : rate;
        t->SetPosition(at);
        // Read and written back whole, so the x and y angles stay as they are.
        engine::Vector3 euler = t->LocalEulerAngles();
        euler.z = 180 + Angle(at, Bezier(p0, p1, p2, ahead));
        t->SetLocalEulerAngles(euler);
    });
    tween.SetTarget(Owner());
    // Without a curve the tween keeps its default ease, whereas SetScale asks for a linear one.
    if (aniCurve) {
        tween.SetEase(*aniCurve);
    }
}

void CardSlot::SetScale(float endValue, float duration, std::optional<engine::AnimationCurve> curve) {
    engine::Transform* transform = GetComponent<engine::Transform>();
    if (!transform) {
        return;
    }
    engine::Tween tween = engine::Tweens::Scale(transform, endValue, duration);
    tween.SetTarget(Owner());
    if (curve) {
        tween.SetEase(*curve);
    } else {
        tween.SetEase(engine::Ease::Linear);
    }
}
