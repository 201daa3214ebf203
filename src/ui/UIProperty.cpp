/*
 * Keeps the handler list behind observable properties and loads sprites for them. The property
 * owns the list through a shared_ptr and each subscription holds a weak_ptr plus an id, so either
 * side may go first. The list's mutex guards access to the entries but is released while handlers
 * run.
 */
#include "ui/UIProperty.h"

#include "app/MainThreadDispatcher.h"
#include "engine/Routine.h"

#include <algorithm>

PropertyChangedSubscription& PropertyChangedSubscription::operator=(PropertyChangedSubscription&& other) noexcept {
    if (this != &other) {
        // The handler held so far is removed first; the self check keeps a self-move from removing
        // its own.
        Reset();
        _list = std::move(other._list);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void PropertyChangedSubscription::Reset() {
    if (auto list = _list.lock()) {
        std::lock_guard lock(list->Lock);
        auto& entries = list->Entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const auto& e) { return e.first == _id; }),
                      entries.end());
    }
    _list.reset();
    // Ids start at 1, so 0 matches no entry.
    _id = 0;
}

bool PropertyChangedSubscription::Active() const {
    auto list = _list.lock();
    if (!list) {
        return false;
    }
    std::lock_guard lock(list->Lock);
    return std::any_of(list->Entries.begin(), list->Entries.end(), [this](const auto& e) { return e.first == _id; });
}

UIPropertyBase::~UIPropertyBase() = default;

PropertyChangedSubscription UIPropertyBase::AddPropertyChanged(Handler handler) {
    std::lock_guard lock(_handlers->Lock);
    // Ids only count up, so a stale subscription does not remove a later handler.
    const int id = _handlers->NextId++;
    _handlers->Entries.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
    return PropertyChangedSubscription(_handlers, id);
}

// A subscription for the same id may outlive this: its Active turns false and its Reset erases
// nothing.
bool UIPropertyBase::RemovePropertyChanged(int id) {
    std::lock_guard lock(_handlers->Lock);
    auto& entries = _handlers->Entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; });
    if (it == entries.end()) {
        return false;
    }
    entries.erase(it);
    return true;
}

int UIPropertyBase::HandlerCount() const {
    std::lock_guard lock(_handlers->Lock);
    return static_cast<int>(_handlers->Entries.size());
}

void UIPropertyBase::NotifyPropertyChanged(std::string_view propertyName) const {
    std::vector<std::pair<int, std::shared_ptr<Handler>>> snapshot;
    {
        std::lock_guard lock(_handlers->Lock);
        if (_handlers->Entries.empty()) {
            return;
        }
        // Handlers run from a copy without the lock, so they may add or remove handlers without
        // deadlocking on the mutex. The shared pointers keep a handler alive even if it removes
        // itself while running, and one added during the round waits for the next notification.
        snapshot = _handlers->Entries;
    }
    const PropertyChangedEventArgs args{propertyName};
    for (const auto& [id, handler] : snapshot) {
        // A handler removed by an earlier one in this round is not called.
        bool present = false;
        {
            std::lock_guard lock(_handlers->Lock);
            present = std::any_of(_handlers->Entries.begin(), _handlers->Entries.end(),
                                  [id = id](const auto& e) { return e.first == id; });
        }
        if (present && *handler) {
            (*handler)(*this, args);
        }
    }
}

namespace detail {

namespace {
// Both parameters are taken by value, since the coroutine frame outlives the call that started it.
engine::Routine AwaitSprite(engine::AsyncOperation<engine::AssetPtr<engine::Sprite>> op,
                            std::function<void(engine::Sprite)> done) {
    // A plain frame wait: a capturing predicate inside the co_await expression is a temporary that this
    // compiler destroys with the coroutine's parameters.
    while (!op.IsDone()) {
        co_await engine::NextFrame();
    }
    engine::Sprite sprite;
    if (op.Succeeded() && op.Result()) {
        sprite = *op.Result();
    }
    done(std::move(sprite));
}
} // namespace

void LoadSprite(std::string name, std::function<void(engine::Sprite)> done) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        done({});
        return;
    }
    auto op = catalog->LoadAssetAsync<engine::Sprite>(name + ".png");
    // A finished load calls back before LoadSprite returns, so callers must be ready for that.
    if (op.IsDone()) {
        const auto& sprite = op.Result();
        done(op.Succeeded() && sprite ? *sprite : engine::Sprite{});
        return;
    }
    MainThreadDispatcher::Enqueue(AwaitSprite(std::move(op), std::move(done)));
}

} // namespace detail
