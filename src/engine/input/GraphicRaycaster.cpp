#include "engine/input/GraphicRaycaster.h"
#include "engine/input/RaycastInspection.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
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

constexpr std::uint64_t kUnread = ~std::uint64_t{0}; // a geometry version the counter never reaches

// A rectangle read when a ray first needs it after the geometry version moved (a ray for the topmost hit
// reads only those it tests).
struct AreaCache {
    RectTransform::HitArea Area{};
    std::uint64_t Stamp = kUnread;

    const RectTransform::HitArea& Of(const RectTransform* rect) {
        const std::uint64_t version = Transform::GeometryVersion();
        if (Stamp != version) {
            // Stamped with the version read first: a read that moves the version (a driven canvas
            // settling) leaves the entry to be read again next time.
            Area = rect ? rect->GetHitArea() : RectTransform::HitArea{};
            Stamp = version;
        }
        return Area;
    }
};

// A root canvas, with where the current ray meets it.
struct RootSlot {
    Canvas* Root;
    bool HasPoint = false;
    Vector2 Point{};
    float Rank = 0;
};

// The masks that clip a subtree (null rectangle: a mask without one, which hides all), with what the
// current ray found.
struct MaskScope {
    std::vector<const RectTransform*> Rects;
    std::vector<AreaCache> Areas;
    std::uint64_t Ray = 0;
    bool Inside = false;
};

// Every graphic drawn, in draw order, so its index is its depth; those that can take a ray are marked.
// What moves without a structure change (rectangles, the screen, cameras, sort orders) is read per ray.
struct Candidate {
    SceneObject* Node;
    Graphic* Target;
    const RectTransform* Rect;
    Canvas* Sorting;
    RootSlot* Root;
    MaskScope* Scope; // null when no mask clips it
    bool Takes;

    bool operator==(const Candidate&) const = default;
};

// What a node's components tell its descendants (canvases, groups, masks, rectangles, raycasters, with the
// flags rays read), in component order; a node whose list is unchanged passes them the same state.
struct SigEntry {
    const Component* Of;
    std::uint8_t Bits;
    bool operator==(const SigEntry&) const = default;
};
constexpr int kSigCapacity = 4;

// One visited node, in visiting order (its subtree's records follow it). A node that was inactive has no
// records below it. It owns the root canvas and mask scope it began, which the candidates below point at.
struct NodeRecord {
    SceneObject* Node = nullptr; // compared, never followed: the object may be gone
    std::int64_t Id = 0;
    bool Active = false;
    bool Overflow = false; // more signature entries than kept: never passed over
    std::uint8_t SigCount = 0;
    std::array<SigEntry, kSigCapacity> Sig{};
    int Size = 1;        // records of its subtree, itself included
    int Graphics = 0;    // candidates of its subtree
    int OwnGraphics = 0; // the first candidates of that range are its own
    std::unique_ptr<RootSlot> Root;
    std::unique_ptr<MaskScope> Scope;
};

struct Structure {
    Engine* Owner = nullptr;
    std::uint64_t Version = 0;
    bool Valid = false;
    std::vector<NodeRecord> Records;
    std::vector<Candidate> Candidates;
    std::vector<AreaCache> Areas; // one per candidate
    std::vector<RootSlot*> Roots; // in visiting order
    std::uint64_t Rays = 0;
    raycast_inspection::BuildCounts Counts;
};

// The state a node inherits while walking down one scene tree.
struct Context {
    Canvas* Sorting = nullptr; // the canvas whose order it draws in (null outside canvases)
    bool Receives = false;     // the nearest canvas has an enabled raycaster
    bool Blocked = false;      // a canvas group above stops rays
    RootSlot* Root = nullptr;  // its root canvas
    MaskScope* Scope = nullptr;
};

// What one node's own components are to rays.
struct Own {
    Canvas* FirstCanvas = nullptr; // its first enabled canvas
    const RectTransform* Rect = nullptr;
    bool HasRaycaster = false;
    bool HasGroup = false;
    bool HasMask = false;
    bool Overflow = false;
    std::uint8_t SigCount = 0;
    std::array<SigEntry, kSigCapacity> Sig{};

    bool SameSig(const NodeRecord& r) const {
        return !Overflow && !r.Overflow && SigCount == r.SigCount &&
               std::equal(Sig.begin(), Sig.begin() + SigCount, r.Sig.begin());
    }
};

