// The hand's parts of the battle page and the card view's battle effects, on phone screens.

#include "app/UIRoot.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/hand/SkillCardScrollView.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

// Loads the battle page and the card view from their template files and checks that the parts the
// battle code relies on exist and fit three screen sizes. Each test creates an engine, registers
// the view types, and opens templates with Open under the StackNormal layer of a new UI root.
// Registration comes first so that the views are known when a template is built. The screen size
// is global, so each test ends by resetting it. This declaration stands outside the unnamed
// namespace so that it links to the real function.
void RegisterCardViews();

namespace {

// A template that fails to load is reported with its error text and gives null, so callers assert
// the result before using it.
engine::SceneObject* Open(engine::SceneObject* parent, const std::string& key) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value()->Instantiate(parent) : nullptr;
}

// Points on the edge count as inside, and z is ignored.
bool Inside(engine::Vector3 point, const engine::Rect& screen) {
    return point.x >= screen.x && point.x <= screen.x + screen.width && point.y >= screen.y &&
           point.y <= screen.y + screen.height;
}

TEST(HandTemplates, TheHandFindsEveryPartAndItsArcLineAndRowFitPhoneScreens) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCardViews();
    RegisterBattleViews();
    engine::SceneObject* stack = UIRoot::Create()->Find("StackNormal");
    engine::SceneObject* page = Open(stack, "Battle_Root");
    ASSERT_NE(page, nullptr);
    auto* hand = page->GetComponentInChildren<SkillCardScrollView>(true);
    ASSERT_NE(hand, nullptr);
    for (engine::SceneObject* part : {hand->_p0, hand->_p1, hand->_p2, hand->_useZone, hand->_cardDown,
                                      hand->_cards, hand->leftPivot, hand->rightPivot, hand->_selectExplain,
                                      hand->_selectArrow, hand->_selectBtn, hand->_selectBG}) {
        EXPECT_NE(part, nullptr);
    }
    ASSERT_NE(hand->_shuffleEffect, nullptr);
    ASSERT_NE(hand->_selectCardExpress, nullptr);
    EXPECT_NE(hand->_selectExplain->GetComponentInChildren<engine::Text>(true), nullptr);
    EXPECT_GT(hand->drawDuration, 0) << "the template's own flight times";
    // The first two sizes share the ratio 16:9 and the third is wider, about 2.17 to 1. The page
    // is opened once and measured after each change, so its layout has to follow the new size;
    // that is why the screen rectangle is read again in every round.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect screen = page->GetComponent<engine::RectTransform>()->WorldRect();
        const auto at = [](engine::SceneObject* node) { return node->GetComponent<engine::Transform>()->Position(); };
        for (engine::SceneObject* part : {hand->_p0, hand->_p1, hand->_p2, hand->_useZone, hand->leftPivot,
                                          hand->rightPivot}) {
            EXPECT_TRUE(Inside(at(part), screen)) << part->Name() << " " << width;
        }
        EXPECT_LT(at(hand->_p0).x, at(hand->_p2).x);
        EXPECT_GT(at(hand->_useZone).y, at(hand->_p1).y) << "the use line lies above the arc " << width;
        // y grows upwards, so the centre of the fan must lie more than 500 below the arc's left
        // end. A centre that far away keeps the arc flat, and the next check puts it straight
        // below the middle point.
        EXPECT_LT(hand->CenterPoint().y, at(hand->_p0).y - 500) << "the cards fan out from far below " << width;
        EXPECT_NEAR(hand->CenterPoint().x, at(hand->_p1).x, 0.5);
        EXPECT_LT(at(hand->leftPivot).x, at(hand->rightPivot).x);
    }
    engine::Screen::Reset();
}

TEST(HandTemplates, TheCardViewCarriesItsTrailAndVanishEffects) {
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCardViews();
    engine::SceneObject* stack = UIRoot::Create()->Find("StackNormal");
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        // A new card is opened for each size, after the size is set, unlike the page in the test
        // above.
        engine::SceneObject* card = Open(stack, "Common_SkillCard");
        ASSERT_NE(card, nullptr);
        // The paths are the constants of SkillCardDrag itself, so moving or renaming a node in the
        // template fails here.
        for (std::string_view path :
             {SkillCardDrag::TrailPath, SkillCardDrag::ForeverVanishPath, SkillCardDrag::VanishTrashPath}) {
            engine::SceneObject* effect = card->Find(path);
            ASSERT_NE(effect, nullptr) << path;
            EXPECT_FALSE(effect->ActiveSelf()) << path << " starts hidden";
        }
        // The particle system is searched for among the effect's children, so it need not sit on
        // the effect node itself.
        auto* particles =
            card->Find(SkillCardDrag::ForeverVanishPath)->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(particles, nullptr);
        EXPECT_GT(particles->Duration, 1.0f) << "longer than the part the hand cuts off";
    }
    engine::Screen::Reset();
}

} // namespace
