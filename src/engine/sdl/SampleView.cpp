/*
 * Shows a panel from a JSON template and keeps its label in step with a click count. Open
 * instantiates the template and adds the component; Awake finds the label and button, registers
 * the click handler and writes the first text, which each click then rewrites.
 */
#include "engine/sdl/SampleView.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

namespace engine::sdl {

Result<SampleView*> SampleView::Open(const std::filesystem::path& assetsRoot) {
    auto loaded = ViewTemplate::Load(assetsRoot / "views" / (std::string(TemplateKey) + ".json"), TemplateKey);
    if (!loaded.Ok()) {
        return std::move(loaded).TakeError();
    }
    SceneObject* root = loaded.Value()->Instantiate();
    if (!root) {
        return MakeError(fmt::format("template {} made no object", TemplateKey));
    }
    auto* view = root->AddComponent<SampleView>();
    // Awake must have run inside AddComponent by now, as it sets both pointers. If either is null,
    // destroying the root removes the whole instance.
    if (!view->_label || !view->_button) {
        Object::DestroyImmediate(root);
        return MakeError(fmt::format("template {} lacks Panel/Label (a Text) or Panel/Button (a Button)", TemplateKey));
    }
    return view;
}

std::string SampleView::LabelText(int clicks) {
    if (clicks == 0) {
        return "아직 누르지 않았습니다 · Not clicked yet";
    }
    // One click ends in "Clicked 1 time", two in "Clicked 2 times".
    return fmt::format("<color=#EBCB8B>{}</color>번 눌렀습니다 · Clicked {} time{}", clicks, clicks,
                       clicks == 1 ? "" : "s");
}

void SampleView::Awake() {
    SceneObject* label = Owner()->Find("Panel/Label");
    SceneObject* button = Owner()->Find("Panel/Button");
    _label = label ? label->GetComponent<Text>() : nullptr;
    _button = button ? button->GetComponent<Button>() : nullptr;
    _handlers.Register("OnClickPress", this, &SampleView::OnClickPress);
    if (_label) {
        _label->SetText(LabelText(_clicks));
    }
}

void SampleView::OnClickPress() {
    ++_clicks;
    if (_label) {
        _label->SetText(LabelText(_clicks));
    }
}

} // namespace engine::sdl