// Replaces v[pos, pos + count) with the elements of `with`, moving the tail once.
template <class T> void Splice(std::vector<T>& v, size_t pos, size_t count, std::vector<T>& with) {
    const size_t n = with.size();
    const size_t common = std::min(n, count);
    const auto at = v.begin() + static_cast<std::ptrdiff_t>(pos);
    std::move(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(common), at);
    if (n > count) {
        v.insert(at + static_cast<std::ptrdiff_t>(common),
                 std::make_move_iterator(with.begin() + static_cast<std::ptrdiff_t>(common)),
                 std::make_move_iterator(with.end()));
    } else {
        v.erase(at + static_cast<std::ptrdiff_t>(n), at + static_cast<std::ptrdiff_t>(count));
    }
}

// Brings a structure up to date with the loaded scenes. Subtrees whose stamps are older than the last
// build keep their records and candidates; a stamped node whose signature is unchanged is revisited alone and
// its children matched against its old ones; anything else is visited afresh. With nothing kept, this is
// the whole build.
class Updater {
public:
    Updater(Structure& s, std::uint64_t built) : _s(s), _built(built) {}

    void Run(Engine& engine) {
        std::vector<SceneObject*> roots;
        for (Scene* scene : engine.LoadedScenes()) {
            for (int i = 0; i < scene->RootCount(); ++i) {
                roots.push_back(scene->Root(i));
            }
        }
        int oldRoots = 0;
        for (size_t r = 0; r < _s.Records.size(); r += static_cast<size_t>(_s.Records[r].Size)) {
            ++oldRoots;
        }
        Merge(
            static_cast<int>(roots.size()), [&](int i) { return roots[static_cast<size_t>(i)]; }, oldRoots, Context{});
        if (_rootsMoved) {
            _s.Roots.clear();
            for (const NodeRecord& r : _s.Records) {
                if (r.Root) {
                    _s.Roots.push_back(r.Root.get());
                }
            }
        }
    }

private:
    static bool Matches(const NodeRecord& r, const SceneObject* node) {
        return r.Node == node && r.Id == node->InstanceId();
    }

    // The live children in order against `oldCount` old child records starting at the cursor: a match is
    // brought up to date in place, an old one not among those still to come is dropped, a new one is visited.
    template <class Live> void Merge(int liveCount, Live&& live, int oldCount, const Context& ctx) {
        int remaining = oldCount;
        for (int i = 0; i < liveCount;) {
            SceneObject* child = live(i);
            if (remaining > 0 && Matches(_s.Records[_rec], child)) {
                Update(child, ctx);
                --remaining;
                ++i;
            } else if (remaining > 0 && ComesLater(child, remaining)) {
                Drop(); // the old child at the cursor went away or moved down
                --remaining;
            } else {
                Insert(child, ctx);
                ++i;
            }
        }
        for (; remaining > 0; --remaining) {
            Drop();
        }
    }

    bool ComesLater(const SceneObject* child, int remaining) const {
        size_t r = _rec;
        for (int k = 0; k < remaining; ++k, r += static_cast<size_t>(_s.Records[r].Size)) {
            if (k > 0 && Matches(_s.Records[r], child)) {
                return true;
            }
        }
        return false;
    }

