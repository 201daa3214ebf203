/*
 * Drives the console window: typed text becomes a list of matching commands, and keys or clicks
 * turn that list or the history into the line given to DevConsole::ProcessCommand. The field's
 * change event feeds UIConsole::OnValueChanged, which fills the suggestion list, and a clicked row
 * leads back to the panel through its callback. Whether the list is active decides what the arrow
 * keys, Escape and Return mean, so code that writes to the field also has to settle whether the
 * list stays shown. The registration function at the end connects the template fields to the
 * members used here.
 */
#include "game/devconsole/UIConsole.h"

#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "game/devconsole/UIInitSceneObject.h"
#include "game/devconsole/UISnapWindow.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "ui/InfiniteScroll.h"
#include "ui/UiWidgetReaders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace DC {

// ---- the command line ----------------------------------------------------------------------------------------

engine::InputField::EditState UIConsoleInputField::KeyPressed(const engine::KeyEvent& event) {
    using engine::KeyCode;
    // The panel reads these keys in the same frame: Up and Down browse, and Escape hides the list before it
    // empties the line, which the field's own Escape (restore the text and stop editing) would pre-empt.
    if (event.Key == KeyCode::UpArrow || event.Key == KeyCode::DownArrow || event.Key == KeyCode::Escape) {
        // Continue keeps the field in editing without the base class acting on the key.
        return EditState::Continue;
    }
    return InputField::KeyPressed(event);
}

// ---- suggestion rows -----------------------------------------------------------------------------------------

void UICommandSuggestionItem::Awake() {
    // The toggle just displays the selection mark; clicks are taken by the button on the row's own
    // object.
    toggle = Owner()->GetComponentInChildren<engine::Toggle>(true);
    if (auto* button = Owner()->GetComponent<engine::Button>()) {
        button->OnClick.AddListener([this] { OnClick_Suggestion(); });
    }
}

void UICommandSuggestionItem::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    // Without this a copied row would go on writing into the labels of the row it was copied from.
    // The toggle needs no remapping, because Awake looks it up below the copy's own object.
    textCommand = map.Remap(textCommand);
    textDesc = map.Remap(textDesc);
}

void UICommandSuggestionItem::Set(const DevConsole::CommandInfo& entry, SuggestionCallback callback) {
    // Kept apart from the label, which also holds parameters and title: the callback and
    // GetCommand need the bare name.
    _commandName = entry.Command;
    action = std::move(callback);
    if (textCommand) {
        // The name stands in the label's own colour, followed by grey parameters and, on a second
        // line, the grey title. A command without a title leaves that second line empty.
        textCommand->SetText(fmt::format("{0} <color=#7F7F7F>{1}\n{2}</color>", entry.Command, entry.Parameters(),
                                         entry.Title.value_or("")));
    }
    if (textDesc) {
        textDesc->SetText(fmt::format("{0}\n{1}", entry.IsStatic() ? "static" : "instance", ToText(entry.Kind())));
    }
    // Rows are reused for later lists, so a mark left from the previous one is cleared here;
    // Select marks the chosen row afterwards.
    Check(false);
}

void UICommandSuggestionItem::Check(bool selected) {
    if (toggle) {
        // Set without notification, so that moving the mark from code does not raise the toggle's
        // change event.
        toggle->SetIsOnWithoutNotify(selected);
    }
}

bool UICommandSuggestionItem::IsChecked() const {
    return toggle && toggle->IsOn();
}

void UICommandSuggestionItem::OnClick_Suggestion() {
    if (action) {
        action(_commandName);
    }
}

// ---- the suggestion list -------------------------------------------------------------------------------------

void UICommandSuggestion::Awake() {
    if (itemOrigin) {
        // The origin is only the pattern for the rows. It stays hidden, and its copies are
        // switched on when Set makes them.
        itemOrigin->SetActive(false);
    }
    if (scrollRect) {
        rectTransformScroll = scrollRect->Owner()->GetComponent<engine::RectTransform>();
    }
}

