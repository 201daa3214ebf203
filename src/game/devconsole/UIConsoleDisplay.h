#pragma once
// The console window's log view: the core's display. Every message written since the last clear is kept, oldest
// first; debug, warning and error lines carry their level's colour code. The recycling list shows them with one
// GameLogItem row per message, growing at its bottom as messages arrive, and follows the newest while autoScroll is
// on. The view forgets itself in the core when destroyed. Main thread only.

#include "game/devconsole/DevConsole.h"

#include "app/ScrollItem.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

class InfiniteScroll;

namespace engine {
class Button;
class ScrollRect;
class SceneObject;
class Text;
} // namespace engine

namespace DC {

// One row of the log: a message in a font size.
class GameLogItem : public ScrollItem {
public:
    static constexpr std::string_view TemplateKey = "GameLogItem";
    engine::Text* textLog = nullptr;
    void Setup(std::string_view message, int fontSize);
    // The list's copies of the row point at their own label.
    void RemapReferences(const engine::CloneMap& map) override;
};

class UIConsoleDisplay : public engine::Component, public IDisplay {
public:
    static const TypeInfo& Type();
    static std::vector<Declaration> ConsoleCommands();
    // The cheat commands, declared on the log view (UIConsoleCheats.cpp).
    static std::vector<Declaration> CheatCommands();

    engine::Color colorDebug{0.62f, 0.86f, 1.0f, 1.0f};
    engine::Color colorWarning{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Color colorError{1.0f, 0.35f, 0.35f, 1.0f};

    void Write(std::string_view message) override;
    void WriteDebug(std::string_view message) override;
    void WriteWarning(std::string_view message) override;
    void WriteError(std::string_view message) override;
    // "display.clear" / "clear".
    void Clear() override;
    // "font.size": a whole number resizes the rows present now; anything else is ignored.
    void SetTextSize(std::string_view strSize);

    // Bottom button: follow the newest message again.
    void MoveToBottom() { autoScroll = true; }
    // The user moved the log: stop following.
    void OnScroll() { autoScroll = false; }
    // Grows the list by the messages it does not show yet.
    void RefreshScroll();
    void OnFillItem(int index, ScrollItem* item);
    // The font size of rows filled from now on: the parent's horizontal scale x 14.5 when above 1, else 30.
    int FillFontSize() const;

    const std::vector<std::string>& LogList() const { return logList; }
    bool autoScroll = false;

    InfiniteScroll* Scroll = nullptr;
    engine::ScrollRect* LogScrollRect = nullptr;
    engine::Button* buttonBottom = nullptr;
    engine::SceneObject* _goParent = nullptr;
    engine::SceneObject* _goContents = nullptr;
    // Card ids of "addcustomcard", filled by "setcustomcard"; never emptied.
    std::vector<std::string> _customAddCard;

    // RRGGBB in upper-case hexadecimal.
    static std::string ColorCode(const engine::Color& color);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::string& CodeDebug();
    const std::string& CodeWarning();
    const std::string& CodeError();

    std::vector<std::string> logList;
    bool needUpdate = false;
    bool _awake = false;
    bool _refreshing = false;
    std::string strColorCodeDebug, strColorCodeWarning, strColorCodeError;
};

} // namespace DC
