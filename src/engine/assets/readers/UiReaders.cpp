// Template readers of the UI components: transforms, canvases, graphics, layout.

#include "engine/Transform.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/EngineReaders.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// An alias is transparent to deduction, so the helpers below still deduce T from a ComponentFields
// argument.
template <class T> using Fields = ComponentFields<T>;

// Holds the rotation and scale shared by Transform and RectTransform. Position is left to the
// callers, because one reads localPosition and the other its anchored fields. The word template
// after f is required, as the type of f depends on T.
template <class T> void ReadTransform(T& t, Fields<T>& f) {
    f.template Read<Vector3>("localEulerAngles", [&](Vector3 v) { t.SetLocalEulerAngles(v); });
    f.template Read<Vector3>("localScale", [&](Vector3 v) { t.SetLocalScale(v); });
}

// The fields that Image and Text have in common; T only needs these three setters. The material
// pointer is moved on, so the graphic receives the reader's own share of it.
template <class T> void ReadGraphic(T& g, Fields<T>& f) {
    f.template Read<Color>("color", [&](Color c) { g.SetColor(c); });
    f.template Read<bool>("raycastTarget", [&](bool v) { g.SetRaycastTarget(v); });
    f.template Read<MaterialPtr>("material", [&](MaterialPtr m) { g.SetMaterial(std::move(m)); });
}

// One table for both childAlignment and a text's alignment, so the two accept the same names. An
// initializer_list doesn't own its elements in a copy, but this named list keeps its array alive
// as long as itself, here for the whole run of the program.
const std::initializer_list<std::pair<std::string_view, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// The part common to the linear groups and the grid. It reads no spacing, because that is one
// number for the linear groups and a pair for the grid.
template <class T> void ReadLayoutGroupBase(T& g, Fields<T>& f) {
    f.template Read<RectOffset>("padding", [&](RectOffset p) { g.SetPadding(p); });
    // Starting from the group's current alignment means the variable holds a real value whatever
    // ReadEnum does, and the setter runs only when ReadEnum returns true. The other enum fields in
    // these readers follow the same pattern.
    TextAnchor alignment = g.ChildAlignment();
    if (f.ReadEnum("childAlignment", alignment, kAnchors)) {
        g.SetChildAlignment(alignment);
    }
}

// Serves the horizontal and vertical groups, which must therefore keep the same setter names. It
// is passed to Register as a function pointer, so its parameters have to match those of the
// lambdas used for the other components.
template <class T> void ReadLinearGroup(T& g, Fields<T>& f) {
    ReadLayoutGroupBase(g, f);
    f.template Read<float>("spacing", [&](float v) { g.SetSpacing(v); });
    f.template Read<bool>("childForceExpandWidth", [&](bool v) { g.SetChildForceExpandWidth(v); });
    f.template Read<bool>("childForceExpandHeight", [&](bool v) { g.SetChildForceExpandHeight(v); });
    f.template Read<bool>("childControlWidth", [&](bool v) { g.SetChildControlWidth(v); });
    f.template Read<bool>("childControlHeight", [&](bool v) { g.SetChildControlHeight(v); });
}

} // namespace

