/*
 * Keeps a chosen index into a list of options and builds the pop-up list from a template each time
 * it opens. Show() copies the template, makes one item per option and puts a blocker behind the
 * list; an item's toggle reports to OnItemToggled(), which sets the value and calls Hide(). The
 * _list reference is the open state: it is set once the items are ready and cleared on closing,
 * and toggle calls that arrive without it are ignored.
 */
#include "engine/ui/widgets/Dropdown.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/input/EventData.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {
const Logger UiLog{"ui"};
constexpr int kListSortingOrder = 30000;

// Child indices from `root` down to `node`; nothing when `node` is not in root's subtree.
std::optional<std::vector<int>> IndexPath(const SceneObject* root, const SceneObject* node) {
    // Indices are gathered from the node upwards and then reversed: child 2 of the root's child 0
    // is collected as 2, 0 and returned as 0, 2. The root itself gives an empty path.
    std::vector<int> path;
    for (const SceneObject* n = node; n != root; n = n->Parent()) {
        if (!n) {
            return std::nullopt;
        }
        path.push_back(n->SiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

SceneObject* Follow(SceneObject* root, const std::vector<int>& path) {
    SceneObject* n = root;
    for (int i : path) {
        if (!n || i >= n->ChildCount()) {
            return nullptr;
        }
        n = n->Child(i);
    }
    return n;
}

// The component of type T on the node at the same place in `copyRoot` as `original` in `root`.
template <class T> T* Counterpart(const SceneObject* root, SceneObject* copyRoot, const T* original) {
    if (!original) {
        return nullptr;
    }
    auto path = IndexPath(root, original->Owner());
    SceneObject* n = path ? Follow(copyRoot, *path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}
} // namespace

// The copy starts closed and without listeners, since the event, the list, the blocker and the
// item toggles are not copied. The references still name the original's nodes until
// RemapReferences() runs.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other), _options(other._options), _value(other._value), _captionText(other._captionText),
      _captionImage(other._captionImage), _template(other._template), _itemText(other._itemText),
      _itemImage(other._itemImage) {}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // Shrinking the list can move the value without an OnValueChanged call: value 5 with three new
    // options becomes 2.
    _value = _options.empty() ? 0 : std::clamp(_value, 0, static_cast<int>(_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        _options.push_back(OptionData{t, {}});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

// Clamps before comparing, so asking for 9 while the last of three options (2) is chosen changes
// nothing and reports nothing. Listeners run after the caption is updated.
void Dropdown::Set(int value, bool notify) {
    const int v = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (v == _value) {
        return;
    }
    _value = v;
    RefreshShownValue();
    if (notify) {
        OnValueChanged.Invoke(_value);
    }
}

void Dropdown::RefreshShownValue() {
    // With no options the value is 0 but names nothing, so the caption is cleared and the image
    // turned off.
    const OptionData* option =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[static_cast<size_t>(_value)] : nullptr;
    if (Text* caption = _captionText.Get()) {
        caption->SetText(option ? option->Text : std::string{});
    }
    if (Image* image = _captionImage.Get()) {
        image->SetSprite(option ? option->Image : engine::Sprite{});
        image->SetEnabled(option && !option->Image.Empty());
    }
}

void Dropdown::SetCaptionText(Text* text) {
    _captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = image;
    RefreshShownValue();
}

bool Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) {
        return false;
    }
    SceneObject* templ = _template.Get();
    if (!templ) {
        UiLog.Warning(fmt::format("drop-down '{}' has no template", Owner()->Path()), this);
        return false;
    }
    // The item is the node with the toggle that holds the item text or image.
    const Component* itemPart = _itemText.Get() ? static_cast<const Component*>(_itemText.Get()) : _itemImage.Get();
    const Toggle* itemToggle = itemPart ? itemPart->Owner()->GetComponentInParent<Toggle>(true) : nullptr;
    const auto itemPath = itemToggle ? IndexPath(templ, itemToggle->Owner()) : std::nullopt;
    // An empty path means the toggle sits on the template's root. That is refused too, because the
    // item has to be a node inside the list to be copied beside itself.
    if (!itemPath || itemPath->empty()) {
        UiLog.Warning(fmt::format("drop-down '{}': the template has no item toggle", Owner()->Path()), this);
        return false;
    }

    SceneObject* list = SceneObject::Instantiate(*templ, templ->Parent() ? templ->Parent() : Owner());
    list->SetName("Dropdown List");
    auto* canvas = list->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kListSortingOrder);
    list->GetOrAddComponent<GraphicRaycaster>();

    SceneObject* item = Follow(list, *itemPath);
    const Text* itemText = Counterpart(templ, list, _itemText.Get());
    const Image* itemImage = Counterpart(templ, list, _itemImage.Get());
    // These paths start at the item, not at the list, so the same ones find the text and image in
    // every copy. A part outside the item gives no path and is not filled in.
    const auto textPath = itemText ? IndexPath(item, itemText->Owner()) : std::nullopt;
    const auto imagePath = itemImage ? IndexPath(item, itemImage->Owner()) : std::nullopt;
    // The item serves only as the pattern from here on: it stays hidden, and each copy is switched
    // on once it is filled.
    item->SetActive(false);

    auto* itemRect = item->GetComponent<RectTransform>();
    const float itemHeight = itemRect ? itemRect->GetRect().height : 0.0f;
    for (size_t i = 0; i < _options.size(); ++i) {
        const OptionData& option = _options[i];
        SceneObject* copy = SceneObject::Instantiate(*item, item->Parent());
        copy->SetName(fmt::format("Item {}: {}", i, option.Text));
        if (auto* rect = copy->GetComponent<RectTransform>(); rect && itemRect) {
            // Item i sits i heights below the pattern: with a height of 20, item 3 is 60 lower.
            rect->SetAnchoredPosition(itemRect->AnchoredPosition() - Vector2{0, itemHeight * static_cast<float>(i)});
        }
        if (SceneObject* t = textPath ? Follow(copy, *textPath) : nullptr) {
            if (auto* text = t->GetComponent<Text>()) {
                text->SetText(option.Text);
            }
        }
        if (SceneObject* m = imagePath ? Follow(copy, *imagePath) : nullptr) {
            if (auto* image = m->GetComponent<Image>()) {
                image->SetSprite(option.Image);
                image->SetEnabled(!option.Image.Empty());
            }
        }
        copy->SetActive(true);
        if (auto* toggle = copy->GetComponent<Toggle>()) {
            // The starting state is set without notifying and before the listener is added, so
            // marking the current option does not count as a choice.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
            const int index = static_cast<int>(i);
            toggle->OnValueChanged.AddListener([this, index](bool on) { OnItemToggled(index, on); });
            _itemToggles.emplace_back(toggle);
        }
    }
    if (RectTransform* content = item->Parent() ? item->Parent()->GetComponent<RectTransform>() : nullptr) {
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                           itemHeight * static_cast<float>(_options.size()));
    }
    list->SetActive(true);
    _list = list;

    // Without a canvas above, the list opens with no blocker, and a choice or a click on the
    // drop-down closes it.
    if (const Canvas* own = Canvas::FindCanvas(Owner())) {
        _blocker = MakeBlocker(own->RootCanvas()->Owner());
    }
    return true;
}

// Anchors from zero to one with no size delta stretch the blocker over the whole root canvas. Its
// order is one below the list's, so it covers the rest of the interface but leaves the items
// clickable.
SceneObject* Dropdown::MakeBlocker(SceneObject* rootCanvas) {
    SceneObject* blocker = SceneObject::Create("Blocker", rootCanvas);
    auto* rect = blocker->AddComponent<RectTransform>();
    rect->SetAnchors(Vector2::Zero(), Vector2::One());
    rect->SetSizeDelta(Vector2::Zero());
    rect->SetAnchoredPosition(Vector2::Zero());
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kListSortingOrder - 1);
    blocker->AddComponent<GraphicRaycaster>();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->OnClick.AddListener([this] { Hide(); });
    return blocker;
}

