/*
 * Paints a frame through SDL's renderer: first, for each camera, boxes and lines for the skeletal
 * models, particle systems and vector lines outside canvases, then the canvases from the lowest
 * sorting order up. Draw resets the frame's state and starts both walks; DrawNode goes down a
 * canvas's tree, narrowing the clip, and graphics go on to the image, text and mesh routines.
 * Positions pass through _projection, which must hold the right camera, or none for screen space.
 * The routines also share the current tint, scratch vertices, last clip and pending clear, so call
 * order matters.
 */
#include "engine/sdl/SceneRenderer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/anim/VectorLine.h"
#include "engine/input/Camera.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SpriteFiles.h"
#include "engine/sdl/Textures.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine::sdl {
namespace {

// Clamps before scaling, so a channel outside 0 to 1 can't wrap in the byte, and rounds rather
// than truncates: 0.5 becomes 127.5, then 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Brightness for greyscale drawing. The weights add up to 1, so white stays 1 and a grey keeps its
// value, while pure green gives 0.587.
float Luma(const Color& c) {
    return c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
}

Color Tinted(const Color& c, const Color& tint) {
    return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
}

// Overlap of two pixel rectangles: {0, 0, 100, 50} and {80, 20, 100, 100} give {80, 20, 20, 30}.
// The output is written even when they don't meet, with a width or height of 0, and DrawNode
// counts on that. It may be the same object as an input, as DrawLabel does, because it is assigned
// after both are read.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

// Decodes UTF-8 the way the text widget counts code points (one per sequence, bad bytes as U+FFFD).
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length; a stray continuation byte or an invalid lead
        // gives 0.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        // A sequence cut off by the end of the text is bad too. Stepping one byte, not the whole
        // length, lets decoding pick up again at the next good character.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The lead byte keeps only its payload bits and each continuation byte adds six more: C3
        // A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1f) : length == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

} // namespace

// With a camera set, the point goes through it to the screen; without one it already is a screen
// position. Then y is turned over, as SDL counts down from the top: y 100 in a 1080-pixel frame
// becomes 980.
SDL_FPoint SceneRenderer::Projection::ToPixels(Vector3 world) const {
    Vector3 screen = WorldCamera ? WorldCamera->WorldToScreenPoint(world) : world;
    return SDL_FPoint{screen.x, FrameHeight - screen.y};
}

const SceneRenderer::SceneLists& SceneRenderer::ListsOf(Engine& engine) {
    return _lists.Get(engine, [](const Engine& e, SceneLists& lists) {
        lists.Scrolls = e.FindObjectsOfType<ScrollRect>();
        lists.Canvases = e.FindObjectsOfType<Canvas>();
    });
}

// Fonts and glyphs may be null: DrawText then shows character boxes and DrawLabel draws nothing.
SceneRenderer::SceneRenderer(Window& window, TextureCache& textures, SpriteFiles& sprites, FontLibrary* fonts,
                             GlyphCache* glyphs)
    : _window(window), _textures(textures), _sprites(sprites), _fonts(fonts), _glyphs(glyphs),
      _renderer(window.Renderer()) {}

void SceneRenderer::Draw(Engine& engine) {
    _stats = {};
    // SDL's clip is reset without ApplyClip here, so its record is dropped and the next ApplyClip
    // is sure to reach SDL.
    _clipKnown = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Cleared by the first drawing, unless that drawing covers the whole frame with opaque colour itself.
    _clearPending = true;
    _frameWidth = _window.PixelWidth();
    _frameHeight = _window.PixelHeight();
    _projection.FrameHeight = static_cast<float>(_frameHeight);
    _time = engine.TimeData().UnscaledTime;
    const SceneLists& lists = ListsOf(engine);
    // The objects through which scroll views show their content, gathered anew each frame.
    // DrawNode clips the children of an object found here.
    _viewports.clear();
    for (const ScrollRect* scroll : lists.Scrolls) {
        if (scroll->Enabled() && scroll->ViewRect()) {
            _viewports.push_back(scroll->ViewRect()->Owner());
        }
    }

    // The world goes first so that canvases paint over it.
    DrawWorld(engine);

    _canvases.clear();
    for (Canvas* canvas : lists.Canvases) {
        // Only canvases that start a walk of their own: roots, and nested ones that sort
        // themselves. Other nested canvases are drawn within the walk of the canvas above them.
        if (canvas->Enabled() && (canvas->IsRootCanvas() || canvas->OverrideSorting())) {
            _canvases.emplace_back(canvas->EffectiveSortingOrder(), canvas);
        }
    }
    // Stable, so canvases of equal order keep their order in the list.
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, canvas] : _canvases) {
        DrawCanvas(*canvas);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipKnown = false;
    // If nothing was drawn the clear is still pending, and an empty frame gets its background
    // colour here.
    BeginPixels();
}

// Has to come before any call that puts pixels down: it runs the delayed clear once, and returns
// false when pixels are discarded, so that the caller skips its drawing. The clear changes the
// renderer's draw colour, so callers set theirs afterwards.
bool SceneRenderer::BeginPixels() {
    if (_discardPixels) {
        return false;
    }
    if (_clearPending) {
        _clearPending = false;
        // A clear ignores the clip rectangle.
        SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
        SDL_RenderClear(_renderer);
    }
    return true;
}

