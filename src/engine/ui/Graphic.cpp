/*
 * Holds the drawing state of a UI element and turns it into a cached triangle list. A changed
 * colour or material raises a dirty flag for the renderer and bumps one version counter. Mesh
 * compares that counter and the current rectangle with those of the last build, so clearing the
 * renderer's flags does not affect the cache. Being enabled or disabled also marks layout dirty.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::SetColor(const Color& color) {
    if (!(color == _color)) {
        _color = color;
        SetVerticesDirty();
    }
}

// Which graphics take rays is part of the structure raycast caches hold.
void Graphic::SetRaycastTarget(bool value) {
    if (value != _raycastTarget) {
        _raycastTarget = value;
        MarkOwnerStructureChanged();
    }
}

void Graphic::SetAlpha(float alpha) {
    SetColor(_color.WithAlpha(alpha));
}

void Graphic::SetMaterial(MaterialPtr material) {
    if (material != _material) {
        _material = std::move(material);
        SetMaterialDirty();
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::FindCanvas(Owner());
}

Color Graphic::DrawColor() const {
    // State tint and group alpha are applied here and not baked into the default mesh, which
    // carries plain _color. Alpha 0.8 with tint alpha 0.5 and group alpha 0.5 gives 0.2.
    Color c(_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b, _color.a * _stateTint.a);
    c.a *= CanvasGroup::EffectiveAlpha(Owner());
    return c;
}

void Graphic::OnEnable() {
    SetAllDirty();
    LayoutRebuilder::MarkLayoutDirty();
}

void Graphic::OnDisable() {
    LayoutRebuilder::MarkLayoutDirty();
}

void Graphic::SetVerticesDirty() {
    _verticesDirty = true;
    ++_dirtyVersion;
}

void Graphic::SetMaterialDirty() {
    _materialDirty = true;
    ++_dirtyVersion;
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

const std::vector<UIVertex>& Graphic::Mesh() {
    const RectTransform* rt = GetRectTransform();
    const engine::Rect rect = rt ? rt->GetRect() : engine::Rect{};
    // The rectangle can change without any setter here running, so it is compared as well.
    if (!_meshValid || _meshVersion != _dirtyVersion || !(rect == _meshRect)) {
        RebuildMesh();
    }
    return _mesh;
}

void Graphic::RebuildMesh() {
    const RectTransform* rt = GetRectTransform();
    _meshRect = rt ? rt->GetRect() : engine::Rect{};
    // Recorded before populating, so a change made by OnPopulateMesh itself causes another rebuild
    // on the next Mesh call.
    _meshVersion = _dirtyVersion;
    _meshValid = true;
    _mesh.clear();
    OnPopulateMesh(_mesh);
}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    const RectTransform* rt = GetRectTransform();
    const engine::Rect r = rt ? rt->GetRect() : engine::Rect{};
    AddQuad(vertices, r.Min(), r.Max(), _color);
}

void Graphic::AddQuad(std::vector<UIVertex>& vertices, Vector2 min, Vector2 max, const Color& color, Vector2 uvMin,
                      Vector2 uvMax) {
    const UIVertex bl{{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}};
    const UIVertex tl{{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}};
    const UIVertex tr{{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}};
    const UIVertex br{{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}};
    vertices.insert(vertices.end(), {bl, tl, tr, tr, br, bl});
}

} // namespace engine
