/*
 * Shows and hides the debug objects, measures the frame rate, and describes a handful of console
 * commands as data. UIDebugObject and ShowFPS do their work in Update, once a frame; the rest runs
 * when the console asks for it. The ConsoleCommands functions pack getters, setters or calls into
 * shared Member objects, which DevConsole later calls with a null object for static members or
 * with a found component for the others. Setters rely on the console having parsed the text to the
 * declared ValueType, so that type and the std::get in the setter must change together.
 */
#include "game/devconsole/DebugOverlays.h"

#include "game/devconsole/UIInitSceneObject.h"

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "platform/RewardedVideo.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cmath>

namespace DC {
namespace {

// Collects the live components a non-static command acts on; without an engine the list is empty.
// The pointers lose their type here, so a getter or setter must cast them back to exactly this T
// and not to a base class.
template <class T> std::vector<void*> ActiveOfType() {
    std::vector<void*> found;
    if (engine::Engine* current = engine::Engine::CurrentOrNull()) {
        for (T* component : current->FindObjectsOfType<T>(false)) {
            if (component->IsActiveAndEnabled()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

// One static object, because a TypeInfo is compared by address and members keep a pointer to it.
// It has no base and no finder: the clock commands are static and need no instance.
const TypeInfo& SampleCommandType() {
    static const TypeInfo type{"SampleCommand", nullptr, {}};
    return type;
}

// Seconds since the epoch shifted by the device zone, written as a date and time.
std::string DateTimeText(std::int64_t seconds) {
    // Rounds down for times before 1970 too, where plain division would round towards zero. For -1
    // second: (-1 - 86399) / 86400 = -1 day, which leaves 86399 seconds in the day and gives
    // 1969-12-31 23:59:59.
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t inDay = seconds - days * 86400;
    const std::chrono::sys_days day{std::chrono::days(days)};
    const std::chrono::year_month_day date{day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3600,
                       inDay / 60 % 60, inDay % 60);
}

std::int64_t UtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::DeviceClock::Now().time_since_epoch()).count();
}

// Wraps a reader as a static method without parameters. The reader runs on each call, so the
// command shows the time at which it is entered, not the time of registration.
std::shared_ptr<const Member> StaticClock(std::function<std::string()> read) {
    return std::make_shared<const Member>(MethodMember{
        "Now",
        &SampleCommandType(),
        true,
        {},
        [read = std::move(read)](void*, const std::vector<Value>&) -> std::optional<Value> { return Value(read()); }});
}

} // namespace

// ---- the toggle ----------------------------------------------------------------------------------------------

bool UIDebugObject::DebugConsoleTouchDrawingPos::Holds(engine::Vector2 fraction) const {
    // Both limits include the point itself. With _Pos (0.2, 0.2), left and below, (0.1, 0.2) holds
    // while (0.1, 0.5) fails on y.
    const bool x = _IsXLeft ? fraction.x <= _Pos.x : fraction.x >= _Pos.x;
    const bool y = _IsYUp ? fraction.y >= _Pos.y : fraction.y <= _Pos.y;
    return x && y;
}

// With a reach of 0.2 the limits are 0.2 and 0.8. The steps run clockwise from the lower left, so
// consecutive corners share a screen edge and one drag along the border passes them in order.
std::vector<UIDebugObject::DebugConsoleTouchDrawingPos> UIDebugObject::CornerSequence() {
    const float near = CornerReach;
    const float far = 1.0f - CornerReach;
    return {
        {{near, near}, true, false},
        {{near, far}, true, true},
        {{far, far}, false, true},
        {{far, near}, false, false},
    };
}

// Starts with the debug objects hidden, so the first Toggle shows them. Null entries in the list
// are allowed and skipped.
void UIDebugObject::Awake() {
    for (engine::SceneObject* object : debugObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
}

// The key is tested before the pointer, since the pointer check returns early and F12 has to work
// with nothing held. A frame completes at most one step of the drag.
void UIDebugObject::Update() {
    using engine::Input;
    if (Input::GetKeyDown(engine::KeyCode::F12)) {
        Toggle();
    }
    // Letting go forgets the progress, so the four corners must be reached in a single unbroken
    // drag.
    if (!Input::IsPointerHeld()) {
        _curCheckDebugConsoleOpenPosIndex = 0;
        return;
    }
    // At least 1, so that a screen reporting a size of zero does not cause a division by zero
    // below.
    const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
    const engine::Vector2 pointer = Input::PointerPosition();
    const engine::Vector2 fraction{pointer.x / width, pointer.y / height};
    // The empty test must come first, because index 0 would be out of range in an empty sequence.
    // A pointer outside the awaited corner keeps the progress, which gives the drag time to travel
    // between corners.
    if (_arrDebugConsoleOpenPos.empty() ||
        !_arrDebugConsoleOpenPos[static_cast<std::size_t>(_curCheckDebugConsoleOpenPosIndex)].Holds(fraction)) {
        return;
    }
    _curCheckDebugConsoleOpenPosIndex++;
    // After the fourth corner the index is 4, equal to the size, so it wraps to 0 before it can be
    // used again. Holding on and going round once more toggles a second time.
    if (_curCheckDebugConsoleOpenPosIndex >= static_cast<int>(_arrDebugConsoleOpenPos.size())) {
        _curCheckDebugConsoleOpenPosIndex = 0;
        Toggle();
    }
}

// Works from each object's own flag rather than a shared one: if one object is shown and another
// hidden, they swap.
void UIDebugObject::Toggle() {
    for (engine::SceneObject* object : debugObjects) {
        if (object) {
            object->SetActive(!object->ActiveSelf());
        }
    }
}

// ---- the frame rate ------------------------------------------------------------------------------------------

const TypeInfo& ShowFPS::Type() {
    static const TypeInfo type{"ShowFPS", &ComponentType(), [] { return ActiveOfType<ShowFPS>(); }};
    return type;
}

// Rounds before formatting, so halves go away from zero: 0.25 becomes 2.5, then 3, then "0.3". A
// rate of 59.96 becomes 600 tenths, "60.0", and loses its ending to give "FPS: 60".
std::string ShowFPS::Format(float fps) {
    const double rounded = std::round(static_cast<double>(fps) * 10.0) / 10.0;
    std::string text = fmt::format("{:.1f}", rounded);
    if (text.ends_with(".0")) {
        text.resize(text.size() - 2);
    }
    return "FPS: " + text;
}

// Counts frames and averages them once more than m_refreshTime seconds have passed: 36 frames in
// 0.6 seconds give 60. The divisor stays above zero as long as m_refreshTime is not negative. The
// rate is stored even without a label, so Fps() works either way.
void ShowFPS::Update() {
    _localstr.clear();
    _frames += 1;
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (now > _lastInterval + m_refreshTime) {
        _fps = static_cast<float>(_frames / (now - _lastInterval));
        _lastInterval = now;
        _frames = 0;
        if (text) {
            _localstr = Format(_fps);
            text->SetText(_localstr);
        }
    }
}

// The object handed to these lambdas has to be a ShowFPS pointer, as the finder in Type() supplies
// it.
std::vector<Declaration> ShowFPS::ConsoleCommands() {
    auto self = [](void* object) { return static_cast<ShowFPS*>(object); };
    auto show = std::make_shared<const Member>(VariableMember{"IsShow",
                                                              &Type(),
                                                              MemberType::Property,
                                                              false,
                                                              ValueType::Boolean,
                                                              {},
                                                              [self](void* object) -> Value {
                                                                  engine::Text* label = self(object)->text;
                                                                  // A missing label reads as False instead of failing.
                                                                  // The flag belongs to the object that carries the
                                                                  // label, not to this component.
                                                                  return label && label->Owner()->ActiveSelf();
                                                              },
                                                              [self](void* object, const Value& value) {
                                                                  if (engine::Text* label = self(object)->text) {
                                                                      label->Owner()->SetActive(std::get<bool>(value));
                                                                  }
                                                              }});
    // The frame rate is global to the engine, so the object is ignored. The member is still
    // declared as an instance one, which means the command needs a ShowFPS to be found before it
    // runs.
    auto frameRate = std::make_shared<const Member>(VariableMember{
        "TargetFrameRate",
        &Type(),
        MemberType::Property,
        false,
        ValueType::Int32,
        {},
        [](void*) -> Value { return static_cast<std::int32_t>(engine::Time::TargetFrameRate()); },
        [](void*, const Value& value) { engine::Time::SetTargetFrameRate(std::get<std::int32_t>(value)); }});
    // The new interval counts from the next Update, which reads the field afresh every frame.
    auto refresh = std::make_shared<const Member>(VariableMember{
        "m_refreshTime",
        &Type(),
        MemberType::Field,
        false,
        ValueType::Single,
        {},
        [self](void* object) -> Value { return self(object)->m_refreshTime; },
        [self](void* object, const Value& value) { self(object)->m_refreshTime = std::get<float>(value); }});
    return {
        Declaration{"fps.show", "Show FPS on topleft of screen", {}, {}, std::move(show)},
        Declaration{"fps.targetFrameRate", std::nullopt, {}, {}, std::move(frameRate)},
        Declaration{"fps.refreshTime", "update interval time", {}, {}, std::move(refresh)},
    };
}

// ---- small commands ------------------------------------------------------------------------------------------

std::vector<Declaration> SampleCommand::ConsoleCommands() {
    return {
        Declaration{
            "time.utcnow", "Current date and time as the Coordinated Universal Time(UTC).", {}, {}, StaticClock([] {
                return DateTimeText(UtcSeconds());
            })},
        Declaration{"time.now", "Current date and time as the local time.", {}, {}, StaticClock([] {
                        // The zone offset is added before formatting, as DateTimeText itself knows
                        // nothing of zones.
                        return DateTimeText(UtcSeconds() + engine::DeviceClock::UtcOffsetSeconds());
                    })},
        Declaration{"time.today", "Current date.", {}, {}, StaticClock([] {
                        const std::int64_t local = UtcSeconds() + engine::DeviceClock::UtcOffsetSeconds();
                        // Cuts the local time down to its midnight, again rounding down for
                        // negative values. A local time of 90000 is day 1, so 86400 is formatted
                        // and the text reads 1970-01-02 00:00:00.
                        const std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
                        return DateTimeText(days * 86400);
                    })},
    };
}

std::vector<Declaration> CommandPerformanceTest::ConsoleCommands() {
    // Static because the member keeps this address long after the function has returned.
    static const TypeInfo type{"CommandPerformanceTest", nullptr, {}};
    auto lod = std::make_shared<const Member>(VariableMember{
        "ShaderLod",
        &type,
        MemberType::Property,
        true,
        ValueType::Int32,
        {},
        [](void*) -> Value { return static_cast<std::int32_t>(engine::Shader::GlobalMaximumLOD()); },
        [](void*, const Value& value) { engine::Shader::SetGlobalMaximumLOD(std::get<std::int32_t>(value)); }});
    return {Declaration{
        "shader.lod", "Global shader level of detail limit (Shader.globalMaximumLOD)", {}, {}, std::move(lod)}};
}

// Does nothing without an engine and passes over disabled cameras. A camera may carry the volume,
// the layer, both or neither.
void LobbyDefine::PostProcessing::Toggle() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current) {
        return;
    }
    for (engine::Camera* camera : current->FindObjectsOfType<engine::Camera>(false)) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        // Each flips on its own, so a volume and a layer that disagree keep disagreeing.
        if (auto* volume = camera->GetComponent<engine::PostProcessVolume>()) {
            volume->SetEnabled(!volume->Enabled());
        }
        if (auto* layer = camera->GetComponent<engine::PostProcessLayer>()) {
            layer->SetEnabled(!layer->Enabled());
        }
    }
}

std::vector<Declaration> LobbyDefine::PostProcessing::ConsoleCommands() {
    static const TypeInfo type{"PostProcessing", nullptr, {}};
    auto toggle = std::make_shared<const Member>(
        MethodMember{"ShowHidePostProcess", &type, true, {}, [](void*, const std::vector<Value>&) {
                         Toggle();
                         // An empty result tells the console that there is no value to print.
                         return std::optional<Value>();
                     }});
    return {Declaration{"postprocess", "Show/Hide Camera PostProcess", {}, {}, std::move(toggle)}};
}

void GoogleMobileAdTestSuite::ShowMediationTestSuite() {
    engine::Log::Info("test suite!");
    platform::RewardedVideo::ShowMediationTestSuite();
}

// The handler is a static function, so the callback does not depend on this object staying alive.
void GoogleMobileAdTestSuite::SubscribeMediationTestSuiteDismissed() {
    platform::RewardedVideo::SetMediationTestSuiteDismissed(&HandleMediationTestSuiteDismissed);
}

void GoogleMobileAdTestSuite::HandleMediationTestSuiteDismissed() {
    engine::Log::Info("HandleMediationTestSuiteDismissed event received");
}

const TypeInfo& SampleCommandMono::Type() {
    static const TypeInfo type{"SampleCommandMono", &ComponentType(), [] { return ActiveOfType<SampleCommandMono>(); }};
    return type;
}

std::vector<Declaration> SampleCommandMono::ConsoleCommands() {
    auto alpha = std::make_shared<const Member>(
        VariableMember{"Alpha",
                       &Type(),
                       MemberType::Property,
                       false,
                       ValueType::Single,
                       {},
                       [](void* object) -> Value {
                           engine::Image* image = static_cast<SampleCommandMono*>(object)->image;
                           // Without an image the alpha reads as 0, and the setter below does
                           // nothing.
                           return image ? image->GetColor().a : 0.0f;
                       },
                       [](void* object, const Value& value) {
                           if (engine::Image* image = static_cast<SampleCommandMono*>(object)->image) {
                               // Reads the whole colour, changes the alpha and writes it back, so
                               // red, green and blue keep their values.
                               engine::Color color = image->GetColor();
                               color.a = std::get<float>(value);
                               image->SetColor(color);
                           }
                       }});
    return {Declaration{"bg.a", "Background image alpha value(0-1).", {}, {}, std::move(alpha)}};
}

} // namespace DC