// Tells whether an opaque fill can replace the clear. A wrong yes would leave uncleared pixels, so
// an active clip or a doubtful rectangle means no. The clip is asked of SDL, so ApplyClip must
// have run for the current graphic.
bool SceneRenderer::CoversFrame(const SDL_FRect& rect) const {
    // Written so that NaN fails as well; the limit also keeps the casts to int below within range.
    if (SDL_RenderIsClipEnabled(_renderer) || !(std::fabs(rect.x) < 1e8f && std::fabs(rect.y) < 1e8f) ||
        !(rect.w < 1e8f && rect.h < 1e8f)) {
        return false;
    }
    const auto frameW = static_cast<float>(_frameWidth), frameH = static_cast<float>(_frameHeight);
    if (rect.x > 0 || rect.y > 0 || rect.x + rect.w < frameW || rect.y + rect.h < frameH) {
        return false;
    }
    // And the pixels the software renderer fills, which drops the fractions of the position and of the size.
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    // In a 1920-wide frame, x -0.5 and width 1920.5 pass both tests: truncated to 0 and 1920, they
    // still reach the right edge.
    const int w = std::max(static_cast<int>(rect.w), 1), h = std::max(static_cast<int>(rect.h), 1);
    return x <= 0 && y <= 0 && x + w >= _frameWidth && y + h >= _frameHeight;
}

// Discarding skips just the copy, while glyph lookup, layout and counts in the callers go on. The
// sdl:: prefix is needed because this member hides the free function of the same name.
void SceneRenderer::CopyGlyph(const GlyphImage& glyph, SDL_FPoint at) {
    if (!_discardPixels) {
        sdl::CopyGlyph(_renderer, glyph, at);
    }
}

// Sets the projection for the whole walk. The root's mode decides, so a nested canvas shares its
// root's space.
void SceneRenderer::DrawCanvas(Canvas& canvas) {
    _projection.WorldCamera = nullptr;
    if (canvas.RootCanvas()->Mode() == Canvas::RenderMode::WorldSpace) {
        const Camera* camera = dynamic_cast<const Camera*>(canvas.RootCanvas()->WorldCamera());
        if (!camera) {
            const auto cameras = Camera::AllCameras();
            camera = cameras.empty() ? nullptr : cameras.front();
        }
        if (!camera) {
            return; // nothing shows a world-space canvas without a camera
        }
        _projection.WorldCamera = camera;
    }
    ++_stats.Canvases;
    // The walk starts without a clip, so masks above a nested self-sorting canvas don't affect it.
    // The last argument marks the start node, whose own OverrideSorting would otherwise end the
    // walk at once.
    DrawNode(*canvas.Owner(), canvas, Clip{}, true);
}

// Rounds the edges and takes the size from them, so rectangles sharing an edge meet without a gap:
// x from 10.4 to 20.6 becomes 10 to 21, width 11. Min and max are needed because ToPixels turns y
// over. The result always holds a value, and DrawNode reads it unchecked.
std::optional<SDL_Rect> SceneRenderer::ToPixelRect(const engine::Rect& world) const {
    const SDL_FPoint a = _projection.ToPixels({world.XMin(), world.YMin(), 0});
    const SDL_FPoint b = _projection.ToPixels({world.XMax(), world.YMax(), 0});
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Skips the SDL call when the wanted clip is already in force; two inactive clips match whatever
// their rectangles hold. Code that sets SDL's clip itself must set _clipKnown to false, or a stale
// match here would keep the wrong clip.
void SceneRenderer::ApplyClip(const Clip& clip) {
    if (_clipKnown && _applied.Active == clip.Active &&
        (!clip.Active || SDL_RectEquals(&_applied.Pixels, &clip.Pixels))) {
        return;
    }
    _applied = clip;
    _clipKnown = true;
    SDL_RenderSetClipRect(_renderer, clip.Active ? &clip.Pixels : nullptr);
}

// Draws a node and then its children in order, so later siblings and deeper nodes land on top. The
// incoming clip applies to the node itself; masks and viewports on it narrow only childClip, which
// is passed down.
void SceneRenderer::DrawNode(SceneObject& node, const Canvas& canvas, const Clip& clip, bool isCanvasRoot) {
    if (!node.ActiveSelf()) {
        return;
    }
    // One pass over the components: nested canvases that sort themselves are drawn in their own order.
    bool hasExtras = false;
    Clip childClip = clip;
    auto clipTo = [&](const engine::Rect& world) {
        const SDL_Rect r = *ToPixelRect(world);
        SDL_Rect clipped = r;
        if (childClip.Active) {
            // Nested masks add up to their overlap. An empty one stays as a zero-size rectangle,
            // which stops the descent further down.
            Intersect(childClip.Pixels, r, clipped);
        }
        childClip.Active = true;
        childClip.Pixels = clipped;
    };
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.ComponentAt(i);
        if (!component->Enabled()) {
            continue;
        }
        // Returning drops the whole subtree, since Draw lists this canvas separately. Disabled
        // canvases were skipped above, so their subtree is drawn as part of this walk.
        if (auto* own = dynamic_cast<const Canvas*>(component); own && own->OverrideSorting() && !isCanvasRoot) {
            return;
        }
        if (auto* mask = dynamic_cast<const RectMask*>(component)) {
            clipTo(mask->WorldClipRect());
        }
        hasExtras = hasExtras || dynamic_cast<SkeletalModel*>(component) || dynamic_cast<ParticleSystem*>(component) ||
                    dynamic_cast<VectorLine*>(component);
    }
    // A second loop, because a self-sorting canvas anywhere among the components must stop the
    // node before its first graphic is drawn.
    for (int i = 0; i < node.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i)); graphic && graphic->Enabled()) {
            DrawGraphic(*graphic, clip);
        }
    }
    if (hasExtras) {
        DrawExtras(node, clip, true);
    }
    // A viewport clips its children even without a RectMask; if it has one, the two areas are
    // intersected.
    if (std::find(_viewports.begin(), _viewports.end(), &node) != _viewports.end()) {
        if (const RectTransform* rt = node.GetComponent<RectTransform>()) {
            clipTo(rt->WorldRect());
        }
    }
    if (childClip.Active && (childClip.Pixels.w <= 0 || childClip.Pixels.h <= 0)) {
        return; // everything below is clipped away
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        DrawNode(*node.Child(i), canvas, childClip, false);
    }
}

