// Template readers of the interactive widgets, the cameras and the 2D colliders.

#include "engine/Utf8.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/EngineReaders.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/input/Camera.h"
#include "engine/input/Collider2D.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/EventTrigger.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {
namespace {

template <class T> using Fields = ComponentFields<T>;

// Button, Toggle, Slider, Scrollbar, InputField and Dropdown each call this before reading their
// own fields. T is the concrete widget rather than Selectable, because the reader f is typed by
// the component being read and the reference callback receives that same type.
template <class T> void ReadSelectable(T& s, Fields<T>& f) {
    // The `template` keyword is required because the type of f depends on T; the registration
    // lambdas below work on concrete types and do without it.
    f.template Read<bool>("interactable", [&](bool v) { s.SetInteractable(v); });
    // Starts at the widget's current transition, and the setter runs only when ReadEnum reports a
    // value, so a template without this field leaves the widget as it was.
    Selectable::Transition transition = s.GetTransition();
    if (f.ReadEnum("transition", transition,
                   {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}})) {
        s.SetTransition(transition);
    }
    // The colours are edited on a copy and written back in one SetColors call. Taking the copy
    // from the widget, not from a fresh ColorBlock, lets a template that names only pressedColor
    // keep the other colours and the multiplier.
    Selectable::ColorBlock colors = s.Colors();
    f.Read("normalColor", colors.NormalColor);
    f.Read("highlightedColor", colors.HighlightedColor);
    f.Read("pressedColor", colors.PressedColor);
    f.Read("selectedColor", colors.SelectedColor);
    f.Read("disabledColor", colors.DisabledColor);
    f.Read("colorMultiplier", colors.ColorMultiplier);
    s.SetColors(colors);
    // The callback captures nothing and receives the widget as an argument, so it holds no
    // reference into this call and stays usable after the reader has returned. The other Reference
    // callbacks below have the same form; keep captures out of them.
    f.template Reference<Graphic>("targetGraphic", [](T& self, Graphic* g) { self.SetTargetGraphic(g); });
}

// Serves Slider and Scrollbar, which each have a nested Direction with these four enumerators. D
// is deduced from f alone, since the compiler cannot deduce it from D::Direction. The result is
// true only if ReadEnum produced a value; the callers skip SetDirection otherwise.
template <class D> bool ReadDirection(Fields<D>& f, typename D::Direction& direction) {
    using Dir = typename D::Direction;
    return f.ReadEnum("direction", direction,
                      {{"LeftToRight", Dir::LeftToRight},
                       {"RightToLeft", Dir::RightToLeft},
                       {"BottomToTop", Dir::BottomToTop},
                       {"TopToBottom", Dir::TopToBottom}});
}

template <class T> void ReadCollider(T& c, Fields<T>& f) {
    f.template Read<Vector2>("offset", [&](Vector2 v) { c.SetOffset(v); });
}

} // namespace

