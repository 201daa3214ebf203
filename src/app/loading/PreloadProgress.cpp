/*
 * Keeps one process-wide finder and calls it afresh on each Find, answering null while none is
 * set.
 */
#include "app/loading/PreloadProgress.h"

#include <utility>

PreloadProgress::Finder& PreloadProgress::Current() {
    static Finder finder;
    return finder;
}

void PreloadProgress::SetFinder(Finder finder) {
    Current() = std::move(finder);
}

IPreloadProgress* PreloadProgress::Find() {
    return Current() ? Current()() : nullptr;
}
