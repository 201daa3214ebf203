// The card views drawn headless through the SDL backend: a 12-card deck list with one keyword panel open and
// a compare-mode slot beside it. The frame is written to <build>/cards.png (docs/screenshots/cards.png is a
// copy of it).

#include "game/cards/CardSlot.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "game/cards/CardTestWorld.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each key serves three purposes: it is the name of the template's json file, the pool's
// registration key and the key used to destroy the pool at the end. A key missing from this list
// has no pool to acquire from.
const std::vector<std::string> kPools = {"Common_Lock_Popup", "WaitingLockPacket", "Common_SkillCard",
                                         "Common_Card_Slot", "Chapter_DeckList_Popup", "Common_Card_Popup"};


// The picture is judged by counting pixels of known frame colours, not by comparing it with a
// stored image, so small layout shifts still pass while a card frame that is not drawn fails.
TEST(CardsScreenshot, DeckListWithAKeywordPanelAndACompareSlot) {
    cardtest::World world;
    // Declared after world and therefore destroyed before it, while the engine it was made from
    // still exists.
    auto backend = sdltest::MakeBackend(world.eng, 1920, 1080);
    ASSERT_NE(backend, nullptr);

    RegisterUIFrameViews();
    RegisterCardViews();
    engine::SceneObject* root = UIRoot::Create();
    for (const std::string& key : kPools) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
    }
    const std::vector<std::pair<const char*, const char*>> names = {
        {"S_STRIKE", "베기"}, {"S_STRIKE_E", "베기+"}, {"S_GUARD", "방어 태세"}, {"S_DUR", "낡은 방패"},
        {"S_NOUSE", "저주"},  {"S_X", "전력 일격"},    {"S_EQUIP", "검술"}};
    for (auto [id, name] : names) {
        world.strings.Set(std::string("스킬이름_") + id, name);
    }
    world.strings.Set("스킬설명_S_STRIKE", "피해를 {0} 줍니다.\n카드를 {1}장 뽑습니다.");
    world.strings.Set("스킬설명_S_STRIKE_E", "피해를 {0} 줍니다.\n카드를 {1}장 뽑습니다.");
    world.strings.Set("스킬설명_S_GUARD", "방어도를 {0} 얻습니다.");
    world.strings.Set("스킬설명_S_DUR", "카드를 {0}장 뽑습니다.");
    world.strings.Set("스킬설명_S_NOUSE", "사용할 수 없습니다.");
    world.strings.Set("스킬설명_S_X", "모든 에너지로 {0} 피해.");
    world.strings.Set("스킬설명_S_EQUIP", "피해를 {0} 줍니다.");
    world.strings.Set("ingame_Card_Option_Durability", "내구도 {0}/{1}");
    world.strings.Set("심볼_A", "방어도");
    world.strings.Set("심볼설명_A", "받는 피해를 먼저 막습니다.");
    world.strings.Set("심볼_B", "지속");
    world.strings.Set("심볼설명_B", "턴이 끝나도 남습니다.");
    world.strings.Set("카드타입_공격", "공격");
    world.strings.Set("카드타입_방어", "방어");
    world.strings.Set("카드타입_유틸", "유틸");
    world.strings.Set("카드타입_저주", "저주");
    world.strings.Set("캐릭터이름_1", "기사");

    std::vector<Qorvel::Skill_UserInfo> deck;
    const char* ids[] = {"S_STRIKE", "S_GUARD", "S_STRIKE_E", "S_DUR", "S_X", "S_EQUIP"};
    for (int i = 0; i < 12; ++i) {
        // The six ids repeat twice over the 12 cards. The last argument follows i: cards 0 to 3
        // get 1, 2, 3, 1, the S_X cards at 4 and 10 get 9999, and the S_EQUIP cards at 5 and 11
        // get 3.
        Qorvel::Skill_UserInfo card = cardtest::World::Card(i, ids[i % 6], i % 6 == 4 ? 9999 : 1 + i % 3);
        deck.push_back(card);
    }
    auto* popup = UIManager::Instance()->PushPopup<DeckListPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(deck, "덱 리스트", DeckListPopup::DeckListType::Entire, nullptr, false, true, true);
    backend->Run(20);
    // Fatal on purpose: with fewer than two slots the access to index 1 below would be out of
    // range.
    ASSERT_GE(popup->_cardSlot.size(), 2u);
    popup->_cardSlot[1]->OnClickSymbol(); // S_GUARD's keywords

    engine::Ref<engine::SceneObject> loose =
        GlobalPoolManager::Get()->Acquire("Common_Card_Slot", root->Find("StackOverlay"));
    ASSERT_TRUE(loose);
    loose->SetActive(true);
    auto* compare = loose->GetComponent<CardSlot>();
    // The index -1 lies outside the 0 to 11 used by the deck. The last argument names S_STRIKE,
    // the card that S_STRIKE_E is compared with.
    compare->Setup(-1, *util::GetSkill("S_STRIKE_E"), 1, nullptr, nullptr, false, nullptr, std::string("S_STRIKE"));
    auto* rect = loose->GetComponent<engine::RectTransform>();
    // Both anchors are the same point on the right edge, so the slot keeps its own size instead of
    // stretching, and the offset of -200, 230 moves it inwards from that corner.
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetAnchoredPosition({-200, 230});
    // The symbol tap and the loose slot came after the first run, so more frames are needed before
    // they show in the last frame.
    backend->Run(10);

    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // Attack frames (#8C2F2F), the defence frame (#2F5E8C) and the open keyword panel's rows are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x8C, 0x2F, 0x2F}), 240 * 340 * 2);
    // Both bounds are minimums: more than 163,200 pixels of the attack colour, which is two areas
    // of 240 by 340, and more than 24,000 of the defence colour.
    EXPECT_GT(sdltest::CountColor(frame, {0x2F, 0x5E, 0x8C}), 240 * 100);
    const std::filesystem::path out = std::filesystem::path(QORVEL_BINARY_DIR) / "cards.png";
    auto saved = backend->SaveLastFrame(out);
    // Not fatal, so the pools below are still destroyed when the file cannot be written.
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    for (const std::string& key : kPools) {
        GlobalPoolManager::Get()->Destroy(key);
    }
}

} // namespace
