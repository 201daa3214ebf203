#pragma once
// A looping flip-book: from the moment its object is created, the image on the same object shows sprites[0],
// then every animationSpeed seconds of game time the next sprite, wrapping to the first after the last.
// An empty list shows nothing.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine {
class Image;
}

class ImageSpriteAnimation : public engine::Component {
public:
    ImageSpriteAnimation() = default;
    ImageSpriteAnimation(const ImageSpriteAnimation& other)
        : engine::Component(other), sprites(other.sprites), animationSpeed(other.animationSpeed) {}

    std::vector<engine::Sprite> sprites;
    float animationSpeed = 0.1f; // seconds per frame

protected:
    void Awake() override;

private:
    engine::Routine nukeMethod();

    engine::Ref<engine::Image> _image;
};
