#pragma once
// A sprite by key: a named sprite of an atlas, or a single texture (empty atlas). Size is its
// pixel size when known (zero when not; Image::SetNativeSize then asks the SpriteSizeProvider).

#include "engine/Math.h"

#include <optional>
#include <string>

namespace engine {

struct Sprite {
    std::string Atlas; // empty for a single texture
    std::string Name;  // sprite name in the atlas, or the texture's address
    Vector2 Size;      // pixels; zero when unknown
    Vector4 Border;    // left, bottom, right, top pixels for sliced drawing
    float PixelsPerUnit = 100;

    bool Empty() const { return Name.empty(); }
    // "atlas/name", or the name for a single texture.
    std::string Key() const { return Atlas.empty() ? Name : Atlas + "/" + Name; }
    bool operator==(const Sprite& o) const { return Atlas == o.Atlas && Name == o.Name; }
};

// Answers sprite sizes for SetNativeSize; the asset catalog or the backend installs one.
class SpriteSizeProvider {
public:
    virtual ~SpriteSizeProvider() = default;
    // Pixel size of the sprite; nothing when it is unknown.
    virtual std::optional<Vector2> SpriteSize(const Sprite& sprite) const = 0;

    // The installed provider (none by default); the caller keeps it alive while installed.
    static const SpriteSizeProvider* Current();
    static void SetCurrent(const SpriteSizeProvider* provider);
};

} // namespace engine