// Draws one graphic by its kind, leaving its tint in _stateTint for the mesh and text routines. A
// fully transparent graphic is skipped, but its dirty mark is still cleared.
void SceneRenderer::DrawGraphic(Graphic& graphic, const Clip& clip) {
    const RectTransform* rt = graphic.GetRectTransform();
    if (!rt) {
        return;
    }
    const float alpha = CanvasGroup::EffectiveAlpha(graphic.Owner());
    _stateTint = graphic.StateTint();
    if (alpha <= 0.0f || graphic.GetColor().a <= 0.0f || _stateTint.a <= 0.0f) {
        graphic.ClearDirty();
        return;
    }
    // Comes before the drawing below, because CoversFrame reads the clip back from SDL and
    // DrawLabel narrows the one it finds there.
    ApplyClip(clip);
    const Matrix4x4& toWorld = rt->LocalToWorld();
    if (auto* text = dynamic_cast<Text*>(&graphic)) {
        DrawText(*text, toWorld, alpha);
        // Editing marks go over the text, and only for a focused field and the very text it edits,
        // not for other texts under the same field.
        if (const InputField* field = graphic.GetComponentInParent<InputField>();
            field && field->IsFocused() && field->TextComponent() == text) {
            DrawInputField(*field, *text, toWorld, alpha);
        }
    } else if (auto* image = dynamic_cast<Image*>(&graphic)) {
        DrawImage(*image, toWorld, alpha);
    } else {
        DrawMesh(graphic.Mesh(), toWorld, alpha, nullptr, graphic.IsGreyscale());
    }
    ++_stats.Graphics;
    graphic.ClearDirty();
}

// Falls back step by step: no sprite draws the plain mesh, a sprite without a file or texture
// draws a placeholder, and otherwise the textured mesh is drawn in colour, grey or both.
void SceneRenderer::DrawImage(Image& image, const Matrix4x4& toWorld, float alpha) {
    const bool grey = image.IsGreyscale();
    if (!image.HasSprite()) {
        DrawMesh(image.Mesh(), toWorld, alpha, nullptr, grey);
        return;
    }
    const auto file = _sprites.File(image.GetSprite());
    const LoadedTexture* texture = file ? _textures.Get(*file, false) : nullptr;
    if (!texture) {
        DrawPlaceholder(*image.GetRectTransform(), toWorld, image.GetSprite().Key(), alpha);
        return;
    }
    const std::vector<UIVertex>& mesh = image.Mesh();
    // At 0.3 the coloured copy is drawn at full alpha and the grey copy over it at 0.3 of that; at
    // 1 only the grey copy is drawn.
    const float amount = grey ? Mathf::Clamp01(image.GetMaterial()->GreyscaleAmount()) : 0.0f;
    if (amount < 1.0f) {
        DrawMesh(mesh, toWorld, alpha, texture->Texture, false);
    }
    if (amount > 0.0f) {
        if (const LoadedTexture* greyTexture = _textures.Get(*file, true)) {
            // A partial amount lays the grey copy over the coloured one.
            DrawMesh(mesh, toWorld, alpha * (amount < 1.0f ? amount : 1.0f), greyTexture->Texture, false);
        }
    }
}

