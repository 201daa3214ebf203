#pragma once
// The equipment page on the design tables, for the equipment tests: the lobby world (UI root, tables, fake game
// server) with the level-1 row of character 1 doctored to Hp 100 and the four stats 10, 10, 20 and 10, and helpers
// that give the player pieces and items and tap nodes through the event system.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/equipment/EquipmentRoot.h"
#include "state/rules/EquipmentRules.h"

#include "engine/ui/RectTransform.h"

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace equipmenttest {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

class EquipmentTest : public lobbytest::LobbyTest {
protected:
    std::filesystem::path TableFolder() override {
        const std::filesystem::path design = testsupport::TableFixture::DesignFolder();
        std::filesystem::copy(design, doctored.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        ordered_json rows = ordered_json::parse(testsupport::ReadFile(design / "CharacterLevelSetting_1.json"));
        rows[0]["Hp"] = 100;
        rows[0]["Attack"] = 10;
        rows[0]["Defence"] = 10;
        rows[0]["Health"] = 20;
        rows[0]["Luck"] = 10;
        doctored.Write("CharacterLevelSetting_1.json", rows.dump());
        return doctored.Path();
    }

    void TearDown() override {
        data->InGameInfo.reset();
        race->MultiplayRiftGrade = 0;
        lobbytest::LobbyTest::TearDown();
    }

    Qorvel::UserEquipment& Own(std::int64_t seq, const char* id, int exp = 0, int sockets = 0) {
        data->UserInfo->UserEquipmentList.push_back(
            util::SetUserEquipmentInfo(static_cast<int>(seq), id, exp, 0, sockets));
        return data->UserInfo->UserEquipmentList.back();
    }
    Qorvel::UserItem& OwnItem(std::int64_t seq, Define::ITEM_TYPE type, const char* id, std::int64_t count,
                              std::int64_t mountedOn = 0) {
        Qorvel::UserItem item;
        item.Seq = seq;
        item.ItemType = type;
        item.ItemId = id;
        item.Count = count;
        item.EquipmentIndex = mountedOn;
        data->UserInfo->UserItemList.push_back(item);
        return data->UserInfo->UserItemList.back();
    }
    void Equip(int slot, std::int64_t seq) {
        data->UserInfo->UserEquipmentSlotList[static_cast<std::size_t>(slot)] = seq;
    }
    void SetCharacterLevel(int level) { data->UserInfo->CharacterList->front().Level = level; }

    // The HUD and the page pushed and set up the way the Inventory room does.
    EquipmentRoot* OpenPage() {
        EquipmentRoot* page = ui->Push<EquipmentRoot>();
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Setup();
        }
        Run(40);
        return page;
    }

    // A press and release on the centre of `node`, then a frame.
    void Tap(engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }
    void Tap(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        Tap(node);
    }

    // Sends `path` and lets the scripted reply be dispatched.
    void Exchange(std::string_view path) {
        NetworkManager::Instance()->Request(path);
        ASSERT_TRUE(Settle());
    }

    static bool Shown(const engine::SceneObject* node) { return node && node->ActiveInHierarchy(); }

    testsupport::TempFolder doctored;
};

} // namespace equipmenttest
