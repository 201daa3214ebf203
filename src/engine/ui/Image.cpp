/*
 * Builds the mesh of a sprite image and reports its preferred size to layout. The setters mark the
 * vertices dirty only when a value differs; those that can alter the preferred size, sprite and
 * type, also mark layout dirty. When the mesh is next needed, OnPopulateMesh takes the rectangle
 * from DrawingRect and hands it to the builder for the type. SpriteSize is the common source of
 * pixel dimensions for layout, aspect correction, tiling and slicing, and may have no answer, in
 * which case each of them has a fallback.
 */
#include "engine/ui/Image.h"

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Out of line, so that a value-initialised one is not zeroed first: every member has its initialiser.
Image::Image() = default;

namespace {
const Logger UiLog{"ui"};
} // namespace

void Image::SetSprite(engine::Sprite sprite) {
    // Size and border are compared separately, so a change in either one counts even if the
    // sprites compare equal.
    const bool sameSize = sprite.Size == _sprite.Size && sprite.Border == _sprite.Border;
    if (!(sprite == _sprite) || !sameSize) {
        _sprite = std::move(sprite);
        SetAllDirty();
        LayoutRebuilder::MarkLayoutDirty();
    }
}

void Image::SetSprite(std::string atlas, std::string name) {
    engine::Sprite s;
    s.Atlas = std::move(atlas);
    s.Name = std::move(name);
    SetSprite(std::move(s));
}

void Image::SetType(Type type) {
    if (type != _type) {
        _type = type;
        SetVerticesDirty();
        LayoutRebuilder::MarkLayoutDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != _fillMethod) {
        _fillMethod = method;
        SetVerticesDirty();
    }
}

void Image::SetFillOrigin(int origin) {
    if (origin != _fillOrigin) {
        _fillOrigin = origin;
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison: setting 1.5 on a full image leaves it at 1 and causes no
    // rebuild.
    amount = Mathf::Clamp01(amount);
    if (amount != _fillAmount) {
        _fillAmount = amount;
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise != _fillClockwise) {
        _fillClockwise = clockwise;
        SetVerticesDirty();
    }
}

void Image::SetFillCenter(bool fill) {
    if (fill != _fillCenter) {
        _fillCenter = fill;
        SetVerticesDirty();
    }
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve != _preserveAspect) {
        _preserveAspect = preserve;
        SetVerticesDirty();
    }
}

std::optional<Vector2> Image::SpriteSize() const {
    if (_sprite.Empty()) {
        return std::nullopt;
    }
    if (_sprite.Size.x > 0 && _sprite.Size.y > 0) {
        return _sprite.Size;
    }
    // The provider's answer is passed on unchecked, so code that divides by the size tests it for
    // positive values first.
    if (const SpriteSizeProvider* provider = SpriteSizeProvider::Current()) {
        return provider->SpriteSize(_sprite);
    }
    return std::nullopt;
}

bool Image::SetNativeSize() {
    const auto size = SpriteSize();
    RectTransform* rt = GetRectTransform();
    if (!size || !rt) {
        UiLog.Warning(fmt::format("SetNativeSize: no size known for sprite \"{}\"", _sprite.Key()), this);
        return false;
    }
    // With both anchors at one point the parent's size adds nothing, and the size delta is the
    // whole size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(*size);
    SetVerticesDirty();
    return true;
}

float Image::PreferredWidth() const {
    const auto size = SpriteSize();
    if (!size) {
        return 0;
    }
    // Border x and z are the left and right widths: 12 and 8 give 20, the narrowest rectangle that
    // shows both unshrunk. An unknown sprite size has already returned 0, border or not.
    if (_type == Type::Sliced || _type == Type::Tiled) {
        return _sprite.Border.x + _sprite.Border.z;
    }
    return size->x;
}

float Image::PreferredHeight() const {
    const auto size = SpriteSize();
    if (!size) {
        return 0;
    }
    if (_type == Type::Sliced || _type == Type::Tiled) {
        return _sprite.Border.y + _sprite.Border.w;
    }
    return size->y;
}

