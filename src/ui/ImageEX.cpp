/*
 * Ties the image's life cycle to its view binding: waking and leaving the pool both end in Rebind,
 * PropertyChanged puts a changed sprite on the image, and OnPopulateMesh mirrors the mesh the base
 * class has built.
 */
#include "ui/ImageEX.h"

#include "engine/ui/RectTransform.h"
#include "ui/ViewFieldBinding.h"

// Takes the settings but not the binding, which belongs to one widget; the copy gets its own when
// it wakes or leaves the pool.
ImageEX::ImageEX(const ImageEX& other) : engine::Image(other), valueId(other.valueId), flip(other.flip) {}

void ImageEX::SetFlip(Flip value) {
    if (value != flip) {
        flip = value;
        SetVerticesDirty();
    }
}

void ImageEX::Awake() {
    engine::Image::Awake();
    Rebind();
}

void ImageEX::AcquireFromPool() {
    engine::Image::AcquireFromPool();
    Rebind();
}

void ImageEX::OnDestroy() {
    _binding.Reset();
    engine::Image::OnDestroy();
}

void ImageEX::Rebind() {
    _binding.Reset();
    _binding = BindToViewField<engine::Image, engine::Sprite>(*this, valueId);
}

void ImageEX::PropertyChanged(const UIPropertyBase& sender, const PropertyChangedEventArgs&) {
    if (const auto* sprite = dynamic_cast<const UIProperty<engine::Sprite>*>(&sender)) {
        if (!sprite->Value().Empty()) {
            SetSprite(sprite->Value());
        }
    }
}

void ImageEX::OnPopulateMesh(std::vector<engine::UIVertex>& vertices) {
    engine::Image::OnPopulateMesh(vertices);
    if (flip == Flip::Nothing) {
        return;
    }
    const engine::RectTransform* rect = GetRectTransform();
    const engine::Vector2 centre = rect ? rect->GetRect().Center() : engine::Vector2{};
    const bool horizontal = flip == Flip::Horizontally || flip == Flip::Both;
    const bool vertical = flip == Flip::Vertically || flip == Flip::Both;
    for (engine::UIVertex& vertex : vertices) {
        if (horizontal) {
            // Reflection about the centre: with centre.x at 50, a vertex at 20 moves to 2 * 50 -
            // 20 = 80.
            vertex.Position.x = 2 * centre.x - vertex.Position.x;
        }
        if (vertical) {
            vertex.Position.y = 2 * centre.y - vertex.Position.y;
        }
    }
}
