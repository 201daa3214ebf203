#pragma once
// An image widget: a sprite by key drawn in the node's rectangle (white when it has none), simple,
// sliced by the sprite's border, tiled, or filled to a fraction along a direction or an angle.
// As a layout source its preferred size is the sprite's pixel size (the border for sliced/tiled).

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

#include <optional>

namespace engine {

class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3;
    // Radial360 Bottom 0, Right 1, Top 2, Left 3.

    Image();
    Image(const Image&) = default;

    const engine::Sprite& GetSprite() const { return _sprite; }
    void SetSprite(engine::Sprite sprite);
    // Sprite by atlas and name, or a single texture when `atlas` is empty.
    void SetSprite(std::string atlas, std::string name);
    bool HasSprite() const { return !_sprite.Empty(); }

    Type GetType() const { return _type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    // Clamped to [0, 1].
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // The sprite's pixel size: its own when known, else the installed SpriteSizeProvider's answer.
    std::optional<Vector2> SpriteSize() const;
    // Makes the rectangle the sprite's pixel size (anchors collapsed to the minimum anchor).
    // Without a sprite or a known size nothing changes and false is returned (a warning is logged).
    bool SetNativeSize();

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override;

private:
    engine::Rect DrawingRect() const;
    void AddFilled(std::vector<UIVertex>& vertices, const engine::Rect& r) const;
    void AddRadial(std::vector<UIVertex>& vertices, const engine::Rect& r) const;
    void AddSliced(std::vector<UIVertex>& vertices, const engine::Rect& r) const;

    engine::Sprite _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
};

} // namespace engine
