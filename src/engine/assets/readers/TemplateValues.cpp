#include "engine/assets/readers/TemplateValues.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {
namespace {

// Reads an array of minCount to maxCount numbers, each within the float range.
bool ReadFloats(const TemplateJson& json, float* out, size_t minCount, size_t maxCount) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
        return false;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        const std::optional<float> value = detail::NumberAs<float>(json[i]);
        if (!value) {
            return false;
        }
        out[i] = *value;
    }
    return true;
}

} // namespace

bool TemplateValue<Vector2>::Read(const TemplateJson& json, Vector2& out, std::string& error) {
    float v[2];
    if (!ReadFloats(json, v, 2, 2)) {
        error = "expected [x, y]";
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool TemplateValue<Vector3>::Read(const TemplateJson& json, Vector3& out, std::string& error) {
    float v[3] = {0, 0, 0};
    if (!ReadFloats(json, v, 2, 3)) {
        error = "expected [x, y, z]";
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool TemplateValue<Vector4>::Read(const TemplateJson& json, Vector4& out, std::string& error) {
    float v[4];
    if (!ReadFloats(json, v, 4, 4)) {
        error = "expected [x, y, z, w]";
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool TemplateValue<Rect>::Read(const TemplateJson& json, Rect& out, std::string& error) {
    float v[4];
    if (!ReadFloats(json, v, 4, 4)) {
        error = "expected [x, y, width, height]";
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool TemplateValue<Color>::Read(const TemplateJson& json, Color& out, std::string& error) {
    if (json.is_string()) {
        if (auto parsed = Color32::ParseHex(json.get_ref<const std::string&>())) {
            out = parsed->ToColor();
            return true;
        }
    } else {
        float v[4] = {0, 0, 0, 1};
        if (ReadFloats(json, v, 3, 4)) {
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    error = "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
    return false;
}

bool TemplateValue<RectOffset>::Read(const TemplateJson& json, RectOffset& out, std::string& error) {
    error = "expected {\"left\", \"right\", \"top\", \"bottom\"} in whole units";
    if (!json.is_object()) {
        return false;
    }
    RectOffset offset;
    for (const auto& [key, value] : json.items()) {
        int* side = key == "left"     ? &offset.Left
                    : key == "right"  ? &offset.Right
                    : key == "top"    ? &offset.Top
                    : key == "bottom" ? &offset.Bottom
                                      : nullptr;
        std::string ignored;
        if (!side || !TemplateValue<int>::Read(value, *side, ignored)) {
            return false;
        }
    }
    out = offset;
    return true;
}

bool TemplateValue<Sprite>::Read(const TemplateJson& json, Sprite& out, std::string& error) {
    Sprite sprite;
    if (json.is_string()) {
        sprite.Name = json.get<std::string>();
    } else if (json.is_object() && json.size() == 2 && json.contains("atlas") && json.contains("name") &&
               json["atlas"].is_string() && json["name"].is_string()) {
        sprite.Atlas = json["atlas"].get<std::string>();
        sprite.Name = json["name"].get<std::string>();
    } else {
        error = "expected a texture address or {\"atlas\": address, \"name\": sprite}";
        return false;
    }
    out = std::move(sprite);
    return true;
}

bool TemplateValue<MaterialPtr>::Read(const TemplateJson& json, MaterialPtr& out, std::string& error) {
    error = "expected {\"name\", \"shader\", \"greyscale\", \"floats\": {parameter: number}}";
    if (!json.is_object()) {
        return false;
    }
    std::string name;
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            return false;
        }
        name = it->get<std::string>();
    }
    auto material = std::make_shared<Material>(std::move(name));
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            continue;
        }
        if (key == "shader" && value.is_string()) {
            material->SetShaderName(value.get<std::string>());
        } else if (key == "greyscale" && value.is_boolean()) {
            material->SetGreyscale(value.get<bool>());
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [parameter, number] : value.items()) {
                const std::optional<float> f = detail::NumberAs<float>(number);
                if (!f) {
                    return false;
                }
                material->SetFloat(parameter, *f);
            }
        } else {
            return false;
        }
    }
    out = std::move(material);
    return true;
}

bool TemplateValue<HandlerBinding>::Read(const TemplateJson& json, HandlerBinding& out, std::string& error) {
    HandlerBinding binding;
    if (json.is_string()) {
        binding.Name = json.get<std::string>();
    } else if (json.is_object() && json.contains("handler") && json["handler"].is_string() && json.size() <= 2 &&
               (json.size() == 1 || (json.contains("arg") && json["arg"].is_number_integer()))) {
        binding.Name = json["handler"].get<std::string>();
        if (json.contains("arg")) {
            std::string ignored;
            if (!TemplateValue<int>::Read(json["arg"], binding.Argument, ignored)) {
                error = "\"arg\" must be an int";
                return false;
            }
            binding.HasArgument = true;
        }
    } else {
        error = "expected a handler name or {\"handler\": name, \"arg\": int}";
        return false;
    }
    if (binding.Name.empty()) {
        error = "the handler name is empty";
        return false;
    }
    out = std::move(binding);
    return true;
}

bool TemplateValue<Keyframe>::Read(const TemplateJson& json, Keyframe& out, std::string& error) {
    error = "expected [time, value] or [time, value, inTangent, outTangent] (a tangent may be \"step\")";
    if (!json.is_array() || (json.size() != 2 && json.size() != 4)) {
        return false;
    }
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < json.size(); ++i) {
        if (const std::optional<float> number = detail::NumberAs<float>(json[i])) {
            v[i] = *number;
        } else if (i >= 2 && json[i].is_string() && json[i].get_ref<const std::string&>() == "step") {
            v[i] = StepTangent;
        } else {
            return false;
        }
    }
    out = Keyframe(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace engine
