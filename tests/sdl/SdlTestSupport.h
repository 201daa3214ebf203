#pragma once
// Shared helpers of the SDL backend tests: a headless backend on a fresh engine,
// and pixel checks that write both images into the build folder when they fail.

#include "engine/Engine.h"
#include "engine/sdl/Backend.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sdltest {

// Writes a mono 16-bit PCM WAV file of `seconds` of silence.
void WriteWav(const std::filesystem::path& file, double seconds, int frequency = 22050);

// A headless backend of `width` x `height` pixels hooked into `engine`; fails the test when it cannot start.
std::unique_ptr<engine::sdl::Backend> MakeBackend(engine::Engine& engine, int width, int height,
                                                  const std::filesystem::path& assetsRoot = {});

// Writes the backend's last frame to <build>/<name>; fails the test when there is none or it cannot be written.
void SaveFrame(engine::sdl::Backend& backend, const std::string& name);

struct Rgba {
    int R = 0, G = 0, B = 0, A = 255;
};
Rgba PixelAt(SDL_Surface* frame, int x, int y);

// Counts the pixels of `frame` in the rectangle (top-left origin, pixels) that pass `test`.
int CountPixels(SDL_Surface* frame, SDL_Rect area, const std::function<bool(Rgba)>& test);
bool Near(Rgba a, Rgba b, int tolerance = 8);
// Counts the pixels of the whole frame whose colour is within `tolerance` of `color` (alpha not compared).
int CountColor(SDL_Surface* frame, Rgba color, int tolerance = 5);

// Compares `frame` against `expected` (same size) pixel by pixel within `tolerance`, skipping pixels of
// `expected` whose alpha is 0 (edges that may fall either way); on a mismatch writes
// "<name>.actual.png" and "<name>.expected.png" into the build folder and returns a message naming them.
// An empty string means they match.
std::string CompareFrames(SDL_Surface* frame, SDL_Surface* expected, const std::string& name, int tolerance = 8);

// An RGBA surface filled by `paint(x, y)`: expected images built in code.
engine::sdl::SurfacePtr MakeImage(int width, int height, const std::function<Rgba(int, int)>& paint);

} // namespace sdltest