void UICommandSuggestion::SetActive(bool active) {
    if (scrollRect) {
        // Switches the scroll view's object, not the object this component sits on.
        scrollRect->Owner()->SetActive(active);
    }
}

bool UICommandSuggestion::IsActive() const {
    // Reads the object's own flag, so the list can count as shown while a parent of it is
    // inactive.
    return scrollRect && scrollRect->Owner()->ActiveSelf();
}

float UICommandSuggestion::RowHeight() const {
    const auto* rect = itemOrigin ? itemOrigin->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta().y : 0.0f;
}

void UICommandSuggestion::Set(const std::optional<std::vector<const DevConsole::CommandInfo*>>& entries,
                              SuggestionCallback callback) {
    // No value and an empty vector both hide the list but differ in what stays behind: no value
    // returns below with the rows and _shown untouched, while an empty vector goes on to switch
    // the rows off and set _shown to 0.
    SetActive(entries && !entries->empty());
    if (!entries || !itemOrigin) {
        return;
    }
    // The pool only grows. With three rows at hand, five entries add two copies, while two entries
    // leave the third row to be hidden in the loop below. The origin has to carry a
    // UICommandSuggestionItem, since the rows are used without a check.
    while (menuList.size() < entries->size()) {
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*itemOrigin, itemOrigin->Parent());
        // A copy of the hidden origin starts out hidden too.
        copy->SetActive(true);
        menuList.push_back(copy->GetComponent<UICommandSuggestionItem>());
    }
    const float height = RowHeight();
    _shown = 0;
    for (std::size_t i = 0; i < menuList.size(); ++i) {
        UICommandSuggestionItem* row = menuList[i];
        const bool shown = i < entries->size();
        row->Owner()->SetActive(shown);
        if (!shown) {
            continue;
        }
        row->Set(*(*entries)[i], callback);
        // Rows stack down from the top of the contents, one row height apart.
        if (auto* rect = row->Owner()->GetComponent<engine::RectTransform>()) {
            // With a row height of 40, rows 0, 1 and 2 sit at 0, -40 and -80; x stays as the
            // template placed it.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -height * static_cast<float>(i)});
        }
        _shown++;
    }
    if (_shown == 0 || !scrollRect) {
        return;
    }
    // The content is sized by hand to the shown rows, because the scroll range and ScrollIntoView
    // are worked out from its height.
    const float contentHeight = height * static_cast<float>(_shown);
    if (engine::RectTransform* content = scrollRect->Content()) {
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, contentHeight);
    }
    if (rectTransformScroll) {
        // The view fits short lists and stops growing at the maximum: with rows of 40 and the
        // default 320, three rows give a height of 120 and ten rows give 320, the rest being
        // reached by scrolling.
        rectTransformScroll->SetSizeWithCurrentAnchors(
            engine::RectTransform::Axis::Vertical, std::min(static_cast<float>(ScrollRectHeightMax), contentHeight));
    }
    // 1 is the top. The position left by the previous list is dropped before Select runs, since
    // ScrollIntoView starts from the current position.
    scrollRect->SetVerticalNormalizedPosition(1);
    Select(0);
}

void UICommandSuggestion::Select(int index) {
    // Stored even when it lies outside the shown rows; the marks are then cleared and
    // GetSelectedCommand gives an empty text.
    selectedIndex = index;
    if (_shown <= 0) {
        return;
    }
    for (int i = 0; i < _shown; ++i) {
        menuList[static_cast<std::size_t>(i)]->Check(i == index);
    }
    if (index >= 0 && index < _shown) {
        ScrollIntoView(index);
    }
}

void UICommandSuggestion::Next() {
    if (_shown > 0) {
        // Wraps at the end: from row 4 of 5, (4 + 1) % 5 gives 0.
        Select((selectedIndex + 1) % _shown);
    }
}

