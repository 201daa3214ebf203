/*
 * Holds the default behaviour of a view and the template reader for its open and close clips. Push
 * and Close only forward to the stack the view was last pushed on, which does the actual work. The
 * two pool hooks reset what one use leaves behind, so that the next use starts visible and not
 * marked as closing. ReadClip turns template data into the clips that UIAnimationClip carries.
 */
#include "app/UIViewController.h"

#include "app/StackUIViewController.h"

#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

UIViewController::~UIViewController() = default;

engine::Animation* UIViewController::UIAnimation() const {
    return GetComponent<engine::Animation>();
}

UIAnimationClip* UIViewController::Clips() const {
    return GetComponent<UIAnimationClip>();
}

void UIViewController::Push(UIViewController* vc) {
    if (StackUIViewController* own = stack.Get()) {
        own->Push(vc);
    }
}

void UIViewController::Close() {
    // The handle stays set after a close, so finding a stack here does not prove that the view is
    // still on it; Pop receives such calls too.
    if (StackUIViewController* own = stack.Get()) {
        own->Pop(this);
    }
}

void UIViewController::AcquireFromPool() {
    if (engine::CanvasGroup* group = RootCanvasGroup.Get()) {
        // A clip that faded the group may have left its alpha below 1, and the pooled copy would
        // come back see-through.
        group->SetAlpha(1);
    }
}

void UIViewController::ReleaseToPool() {
    WillBeHide = false;
}

namespace {

using ClipFields = engine::ComponentFields<UIAnimationClip>;

const std::initializer_list<std::pair<std::string_view, engine::WrapMode>> kWrapModes = {
    {"Default", engine::WrapMode::Default},
    {"Once", engine::WrapMode::Once},
    {"Loop", engine::WrapMode::Loop},
    {"PingPong", engine::WrapMode::PingPong},
    {"ClampForever", engine::WrapMode::ClampForever}};

bool ReadRequired(ClipFields& f, std::string_view key, std::string& out) {
    if (!f.Has(key)) {
        // A missing key is reported as a failure here, whereas the plain reads in ReadClip have no
        // such check.
        f.FailField(key, "required");
        return false;
    }
    return f.Read(key, out);
}

// The clip format of the "Animation" clip list: {"name", "length", "wrap", "curves", "events"}.
engine::ClipPtr ReadClip(ClipFields& f) {
    auto clip = std::make_shared<engine::AnimationClip>();
    ReadRequired(f, "name", clip->Name);
    f.Read("length", clip->Length);
    f.ReadEnum("wrap", clip->Wrap, kWrapModes);
    f.Array("curves", [&](ClipFields& c, size_t) {
        engine::ClipCurve curve;
        c.Read("path", curve.Path);
        std::string property;
        // The && keeps a missing property to one report: the name lookup runs only after a
        // successful read, so "required" is not followed by an unknown-property failure.
        if (ReadRequired(c, "property", property) && !engine::PropertyFromName(property, curve.Property)) {
            c.FailField("property", fmt::format("no animated property '{}'", property));
        }
        std::vector<engine::Keyframe> keys;
        c.Read("keys", keys);
        curve.Curve = engine::AnimationCurve(std::move(keys));
        clip->Curves.push_back(std::move(curve));
    });
    f.Array("events", [&](ClipFields& e, size_t) {
        engine::AnimationEvent event;
        e.Read("time", event.Time);
        ReadRequired(e, "function", event.FunctionName);
        e.Read("string", event.StringParameter);
        e.Read("float", event.FloatParameter);
        e.Read("int", event.IntParameter);
        clip->Events.push_back(std::move(event));
    });
    return clip;
}

} // namespace

void RegisterViewFrameComponents() {
    engine::ComponentReaders::Register<UIAnimationClip>("UIAnimationClip", [](UIAnimationClip& c, ClipFields& f) {
        // Each slot is filled on its own, so a template may give a view only one of the two clips.
        f.Object("open", [&](ClipFields& clip) { c.Open = ReadClip(clip); });
        f.Object("close", [&](ClipFields& clip) { c.Close = ReadClip(clip); });
    });
}
