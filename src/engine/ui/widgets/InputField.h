#pragma once
// A single-line text input. Positions (caret, selection) count code points of the text.
//
// Focus: a press on the field (or ActivateInputField, or being selected) focuses it; the whole text
// is then selected when OnFocusSelectAll, else the caret goes to the end. While focused it edits
// with the key presses and typed text of each frame, one after another, in OnUpdateSelected:
// typed text is inserted at the caret (replacing the selection) when the content type accepts each
// character and the character limit leaves room; Backspace/Delete remove the selection or one
// character; Left/Right move the caret (with Shift: the selection's focus; with Control: by word);
// Home/Up go to the start, End/Down to the end; Control+A selects all; Return or keypad Enter
// finishes editing; Escape finishes and restores the text it had when focused. A finishing key
// takes the focus away and ends the handling of the frame's remaining events. Finishing (also by
// DeactivateInputField or losing the selection) raises OnEndEdit with the text.
//
// A subclass takes key handling over by overriding OnUpdateSelected (PendingKeyEvents and
// KeyPressed are there to build on) or KeyPressed alone.
//
// The text component shows the text (masked for Password and Pin, with the input method's
// composition at the caret while focused); the placeholder is enabled while there is nothing to show.

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/widgets/InputValidation.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IUpdateSelectedHandler {
public:
    using ContentType = InputContentType;
    enum class EditState { Continue, Finish };

    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    // Applies the content type to each character and the character limit; reports a change.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    // Code points allowed; 0 for no limit. A lower limit cuts the current text.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    // Applies to characters typed or set from now on.
    void SetContentType(ContentType type);
    char32_t AsteriskChar() const { return _asteriskChar; }
    void SetAsteriskChar(char32_t ch);
    bool OnFocusSelectAll() const { return _focusSelectAll; }
    void SetOnFocusSelectAll(bool value) { _focusSelectAll = value; }

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    // Nothing happens while the field is not interactable or is inactive.
    void ActivateInputField();
    void DeactivateInputField();

    // The caret is the selection's focus; setting it clears the selection. Values are clamped.
    int CaretPosition() const { return _focus; }
    void SetCaretPosition(int position);
    int SelectionAnchorPosition() const { return _anchor; }
    void SetSelectionAnchorPosition(int position);
    int SelectionFocusPosition() const { return _focus; }
    void SetSelectionFocusPosition(int position);
    bool HasSelection() const { return _anchor != _focus; }
    void SelectAll();
    void MoveTextStart(bool extendSelection);
    void MoveTextEnd(bool extendSelection);

    // The input method's pending text while focused, else empty.
    std::string CompositionString() const;
    // What the text component shows.
    std::string DisplayText() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    // One key press or typed text; Finish ends editing.
    virtual EditState KeyPressed(const KeyEvent& event);
    // The key events of this frame (empty when there is no event system).
    const std::vector<KeyEvent>& PendingKeyEvents() const;
    // Shows the current text, composition and placeholder.
    void UpdateLabel();

    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void Changed();
    // Inserts the characters of `text` one by one; true when any went in.
    bool Append(const std::string& text);
    bool Insert(char32_t ch);
    void DeleteSelection();
    void Backspace();
    void ForwardDelete();
    void MoveLeft(bool shift, bool word);
    void MoveRight(bool shift, bool word);
    int Clamp(int position) const;
    int Length() const { return static_cast<int>(_chars.size()); }
    int CaretFromScreen(Vector2 screen) const;

    std::u32string _chars;
    std::string _text; // _chars as UTF-8
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    char32_t _asteriskChar = U'*';
    bool _focusSelectAll = true;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;

    bool _focused = false;
    bool _wasCanceled = false;
    std::string _originalText;
    int _anchor = 0;
    int _focus = 0;
    std::string _shownComposition;
};

} // namespace engine
