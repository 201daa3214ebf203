#pragma once
// Draws the loaded scenes every frame. First the objects outside any canvas, through each camera (lowest
// depth first); then root canvases (and nested canvases that override sorting) in sort order, ties in
// scene and hierarchy order; under each, nodes depth first in sibling order.
// Graphics draw their meshes (images with their sprite's texture, tint, fill, nine-slice, greyscale
// material), text draws glyph by glyph from the glyph cache, canvas-group alpha fades whole subtrees,
// rect masks and scroll-view viewports clip their descendants, a focused input field shows its caret,
// selection and composition. A sprite whose file is missing draws a placeholder: marked, a magenta box with the
// sprite's key, or quiet, a thin neutral frame (the miss is logged once per sprite either way). Skeletal models and particle systems draw as labelled boxes showing their current
// animation or particle count; vector lines draw their segments once Draw() was called on them.

#include "engine/Math.h"
#include "engine/StructureCache.h"

#include <SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
class Canvas;
class Camera;
class Graphic;
class Image;
class Text;
class RectTransform;
class InputField;
class ScrollRect;
class SkeletalModel;
class ParticleSystem;
class VectorLine;
struct UIVertex;
} // namespace engine

namespace engine::sdl {

class Window;
class TextureCache;
class FontLibrary;
class GlyphCache;
struct GlyphImage;
class SpriteFiles;

// Colours of the missing-sprite placeholder and of the stand-ins.
inline constexpr SDL_Color kPlaceholderFrame{255, 0, 255, 255};
inline constexpr SDL_Color kPlaceholderFill{64, 0, 64, 160};
inline constexpr SDL_Color kQuietPlaceholderFrame{128, 128, 128, 96};
inline constexpr SDL_Color kSkeletonFrame{0, 200, 255, 255};
inline constexpr SDL_Color kParticlesFrame{255, 160, 0, 255};
inline constexpr SDL_Color kStandInFill{0, 0, 0, 96};

struct DrawStats {
    int Canvases = 0;
    int Graphics = 0;
    int Glyphs = 0;
    int Placeholders = 0; // missing sprites
    int StandIns = 0;     // skeletal models and particle systems
    int Lines = 0;
};

class SceneRenderer {
public:
    SceneRenderer(Window& window, TextureCache& textures, SpriteFiles& sprites, FontLibrary* fonts, GlyphCache* glyphs);

    // Clears the frame and draws every canvas of the engine's loaded scenes.
    void Draw(Engine& engine);
    const DrawStats& LastStats() const { return _stats; }

    void SetClearColor(SDL_Color color) { _clear = color; }
    // Discarding, a Draw walks, lays out, loads, rasterises glyphs and counts as usual but leaves the frame's
    // pixels untouched: for frames nobody reads. Each frame is drawn whole, so the next frame drawn is the same.
    void SetDiscardPixels(bool discard) { _discardPixels = discard; }
    // Marked (the default) shows a missing sprite as a labelled magenta box; otherwise as a quiet frame.
    void SetMarkMissingSprites(bool marked) { _markMissingSprites = marked; }
    bool MarksMissingSprites() const { return _markMissingSprites; }

    // Draws `text` in white-tinted glyphs centred in `box` (pixels, top-left origin), clipped to it.
    void DrawLabel(std::string_view text, const SDL_FRect& box, SDL_Color color, int pixelSize);

private:
    // How a canvas's world coordinates reach the frame.
    struct Projection {
        const Camera* WorldCamera = nullptr; // null: world units are screen pixels
        float FrameHeight = 0;
        SDL_FPoint ToPixels(Vector3 world) const;
    };
    struct Clip {
        bool Active = false;
        SDL_Rect Pixels{0, 0, 0, 0};
    };

    // What the loaded scenes hold, found by a walk only when their structure moved: every change that can add,
    // remove, activate or (de)parent one of these bumps SceneObject::StructureVersion. Per-frame state (enabled
    // flags, sorting orders, view rectangles, camera depths) is read again from these lists on every frame.
    struct SceneLists {
        std::vector<ScrollRect*> Scrolls; // on active objects, in scene and hierarchy order
        std::vector<Canvas*> Canvases;    // likewise
    };
    const SceneLists& ListsOf(Engine& engine);

    void DrawCanvas(Canvas& canvas);
    void DrawNode(SceneObject& node, const Canvas& canvas, const Clip& clip, bool isCanvasRoot);
    void DrawWorld(Engine& engine);
    void DrawWorldNode(SceneObject& node, const Clip& clip);
    // Stand-ins and lines of one object; `inCanvas` sizes a stand-in without a rectangle in canvas units.
    void DrawExtras(SceneObject& node, const Clip& clip, bool inCanvas);
    void DrawStandIn(SceneObject& node, const std::string& label, SDL_Color frame, bool inCanvas, float alpha);
    void DrawLine(VectorLine& line, float alpha);
    void DrawInputField(const InputField& field, Text& text, const Matrix4x4& toWorld, float alpha);
    void DrawBox(const SDL_FRect& box, SDL_Color fill, SDL_Color frame, const std::string& label, float alpha);
    void DrawGraphic(Graphic& graphic, const Clip& clip);
    void DrawImage(Image& image, const Matrix4x4& toWorld, float alpha);
    void DrawText(Text& text, const Matrix4x4& toWorld, float alpha);
    void DrawMesh(const std::vector<UIVertex>& mesh, const Matrix4x4& toWorld, float alpha, SDL_Texture* texture,
                  bool greyTint);
    void DrawPlaceholder(const RectTransform& rect, const Matrix4x4& toWorld, const std::string& key, float alpha);
    std::optional<SDL_Rect> ToPixelRect(const engine::Rect& world) const;
    void ApplyClip(const Clip& clip);
    // Before every drawing call: clears the frame when that is still to be done; false when this frame's pixels
    // are thrown away, and nothing is to be sent to the renderer.
    bool BeginPixels();
    // Whether filling `rect` (pixels) sets every pixel of the frame: no clip, nothing of the frame left out.
    bool CoversFrame(const SDL_FRect& rect) const;
    // Copies the glyph's visible pixels to where the whole image placed at `at` (pixels) puts them.
    void CopyGlyph(const GlyphImage& glyph, SDL_FPoint at);

    Window& _window;
    TextureCache& _textures;
    SpriteFiles& _sprites;
    FontLibrary* _fonts;
    GlyphCache* _glyphs;
    SDL_Renderer* _renderer;
    SDL_Color _clear{24, 24, 28, 255};
    Color _stateTint = Color::White(); // of the graphic being drawn (its widget's colour state)
    bool _markMissingSprites = true;
    Projection _projection;
    DrawStats _stats;
    std::vector<SDL_Vertex> _vertices;
    Clip _applied;
    bool _clipKnown = false;
    bool _clearPending = false;
    bool _discardPixels = false;
    int _frameWidth = 0;
    int _frameHeight = 0;
    StructureCache<SceneLists> _lists;
    std::vector<std::pair<int, Canvas*>> _canvases; // drawn this frame, with their sorting orders
    std::vector<const SceneObject*> _viewports; // scroll-view viewports of this frame
    double _time = 0;                           // unscaled seconds, for the caret's blink
    SDL_Rect _textInputRect{0, 0, 0, 0};
};

} // namespace engine::sdl
