#pragma once
// Heap allocations made on this thread while a scope runs. Only the sanitizer build can count them:
// elsewhere Available() is false and a test that needs the count skips.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator calls these hooks on every heap allocation, operator new included.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, std::size_t),
                                                         void (*free)(const volatile void*));
#endif

namespace testsupport {

class AllocationCount {
public:
    static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }
    AllocationCount() {
        _made = 0;
        _counting = true;
    }
    ~AllocationCount() { _counting = false; }
    long long Made() const { return _made; }

private:
    static void OnMalloc(const volatile void*, std::size_t) {
        if (_counting) {
            ++_made;
        }
    }
    static void OnFree(const volatile void*) {}
    static inline thread_local bool _counting = false;
    static inline thread_local long long _made = 0;
};

} // namespace testsupport
