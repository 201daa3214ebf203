#pragma once
// A drop-down: a list of options (text and optional sprite), the chosen Value and a caption that
// shows it. A click while interactable opens the list: a copy of Template (normally an inactive
// child) with one copy of its item (the node with a Toggle at or above ItemText or ItemImage) per
// option, placed one item height apart, the chosen one on; the list draws above everything
// (sort order 30000) over a transparent full-screen blocker. Choosing an item sets Value and closes
// the list; a click on the blocker or on the drop-down closes it without a change.

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Image;
class RectTransform;
class SceneObject;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string Text;
        engine::Sprite Image; // empty for none
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    Event<int> OnValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    // Replaces the options and shows the (clamped) value's caption; the value is kept.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // No options, value 0.
    void ClearOptions();

    int Value() const { return _value; }
    // Clamped to the options; reports a change.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Writes the chosen option into the caption text and image (the image shows only with a sprite).
    void RefreshShownValue();

    Text* CaptionText() const { return _captionText.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const { return _captionImage.Get(); }
    void SetCaptionImage(Image* image);
    SceneObject* Template() const { return _template.Get(); }
    void SetTemplate(SceneObject* node) { _template = node; }
    Text* ItemText() const { return _itemText.Get(); }
    void SetItemText(Text* text) { _itemText = text; }
    Image* ItemImage() const { return _itemImage.Get(); }
    void SetItemImage(Image* image) { _itemImage = image; }

    // Opens the list; false (with a warning) when the template is unusable.
    bool Show();
    void Hide();
    bool IsExpanded() const { return _list.Get() != nullptr; }
    // The open list's root; null while closed.
    SceneObject* ListObject() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void OnItemToggled(int index, bool on);
    SceneObject* MakeBlocker(SceneObject* rootCanvas);

    std::vector<OptionData> _options;
    int _value = 0;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    Ref<SceneObject> _template;
    Ref<Text> _itemText;
    Ref<Image> _itemImage;

    Ref<SceneObject> _list;
    Ref<SceneObject> _blocker;
    std::vector<Ref<Toggle>> _itemToggles;
};

} // namespace engine