void UICommandSuggestion::Previous() {
    if (_shown > 0) {
        // Adding _shown keeps the left side of % from going negative: from row 0 of 5, (0 - 1 + 5)
        // % 5 gives 4.
        Select((selectedIndex - 1 + _shown) % _shown);
    }
}

std::string UICommandSuggestion::GetSelectedCommand() const {
    // An empty list sets _shown to 0 but leaves selectedIndex as it was, so the index is checked
    // here against the rows now shown.
    if (selectedIndex < 0 || selectedIndex >= _shown) {
        return {};
    }
    return menuList[static_cast<std::size_t>(selectedIndex)]->GetCommand();
}

// Works in content coordinates, where 0 is the top edge and downward is negative, and moves the
// view only as far as the row needs to become fully visible.
void UICommandSuggestion::ScrollIntoView(int index) {
    engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    engine::RectTransform* viewport = scrollRect ? scrollRect->ViewRect() : nullptr;
    if (!content || !viewport) {
        return;
    }
    const float h = RowHeight();
    const float y = -(h * static_cast<float>(index) + h / 2); // the row's centre; downward is negative
    const float contentHeight = content->Size().y;
    const float view = viewport->Size().y;
    // Nothing to scroll when the contents fit. The return also keeps the divisor at the end above
    // zero.
    if (contentHeight <= view) {
        return;
    }
    const float n = scrollRect->VerticalNormalizedPosition();
    // Lower edge of the view in content coordinates. With contents of 400 and a view of 320,
    // position 1 gives 80 - 400 = -320 and position 0 gives -400.
    const float bottom = (contentHeight - view) * n - contentHeight;
    // The rows are placed by hand, without a layout group, so there are no inner margins to keep.
    float newBottom = 0;
    // The row sticks out above the view, so its top edge becomes the view's top edge.
    if (y + h / 2 > bottom + view) {
        newBottom = y + h / 2 - view;
    } else if (y - h / 2 < bottom) {
        // The row sticks out below, so its bottom edge becomes the view's. With rows of 40 in the
        // example above, row 8 has its centre at -340 and its bottom at -360, which is below -320.
        newBottom = y - h / 2;
    } else {
        return;
    }
    // The formula for bottom solved for the position: (400 - 360) / (400 - 320) gives 0.5. The
    // clamp keeps the result within the range of a scroll position.
    scrollRect->SetVerticalNormalizedPosition(
        std::clamp((contentHeight + newBottom) / (contentHeight - view), 0.0f, 1.0f));
}

// ---- the panel -----------------------------------------------------------------------------------------------

void UIConsole::Awake() {
    if (suggestion) {
        suggestion->SetActive(false);
    }
    if (inputField) {
        // The listener captures this panel, so its id is kept for OnDestroy to remove it; the
        // field must not call into a destroyed panel.
        _valueChangedId =
            inputField->OnValueChanged.AddListener([this](const std::string& text) { OnValueChanged(text); });
    }
}

void UIConsole::OnDestroy() {
    if (inputField && _valueChangedId != 0) {
        inputField->OnValueChanged.RemoveListener(_valueChangedId);
    }
}

void UIConsole::OnEnable() {
    // Runs on each showing of the window, so the player can type without clicking the field first.
    StartRoutine("RoutineActiveInputField", RoutineActiveInputField());
}

engine::Routine UIConsole::RoutineActiveInputField() {
    // Focus is taken one frame after the start and the caret is moved one frame later, when the
    // field is already being edited. Passing false moves the caret without extending a selection.
    co_await engine::NextFrame();
    if (inputField) {
        inputField->ActivateInputField();
    }
    co_await engine::NextFrame();
    if (inputField) {
        inputField->MoveTextEnd(false);
    }
}

void UIConsole::SetLine(std::string text) {
    if (!inputField) {
        return;
    }
    // Callers hide the list after this call, not before it: if the new text raises the field's
    // change event, OnValueChanged may show the list again.
    inputField->SetText(std::move(text));
    inputField->MoveTextEnd(false);
}

