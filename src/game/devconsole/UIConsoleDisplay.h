#pragma once
// The console window's log view: the core's display. Every message written since the last clear is kept, oldest
// first; debug, warning and error lines carry their level's colour code. The recycling list shows them with one
// GameLogItem row per message, growing at its bottom as messages arrive, and follows the newest while autoScroll is
// on. The view forgets itself in the core when destroyed. Main thread only.

#include "game/devconsole/DevConsole.h"

#include "app/ScrollItem.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

class InfiniteScroll;

namespace engine {
class Button;
class ScrollRect;
class SceneObject;
class Text;
class Transform;
} // namespace engine

namespace DC {

// One row of the log: a message in a font size.
class GameLogItem : public ScrollItem {
public:
    static constexpr std::string_view TemplateKey = "GameLogItem";
    engine::Text* textLog = nullptr;
    void Setup(std::string_view message, int fontSize);
    // What the log view last filled the row with: the message's number and how many clears the log had then.
    int FilledIndex = -1;
    std::uint64_t FilledClears = 0;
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
    // The height of message number index's row: the row template's for one line, one line more for each line feed
    // (rows do not wrap), at the font size rows are filled in.
    int RowHeight(int index) const;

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
    // Clears so far: a row filled before the last one shows a message that is gone.
    std::uint64_t _clears = 0;
    // The parent's transform, found once: every row filled reads its scale.
    engine::Ref<engine::Transform> _parentTransform;
    bool needUpdate = false;
    bool _awake = false;
    bool _refreshing = false;
    std::string strColorCodeDebug, strColorCodeWarning, strColorCodeError;
};

} // namespace DC