// Turns a triangle list into SDL calls. Each group of six vertices becomes a rectangle call where
// it qualifies, or else triangles gathered in _vertices. Here greyTint greys the vertex colours
// only; textured images use a grey texture instead.
void SceneRenderer::DrawMesh(const std::vector<UIVertex>& mesh, const Matrix4x4& toWorld, float alpha,
                             SDL_Texture* texture, bool greyTint) {
    if (mesh.empty()) {
        return;
    }
    auto colourOf = [&](const UIVertex& v) {
        // The state tint goes on before the grey step, so it loses its colour too.
        Color c = Tinted(v.Tint, _stateTint);
        if (greyTint) {
            const float l = Luma(c);
            c = Color(l, l, l, c.a);
        }
        c.a *= alpha;
        return ToSdl(c);
    };
    _vertices.clear();
    // V is flipped because the mesh counts it from the bottom of the image and SDL from the top.
    auto push = [&](const UIVertex& v) {
        _vertices.push_back(SDL_Vertex{_projection.ToPixels(toWorld.MultiplyPoint(v.Position)), colourOf(v),
                                       SDL_FPoint{v.Uv.x, 1.0f - v.Uv.y}});
    };
    auto flush = [&] {
        if (!_vertices.empty()) {
            if (BeginPixels()) {
                SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr,
                                   0);
            }
            _vertices.clear();
        }
    };
    int textureWidth = 0, textureHeight = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    }
    // Meshes other than whole quads (radial fills) go to the rasteriser as they are.
    if (mesh.size() % 6 != 0) {
        for (const UIVertex& v : mesh) {
            push(v);
        }
        flush();
        return;
    }
    for (size_t q = 0; q < mesh.size(); q += 6) {
        // Quads come as bl, tl, tr, tr, br, bl.
        const UIVertex& bl = mesh[q];
        const UIVertex& tl = mesh[q + 1];
        const UIVertex& tr = mesh[q + 2];
        const UIVertex& br = mesh[q + 4];
        // Requires a quad that is axis-aligned in local space and repeats its two shared corners
        // exactly, since the shortcuts below read only four of the six vertices.
        const bool quad = mesh[q + 3].Position == tr.Position && mesh[q + 5].Position == bl.Position &&
                          bl.Position.x == tl.Position.x && tl.Position.y == tr.Position.y &&
                          tr.Position.x == br.Position.x && br.Position.y == bl.Position.y;
        if (!quad) {
            for (size_t k = 0; k < 6; ++k) {
                push(mesh[q + k]);
            }
            continue;
        }
        // The small allowance above 1 keeps a rounding error from sending an ordinary sprite down
        // the tiling path.
        const bool repeats = texture && (bl.Uv.x < 0 || bl.Uv.y < 0 || tr.Uv.x > 1.0001f || tr.Uv.y > 1.0001f);
        if (repeats) {
            // SDL does not repeat textures: the quad is cut at every repeat of the sprite.
            const float u0 = bl.Uv.x, u1 = tr.Uv.x, v0 = bl.Uv.y, v1 = tr.Uv.y;
            const Vector3 p0 = bl.Position, p1 = tr.Position;
            // Estimated before the loops so that their cost is bounded: 2.5 by 1.2 repeats count
            // as 3 * 2 = 6 cells.
            const double cells = std::ceil(u1 - u0) * std::ceil(v1 - v0);
            if (cells > 4096 || u1 <= u0 || v1 <= v0) {
                continue; // a degenerate or absurd tiling draws nothing rather than stalling the frame
            }
            // Walks the whole-number cells of the uv range, cutting each to the range. With u from
            // 0 to 2.5 on a quad 250 wide, the last cell covers u 2 to 2.5, lands at x 200 to 250
            // and samples 0 to 0.5 of the texture.
            for (float v = std::floor(v0); v < v1; v += 1.0f) {
                for (float u = std::floor(u0); u < u1; u += 1.0f) {
                    const float cu0 = std::max(u, u0), cu1 = std::min(u + 1, u1);
                    const float cv0 = std::max(v, v0), cv1 = std::min(v + 1, v1);
                    auto at = [&](float uu, float vv) {
                        UIVertex out = bl;
                        out.Position = {p0.x + (p1.x - p0.x) * (uu - u0) / (u1 - u0),
                                        p0.y + (p1.y - p0.y) * (vv - v0) / (v1 - v0), p0.z};
                        out.Uv = {uu - u, vv - v};
                        return out;
                    };
                    const UIVertex a = at(cu0, cv0), b = at(cu0, cv1), c = at(cu1, cv1), d = at(cu1, cv0);
                    for (const UIVertex* vert : {&a, &b, &c, &c, &d, &a}) {
                        push(*vert);
                    }
                }
            }
            continue;
        }
        // Upright quads of one colour take the renderer's rectangle paths, much cheaper than triangles.
        const SDL_FPoint pbl = _projection.ToPixels(toWorld.MultiplyPoint(bl.Position));
        const SDL_FPoint ptl = _projection.ToPixels(toWorld.MultiplyPoint(tl.Position));
        const SDL_FPoint ptr = _projection.ToPixels(toWorld.MultiplyPoint(tr.Position));
        const SDL_FPoint pbr = _projection.ToPixels(toWorld.MultiplyPoint(br.Position));
        const SDL_Color c = colourOf(bl);
        auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
        // Tested in pixels, after the transform, since a rotated node tilts a quad that is
        // straight in local space. The last two conditions send mirrored and empty quads to the
        // triangles.
        const bool upright = std::fabs(pbl.x - ptl.x) < 1e-3f && std::fabs(ptl.y - ptr.y) < 1e-3f &&
                             std::fabs(ptr.x - pbr.x) < 1e-3f && std::fabs(pbr.y - pbl.y) < 1e-3f && ptr.x > ptl.x &&
                             pbl.y > ptl.y;
        const bool uniform = same(c, colourOf(tl)) && same(c, colourOf(tr)) && same(c, colourOf(br));
        SDL_Rect source{0, 0, 0, 0};
        bool wholePixels = true;
        if (texture) {
            // SDL's source rectangle holds integers, so this path needs uv edges on whole texture
            // pixels. In a 64 by 64 texture, u 0.25 to 0.75 gives x 16 to 48, and v 0 to 0.5 gives
            // y 32 to 64, the lower half. Other edges go to triangles, which keep the exact uv.
            const float sx0 = bl.Uv.x * textureWidth, sx1 = tr.Uv.x * textureWidth;
            const float sy0 = (1.0f - tr.Uv.y) * textureHeight, sy1 = (1.0f - bl.Uv.y) * textureHeight;
            auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
            wholePixels = whole(sx0) && whole(sx1) && whole(sy0) && whole(sy1) && sx1 > sx0 && sy1 > sy0;
            source = SDL_Rect{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                              static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
        }
        if (!upright || !uniform || !wholePixels) {
            for (size_t k = 0; k < 6; ++k) {
                push(mesh[q + k]);
            }
            continue;
        }
        // Triangles gathered so far belong beneath this quad, so they are drawn first to keep the
        // mesh's order.
        flush();
        const SDL_FRect dst{ptl.x, ptl.y, ptr.x - ptl.x, pbl.y - ptl.y};
        if (texture) {
            if (BeginPixels()) {
                // Modulation stays on the texture after a copy, so it is set each time; otherwise
                // an earlier graphic's tint would show.
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                SDL_RenderCopyF(_renderer, texture, &source, &dst);
            }
        } else {
            // An opaque fill of the whole frame (a page's backdrop) leaves nothing of the clear to see.
            if (_clearPending && c.a == 255 && CoversFrame(dst)) {
                // Dropping the flag before BeginPixels is what skips the clear.
                _clearPending = false;
            }
            if (BeginPixels()) {
                // An opaque fill needs no blending. The blend mode is set again afterwards because
                // DrawBox and untextured geometry use whichever mode the renderer has.
                SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(_renderer, &dst);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            }
        }
    }
    flush();
}

