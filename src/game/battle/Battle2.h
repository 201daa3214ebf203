#pragma once
// The battle controller of the battle scene. While a battle runs it is Battle2::Instance(); ReleaseAll, which the
// scene loader awaits before leaving a battle, plays the battle UI's disappear clips, returns the battle's views to
// the scene-object pool, resets the pile counters and forgets the controller.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <vector>

class Ingame_Root;

class Battle2 : public engine::Component {
public:
    // The battle's views, filled by the battle as it runs.
    engine::Ref<Ingame_Root> ingameRoot;
    std::vector<engine::Ref<engine::SceneObject>> handList;
    engine::Ref<engine::SceneObject> playerView;
    std::vector<engine::Ref<engine::SceneObject>> monsterViews;
    // Each enemy position holds its monster's objects as children.
    std::vector<engine::Ref<engine::SceneObject>> enemyPositions;
    engine::Ref<engine::SceneObject> cardInUse;

    Battle2() = default;
    Battle2(const Battle2& other) : engine::Component(other) {}

    // The controller of the current battle, or none.
    static Battle2* Instance();

    bool IsReleased() const { return _released; }

    // Ends at once when already released. Otherwise plays "Disappear" on the three button animators and
    // "Battle_Root_disappear" on the root page and waits for that clip; then returns the hand's card views, the
    // player's view, the monster views and every child of the enemy positions to the pool, sets the pile counters
    // to "0", forgets them all and sets Instance() to none.
    engine::Routine ReleaseAll();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _released = false;
    static inline engine::Ref<Battle2> _instance;
};
