#pragma once
// Textures loaded from image files through SDL_image, cached by file, with a greyscale copy made on
// demand. A file that cannot be loaded is logged once and answered with null ever after.

#include <filesystem>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct LoadedTexture {
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `file` (greyscale: its luminance); null when it cannot be loaded.
    const LoadedTexture* Get(const std::filesystem::path& file, bool greyscale = false);
    // Width and height of the image in `file` without keeping a greyscale copy; false when it is missing.
    bool Size(const std::filesystem::path& file, int& width, int& height);

    int Loads() const { return _loads; }
    void Clear();

private:
    SDL_Renderer* _renderer;
    std::map<std::pair<std::string, bool>, LoadedTexture> _textures;
    int _loads = 0;
};

} // namespace engine::sdl
