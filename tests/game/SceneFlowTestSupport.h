#pragma once
// The scene-move fixture of the view frame with the game's neighbours bound (BindSceneFlow): the battle root
// page, the battle HUD and the chapter page preloaded from assets/views, a small card view preloaded inline, and
// a battle set up on demand the way the battle scene leaves it (controller, root page, hand, combatants, HUD).

#include "app/scenes/SceneFlowFixture.h"

#include "game/SceneFlowBinding.h"
#include "game/battle/Battle2.h"
#include "game/battle/Battle2TestAccess.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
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
        for (const char* key : {"Battle_Root", "Hud_Battle", "Chapter_Root", "Battle_PlayerInfo", "Battle_MonsterInfo"}) {
            PreloadFile(key);
        }
        Preload("CardView", R"({"name": "CardView", "components": {"RectTransform": {}}})");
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
    // its texts set, the controller with a hand of `cards` under the hand view, the player's view and two
    // monsters in their slots, one slot also holding an effect object.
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
        Battle2TestAccess::BindPage(*battle, *page);
        for (int i = 0; i < cards; ++i) {
            Pooled("CardView", page->_hand->HandAnchor());
        }
        auto* player = Pooled("Battle_PlayerInfo", page->_characterPivot)->GetComponent<PlayerInfo>();
        std::vector<engine::Ref<PlayerInfo>> monsters;
        for (int slot = 1; slot <= 2; ++slot) {
            engine::Ref<engine::SceneObject> monster = Pooled("Battle_MonsterInfo", battle->MonsterAnchor(slot));
            monsters.emplace_back(monster->GetComponent<PlayerInfo>());
        }
        battle->TakeCombatants(player, std::move(monsters));
        Pooled("CardView", battle->MonsterAnchor(2)); // an effect left under a monster slot
    }

    // Combatant views taken from their pools.
    static int CombatantsInUse() { return InUse("Battle_PlayerInfo") + InUse("Battle_MonsterInfo"); }

    static int InUse(const std::string& group) { return GlobalPoolManager::Get()->GetUseCount(group); }

    Ingame_Root* page = nullptr;
    Hud_Battle* hud = nullptr;
    Battle2* battle = nullptr;
};

} // namespace gamescenetest
