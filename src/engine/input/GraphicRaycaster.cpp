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

// What the hierarchy decides about rays, kept until SceneObject::StructureVersion moves: the graphics
// that can take a ray, in draw order, with the root canvas and the masks each depends on. What moves
// without a structure change (rectangles, the screen, cameras, sort orders) is read per ray.
struct Candidate {
    SceneObject* Node;
    Graphic* Target;
    const RectTransform* Rect;
    Canvas* Sorting;
    int Root;  // index into Roots
    int Scope; // index into Scopes; -1 when no mask clips it
    int Depth;
};

// The masks that clip a subtree: a range of MaskRects.
struct MaskScope {
    int Begin;
    int End;
};

struct Structure {
    Engine* Owner = nullptr;
    std::uint64_t Version = 0;
    bool Valid = false;
    std::vector<Canvas*> Roots;
    std::vector<MaskScope> Scopes;
    std::vector<const RectTransform*> MaskRects; // null for a mask without a rectangle (it hides all)
    std::vector<Candidate> Candidates;

    // The rectangles of the candidates and of the masks, each read when a ray first needs it after the
    // geometry version moved (a ray for the topmost hit reads only those it tests).
    std::vector<RectTransform::HitArea> CandidateAreas;
    std::vector<std::uint64_t> CandidateStamps;
    std::vector<RectTransform::HitArea> MaskAreas;
    std::vector<std::uint64_t> MaskStamps;

    const RectTransform::HitArea& CandidateArea(size_t index) {
        return AreaOf(Candidates[index].Rect, CandidateAreas[index], CandidateStamps[index]);
    }
    const RectTransform::HitArea& MaskArea(size_t index) {
        return AreaOf(MaskRects[index], MaskAreas[index], MaskStamps[index]);
    }

    static constexpr std::uint64_t kUnread = ~std::uint64_t{0}; // a version the counter never reaches

    static const RectTransform::HitArea& AreaOf(const RectTransform* rect, RectTransform::HitArea& area,
                                                std::uint64_t& stamp) {
        const std::uint64_t version = Transform::GeometryVersion();
        if (stamp != version) {
            // Stamped with the version read first: a read that moves the version (a driven canvas
            // settling) leaves the entry to be read again next time.
            area = rect ? rect->GetHitArea() : RectTransform::HitArea{};
            stamp = version;
        }
        return area;
    }
};

// The state a node inherits while walking down one scene tree.
struct Context {
    Canvas* Sorting = nullptr; // the canvas whose order it draws in (null outside canvases)
    bool Receives = false;     // the nearest canvas has an enabled raycaster
    bool Blocked = false;      // a canvas group above stops rays
    int Root = -1;             // its root canvas
    int Scope = -1;            // the masks that clip it
};

class Builder {
public:
    explicit Builder(Structure& out) : _out(out) {}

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
                    own.Root = static_cast<int>(_out.Roots.size());
                    _out.Roots.push_back(canvas);
                } else if (canvas->OverrideSorting()) {
                    own.Sorting = canvas;
                }
                own.Receives = hasRaycaster;
            }
            if (hasGroup) {
                own.Blocked = !CanvasGroup::EffectiveBlocksRaycasts(node);
            }
            // Masks count from the root canvas down (a mask node recounts every mask above it).
            if (own.Root >= 0 && (hasMask || (canvas && canvas->OverrideSorting()))) {
                own.Scope = AddScope(node);
            }
        }
        const Context& ctx = changes ? own : inherited;
        const bool live = ctx.Receives && !ctx.Blocked && ctx.Root >= 0;
        for (size_t i = firstGraphic; i < _graphics.size(); ++i) {
            Graphic* g = _graphics[i];
            const int depth = _depth++; // every drawn graphic takes a draw position
            if (live && rect && g->RaycastTarget()) {
                _out.Candidates.push_back(Candidate{node, g, rect, ctx.Sorting, ctx.Root, ctx.Scope, depth});
            }
        }
        _graphics.resize(firstGraphic);
        for (int i = 0; i < node->ChildCount(); ++i) {
            Visit(node->Child(i), ctx);
        }
    }

    void VisitLoadedScenes(Engine& engine) {
        const Context none;
        for (Scene* scene : engine.LoadedScenes()) {
            for (int i = 0; i < scene->RootCount(); ++i) {
                Visit(scene->Root(i), none);
            }
        }
    }

private:
    int AddScope(const SceneObject* node) {
        const std::vector<const RectMask*> masks = RectMask::MasksFor(node);
        if (masks.empty()) {
            return -1;
        }
        const int begin = static_cast<int>(_out.MaskRects.size());
        for (const RectMask* mask : masks) {
            _out.MaskRects.push_back(mask->GetComponent<RectTransform>());
        }
        _out.Scopes.push_back(MaskScope{begin, static_cast<int>(_out.MaskRects.size())});
        return static_cast<int>(_out.Scopes.size()) - 1;
    }

    Structure& _out;
    int _depth = 0;
    std::vector<Graphic*> _graphics; // scratch for the node being visited
};

