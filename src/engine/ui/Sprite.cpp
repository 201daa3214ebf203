/*
 * Holds a non-owning pointer to the current sprite size provider and marks layout dirty on each
 * SetCurrent call, even for an unchanged pointer.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/Layout.h"

namespace engine {

namespace {
const SpriteSizeProvider* g_spriteSizeProvider = nullptr;
}

const SpriteSizeProvider* SpriteSizeProvider::Current() {
    return g_spriteSizeProvider;
}
void SpriteSizeProvider::SetCurrent(const SpriteSizeProvider* provider) {
    g_spriteSizeProvider = provider;
    LayoutRebuilder::MarkLayoutDirty(); // image sizes may read differently now
}

} // namespace engine
