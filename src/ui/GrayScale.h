#pragma once
// Switches an image to grey: sets "_GrayscaleAmount" on the image's material, which every image sharing
// that material shows. The image is the one on the same object, found when the object starts.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
}

class GrayScale : public engine::Component {
public:
    GrayScale() = default;
    GrayScale(const GrayScale&) = default;

    void SetGrayScale(bool gray) { SetGrayScale(gray ? 1.0f : 0.0f); }
    // Nothing while there is no image or the image has no material of its own.
    void SetGrayScale(float amount);

protected:
    void Start() override;

private:
    engine::Ref<engine::Image> _image;
};
