#include "game/battle/Battle2.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "game/battle/Ingame_Root.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

Battle2* Battle2::Instance() {
    return _instance.Get();
}

void Battle2::Awake() {
    _instance = this;
}

void Battle2::OnDestroy() {
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

engine::Routine Battle2::ReleaseAll() {
    if (_released) {
        co_return;
    }
    engine::Ref<Battle2> self(this);
    if (Ingame_Root* root = ingameRoot.Get()) {
        for (engine::Animator* animator : {root->EnergyAnimator(), root->TurnEndAnimator(), root->CardDownAnimator()}) {
            if (animator) {
                animator->Play(Ingame_Root::DisappearState, 0, 0);
            }
        }
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(root->ClipPlayer(), std::string(Ingame_Root::DisappearClip), ended);
    }
    if (!self) {
        co_return;
    }
    _released = true;
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    auto release = [pool](const engine::Ref<engine::SceneObject>& view) {
        if (view) {
            pool->Release(view);
        }
    };
    for (const engine::Ref<engine::SceneObject>& card : handList) {
        release(card);
    }
    release(playerView);
    for (const engine::Ref<engine::SceneObject>& monster : monsterViews) {
        release(monster);
    }
    for (const engine::Ref<engine::SceneObject>& position : enemyPositions) {
        if (!position) {
            continue;
        }
        std::vector<engine::Ref<engine::SceneObject>> children;
        for (int i = 0; i < position->ChildCount(); ++i) {
            children.emplace_back(position->Child(i));
        }
        for (const engine::Ref<engine::SceneObject>& child : children) {
            release(child);
        }
    }
    if (Ingame_Root* root = ingameRoot.Get()) {
        for (engine::Text* counter : {root->TextVanishCount(), root->TextDeckCount(), root->TextGraveCount()}) {
            if (counter) {
                counter->SetText("0");
            }
        }
    }
    monsterViews.clear();
    enemyPositions.clear();
    ingameRoot = nullptr;
    playerView = nullptr;
    cardInUse = nullptr;
    handList.clear();
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}