    // The child whose old record is at the cursor.
    void Update(SceneObject* node, const Context& ctx) {
        const size_t at = _rec;
        const NodeRecord& old = _s.Records[at];
        const bool active = node->ActiveInHierarchy();
        if (node->SubtreeStructureVersion() <= _built && old.Active == active) {
            _rec += static_cast<size_t>(old.Size);
            _cand += static_cast<size_t>(old.Graphics);
            return;
        }
        if (!active && !old.Active) {
            _rec += 1;
            return;
        }
        if (!active || !old.Active) {
            Revisit(node, ctx);
            return;
        }
        const size_t firstGraphic = _graphics.size();
        Own own;
        Inspect(node, own);
        const bool startsRoot = own.FirstCanvas && !ctx.Sorting;
        if (!own.SameSig(old) || startsRoot != (old.Root != nullptr)) {
            _graphics.resize(firstGraphic);
            Revisit(node, ctx);
            return;
        }
        // Same signature under the same state: the children see what they saw, through the same slots.
        const Context next = ChildContext(node, own, ctx, old.Root.get(), old.Scope.get());
        const size_t firstCand = _cand;
        const size_t oldOwn = static_cast<size_t>(old.OwnGraphics);
        const size_t end = at + static_cast<size_t>(old.Size);
        int oldChildren = 0;
        for (size_t r = at + 1; r < end; r += static_cast<size_t>(_s.Records[r].Size)) {
            ++oldChildren;
        }
        _owned.clear();
        AddCandidates(node, own, next, firstGraphic, _owned);
        const size_t n = _owned.size();
        if (n == oldOwn) {
            for (size_t i = 0; i < n; ++i) {
                if (!(_s.Candidates[firstCand + i] == _owned[i])) {
                    _s.Candidates[firstCand + i] = _owned[i];
                    _s.Areas[firstCand + i] = AreaCache{};
                }
            }
        } else {
            Splice(_s.Candidates, firstCand, oldOwn, _owned);
            std::vector<AreaCache> fresh(n);
            Splice(_s.Areas, firstCand, oldOwn, fresh);
        }
        _s.Records[at].OwnGraphics = static_cast<int>(n);
        _cand += n;
        _rec = at + 1;
        Merge(
            node->ChildCount(), [node](int i) { return node->Child(i); }, oldChildren, next);
        _s.Records[at].Size = static_cast<int>(_rec - at);
        _s.Records[at].Graphics = static_cast<int>(_cand - firstCand);
    }

    // The old subtree at the cursor replaced by a fresh visit of `node`, or removed, or a fresh visit inserted.
    void Revisit(SceneObject* node, const Context& ctx) { Commit(true, node, ctx); }
    void Drop() { Commit(true, nullptr, Context{}); }
    void Insert(SceneObject* node, const Context& ctx) { Commit(false, node, ctx); }

    void Commit(bool replacing, SceneObject* node, const Context& ctx) {
        _newRecords.clear();
        _newCandidates.clear();
        if (node) {
            Visit(node, ctx);
        }
        const size_t oldRecords = replacing ? static_cast<size_t>(_s.Records[_rec].Size) : 0;
        const size_t oldGraphics = replacing ? static_cast<size_t>(_s.Records[_rec].Graphics) : 0;
        const size_t records = _newRecords.size();
        const size_t graphics = _newCandidates.size();
        Splice(_s.Records, _rec, oldRecords, _newRecords);
        Splice(_s.Candidates, _cand, oldGraphics, _newCandidates);
        std::vector<AreaCache> fresh(graphics);
        Splice(_s.Areas, _cand, oldGraphics, fresh);
        _rec += records;
        _cand += graphics;
        _rootsMoved = true;
    }

    // A fresh visit of `node` and its subtree into the new lists.
    void Visit(SceneObject* node, const Context& ctx) {
        const size_t at = _newRecords.size();
        const size_t firstCand = _newCandidates.size();
        NodeRecord& record = _newRecords.emplace_back();
        record.Node = node;
        record.Id = node->InstanceId();
        record.Active = node->ActiveInHierarchy();
        if (!record.Active) {
            return;
        }
        const size_t firstGraphic = _graphics.size();
        Own own;
        Inspect(node, own);
        record.Overflow = own.Overflow;
        record.SigCount = own.SigCount;
        record.Sig = own.Sig;
        if (own.FirstCanvas && !ctx.Sorting) {
            record.Root = std::make_unique<RootSlot>(RootSlot{own.FirstCanvas});
        }
        if (OpensScope(own, ctx, record.Root != nullptr)) {
            record.Scope = MakeScope(node);
        }
        const Context next = ChildContext(node, own, ctx, record.Root.get(), record.Scope.get());
        AddCandidates(node, own, next, firstGraphic, _newCandidates);
        _newRecords[at].OwnGraphics = static_cast<int>(_newCandidates.size() - firstCand);
        for (int i = 0; i < node->ChildCount(); ++i) {
            Visit(node->Child(i), next);
        }
        _newRecords[at].Size = static_cast<int>(_newRecords.size() - at);
        _newRecords[at].Graphics = static_cast<int>(_newCandidates.size() - firstCand);
    }

    // Masks count from the root canvas down (a mask node recounts every mask above it).
    static bool OpensScope(const Own& own, const Context& ctx, bool startsRoot) {
        return (ctx.Root || startsRoot) && (own.HasMask || (own.FirstCanvas && own.FirstCanvas->OverrideSorting()));
    }

