/*
 * Turns parsed template JSON into the engine's value types, from vectors and colors to materials
 * and curve keys. Each Read returns true with out filled, or false with a message in error. Parts
 * are collected in locals first and out is written only after they pass, so a failed read keeps
 * the caller's old value. The numeric types share ReadFloats for count and range checks, while
 * Sprite and HandlerBinding share OnlyMembers for their two-key object forms.
 */
#include "engine/assets/readers/TemplateValues.h"

#include "engine/assets/TemplateJsonAccess.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// Reads an array of minCount to maxCount numbers, each within the float range. Vectors are most of a
// template's values: the parser's array is walked once, straight.
bool ReadFloats(const TemplateJson& json, float* out, size_t minCount, size_t maxCount) {
    // With no tree the items are counted during the walk instead of asked for first. With limits 2
    // and 3, [1, 2, 3, 4] fails at the fourth item because count is already 3, and [1] passes the
    // walk but fails the final check with count 1.
    if (!detail::TemplateJsonAccess::Tree(json)) {
        size_t count = 0;
        bool ok = detail::TemplateJsonAccess::IsArray(json);
        detail::TemplateJsonAccess::ForEachItem(json, [&](size_t, const TemplateJson& item) {
            const std::optional<double> value = detail::TemplateJsonAccess::TapeNumber(item);
            // The count test keeps the write below inside out, and the range test comes before the
            // cast because converting a double beyond the float range is undefined. A failure may
            // leave earlier items in out, so callers pass a scratch array.
            ok = value && count < maxCount &&
                 std::fabs(*value) <= static_cast<double>(std::numeric_limits<float>::max());
            if (ok) {
                out[count++] = static_cast<float>(*value);
            }
            return ok;
        });
        return ok && count >= minCount;
    }
    if (!detail::JsonIsArray(json)) {
        return false;
    }
    // Checking the size first keeps the index i below maxCount, which is the length of the array
    // each caller passes.
    const size_t size = detail::JsonSize(json);
    if (size < minCount || size > maxCount) {
        return false;
    }
    bool ok = true;
    detail::JsonForEachItem(json, [&](size_t i, const TemplateJson& item) {
        const std::optional<float> value = detail::NumberAs<float>(item);
        // This is set afresh for each item, so the result relies on the walk ending when the
        // visitor returns false; otherwise a good later item would hide a bad one.
        ok = value.has_value();
        if (ok) {
            out[i] = *value;
        }
        return ok;
    });
    return ok;
}

// The text of a member that is a string, or none.
std::optional<std::string_view> Text(const std::optional<TemplateJson>& json) {
    // A missing member and a member of another type both give none, so callers cover the two cases
    // with one test.
    return json ? detail::TemplateJsonAccess::String(*json) : std::nullopt;
}

// The last value of each of the two `keys` of an object, in one pass; false for a value that is no object
// or an object with any other key.
bool OnlyMembers(const TemplateJson& json, const std::string_view (&keys)[2], std::optional<TemplateJson> (&values)[2]) {
    if (!detail::TemplateJsonAccess::IsObject(json)) {
        return false;
    }
    // Only foreign keys are refused here. A missing key leaves its entry of values unset and still
    // gives true, so the caller decides which of the two are required.
    bool other = false;
    detail::TemplateJsonAccess::ForEachRawMember(json, [&](size_t, std::string_view key, const TemplateJson& value) {
        if (detail::SameKey(key, keys[0])) {
            values[0] = value;
        } else if (detail::SameKey(key, keys[1])) {
            values[1] = value;
        } else {
            other = true;
        }
        return !other;
    });
    return !other;
}

} // namespace

