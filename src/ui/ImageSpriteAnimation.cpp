/*
 * Starts one endless routine on waking that steps an index through the sprites.
 */
#include "ui/ImageSpriteAnimation.h"

#include "engine/ui/Image.h"

void ImageSpriteAnimation::Awake() {
    _image = GetComponent<engine::Image>();
    StartRoutine(nukeMethod());
}

engine::Routine ImageSpriteAnimation::nukeMethod() {
    if (sprites.empty() || !_image) {
        co_return;
    }
    std::size_t index = 0;
    while (true) {
        engine::Image* image = _image.Get();
        if (!image || sprites.empty()) {
            co_return;
        }
        // The list may shrink during the wait: index 5 with 3 sprites left becomes 2.
        index %= sprites.size();
        image->SetSprite(sprites[index]);
        ++index;
        co_await engine::WaitSeconds(animationSpeed);
    }
}
