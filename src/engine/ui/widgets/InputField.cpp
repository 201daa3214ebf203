/*
 * Keeps the edited text as code points in _chars, with a UTF-8 copy in _text for callers and
 * events, and a selection between _anchor and _focus, whose _focus end is the caret. Being
 * selected or pressed leads to ActivateInputField, which saves the text for a later cancel. While
 * focused, OnUpdateSelected feeds pending key events to KeyPressed, which moves the caret or edits
 * _chars through Insert and the delete methods. Such an edit must be followed by Changed, which
 * renews _text before label and listeners see it. DeactivateInputField ends the session, restores
 * the saved text after Escape, and raises OnEndEdit last.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {
bool IsControl(char32_t ch) {
    return ch < 0x20 || ch == 0x7F;
}
// Only space and tab separate words, so a move by word treats "a-b" as one word.
bool IsWordChar(char32_t ch) {
    return ch != U' ' && ch != U'\t';
}
} // namespace

// Focus and editing state stay with the original.
InputField::InputField(const InputField& other)
    : Selectable(other), _chars(other._chars), _text(other._text), _characterLimit(other._characterLimit),
      _contentType(other._contentType), _asteriskChar(other._asteriskChar), _focusSelectAll(other._focusSelectAll),
      _textComponent(other._textComponent), _placeholder(other._placeholder) {}

InputField::~InputField() {
    // Only a focused field has text input switched on; without this test, destroying an idle field
    // would switch it off for another one that is being edited.
    if (_focused) {
        if (EventSystem* system = EventSystem::Current()) {
            system->SetTextInputActive(false);
        }
    }
}

// ---- text -----------------------------------------------------------------------------------------

void InputField::Set(std::string text, bool notify) {
    const std::u32string input = utf8::Decode(text);
    std::u32string accepted;
    accepted.reserve(input.size());
    for (char32_t ch : input) {
        // Zero is the refusal value of Validate, so it can't stand for a character of the text.
        if (ch == 0) {
            continue;
        }
        // The limit counts accepted characters, so refused ones use up no room: a Pin field
        // limited to 3 turns "a1b2c3d4" into "123".
        if (_characterLimit > 0 && static_cast<int>(accepted.size()) >= _characterLimit) {
            break;
        }
        // Characters are checked as if typed one after another at the end of what was accepted so
        // far. For IntegerNumber, "1-2" becomes "12", because '-' is refused at position 1.
        if (_contentType == ContentType::Standard || _contentType == ContentType::Password) {
            accepted.push_back(ch);
        } else if (char32_t v = InputValidation::Validate(_contentType, accepted, accepted.size(), ch)) {
            accepted.push_back(v);
        }
    }
    // Setting the text it already has raises no event, even when notify is true.
    if (accepted == _chars) {
        return;
    }
    _chars = std::move(accepted);
    _text = utf8::Encode(_chars);
    // Clamp measures the new _chars, so both ends are clamped after the assignment: a caret at 5
    // in "hello" goes to 2 when the text becomes "hi".
    _anchor = Clamp(_anchor);
    _focus = Clamp(_focus);
    UpdateLabel();
    if (notify) {
        OnValueChanged.Invoke(_text);
    }
}

// Finishes an edit made directly on _chars. The event comes last, so that a listener finds _text,
// the caret and the label already up to date.
void InputField::Changed() {
    _text = utf8::Encode(_chars);
    UpdateLabel();
    OnValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit.
    _characterLimit = std::max(limit, 0);
    if (_characterLimit > 0 && Length() > _characterLimit) {
        _chars.resize(static_cast<size_t>(_characterLimit));
        _anchor = Clamp(_anchor);
        _focus = Clamp(_focus);
        Changed();
    }
}

// The present text isn't checked against the new type; the label is refreshed because masking may
// have changed.
void InputField::SetContentType(ContentType type) {
    _contentType = type;
    UpdateLabel();
}

void InputField::SetAsteriskChar(char32_t ch) {
    _asteriskChar = ch;
    UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text) {
        text->SetSupportRichText(false); // typed '<' must show as typed
    }
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

// ---- focus --------------------------------------------------------------------------------------------

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) {
        return;
    }
    // Set before SetSelected below: selecting runs OnSelect, which calls this method again, and
    // the test at the top then ends the nested call.
    _focused = true;
    _wasCanceled = false;
    // Escape brings this text back through DeactivateInputField.
    _originalText = _text;
    if (_focusSelectAll) {
        SelectAll();
    } else {
        _anchor = _focus = Length();
    }
    if (EventSystem* system = EventSystem::Current()) {
        system->SetTextInputActive(true);
        if (system->CurrentSelected() != Owner()) {
            system->SetSelected(Owner());
        }
    }
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared first, so a nested call returns at once and CompositionString is empty when the
    // label is refreshed below.
    _focused = false;
    if (EventSystem* system = EventSystem::Current()) {
        system->SetTextInputActive(false);
    }
    if (_wasCanceled) {
        _wasCanceled = false;
        // Goes through Set, so listeners of OnValueChanged hear of the restored text if it
        // differs, before OnEndEdit reports it.
        SetText(_originalText);
    }
    _anchor = _focus;
    UpdateLabel();
    OnEndEdit.Invoke(_text);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    // Read before the base call, which can focus the field through OnSelect; afterwards a first
    // press would look like a later one.
    const bool hadFocus = _focused;
    Selectable::OnPointerDown(eventData); // selecting focuses it
    // Needed when the field is still selected but no longer edited, as after Return, since
    // OnSelect may then not come again.
    ActivateInputField();
    // The press that gives the focus keeps the focus selection; later presses place the caret.
    if (hadFocus) {
        const int caret = CaretFromScreen(eventData.Position);
        _anchor = _focus = caret;
        UpdateLabel();
    }
}

int InputField::CaretFromScreen(Vector2 screen) const {
    Text* text = _textComponent.Get();
    const RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    if (!rect) {
        return Length();
    }
    const auto local = GraphicRaycaster::ScreenToLocal(*rect, screen);
    if (!local) {
        return Length();
    }
    const auto& glyphs = text->Glyphs();
    const int composing = static_cast<int>(utf8::Length(CompositionString()));
    int index = 0;
    // The caret goes before the first glyph whose centre lies right of the press. With centres at
    // 5, 15 and 25, a press at 17 gives index 2. Only x counts, and one glyph is taken as one code
    // point.
    for (const TextGlyph& g : glyphs) {
        if (local->x < g.Box.Center().x) {
            break;
        }
        ++index;
    }
    // Glyphs of the composition sit at the caret; a press beyond them counts from the text after it.
    if (index > _focus) {
        // With the caret at 2 and a composition of 3, glyph index 6 becomes 3, while index 4,
        // inside the composition, stays at the caret, 2.
        index = std::max(_focus, index - composing);
    }
    return Clamp(index);
}

// ---- caret and selection ------------------------------------------------------------------------

int InputField::Clamp(int position) const {
    return std::clamp(position, 0, Length());
}

void InputField::SetCaretPosition(int position) {
    _anchor = _focus = Clamp(position);
    UpdateLabel();
}

void InputField::SetSelectionAnchorPosition(int position) {
    _anchor = Clamp(position);
    UpdateLabel();
}

void InputField::SetSelectionFocusPosition(int position) {
    _focus = Clamp(position);
    UpdateLabel();
}

// Like the Move methods, this leaves the label alone; callers refresh it.
void InputField::SelectAll() {
    _anchor = 0;
    _focus = Length();
}

void InputField::MoveTextStart(bool extendSelection) {
    _focus = 0;
    if (!extendSelection) {
        _anchor = 0;
    }
}

void InputField::MoveTextEnd(bool extendSelection) {
    _focus = Length();
    if (!extendSelection) {
        _anchor = _focus;
    }
}

void InputField::MoveLeft(bool shift, bool word) {
    // Without Shift a selection collapses to its left end, and the caret takes no further step.
    if (HasSelection() && !shift) {
        _anchor = _focus = std::min(_anchor, _focus);
        return;
    }
    int p = _focus;
    // Blanks are skipped first, then the word, so the caret lands on a word's start: in "ab cd" it
    // goes from 5 to 3, then from 3 to 0.
    if (word) {
        while (p > 0 && !IsWordChar(_chars[p - 1])) {
            --p;
        }
        while (p > 0 && IsWordChar(_chars[p - 1])) {
            --p;
        }
    } else if (p > 0) {
        --p;
    }
    _focus = p;
    if (!shift) {
        _anchor = p;
    }
}

void InputField::MoveRight(bool shift, bool word) {
    if (HasSelection() && !shift) {
        _anchor = _focus = std::max(_anchor, _focus);
        return;
    }
    int p = _focus;
    const int n = Length();
    // The reverse order of MoveLeft: the rest of the word, then the blanks, which also lands on a
    // word's start. In "ab cd" it goes from 0 to 3, then to 5.
    if (word) {
        while (p < n && IsWordChar(_chars[p])) {
            ++p;
        }
        while (p < n && !IsWordChar(_chars[p])) {
            ++p;
        }
    } else if (p < n) {
        ++p;
    }
    _focus = p;
    if (!shift) {
        _anchor = p;
    }
}

// ---- editing --------------------------------------------------------------------------------------

void InputField::DeleteSelection() {
    const int start = std::min(_anchor, _focus);
    const int end = std::max(_anchor, _focus);
    _chars.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    _anchor = _focus = start;
}

bool InputField::Insert(char32_t ch) {
    const int start = std::min(_anchor, _focus);
    const int end = std::max(_anchor, _focus);
    // Works on a copy without the selected text, so that a refusal leaves _chars and the selection
    // untouched. The rules then judge the text as it would be: in the decimal "1.5" with "."
    // selected, a typed "." is accepted.
    std::u32string candidate = _chars;
    candidate.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    const char32_t accepted = InputValidation::Validate(_contentType, candidate, static_cast<size_t>(start), ch);
    if (accepted == 0) {
        return false;
    }
    // Measured without the selection, so a full field still lets a character replace selected
    // ones: with limit 3, "abc" and "b" selected, typing "x" gives "axc" and caret 2.
    if (_characterLimit > 0 && static_cast<int>(candidate.size()) >= _characterLimit) {
        return false; // no room: the selection stays as it was
    }
    candidate.insert(candidate.begin() + start, accepted);
    _chars = std::move(candidate);
    _anchor = _focus = start + 1;
    return true;
}

bool InputField::Append(const std::string& text) {
    bool any = false;
    for (char32_t ch : utf8::Decode(text)) {
        if (IsControl(ch)) {
            continue; // a single-line field takes no line breaks or tabs
        }
        if (Insert(ch)) {
            any = true;
            // Runs for each inserted character, so listeners see the steps between. The next
            // Insert starts from the text and caret as a listener left them.
            Changed();
        }
    }
    return any;
}

void InputField::Backspace() {
    if (HasSelection()) {
        DeleteSelection();
        Changed();
    } else if (_focus > 0) {
        _chars.erase(static_cast<size_t>(_focus - 1), 1);
        // Without a selection both ends are equal and must move together, or a selection would
        // appear.
        _anchor = _focus = _focus - 1;
        Changed();
    }
}

void InputField::ForwardDelete() {
    if (HasSelection()) {
        DeleteSelection();
        Changed();
    } else if (_focus < Length()) {
        _chars.erase(static_cast<size_t>(_focus), 1);
        Changed();
    }
}

InputField::EditState InputField::KeyPressed(const KeyEvent& event) {
    // Typed characters arrive as text events; the key cases below handle commands, which is why A
    // without the action modifier does nothing.
    if (event.IsText()) {
        Append(event.Text);
        return EditState::Continue;
    }
    const bool shift = event.Shift();
    const bool action = event.Action();
    switch (event.Key) {
    case KeyCode::Backspace:
        Backspace();
        break;
    case KeyCode::Delete:
        ForwardDelete();
        break;
    case KeyCode::Home:
    case KeyCode::UpArrow:
        MoveTextStart(shift);
        break;
    case KeyCode::End:
    case KeyCode::DownArrow:
        MoveTextEnd(shift);
        break;
    case KeyCode::LeftArrow:
        MoveLeft(shift, action);
        break;
    case KeyCode::RightArrow:
        MoveRight(shift, action);
        break;
    case KeyCode::A:
        if (action) {
            SelectAll();
        }
        break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        return EditState::Finish;
    case KeyCode::Escape:
        // Only marks the cancel; the text is restored when DeactivateInputField runs, which
        // OnUpdateSelected does on Finish.
        _wasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }
    return EditState::Continue;
}

const std::vector<KeyEvent>& InputField::PendingKeyEvents() const {
    // A static empty list, because the method returns a reference that must outlive the call.
    static const std::vector<KeyEvent> none;
    const EventSystem* system = EventSystem::Current();
    return system ? system->KeyEvents() : none;
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!_focused) {
        return;
    }
    bool handled = false;
    // A copy: a handler may feed or clear input while the field works through it.
    const std::vector<KeyEvent> events = PendingKeyEvents();
    // Listeners run by KeyPressed or DeactivateInputField may destroy the field, so self is tested
    // below before members are read again.
    Ref<Component> self(this);
    for (const KeyEvent& event : events) {
        handled = true;
        if (KeyPressed(event) == EditState::Finish) {
            DeactivateInputField();
            break;
        }
        if (!self || !_focused) {
            break;
        }
    }
    // The composition can change without a key event, so it is compared with the one last shown.
    if (self && (handled || CompositionString() != _shownComposition)) {
        UpdateLabel();
    }
    eventData.Use();
}

// ---- display ----------------------------------------------------------------------------------------

std::string InputField::CompositionString() const {
    if (!_focused) {
        return {};
    }
    const EventSystem* system = EventSystem::Current();
    return system ? system->CompositionString() : std::string{};
}

std::string InputField::DisplayText() const {
    std::u32string shown = _chars;
    if (InputValidation::IsMasked(_contentType)) {
        // One mask character per code point keeps glyph positions equal to caret positions, which
        // CaretFromScreen relies on.
        shown.assign(shown.size(), _asteriskChar);
    }
    const std::string composition = CompositionString();
    if (!composition.empty()) {
        const std::u32string c = utf8::Decode(composition);
        // With "abcd", the caret at 2 and the composition "xy", the label shows "abxycd"; _chars
        // doesn't change.
        shown.insert(static_cast<size_t>(Clamp(_focus)), c);
    }
    return utf8::Encode(shown);
}

void InputField::UpdateLabel() {
    _shownComposition = CompositionString();
    const std::string shown = DisplayText();
    if (Text* text = _textComponent.Get()) {
        if (text->GetText() != shown) {
            text->SetText(shown);
        }
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        // Depends on the shown string, so a composition alone already hides the placeholder of an
        // empty field.
        placeholder->SetEnabled(shown.empty());
    }
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    // The copy constructor took over the original's references; the map replaces them for the
    // clone.
    _textComponent = map.Remap(_textComponent.Get());
    _placeholder = map.Remap(_placeholder.Get());
}

} // namespace engine