engine::Rect Image::DrawingRect() const {
    const RectTransform* rt = GetRectTransform();
    engine::Rect r = rt ? rt->GetRect() : engine::Rect{};
    const auto size = SpriteSize();
    if (!_preserveAspect || !size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) {
        return r;
    }
    const Vector2 pivot = rt ? rt->Pivot() : Vector2::Half();
    const float spriteRatio = size->x / size->y;
    const float rectRatio = r.width / r.height;
    // The side that is too long shrinks and the freed space is shared out by the pivot. A 200x100
    // sprite in a 100x100 rectangle has ratio 2 against 1, so the height becomes 50 and, with
    // pivot y 0.5, the bottom edge rises by 25.
    if (spriteRatio > rectRatio) {
        const float oldHeight = r.height;
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    const engine::Rect r = DrawingRect();
    // Without a sprite the type is ignored, so even a filled image draws its whole rectangle.
    switch (HasSprite() ? _type : Type::Simple) {
    case Type::Sliced:
        AddSliced(vertices, r);
        return;
    case Type::Filled:
        AddFilled(vertices, r);
        return;
    case Type::Tiled: {
        // One quad; the UVs repeat the sprite once per sprite size.
        const auto size = SpriteSize();
        // A 100x50 rectangle with a 50x50 sprite gives UVs up to (2, 1), two copies side by side.
        const Vector2 repeat =
            size && size->x > 0 && size->y > 0 ? Vector2{r.width / size->x, r.height / size->y} : Vector2::One();
        AddQuad(vertices, r.Min(), r.Max(), GetColor(), {0, 0}, repeat);
        return;
    }
    case Type::Simple:
    default:
        AddQuad(vertices, r.Min(), r.Max(), GetColor());
        return;
    }
}

void Image::AddSliced(std::vector<UIVertex>& vertices, const engine::Rect& r) const {
    const Vector4 b = _sprite.Border;
    const auto size = SpriteSize();
    if ((b.x + b.y + b.z + b.w) <= 0 || !size || size->x <= 0 || size->y <= 0) {
        AddQuad(vertices, r.Min(), r.Max(), GetColor());
        return;
    }
    // Borders shrink evenly when the rectangle is smaller than them.
    const float sx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1.0f;
    const float sy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1.0f;
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no width for the
    // middle column. The UVs keep the unscaled border, so the full corner art is squeezed, not
    // cropped.
    const float xs[4] = {r.XMin(), r.XMin() + b.x * sx, r.XMax() - b.z * sx, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + b.y * sy, r.YMax() - b.w * sy, r.YMax()};
    const float us[4] = {0, b.x / size->x, 1 - b.z / size->x, 1};
    const float vs[4] = {0, b.y / size->y, 1 - b.w / size->y, 1};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !_fillCenter) {
                continue;
            }
            if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) {
                continue;
            }
            AddQuad(vertices, {xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, GetColor(), {us[xi], vs[yi]},
                    {us[xi + 1], vs[yi + 1]});
        }
    }
}

void Image::AddFilled(std::vector<UIVertex>& vertices, const engine::Rect& r) const {
    if (_fillAmount <= 0) {
        return;
    }
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Vector2 min = r.Min(), max = r.Max();
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        // The UVs are cut by the same fraction, so the sprite is cropped, not squeezed: a width of
        // 200 at 0.25 from origin 1 keeps the right 50 units and U from 0.75 to 1. Any origin
        // other than 1 counts as 0.
        const float length = (max[axis] - min[axis]) * _fillAmount;
        if (_fillOrigin == 1) {
            min[axis] = max[axis] - length;
            uvMin[axis] = 1 - _fillAmount;
        } else {
            max[axis] = min[axis] + length;
            uvMax[axis] = _fillAmount;
        }
        AddQuad(vertices, min, max, GetColor(), uvMin, uvMax);
        return;
    }
    AddRadial(vertices, r);
}