// Each Register call ties a component's name in templates to its C++ type and, where it has
// fields, to the function that fills them. The field names and enum strings are the template
// format, so renaming one changes which templates can be read.
void RegisterWidgetComponentReaders() {
    ComponentReaders::Register<Button>("Button", [](Button& b, Fields<Button>& f) {
        ReadSelectable(b, f);
        f.Read("onClick", b.ClickHandler);
    });

    ComponentReaders::Register<Toggle>("Toggle", [](Toggle& t, Fields<Toggle>& f) {
        ReadSelectable(t, f);
        // The initial state goes through the WithoutNotify setter, as it does for the other
        // widgets that hold a value, so filling a widget from a template is not reported as a
        // change.
        f.Read<bool>("isOn", [&](bool v) { t.SetIsOnWithoutNotify(v); });
        f.Read("onValueChanged", t.ChangeHandler);
        f.Reference<ToggleGroup>("group", [](Toggle& self, ToggleGroup* group) { self.SetGroup(group); });
        f.Reference<Graphic>("checkMark", [](Toggle& self, Graphic* mark) { self.SetCheckMark(mark); });
    });

    ComponentReaders::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, Fields<ToggleGroup>& f) {
        f.Read<bool>("allowSwitchOff", [&](bool v) { g.SetAllowSwitchOff(v); });
    });

    ComponentReaders::Register<Slider>("Slider", [](Slider& s, Fields<Slider>& f) {
        ReadSelectable(s, f);
        f.Read<float>("minValue", [&](float v) { s.SetMinValue(v); });
        f.Read<float>("maxValue", [&](float v) { s.SetMaxValue(v); });
        f.Read<bool>("wholeNumbers", [&](bool v) { s.SetWholeNumbers(v); });
        Slider::Direction direction = s.GetDirection();
        if (ReadDirection(f, direction)) {
            s.SetDirection(direction);
        }
        // Must stay after the range and wholeNumbers, so that the setter meets the template's
        // range and not the widget's initial one: with minValue 10, maxValue 20 and value 15, the
        // slider already spans 10 to 20 when 15 arrives.
        f.Read<float>("value", [&](float v) { s.SetValueWithoutNotify(v); });
        f.Reference<RectTransform>("fillRect", [](Slider& self, RectTransform* r) { self.SetFillRect(r); });
        f.Reference<RectTransform>("handleRect", [](Slider& self, RectTransform* r) { self.SetHandleRect(r); });
    });

    ComponentReaders::Register<Scrollbar>("Scrollbar", [](Scrollbar& s, Fields<Scrollbar>& f) {
        ReadSelectable(s, f);
        Scrollbar::Direction direction = s.GetDirection();
        if (ReadDirection(f, direction)) {
            s.SetDirection(direction);
        }
        f.Read<int>("numberOfSteps", [&](int v) { s.SetNumberOfSteps(v); });
        f.Read<float>("size", [&](float v) { s.SetSize(v); });
        f.Read<float>("value", [&](float v) { s.SetValueWithoutNotify(v); });
        f.Reference<RectTransform>("handleRect", [](Scrollbar& self, RectTransform* r) { self.SetHandleRect(r); });
    });

    // ScrollRect does not go through ReadSelectable, so interactable, transition and the colour
    // fields are not read for it.
    ComponentReaders::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, Fields<ScrollRect>& f) {
        f.Read<bool>("horizontal", [&](bool v) { s.SetHorizontal(v); });
        f.Read<bool>("vertical", [&](bool v) { s.SetVertical(v); });
        ScrollRect::MovementType movement = s.GetMovementType();
        if (f.ReadEnum("movementType", movement,
                       {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                        {"Elastic", ScrollRect::MovementType::Elastic},
                        {"Clamped", ScrollRect::MovementType::Clamped}})) {
            s.SetMovementType(movement);
        }
        f.Read<float>("elasticity", [&](float v) { s.SetElasticity(v); });
        f.Read<bool>("inertia", [&](bool v) { s.SetInertia(v); });
        f.Read<float>("decelerationRate", [&](float v) { s.SetDecelerationRate(v); });
        f.Read<float>("scrollSensitivity", [&](float v) { s.SetScrollSensitivity(v); });
        f.Reference<RectTransform>("content", [](ScrollRect& self, RectTransform* r) { self.SetContent(r); });
        f.Reference<RectTransform>("viewport", [](ScrollRect& self, RectTransform* r) { self.SetViewport(r); });
        f.Reference<Scrollbar>("horizontalScrollbar",
                               [](ScrollRect& self, Scrollbar* bar) { self.SetHorizontalScrollbar(bar); });
        f.Reference<Scrollbar>("verticalScrollbar",
                               [](ScrollRect& self, Scrollbar* bar) { self.SetVerticalScrollbar(bar); });
    });

    ComponentReaders::Register<InputField>("InputField", [](InputField& i, Fields<InputField>& f) {
        ReadSelectable(i, f);
        InputField::ContentType type = i.GetContentType();
        if (f.ReadEnum("contentType", type,
                       {{"Standard", InputContentType::Standard},
                        {"IntegerNumber", InputContentType::IntegerNumber},
                        {"DecimalNumber", InputContentType::DecimalNumber},
                        {"Alphanumeric", InputContentType::Alphanumeric},
                        {"Name", InputContentType::Name},
                        {"EmailAddress", InputContentType::EmailAddress},
                        {"Password", InputContentType::Password},
                        {"Pin", InputContentType::Pin}})) {
            i.SetContentType(type);
        }
        f.Read<int>("characterLimit", [&](int v) { i.SetCharacterLimit(v); });
        std::string asterisk;
        if (f.Read("asteriskChar", asterisk)) {
            // Decoding first makes the length check count code points, not bytes: a bullet takes
            // three bytes in UTF-8 but is one character here and is accepted, while an empty
            // string (0) and "**" (2) are refused. On refusal the field keeps its current mask
            // character and the remaining fields are still read.
            const std::u32string chars = utf8::Decode(asterisk);
            if (chars.size() != 1) {
                f.FailField("asteriskChar", "expected one character");
            } else {
                i.SetAsteriskChar(chars[0]);
            }
        }
        f.Read<bool>("onFocusSelectAll", [&](bool v) { i.SetOnFocusSelectAll(v); });
        f.Read<std::string>("text", [&](std::string v) { i.SetTextWithoutNotify(std::move(v)); });
        f.Reference<Text>("textComponent", [](InputField& self, Text* t) { self.SetTextComponent(t); });
        f.Reference<Graphic>("placeholder", [](InputField& self, Graphic* g) { self.SetPlaceholder(g); });
    });

    ComponentReaders::Register<Dropdown>("Dropdown", [](Dropdown& d, Fields<Dropdown>& f) {
        ReadSelectable(d, f);
        std::vector<Dropdown::OptionData> options;
        // The options are gathered in a local list and handed over only when Array returns true,
        // so otherwise the dropdown keeps the list it had. Each element adds an option before its
        // fields are read, so one with neither text nor image still takes up an index. The
        // reference to the new option is used only within its own element, so later growth of the
        // vector does no harm.
        if (f.Array("options", [&](Fields<Dropdown>& option, size_t) {
                Dropdown::OptionData& data = options.emplace_back();
                option.Read("text", data.Text);
                option.Read("image", data.Image);
            })) {
            d.SetOptions(std::move(options));
        }
        // Set after the options, because the value is an index into them: value 2 needs the
        // template's third option to be in place.
        f.Read<int>("value", [&](int v) { d.SetValueWithoutNotify(v); });
        f.Reference<Text>("captionText", [](Dropdown& self, Text* t) { self.SetCaptionText(t); });
        f.Reference<Image>("captionImage", [](Dropdown& self, Image* i) { self.SetCaptionImage(i); });
        f.Reference<SceneObject>("template", [](Dropdown& self, SceneObject* node) { self.SetTemplate(node); });
        f.Reference<Text>("itemText", [](Dropdown& self, Text* t) { self.SetItemText(t); });
        f.Reference<Image>("itemImage", [](Dropdown& self, Image* i) { self.SetItemImage(i); });
    });

    ComponentReaders::Register<EventTrigger>("EventTrigger", [](EventTrigger& t, Fields<EventTrigger>& f) {
        // Entries are appended straight to the component's own list, so any already there stay in
        // front. The result of reading "event" is not checked, which makes it optional; without it
        // the entry keeps its default type.
        f.Array("entries", [&](Fields<EventTrigger>& item, size_t) {
            EventTrigger::Entry& entry = t.Entries.emplace_back();
            item.ReadEnum("event", entry.Type,
                          {{"PointerDown", EventTrigger::EventType::PointerDown},
                           {"PointerUp", EventTrigger::EventType::PointerUp},
                           {"PointerClick", EventTrigger::EventType::PointerClick},
                           {"PointerEnter", EventTrigger::EventType::PointerEnter},
                           {"PointerExit", EventTrigger::EventType::PointerExit}});
            // Read returns false both for an absent handler and for one it could not read.
            // Failed() tells the two apart, so "required" is reported only when no error has been
            // recorded yet.
            if (!item.Read("handler", entry.Handler.Name) && !item.Failed()) {
                item.FailField("handler", "required");
            }
            // HasArgument records that the template gave an argument, which the argument's value
            // alone could not show.
            if (item.Read("arg", entry.Handler.Argument)) {
                entry.Handler.HasArgument = true;
            }
        });
    });

    ComponentReaders::Register<GraphicRaycaster>("GraphicRaycaster");

    ComponentReaders::Register<Camera>("Camera", [](Camera& c, Fields<Camera>& f) {
        f.Read<float>("orthographicSize", [&](float v) { c.SetOrthographicSize(v); });
        f.Read<Rect>("viewportRect", [&](Rect v) { c.SetViewportRect(v); });
        f.Read<float>("depth", [&](float v) { c.SetDepth(v); });
    });

    ComponentReaders::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, Fields<BoxCollider2D>& f) {
        ReadCollider(c, f);
        f.Read<Vector2>("size", [&](Vector2 v) { c.SetSize(v); });
    });
    ComponentReaders::Register<CircleCollider2D>("CircleCollider2D",
                                                 [](CircleCollider2D& c, Fields<CircleCollider2D>& f) {
                                                     ReadCollider(c, f);
                                                     f.Read<float>("radius", [&](float v) { c.SetRadius(v); });
                                                 });
}

} // namespace engine