void Dropdown::OnItemToggled(int index, bool on) {
    if (!_list) {
        return;
    }
    if (!on) {
        // An item turned off because another came on (a toggle group) is no choice; the chosen
        // item clicked off is.
        const bool otherOn =
            std::any_of(_itemToggles.begin(), _itemToggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
        // With value 1, item 1 going off while item 3 is on is ignored, and item 3's own call
        // makes the choice. Item 1 clicked off with nothing else on passes: the value stays and
        // the list closes.
        if (otherOn || index != _value) {
            return;
        }
    }
    SetValue(index);
    Hide();
}

// Clearing the references at once makes IsExpanded() false before the nodes are freed, so the list
// can be opened again in the same frame. While closed there is nothing to do.
void Dropdown::Hide() {
    // Closed at once for input, freed at the end of the frame (a handler of the list may be running).
    for (Ref<SceneObject>* part : {&_list, &_blocker}) {
        if (SceneObject* node = part->Get()) {
            node->SetActive(false);
            Object::Destroy(node);
        }
        *part = nullptr;
    }
    _itemToggles.clear();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    eventData.Use();
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

// The blocker lives under the root canvas, not under this node, so it would stay on screen if it
// were not removed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

// Points the copied references at the clone's own caption, template and item parts. The list and
// blocker need no remapping, as a copy starts without them.
void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _captionText = map.Remap(_captionText.Get());
    _captionImage = map.Remap(_captionImage.Get());
    _template = map.Remap(_template.Get());
    _itemText = map.Remap(_itemText.Get());
    _itemImage = map.Remap(_itemImage.Get());
}

} // namespace engine
