#pragma once
// An image widget that binds itself to a field of its view (by valueId, when its object wakes) and can draw
// mirrored.
//
// Binding: the nearest UIViewController on the widget's object or above is searched for the UIVariables
// field named valueId. A UIProperty<engine::Ref<engine::Image>> field receives the widget itself; a
// UIProperty<engine::Sprite> field is followed: the widget shows its sprite at once and on every change,
// except that an empty sprite leaves the image unchanged. The binding ends when the widget is destroyed or
// rebound.
//
// Mirroring flips every vertex about the centre of the widget's rectangle: x for Horizontally and Both,
// y for Vertically and Both.

#include "engine/ui/Image.h"
#include "ui/UIProperty.h"

#include <string>

class ImageEX : public engine::Image {
public:
    enum class Flip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    ImageEX() = default;
    ImageEX(const ImageEX& other);

    std::string valueId;
    Flip flip = Flip::Nothing;

    void SetFlip(Flip value);
    void PropertyChanged(const UIPropertyBase& sender, const PropertyChangedEventArgs& args);
    void Rebind();
    // A pooled copy handed out again binds afresh to the view it now sits under.
    void AcquireFromPool() override;
    bool IsBound() const { return _binding.Active(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPopulateMesh(std::vector<engine::UIVertex>& vertices) override;

private:
    PropertyChangedSubscription _binding;
};