bool TemplateValue<Vector2>::Read(const TemplateJson& json, Vector2& out, std::string& error) {
    // Needs no starting values: the least and greatest counts are equal, so success means both
    // entries were written.
    float v[2];
    if (!ReadFloats(json, v, 2, 2)) {
        error = "expected [x, y]";
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool TemplateValue<Vector3>::Read(const TemplateJson& json, Vector3& out, std::string& error) {
    // The zeros matter because ReadFloats leaves entries it has no item for untouched: [1, 2]
    // gives (1, 2, 0).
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
    // The kind of value picks the form. A string that ParseHex refuses goes straight to the error
    // and is never tried as an array.
    if (const std::optional<std::string_view> text = detail::JsonString(json)) {
        if (auto parsed = Color32::ParseHex(std::string(*text))) {
            out = parsed->ToColor();
            return true;
        }
    } else {
        // Alpha starts at 1 so that three numbers give an opaque color: [1, 0, 0] becomes (1, 0,
        // 0, 1).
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
    // The message is made only for a value that fails: most paddings are read without one.
    auto fail = [&error] {
        error = "expected {\"left\", \"right\", \"top\", \"bottom\"} in whole units";
        return false;
    };
    if (!detail::TemplateJsonAccess::IsObject(json)) {
        return fail();
    }
    // Sides the object doesn't name keep the value of a fresh RectOffset, not the one out held
    // before.
    RectOffset offset;
    bool ok = true;
    detail::TemplateJsonAccess::ForEachMember(json, [&](std::string_view key, const TemplateJson& value) {
        // An unknown key gives a null side, and the && below then skips the int read, so the
        // pointer is never followed. The int reader's own message is dropped in favor of the one
        // that shows the whole expected shape.
        int* side = key == "left"     ? &offset.Left
                    : key == "right"  ? &offset.Right
                    : key == "top"    ? &offset.Top
                    : key == "bottom" ? &offset.Bottom
                                      : nullptr;
        std::string ignored;
        ok = side && TemplateValue<int>::Read(value, *side, ignored);
        return ok;
    });
    if (!ok) {
        return fail();
    }
    out = offset;
    return true;
}

bool TemplateValue<Sprite>::Read(const TemplateJson& json, Sprite& out, std::string& error) {
    std::optional<TemplateJson> parts[2];
    std::optional<std::string_view> atlas, name;
    // A bare string becomes the name with an empty atlas, so both forms end in the same two
    // assignments. The object form needs both members as strings: {"name": "Icon"} alone fails.
    if ((name = detail::TemplateJsonAccess::String(json))) {
        atlas = std::string_view();
    } else if (!OnlyMembers(json, {"atlas", "name"}, parts) || !(atlas = Text(parts[0])) ||
               !(name = Text(parts[1]))) {
        error = "expected a texture address or {\"atlas\": address, \"name\": sprite}";
        return false;
    }
    // Written in place once checked: a template gives a sprite's names, the rest is a fresh sprite's.
    out = Sprite();
    out.Atlas.assign(*atlas);
    out.Name.assign(*name);
    return true;
}

bool TemplateValue<MaterialPtr>::Read(const TemplateJson& json, MaterialPtr& out, std::string& error) {
    // Set up front so that each failing return shares it. The text stays in error after a success
    // too, so callers must go by the returned value.
    error = "expected {\"name\", \"shader\", \"greyscale\", \"floats\": {parameter: number}}";
    if (!detail::JsonIsObject(json)) {
        return false;
    }
    std::string name;
    // The name is fetched ahead of the other members because the Material constructor takes it,
    // wherever it stands in the object. The walk below then skips it. Without a name the material
    // gets an empty one.
    if (const std::optional<TemplateJson> given = detail::JsonMember(json, "name")) {
        const std::optional<std::string_view> text = detail::JsonString(*given);
        if (!text) {
            return false;
        }
        name.assign(*text);
    }
    auto material = std::make_shared<Material>(std::move(name));
    bool ok = true;
    detail::JsonForEachMember(json, [&](std::string_view key, const TemplateJson& value) {
        if (key == "name") {
            return true;
        }
        std::optional<std::string_view> shader;
        std::optional<bool> greyscale;
        // Each branch tests key and type together, so a known key with a wrong value, such as
        // "shader": 3, falls to the last branch and fails just like an unknown key.
        if (key == "shader" && (shader = detail::JsonString(value))) {
            material->SetShaderName(std::string(*shader));
        } else if (key == "greyscale" && (greyscale = detail::JsonBool(value))) {
            material->SetGreyscale(*greyscale);
        } else if (key == "floats" && detail::JsonIsObject(value)) {
            detail::JsonForEachMember(value, [&](std::string_view parameter, const TemplateJson& number) {
                const std::optional<float> f = detail::NumberAs<float>(number);
                // Shares ok with the outer walk, so one bad parameter also ends the outer walk and
                // fails the material.
                ok = f.has_value();
                if (ok) {
                    material->SetFloat(std::string(parameter), *f);
                }
                return ok;
            });
        } else {
            ok = false;
        }
        return ok;
    });
    if (!ok) {
        return false;
    }
    out = std::move(material);
    return true;
}

bool TemplateValue<HandlerBinding>::Read(const TemplateJson& json, HandlerBinding& out, std::string& error) {
    HandlerBinding binding;
    std::optional<std::string_view> handler;
    std::optional<TemplateJson> parts[2];
    // An alias bound before OnlyMembers runs; it sees whatever that call stores in parts[1].
    const std::optional<TemplateJson>& arg = parts[1];
    if (const std::optional<std::string_view> text = detail::TemplateJsonAccess::String(json)) {
        binding.Name.assign(*text);
    } else if (OnlyMembers(json, {"handler", "arg"}, parts) && (handler = Text(parts[0])) &&
               (!arg || detail::JsonIntegerOf(*arg).Kind != detail::JsonInteger::Form::None)) {
        binding.Name.assign(*handler);
        if (arg) {
            std::string ignored;
            // The condition above has already refused an arg with no integer form, using the
            // general message. An integer that the int reader still refuses gets this more exact
            // message.
            if (!TemplateValue<int>::Read(*arg, binding.Argument, ignored)) {
                error = "\"arg\" must be an int";
                return false;
            }
            // Lets "arg": 0 be told apart from a binding without an argument.
            binding.HasArgument = true;
        }
    } else {
        error = "expected a handler name or {\"handler\": name, \"arg\": int}";
        return false;
    }
    // Placed after both forms, so it covers "" as well as {"handler": ""}.
    if (binding.Name.empty()) {
        error = "the handler name is empty";
        return false;
    }
    out = std::move(binding);
    return true;
}

bool TemplateValue<Keyframe>::Read(const TemplateJson& json, Keyframe& out, std::string& error) {
    auto fail = [&error] {
        error = "expected [time, value] or [time, value, inTangent, outTangent] (a tangent may be \"step\")";
        return false;
    };
    // Three items are refused, since tangents come as a pair. The check also keeps i below 4 in
    // the walk.
    if (!detail::JsonIsArray(json) || (detail::JsonSize(json) != 2 && detail::JsonSize(json) != 4)) {
        return fail();
    }
    // With only [time, value], both tangents stay 0.
    float v[4] = {0, 0, 0, 0};
    bool ok = true;
    detail::JsonForEachItem(json, [&](size_t i, const TemplateJson& item) {
        if (const std::optional<float> number = detail::NumberAs<float>(item)) {
            // Numbers are accepted at any index, but "step" only from index 2 on: [0, 1, 0,
            // "step"] gives an out tangent of StepTangent, while ["step", 1] fails.
            v[i] = *number;
        } else if (i >= 2 && detail::JsonString(item) == std::optional<std::string_view>("step")) {
            v[i] = StepTangent;
        } else {
            ok = false;
        }
        return ok;
    });
    if (!ok) {
        return fail();
    }
    out = Keyframe(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace engine
