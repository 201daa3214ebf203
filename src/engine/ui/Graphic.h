#pragma once
// Base of every drawn UI element: colour, raycast target, material, and a mesh in the node's local
// rectangle coordinates (a triangle list, six vertices per quad) rebuilt on demand when dirty.
// Subclasses fill the mesh in OnPopulateMesh; a subclass that edits the mesh of its base calls the
// base's OnPopulateMesh first and then moves the vertices.
//
// Colour accessors are GetColor/SetColor so that subclasses can still name the Color type.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Material.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;
class Canvas;

struct UIVertex {
    Vector3 Position; // local rectangle coordinates
    Color Tint = Color::White();
    Vector2 Uv;
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    // Changes only the alpha of the colour.
    void SetAlpha(float alpha);
    float Alpha() const { return _color.a; }

    // Whether pointer rays can hit this graphic (inside its rectangle).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value);

    // The shared material; null draws with the default one.
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material);
    // True when the material draws in grey.
    bool IsGreyscale() const { return _material && _material->Greyscale(); }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (itself included); null when outside every canvas.
    Canvas* GetCanvas() const;

    // A multiplier of the colour that a widget's colour states set (white: none); it leaves GetColor as it is.
    const Color& StateTint() const { return _stateTint; }
    void SetStateTint(const Color& tint) { _stateTint = tint; }

    // The colour it is drawn with: its colour times the state tint, with the alpha also times the effective
    // canvas-group alpha.
    Color DrawColor() const;

    // Dirty flags for the renderer; set by changes, cleared by the renderer after it has drawn.
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void SetAllDirty();
    bool VerticesDirty() const { return _verticesDirty; }
    bool MaterialDirty() const { return _materialDirty; }
    void ClearDirty() {
        _verticesDirty = false;
        _materialDirty = false;
    }
    // Bumped by every SetVerticesDirty/SetMaterialDirty.
    std::uint64_t DirtyVersion() const { return _dirtyVersion; }

    // The mesh, rebuilt through OnPopulateMesh when its vertices are dirty or the rectangle changed.
    const std::vector<UIVertex>& Mesh();
    // Rebuilds the mesh now.
    void RebuildMesh();

protected:
    // Fills `vertices` (emptied first) with this graphic's triangles. The default draws its rectangle.
    virtual void OnPopulateMesh(std::vector<UIVertex>& vertices);
    // Appends two triangles (bl, tl, tr and tr, br, bl) for the rectangle min..max.
    static void AddQuad(std::vector<UIVertex>& vertices, Vector2 min, Vector2 max, const Color& color,
                        Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});

    // A graphic that appears or goes away changes the sizes its layout sees.
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
    MaterialPtr _material;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    std::uint64_t _dirtyVersion = 0;

    std::vector<UIVertex> _mesh;
    bool _meshValid = false;
    std::uint64_t _meshVersion = 0; // _dirtyVersion the mesh was built for
    engine::Rect _meshRect;         // rectangle the mesh was built for
};

} // namespace engine
