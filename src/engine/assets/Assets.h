#pragma once
// Asset types the catalog loads besides view templates and audio clips: sprite atlases, fonts (file
// references the text backend opens) and text resources. Sprites themselves are engine::Sprite values.

#include "engine/Math.h"
#include "engine/Result.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sprite atlas file (".spriteatlas", JSON; see docs/view-templates.md): named sprites, each a PNG file.
class SpriteAtlas {
public:
    struct Entry {
        std::string Name;
        std::filesystem::path File;
        Vector2 Size;
        Vector4 Border;
    };

    // Reads the atlas at `file`; `address` becomes its name (the Atlas of its sprites).
    static Result<SpriteAtlas> Load(const std::filesystem::path& file, std::string address);

    const std::string& Name() const { return _name; }
    int SpriteCount() const { return static_cast<int>(_entries.size()); }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The sprite called `name`; nothing (and a warning) when the atlas has none.
    std::optional<Sprite> GetSprite(std::string_view name) const;
    const Entry* Find(std::string_view name) const;

private:
    std::string _name;
    std::vector<Entry> _entries;
};

// A font file the text backend opens (a TrueType font, or a bitmap font's settings file).
struct FontAsset {
    std::string Name; // file stem
    std::string Address;
    std::filesystem::path File;
};

// A text file loaded whole.
struct TextAsset {
    std::string Name; // file stem
    std::string Address;
    std::filesystem::path File;
    std::string Text;
};

// Pixel size of a PNG file, read from its header.
Result<Vector2> ReadPngSize(const std::filesystem::path& file);

} // namespace engine