    static std::unique_ptr<MaskScope> MakeScope(const SceneObject* node) {
        const std::vector<const RectMask*> masks = RectMask::MasksFor(node);
        if (masks.empty()) {
            return nullptr;
        }
        auto scope = std::make_unique<MaskScope>();
        for (const RectMask* mask : masks) {
            scope->Rects.push_back(mask->GetComponent<RectTransform>());
        }
        scope->Areas.resize(scope->Rects.size());
        return scope;
    }

    void Inspect(SceneObject* node, Own& own) {
        for (int i = 0; i < node->ComponentCount(); ++i) {
            Component* c = node->ComponentAt(i);
            const Kind kind = KindOf(c);
            if (kind == None) {
                continue;
            }
            const bool on = c->IsActiveAndEnabled();
            if (kind != IsGraphic) {
                std::uint8_t bits = static_cast<std::uint8_t>(kind | (on ? 8 : 0));
                if (kind == IsCanvas && static_cast<Canvas*>(c)->OverrideSorting()) {
                    bits |= 16;
                } else if (kind == IsGroup) {
                    const auto* group = static_cast<CanvasGroup*>(c);
                    bits |= static_cast<std::uint8_t>((group->BlocksRaycasts() ? 16 : 0) |
                                                      (group->IgnoreParentGroups() ? 32 : 0));
                }
                if (own.SigCount < kSigCapacity) {
                    own.Sig[own.SigCount++] = SigEntry{c, bits};
                } else {
                    own.Overflow = true;
                }
            }
            if (!on) {
                continue;
            }
            switch (kind) {
            case IsGraphic:
                _graphics.push_back(static_cast<Graphic*>(c));
                break;
            case IsRect:
                own.Rect = own.Rect ? own.Rect : static_cast<const RectTransform*>(c);
                break;
            case IsCanvas:
                own.FirstCanvas = own.FirstCanvas ? own.FirstCanvas : static_cast<Canvas*>(c);
                break;
            case IsRaycaster:
                own.HasRaycaster = true;
                break;
            case IsGroup:
                own.HasGroup = true;
                break;
            default:
                own.HasMask = true;
                break;
            }
        }
    }

    // What the children of `node` inherit, through the root and scope slots it began.
    static Context ChildContext(const SceneObject* node, const Own& own, const Context& inherited, RootSlot* root,
                                MaskScope* scope) {
        if (!own.FirstCanvas && !own.HasGroup && !own.HasMask) {
            return inherited;
        }
        Context next = inherited;
        if (own.FirstCanvas) {
            if (!next.Sorting) {
                next.Sorting = own.FirstCanvas;
                next.Root = root;
            } else if (own.FirstCanvas->OverrideSorting()) {
                next.Sorting = own.FirstCanvas;
            }
            next.Receives = own.HasRaycaster;
        }
        if (own.HasGroup) {
            next.Blocked = !CanvasGroup::EffectiveBlocksRaycasts(node);
        }
        if (next.Root && (own.HasMask || (own.FirstCanvas && own.FirstCanvas->OverrideSorting()))) {
            next.Scope = scope;
        }
        return next;
    }

    // The node's graphics collected by Inspect from `firstGraphic` on, as candidates.
    void AddCandidates(SceneObject* node, const Own& own, const Context& ctx, size_t firstGraphic,
                       std::vector<Candidate>& out) {
        const bool live = ctx.Receives && !ctx.Blocked && ctx.Root;
        for (size_t i = firstGraphic; i < _graphics.size(); ++i) {
            Graphic* g = _graphics[i];
            out.push_back(
                Candidate{node, g, own.Rect, ctx.Sorting, ctx.Root, ctx.Scope, live && own.Rect && g->RaycastTarget()});
        }
        _graphics.resize(firstGraphic);
    }

    Structure& _s;
    const std::uint64_t _built;
    size_t _rec = 0;  // the next record to bring up to date; all before it are
    size_t _cand = 0; // likewise for candidates
    bool _rootsMoved = false;
    std::vector<Graphic*> _graphics; // scratch for the node being visited
    std::vector<Candidate> _owned;
    std::vector<NodeRecord> _newRecords;
    std::vector<Candidate> _newCandidates;
};