// Marks an image whose sprite has no texture to draw. The box spans the extremes of the four
// projected corners, so a rotated image gets an upright box around it.
void SceneRenderer::DrawPlaceholder(const RectTransform& rect, const Matrix4x4& toWorld, const std::string& key,
                                    float alpha) {
    ++_stats.Placeholders;
    const engine::Rect local = rect.GetRect();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vector2 corner :
         {local.Min(), local.Max(), Vector2{local.XMin(), local.YMax()}, Vector2{local.XMax(), local.YMin()}}) {
        const SDL_FPoint p = _projection.ToPixels(toWorld.MultiplyPoint(Vector3{corner, 0}));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const SDL_FRect box{minX, minY, maxX - minX, maxY - minY};
    if (_markMissingSprites) {
        DrawBox(box, kPlaceholderFill, kPlaceholderFrame, key, alpha);
    } else {
        // Without marking, the fill is fully transparent and the label empty, which leaves just
        // the frame.
        DrawBox(box, SDL_Color{0, 0, 0, 0}, kQuietPlaceholderFrame, {}, alpha);
    }
}

void SceneRenderer::DrawBox(const SDL_FRect& box, SDL_Color fill, SDL_Color frameColour, const std::string& label,
                            float alpha) {
    if (box.w <= 0 || box.h <= 0) {
        return;
    }
    const auto a = [&](Uint8 base) { return static_cast<Uint8>(std::lround(base * Mathf::Clamp01(alpha))); };
    // Two pixels thick, but at most half the box, so opposite edges don't cross: a box 3 pixels
    // high gets 1.5.
    const float frame = std::min({2.0f, box.w / 2, box.h / 2});
    if (BeginPixels()) {
        SDL_SetRenderDrawColor(_renderer, fill.r, fill.g, fill.b, a(fill.a));
        SDL_RenderFillRectF(_renderer, &box);
        SDL_SetRenderDrawColor(_renderer, frameColour.r, frameColour.g, frameColour.b, a(frameColour.a));
        const SDL_FRect edges[4] = {{box.x, box.y, box.w, frame},
                                    {box.x, box.y + box.h - frame, box.w, frame},
                                    {box.x, box.y, frame, box.h},
                                    {box.x + box.w - frame, box.y, frame, box.h}};
        SDL_RenderFillRectsF(_renderer, edges, 4);
    }
    // A quarter of the box height, held between 8 and 16: a height of 40 gives 10, and 100 gives
    // 16.
    const int size = static_cast<int>(std::clamp(box.h / 4.0f, 8.0f, 16.0f));
    DrawLabel(label, SDL_FRect{box.x + frame, box.y + frame, box.w - 2 * frame, box.h - 2 * frame},
              SDL_Color{255, 255, 255, a(255)}, size);
}

