#include "ui/ImageEX.h"

#include "app/UIViewController.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIVariables.h"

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
    auto* view = GetComponentInParent<UIViewController>(true);
    if (!view) {
        return;
    }
    UIPropertyBase* field = UIVariables::Find(*view, valueId);
    if (!field) {
        return;
    }
    if (auto* widget = dynamic_cast<UIProperty<engine::Ref<engine::Image>>*>(field)) {
        widget->SetValue(engine::Ref<engine::Image>(this));
        return;
    }
    if (auto* sprite = dynamic_cast<UIProperty<engine::Sprite>*>(field)) {
        _binding = sprite->AddPropertyChanged(
            [self = engine::Ref<ImageEX>(this)](const UIPropertyBase& sender, const PropertyChangedEventArgs& args) {
                if (ImageEX* widget = self.Get()) {
                    widget->PropertyChanged(sender, args);
                }
            });
        PropertyChanged(*sprite, {"Value"});
    }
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
            vertex.Position.x = 2 * centre.x - vertex.Position.x;
        }
        if (vertical) {
            vertex.Position.y = 2 * centre.y - vertex.Position.y;
        }
    }
}
