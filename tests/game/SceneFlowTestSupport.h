#pragma once
// The scene-move fixture of the view frame with the game's neighbours bound (BindSceneFlow): the battle root
// page, the battle HUD and the chapter page preloaded from assets/views, a small card view preloaded inline, and
// a battle set up on demand the way the battle scene leaves it (controller, root page, hand, combatants, HUD).

#include "app/scenes/SceneFlowFixture.h"

#include "game/SceneFlowBinding.h"
#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/Chapter_Root.h"

#include "engine/Settings.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace gamescenetest {

class GameSceneFlowTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        engine::Settings::OpenCurrent(temp.Path() / "settings.db");
        SceneFlowTest::SetUp();
        BindSceneFlow();
        for (const char* key : {"Battle_Root", "Hud_Battle", "Chapter_Root"}) {
            PreloadFile(key);
        }
        Preload("CardView", R"({"name": "CardView", "components": {"RectTransform": {}}})");
        Preload("MonsterView", R"({"name": "MonsterView", "components": {"RectTransform": {}}})");
    }

    void TearDown() override {
        SceneFlowTest::TearDown();
        engine::Settings::CloseCurrent();
    }

    static engine::Ref<engine::SceneObject> Pooled(const std::string& group, engine::SceneObject* parent) {
        engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(group, parent);
        if (copy) {
            copy->SetActive(true);
        }
        return copy;
    }

    // A battle as the battle scene leaves it: the root page on the page stack, the HUD with two snack slots and
    // its texts set, the controller with a hand of `cards`, the player's view and two monsters, one of them
    // with an effect object under its enemy position.
    void SetUpBattle(engine::SceneObject* parent, int cards = 3) {
        UIManager* ui = UIManager::Instance();
        page = ui->Push<Ingame_Root>();
        ASSERT_NE(page, nullptr);
        hud = ui->PushHud<Hud_Battle>();
        ASSERT_NE(hud, nullptr);
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* slot = engine::SceneObject::Create("Snack" + std::to_string(i), hud->SnackSlotRoot());
            hud->SnackSlots().emplace_back(slot);
        }
        hud->TextHp()->SetText("42");
        hud->TextGold()->SetText("310");
        page->TextDeckCount()->SetText("12");
        page->TextGraveCount()->SetText("4");
        page->TextVanishCount()->SetText("1");

        battle = engine::SceneObject::Create("Battle", parent)->AddComponent<Battle2>();
        battle->ingameRoot = page;
        for (int i = 0; i < cards; ++i) {
            battle->handList.push_back(Pooled("CardView", page->Owner()));
        }
        battle->cardInUse = battle->handList.front();
        battle->playerView = Pooled("MonsterView", parent);
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject* position = engine::SceneObject::Create("EnemyPos" + std::to_string(i), parent);
            battle->enemyPositions.emplace_back(position);
            battle->monsterViews.push_back(Pooled("MonsterView", position));
        }
        Pooled("CardView", battle->enemyPositions.back().Get()); // an effect left under the position
    }

    static int InUse(const std::string& group) { return GlobalPoolManager::Get()->GetUseCount(group); }

    Ingame_Root* page = nullptr;
    Hud_Battle* hud = nullptr;
    Battle2* battle = nullptr;
};

} // namespace gamescenetest
