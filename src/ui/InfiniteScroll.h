#pragma once
// A recycling list on the scene object of a scroll view: it shows `count` data items with a small fixed set
// of item views (copies of ItemTemplate, each carrying a ScrollItem) and, while the list moves, refills at
// most one view (lists) or one row or column of views (grids) per frame through OnFill.
//
// Layouts: vertical list, horizontal list, vertical grid (rows, scrolling up and down) and horizontal grid
// (columns, scrolling sideways). The scroll view, its viewport, the content panel (the viewport's first
// child) and the template come from the screen's template; the list only reads and repositions them.
//
// Every placed view is named with the decimal text of what it shows: the data index in lists, the row
// (vertical grid) or column (horizontal grid) index in grids. Main thread only.

#include "app/ScrollItem.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class SceneObject;
} // namespace engine

class InfiniteScroll : public engine::Component {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    using FillCallback = std::function<void(int index, ScrollItem* view)>;
    using ClickCallback = std::function<void(ScrollItem* item)>;
    // Takes the scene object of a view just made (before it is put under the content panel in lists).
    using CreateItem = std::function<void(engine::SceneObject* item)>;

    static constexpr int UPDATE_TIME_DIFF = 500; // milliseconds of real frame time between accepted side moves
    static constexpr float SCROLL_SPEED = 50.0f;
    static constexpr float SCROLL_DURATION = 0.25f;

    InfiniteScroll() = default;
    InfiniteScroll(const InfiniteScroll& other);
    ~InfiniteScroll() override;

    void RemapReferences(const engine::CloneMap& map) override;

    // ---- settings (template) ----------------------------------------------------------------------
    engine::Ref<engine::SceneObject> ItemTemplate;
    int Type = 0; // 0 vertical, any other value horizontal
    bool UseGridLayout = false;
    int TopPadding = 10;
    int BottomPadding = 10;
    int LeftPadding = 10;
    int RightPadding = 10;
    int ItemSpacing = 2;
    engine::Vector2 GridItemSpacing;

    FillCallback OnFill = [](int, ScrollItem*) {};
    // Lists: when set, the size along the axis of item `index`; otherwise every item has the measured template size.
    // Asked when the tables are built; ApplyDataTo at the bottom (right) end asks only for the new items.
    std::function<int(int index)> ItemSize;
    // Reaches the views made after it was set (each view takes the value it had when made).
    ClickCallback OnClick = [](ScrollItem*) {};
    std::function<void()> OnComplete = [] {};

    // Handlers of each view made; safe to add and remove from any thread. Returns an id for removal.
    int AddCreateItemHandler(CreateItem handler);
    bool RemoveCreateItemHandler(int id);

    // ---- operations --------------------------------------------------------------------------------
    // (Re)fills the list for count items from the start; 0 empties it (OnComplete is not raised then).
    void InitData(int count);
    int ItemCount() const { return _count; }
    // Views made beyond those that fill the viewport (per row or column in grids); read when views are made.
    int AdditionalItemCount() const { return _additionalItemCount; }
    void SetAdditionalItemCount(int count) { _additionalItemCount = count; }
    // Lists: grows the data to count items of which newCount are new at the end named by direction,
    // keeping the scroll position.
    void ApplyDataTo(int count, int newCount, int direction);
    // Lists: refills every shown view for the item it shows.
    void UpdateVisible();
    // Count 0, content back at the origin, every view hidden (kept for reuse).
    void RecycleAll();
    // Lists: drops one item and refills.
    void Recycle(int index);
    // Lists: sets the content length and refills the views from index on.
    void MoveDataTo(int index, float contentLength);
    // Lists: MoveDataTo(index, CalcSizesPositions(index)).
    void MoveToData(int index);
    // Lists: the first item the scroll position shows (the first that has not left the start with its gap).
    int FirstShownIndex() const;
    // Lists: refills the views at once from index on (no further than every view still showing an item) and steps
    // on from there, for a list moved further than the one item a frame that its step follows.
    void ShowFrom(int index);
    // Lists: glides to one end; ignored within UPDATE_TIME_DIFF ms of the last accepted move (the engine's real
    // time, so a slowed or paused game does not stretch the guard).
    void MoveToSide(int direction);
    // The glide itself.
    engine::Routine MoveTo(int direction);
    // Destroys and remakes the item views (no fill follows).
    void RefreshViews();
    // Items per row (vertical grid) or column (horizontal grid); 1 for lists. Computed once.
    int GridItemCount();
    // How many items of itemSize with spacing between them fit in available (1 at least; 1 for lists).
    int GetItemCount(float itemSize, float available, float spacing) const;
    // Builds the size and position tables for count items and returns the content length.
    float CalcSizesPositions(int count);
    // Makes the item views when none exist.
    void CreateViews();
    // Tells every shown view whether it is `item`.
    void OnItemClick(ScrollItem* item);

