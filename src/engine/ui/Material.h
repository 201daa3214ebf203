#pragma once
// A drawing material shared between graphics and renderers (by shared_ptr): a name, a shader name, a
// greyscale switch, named float and vector parameters and named textures with scale and offset.
// Changing a parameter changes it for everyone using the material; Clone gives an own instance.

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    struct TextureSlot {
        std::string Texture; // texture address; empty when none is assigned
        Vector2 Scale = Vector2::One();
        Vector2 Offset;
    };

    explicit Material(std::string name = {}, bool greyscale = false) : _name(std::move(name)), _greyscale(greyscale) {}

    const std::string& Name() const { return _name; }
    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string shader);

    // Draws in grey; the strength is the "_GrayscaleAmount" parameter when set, else 1.
    bool Greyscale() const { return _greyscale; }
    void SetGreyscale(bool greyscale);
    float GreyscaleAmount() const;

    void SetFloat(std::string_view name, float value);
    // Nothing when the parameter was never set.
    std::optional<float> GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return GetFloat(name).has_value(); }
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    void SetVector(std::string_view name, Vector4 value);
    std::optional<Vector4> GetVector(std::string_view name) const;

    // Textures by property name ("_MainTex" is the main texture).
    static constexpr std::string_view MainTexture = "_MainTex";
    void SetTexture(std::string_view property, std::string texture);
    // The slot of a property; nothing when the material has no such texture property.
    const TextureSlot* Texture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    // Setting scale or offset of a property that has no slot creates an empty one.
    void SetTextureScale(std::string_view property, Vector2 scale);
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 TextureScale(std::string_view property) const;
    Vector2 TextureOffset(std::string_view property) const;

    // An independent copy (a renderer's own instance).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Bumped by every change, so a renderer can tell when to re-read.
    std::uint64_t Version() const { return _version; }

private:
    TextureSlot& Slot(std::string_view property);

    std::string _name;
    std::string _shaderName;
    bool _greyscale = false;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, TextureSlot, std::less<>> _textures;
    std::uint64_t _version = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
