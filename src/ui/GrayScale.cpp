/*
 * Writes the grey amount into the image's material and marks it dirty, looking the image up when
 * Start has not run.
 */
#include "ui/GrayScale.h"

#include "engine/ui/Image.h"

void GrayScale::Start() {
    _image = GetComponent<engine::Image>();
}

void GrayScale::SetGrayScale(float amount) {
    engine::Image* image = _image ? _image.Get() : GetComponent<engine::Image>();
    if (!image || !image->GetMaterial()) {
        return;
    }
    image->GetMaterial()->SetFloat("_GrayscaleAmount", amount);
    image->SetMaterialDirty();
}
