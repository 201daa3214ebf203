/*
 * Gives craft tests a ready world and the means to act on it as a player would. SetUp extends the
 * lobby world with templates, packet handlers and a stocked user; a test may then change the
 * clock, tokens or craft records before OpenCraft pushes the page. Row lookups turn a group or
 * recipe id into the view now showing it, and the tap helpers click that view's centre. A craft
 * reply has to be queued with AnswerMakeCraft before TapCraft sends the request.
 */
#pragma once
// The crafting page in the lobby world (design tables and strings, the HUD, the server clock at 2026-12-26 12:00
// UTC, the fake game server behind the real request queue, frames of 1/60 s), with the craft handlers bound, the
// result popups' templates preloaded, and helpers that tap rows and buttons through injected pointer events.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/equipment/CraftHandlers.h"
#include "game/equipment/CraftResultPopups.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/CraftSlots.h"
#include "game/items/ItemSlot.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace crafttest {

// Adds the craft handlers to the same table after the lobby's, so that replies of both kinds are
// handled in one world.
inline void BindCraftWorldHandlers(ReceivePacketHandler::HandlerTable& table) {
    lobbytest::BindLobbyHandlers(table);
    ReceivePacketHandler::RegisterCraftHandlers(table);
}

// Changes stacks that are already owned; an id the user doesn't hold is left alone and no stack is
// added. SetMade below differs, as it adds a missing record.
inline void SetToken(Qorvel::UserInfo& profile, const std::string& id, int count) {
    for (Qorvel::UserItem& item : profile.UserItemList) {
        if (item.ItemId == id) {
            item.Count = count;
        }
    }
}
inline void SetMade(Qorvel::UserInfo& profile, const std::string& craftId, int count) {
    for (Qorvel::UserCraft& record : profile.CraftList) {
        if (record.CraftId == craftId) {
            record.Count = count;
            // Leaving here keeps one record per recipe: the append below is reached when no record
            // matched.
            return;
        }
    }
    profile.CraftList.push_back({craftId, count});
}

class CraftTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        // A virtual call, so a derived fixture's variant takes the place of the standard template
        // before a test can open the popup.
        PreloadWorkingPopup();
        PreloadFile("Craft_Result_Popup");
        ReceivePacketHandler::Register_RecvHandlers({&BindCraftWorldHandlers});
        // Every design recipe's materials are owned plentifully unless a test says otherwise.
        data->UserInfo->Gold = 100000;
        // Replaces the whole item list, so whatever the lobby world had put there is gone. A reply
        // that changes the craft token must use Seq 1 to mean this stack.
        data->UserInfo->UserItemList = {Token(1, "TOKEN_CRAFT", 1000), Token(2, "TOKEN_EVENT", 1000)};
    }

    static Qorvel::UserItem Token(std::int64_t seq, const std::string& id, int count) {
        Qorvel::UserItem item;
        item.Seq = seq;
        item.ItemType = Define::ITEM_TYPE::ITEM_TYPE_TOKEN;
        item.ItemId = id;
        item.Count = count;
        return item;
    }
    // The working popup's template; a fixture may preload a variant under the same key.
    virtual void PreloadWorkingPopup() { PreloadFile("Craft_Result_Working_Popup"); }

    void SetClock(const char* text) { TimeManager::SetUTCStandard(lobbytest::UnixAt(text)); }

    // The page pushed on the normal stack and set up, as the lobby's craft room does.
    CraftRoot* OpenCraft() {
        CraftRoot* page = ui->Push<CraftRoot>();
        EXPECT_NE(page, nullptr);
        if (page) {
            // Pushing creates the page but Setup fills it; the 30 frames after that, half a
            // second, let it settle. A failed push is recorded and returned as null, so callers
            // assert on the page.
            page->Setup();
        }
        Run(30);
        return page;
    }

    // The node must carry a RectTransform; the result isn't checked for null.
    static engine::Vector2 Centre(const engine::SceneObject* node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    // Press and release at the same point make a click and not a drag; one frame then lets the
    // page react.
    void TapAt(engine::Vector2 point) {
        events.PointerDown(point);
        events.PointerUp(point);
        Run(1);
    }
    // A fatal assertion leaves just the function it stands in. Callers that go on afterwards
    // therefore wrap this in ASSERT_NO_FATAL_FAILURE, or they would continue after a tap that
    // never happened.
    void Tap(const engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is not shown";
        TapAt(Centre(node));
    }
    void Tap(CraftRoot* page, std::string_view path) { ASSERT_NO_FATAL_FAILURE(Tap(page->Owner()->Find(path))); }

    // The shown rows of a list, in data order.
    template <class Slot> static std::vector<Slot*> Rows(InfiniteScroll* scroll) {
        // The scroll's views needn't stand in data order, so the index is read from the name of
        // the row's object. Comparing numbers puts row 10 after row 9, where comparing the names
        // as text would put it before row 2. A shown row whose name doesn't start with a number
        // makes stoi throw.
        std::vector<std::pair<int, Slot*>> found;
        for (int i = 0; i < scroll->ViewCount(); ++i) {
            auto* slot = dynamic_cast<Slot*>(scroll->View(i));
            // Views of another type and switched-off ones are passed over.
            if (slot && slot->Owner()->ActiveSelf()) {
                found.emplace_back(std::stoi(slot->Owner()->Name()), slot);
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Slot*> rows;
        for (const auto& [index, slot] : found) {
            rows.push_back(slot);
        }
        return rows;
    }
    // Searches the rows on show, so null can also mean that the group is in the data but scrolled
    // out of view.
    static CraftGroupSlot* GroupRow(CraftRoot* page, std::string_view groupId) {
        for (CraftGroupSlot* row : Rows<CraftGroupSlot>(page->_groupScroll)) {
            if (row->Data().GroupId == groupId) {
                return row;
            }
        }
        return nullptr;
    }
    static CraftItemSlot* RecipeRow(CraftRoot* page, std::string_view craftId) {
        for (CraftItemSlot* row : Rows<CraftItemSlot>(page->_craftItemScroll)) {
            if (row->Data().CraftId == craftId) {
                return row;
            }
        }
        return nullptr;
    }
    // A tap on the row's name, clear of its icon (whose own button opens the item information).
    void TapGroup(CraftRoot* page, std::string_view groupId) {
        CraftGroupSlot* row = GroupRow(page, groupId);
        ASSERT_NE(row, nullptr) << "no group row " << groupId;
        ASSERT_NO_FATAL_FAILURE(Tap(row->Owner()));
    }
    void TapRecipe(CraftRoot* page, std::string_view craftId) {
        CraftItemSlot* row = RecipeRow(page, craftId);
        ASSERT_NE(row, nullptr) << "no recipe row " << craftId;
        // A row has one name text for its chosen look and one for its plain look. The hidden one
        // would fail the check in Tap that its node is shown.
        engine::Text* name = row->_goOn->ActiveSelf() ? row->_textNameOn : row->_textNameOff;
        ASSERT_NO_FATAL_FAILURE(Tap(name->Owner()));
    }
    // The group goes first because its choice decides which recipes are listed. A miss in either
    // step ends the helper at once.
    void Choose(CraftRoot* page, std::string_view groupId, std::string_view craftId) {
        ASSERT_NO_FATAL_FAILURE(TapGroup(page, groupId));
        ASSERT_NO_FATAL_FAILURE(TapRecipe(page, craftId));
    }
    void TapPlus(CraftRoot* page) { Tap(page, "Frame/Detail/Contents/Count/Plus"); }
    void TapMinus(CraftRoot* page) { Tap(page, "Frame/Detail/Contents/Count/Minus"); }
    void TapMax(CraftRoot* page) { Tap(page, "Frame/Detail/Contents/Count/Max"); }
    void TapCraft(CraftRoot* page) { Tap(page, "Frame/Detail/Contents/Craft"); }

    static bool Grey(const engine::Image* image) { return image->IsGreyscale(); }
    // Asks about the whole chain of parents, so a node that is on inside a hidden panel counts as
    // not shown. Null counts as not shown too.
    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveInHierarchy(); }
    // Takes a component and passes its owner to the overload above, which is preferred for scene
    // objects.
    template <class C> static bool Shown(const C* component) { return component && Shown(component->Owner()); }

    // The make-craft reply: the bundle (currencies and the changed stacks) with the made stacks and the new record.
    static nlohmann::ordered_json MakeCraftReply(const std::string& craftId, int made, std::int64_t gold,
                                                 const nlohmann::ordered_json& items,
                                                 const nlohmann::ordered_json& rewards) {
        // Gold and the item counts are the balances left after the craft, not the amounts spent,
        // and made goes into the record's Count. The other currencies are fixed, and the stamina
        // time equals the world's starting clock.
        nlohmann::ordered_json result = {{"RewardList", rewards},
                                         {"Currency",
                                          {{"Gold", gold},
                                           {"Cash", 30},
                                           {"PaidCash", 12},
                                           {"Stamina", 60},
                                           {"StaminaLastChargeTime", "2026-12-26T12:00:00"}}},
                                         {"ItemList", items},
                                         {"EquipmentList", nlohmann::ordered_json::array()}};
        return {{"ItemResult", result}, {"UserCraft", {{"CraftId", craftId}, {"Count", made}}}};
    }
    static nlohmann::ordered_json Stack(const char* typeText, const char* id, std::int64_t amount) {
        return {{"itemType", typeText}, {"itemId", id}, {"itemValue", amount}};
    }
    // Queues one answer, so a test that crafts twice has to call this twice. Another code than
    // Success lets a test play a refused request.
    void AnswerMakeCraft(const nlohmann::ordered_json& payload, std::string_view code = "Success") {
        server.AnswerOnce("craft/make-craft",
                          testsupport::FakeGameServer::Envelope("Qorvel.LocalResponse.MakeCraft", payload, code));
    }
};

} // namespace crafttest