// The structure of the current engine's loaded scenes; null without an engine. Every change that can alter
// it bumps the structure version, and stamps the objects where it happened when that is known (a destroyed
// engine's objects count as not known), so a matching engine and version mean the lists still hold.
Structure& Cache() {
    static Structure& cache = *new Structure(); // never freed: rays may be asked for during exit
    return cache;
}

Structure* CurrentStructure() {
    Structure& cache = Cache();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return nullptr;
    }
    const std::uint64_t version = SceneObject::StructureVersion();
    if (cache.Valid && cache.Owner == engine && cache.Version == version) {
        return &cache;
    }
    const bool whole = !cache.Valid || cache.Owner != engine || SceneObject::UnplacedChangeVersion() > cache.Version;
    if (whole) {
        // Nothing old is looked at: its objects may be gone.
        cache.Records.clear();
        cache.Candidates.clear();
        cache.Areas.clear();
        cache.Roots.clear();
        ++cache.Counts.Full;
    } else {
        ++cache.Counts.Partial;
    }
    Updater(cache, whole ? 0 : cache.Version).Run(*engine);
    cache.Owner = engine;
    cache.Version = version;
    cache.Valid = true;
    return &cache;
}

// One ray over the structure: the screen point in each root canvas, and which mask scopes let it through.
class Ray {
public:
    Ray(Structure& s, Vector2 screen) : _s(s), _serial(++s.Rays) {
        for (RootSlot* root : s.Roots) {
            const auto point = ScreenToCanvasWorld(*root->Root, screen);
            root->HasPoint = point.has_value();
            root->Point = point.value_or(Vector2{});
            root->Rank = RenderRank(*root->Root);
        }
    }

    // The hit on candidate `index` (one that takes rays), when the ray meets it.
    std::optional<Hit> Test(size_t index) {
        const Candidate& c = _s.Candidates[index];
        const RootSlot& root = *c.Root;
        if (!root.HasPoint || !_s.Areas[index].Of(c.Rect).Contains(root.Point)) {
            return std::nullopt;
        }
        if (c.Scope && !Visible(*c.Scope, root.Point)) {
            return std::nullopt;
        }
        return Order(index);
    }

    // Candidate `index` as a hit without testing it, for ordering.
    Hit Order(size_t index) const {
        const Candidate& c = _s.Candidates[index];
        return Hit{
            c.Node,       c.Target, c.Rect, c.Sorting, c.Root->Rank, c.Sorting->SortingOrder(), static_cast<int>(index),
            c.Root->Point};
    }

private:
    bool Visible(MaskScope& scope, Vector2 point) const {
        if (scope.Ray != _serial) {
            bool inside = true;
            for (size_t i = 0; i < scope.Rects.size() && inside; ++i) {
                inside =
                    scope.Areas[i].Of(scope.Rects[i]).Contains(point); // a mask without a rectangle is never usable
            }
            scope.Inside = inside;
            scope.Ray = _serial;
        }
        return scope.Inside;
    }

    Structure& _s;
    std::uint64_t _serial;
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
        if (!s->Candidates[i].Takes) {
            continue;
        }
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
        if (!s->Candidates[i].Takes || (best && !Above(ray.Order(i), *best))) {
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

namespace engine::raycast_inspection {

BuildCounts Builds() {
    return Cache().Counts;
}

std::string DescribeCandidates() {
    std::string out;
    Structure* s = CurrentStructure();
    if (!s) {
        return out;
    }
    const auto path = [](const Component* c) { return c ? c->Owner()->Path() : std::string("-"); };
    for (size_t i = 0; i < s->Candidates.size(); ++i) {
        const Candidate& c = s->Candidates[i];
        out += fmt::format("{} {} graphic={} rect={} sorting={} root={} takes={} masks=[", i, c.Node->Path(),
                           static_cast<const void*>(c.Target), static_cast<const void*>(c.Rect), path(c.Sorting),
                           c.Root ? path(c.Root->Root) : std::string("-"), c.Takes);
        if (c.Scope) {
            for (const RectTransform* rect : c.Scope->Rects) {
                out += fmt::format(" {}", rect ? rect->Owner()->Path() : std::string("none"));
            }
        }
        out += " ]\n";
    }
    out += "roots:";
    for (const RootSlot* root : s->Roots) {
        out += fmt::format(" {}", path(root->Root));
    }
    out += "\n";
    return out;
}

} // namespace engine::raycast_inspection
