/*
 * Gives the SDL tests their input files, a headless backend and ways to judge the pixels it draws.
 * Images are read and built as four bytes per pixel in R, G, B, A order, and PixelAt is the one
 * reader that the counting and comparing helpers go through. A test usually makes a backend, runs
 * a frame, then passes the last frame to these helpers. Failures surface either as gtest failures
 * or, from CompareFrames, as a message the caller must check.
 */
#include "SdlTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace sdltest {

namespace {
// Low byte first, as WAV requires, whatever the host's byte order: 22050 (0x5622) is written as 22
// 56.
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((v >> (8 * i)) & 0xff);
        out.write(&c, 1);
    }
}
} // namespace

void WriteWav(const std::filesystem::path& file, double seconds, int frequency) {
    // The fraction is cut off. 0.5 s at 22050 Hz gives 11025 frames, and at two bytes each 22050
    // data bytes.
    const auto frames = static_cast<std::uint32_t>(seconds * frequency);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, which must agree with the 2 bytes per frame and 16 bits per sample written
    // next.
    Put32(out, static_cast<std::uint32_t>(frequency) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

std::unique_ptr<engine::sdl::Backend> MakeBackend(engine::Engine& engine, int width, int height,
                                                  const std::filesystem::path& assetsRoot) {
    engine::sdl::BackendOptions options;
    options.Headless = true;
    options.Window.Width = width;
    options.Window.Height = height;
    options.AssetsRoot = assetsRoot.empty() ? std::filesystem::path(QORVEL_SOURCE_DIR) / "assets" : assetsRoot;
    auto backend = engine::sdl::Backend::Create(engine, options);
    if (!backend.Ok()) {
        // A fatal gtest assertion needs a void function, so the failure is recorded and null
        // returned; callers have to test for null before using the backend.
        ADD_FAILURE() << "backend did not start: " << backend.ErrorText();
        return nullptr;
    }
    backend.Value()->SetKeepFrames(true);
    return std::move(backend).Value();
}

void SaveFrame(engine::sdl::Backend& backend, const std::string& name) {
    // On failure this leaves only SaveFrame; the calling test carries on.
    ASSERT_NE(backend.LastFrame(), nullptr) << name;
    auto saved = backend.SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
}

// A null frame or a point outside it gives all zeros. Near ignores alpha, so such a point compares
// equal to black.
Rgba PixelAt(SDL_Surface* frame, int x, int y) {
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) {
        return {0, 0, 0, 0};
    }
    // Rows are stepped by pitch, which counts bytes and may be larger than width times 4.
    const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Right and bottom edges are exclusive. Parts of the area outside the frame are still passed to
// the test, as zero pixels.
int CountPixels(SDL_Surface* frame, SDL_Rect area, const std::function<bool(Rgba)>& test) {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (test(PixelAt(frame, x, y))) {
                ++count;
            }
        }
    }
    return count;
}

bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
}

int CountColor(SDL_Surface* frame, Rgba color, int tolerance) {
    if (!frame) {
        return 0;
    }
    return CountPixels(frame, SDL_Rect{0, 0, frame->w, frame->h}, [&](Rgba p) { return Near(p, color, tolerance); });
}

engine::sdl::SurfacePtr MakeImage(int width, int height, const std::function<Rgba(int, int)>& paint) {
    // RGBA32 means R, G, B, A in memory on either byte order, which is the layout PixelAt reads.
    engine::sdl::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(image->pixels) + y * image->pitch;
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            row[x * 4 + 0] = static_cast<std::uint8_t>(c.R);
            row[x * 4 + 1] = static_cast<std::uint8_t>(c.G);
            row[x * 4 + 2] = static_cast<std::uint8_t>(c.B);
            row[x * 4 + 3] = static_cast<std::uint8_t>(c.A);
        }
    }
    return image;
}

std::string CompareFrames(SDL_Surface* frame, SDL_Surface* expected, const std::string& name, int tolerance) {
    if (!frame || !expected) {
        return "no frame to compare";
    }
    int mismatches = 0;
    int firstX = -1, firstY = -1;
    if (frame->w == expected->w && frame->h == expected->h) {
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const Rgba want = PixelAt(expected, x, y);
                // Alpha 0 in the expected image masks a pixel; the alpha of the actual frame plays
                // no part.
                if (want.A != 0 && !Near(PixelAt(frame, x, y), want, tolerance)) {
                    // The post-increment is 0 just once, so the position kept is the first
                    // mismatch in row order.
                    if (mismatches++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        if (mismatches == 0) {
            return {};
        }
    }
    // Reached on a pixel mismatch or on differing sizes, where no pixel was compared. Errors in
    // creating the folder or saving are ignored, so the message is returned even if the images
    // could not be written.
    const std::filesystem::path folder = std::filesystem::path(QORVEL_BINARY_DIR) / "sdl-test-images";
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    const auto actualFile = folder / (name + ".actual.png");
    const auto expectedFile = folder / (name + ".expected.png");
    (void)engine::sdl::Window::SavePng(frame, actualFile);
    (void)engine::sdl::Window::SavePng(expected, expectedFile);
    std::string message =
        frame->w == expected->w && frame->h == expected->h
            ? fmt::format("{} pixels differ (first at {},{})", mismatches, firstX, firstY)
            : fmt::format("sizes differ: {}x{} against {}x{}", frame->w, frame->h, expected->w, expected->h);
    return message + "; see " + actualFile.string() + " and " + expectedFile.string();
}

} // namespace sdltest
