#pragma once
// Event<Args...>: a list of listeners called in the order they were added.
//
// Listeners added while Invoke runs are not called by that Invoke; listeners removed while it runs
// are not called after their removal. A listener that throws ends the Invoke and the exception
// reaches the caller (the event system logs it when it delivers pointer events).
//
// Copying an event yields an empty one: listeners are added by code at run time and usually
// capture the object that added them, so an instantiated copy must add its own.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) {
        RemoveAllListeners();
        return *this;
    }

    // Returns an id for RemoveListener (ids start at 1 and are never reused by this event).
    int AddListener(Listener listener) {
        const int id = _nextId++;
        _entries.push_back(Entry{id, std::make_shared<Slot>(Slot{std::move(listener), false})});
        return id;
    }
    // False when no listener has this id.
    bool RemoveListener(int id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.Id == id; });
        if (it == _entries.end()) {
            return false;
        }
        it->Call->Removed = true; // a running Invoke skips it from now on
        _entries.erase(it);
        return true;
    }
    void RemoveAllListeners() {
        for (auto& entry : _entries) {
            entry.Call->Removed = true;
        }
        _entries.clear();
    }
    int ListenerCount() const { return static_cast<int>(_entries.size()); }

    void Invoke(Args... args) const {
        if (_entries.empty()) {
            return;
        }
        // The snapshot keeps each listener alive while it runs, even when it removes itself.
        std::vector<std::shared_ptr<Slot>> snapshot;
        snapshot.reserve(_entries.size());
        for (const auto& entry : _entries) {
            snapshot.push_back(entry.Call);
        }
        for (const auto& call : snapshot) {
            if (!call->Removed && call->Call) {
                call->Call(args...);
            }
        }
    }

private:
    struct Slot {
        Listener Call;
        bool Removed;
    };
    struct Entry {
        int Id;
        std::shared_ptr<Slot> Call;
    };
    std::vector<Entry> _entries;
    int _nextId = 1;
};

} // namespace engine
