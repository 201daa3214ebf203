#pragma once
// The console window's panel: the command line, the suggestion list under it and the log view. Up and Down browse
// the suggestions while they are shown and the history otherwise; Tab takes the selected suggestion; Escape hides
// the list, or empties the line; Return runs the line (the selected suggestion alone while the list shows one).
// Main thread only.

#include "game/devconsole/DevConsole.h"

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/widgets/InputField.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace DC {

class UIConsoleDisplay;

// A single-line field that leaves Up, Down and Escape to the panel: they neither move the caret nor end editing.
class UIConsoleInputField : public engine::InputField {
protected:
    EditState KeyPressed(const engine::KeyEvent& event) override;
};

using SuggestionCallback = std::function<void(const std::string& command)>;

// One row of the suggestion list.
class UICommandSuggestionItem : public engine::Component {
public:
    engine::Text* textCommand = nullptr;
    engine::Text* textDesc = nullptr;

    // Name, parameters and title; static or instance and the member kind; the selection mark cleared.
    void Set(const DevConsole::CommandInfo& entry, SuggestionCallback callback);
    void Check(bool selected);
    const std::string& GetCommand() const { return _commandName; }
    bool IsChecked() const;
    // The row's button: hands the row's command name to the callback.
    void OnClick_Suggestion();
    // Copies of the row point at their own labels.
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    std::string _commandName;
    SuggestionCallback action;
    engine::Toggle* toggle = nullptr;
};

// The list of commands matching the typed text; shown exactly when it holds at least one row. Rows are copies of
// `itemOrigin`, made as needed and never destroyed.
class UICommandSuggestion : public engine::Component {
public:
    engine::SceneObject* itemOrigin = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    int ScrollRectHeightMax = 320;

    // Absent entries only hide the list when given none; present ones fill it and select the first row.
    void Set(const std::optional<std::vector<const DevConsole::CommandInfo*>>& entries, SuggestionCallback callback);
    void SetActive(bool active);
    bool IsActive() const;
    // Step the selection, wrapping around the shown rows.
    void Next();
    void Previous();
    void Select(int index);
    // The selected row's command name; empty when the selection is outside the shown rows.
    std::string GetSelectedCommand() const;
    int GetCommandCount() const { return _shown; }
    int SelectedIndex() const { return selectedIndex; }
    const std::vector<UICommandSuggestionItem*>& Rows() const { return menuList; }

protected:
    void Awake() override;

private:
    void ScrollIntoView(int index);
    float RowHeight() const;

    engine::RectTransform* rectTransformScroll = nullptr;
    std::vector<UICommandSuggestionItem*> menuList;
    int selectedIndex = 0;
    int _shown = 0;
};

class UIConsole : public engine::Component {
public:
    UIConsoleDisplay* display = nullptr;
    UIConsoleInputField* inputField = nullptr;
    UICommandSuggestion* suggestion = nullptr;

    void OnEnterCommand();
    void OnValueChanged(const std::string& text);
    void OnClickSuggestion(const std::string& command);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Routine RoutineActiveInputField();
    void SetLine(std::string text);

    int _valueChangedId = 0;
};

// The template component types of the console window and the debug layer. Idempotent.
void RegisterConsoleComponents();

} // namespace DC
