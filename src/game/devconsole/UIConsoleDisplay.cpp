#include "game/devconsole/UIConsoleDisplay.h"

#include "game/devconsole/UIInitSceneObject.h"

#include "engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace DC {
namespace {

int Byte(float component) {
    return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

} // namespace

const TypeInfo& UIConsoleDisplay::Type() {
    static const TypeInfo type{"UIConsoleDisplay", &ComponentType(), [] {
                                   std::vector<void*> found;
                                   engine::Engine* current = engine::Engine::CurrentOrNull();
                                   if (!current) {
                                       return found;
                                   }
                                   for (UIConsoleDisplay* view : current->FindObjectsOfType<UIConsoleDisplay>(false)) {
                                       if (view->IsActiveAndEnabled()) {
                                           found.push_back(view);
                                       }
                                   }
                                   return found;
                               }};
    return type;
}

std::vector<Declaration> UIConsoleDisplay::ConsoleCommands() {
    auto clear = std::make_shared<const Member>(
        MethodMember{"Clear", &Type(), false, {}, [](void* object, const std::vector<Value>&) -> std::optional<Value> {
                         static_cast<UIConsoleDisplay*>(object)->Clear();
                         return std::nullopt;
                     }});
    auto fontSize = std::make_shared<const Member>(
        MethodMember{"SetTextSize",
                     &Type(),
                     false,
                     {ParameterInfo{"strSize", ValueType::String, std::nullopt, {}}},
                     [](void* object, const std::vector<Value>& arguments) -> std::optional<Value> {
                         static_cast<UIConsoleDisplay*>(object)->SetTextSize(std::get<std::string>(arguments[0]));
                         return std::nullopt;
                     }});
    return {
        Declaration{"display.clear", "Clear console display", {"clear"}, {}, std::move(clear)},
        Declaration{"font.size", "Console text size", {}, {}, std::move(fontSize)},
    };
}

std::string UIConsoleDisplay::ColorCode(const engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", Byte(color.r), Byte(color.g), Byte(color.b));
}

const std::string& UIConsoleDisplay::CodeDebug() {
    if (strColorCodeDebug.empty()) {
        strColorCodeDebug = ColorCode(colorDebug);
    }
    return strColorCodeDebug;
}

const std::string& UIConsoleDisplay::CodeWarning() {
    if (strColorCodeWarning.empty()) {
        strColorCodeWarning = ColorCode(colorWarning);
    }
    return strColorCodeWarning;
}

const std::string& UIConsoleDisplay::CodeError() {
    if (strColorCodeError.empty()) {
        strColorCodeError = ColorCode(colorError);
    }
    return strColorCodeError;
}

void UIConsoleDisplay::Write(std::string_view message) {
    if (message.empty()) {
        return;
    }
    logList.emplace_back(message);
    needUpdate = true;
}

void UIConsoleDisplay::WriteDebug(std::string_view message) {
    Write(fmt::format("<color=#{}>{}</color>", CodeDebug(), message));
}

void UIConsoleDisplay::WriteWarning(std::string_view message) {
    Write(fmt::format("<color=#{}>Warning : {}</color>", CodeWarning(), message));
}

void UIConsoleDisplay::WriteError(std::string_view message) {
    Write(fmt::format("<color=#{}>Error : {}</color>", CodeError(), message));
}

void UIConsoleDisplay::Clear() {
    logList.clear();
    needUpdate = false;
}

void UIConsoleDisplay::SetTextSize(std::string_view strSize) {
    int size = 0;
    auto [end, error] = std::from_chars(strSize.data(), strSize.data() + strSize.size(), size);
    if (error != std::errc() || end != strSize.data() + strSize.size()) {
        return;
    }
    _fontSize = size;
}

void UIConsoleDisplay::OnDestroy() {
    DevConsole::Instance().ForgetDisplay(this);
}

} // namespace DC