// The structure of the current engine's loaded scenes; null without an engine. Every change that can
// alter it bumps the structure version (a destroyed engine's objects too), so a matching engine and
// version mean the lists still hold.
Structure* CurrentStructure() {
    static Structure cache;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return nullptr;
    }
    if (cache.Valid && cache.Owner == engine && cache.Version == SceneObject::StructureVersion()) {
        return &cache;
    }
    cache.Owner = engine;
    cache.Version = SceneObject::StructureVersion();
    cache.Roots.clear();
    cache.Scopes.clear();
    cache.MaskRects.clear();
    cache.Candidates.clear();
    Builder(cache).VisitLoadedScenes(*engine);
    cache.CandidateAreas.assign(cache.Candidates.size(), RectTransform::HitArea{});
    cache.CandidateStamps.assign(cache.Candidates.size(), Structure::kUnread);
    cache.MaskAreas.assign(cache.MaskRects.size(), RectTransform::HitArea{});
    cache.MaskStamps.assign(cache.MaskRects.size(), Structure::kUnread);
    cache.Valid = true;
    return &cache;
}

// One ray over the structure: the screen point in each root canvas, and which mask scopes let it through.
class Ray {
public:
    Ray(Structure& s, Vector2 screen) : _s(s) {
        _roots.reserve(s.Roots.size());
        for (Canvas* root : s.Roots) {
            const auto point = ScreenToCanvasWorld(*root, screen);
            _roots.push_back(RootPoint{point.has_value(), point.value_or(Vector2{}), RenderRank(*root)});
        }
        _scopes.assign(s.Scopes.size(), Unknown);
    }

    // The hit on candidate `index`, when the ray meets it.
    std::optional<Hit> Test(size_t index) {
        const Candidate& c = _s.Candidates[index];
        const RootPoint& root = _roots[c.Root];
        if (!root.HasPoint || !_s.CandidateArea(index).Contains(root.Point)) {
            return std::nullopt;
        }
        if (c.Scope >= 0 && !Visible(c.Scope, root.Point)) {
            return std::nullopt;
        }
        return Order(c);
    }

    // `c` as a hit without testing it, for ordering.
    Hit Order(const Candidate& c) const {
        const RootPoint& root = _roots[c.Root];
        return Hit{c.Node, c.Target, c.Rect, c.Sorting, root.Rank, c.Sorting->SortingOrder(), c.Depth, root.Point};
    }

private:
    enum ScopeState : std::uint8_t { Unknown, Inside, Outside };
    struct RootPoint {
        bool HasPoint;
        Vector2 Point;
        float Rank;
    };

    bool Visible(int scope, Vector2 point) {
        if (_scopes[scope] == Unknown) {
            const MaskScope& range = _s.Scopes[scope];
            bool inside = true;
            for (int i = range.Begin; i < range.End && inside; ++i) {
                inside = _s.MaskArea(i).Contains(point); // a mask without a rectangle is never usable
            }
            _scopes[scope] = inside ? Inside : Outside;
        }
        return _scopes[scope] == Inside;
    }

    Structure& _s;
    std::vector<RootPoint> _roots;
    std::vector<ScopeState> _scopes;
};

} // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> results;
    Structure* s = CurrentStructure();
    if (!s) {
        return results;
    }
    Ray ray(*s, screen);
    std::vector<Hit> hits;
    for (size_t i = 0; i < s->Candidates.size(); ++i) {
        if (auto hit = ray.Test(i)) {
            hits.push_back(*hit);
        }
    }
    std::sort(hits.begin(), hits.end(), Above);
    results.reserve(hits.size());
    for (const Hit& hit : hits) {
        results.push_back(ToResult(hit, screen, static_cast<int>(results.size())));
    }
    return results;
}

std::optional<RaycastResult> GraphicRaycaster::Raycast(Vector2 screen) {
    Structure* s = CurrentStructure();
    if (!s) {
        return std::nullopt;
    }
    Ray ray(*s, screen);
    // Candidates come in draw order, so walking back, the first hit within one canvas order is the
    // topmost there; a candidate is tested only when its canvas order would put it above the best.
    std::optional<Hit> best;
    for (size_t i = s->Candidates.size(); i-- > 0;) {
        if (best && !Above(ray.Order(s->Candidates[i]), *best)) {
            continue;
        }
        if (auto hit = ray.Test(i)) {
            best = hit;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return ToResult(*best, screen, 0);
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
