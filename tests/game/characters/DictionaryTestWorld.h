#pragma once
// The lobby world of the dictionary tests: the lobby fixture (character 1 owned at level 1, character 2 not, no
// skins bought) with the books' and their popups' templates preloaded, and helpers that tap nodes through the
// event system and read the recycled list items a list shows.

#include "game/lobby/home/LobbyTestWorld.h"

#include "app/ScrollItem.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/characters/DictionaryRoot.h"
#include "game/items/ItemInfoPopup.h"
#include "game/stations/StationResults.h"
#include "ui/InfiniteScroll.h"

#include "engine/SceneObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace dictionarytest {

inline const std::vector<std::string> kDictionaryTemplates = {
    "Dictionary_Card",
    "Dictionary_CardTab_Element",
    "Dictionary_CardView_Popup",
    "Dictionary_Equipment",
    "Dictionary_ItemDetails_Popup",
    "Dictionary_Snack",
    "Dictionary_SnackView_Popup",
    "Dictionary_Main",
    "Common_Card_Popup",
};

class DictionaryTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterItemInfoPopupView();
        RegisterStationViews();
        RegisterInstanceBuffViews();
        RegisterDictionaryViews();
        for (const std::string& key : kDictionaryTemplates) {
            PreloadFile(key);
        }
    }

    // A press and release on the centre of the node at `path` under `root`, then a frame.
    void Tap(const engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* node = path.empty() ? const_cast<engine::SceneObject*>(root) : root->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        const std::optional<engine::RaycastResult> hit = engine::GraphicRaycaster::Raycast(centre);
        ASSERT_TRUE(hit && hit->GameObject.Get() && hit->GameObject.Get()->IsChildOf(node))
            << path << ": the tap lands on "
            << (hit && hit->GameObject.Get() ? hit->GameObject.Get()->Path() : "nothing");
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }

    // The shown item views of a list, in data-index order (an item is named by its data index).
    template <class Item> static std::vector<Item*> ShownItems(const InfiniteScroll* list) {
        std::vector<Item*> items;
        engine::SceneObject* content = list->Owner()->Find("Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            if (content->Child(i)->ActiveInHierarchy()) {
                CollectItems(content->Child(i), items);
            }
        }
        std::sort(items.begin(), items.end(), [](Item* a, Item* b) { return a->Index() < b->Index(); });
        return items;
    }
    // Scrolls a vertical list to its end, then back to its start, checking at both ends that every shown view
    // draws its own row (`rowOf` gives the row a view shows, `expected` the row of a data index).
    template <class Item, class RowOf, class Expected>
    void ScrollToEndAndBack(InfiniteScroll* list, RowOf rowOf, Expected expected) {
        auto* scroll = list->Owner()->GetComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        for (float end : {0.0f, 1.0f}) {
            SCOPED_TRACE(end == 0.0f ? "at the end" : "back at the start");
            scroll->SetVerticalNormalizedPosition(end);
            Run(60);
            const std::vector<Item*> items = ShownItems<Item>(list);
            ASSERT_FALSE(items.empty());
            for (Item* item : items) {
                const int index = item->Index();
                EXPECT_EQ(rowOf(item), expected(index)) << "item " << index;
            }
        }
    }

private:
    template <class Item> static void CollectItems(engine::SceneObject* node, std::vector<Item*>& items) {
        if (Item* item = node->GetComponent<Item>()) {
            if (node->ActiveInHierarchy()) {
                items.push_back(item);
            }
            return;
        }
        for (int i = 0; i < node->ChildCount(); ++i) {
            CollectItems(node->Child(i), items);
        }
    }
};

} // namespace dictionarytest