void Image::AddRadial(std::vector<UIVertex>& vertices, const engine::Rect& r) const {
    // Centre and the angle range (degrees, counter-clockwise from +x) of each method and origin.
    Vector2 centre;
    float rangeStart = 0, range = 360;
    // Keeps the index within the four-entry tables below for any integer: 5 becomes 1.
    const int origin = _fillOrigin & 3;
    switch (_fillMethod) {
    case FillMethod::Radial90: {
        const Vector2 corners[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
        const float starts[4] = {0, 270, 180, 90};
        centre = corners[origin];
        rangeStart = starts[origin];
        range = 90;
        break;
    }
    case FillMethod::Radial180: {
        const Vector2 edges[4] = {
            {r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
        const float starts[4] = {0, 270, 180, 90};
        centre = edges[origin];
        rangeStart = starts[origin];
        range = 180;
        break;
    }
    default: {
        const float starts[4] = {270, 0, 90, 180}; // direction of the origin side
        centre = r.Center();
        rangeStart = starts[origin];
        range = 360;
        break;
    }
    }
    // Clockwise fills sweep from the far end of the range downwards; a full circle starts at its origin.
    float from, to;
    // Radial90 from the bottom left spans 0 to 90 degrees; at half fill a clockwise sweep covers
    // 45 to 90 and a counter-clockwise one 0 to 45.
    const float sweep = range * _fillAmount;
    if (range >= 360) {
        from = _fillClockwise ? rangeStart - sweep : rangeStart;
        to = _fillClockwise ? rangeStart : rangeStart + sweep;
    } else if (_fillClockwise) {
        from = rangeStart + range - sweep;
        to = rangeStart + range;
    } else {
        from = rangeStart;
        to = rangeStart + sweep;
    }
    // Where a ray from the centre at `deg` leaves the rectangle.
    auto boundary = [&](float deg) {
        const float rad = deg * Mathf::Deg2Rad;
        const float dx = std::cos(rad), dy = std::sin(rad);
        float t = std::numeric_limits<float>::infinity();
        // Near-zero components are skipped, since a ray along an edge that starts on a corner
        // would otherwise divide a zero distance by rounding noise and end at the centre.
        if (dx > 1e-6f) {
            t = std::min(t, (r.XMax() - centre.x) / dx);
        } else if (dx < -1e-6f) {
            t = std::min(t, (r.XMin() - centre.x) / dx);
        }
        if (dy > 1e-6f) {
            t = std::min(t, (r.YMax() - centre.y) / dy);
        } else if (dy < -1e-6f) {
            t = std::min(t, (r.YMin() - centre.y) / dy);
        }
        if (!std::isfinite(t)) {
            t = 0;
        }
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    std::vector<float> angles{from};
    // Corner directions inside the sweep keep the outline on the rectangle.
    const Vector2 corners[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
    for (const Vector2& c : corners) {
        const Vector2 d = c - centre;
        // The centre of a Radial90 fill is itself a corner and has no direction.
        if (d.SqrMagnitude() < 1e-8f) {
            continue;
        }
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 answers within -180 to 180, so the angle is turned to lie within one full circle
        // above `from`. With a sweep of 270 to 450, a corner at 45 degrees becomes 405 and is
        // found inside it.
        while (a < from) {
            a += 360;
        }
        while (a - 360 > from) {
            a -= 360;
        }
        if (a > from && a < to) {
            angles.push_back(a);
        }
    }
    angles.push_back(to);
    std::sort(angles.begin(), angles.end());
    auto uvOf = [&](Vector2 p) {
        return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
    };
    const Color& color = GetColor();
    // Each neighbouring pair of angles gives one triangle with the centre; a full Radial360 fill
    // of a square has two ends and four corners, so five triangles.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 a = boundary(angles[i]);
        const Vector2 b = boundary(angles[i + 1]);
        vertices.push_back(UIVertex{{centre, 0}, color, uvOf(centre)});
        vertices.push_back(UIVertex{{a, 0}, color, uvOf(a)});
        vertices.push_back(UIVertex{{b, 0}, color, uvOf(b)});
    }
}

} // namespace engine
