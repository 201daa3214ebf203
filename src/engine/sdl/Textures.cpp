/*
 * Decodes image files into SDL textures and keeps them in a map keyed by path and greyscale flag.
 * A request that misses the map loads the file, converts it to RGBA32, greys it if asked and
 * uploads it; a failure is stored as an entry with a null texture. The textures belong to the
 * renderer passed in, so the cache has to be cleared or destroyed before that renderer is.
 */
#include "engine/sdl/Textures.h"

#include "engine/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {
namespace {

// The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) / 1000 =
// 76, white stays 255. Alpha, the fourth byte, is left alone.
void ToGreyscale(SDL_Surface* surface) {
    // RGBA32 surfaces only (converted before).
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, because SDL may pad them beyond w * 4 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + x * 4;
            const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<Uint8>(luma);
        }
    }
    SDL_UnlockSurface(surface);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, texture] : _textures) {
        if (texture.Texture) {
            SDL_DestroyTexture(texture.Texture);
        }
    }
    _textures.clear();
}

// The pointer returned stays valid until Clear, since a map does not move its entries when others
// are added.
const LoadedTexture* TextureCache::Get(const std::filesystem::path& file, bool greyscale) {
    auto key = std::make_pair(file.string(), greyscale);
    if (auto it = _textures.find(key); it != _textures.end()) {
        return it->second.Texture ? &it->second : nullptr;
    }
    LoadedTexture loaded;
    SDL_Surface* image = IMG_Load(key.first.c_str());
    if (!image) {
        // Only the colour request logs, so a file asked for both ways does not warn twice.
        if (!greyscale) {
            SdlLog.Warning(fmt::format("cannot load texture {}: {}", key.first, IMG_GetError()));
        }
    } else {
        ++_loads;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(image);
        if (rgba) {
            if (greyscale) {
                ToGreyscale(rgba);
            }
            loaded.Texture = SDL_CreateTextureFromSurface(_renderer, rgba);
            loaded.Width = rgba->w;
            loaded.Height = rgba->h;
            SDL_FreeSurface(rgba);
        }
        if (loaded.Texture) {
            SDL_SetTextureBlendMode(loaded.Texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(loaded.Texture, SDL_ScaleModeLinear); // sprites are drawn at any size
        } else {
            SdlLog.Warning(fmt::format("cannot make a texture of {}: {}", key.first, SdlSystem::LastError()));
        }
    }
    auto [it, inserted] = _textures.emplace(std::move(key), loaded);
    return it->second.Texture ? &it->second : nullptr;
}

// Goes through Get, so asking for a size also loads and caches the colour texture. The outputs are
// untouched on failure.
bool TextureCache::Size(const std::filesystem::path& file, int& width, int& height) {
    const LoadedTexture* texture = Get(file, false);
    if (!texture) {
        return false;
    }
    width = texture->Width;
    height = texture->Height;
    return true;
}

} // namespace engine::sdl
