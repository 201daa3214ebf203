#pragma once
// The entry of the battle scene "BattleNormal": preloads the battle's view templates, builds the screen stacks for
// the battle (the root page and the run's top bar), feeds the loading popup when one is there and asks the server
// for the battle ("ingame/get-battle-data"); the reply's relay starts the controller's set-up.

#include "app/loading/ResourceJobLoader.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneManager;
} // namespace engine

class LoadingBattle;
class ViewTemplateManager;

class SceneBattleNormal : public engine::Component {
public:
    // The view templates the battle scene preloads.
    static const std::vector<std::string>& BattleTemplateNames();

    SceneBattleNormal() = default;
    SceneBattleNormal(const SceneBattleNormal& other) : engine::Component(other) {}

    engine::Ref<engine::SceneObject> Battle1_1;
    ViewTemplateManager* viewTemplateManager = nullptr;
    engine::Ref<LoadingBattle> loading;
    engine::RoutineHandle progressbarUpdate;
    std::unique_ptr<ResourceJobLoader> resourceLoader;

    engine::Routine Entry();
    engine::Routine ProgressUpdate();

protected:
    void Awake() override;
    void Start() override;
};

// Registers the scene "BattleNormal": the entry object "SceneBattleNormal" (with its template manager and the
// scene object "Battle1_1") and the battle controller's object "Battle2".
void RegisterBattleScene(engine::SceneManager& scenes);