// Ties each component's name to a function that reads its fields. The lambdas capture nothing
// themselves; the component and its fields arrive as arguments at each call. Inside, fields are
// asked for in the order of the code, not in the order the template lists them.
void RegisterUiComponentReaders() {
    ComponentReaders::Register<Transform>("Transform", [](Transform& t, Fields<Transform>& f) {
        f.Read<Vector3>("localPosition", [&](Vector3 v) { t.SetLocalPosition(v); });
        ReadTransform(t, f);
    });

    ComponentReaders::Register<RectTransform>("RectTransform", [](RectTransform& r, Fields<RectTransform>& f) {
        f.Read<Vector2>("anchorMin", [&](Vector2 v) { r.SetAnchorMin(v); });
        f.Read<Vector2>("anchorMax", [&](Vector2 v) { r.SetAnchorMax(v); });
        f.Read<Vector2>("pivot", [&](Vector2 v) { r.SetPivot(v); });
        f.Read<Vector2>("anchoredPosition", [&](Vector2 v) { r.SetAnchoredPosition(v); });
        f.Read<Vector2>("sizeDelta", [&](Vector2 v) { r.SetSizeDelta(v); });
        // Depth is its own field because the anchored position is a pair. The setter takes all
        // three coordinates, so x and y are read back from the component first: after an
        // anchoredPosition of [10, 20], a z of 5 sets (10, 20, 5). Keep this after the
        // anchoredPosition read, so that the pair it passes on is the template's.
        f.Read<float>("z", [&](float z) { r.SetAnchoredPosition3D({r.AnchoredPosition(), z}); });
        ReadTransform(r, f);
    });

    ComponentReaders::Register<Canvas>("Canvas", [](Canvas& c, Fields<Canvas>& f) {
        Canvas::RenderMode mode = c.Mode();
        // The table of names is a temporary that lives until the end of this condition, which is
        // enough for the lookup. A new render mode must be added here before a template can name
        // it.
        if (f.ReadEnum("renderMode", mode,
                       {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                        {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
                        {"WorldSpace", Canvas::RenderMode::WorldSpace}})) {
            c.SetRenderMode(mode);
        }
        f.Read<int>("sortingOrder", [&](int v) { c.SetSortingOrder(v); });
        f.Read<bool>("overrideSorting", [&](bool v) { c.SetOverrideSorting(v); });
        f.Read<float>("planeDistance", [&](float v) { c.SetPlaneDistance(v); });
        // Only the camera's name is handed over. This reader looks up no camera, so a name that
        // matches none isn't reported here.
        f.Read<std::string>("worldCamera", [&](std::string name) { c.SetWorldCameraName(std::move(name)); });
    });

    ComponentReaders::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, Fields<CanvasScaler>& f) {
        CanvasScaler::ScaleMode mode = s.UiScaleMode();
        if (f.ReadEnum("uiScaleMode", mode,
                       {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}})) {
            s.SetUiScaleMode(mode);
        }
        f.Read<Vector2>("referenceResolution", [&](Vector2 v) { s.SetReferenceResolution(v); });
        // Separate from the number read below: this field picks the rule by name, while
        // matchWidthOrHeight is a float. Both are passed on whatever the scale mode, so a template
        // may give them together with ConstantPixelSize.
        CanvasScaler::ScreenMatchMode match = s.MatchMode();
        if (f.ReadEnum("screenMatchMode", match,
                       {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                        {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                        {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}})) {
            s.SetMatchMode(match);
        }
        f.Read<float>("matchWidthOrHeight", [&](float v) { s.SetMatchWidthOrHeight(v); });
        // The template's key is shorter than the setter's name; this is the constant scale factor,
        // not a computed one.
        f.Read<float>("scaleFactor", [&](float v) { s.SetConstantScaleFactor(v); });
    });

    ComponentReaders::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, Fields<CanvasGroup>& f) {
        // The four fields are independent, and the number goes to the setter as read, with no
        // limit applied here.
        f.Read<float>("alpha", [&](float v) { g.SetAlpha(v); });
        f.Read<bool>("interactable", [&](bool v) { g.SetInteractable(v); });
        f.Read<bool>("blocksRaycasts", [&](bool v) { g.SetBlocksRaycasts(v); });
        f.Read<bool>("ignoreParentGroups", [&](bool v) { g.SetIgnoreParentGroups(v); });
    });

    ComponentReaders::Register<Image>("Image", [](Image& i, Fields<Image>& f) {
        ReadGraphic(i, f);
        // The parameter is an rvalue reference, so the sprite's strings are moved into the image
        // without building another Sprite on the way.
        f.Read<Sprite>("sprite", [&](Sprite&& s) { i.SetSprite(std::move(s)); });
        Image::Type type = i.GetType();
        if (f.ReadEnum("type", type,
                       {{"Simple", Image::Type::Simple},
                        {"Sliced", Image::Type::Sliced},
                        {"Tiled", Image::Type::Tiled},
                        {"Filled", Image::Type::Filled}})) {
            i.SetType(type);
        }
        // The fill fields are read whatever the image type is. A template can give fillAmount to a
        // Simple image, and the value still reaches the setter.
        Image::FillMethod method = i.GetFillMethod();
        if (f.ReadEnum("fillMethod", method,
                       {{"Horizontal", Image::FillMethod::Horizontal},
                        {"Vertical", Image::FillMethod::Vertical},
                        {"Radial90", Image::FillMethod::Radial90},
                        {"Radial180", Image::FillMethod::Radial180},
                        {"Radial360", Image::FillMethod::Radial360}})) {
            i.SetFillMethod(method);
        }
        // Read as a plain int, not by name like the fill method, and asked for after it. No check
        // here ties the number to the chosen method.
        f.Read<int>("fillOrigin", [&](int v) { i.SetFillOrigin(v); });
        f.Read<float>("fillAmount", [&](float v) { i.SetFillAmount(v); });
        f.Read<bool>("fillClockwise", [&](bool v) { i.SetFillClockwise(v); });
        f.Read<bool>("fillCenter", [&](bool v) { i.SetFillCenter(v); });
        f.Read<bool>("preserveAspect", [&](bool v) { i.SetPreserveAspect(v); });
    });

    ComponentReaders::Register<Text>("Text", [](Text& t, Fields<Text>& f) {
        ReadGraphic(t, f);
        // Taken by value and moved, so a long text isn't copied a second time on its way into the
        // component.
        f.Read<std::string>("text", [&](std::string v) { t.SetText(std::move(v)); });
        f.Read<std::string>("font", [&](std::string v) { t.SetFont(std::move(v)); });
        f.Read<int>("fontSize", [&](int v) { t.SetFontSize(v); });
        FontStyle style = t.GetFontStyle();
        if (f.ReadEnum("fontStyle", style,
                       {{"Normal", FontStyle::Normal},
                        {"Bold", FontStyle::Bold},
                        {"Italic", FontStyle::Italic},
                        {"BoldAndItalic", FontStyle::BoldAndItalic}})) {
            t.SetFontStyle(style);
        }
        TextAnchor alignment = t.Alignment();
        // Uses the shared anchor table, so "MiddleCenter" means the same anchor here as in a
        // layout group's childAlignment.
        if (f.ReadEnum("alignment", alignment, kAnchors)) {
            t.SetAlignment(alignment);
        }
        // The two directions have enums of their own. "Overflow" is valid for both, but "Wrap"
        // only horizontally and "Truncate" only vertically, which is why the tables can't be
        // merged.
        HorizontalWrapMode horizontal = t.HorizontalOverflow();
        if (f.ReadEnum("horizontalOverflow", horizontal,
                       {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})) {
            t.SetHorizontalOverflow(horizontal);
        }
        VerticalWrapMode vertical = t.VerticalOverflow();
        if (f.ReadEnum("verticalOverflow", vertical,
                       {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})) {
            t.SetVerticalOverflow(vertical);
        }
        f.Read<float>("lineSpacing", [&](float v) { t.SetLineSpacing(v); });
        f.Read<bool>("richText", [&](bool v) { t.SetSupportRichText(v); });
    });

    // Registered by name alone, with no function to read fields.
    ComponentReaders::Register<RectMask>("RectMask");

    // Each size is a field of its own, so a template can set minWidth and leave the height to the
    // component.
    ComponentReaders::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, Fields<LayoutElement>& f) {
        f.Read<float>("minWidth", [&](float v) { e.SetMinWidth(v); });
        f.Read<float>("minHeight", [&](float v) { e.SetMinHeight(v); });
        f.Read<float>("preferredWidth", [&](float v) { e.SetPreferredWidth(v); });
        f.Read<float>("preferredHeight", [&](float v) { e.SetPreferredHeight(v); });
        f.Read<float>("flexibleWidth", [&](float v) { e.SetFlexibleWidth(v); });
        f.Read<float>("flexibleHeight", [&](float v) { e.SetFlexibleHeight(v); });
        f.Read<int>("layoutPriority", [&](int v) { e.SetLayoutPriority(v); });
        f.Read<bool>("ignoreLayout", [&](bool v) { e.SetIgnoreLayout(v); });
    });

    // Two instantiations of one template: the fields are the same, but each works on its own
    // component type, so a field added to ReadLinearGroup reaches both.
    ComponentReaders::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", &ReadLinearGroup<HorizontalLayoutGroup>);
    ComponentReaders::Register<VerticalLayoutGroup>("VerticalLayoutGroup", &ReadLinearGroup<VerticalLayoutGroup>);

    ComponentReaders::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, Fields<GridLayoutGroup>& f) {
        ReadLayoutGroupBase(g, f);
        GridLayoutGroup::Corner corner = g.StartCorner();
        if (f.ReadEnum("startCorner", corner,
                       {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                        {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                        {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                        {"LowerRight", GridLayoutGroup::Corner::LowerRight}})) {
            g.SetStartCorner(corner);
        }
        GridLayoutGroup::Axis axis = g.StartAxis();
        if (f.ReadEnum(
                "startAxis", axis,
                {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}})) {
            g.SetStartAxis(axis);
        }
        f.Read<Vector2>("cellSize", [&](Vector2 v) { g.SetCellSize(v); });
        // A pair here, such as [4, 8], where the linear groups take a single number under the same
        // key.
        f.Read<Vector2>("spacing", [&](Vector2 v) { g.SetSpacing(v); });
        GridLayoutGroup::Constraint constraint = g.GetConstraint();
        if (f.ReadEnum("constraint", constraint,
                       {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})) {
            g.SetConstraint(constraint);
        }
        // Passed on whatever the constraint is: a count given with Flexible still reaches the
        // setter.
        f.Read<int>("constraintCount", [&](int v) { g.SetConstraintCount(v); });
    });

    ComponentReaders::Register<ContentSizeFitter>(
        "ContentSizeFitter", [](ContentSizeFitter& c, Fields<ContentSizeFitter>& f) {
            // Named, unlike the tables written inside a single call, because both directions use
            // it. The list keeps its array alive until the lambda returns, so it covers both
            // lookups.
            const std::initializer_list<std::pair<std::string_view, ContentSizeFitter::FitMode>> modes = {
                {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                {"MinSize", ContentSizeFitter::FitMode::MinSize},
                {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
            ContentSizeFitter::FitMode horizontal = c.HorizontalFit();
            if (f.ReadEnum("horizontalFit", horizontal, modes)) {
                c.SetHorizontalFit(horizontal);
            }
            // Read apart from the horizontal mode, so a template can fit the height to
            // PreferredSize and leave the width as it was.
            ContentSizeFitter::FitMode vertical = c.VerticalFit();
            if (f.ReadEnum("verticalFit", vertical, modes)) {
                c.SetVerticalFit(vertical);
            }
        });
}

} // namespace engine
