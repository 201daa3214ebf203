#pragma once
// Template value types of the engine's components (docs/view-templates.md, "Values"):
//   Vector2 [x, y]   Vector3 [x, y, z] (z may be left out)   Vector4 [x, y, z, w]   Rect [x, y, width, height]
//   Color "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1
//   RectOffset {"left", "right", "top", "bottom"} (absent sides 0)
//   Sprite "address" (a single texture) or {"atlas": address, "name": sprite}
//   MaterialPtr {"name", "shader", "greyscale", "floats": {parameter: value}}
//   HandlerBinding "OnClickClose" or {"handler": "OnClickTab", "arg": 2}
//   Keyframe [time, value] or [time, value, inTangent, outTangent] (a tangent may be "step")

#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/TemplateFields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/HandlerRegistry.h"

namespace engine {

template <> struct TemplateValue<Vector2> {
    static bool Read(const TemplateJson& json, Vector2& out, std::string& error);
};

template <> struct TemplateValue<Vector3> {
    static bool Read(const TemplateJson& json, Vector3& out, std::string& error);
};

template <> struct TemplateValue<Vector4> {
    static bool Read(const TemplateJson& json, Vector4& out, std::string& error);
};

template <> struct TemplateValue<Rect> { static bool Read(const TemplateJson& json, Rect& out, std::string& error); };

template <> struct TemplateValue<Color> { static bool Read(const TemplateJson& json, Color& out, std::string& error); };

template <> struct TemplateValue<RectOffset> {
    static bool Read(const TemplateJson& json, RectOffset& out, std::string& error);
};

template <> struct TemplateValue<Sprite> {
    static bool Read(const TemplateJson& json, Sprite& out, std::string& error);
};

template <> struct TemplateValue<MaterialPtr> {
    static bool Read(const TemplateJson& json, MaterialPtr& out, std::string& error);
};

template <> struct TemplateValue<HandlerBinding> {
    static bool Read(const TemplateJson& json, HandlerBinding& out, std::string& error);
};

template <> struct TemplateValue<Keyframe> {
    static bool Read(const TemplateJson& json, Keyframe& out, std::string& error);
};

} // namespace engine