// Draws one line of text centred in a pixel box. Text wider than the box starts at its left edge
// and is cut off at the right.
void SceneRenderer::DrawLabel(std::string_view text, const SDL_FRect& box, SDL_Color color, int pixelSize) {
    if (!_fonts || !_glyphs || text.empty() || box.w <= 0 || box.h <= 0) {
        return;
    }
    const FontQuery query{};
    const std::vector<char32_t> codepoints = DecodeUtf8(text);
    float width = 0;
    // Centring needs the total width first: 60 pixels of text in a box of 100 start 20 in.
    for (char32_t cp : codepoints) {
        width += _fonts->Advance(cp, query, pixelSize);
    }
    const float lineHeight = static_cast<float>(_fonts->Ascent(query, pixelSize) - _fonts->Descent(query, pixelSize));
    // Clipped to the box within whatever clip is in force.
    SDL_Rect area{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                  static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
    SDL_Rect previous{};
    const bool hadClip = SDL_RenderIsClipEnabled(_renderer);
    if (hadClip) {
        SDL_RenderGetClipRect(_renderer, &previous);
        // Wholly outside the clip in force: returning before SDL's clip is touched leaves nothing
        // to restore.
        if (!Intersect(previous, area, area)) {
            return;
        }
    }
    // Runs a pending clear before the first glyph. The result can be ignored, as CopyGlyph checks
    // for discarding itself.
    BeginPixels();
    SDL_RenderSetClipRect(_renderer, &area);
    float x = box.x + std::max(0.0f, (box.w - width) / 2);
    const float y = box.y + (box.h - lineHeight) / 2;
    for (char32_t cp : codepoints) {
        if (const GlyphImage* glyph = _glyphs->Get(cp, query, pixelSize)) {
            SDL_SetTextureColorMod(glyph->Texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(glyph->Texture, color.a);
            CopyGlyph(*glyph, SDL_FPoint{x, y});
            ++_stats.Glyphs;
        }
        // Moves on even without a glyph image, so a missing one leaves a gap and the total matches
        // the width measured above.
        x += _fonts->Advance(cp, query, pixelSize);
    }
    // Puts back the clip found on entry. As it was changed without ApplyClip, that record is
    // dropped as well.
    SDL_RenderSetClipRect(_renderer, hadClip ? &previous : nullptr);
    _clipKnown = false;
}

// Draws the laid-out glyphs line by line. Placement is worked out in the text's local units with y
// up; font metrics come in pixels and are divided by the scale to match.
void SceneRenderer::DrawText(Text& text, const Matrix4x4& toWorld, float alpha) {
    if (!_fonts || !_glyphs) {
        // No font: the mesh's character boxes, so text still shows where it is.
        DrawMesh(text.Mesh(), toWorld, alpha * 0.5f, nullptr, text.IsGreyscale());
        return;
    }
    text.Mesh(); // lays the glyphs out
    const std::vector<TextGlyph>& glyphs = text.Glyphs();
    if (glyphs.empty()) {
        return;
    }
    // Size and weight of every glyph, from the runs (glyphs follow the runs' code points in order).
    const bool baseBold = text.GetFontStyle() == FontStyle::Bold || text.GetFontStyle() == FontStyle::BoldAndItalic;
    const bool baseItalic = text.GetFontStyle() == FontStyle::Italic || text.GetFontStyle() == FontStyle::BoldAndItalic;
    // One entry per glyph, at the same index. Runs are counted in code points, not bytes: "가b" has
    // four bytes but fills two entries.
    std::vector<FontQuery> queries;
    queries.reserve(glyphs.size());
    for (const TextRun& run : text.Runs()) {
        const FontQuery query{text.Font(), run.Size.value_or(text.FontSize()), baseBold || run.Bold,
                              baseItalic || run.Italic};
        for (size_t n = DecodeUtf8(run.Text).size(); n > 0 && queries.size() < glyphs.size(); --n) {
            queries.push_back(query);
        }
    }
    // Glyphs beyond the runs' text take the base style, so indexing queries by glyph stays in
    // range.
    while (queries.size() < glyphs.size()) {
        queries.push_back(FontQuery{text.Font(), text.FontSize(), baseBold, baseItalic});
    }

    // Pixels per local unit along each axis, and whether the text stands upright.
    const Vector3 origin = toWorld.MultiplyPoint({0, 0, 0});
    // Projecting the origin and one unit along each axis measures transform and camera together.
    // If a unit covers 2 pixels, size 16 text is rasterised at 32 rather than stretched.
    const SDL_FPoint o = _projection.ToPixels(origin);
    const SDL_FPoint ux = _projection.ToPixels(toWorld.MultiplyPoint({1, 0, 0}));
    const SDL_FPoint uy = _projection.ToPixels(toWorld.MultiplyPoint({0, 1, 0}));
    const float scaleX = std::hypot(ux.x - o.x, ux.y - o.y);
    const float scaleY = std::hypot(uy.x - o.x, uy.y - o.y);
    // Text squashed to nothing is left out; the divisions below need both scales above 0.
    if (scaleX <= 0 || scaleY <= 0) {
        return;
    }
    const bool upright = std::fabs(ux.y - o.y) < 1e-4f && std::fabs(uy.x - o.x) < 1e-4f && uy.y < o.y;
    // Called once ahead of the loop so that a pending clear comes before the first glyph. Only the
    // geometry path needs the answer.
    const bool drawPixels = BeginPixels();

    size_t lineStart = 0;
    while (lineStart < glyphs.size()) {
        size_t lineEnd = lineStart;
        int largest = 0;
        // Gathers neighbouring glyphs with the same line number and the largest size among them;
        // lineEnd is one past the last.
        while (lineEnd < glyphs.size() && glyphs[lineEnd].Line == glyphs[lineStart].Line) {
            largest = std::max(largest, queries[lineEnd].Size);
            ++lineEnd;
        }
        // One baseline per line, placed by its largest font: centred in the line box like the layout.
        FontQuery big = queries[lineStart];
        big.Size = largest;
        const int bigPixels = std::max(1, static_cast<int>(std::lround(largest * scaleY)));
        const float ascent = static_cast<float>(_fonts->Ascent(big, bigPixels)) / scaleY;
        const float descent = static_cast<float>(_fonts->Descent(big, bigPixels)) / scaleY;
        const engine::Rect& lineBox = glyphs[lineStart].Box;
        // With a box from 0 to 24, an ascent of 16 and a descent of -4, the text is 20 high,
        // leaves 2 below it and has its baseline at 2 + 4 = 6.
        const float baseline = lineBox.YMin() + (lineBox.height - (ascent - descent)) / 2 - descent;

        for (size_t i = lineStart; i < lineEnd; ++i) {
            const TextGlyph& g = glyphs[i];
            const FontQuery& query = queries[i];
            // At least 1, so heavily shrunk text doesn't ask for a font of size 0.
            const int pixels = std::max(1, static_cast<int>(std::lround(query.Size * scaleY)));
            const GlyphImage* image = _glyphs->Get(g.Codepoint, query, pixels);
            if (!image) {
                continue;
            }
            Color tint = Tinted(g.Tint, _stateTint);
            if (text.IsGreyscale()) {
                const float l = Luma(tint);
                tint = Color(l, l, l, tint.a);
            }
            tint.a *= alpha;
            const SDL_Color c = ToSdl(tint);
            if (c.a == 0) {
                continue;
            }
            SDL_SetTextureColorMod(image->Texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(image->Texture, c.a);
            // Each glyph is placed by its own ascent above the shared baseline, so mixed sizes
            // stand on one line. With the baseline at 6, an ascent of 8 puts the top at 14.
            const float top = baseline + static_cast<float>(_fonts->Ascent(query, pixels)) / scaleY;
            const float left = g.Box.XMin();
            const float w = static_cast<float>(image->Width) / scaleX;
            const float h = static_cast<float>(image->Height) / scaleY;
            if (upright) {
                CopyGlyph(*image, _projection.ToPixels(toWorld.MultiplyPoint({left, top, 0})));
            } else {
                const SDL_FPoint p[4] = {_projection.ToPixels(toWorld.MultiplyPoint({left, top, 0})),
                                         _projection.ToPixels(toWorld.MultiplyPoint({left + w, top, 0})),
                                         _projection.ToPixels(toWorld.MultiplyPoint({left + w, top - h, 0})),
                                         _projection.ToPixels(toWorld.MultiplyPoint({left, top - h, 0}))};
                const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                SDL_Vertex quad[6];
                const int order[6] = {0, 1, 2, 2, 3, 0};
                // Geometry ignores texture modulation: the tint goes on the vertices.
                for (int k = 0; k < 6; ++k) {
                    quad[k] = SDL_Vertex{p[order[k]], c, uv[order[k]]};
                }
                if (drawPixels) {
                    SDL_RenderGeometry(_renderer, image->Texture, quad, 6, nullptr, 0);
                }
            }
            ++_stats.Glyphs;
        }
        lineStart = lineEnd;
    }
}

} // namespace engine::sdl

namespace engine::sdl {

// Draws what lies outside canvases once per camera, limited to that camera's part of the frame.
// Where those parts overlap, later cameras paint over earlier ones.
void SceneRenderer::DrawWorld(Engine& engine) {
    const std::vector<Camera*> cameras = Camera::AllCameras();
    for (const Camera* camera : cameras) {
        _projection.WorldCamera = camera;
        const engine::Rect view = camera->PixelRect();
        Clip clip;
        clip.Active = true;
        // The upper edge of the camera's y-up rectangle gives SDL's top. In a frame 1080 high, a
        // view from y 0 to 540 starts at 1080 - 540 = 540, the lower half.
        clip.Pixels = SDL_Rect{static_cast<int>(std::lround(view.XMin())),
                               static_cast<int>(std::lround(_projection.FrameHeight - view.YMax())),
                               static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
        for (Scene* scene : engine.LoadedScenes()) {
            for (int i = 0; i < scene->RootCount(); ++i) {
                DrawWorldNode(*scene->Root(i), clip);
            }
        }
    }
    _projection.WorldCamera = nullptr;
}

// An enabled canvas ends the walk for everything below it as well; a disabled one doesn't.
void SceneRenderer::DrawWorldNode(SceneObject& node, const Clip& clip) {
    if (!node.ActiveSelf()) {
        return;
    }
    for (const Canvas* canvas : node.GetComponents<Canvas>()) {
        if (canvas->Enabled()) {
            return; // UI is drawn canvas by canvas
        }
    }
    DrawExtras(node, clip, false);
    for (int i = 0; i < node.ChildCount(); ++i) {
        DrawWorldNode(*node.Child(i), clip);
    }
}

// Serves both walks. Inside a canvas the CanvasGroup alpha fades a component or hides it; in the
// world alpha is 1. ApplyClip follows the checks, so a skipped component costs no clip change.
void SceneRenderer::DrawExtras(SceneObject& node, const Clip& clip, bool inCanvas) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.ComponentAt(i);
        if (!component->Enabled()) {
            continue;
        }
        if (auto* model = dynamic_cast<SkeletalModel*>(component)) {
            const float alpha = inCanvas ? CanvasGroup::EffectiveAlpha(&node) : 1.0f;
            if (alpha <= 0) {
                continue;
            }
            ApplyClip(clip);
            // The label holds the skeleton's name, or the object's if the skeleton is missing or
            // unnamed, and then the animation: "hero: run", or "hero: -" without one.
            const std::string animation = model->AnimationName();
            const std::string who =
                model->Skeleton && !model->Skeleton->Name.empty() ? model->Skeleton->Name : node.Name();
            DrawStandIn(node, fmt::format("{}: {}", who, animation.empty() ? "-" : animation), kSkeletonFrame, inCanvas,
                        alpha);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
            const float alpha = inCanvas ? CanvasGroup::EffectiveAlpha(&node) : 1.0f;
            // A system that is not alive leaves no box; a live one shows its particle count in
            // brackets.
            if (alpha <= 0 || !particles->IsAlive(false)) {
                continue;
            }
            ApplyClip(clip);
            DrawStandIn(node, fmt::format("{} ({})", node.Name(), particles->ParticleCount()), kParticlesFrame,
                        inCanvas, alpha);
        } else if (auto* line = dynamic_cast<VectorLine*>(component)) {
            const float alpha = inCanvas ? CanvasGroup::EffectiveAlpha(&node) : 1.0f;
            if (alpha <= 0 || line->DrawCount() == 0) {
                continue;
            }
            ApplyClip(clip);
            DrawLine(*line, alpha);
        }
    }
}

// Shows an object's place by a labelled box. The size comes from its RectTransform if it has one,
// or else from a fixed square in the units of the canvas or the world.
void SceneRenderer::DrawStandIn(SceneObject& node, const std::string& label, SDL_Color frame, bool inCanvas,
                                float alpha) {
    ++_stats.StandIns;
    const Transform* transform = node.GetComponent<Transform>();
    const Matrix4x4 toWorld = transform ? transform->LocalToWorld() : Matrix4x4::Identity();
    engine::Rect local;
    if (const auto* rect = dynamic_cast<const RectTransform*>(transform)) {
        local = rect->GetRect();
    } else if (inCanvas) {
        local = {-50, -50, 100, 100};
    } else {
        local = {-1, 0, 2, 2}; // two world units, standing on the object's position
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vector2 corner :
         {local.Min(), local.Max(), Vector2{local.XMin(), local.YMax()}, Vector2{local.XMax(), local.YMin()}}) {
        const SDL_FPoint p = _projection.ToPixels(toWorld.MultiplyPoint(Vector3{corner, 0}));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    DrawBox(SDL_FRect{minX, minY, maxX - minX, maxY - minY}, kStandInFill, frame, label, alpha);
}

// Builds a separate quad for each segment and sends them in one call. The scratch list _vertices
// can be reused here because DrawMesh flushes it before returning.
void SceneRenderer::DrawLine(VectorLine& line, float alpha) {
    const int segments = line.SegmentCount();
    if (segments <= 0) {
        return;
    }
    ++_stats.Lines;
    const Transform* transform = line.GetComponent<Transform>();
    const Matrix4x4 toWorld = transform ? transform->LocalToWorld() : Matrix4x4::Identity();
    const bool discrete = line.Type() == LineType::Discrete;
    // The width is applied after projection, so a line keeps its thickness at any scale or camera
    // distance. Widths below 1 are raised to 1.
    const float half = std::max(line.LineWidth, 1.0f) * 0.5f; // pixels
    _vertices.clear();
    for (int s = 0; s < segments; ++s) {
        // Discrete lines use points in pairs, while other lines share the point between
        // neighbouring segments: segment 2 takes points 4 and 5, or else 2 and 3.
        const int i0 = discrete ? s * 2 : s;
        const SDL_FPoint a = _projection.ToPixels(toWorld.MultiplyPoint(Vector3{line.Points[i0], 0}));
        const SDL_FPoint b = _projection.ToPixels(toWorld.MultiplyPoint(Vector3{line.Points[i0 + 1], 0}));
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::hypot(dx, dy);
        // Both ends fall on the same spot, so there is no direction and the division below would
        // be by 0.
        if (length <= 0) {
            continue;
        }
        // The segment's normal, half a width long. From (0, 0) to (10, 0) with width 4 it is (0,
        // 2), so the quad spans y -2 to 2.
        const float nx = -dy / length * half, ny = dx / length * half;
        Color c = line.SegmentColor(s);
        c.a *= alpha;
        const SDL_Color colour = ToSdl(c);
        const SDL_FPoint p[4] = {
            {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        for (int k : {0, 1, 2, 2, 3, 0}) {
            _vertices.push_back(SDL_Vertex{p[k], colour, SDL_FPoint{0, 0}});
        }
    }
    if (BeginPixels()) {
        SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
    }
}

// Adds selection, composition line and caret over the text. It relies on the glyph boxes laid out
// during DrawText, so it has to run after it.
void SceneRenderer::DrawInputField(const InputField& field, Text& text, const Matrix4x4& toWorld, float alpha) {
    const std::vector<TextGlyph>& glyphs = text.Glyphs();
    const RectTransform* rt = text.GetRectTransform();
    const engine::Rect rect = rt->GetRect();
    // Counted in code points, like the glyphs, so that it can be added to a caret index.
    const int composing = static_cast<int>(DecodeUtf8(field.CompositionString()).size());
    // Display positions: the composition is shown at the caret, so the caret stands after it.
    auto edgeX = [&](int index) {
        if (glyphs.empty()) {
            return rect.x + rect.width * AlignmentOnAxis(text.Alignment(), 0);
        }
        if (index < static_cast<int>(glyphs.size())) {
            return glyphs[index].Box.XMin();
        }
        return glyphs.back().Box.XMax();
    };
    // Without a glyph to measure, the marks are 1.2 font sizes tall around the middle: size 20
    // gives 24.
    float bottom = rect.Center().y - text.FontSize() * 0.6f, top = rect.Center().y + text.FontSize() * 0.6f;
    if (!glyphs.empty()) {
        bottom = glyphs.front().Box.YMin();
        top = glyphs.front().Box.YMax();
    }
    // Uses geometry rather than a rectangle call, so the marks turn with rotated text.
    auto fillLocal = [&](float x0, float x1, float y0, float y1, Color colour) {
        const SDL_FPoint p[4] = {_projection.ToPixels(toWorld.MultiplyPoint({x0, y0, 0})),
                                 _projection.ToPixels(toWorld.MultiplyPoint({x0, y1, 0})),
                                 _projection.ToPixels(toWorld.MultiplyPoint({x1, y1, 0})),
                                 _projection.ToPixels(toWorld.MultiplyPoint({x1, y0, 0}))};
        colour.a *= alpha;
        const SDL_Color c = ToSdl(colour);
        SDL_Vertex quad[6];
        int n = 0;
        for (int k : {0, 1, 2, 2, 3, 0}) {
            quad[n++] = SDL_Vertex{p[k], c, SDL_FPoint{0, 0}};
        }
        if (BeginPixels()) {
            SDL_RenderGeometry(_renderer, nullptr, quad, 6, nullptr, 0);
        }
    };
    const Color tint = text.GetColor();
    if (composing > 0) {
        // The composition is underlined.
        const int from = field.CaretPosition();
        // With the caret at 3 and 2 code points being composed, the line runs from position 3 to 5
        // and the caret stands at 5.
        fillLocal(edgeX(from), edgeX(from + composing), bottom, bottom + 2, tint);
    } else if (field.HasSelection()) {
        // The anchor may lie after the focus, so the two are put in order. The fill is translucent
        // because it lies over the text.
        const int from = std::min(field.SelectionAnchorPosition(), field.SelectionFocusPosition());
        const int to = std::max(field.SelectionAnchorPosition(), field.SelectionFocusPosition());
        fillLocal(edgeX(from), edgeX(to), bottom, top, Color(0.55f, 0.7f, 1.0f, 0.45f));
    }
    // Blinks: shown in the first half of each second of _time, hidden in the second.
    if (std::fmod(_time, 1.0) < 0.5) {
        const float x = edgeX(field.CaretPosition() + composing);
        // At least 2 units wide, and wider with fonts above size 32: size 48 gives 3.
        fillLocal(x, x + std::max(2.0f, text.FontSize() / 16.0f), bottom, top, tint);
    }
    // The input method places its candidate window by the field.
    const std::optional<SDL_Rect> pixels = ToPixelRect(rt->WorldRect());
    if (pixels) {
        // SDL wants this rectangle in window coordinates, not pixels: at a scale of 2, pixel 200
        // becomes 100.
        const float sx = _window.PixelScaleX(), sy = _window.PixelScaleY();
        SDL_Rect inWindow{static_cast<int>(pixels->x / sx), static_cast<int>(pixels->y / sy),
                          static_cast<int>(pixels->w / sx), static_cast<int>(pixels->h / sy)};
        // This runs for every draw of a focused field, so SDL is told only when the rectangle has
        // changed.
        if (!SDL_RectEquals(&inWindow, &_textInputRect)) {
            _textInputRect = inWindow;
            SDL_SetTextInputRect(&inWindow);
        }
    }
}

} // namespace engine::sdl
