#pragma once
// The two results that end a run, on the popup stack. So far each keeps the reply it was set up with and shows
// the total of its score items; the presentation, the rewards and the way back to the lobby are still to come.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "net/messages/ChapterRunMessages.h"

#include "engine/assets/ViewBinding.h"

#include <optional>

namespace engine {
class Text;
} // namespace engine

// The chapter clear result (template "Battle_LastClearReward_Popup").
class DungeonClearPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_LastClearReward_Popup"};

    DungeonClearPopup() = default;
    DungeonClearPopup(const DungeonClearPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<DungeonClearPopup>& b);

    void Setup(const Qorvel::LocalResponse::ClearChapter& reply);

    const std::optional<Qorvel::LocalResponse::ClearChapter>& Reply() const { return _reply; }

    engine::Text* _textTotalScore = nullptr;

private:
    std::optional<Qorvel::LocalResponse::ClearChapter> _reply;
};

// The game over result (template "Common_GameOverReward_Popup").
class GameOverPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_GameOverReward_Popup"};

    GameOverPopup() = default;
    GameOverPopup(const GameOverPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<GameOverPopup>& b);

    void Setup(const Qorvel::LocalResponse::GameOver& reply);

    const std::optional<Qorvel::LocalResponse::GameOver>& Reply() const { return _reply; }

    engine::Text* _textTotalScore = nullptr;

private:
    std::optional<Qorvel::LocalResponse::GameOver> _reply;
};
