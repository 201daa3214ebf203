/*
 * Checks the image component: the size it takes from its sprite, and the mesh it builds for the
 * simple, filled and sliced types. Sprite sizes come from the sprite itself or from a provider
 * that is registered globally, for which the fixture supplies a small table. Most meshes are
 * judged by their total area, which does not depend on how the shape is cut into triangles, and a
 * few by single vertices. All tests share one image on a rectangle of 100 x 100 centred on the
 * origin.
 */
#include "engine/ui/Image.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using engine::Image;
using engine::Sprite;
using engine::SpriteSizeProvider;
using engine::Vector2;

namespace {

class SizeTable : public SpriteSizeProvider {
public:
    std::map<std::string, Vector2> Sizes;
    // Looks the sprite up by its full key. An unknown sprite gives an empty optional, which tells
    // the image that there is no size to use.
    std::optional<Vector2> SpriteSize(const Sprite& s) const override {
        auto it = Sizes.find(s.Key());
        if (it == Sizes.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

class ImageTest : public ::testing::Test {
protected:
    // The provider is registered before the image exists, so no size is asked for without it.
    void SetUp() override {
        Provider.Sizes["Cards/Card_Default"] = {240, 320};
        SpriteSizeProvider::SetCurrent(&Provider);
        // Stretched anchors with no parent to stretch over, so the extra size of 100 x 100 is the
        // whole size. The native size test needs the anchors to start apart.
        Rect = uitest::AddRect(engine::SceneObject::Create("Image"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {100, 100});
        Img = Rect->Owner()->AddComponent<Image>();
    }
    // The global pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { SpriteSizeProvider::SetCurrent(nullptr); }

    // Total area of the mesh's triangles.
    float MeshArea() {
        const auto& mesh = Img->Mesh();
        float area = 0;
        // Writing i + 2 < size, not i < size - 2, keeps an empty mesh from wrapping the unsigned
        // size round to a huge number.
        for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
            const Vector2 a = mesh[i].Position.XY(), b = mesh[i + 1].Position.XY(), c = mesh[i + 2].Position.XY();
            // Half the cross product of two edges; the absolute value makes the winding of the
            // triangle irrelevant. Overlapping triangles would be counted twice.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    SizeTable Provider;
    engine::RectTransform* Rect = nullptr;
    Image* Img = nullptr;
};

// Setting the native size brings the anchors together, because with stretched anchors the size
// would depend on the parent. The second sprite is not in the table, so its size comes from the
// sprite itself.
TEST_F(ImageTest, NativeSizeFromProviderOrSprite) {
    Img->SetSprite("Cards", "Card_Default");
    ASSERT_TRUE(Img->SetNativeSize());
    EXPECT_EQ(Rect->AnchorMax(), Rect->AnchorMin()); // no longer stretched
    EXPECT_EQ(Rect->GetRect().Size(), Vector2(240, 320));

    Sprite own;
    own.Name = "Textures/Logo";
    own.Size = {64, 32};
    Img->SetSprite(own);
    ASSERT_TRUE(Img->SetNativeSize());
    EXPECT_EQ(Rect->SizeDelta(), Vector2(64, 32));
}

// On failure the rectangle must stay as it was, stretched anchors included, and the warning must
// name the missing key.
TEST_F(ImageTest, NativeSizeOfUnknownSpriteChangesNothing) {
    Img->SetSprite("Cards", "Missing");
    EXPECT_FALSE(Img->SetNativeSize());
    EXPECT_TRUE(Log.HasWarning("Cards/Missing"));
    EXPECT_EQ(Rect->AnchorMax(), Vector2(1, 1));
    Img->SetSprite(Sprite{});
    EXPECT_FALSE(Img->SetNativeSize());
}

// Without a sprite the preferred size is 0, so the image asks for no room in a layout.
TEST_F(ImageTest, PreferredSizeIsTheSpriteSize) {
    EXPECT_FLOAT_EQ(Img->PreferredWidth(), 0);
    Img->SetSprite("Cards", "Card_Default");
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*Rect), 240);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*Rect), 320);
}

struct FillCase {
    const char* Name;
    Image::FillMethod Method;
    int Origin;
    bool Clockwise;
    float Amount;
    float Area; // of the 100 x 100 rectangle
};

// For the radial methods the amount is a share of the angle, not of the area. A quarter of
// Radial180 sweeps 45 degrees from the middle of a side, a triangle with legs of 50 and so 1250 of
// the 10000, not 2500. Half of Radial90 cuts along the diagonal and gives 5000.
TEST_F(ImageTest, FilledMeshCoversTheFilledFraction) {
    using M = Image::FillMethod;
    const FillCase cases[] = {
        {"horizontal", M::Horizontal, 0, true, 0.25f, 2500},
        {"vertical from top", M::Vertical, 1, true, 0.6f, 6000},
        {"radial 360 half", M::Radial360, 0, true, 0.5f, 5000},
        {"radial 360 eighth", M::Radial360, 2, false, 0.125f, 1250},
        {"radial 90 half", M::Radial90, 0, true, 0.5f, 5000},
        {"radial 180 quarter", M::Radial180, 0, false, 0.25f, 1250},
        {"radial full", M::Radial360, 3, true, 1, 10000},
        {"empty", M::Radial360, 0, true, 0, 0},
    };
    Img->SetSprite("Cards", "Card_Default");
    Img->SetType(Image::Type::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Img->SetFillMethod(c.Method);
        Img->SetFillOrigin(c.Origin);
        Img->SetFillClockwise(c.Clockwise);
        Img->SetFillAmount(c.Amount);
        EXPECT_NEAR(MeshArea(), c.Area, 0.5f);
    }
}

// Origin 1 is the right side here. An amount of 0.3 keeps 30 of the 100 units, from x = 20 to x =
// 50, and the texture must start at 0.7 so the picture is cut and not squeezed.
TEST_F(ImageTest, HorizontalFillFromTheRightKeepsTheRightPart) {
    Img->SetSprite("Cards", "Card_Default");
    Img->SetType(Image::Type::Filled);
    Img->SetFillMethod(Image::FillMethod::Horizontal);
    Img->SetFillOrigin(1);
    Img->SetFillAmount(0.3f);
    const auto& mesh = Img->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_NEAR(mesh[0].Position.x, 20, 1e-4f);
    EXPECT_NEAR(mesh[2].Position.x, 50, 1e-4f);
    EXPECT_NEAR(mesh[0].Uv.x, 0.7f, 1e-6f);
    Img->SetFillAmount(2);
    EXPECT_FLOAT_EQ(Img->FillAmount(), 1);
}

// The borders split the rectangle into nine quads of six vertices. With borders of 10 the centre
// is 80 x 80, so dropping it leaves 3600. The preferred width is the two borders, 20, and not the
// sprite's 30.
TEST_F(ImageTest, SlicedKeepsBordersAndCanDropTheCentre) {
    Sprite frame;
    frame.Name = "Frame";
    frame.Size = {30, 30};
    frame.Border = {10, 10, 10, 10};
    Img->SetSprite(frame);
    Img->SetType(Image::Type::Sliced);
    EXPECT_EQ(Img->Mesh().size(), 9u * 6u);
    EXPECT_NEAR(MeshArea(), 10000, 0.01f);
    Img->SetFillCenter(false);
    EXPECT_NEAR(MeshArea(), 10000 - 80 * 80, 0.01f);
    EXPECT_FLOAT_EQ(Img->PreferredWidth(), 20);
}

// A 3:4 sprite in a square of 100 is limited by its height, so it is 75 wide, 37.5 on each side of
// the central pivot.
TEST_F(ImageTest, PreserveAspectFitsInsideAroundThePivot) {
    Img->SetSprite("Cards", "Card_Default"); // 3:4
    Img->SetPreserveAspect(true);
    const auto& mesh = Img->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_NEAR(mesh[0].Position.x, -37.5f, 1e-4f);
    EXPECT_NEAR(mesh[2].Position.x, 37.5f, 1e-4f);
    EXPECT_NEAR(mesh[2].Position.y, 50, 1e-4f);
}

// Vertices and material have separate flags: a colour lives in the vertices and sets just the
// first. Setting the same colour again must not cause a rebuild.
TEST_F(ImageTest, ChangesMarkTheGraphicDirty) {
    Img->ClearDirty();
    Img->SetColor({1, 0, 0, 1});
    EXPECT_TRUE(Img->VerticesDirty());
    EXPECT_FALSE(Img->MaterialDirty());
    Img->ClearDirty();
    Img->SetColor({1, 0, 0, 1}); // same colour
    EXPECT_FALSE(Img->VerticesDirty());
    Img->SetMaterial(std::make_shared<engine::Material>("Grey", true));
    EXPECT_TRUE(Img->MaterialDirty());
    EXPECT_TRUE(Img->IsGreyscale());
    EXPECT_EQ(Img->Mesh()[0].Tint, engine::Color(1, 0, 0, 1));
}

} // namespace