void UIConsole::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!inputField || !suggestion) {
        return;
    }
    DevConsole& console = DevConsole::Instance();
    if (Input::GetKeyDown(KeyCode::UpArrow)) {
        if (suggestion->IsActive()) {
            suggestion->Previous();
        } else {
            SetLine(console.GetHistoryPrevious());
            // A history line without a space could match commands and open the list. Hiding it
            // keeps the next Up in the history instead of in the suggestions.
            suggestion->SetActive(false);
        }
    }
    if (Input::GetKeyDown(KeyCode::DownArrow)) {
        if (suggestion->IsActive()) {
            suggestion->Next();
        } else {
            SetLine(console.GetHistoryNext());
            suggestion->SetActive(false);
        }
    }
    if (Input::GetKeyDown(KeyCode::Tab) && suggestion->IsActive()) {
        // The space lets the parameters be typed straight away, and OnValueChanged offers no
        // suggestions for a text that contains one.
        SetLine(suggestion->GetSelectedCommand() + " ");
        suggestion->SetActive(false);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Takes two presses from an open list: the first hides it and keeps the typed text, the
        // second empties the line.
        if (suggestion->IsActive()) {
            suggestion->SetActive(false);
        } else {
            inputField->SetText({});
        }
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        OnEnterCommand();
    }
}

void UIConsole::OnEnterCommand() {
    if (!inputField) {
        return;
    }
    // A copy, because the field is emptied after the command has run.
    std::string line = inputField->GetText();
    if (suggestion && suggestion->IsActive() && suggestion->GetCommandCount() > 0) {
        // The selected row replaces the typed text as a whole: with "addg" typed and addgold
        // selected, the line run is "addgold". An exact line with arguments contains a space,
        // which closes the list, so it runs as typed.
        line = suggestion->GetSelectedCommand();
    }
    DevConsole::Instance().ProcessCommand(line);
    inputField->SetText({});
    // Return ends editing in a single-line field, so the field is activated again for the next
    // command.
    inputField->ActivateInputField();
    if (display) {
        display->autoScroll = true;
    }
}

void UIConsole::OnValueChanged(const std::string& text) {
    if (!suggestion) {
        return;
    }
    // A space means the command name is finished and arguments follow, as in "addgold 100", so
    // there is no name left to complete.
    if (text.empty() || text.find(' ') != std::string::npos) {
        // An empty vector rather than no value, so that _shown drops to 0 and GetCommandCount and
        // GetSelectedCommand report nothing. The empty callback reaches no row.
        suggestion->Set(std::vector<const DevConsole::CommandInfo*>{}, {});
        return;
    }
    suggestion->Set(DevConsole::Instance().GetCommandList(text),
                    [this](const std::string& command) { OnClickSuggestion(command); });
}

void UIConsole::OnClickSuggestion(const std::string& command) {
    if (!inputField) {
        return;
    }
    // Unlike Tab, a click adds no trailing space. The list is hidden after the text is set, for
    // the same reason as in SetLine.
    inputField->SetText(command);
    if (suggestion) {
        suggestion->SetActive(false);
    }
    inputField->ActivateInputField();
    inputField->MoveTextEnd(false);
    // Repeats the activation over the next two frames, so the field ends up focused even if the
    // click's own focus handling comes after this method.
    StartRoutine("RoutineActiveInputField", RoutineActiveInputField());
}

// ---- template types ------------------------------------------------------------------------------------------

