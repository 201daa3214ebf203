/*
 * Shows a long list or grid through a small set of views that are reused as the user scrolls.
 * InitData measures the template, builds the size and position tables, creates the views and fills
 * them, in that order because each step reads the result of the one before. Afterwards Update
 * moves at most one view, or one grid line of views, per frame. Entry d of the tables belongs in
 * view (or view line) d modulo the number of views (or view lines), and _previousPosition is the
 * entry at which that window starts.
 */
#include "ui/InfiniteScroll.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <typeinfo>

namespace {

const engine::Logger ListLog{"ui"};

// The decimal text of a view's name as an integer; nothing when it is not one.
std::optional<int> NameAsInt(const engine::SceneObject& node) {
    const std::string& name = node.Name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be used up: "12" gives 12, while "12a" stops at the letter and is
    // refused, as are an empty name and a number too large for int.
    if (error != std::errc() || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Copies settings and callbacks only. Views, tables, the scroll references and the create handlers
// are left out, so a copy builds its own.
InfiniteScroll::InfiniteScroll(const InfiniteScroll& other)
    : engine::Component(other), ItemTemplate(other.ItemTemplate), Type(other.Type), UseGridLayout(other.UseGridLayout),
      TopPadding(other.TopPadding), BottomPadding(other.BottomPadding), LeftPadding(other.LeftPadding),
      RightPadding(other.RightPadding), ItemSpacing(other.ItemSpacing), GridItemSpacing(other.GridItemSpacing),
      OnFill(other.OnFill), ItemSize(other.ItemSize), OnClick(other.OnClick), OnComplete(other.OnComplete),
      _additionalItemCount(other._additionalItemCount) {}

InfiniteScroll::~InfiniteScroll() = default;

void InfiniteScroll::RemapReferences(const engine::CloneMap& map) {
    // Points a cloned list at the template inside its own clone, when the template was cloned
    // along with it.
    ItemTemplate = map.Remap(ItemTemplate.Get());
}

// ---- handlers of new views -----------------------------------------------------------------------------

int InfiniteScroll::AddCreateItemHandler(CreateItem handler) {
    std::lock_guard lock(_createLock);
    // The id is the only handle for removing the handler later, since callables cannot be
    // compared.
    const int id = _nextCreateId++;
    _createHandlers.push_back({id, std::move(handler)});
    return id;
}

bool InfiniteScroll::RemoveCreateItemHandler(int id) {
    std::lock_guard lock(_createLock);
    const auto it = std::find_if(_createHandlers.begin(), _createHandlers.end(),
                                 [id](const CreateHandler& h) { return h.Id == id; });
    if (it == _createHandlers.end()) {
        return false;
    }
    _createHandlers.erase(it);
    return true;
}

void InfiniteScroll::RaiseCreateItem(engine::SceneObject* item) {
    std::vector<CreateHandler> handlers;
    {
        std::lock_guard lock(_createLock);
        // Handlers run on a copy, after the lock is released, so one of them may add or remove
        // handlers itself. Such a change counts from the next view created.
        handlers = _createHandlers;
    }
    for (const CreateHandler& handler : handlers) {
        if (handler.Call) {
            handler.Call(item);
        }
    }
}

// ---- initialisation ------------------------------------------------------------------------------------

void InfiniteScroll::Awake() {
    Init();
}

void InfiniteScroll::Init() {
    // Reached from both Awake and InitData, so data may be given before the object wakes; only the
    // first call does the work.
    if (_init) {
        return;
    }
    _init = true;
    if (const auto* own = GetComponent<engine::RectTransform>()) {
        // The rectangle is read once here. CreateViews later uses it for the number of views and
        // ApplyDataTo for the right-hand scroll position.
        _container = own->GetRect();
    }
    _scroll = GetComponent<engine::ScrollRect>();
    const engine::RectTransform* viewport = _scroll ? _scroll->ViewRect() : nullptr;
    if (viewport && viewport->Owner()->ChildCount() > 0) {
        // The content panel is taken to be the viewport's first child, so the order of children
        // under the viewport matters.
        _content = viewport->Owner()->Child(0)->GetComponent<engine::RectTransform>();
    }
    if (!_scroll || !_content) {
        ListLog.Error(fmt::format("InfiniteScroll on '{}' has no scroll view with a content panel", Owner()->Path()),
                      this);
    }
    _heights.clear();
    _widths.clear();
    _positions.clear();
}

bool InfiniteScroll::NotImplementedOnGrid() const {
    // Guard for the operations that exist for plain lists only: callers return at once when it
    // gives true, leaving the grid as it was.
    if (IsGrid()) {
        ListLog.Error("Not Impl!", this);
        return true;
    }
    return false;
}

// ---- measuring -----------------------------------------------------------------------------------------

engine::Vector2 InfiniteScroll::MeasureTemplate() const {
    engine::SceneObject* tmpl = ItemTemplate.Get();
    const auto* rect = tmpl ? tmpl->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        return {};
    }
    const engine::Vector2 size = rect->Size();
    // One zero side is enough to distrust the stored size, as with a template stretched by its
    // anchors or sized by its content.
    if (size.x != 0 && size.y != 0) {
        return size;
    }
    // Measured from what the template shows: its own rectangle and its children's, in the list's space.
    const auto* list = GetComponent<engine::RectTransform>();
    // The template is shown just long enough to be measured and is left inactive afterwards,
    // whatever its state was before.
    tmpl->SetActive(true);
    engine::Vector2 min{INFINITY, INFINITY};
    engine::Vector2 max{-INFINITY, -INFINITY};
    for (const engine::RectTransform* part : tmpl->GetComponentsInChildren<engine::RectTransform>(false)) {
        for (const engine::Vector3& corner : part->GetWorldCorners()) {
            const engine::Vector3 local = list ? list->InverseTransformPoint(corner) : corner;
            min = engine::Vector2::Min(min, local.XY());
            max = engine::Vector2::Max(max, local.XY());
        }
    }
    tmpl->SetActive(false);
    // With no corner visited, min is still +infinity and max -infinity; subtracting them would
    // give an infinite size, so zero is returned.
    if (!(min.x <= max.x)) {
        return {};
    }
    return max - min;
}

// ---- tables ----------------------------------------------------------------------------------------------

int InfiniteScroll::GetItemCount(float itemSize, float available, float spacing) const {
    if (!IsGrid()) {
        return 1;
    }
    int best = 1;
    for (int n = 1; n <= 100; ++n) {
        // n items need n - 1 gaps: with size 100, spacing 10 and 320 available, 3 items take 320
        // and fit, while 4 take 430. The result lies between 1 and 100, and is 1 even when a
        // single item is too wide.
        if (static_cast<float>(n) * itemSize + static_cast<float>(n - 1) * spacing <= available) {
            best = n;
        }
    }
    return best;
}

int InfiniteScroll::GridItemCount() {
    // Zero means not yet computed. The first result is kept, so _contentsSize must have been
    // measured before the first call, and a later change of the viewport does not alter the number
    // per line.
    if (_gridItemCount != 0) {
        return _gridItemCount;
    }
    if (IsVertical()) {
        _gridItemCount = GetItemCount(_contentsSize.x, ViewportLength(0), GridItemSpacing.x);
    } else {
        _gridItemCount = GetItemCount(_contentsSize.y, ViewportLength(1), GridItemSpacing.y);
    }
    return _gridItemCount;
}

InfiniteScroll::TableBasis InfiniteScroll::ListTableBasis() const {
    // Everything besides ItemSize that the list tables depend on. GrowSizesPositions compares it
    // with the stored one to see whether the old entries still hold.
    return TableBasis{static_cast<int>(IsVertical() ? _contentsSize.y : _contentsSize.x),
                      IsVertical() ? TopPadding : LeftPadding, IsVertical() ? BottomPadding : RightPadding,
                      ItemSpacing};
}

float InfiniteScroll::GrowSizesPositions(int count, int direction) {
    count = std::max(count, 0);
    const bool atEnd =
        direction == static_cast<int>(Direction::Bottom) || direction == static_cast<int>(Direction::Right);
    std::vector<int>& sizes = AxisSizes();
    // Appending is right only for a plain list that grows at its end, with unchanged size, padding
    // and spacing and with two tables of equal length. In any other case the old entries would be
    // wrong, so everything is rebuilt.
    if (IsGrid() || !atEnd || _tableBasis != ListTableBasis() || static_cast<int>(sizes.size()) > count ||
        sizes.size() != _positions.size()) {
        return CalcSizesPositions(count);
    }
    // Items already in the tables keep their places; rebuilding them all on every growth costs as much as the list.
    const TableBasis basis = *_tableBasis;
    const float sign = IsVertical() ? -1.0f : 1.0f;
    for (int i = static_cast<int>(sizes.size()); i < count; ++i) {
        const int size = ItemSize ? ItemSize(i) : basis.Size;
        sizes.push_back(size);
        // The same formula as in CalcSizesPositions, continued from the kept sum. With lead 10,
        // spacing 5 and two items of 100 and 50 in the tables, the third goes to 10 + 2 * 5 + 150
        // = 170, negated when vertical.
        _positions.push_back(sign * static_cast<float>(basis.Lead + i * basis.Spacing + _sizeSum));
        _sizeSum += size;
    }
    return static_cast<float>(_sizeSum + basis.Lead + basis.Trail + (count > 0 ? basis.Spacing * (count - 1) : 0));
}

float InfiniteScroll::CalcSizesPositions(int count) {
    std::vector<int>& sizes = AxisSizes();
    sizes.clear();
    _positions.clear();
    // Dropped first and set again only by the list branch, so grid tables are never taken for ones
    // that can be extended.
    _tableBasis.reset();
    count = std::max(count, 0);
    const int itemSize = static_cast<int>(IsVertical() ? _contentsSize.y : _contentsSize.x);
    const int lead = IsVertical() ? TopPadding : LeftPadding;
    const int trail = IsVertical() ? BottomPadding : RightPadding;
    // Vertical positions run downwards from the top and are therefore negative; horizontal ones
    // are positive. Code that compares distances takes the absolute value.
    const float sign = IsVertical() ? -1.0f : 1.0f;
    if (!IsGrid()) {
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            const int size = ItemSize ? ItemSize(i) : itemSize;
            sizes.push_back(size);
            // With lead 10, spacing 5 and sizes 100 and 50, the items start at 10 and at 10 + 5 +
            // 100 = 115. The returned length counts one gap fewer than there are items.
            _positions.push_back(sign * static_cast<float>(lead + i * ItemSpacing + sum));
            sum += size;
        }
        _tableBasis = ListTableBasis();
        _sizeSum = sum;
        return static_cast<float>(sum + lead + trail + (count > 0 ? ItemSpacing * (count - 1) : 0));
    }
    const int perLine = GridItemCount();
    // Rounded up so that a part-filled last line counts: 7 items at 3 per line give (7 + 2) / 3 =
    // 3 lines. Grid tables hold one entry per line, not per item.
    const int lines = (count + perLine - 1) / perLine;
    const float spacing = IsVertical() ? GridItemSpacing.y : GridItemSpacing.x;
    int sum = 0;
    for (int r = 0; r < lines; ++r) {
        sizes.push_back(itemSize);
        _positions.push_back(sign *
                             (static_cast<float>(lead) + static_cast<float>(r) * spacing + static_cast<float>(sum)));
        sum += itemSize;
    }
    const float g = static_cast<float>(perLine);
    if (IsVertical()) {
        // Centres the lines across the viewport: with 400 available and 3 items of 100 spaced by
        // 10, the free 80 is halved and each line starts at 40.
        _itemStartPos = (ViewportLength(0) - (g * _contentsSize.x + (g - 1) * GridItemSpacing.x)) * 0.5f;
    } else {
        _itemStartPos = (ViewportLength(1) - (g * _contentsSize.y + (g - 1) * GridItemSpacing.y)) * 0.5f;
    }
    // The viewport's length is taken off because FillGrid stretches the content over its parent,
    // where the size set is the amount by which it exceeds that parent.
    return static_cast<float>(sum) + spacing * static_cast<float>(std::max(lines - 1, 0)) + static_cast<float>(lead) +
           static_cast<float>(trail) - ViewportLength(Axis());
}

bool InfiniteScroll::HasEntry(int i) const {
    // Both tables are checked because callers index them together; a negative index has no entry
    // either.
    return i >= 0 && i < static_cast<int>(_positions.size()) && i < static_cast<int>(AxisSizes().size());
}

int InfiniteScroll::EntrySize(int i) const {
    return HasEntry(i) ? AxisSizes()[i] : 0;
}

float InfiniteScroll::EntryPosition(int i) const {
    return HasEntry(i) ? _positions[i] : 0.0f;
}

float InfiniteScroll::ViewportLength(int axis) const {
    const engine::RectTransform* viewport = _scroll ? _scroll->ViewRect() : nullptr;
    // Axis 0 is the width and 1 the height. Without a viewport the length is 0, so only the list's
    // own rectangle counts in CreateViews.
    return viewport ? viewport->Size()[axis] : 0.0f;
}

float InfiniteScroll::ScrolledDistance() const {
    const engine::RectTransform* content = _content.Get();
    if (!content) {
        return 0;
    }
    // Grows from 0 as the user moves towards the end: vertical content travels up, so y rises,
    // while horizontal content travels left, so x falls and is negated.
    return IsVertical() ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

float InfiniteScroll::AxisSpacing() const {
    if (!IsGrid()) {
        return static_cast<float>(ItemSpacing);
    }
    return IsVertical() ? GridItemSpacing.y : GridItemSpacing.x;
}

int InfiniteScroll::NextPosition(int p) const {
    const float end = std::fabs(_positions[p]) + static_cast<float>(AxisSizes()[p]);
    // Gives a neighbour of p, never p itself. If entry p ends at 165 and the spacing is 5, a
    // scroll of 171 gives p + 1, and one of 170 still gives p - 1. The result can be -1 or lie
    // past the tables, and p must have an entry, so callers check both sides.
    return ScrolledDistance() - AxisSpacing() > end ? p + 1 : p - 1;
}

// ---- views -------------------------------------------------------------------------------------------------

ScrollItem* InfiniteScroll::View(int slot) const {
    return slot >= 0 && slot < ViewCount() ? _views[slot].Get() : nullptr;
}

void InfiniteScroll::CreateViews() {
    // In a vertical grid whose first view no longer exists, the set is dropped here so that the
    // code below creates it again.
    if (IsGrid() && IsVertical() && !_views.empty() && !_views.front()) {
        _views.clear();
        _rects.clear();
    }
    // Existing views are kept for later fills, whatever the new count is; only RefreshViews
    // replaces them.
    if (!_views.empty()) {
        return;
    }
    engine::SceneObject* tmpl = ItemTemplate.Get();
    if (!tmpl || !tmpl->GetComponent<ScrollItem>()) {
        ListLog.Error(fmt::format("InfiniteScroll on '{}': the item template carries no ScrollItem", Owner()->Path()),
                      this);
        return;
    }
    engine::RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const std::vector<int>& sizes = AxisSizes();
    // The number of views comes from the tables, so these must be built before this call.
    if (sizes.empty()) {
        return;
    }
    long long sum = 0;
    for (int size : sizes) {
        sum += size;
    }
    // Items sized one by one are counted at the template's size, so that a tall first item leaves no gap later.
    const long long average = ItemSize && !IsGrid() ? static_cast<long long>(ListTableBasis().Size)
                                                    : sum / static_cast<long long>(sizes.size());
    if (average <= 0) {
        ListLog.Error(
            fmt::format("InfiniteScroll on '{}': the item template has no size along the list", Owner()->Path()), this);
        return;
    }
    const float containerLength = IsVertical() ? _container.height : _container.width;
    const float length = std::max(containerLength, ViewportLength(Axis()));
    // Halves round to even (the default rounding mode).
    const int lines = static_cast<int>(std::nearbyint(static_cast<double>(length) / static_cast<double>(average)));
    const int count = IsGrid() ? GridItemCount() * (lines + _additionalItemCount) : lines + _additionalItemCount;

    for (int i = 0; i < count; ++i) {
        engine::SceneObject* node = nullptr;
        if (IsGrid()) {
            node = engine::SceneObject::Instantiate(*tmpl, content->Owner());
            RaiseCreateItem(node);
        } else {
            node = engine::SceneObject::Instantiate(*tmpl, nullptr);
            if (auto* transform = node->GetComponent<engine::Transform>()) {
                transform->SetLocalPosition(engine::Vector3::Zero());
                transform->SetLocalEulerAngles(engine::Vector3::Zero());
            }
            // List views reach the create handlers before they have a parent, grid views after
            // being placed under the content.
            RaiseCreateItem(node);
            node->SetParent(content->Owner());
        }
        auto* rect = node->GetComponent<engine::RectTransform>();
        if (rect) {
            rect->SetLocalScale(engine::Vector3::One());
            rect->SetLocalPosition(engine::Vector3::Zero());
            if (IsGrid()) {
                // Grid views hang from the content's top left corner, which is what the offsets
                // computed in PlaceGridView are measured from.
                rect->SetPivot({0, 1});
                rect->SetAnchors({0, 1}, {0, 1});
            } else if (IsVertical()) {
                rect->SetPivot({0.5f, 1});
                // Stretched across the content and hung from its top edge, so the table's negative
                // y places the view's upper edge. The zero offsets leave no side margin;
                // PlaceListView or FillList sets the length along the list.
                rect->SetAnchors({0, 1}, {1, 1});
                rect->SetOffsetMin({0, 0});
                rect->SetOffsetMax({0, 0});
            } else {
                rect->SetPivot({0, 0.5f});
                // The same turned sideways: fixed to the left edge and stretched over the height,
                // so the table's x places the view's left edge.
                rect->SetAnchors({0, 0}, {0, 1});
                rect->SetOffsetMin({0, 0});
                rect->SetOffsetMax({0, 0});
            }
        }
        auto* item = node->GetComponent<ScrollItem>();
        // A copy's bound members still name the template's nodes: bind them, and those of every view inside
        // it (a label with its own bindings), to the copy's own.
        node->ForEachComponentInSubtree([](engine::Component& component) {
            if (const auto* type = engine::ComponentReaders::FindType(typeid(component)); type && type->IsView) {
                (void)engine::ViewClasses::Bind(component);
            }
        });
        // The view's own callback is kept and runs first, then the list updates the selection,
        // then the list's OnClick runs. That last one is copied here, so a callback assigned later
        // reaches only views created after it.
        ScrollItem::ClickCallback previous = std::move(item->OnClick);
        item->OnClick = [previous = std::move(previous), self = engine::Ref<InfiniteScroll>(this),
                         listClick = OnClick](ScrollItem* clicked) {
            if (previous) {
                previous(clicked);
            }
            if (InfiniteScroll* list = self.Get()) {
                list->OnItemClick(clicked);
            }
            if (listClick) {
                listClick(clicked);
            }
        };
        _views.emplace_back(item);
    }
    _rects.clear();
    _rects.reserve(_views.size());
    for (const auto& view : _views) {
        // _rects runs parallel to _views and is indexed by the same slot without a range check;
        // the two must always be cleared and filled together.
        _rects.emplace_back(view ? view->GetComponent<engine::RectTransform>() : nullptr);
    }
}

void InfiniteScroll::RefreshViews() {
    // Replaces the views, for instance after a change of template, from the tables as they stand.
    // The new views show no data until the next fill.
    if (_views.empty()) {
        return;
    }
    for (const auto& view : _views) {
        if (ScrollItem* item = view.Get()) {
            engine::Object::Destroy(item->Owner());
        }
    }
    _views.clear();
    _rects.clear();
    CreateViews();
}

void InfiniteScroll::ShowView(int slot, bool show) {
    // The slot must be in range. The state is compared first so that an unchanged view is not
    // switched again.
    if (ScrollItem* item = _views[slot].Get()) {
        if (item->Owner()->ActiveSelf() != show) {
            item->Owner()->SetActive(show);
        }
    }
}

void InfiniteScroll::NameView(int slot, int value) {
    if (ScrollItem* item = _views[slot].Get()) {
        // The name is working data, not decoration: UpdateVisible reads the item index back from
        // it and Recycle finds a removed item by it. In a grid it holds the line number instead.
        std::string name = std::to_string(value);
        if (item->Owner()->Name() != name) {
            item->Owner()->SetName(std::move(name));
        }
    }
}

bool InfiniteScroll::PlaceListView(int slot, int d) {
    // False means only that the tables have no entry d. A view without a rectangle still gives
    // true, so the caller goes on to name and fill it.
    if (!HasEntry(d)) {
        return false;
    }
    engine::RectTransform* rect = _rects[slot].Get();
    if (!rect) {
        return true;
    }
    engine::Vector2 position = rect->AnchoredPosition();
    engine::Vector2 size = rect->SizeDelta();
    // Only the component along the scroll axis changes; the one across it keeps what the anchors
    // or the template gave it.
    position[Axis()] = _positions[d];
    size[Axis()] = static_cast<float>(AxisSizes()[d]);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return true;
}

void InfiniteScroll::PlaceGridView(int slot, int index) {
    engine::RectTransform* rect = _rects[slot].Get();
    const int perLine = GridItemCount();
    const int line = index / perLine;
    const int place = index % perLine;
    if (!rect || !HasEntry(line)) {
        return;
    }
    engine::Vector2 size = rect->SizeDelta();
    if (IsVertical()) {
        rect->SetAnchoredPosition(
            {_itemStartPos + static_cast<float>(place) * (_contentsSize.x + GridItemSpacing.x), _positions[line]});
        size.y = static_cast<float>(_heights[line]);
    } else {
        rect->SetAnchoredPosition(
            {_positions[line], -(_itemStartPos + static_cast<float>(place) * (_contentsSize.y + GridItemSpacing.y))});
        size.x = static_cast<float>(_widths[line]);
    }
    rect->SetSizeDelta(size);
}

void InfiniteScroll::FillGridLine(int viewLine, int dataLine) {
    const int perLine = GridItemCount();
    for (int j = 0; j < perLine; ++j) {
        const int slot = perLine * viewLine + j;
        const int index = perLine * dataLine + j;
        if (slot >= ViewCount()) {
            return;
        }
        if (index < _count) {
            ShowView(slot, true);
            PlaceGridView(slot, index);
            NameView(slot, dataLine);
            OnFill(index, _views[slot].Get());
        } else {
            // The last line may be part-filled; its spare views are hidden rather than left
            // showing items of the line they held before.
            ShowView(slot, false);
        }
    }
}

void InfiniteScroll::SetContentLength(float length) {
    engine::RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    engine::Vector2 size = content->SizeDelta();
    size[Axis()] = length;
    content->SetSizeDelta(size);
}

// ---- filling ---------------------------------------------------------------------------------------------

void InfiniteScroll::InitData(int count) {
    Init();
    // Nothing to show hides the views but keeps them for the next data; OnComplete is not raised
    // in this case.
    if (count <= 0) {
        RecycleAll();
        return;
    }
    // Measured on each call, since the tables, the number of views and the grid's centring all
    // derive from this size.
    _contentsSize = MeasureTemplate();
    if (IsGrid()) {
        const float result = CalcSizesPositions(count);
        CreateViews();
        FillGrid(count, result);
    } else {
        const float contentLength = CalcSizesPositions(count);
        CreateViews();
        FillList(count, contentLength);
    }
    OnComplete();
}

void InfiniteScroll::FillList(int count, float contentLength) {
    _previousPosition = 0;
    _count = count;
    engine::RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    SetContentLength(contentLength);
    const engine::Vector2 at = content->AnchoredPosition();
    // A fresh fill starts at the beginning, which matches _previousPosition = 0 and lets slot i
    // simply take item i.
    content->SetAnchoredPosition(IsVertical() ? engine::Vector2{at.x, 0} : engine::Vector2{0, at.y});
    for (int i = 0; i < ViewCount(); ++i) {
        // Views beyond the data are hidden; the rest have a table entry because the tables were
        // built for the same count.
        ShowView(i, i < count);
        if (i >= count) {
            continue;
        }
        if (engine::RectTransform* rect = _rects[i].Get()) {
            engine::Vector2 size = rect->SizeDelta();
            size[Axis()] = static_cast<float>(AxisSizes()[i]);
            rect->SetAnchoredPosition(IsVertical() ? engine::Vector2{0, _positions[i]}
                                                   : engine::Vector2{_positions[i], 0});
            rect->SetSizeDelta(size);
        }
        NameView(i, i);
        OnFill(i, _views[i].Get());
    }
}

void InfiniteScroll::FillGrid(int count, float result) {
    _previousPosition = 0;
    _count = count;
    engine::RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    content->SetPivot({0, 1});
    // The content is stretched over its parent on both axes, so the length set next is an excess
    // over the viewport, as CalcSizesPositions returns it for grids.
    content->SetAnchors({0, 0}, {1, 1});
    SetContentLength(result);
    const engine::Vector2 at = content->AnchoredPosition();
    content->SetAnchoredPosition(IsVertical() ? engine::Vector2{at.x, 0} : engine::Vector2{0, at.y});
    const int perLine = GridItemCount();
    for (int i = 0; i < ViewCount(); ++i) {
        ShowView(i, i < count);
        if (i >= count) {
            continue;
        }
        PlaceGridView(i, i);
        // Named by line, so all views of one line share a name.
        NameView(i, i / perLine);
        OnFill(i, _views[i].Get());
    }
}

void InfiniteScroll::RecycleAll() {
    _previousPosition = 0;
    _count = 0;
    // The items that come next are new ones: their sizes are asked again.
    _tableBasis.reset();
    if (engine::RectTransform* content = _content.Get()) {
        content->SetAnchoredPosition({0, 0});
    }
    for (int i = 0; i < ViewCount(); ++i) {
        ShowView(i, false);
    }
}

void InfiniteScroll::ApplyDataTo(int count, int newCount, int direction) {
    if (NotImplementedOnGrid()) {
        return;
    }
    _count = count;
    // When the views can hold every item, or do not exist yet, a full fill is enough; it also
    // returns the list to its start.
    if (_views.empty() || ViewCount() >= count) {
        InitData(count);
        return;
    }
    engine::RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const float contentLength = GrowSizesPositions(count, direction);
    SetContentLength(contentLength);
    // The loops below index the size table with this number, so it must not exceed the items there
    // are.
    newCount = std::clamp(newCount, 0, count);
    if (IsVertical()) {
        if (direction == static_cast<int>(Direction::Top)) {
            _previousPosition = newCount;
        }
    } else {
        const engine::Vector2 at = content->AnchoredPosition();
        if (direction == static_cast<int>(Direction::Left)) {
            float sum = 0;
            for (int i = 0; i < newCount; ++i) {
                // Moves past the items added in front: two new ones of 100 and 120 with spacing 5
                // put the content at -230, keeping the earlier items in sight.
                sum += static_cast<float>(_widths[i] + ItemSpacing);
            }
            content->SetAnchoredPosition({-sum, at.y});
            _previousPosition = newCount;
        } else {
            float sum = 0;
            for (int i = count - newCount; i < count; ++i) {
                sum += static_cast<float>(_widths[i] + ItemSpacing);
            }
            // Stops short of the end by the width of the new items. With a content of 1000, a
            // container of 300 and 210 of new items, the end would be at -700 and the content goes
            // to -490.
            content->SetAnchoredPosition({sum - contentLength + _container.width, at.y});
        }
    }
    // The window start can lie one past the last entry when all items are new; NextPosition below
    // needs a real one.
    if (!HasEntry(_previousPosition)) {
        _previousPosition = std::clamp(_previousPosition, 0, count - 1);
    }
    // A list standing at its start would step back to -1: the refill starts at the first item then.
    int k = std::max(NextPosition(_previousPosition), 0);
    const int views = ViewCount();
    for (int n = 0; n < views && k < _count; ++n) {
        // Refilling has to use the same slot rule as StepList, or the next step would move a view
        // that is still in sight.
        const int slot = k % views;
        ShowView(slot, true);
        NameView(slot, k);
        OnFill(k, _views[slot].Get());
        PlaceListView(slot, k);
        ++k;
    }
}

void InfiniteScroll::UpdateVisible() {
    if (NotImplementedOnGrid()) {
        return;
    }
    for (int i = 0; i < ViewCount(); ++i) {
        ShowView(i, i < _count);
        ScrollItem* item = _views[i].Get();
        if (i >= _count || !item) {
            continue;
        }
        // Each view is filled again with the item its name gives, with no change of place. A view
        // whose name is not a number is skipped.
        if (const std::optional<int> index = NameAsInt(*item->Owner())) {
            OnFill(*index, item);
        }
    }
}

void InfiniteScroll::Recycle(int index) {
    if (NotImplementedOnGrid() || _count <= 0) {
        return;
    }
    // The refill uses the indices of the shortened data: with 10 items, 5 views and a window
    // starting at 3, removing item 4 refills from 3, and the former item 5 is now filled as 4.
    _count -= 1;
    const float contentLength = CalcSizesPositions(_count);
    const std::string name = std::to_string(index);
    for (int i = 0; i < ViewCount(); ++i) {
        ScrollItem* item = _views[i].Get();
        if (item && item->Owner()->Name() == name) {
            ShowView(i, false);
            // Item d sits in slot d mod V: refilling from the first shown item keeps the items above the
            // removed one where they are and shifts the rest up. Refilling from the slot number instead
            // would move the window to the list's start whenever the list is scrolled.
            MoveDataTo(std::clamp(_previousPosition, 0, std::max(_count - 1, 0)), contentLength);
            return;
        }
    }
}

void InfiniteScroll::MoveDataTo(int index, float contentLength) {
    if (NotImplementedOnGrid()) {
        return;
    }
    SetContentLength(contentLength);
    const int views = ViewCount();
    int d = std::max(index, 0);
    for (int n = 0; n < views; ++n) {
        const int slot = d % views;
        NameView(slot, d);
        // An item the tables hold no place for (they were built for fewer items) cannot be shown.
        if (d < _count && HasEntry(d)) {
            ShowView(slot, true);
            OnFill(d, _views[slot].Get());
            PlaceListView(slot, d);
            ++d;
        } else {
            ShowView(slot, false);
        }
    }
}

void InfiniteScroll::MoveToData(int index) {
    MoveDataTo(index, CalcSizesPositions(index));
}

int InfiniteScroll::FirstShownIndex() const {
    const std::vector<int>& sizes = AxisSizes();
    const float from = ScrolledDistance() - AxisSpacing();
    // Entries end further along the list one after another: search for the first that has not left.
    int low = 0;
    // The upper bound is exclusive and limited by both tables, so the search stays within entries
    // that exist.
    int high = std::min({_count, static_cast<int>(sizes.size()), static_cast<int>(_positions.size())});
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Uses the same test as NextPosition. With ends at 110, 165 and 220, spacing 5 and a
        // scroll of 171, 166 is past the first two ends and the result is 2.
        if (from > std::fabs(_positions[middle]) + static_cast<float>(sizes[middle])) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // Scrolled past everything, the last item is given; with no items the result is 0.
    return std::min(low, std::max(_count - 1, 0));
}

void InfiniteScroll::ShowFrom(int index) {
    if (NotImplementedOnGrid() || _count <= 0 || _views.empty() || !_content) {
        return;
    }
    // The window may start no later than leaves all views in use: with 20 items and 6 views the
    // last start is 14. The content keeps its length, since the data has not changed.
    _previousPosition = std::clamp(index, 0, std::max(_count - ViewCount(), 0));
    MoveDataTo(_previousPosition, _content->SizeDelta()[Axis()]);
}

// ---- moving ------------------------------------------------------------------------------------------------

void InfiniteScroll::MoveToSide(int direction) {
    if (NotImplementedOnGrid()) {
        return;
    }
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    // UPDATE_TIME_DIFF is in milliseconds and the clock in seconds. A request that comes too early
    // is dropped, not queued, so two moves do not start in quick succession.
    if (_lastMoveTime && now - *_lastMoveTime < UPDATE_TIME_DIFF / 1000.0) {
        return;
    }
    _lastMoveTime = now;
    StartRoutine(MoveTo(direction));
}

engine::Routine InfiniteScroll::MoveTo(int direction) {
    engine::ScrollRect* scroll = _scroll.Get();
    if (!scroll) {
        co_return;
    }
    const bool vertical = IsVertical();
    float speed = SCROLL_SPEED;
    const float start = vertical ? scroll->VerticalNormalizedPosition() : scroll->HorizontalNormalizedPosition();
    // A normalized position of 0 is the bottom of a vertical list and the left end of a horizontal
    // one; the opposite ends are 1.
    const bool toZero =
        vertical ? direction == static_cast<int>(Direction::Bottom) : direction == static_cast<int>(Direction::Left);
    const float end = toZero ? 0.0f : 1.0f;
    const float sign = vertical ? (direction == static_cast<int>(Direction::Top) ? -1.0f : 1.0f)
                                : (direction == static_cast<int>(Direction::Left) ? 1.0f : -1.0f);
    float timer = 0;
    while (timer <= 1) {
        // The factor is applied to the already reduced speed, so the velocity falls faster than
        // the timer rises, while the position below moves evenly.
        speed = speed + (0 - speed) * timer;
        const float position = start + (end - start) * timer;
        if (vertical) {
            scroll->SetVerticalNormalizedPosition(position);
            // The velocity is more than an effect: StepList takes zero velocity as standing still
            // and, in a horizontal list, would not move any views during the animation.
            scroll->SetVelocity({0, sign * speed});
        } else {
            scroll->SetHorizontalNormalizedPosition(position);
            scroll->SetVelocity({sign * speed, 0});
        }
        // The timer runs from 0 to 1 in SCROLL_DURATION seconds of frame time. Starting at 0.8 and
        // bound for 0, the position at timer 0.25 is 0.6.
        timer += engine::Time::DeltaTime() / SCROLL_DURATION;
        co_await engine::NextFrame();
    }
    // Leaves the scroll moving after the last frame, so Update can go on shifting views to the new
    // position.
    scroll->SetVelocity(vertical ? engine::Vector2{0, sign * SCROLL_SPEED} : engine::Vector2{sign * SCROLL_SPEED, 0});
}

// ---- per frame ---------------------------------------------------------------------------------------------

void InfiniteScroll::Update() {
    // Runs each frame, also before any data has arrived; the step methods rely on the scroll view,
    // the content and at least one view being there.
    if (_count <= 0 || _views.empty() || !_scroll || !_content) {
        return;
    }
    if (IsGrid()) {
        StepGrid();
    } else {
        StepList();
    }
}

void InfiniteScroll::StepList() {
    const int p = _previousPosition;
    if (!HasEntry(p)) {
        return;
    }
    const int k = NextPosition(p);
    // At the start of the list there is no earlier item to bring in.
    if (k < 0) {
        return;
    }
    const engine::Vector2 velocity = _scroll->Velocity();
    if (IsVertical()) {
        const float normalized = _scroll->VerticalNormalizedPosition();
        // A vertical list also compares its position, so one moved by code with no velocity still
        // has its views shifted.
        if (velocity.y == 0 && normalized == preNormalizedPosition) {
            return;
        }
        preNormalizedPosition = normalized;
    } else if (velocity.x == 0) {
        return;
    }
    const int views = ViewCount();
    int slot = 0;
    int d = 0;
    if (k == p + 1) {
        // The view of the item that has just left goes to the far end. With 6 views and k = 6, the
        // slot is -1, wrapped to 5, and takes item 11, which is again 11 modulo 6 = 5.
        slot = (k % views) - 1;
        if (slot < 0) {
            slot = views - 1;
        }
        d = k + views - 1;
        // No item is left to bring in at the end. Returning before _previousPosition changes keeps
        // the window start in step with what the views show.
        if (d >= _count) {
            return;
        }
    } else {
        // Going back, the view at the far end returns to the front: with 6 views and k = 5, slot 5
        // gives up item 11 for item 5.
        slot = k % views;
        d = k;
    }
    if (!PlaceListView(slot, d)) {
        return;
    }
    NameView(slot, d);
    OnFill(d, _views[slot].Get());
    // Set only once the view has been moved; the next frame takes a further step from here, so a
    // fast scroll is caught up over several frames.
    _previousPosition = k;
}

void InfiniteScroll::StepGrid() {
    const int p = _previousPosition;
    if (!HasEntry(p)) {
        return;
    }
    const int k = NextPosition(p);
    if (k < 0) {
        return;
    }
    if (_scroll->Velocity()[Axis()] == 0) {
        return;
    }
    const int perLine = GridItemCount();
    // The same window as in StepList, counted in lines: 15 views at 3 per line make 5 view lines,
    // moved one whole line at a time.
    const int viewLines = ViewCount() / perLine;
    if (viewLines <= 0) {
        return;
    }
    int viewLine = 0;
    int d = 0;
    if (k == p + 1) {
        viewLine = (k % viewLines) - 1;
        if (viewLine < 0) {
            viewLine = viewLines - 1;
        }
        d = k + viewLines - 1;
        if (d >= (_count + perLine - 1) / perLine) {
            return;
        }
    } else {
        viewLine = k % viewLines;
        d = k;
    }
    FillGridLine(viewLine, d);
    _previousPosition = k;
}

// ---- selection ---------------------------------------------------------------------------------------------

void InfiniteScroll::OnItemClick(ScrollItem* item) {
    // With fewer items than views only the first slots are in use.
    const int shown = std::min(_count, ViewCount());
    for (int i = 0; i < shown; ++i) {
        if (ScrollItem* view = _views[i].Get()) {
            // Each view in use is told, so choosing one clears the others. The choice goes to the
            // view, and the list itself keeps no record of the chosen item.
            view->OnItemSelect(view == item);
        }
    }
}
