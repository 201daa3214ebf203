/*
 * Checks the base behaviour of drawn elements: the mesh they build, the flags that mark it as
 * outdated, and the material and colour they draw with. Two small subclasses stand for the ways of
 * changing a mesh, replacing it or editing what the base class made. Materials are shared by
 * pointer, so a change through one user is seen by the others, while a clone goes its own way. The
 * last tests cover the colour after groups are applied and the copying of a whole node.
 */
#include "engine/ui/Graphic.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Graphic;
using engine::Material;
using engine::SceneObject;
using engine::UIVertex;

namespace {

class GraphicTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// A hit area that draws nothing and ignores change notices.
class HitArea : public Graphic {
public:
    // SetColor reports its change through these virtual methods, so empty overrides keep the dirty
    // flags from being set.
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    // Clearing is what makes the mesh empty, whatever the vector held before.
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override { vertices.clear(); }
};

// Moves every vertex of its base mesh, the way widgets that edit their mesh do.
class Shifted : public engine::Image {
protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override {
        // The base mesh has to be built first, as there would be no vertices to move otherwise.
        Image::OnPopulateMesh(vertices);
        for (UIVertex& v : vertices) {
            v.Position.x = -v.Position.x * 2;
        }
    }
};

// The mesh is two triangles, six vertices, around the central pivot: a 40 x 20 box runs from -20
// to 20 and from -10 to 10. After the width becomes 100 the mesh is asked for again, and its left
// edge must be at -50.
TEST_F(GraphicTest, DefaultMeshIsItsRectangleAndFollowsIt) {
    auto* rt = uitest::MakeBox("G", nullptr, {40, 20});
    auto* g = rt->Owner()->AddComponent<Graphic>();
    const auto& mesh = g->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_FLOAT_EQ(mesh[0].Position.x, -20);
    EXPECT_FLOAT_EQ(mesh[2].Position.y, 10);
    rt->SetSizeDelta({100, 20});
    EXPECT_FLOAT_EQ(g->Mesh()[0].Position.x, -50);
    EXPECT_TRUE(g->RaycastTarget());
}

TEST_F(GraphicTest, SubclassesReplaceOrEditTheMesh) {
    auto* hit = uitest::MakeBox("Hit", nullptr, {40, 20})->Owner()->AddComponent<HitArea>();
    // Clears whatever the creation left set, so the check below sees the effect of SetColor alone.
    hit->ClearDirty();
    hit->SetColor({1, 0, 0, 1});
    EXPECT_FALSE(hit->VerticesDirty());
    EXPECT_TRUE(hit->Mesh().empty());

    auto* shifted = uitest::MakeBox("Shifted", nullptr, {40, 20})->Owner()->AddComponent<Shifted>();
    // The left edge at -20 becomes 20 * 2 = 40.
    EXPECT_FLOAT_EQ(shifted->Mesh()[0].Position.x, 40);
}

// Both images hold the same material object, so the value set through one is read through the
// other. A greyscale material starts at the full amount of 1, and that amount is the same value as
// the named parameter.
TEST_F(GraphicTest, SharedMaterialParameterReachesEveryUser) {
    auto grey = std::make_shared<Material>("UI_Grayscale", true);
    auto* a = uitest::MakeBox("A", nullptr, {1, 1})->Owner()->AddComponent<engine::Image>();
    auto* b = uitest::MakeBox("B", nullptr, {1, 1})->Owner()->AddComponent<engine::Image>();
    a->SetMaterial(grey);
    b->SetMaterial(grey);
    EXPECT_FLOAT_EQ(grey->GreyscaleAmount(), 1);
    a->GetMaterial()->SetFloat("_GrayscaleAmount", 0.25f);
    EXPECT_FLOAT_EQ(b->GetMaterial()->GreyscaleAmount(), 0.25f);
    EXPECT_EQ(b->GetMaterial()->GetFloat("_GrayscaleAmount"), 0.25f);
    // A parameter that was not set comes back as an empty optional, which differs from zero.
    EXPECT_FALSE(b->GetMaterial()->GetFloat("_Other").has_value());

    // Only this image lets go of the material; the other keeps its share and stays grey.
    b->SetMaterial(nullptr); // back to the normal look
    EXPECT_FALSE(b->IsGreyscale());
    EXPECT_TRUE(a->IsGreyscale());
}

// A texture slot that was not set still answers with a scale of (1, 1). The clone starts with the
// shared material's values, here the shader name, but later changes to it must not reach the
// original.
TEST_F(GraphicTest, MaterialTexturesAndOwnInstances) {
    Material shared("fx");
    shared.SetShaderName("VFX/FX_Mask");
    shared.SetTexture(Material::MainTexture, "fx/smoke");
    EXPECT_TRUE(shared.HasTexture(Material::MainTexture));
    EXPECT_FALSE(shared.HasTexture("_Mask"));
    EXPECT_EQ(shared.TextureScale("_Mask"), engine::Vector2(1, 1));

    auto own = shared.Clone();
    own->SetTextureOffset(Material::MainTexture, {-0.5f, 0.25f});
    own->SetTextureScale("_Mask", {2, 2});
    EXPECT_EQ(own->TextureOffset(Material::MainTexture), engine::Vector2(-0.5f, 0.25f));
    EXPECT_EQ(shared.TextureOffset(Material::MainTexture), engine::Vector2(0, 0));
    EXPECT_EQ(own->ShaderName(), "VFX/FX_Mask");
    const auto before = own->Version();
    own->SetVector("_Tint", {1, 2, 3, 4});
    // The version has to grow with a change; by how much is left open.
    EXPECT_GT(own->Version(), before);
    EXPECT_EQ(own->GetVector("_Tint"), engine::Vector4(1, 2, 3, 4));
}

// The colour used for drawing includes the group above, 0.5 * 0.5 = 0.25, while the graphic's own
// colour keeps the 0.5 that was set.
TEST_F(GraphicTest, CanvasAndDrawColour) {
    SceneObject* root = SceneObject::Create("Root");
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* g = uitest::MakeBox("G", root, {1, 1})->Owner()->AddComponent<Graphic>();
    g->SetAlpha(0.5f);
    EXPECT_EQ(g->GetCanvas(), canvas);
    EXPECT_FLOAT_EQ(g->DrawColor().a, 0.25f);
    EXPECT_FLOAT_EQ(g->GetColor().a, 0.5f);
}

// The copy must carry the colour, sprite and ray setting, and build a mesh of its own from them.
TEST_F(GraphicTest, CopiesDrawTheSame) {
    auto* rt = uitest::MakeBox("G", nullptr, {40, 20});
    auto* img = rt->Owner()->AddComponent<engine::Image>();
    img->SetColor({0, 1, 0, 1});
    img->SetSprite("Atlas", "Icon");
    img->SetRaycastTarget(false);
    SceneObject* copy = SceneObject::Instantiate(*rt->Owner());
    auto* copied = copy->GetComponent<engine::Image>();
    EXPECT_EQ(copied->GetColor(), engine::Color(0, 1, 0, 1));
    // The key joins atlas and sprite name with a slash.
    EXPECT_EQ(copied->GetSprite().Key(), "Atlas/Icon");
    EXPECT_FALSE(copied->RaycastTarget());
    EXPECT_EQ(copied->Mesh().size(), 6u);
}

} // namespace
