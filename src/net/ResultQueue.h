#pragma once
// The station results waiting to be shown: a first-in first-out queue of reply messages that the station reply
// handlers fill and the result sequencer empties, one message at a time. Each entry carries the run it belongs
// to (the run's GameId when it was queued, nothing without a run), so that a result is never applied to another
// run. Main thread only; never cleared.

#include "net/ResponseHeader.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

class ResultQueue {
public:
    struct Entry {
        std::shared_ptr<Qorvel::ResponseHeader> Message;
        // The GameId of the run held when the message was queued.
        std::optional<std::int64_t> GameId;
    };

    void Push(std::shared_ptr<Qorvel::ResponseHeader> message, std::optional<std::int64_t> gameId) {
        _entries.push_back(Entry{std::move(message), gameId});
    }
    // The oldest entry, removed; the queue must not be empty.
    Entry Take() {
        Entry entry = std::move(_entries.front());
        _entries.pop_front();
        return entry;
    }
    bool Empty() const { return _entries.empty(); }
    std::size_t Count() const { return _entries.size(); }
    const Entry& Front() const { return _entries.front(); }

    // The kind of a message: the last "."-separated piece of its Id ("Qorvel.LocalResponse.EventGainCard" gives
    // "EventGainCard"); the whole Id when it has no ".".
    static std::string_view Kind(std::string_view id) {
        const std::size_t dot = id.rfind('.');
        return dot == std::string_view::npos ? id : id.substr(dot + 1);
    }

private:
    std::deque<Entry> _entries;
};
