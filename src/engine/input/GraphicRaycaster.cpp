#include "engine/input/GraphicRaycaster.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <utility>

namespace engine {

namespace {

// The canvas's camera: the one it holds, else the enabled camera whose object has the name it gives.
Camera* CanvasCamera(const Canvas& root) {
    if (auto* camera = dynamic_cast<Camera*>(root.WorldCamera())) {
        return camera;
    }
    if (root.WorldCameraName().empty()) {
        return nullptr;
    }
    for (Camera* camera : Camera::AllCameras()) {
        if (camera->Owner()->Name() == root.WorldCameraName()) {
            return camera;
        }
    }
    return nullptr;
}

// A screen-space root canvas covers the screen: the screen point maps onto its world rectangle
// (screen pixels themselves while the canvas is placed in pixels).
std::optional<Vector2> ScreenToCanvasWorld(const Canvas& root, Vector2 screen) {
    if (root.Mode() == Canvas::RenderMode::WorldSpace) {
        const Camera* camera = CanvasCamera(root);
        if (!camera) {
            return std::nullopt;
        }
        return camera->ScreenToWorldPoint({screen, 0}).XY();
    }
    const RectTransform* rect = root.GetComponent<RectTransform>();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (!rect || width <= 0 || height <= 0) {
        return screen;
    }
    const auto corners = rect->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Multiplied before dividing, so a canvas placed in pixels maps exactly.
    return Vector2{corners[0].x + (corners[2].x - corners[0].x) * screen.x / width,
                   corners[0].y + (corners[2].y - corners[0].y) * screen.y / height};
}

std::optional<Vector2> CanvasWorldToScreen(const Canvas& root, Vector3 world) {
    if (root.Mode() == Canvas::RenderMode::WorldSpace) {
        const Camera* camera = CanvasCamera(root);
        if (!camera) {
            return std::nullopt;
        }
        return camera->WorldToScreenPoint(world).XY();
    }
    const RectTransform* rect = root.GetComponent<RectTransform>();
    if (!rect) {
        return world.XY();
    }
    const auto corners = rect->GetWorldCorners();
    const Vector2 span = corners[2].XY() - corners[0].XY();
    if (span.x == 0 || span.y == 0) {
        return std::nullopt;
    }
    return Vector2{(world.x - corners[0].x) * static_cast<float>(Screen::Width()) / span.x,
                   (world.y - corners[0].y) * static_cast<float>(Screen::Height()) / span.y};
}

// Overlay canvases draw over everything else; the others draw in their camera's depth order.
float RenderRank(const Canvas& root) {
    if (root.Mode() == Canvas::RenderMode::ScreenSpaceOverlay) {
        return std::numeric_limits<float>::infinity();
    }
    const Camera* camera = CanvasCamera(root);
    return camera ? camera->Depth() : -std::numeric_limits<float>::infinity();
}

// What a component is to the raycast, learned once per dynamic type (failing dynamic casts over
// every component of a large tree cost more than the rest of the walk).
enum Kind : std::uint8_t { None, IsGraphic, IsCanvas, IsRaycaster, IsGroup, IsMask, IsRect };

Kind KindOf(Component* c) {
    static std::vector<std::pair<const std::type_info*, Kind>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, kind] : known) {
        if (t == type) {
            return kind;
        }
    }
    Kind kind = None;
    if (dynamic_cast<Graphic*>(c)) {
        kind = IsGraphic;
    } else if (dynamic_cast<RectTransform*>(c)) {
        kind = IsRect;
    } else if (dynamic_cast<Canvas*>(c)) {
        kind = IsCanvas;
    } else if (dynamic_cast<GraphicRaycaster*>(c)) {
        kind = IsRaycaster;
    } else if (dynamic_cast<CanvasGroup*>(c)) {
        kind = IsGroup;
    } else if (dynamic_cast<RectMask*>(c)) {
        kind = IsMask;
    }
    known.emplace_back(type, kind);
    return kind;
}

// A hit before it becomes a RaycastResult (weak references cost more than the test itself).
struct Hit {
    SceneObject* Node;
    Graphic* Target;
    const RectTransform* Rect;
    Canvas* Sorting;
    float Rank;
    int SortingOrder;
    int Depth;
    Vector2 Point;
};

// Topmost first.
bool Above(const Hit& a, const Hit& b) {
    if (a.Rank != b.Rank) {
        return a.Rank > b.Rank;
    }
    if (a.SortingOrder != b.SortingOrder) {
        return a.SortingOrder > b.SortingOrder;
    }
    return a.Depth > b.Depth;
}

RaycastResult ToResult(const Hit& hit, Vector2 screen, int index) {
    RaycastResult r;
    r.GameObject = hit.Node;
    r.Target = hit.Target;
    r.SortingCanvas = hit.Sorting;
    r.SortingOrder = hit.SortingOrder;
    r.Depth = hit.Depth;
    r.Index = index;
    r.ScreenPosition = screen;
    r.WorldPosition = {hit.Point, hit.Rect->Position().z};
    return r;
}

