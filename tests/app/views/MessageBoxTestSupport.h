#pragma once
// The screen-stack fixture with the message-box templates of assets/views preloaded, a player's finger (taps on
// a node's centre through the event system), and message-box sources the test fills: a string table, the client's
// language and the icon rows.

#include "../UIFrameTestSupport.h"

#include "app/views/MessageBoxSources.h"
#include "app/views/MessageBoxViews.h"

#include "engine/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <optional>
#include <string>

namespace uitest {

class MessageBoxTest : public UIFrameTest {
protected:
    void SetUp() override {
        UIFrameTest::SetUp();
        RegisterMessageBoxViews();
        for (const char* key : {"Common_OK_Popup", "Common_ConfirmPurchase_Popup", "MessageBoxSimple",
                                "Common_System_Popup", "PopupMessage", "Toast_Lock"}) {
            PreloadFile(key);
        }
        MessageBoxSource source;
        source.GetString = [this](std::string_view key) {
            auto it = strings.find(std::string(key));
            if (it == strings.end()) {
                engine::Log::Warning(" [" + std::string(key) + "]대한 Key가 연결되어 있지 않음");
                return std::string(key);
            }
            return it->second;
        };
        source.Language = [this] { return language; };
        source.ItemResource = [this](std::int32_t type, std::optional<std::string_view> id) {
            auto it = itemIcons.find({type, id ? std::string(*id) : std::string("*")});
            return it == itemIcons.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        source.GemResource = [this](std::string_view id) {
            auto it = gemIcons.find(std::string(id));
            return it == gemIcons.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        _previousSources = MessageBoxSources::Get();
        MessageBoxSources::Set(std::move(source));
    }

    void TearDown() override {
        MessageBoxSources::Set(std::move(_previousSources));
        UIFrameTest::TearDown();
    }

    // A press and release on the centre of the node at `path` under `view`, handled in one frame.
    void Tap(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }

    static bool Shown(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        return node && node->ActiveSelf();
    }

    engine::EventSystem events;
    std::map<std::string, std::string> strings;
    int language = 0;
    // (item type, id or "*" for the first row of the type) → Resource.
    std::map<std::pair<std::int32_t, std::string>, std::string> itemIcons;
    std::map<std::string, std::string> gemIcons;

private:
    MessageBoxSource _previousSources;
};

} // namespace uitest
