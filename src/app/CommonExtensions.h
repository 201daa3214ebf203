#pragma once
// Helpers over sequences and lists. Sequences are copied before they are walked, so a predicate may change the
// source. Main thread only: the shared generator is not locked.

#include "engine/Random.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

class CommonExtensions {
public:
    // Shuffle's generator, seeded by the system. Assign a seeded engine::Rng to replay what Shuffle draws.
    static inline engine::Rng rand;

    // Whether pred holds for some element; tried from the last element to the first.
    template <std::ranges::input_range R, class Pred> static bool Contain(const R& items, Pred pred) {
        auto list = ToList(items);
        for (size_t i = list.size(); i-- > 0;) {
            if (pred(list[i])) {
                return true;
            }
        }
        return false;
    }

    // A copy without the elements for which pred holds (pred tried from the last element to the first).
    template <std::ranges::input_range R, class Pred> static auto RemoveIf(const R& items, Pred pred) {
        auto list = ToList(items);
        for (size_t i = list.size(); i-- > 0;) {
            if (pred(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return list;
    }

    // In place with `rand`: while n > 1, k = rand.Next(n), n = n - 1, swap elements k and n. A list of one
    // element draws nothing.
    template <std::ranges::random_access_range L> static void Shuffle(L&& list) {
        auto first = std::ranges::begin(list);
        int n = static_cast<int>(std::ranges::size(list));
        while (n > 1) {
            const int k = rand.Next(n);
            n--;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

    // A shuffled copy: each element gets one random non-negative key, in order, and the copy is sorted by
    // key (ties keep their order). The generator is seeded with the low 32 bits of the local date-time in
    // 100-nanosecond ticks; the second form takes the generator instead.
    template <std::ranges::input_range R> static auto ToShuffle(const R& sequence) {
        engine::Rng generator(LocalTimeSeed());
        return ToShuffle(sequence, generator);
    }
    template <std::ranges::input_range R> static auto ToShuffle(const R& sequence, engine::Rng& generator) {
        using T = std::ranges::range_value_t<R>;
        std::vector<std::pair<int, T>> keyed;
        for (const auto& item : sequence) {
            keyed.emplace_back(generator.Next(), item);
        }
        std::ranges::stable_sort(keyed, {}, &std::pair<int, T>::first);
        std::vector<T> result;
        result.reserve(keyed.size());
        for (auto& entry : keyed) {
            result.push_back(std::move(entry.second));
        }
        return result;
    }

    // An element at a position drawn from [0, count) by engine::Random (not `rand`); nothing when empty.
    template <std::ranges::input_range R>
    static std::optional<std::ranges::range_value_t<R>> TakeRandom(const R& sequence) {
        auto list = ToList(sequence);
        if (list.empty()) {
            return std::nullopt;
        }
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // fn(element, index) for each element, index from 0.
    template <std::ranges::input_range R, class F> static void Each(R&& source, F fn) {
        int index = 0;
        for (auto&& item : source) {
            fn(item, index++);
        }
    }

    // The given items in order.
    template <class T, class... U> static std::vector<T> FromItems(T first, U... rest) {
        return std::vector<T>{std::move(first), static_cast<T>(std::move(rest))...};
    }

private:
    template <std::ranges::input_range R> static std::vector<std::ranges::range_value_t<R>> ToList(const R& items) {
        std::vector<std::ranges::range_value_t<R>> list;
        for (const auto& item : items) {
            list.push_back(item);
        }
        return list;
    }

    static std::uint32_t LocalTimeSeed();
};