// The state a node inherits while walking down one scene tree.
struct Context {
    Canvas* Sorting = nullptr; // the canvas whose order it draws in (null outside canvases)
    bool Receives = false;     // the nearest canvas has an enabled raycaster
    bool Blocked = false;      // a canvas group above stops rays
    bool Masked = false;       // outside a rect mask above
    bool HasPoint = false;     // the root canvas can map the screen point
    Vector2 Point;             // the screen point in the world space of the root canvas
    float Rank = 0;
};

class Walker {
public:
    explicit Walker(Vector2 screen) : _screen(screen) {}

    void Visit(SceneObject* node, const Context& inherited) {
        if (!node->ActiveInHierarchy()) {
            return;
        }
        Canvas* canvas = nullptr;
        const RectTransform* rect = nullptr;
        bool hasRaycaster = false;
        bool hasGroup = false;
        bool hasMask = false;
        const size_t firstGraphic = _graphics.size();
        for (int i = 0; i < node->ComponentCount(); ++i) {
            Component* c = node->ComponentAt(i);
            const Kind kind = KindOf(c);
            if (kind == None || !c->IsActiveAndEnabled()) {
                continue;
            }
            switch (kind) {
            case IsGraphic:
                _graphics.push_back(static_cast<Graphic*>(c));
                break;
            case IsRect:
                rect = rect ? rect : static_cast<const RectTransform*>(c);
                break;
            case IsCanvas:
                canvas = canvas ? canvas : static_cast<Canvas*>(c);
                break;
            case IsRaycaster:
                hasRaycaster = true;
                break;
            case IsGroup:
                hasGroup = true;
                break;
            default:
                hasMask = true;
                break;
            }
        }
        const bool changes = canvas || hasGroup || hasMask;
        Context own;
        if (changes) {
            own = inherited;
            if (canvas) {
                if (!own.Sorting) {
                    own.Sorting = canvas;
                    const auto point = ScreenToCanvasWorld(*canvas, _screen);
                    own.HasPoint = point.has_value();
                    own.Point = point.value_or(Vector2{});
                    own.Rank = RenderRank(*canvas);
                } else if (canvas->OverrideSorting()) {
                    own.Sorting = canvas;
                }
                own.Receives = hasRaycaster;
            }
            if (hasGroup) {
                own.Blocked = !CanvasGroup::EffectiveBlocksRaycasts(node);
            }
            if (own.HasPoint && (hasMask || (canvas && canvas->OverrideSorting()))) {
                own.Masked = !RectMask::IsVisibleThroughMasks(node, own.Point);
            }
        }
        const Context& ctx = changes ? own : inherited;
        const bool live = ctx.Receives && !ctx.Blocked && !ctx.Masked && ctx.HasPoint;
        for (size_t i = firstGraphic; i < _graphics.size(); ++i) {
            Graphic* g = _graphics[i];
            const int depth = _depth++;
            if (live && rect && g->RaycastTarget() && rect->ContainsWorldPoint(ctx.Point)) {
                Hits.push_back(
                    Hit{node, g, rect, ctx.Sorting, ctx.Rank, ctx.Sorting->SortingOrder(), depth, ctx.Point});
            }
        }
        _graphics.resize(firstGraphic);
        for (int i = 0; i < node->ChildCount(); ++i) {
            Visit(node->Child(i), ctx);
        }
    }

    void VisitLoadedScenes() {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) {
            return;
        }
        const Context none;
        for (Scene* scene : engine->LoadedScenes()) {
            for (int i = 0; i < scene->RootCount(); ++i) {
                Visit(scene->Root(i), none);
            }
        }
    }

    std::vector<Hit> Hits;

private:
    Vector2 _screen;
    int _depth = 0;
    std::vector<Graphic*> _graphics; // scratch for the node being visited
};

} // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screen) {
    Walker walker(screen);
    walker.VisitLoadedScenes();
    auto& hits = walker.Hits;
    std::sort(hits.begin(), hits.end(), Above);
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (const Hit& hit : hits) {
        results.push_back(ToResult(hit, screen, static_cast<int>(results.size())));
    }
    return results;
}

std::optional<RaycastResult> GraphicRaycaster::Raycast(Vector2 screen) {
    Walker walker(screen);
    walker.VisitLoadedScenes();
    const auto& hits = walker.Hits;
    if (hits.empty()) {
        return std::nullopt;
    }
    const auto top = std::min_element(hits.begin(), hits.end(), Above);
    return ToResult(*top, screen, 0);
}

std::optional<Vector2> GraphicRaycaster::ScreenToWorld(const SceneObject* node, Vector2 screen) {
    const Canvas* canvas = Canvas::FindCanvas(node);
    if (!canvas) {
        return std::nullopt;
    }
    return ScreenToCanvasWorld(*canvas->RootCanvas(), screen);
}

std::optional<Vector2> GraphicRaycaster::ScreenToLocal(const RectTransform& rect, Vector2 screen) {
    const auto world = ScreenToWorld(rect.Owner(), screen);
    if (!world) {
        return std::nullopt;
    }
    return rect.WorldToLocalPoint(*world);
}

std::optional<Vector2> GraphicRaycaster::WorldToScreen(const SceneObject* node, Vector3 world) {
    const Canvas* canvas = Canvas::FindCanvas(node);
    if (!canvas) {
        return std::nullopt;
    }
    return CanvasWorldToScreen(*canvas->RootCanvas(), world);
}

} // namespace engine
