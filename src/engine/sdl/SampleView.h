#pragma once
// The first scene until the start-up chain exists: the view template "Sample/SampleView" (a panel with
// Korean and English text, an image, and a button that changes a label when clicked), so that the
// window, drawing and input work end to end. The template holds engine components only (any layer's
// template check reads it); this component is added to its root when it is opened, and answers the
// button's "OnClickPress" handler.

#include "engine/Component.h"
#include "engine/Result.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <filesystem>
#include <string>

namespace engine {
class Text;
class Button;
} // namespace engine

namespace engine::sdl {

class SampleView : public Component, public IHandlerTarget {
public:
    static constexpr const char* TemplateKey = "Sample/SampleView";

    SampleView() = default;
    SampleView(const SampleView& other) : Component(other) {}

    // Loads assets/views/Sample/SampleView.json under `assetsRoot`, instantiates it in the active scene and
    // adds the view to its root. A template without the label or the button is an error (nothing is left).
    static Result<SampleView*> Open(const std::filesystem::path& assetsRoot);

    // The label's text after `clicks` clicks.
    static std::string LabelText(int clicks);

    HandlerRegistry& Handlers() override { return _handlers; }
    int Clicks() const { return _clicks; }
    Text* Label() const { return _label; }
    Button* PressButton() const { return _button; }

    // The button's handler ("OnClickPress" in the template).
    void OnClickPress();

protected:
    void Awake() override;

private:
    HandlerRegistry _handlers;
    Text* _label = nullptr;
    Button* _button = nullptr;
    int _clicks = 0;
};

} // namespace engine::sdl
