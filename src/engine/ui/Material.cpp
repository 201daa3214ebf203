/*
 * Holds a material's shader name, grey switch, parameters and texture slots, and counts the
 * changes made to them. Setters write through Store or Slot where a map is involved and then bump
 * the version that users of the material can compare. Getters only look up: a missing entry gives
 * nothing or a neutral default and is not created.
 */
#include "engine/ui/Material.h"

namespace engine {

namespace {
// Looks up by string_view and builds a std::string key only when the name is new, so overwriting a
// value allocates no key.
template <class Map, class V> void Store(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}
} // namespace

void Material::SetShaderName(std::string shader) {
    _shaderName = std::move(shader);
    ++_version;
}

// Bumps the version only on a real change, unlike the other setters, which count each call.
void Material::SetGreyscale(bool greyscale) {
    if (greyscale != _greyscale) {
        _greyscale = greyscale;
        ++_version;
    }
}

float Material::GreyscaleAmount() const {
    if (!_greyscale) {
        return 0.0f;
    }
    // The parameter counts only while the switch is on, and is returned as set, without clamping.
    const auto amount = GetFloat("_GrayscaleAmount");
    return amount ? *amount : 1.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    Store(_floats, name, value);
    ++_version;
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    if (it == _floats.end()) {
        return std::nullopt;
    }
    return it->second;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    Store(_vectors, name, value);
    ++_version;
}

std::optional<Vector4> Material::GetVector(std::string_view name) const {
    auto it = _vectors.find(name);
    if (it == _vectors.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Finds or creates the slot but leaves the version alone, so callers that change it must bump it
// themselves.
Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = _textures.find(property);
    if (it == _textures.end()) {
        it = _textures.emplace(std::string(property), TextureSlot{}).first;
    }
    return it->second;
}

void Material::SetTexture(std::string_view property, std::string texture) {
    Slot(property).Texture = std::move(texture);
    ++_version;
}

// The pointer leads into the map; adding other properties later does not move it.
const Material::TextureSlot* Material::Texture(std::string_view property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? nullptr : &it->second;
}

// A slot made just by setting a scale or offset has an empty texture and does not count.
bool Material::HasTexture(std::string_view property) const {
    const TextureSlot* slot = Texture(property);
    return slot && !slot->Texture.empty();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    Slot(property).Scale = scale;
    ++_version;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    Slot(property).Offset = offset;
    ++_version;
}

// Falls back to the scale a new slot starts with.
Vector2 Material::TextureScale(std::string_view property) const {
    const TextureSlot* slot = Texture(property);
    return slot ? slot->Scale : Vector2::One();
}

Vector2 Material::TextureOffset(std::string_view property) const {
    const TextureSlot* slot = Texture(property);
    return slot ? slot->Offset : Vector2::Zero();
}

} // namespace engine