    // Layout-controller calls and a further hook; all do nothing.
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}
    virtual void RefreshChildItems() {}

    // ---- state, for screens and tests --------------------------------------------------------------
    int ViewCount() const { return static_cast<int>(_views.size()); }
    // The view in slot i (null when destroyed).
    ScrollItem* View(int slot) const;
    int PreviousPosition() const { return _previousPosition; }
    engine::Vector2 ContentsSize() const { return _contentsSize; }
    float ItemStartPos() const { return _itemStartPos; }
    // Size along the scroll axis and position of entry i (item in lists, row or column in grids).
    int EntrySize(int i) const;
    float EntryPosition(int i) const;
    bool IsVertical() const { return Type == 0; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    bool IsGrid() const { return UseGridLayout; }
    int Axis() const { return IsVertical() ? 1 : 0; }
    std::vector<int>& AxisSizes() { return IsVertical() ? _heights : _widths; }
    const std::vector<int>& AxisSizes() const { return IsVertical() ? _heights : _widths; }
    bool NotImplementedOnGrid() const;
    engine::Vector2 MeasureTemplate() const;
    float ScrolledDistance() const;
    float AxisSpacing() const;
    float ViewportLength(int axis) const;
    // Next first index by the test of the per-frame step: one further when item p and its gap have left.
    int NextPosition(int p) const;
    bool HasEntry(int i) const;
    // Places the view of a list slot at entry d along the axis, with its size along it.
    bool PlaceListView(int slot, int d);
    // Shows, places, names and fills (or hides) the views of one grid row or column.
    void FillGridLine(int viewLine, int dataLine);
    void PlaceGridView(int slot, int index);
    void SetContentLength(float length);
    // Lists: the tables for count items, appending to those already built when only items at the end are new.
    float GrowSizesPositions(int count, int direction);
    void FillList(int count, float contentLength);
    void FillGrid(int count, float result);
    void StepList();
    void StepGrid();
    void ShowView(int slot, bool show);
    void NameView(int slot, int value);
    void RaiseCreateItem(engine::SceneObject* item);

    int _additionalItemCount = 4;
    bool _init = false;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _content;
    engine::Rect _container;
    std::vector<engine::Ref<ScrollItem>> _views;
    std::vector<engine::Ref<engine::RectTransform>> _rects;
    int _count = 0;
    int _previousPosition = -1;
    std::vector<int> _heights;
    std::vector<int> _widths;
    std::vector<float> _positions;
    // The settings the list tables were built with, and their sizes' sum: a growth at the end appends to them.
    struct TableBasis {
        int Size, Lead, Trail, Spacing;
        bool operator==(const TableBasis&) const = default;
    };
    std::optional<TableBasis> _tableBasis;
    int _sizeSum = 0;
    TableBasis ListTableBasis() const;
    engine::Vector2 _contentsSize;
    int _gridItemCount = 0;
    float _itemStartPos = 0;
    float preNormalizedPosition = 0;
    std::optional<double> _lastMoveTime; // engine real time of the last accepted side move

    struct CreateHandler {
        int Id;
        CreateItem Call;
    };
    mutable std::mutex _createLock;
    std::vector<CreateHandler> _createHandlers;
    int _nextCreateId = 1;
};
