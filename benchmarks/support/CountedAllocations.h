#pragma once
// Counts every heap allocation of the program: the global operator new and delete are replaced by malloc/free
// versions that count. Replacements are defined once per program, so only a benchmark's single source file
// includes this header; the benchmark reads bench::Allocations around the work it measures.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> Allocations{0};
} // namespace bench

// GCC 12 inlines these replacements into their callers and then reports free() on memory from operator new as
// mismatched, although the replacement pair is malloc/free throughout; that one warning is off for them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