void RegisterConsoleComponents() {
    using engine::ComponentFields;
    using engine::ComponentReaders;
    // The window's list is the toolkit's recycling list.
    RegisterUiWidgetReaders();
    ComponentReaders::Register<UIConsoleInputField>("UIConsoleInputField", [](UIConsoleInputField& field,
                                                                              ComponentFields<UIConsoleInputField>& f) {
        // The label is handed over through a setter instead of a member pointer, as the references
        // below use.
        f.Reference<engine::Text>("textComponent",
                                  [](UIConsoleInputField& self, engine::Text* text) { self.SetTextComponent(text); });
        // Starts from the field's current setting and is written back only when Read reports a
        // value, so a template without the entry leaves the setting alone.
        bool selectAll = field.OnFocusSelectAll();
        if (f.Read("onFocusSelectAll", selectAll)) {
            field.SetOnFocusSelectAll(selectAll);
        }
    });
    ComponentReaders::Register<UICommandSuggestionItem>(
        "UICommandSuggestionItem", [](UICommandSuggestionItem&, ComponentFields<UICommandSuggestionItem>& f) {
            // The quoted name is the template's key and the pointer is the member it fills;
            // renaming the member does not change the key.
            f.Reference("textCommand", &UICommandSuggestionItem::textCommand);
            f.Reference("textDesc", &UICommandSuggestionItem::textDesc);
        });
    ComponentReaders::Register<UICommandSuggestion>(
        "UICommandSuggestion", [](UICommandSuggestion& list, ComponentFields<UICommandSuggestion>& f) {
            f.Reference("itemOrigin", &UICommandSuggestion::itemOrigin);
            f.Reference("scrollRect", &UICommandSuggestion::scrollRect);
            f.Read("ScrollRectHeightMax", list.ScrollRectHeightMax);
        });
    ComponentReaders::Register<UIConsole>("UIConsole", [](UIConsole&, ComponentFields<UIConsole>& f) {
        f.Reference("display", &UIConsole::display);
        f.Reference("inputField", &UIConsole::inputField);
        f.Reference("suggestion", &UIConsole::suggestion);
    });
    ComponentReaders::Register<UIConsoleDisplay>("UIConsoleDisplay",
                                                 [](UIConsoleDisplay& view, ComponentFields<UIConsoleDisplay>& f) {
                                                     f.Read("colorDebug", view.colorDebug);
                                                     f.Read("colorWarning", view.colorWarning);
                                                     f.Read("colorError", view.colorError);
                                                     f.Reference("Scroll", &UIConsoleDisplay::Scroll);
                                                     f.Reference("LogScrollRect", &UIConsoleDisplay::LogScrollRect);
                                                     f.Reference("buttonBottom", &UIConsoleDisplay::buttonBottom);
                                                     f.Reference("_goParent", &UIConsoleDisplay::_goParent);
                                                     f.Reference("_goContents", &UIConsoleDisplay::_goContents);
                                                 });
    // The log row is registered with a template key of its own; the window's other types are
    // registered by type name alone.
    engine::ViewClasses::Register<GameLogItem>(
        "GameLogItem", std::string(GameLogItem::TemplateKey),
        [](GameLogItem&, ComponentFields<GameLogItem>& f) { f.Reference("textLog", &GameLogItem::textLog); });
    ComponentReaders::Register<UISnapWindow>("UISnapWindow", [](UISnapWindow& snap, ComponentFields<UISnapWindow>& f) {
        f.Read("alignWeightHotizontal", snap.alignWeightHotizontal);
        f.Read("alignWeightVertical", snap.alignWeightVertical);
    });
    ComponentReaders::Register<UIInitSceneObject>("UIInitSceneObject",
                                                  [](UIInitSceneObject&, ComponentFields<UIInitSceneObject>& f) {
                                                      f.Reference("display", &UIInitSceneObject::display);
                                                  });
    ComponentReaders::Register<UIDebugObject>("UIDebugObject", [](UIDebugObject&, ComponentFields<UIDebugObject>& f) {
        // Filled through References, the plural form, since debugObjects takes a list of objects
        // instead of one.
        f.References("debugObjects", &UIDebugObject::debugObjects);
    });
    ComponentReaders::Register<ShowFPS>("ShowFPS", [](ShowFPS& fps, ComponentFields<ShowFPS>& f) {
        f.Reference("text", &ShowFPS::text);
        f.Read("m_refreshTime", fps.m_refreshTime);
    });
}

} // namespace DC
