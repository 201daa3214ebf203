/*
 * Shows a list of gained cards, holds them for a moment, then flies them to the deck pivot while
 * they shrink to nothing. SetInfo takes a pooled view for each known card and starts one CoMove
 * routine on it. The routines share _isFinish, so the first to end runs the callback and closes
 * the popup.
 */
#include "game/cards/CommonAddCardPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/SkillCardInfo.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

void CommonAddCardPopup::DescribeBindings(engine::ViewBindings<CommonAddCardPopup>& b) {
    b.Bind(&CommonAddCardPopup::_goContent, "Content");
    b.Bind(&CommonAddCardPopup::_goDecklistPivot, "DeckListPivot");
}

void CommonAddCardPopup::SetInfo(const std::vector<Qorvel::Skill_UserInfo>& addDeckList,
                                 std::function<void()> cbAfterMove) {
    if (!_goContent) {
        return;
    }
    // Counts down because each removal shifts later children: with three, indices 2, 1, 0 stay
    // valid.
    for (int i = _goContent->ChildCount() - 1; i >= 0; --i) {
        engine::Object::DestroyImmediate(_goContent->Child(i));
    }
    _cbAfterMove = std::move(cbAfterMove);
    // Must be cleared before any CoMove starts, or a second showing would neither run its callback
    // nor close.
    _isFinish = false;
    const auto run = CardTextHelper::GetIngameInfo();
    for (const Qorvel::Skill_UserInfo& card : addDeckList) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        if (!row) {
            continue;
        }
        engine::Ref<engine::SceneObject> view = GlobalPoolManager::Get()->Acquire(CardGroup, _goContent);
        engine::SceneObject* node = view.Get();
        if (!node) {
            continue;
        }
        node->SetActive(true);
        // An earlier flight leaves a pooled view at scale 0 and moved away, so both are reset.
        if (auto* transform = node->GetComponent<engine::Transform>()) {
            transform->SetLocalPosition({0, 0, 0});
            transform->SetLocalScale({StartScale, StartScale, StartScale});
        }
        if (auto* info = node->GetComponent<SkillCardInfo>()) {
            const int grade = util::GetSkillGrade(row->Id, run->Character, -1).value_or(1);
            info->SetInfo_UI(card.InstanceId, row->Id, row->Cost, grade);
            // A reused view may still hold the select handler of its previous user.
            info->_cbSelect = nullptr;
        }
        StartRoutine(CoMove(view));
    }
}

engine::Routine CommonAddCardPopup::CoMove(engine::Ref<engine::SceneObject> card) {
    if (auto* transform = card ? card->GetComponent<engine::Transform>() : nullptr) {
        transform->SetLocalEulerAngles({0, 0, 0});
    }
    co_await engine::WaitSeconds(Wait);
    // Fetched again because the card may have been destroyed during the wait. Without a pivot the
    // card shrinks where it stands.
    auto* transform = card ? card->GetComponent<engine::Transform>() : nullptr;
    const auto* pivot = _goDecklistPivot ? _goDecklistPivot->GetComponent<engine::Transform>() : nullptr;
    if (transform) {
        if (pivot) {
            engine::Tweens::Move(transform, pivot->Position(), Fly).SetTarget(card.Get());
        }
        engine::Tweens::Scale(transform, 0.0f, Fly).SetTarget(card.Get());
    }
    co_await engine::WaitSeconds(Fly);
    if (card) {
        GlobalPoolManager::Get()->Release(card);
    }
    // With three cards, three routines reach this point: the first sets the flag, calls back and
    // closes, and the others only release their views.
    if (!_isFinish) {
        _isFinish = true;
        if (_cbAfterMove) {
            _cbAfterMove();
        }
        Close();
    }
}
