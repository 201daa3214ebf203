#pragma once
// Where a sprite's pixels are: the current asset catalog's answer when there is a catalog (downloaded
// labels included); else, or when it knows none, a single texture's address is a file under the assets
// folder (as given, or with ".png" / ".jpg") and an atlas sprite is an entry of the atlas file named by
// its atlas address (as given, or with ".spriteatlas"). Answers are kept until the catalog changes.
// Answers sprite sizes for Image::SetNativeSize as well.

#include "engine/ui/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class SpriteAtlas;
class AssetCatalog;
} // namespace engine

namespace engine::sdl {

class TextureCache;

class SpriteFiles final : public SpriteSizeProvider {
public:
    SpriteFiles(std::filesystem::path assetsRoot, TextureCache& textures);
    ~SpriteFiles() override;

    // The image file of `sprite`; nothing when there is none (logged once per sprite).
    std::optional<std::filesystem::path> File(const Sprite& sprite) const;

    std::optional<Vector2> SpriteSize(const Sprite& sprite) const override;

    const std::filesystem::path& Root() const { return _root; }

private:
    const SpriteAtlas* Atlas(const std::string& address) const;

    std::filesystem::path _root;
    TextureCache& _textures;
    mutable const AssetCatalog* _catalog = nullptr;                             // the catalog the answers came from
    mutable std::map<std::string, std::optional<std::filesystem::path>> _files; // sprite key -> file
    mutable std::map<std::string, std::unique_ptr<SpriteAtlas>> _atlases;       // null when unreadable
};

} // namespace engine::sdl
